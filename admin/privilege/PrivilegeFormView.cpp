/*
 * Hosts the privilege editor inside a form dialog and binds it to the form being edited.
 * UpdateFormView loads the form and its source template once, then hands the editor the role and
 * policy tables found there. Edits come back as a changed state, and BeforeSave has the editor
 * store its privileges first. SelectFieldMaps lets the user pick fields and returns them with
 * their path expressions.
 */
#include "PrivilegeFormView.h"

#include "OrviFormPersister.h"
#include "OrviPrivilegeForm.h"
#include "OrviServiceControls_p.h"
#include "OrviSrcTemplate.h"
#include "OrviTableMap.h"
#include "OrviTemplatePrivilege.h"
#include "TemplateObjFieldSelectView.h"
#include "UserTemplatePrivilegeView.h"

#include <QtWidgets/QVBoxLayout>

TPrivilegeFormView::TPrivilegeFormView(QWidget *AOwner)
    : TOrviBaseFormDlg(AOwner), FPrivilegeForm(std::make_unique<TOrviPrivilegeForm>()),
      FPrivilegeSetView(new TUserTemplatePrivilegeView(this))
{
    setWindowTitle(QStringLiteral("权限设置"));
    resize(780, 520);
    // Drops the window flags so that the editor sits in the layout as a child and does not open as
    // its own window.
    FPrivilegeSetView->setWindowFlags(Qt::Widget);
    FPrivilegeSetView->setObjectName(QStringLiteral("FPrivilegeSetView"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(FPrivilegeSetView, 1);
    layout->addWidget(OrviServiceButtons(*this).Panel);
}

TPrivilegeFormView::~TPrivilegeFormView() = default;

TOrviForm *TPrivilegeFormView::GetForm()
{
    return FPrivilegeForm.get();
}

void TPrivilegeFormView::UpdateFormView()
{
    if (!FSrcTemplate) {
        // Stored in the member only after loading, so an exception leaves FSrcTemplate null and
        // the next call loads again.
        auto srcTemplate = std::make_unique<TOrviSrcTemplate>();
        TOrviFormReader::LoadTemplate(*this, *FPrivilegeForm, *srcTemplate);
        FSrcTemplate = std::move(srcTemplate);
    }
    TOrviTableMap *roleTable = nullptr;
    TOrviTableMap *policyTable = nullptr;
    // Without the tables the editor stays unbound and FIsEditorReady is not set, so BeforeSave
    // does not call it.
    if (!TOrviSrcTemplateHelper::FindPrivilegeTables(*FSrcTemplate, roleTable, policyTable))
        return;
    FPrivilegeSetView->FOnSetChangedState = [this] { SetIsChanged(true); };
    FPrivilegeSetView->InitView(CreateBizPageService(), FPrivilegeForm.get(),
                                TUserTemplatePrivilegeView::pfRolePage | TUserTemplatePrivilegeView::pfPolicyPage,
                                this, policyTable, roleTable, FPrivilegeForm->PrivilegeList());
    FPrivilegeSetView->HideEditPrivilege();
    FPrivilegeSetView->HideDlgBar();
    FIsEditorReady = true;
    // An empty privilege list is announced in the title, while the editor is still shown.
    const QString caption = FPrivilegeForm->PrivilegeList().Count() > 0
                                ? QStringLiteral("权限设置-[%1]").arg(FPrivilegeForm->GetName())
                                : QStringLiteral("权限信息缺失!");
    setWindowTitle(caption);
    UpdateCaption(caption);
}

void TPrivilegeFormView::BeforeSave()
{
    if (FIsEditorReady)
        FPrivilegeSetView->SavePrivilege();
}

bool TPrivilegeFormView::SelectFieldMaps(std::vector<TOrviField *> &AFieldList, QStringList &ATargets)
{
    // The user picks on a copy, so a cancel leaves both output lists as they were.
    TOrviFieldList selection(AFieldList);
    if (!TTemplateObjFieldSelectView::ExecuteForTemplate(*FPrivilegeForm, selection))
        return false;
    AFieldList = selection;
    ATargets.clear();
    // Targets stay parallel to the fields: a field that none of the form's tables holds adds an
    // empty string.
    for (const TOrviField *field : selection)
        ATargets << FPrivilegeForm->GetFiledMapExpress(field);
    return true;
}
