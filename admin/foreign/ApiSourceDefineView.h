#pragma once
// "注册API数据源": the registration of another platform's open API as a data
// source of proxy templates. The record is saved as a template; its password
// is held only in the encoded form the server checks: the view shows the
// stored encoded text, and what the user types replaces it, encoded, on the
// next save. Main thread.

#include "OrviBaseFormDlg.h"

#include <memory>

class QLineEdit;
class QPushButton;
class QTableWidget;
class QTabWidget;
class TOrviApiSourceDefine;
class TOrviSrcTemplate;
class TUserTemplatePrivilegeView;

class TApiSourceDefineView : public TOrviBaseFormDlg
{
    Q_OBJECT
public:
    explicit TApiSourceDefineView(QWidget *AOwner = nullptr);
    ~TApiSourceDefineView() override;

    static QString ContentType() { return QStringLiteral("application/x-orvi-apisourceregister+json"); }
    QString GetFormViewClassID() const override { return QStringLiteral("apiSourceDefineView"); }
    QString GetCheckSaveHint() override { return QStringLiteral("是否保存外部Api数据源"); }
    TOrviForm *GetForm() override;
    TOrviApiSourceDefine &Record() const { return *FRecord; }
    bool CheckForm() override;
    // A new source updates its catalogue folder, a renamed one its template;
    // every save updates the record.
    void BroadcastFormUpdated() override;
    // "x-orvi-form-data" is the record's document; nothing else is known.
    bool FindData(const QString &AName, TGxFormulaValue &AData) override;
    // A registration has no style file.
    std::unique_ptr<QIODevice> GetStyleStream(const QString &AName, QString &AContentType,
                                              QString &AFileName) override;

    QTabWidget *pgcMain;
    QLineEdit *edtName;
    QLineEdit *edtUser;
    QLineEdit *edtPassword;
    QLineEdit *edtServiceName;
    QLineEdit *edtAppName;
    QLineEdit *edtAppKey;
    QTableWidget *gridParams;
    QPushButton *btnOK;
    QPushButton *btnCancel;

protected:
    void FixupForm(const plat::JsonPtr &AContent) override;
    void UpdateFormView() override;
    void BeforeSave() override;
    void SaveForm() override;
    void UpdateUrlAfterSave() override;

private:
    void BuildParamGrid(QWidget *AParent);
    void ShowRecord();
    void ShowPrivileges();
    void AppendParamRowIfLast(int ARow);
    bool CheckParams();
    void FocusParamName(int ARow);

    std::unique_ptr<TOrviApiSourceDefine> FRecord;
    std::unique_ptr<TOrviSrcTemplate> FSrcTemplate;
    TUserTemplatePrivilegeView *FPrivilegeView = nullptr;
    bool FIsNew = false;
    QString FOldName;
};
