#pragma once
// "注册API数据源": the registration of another platform's open API as a data
// source of proxy templates. The record is saved as a template; its password
// is held only in the encoded form the server checks: the view shows the
// stored encoded text, and what the user types replaces it, encoded, on the
// next save. Main thread.

#include "ForeignSourceDefineView.h"

class QTableWidget;
class TOrviApiSourceDefine;

class TApiSourceDefineView : public TForeignSourceDefineView
{
    Q_OBJECT
public:
    explicit TApiSourceDefineView(QWidget *AOwner = nullptr);
    ~TApiSourceDefineView() override;

    static QString ContentType() { return QStringLiteral("application/x-orvi-apisourceregister+json"); }
    QString GetFormViewClassID() const override { return QStringLiteral("apiSourceDefineView"); }
    QString GetCheckSaveHint() override { return QStringLiteral("是否保存外部Api数据源"); }
    TOrviApiSourceDefine &Record() const;
    bool CheckForm() override;

    QLineEdit *edtUser;
    QLineEdit *edtPassword;
    QLineEdit *edtServiceName;
    QLineEdit *edtAppName;
    QLineEdit *edtAppKey;
    QTableWidget *gridParams;

protected:
    // A new source is also non-persistent.
    void FixupForm(const plat::JsonPtr &AContent) override;
    void BeforeSave() override;
    void ShowRecord() override;
    // The stored encoded password, the typed one no longer pending.
    void ShowSavedRecord() override;

private:
    void BuildParamGrid(QWidget *AParent);
    void AppendParamRowIfLast(int ARow);
    bool CheckParams();
    void FocusParamName(int ARow);
};
