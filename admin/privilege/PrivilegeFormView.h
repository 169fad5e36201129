#pragma once
// "权限设置": the privileges of a module of the platform, edited in an
// embedded privilege editor (without its own OK bar and without editing
// the privilege definitions) over the roles and policies of the record's
// source template. Saving posts the record with the edited privileges.
// Main thread.

#include "OrviBaseFormDlg.h"
#include "OrviFormTemplateDesignerView.h"

#include <memory>

class TOrviPrivilegeForm;
class TOrviSrcTemplate;
class TUserTemplatePrivilegeView;

class TPrivilegeFormView : public TOrviBaseFormDlg, public IOrviFieldMapSelect
{
    Q_OBJECT
public:
    explicit TPrivilegeFormView(QWidget *AOwner = nullptr);
    ~TPrivilegeFormView() override;

    static QString ContentType() { return QStringLiteral("application/x-orvi-privilege+json"); }
    QString GetFormViewClassID() const override { return QStringLiteral("modulePrivilegeSettingView"); }
    QString GetCheckSaveHint() override { return QStringLiteral("是否要保存权限设置信息"); }
    TOrviForm *GetForm() override;
    TOrviPrivilegeForm &PrivilegeForm() const { return *FPrivilegeForm; }
    TUserTemplatePrivilegeView &PrivilegeSetView() const { return *FPrivilegeSetView; }
    bool CheckForm() override { return true; }
    // "对象数据项选择" over the form's tables, the master first; the chosen
    // fields with their expressions.
    bool SelectFieldMaps(std::vector<TOrviField *> &AFieldList, QStringList &ATargets) override;

protected:
    void UpdateFormView() override;
    void BeforeSave() override;

private:
    std::unique_ptr<TOrviPrivilegeForm> FPrivilegeForm;
    std::unique_ptr<TOrviSrcTemplate> FSrcTemplate;
    TUserTemplatePrivilegeView *FPrivilegeSetView;
    bool FIsEditorReady = false;
};
