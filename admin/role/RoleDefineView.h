#pragma once
// "角色设置": one role, its name, description and whether other users may
// change it. Saving posts the record to the view's own address. Main thread.

#include "OrviBaseFormDlg.h"
#include "OrviChangeWatch.h"
#include "OrviForm.h"

#include <memory>

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class TRoleDefineView : public TOrviBaseFormDlg
{
    Q_OBJECT
public:
    // The role record: the form keys, then "name", "desc", "isProtected".
    class TOrviRoleInfo : public TOrviForm
    {
    public:
        void ReadFromJson(const plat::JsonPtr &AFormJo) override;
        plat::JsonPtr SaveToJson() const override;

        QString Name;
        QString Desc;
        bool IsProtected = false;
    };

    explicit TRoleDefineView(QWidget *AOwner = nullptr);
    ~TRoleDefineView() override;

    static QString ContentType() { return QStringLiteral("application/x-orvi-role+json"); }
    QString GetFormViewClassID() const override { return QStringLiteral("roleDefineView"); }
    QString GetCheckSaveHint() override { return QStringLiteral("是否要保存角色信息"); }
    TOrviForm *GetForm() override { return FRoleInfo.get(); }
    TOrviRoleInfo &RoleInfo() const { return *FRoleInfo; }
    // The trimmed name must not be empty.
    bool CheckForm() override;

    QLineEdit *edtName;
    QPlainTextEdit *mmoDesc;
    QCheckBox *chkProtected;
    QPushButton *btnOK;
    QPushButton *btnCancel;

protected:
    void InitBizView(TOrviStringResponse &AData, const plat::JsonPtr &AContent, const QString &ABookmark) override;
    void UpdateFormView() override;
    void BeforeSave() override;

private:
    std::unique_ptr<TOrviRoleInfo> FRoleInfo;
    TOrviChangeWatch FChangeWatch;
};
