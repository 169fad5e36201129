/*
 * Carries a form from JSON into an editing view, saves it and guards the view's closing.
 * InitBizView loads and fixes up the form, then refreshes the view; DoSave checks it and runs the
 * save chain, turning standard exceptions into a message. Two flags keep a close from being asked
 * about or carried out twice. The master form class supplies a form it owns and adds a hook for
 * new ones.
 */
#include "OrviBaseFormDlg.h"

#include "ErrorView.h"
#include "OrviBizViewBroadcastMsg.h"
#include "OrviDesignerScopes_p.h"
#include "OrviException.h"
#include "OrviFormPersister.h"
#include "OrviMessageLayer.h"
#include "OrviRangeForm.h"
#include "OrviRunSpecManager.h"

#include <QtWidgets/QApplication>

TOrviBaseFormDlg::TOrviBaseFormDlg(QWidget *AOwner) : TOrviBaseFormView(AOwner) {}

TOrviBaseFormDlg::~TOrviBaseFormDlg() = default;

QString TOrviBaseFormDlg::TemplateName()
{
    TOrviForm *form = GetForm();
    return form ? form->ClassTemplateName() : QString();
}

// For code that cannot work without a form: a null GetForm throws here, where TemplateName answers
// an empty string.
TOrviForm &TOrviBaseFormDlg::Form()
{
    TOrviForm *form = GetForm();
    if (!form)
        throw EOrviDevMethodNoImpException(ViewClassName(), QStringLiteral("GetForm"));
    return *form;
}

bool TOrviBaseFormDlg::IsActiveForm()
{
    const QWidget *form = window();
    return form == QApplication::activeWindow() && !form->isMinimized();
}

bool TOrviBaseFormDlg::CanClose()
{
    return FIsCloseAgreed || TOrviBaseFormView::CanClose();
}

void TOrviBaseFormDlg::CloseDlg(int AModalResult)
{
    // CanClose is called first, so a DoSave that closes the view during that call has set
    // FIsClosingAfterSave by the time it is read, and the view is not closed a second time.
    if (!CanClose() || FIsClosingAfterSave)
        return;
    FIsCloseAgreed = true;
    TOrviBaseFormView::CloseDlg(AModalResult);
}

TOrviRunSpecManager &TOrviBaseFormDlg::GetFuncRunManager()
{
    if (!FRunSpecManager) {
        FRunSpecManager = TOrviRunSpecManagerCreator::Create(CreateBizPageService(), IsRunTime());
        FRunSpecManager->InitSelfTemplateName(TemplateName());
    }
    return *FRunSpecManager;
}

void TOrviBaseFormDlg::InitBizView(TOrviStringResponse &, const plat::JsonPtr &AContent, const QString &)
{
    const TOrviViewUpdateScope update(*this);
    LoadForm(AContent);
    FixupForm(AContent);
    UpdateFormView();
}

void TOrviBaseFormDlg::LoadForm(const plat::JsonPtr &AFormJson)
{
    Form().ReadFromJson(AFormJson);
}

bool TOrviBaseFormDlg::DoSave(bool IsCloseAfterSave)
{
    const TOrviHourGlass hourGlass;
    try {
        StopFormEdit();
        if (!CheckForm())
            return false;
        RunSaveChain(IsCloseAfterSave);
        return true;
    } catch (const std::exception &E) {
        ShowException(E);
        return false;
    }
}

// The order matters: the address and the notices are taken from the form after it was saved, and
// the changed flag is cleared before the view closes. A step that throws before that skips the
// rest and leaves the flag as it was.
void TOrviBaseFormDlg::RunSaveChain(bool IsCloseAfterSave)
{
    BeforeSave();
    SaveForm();
    BroadcastFormUpdated();
    UpdateUrlAfterSave();
    NotifyManagerView();
    SetIsChanged(false);
    if (IsCloseAfterSave) {
        FIsClosingAfterSave = true;
        CloseView(mrOk);
    }
}

void TOrviBaseFormDlg::SaveForm()
{
    QString contentType;
    TOrviFormSaver::SaveForm(*this, Url(), Form(), contentType);
}

void TOrviBaseFormDlg::BroadcastFormUpdated()
{
    TOrviBizViewMsgBroadcaster broadcaster;
    InitViewBroadcaster(broadcaster);
    broadcaster.BroadcastUpdateForm(Form().ClassTemplateName(), Form().FormID());
}

void TOrviBaseFormDlg::UpdateUrlAfterSave()
{
    UpdateUrl(Form().Url());
}

void TOrviBaseFormDlg::NotifyManagerView()
{
    if (IOrviBizViewManager *manager = ManagerView())
        manager->FormSaved(TemplateName(), Form().FormID(), QString());
}

TOrviMasterFormDlg::TOrviMasterFormDlg(QWidget *AOwner)
    : TOrviBaseFormDlg(AOwner), FMasterForm(std::make_unique<TOrviMasterForm>())
{
}

TOrviMasterFormDlg::~TOrviMasterFormDlg() = default;

TOrviForm *TOrviMasterFormDlg::GetForm()
{
    return FMasterForm.get();
}

void TOrviMasterFormDlg::LoadForm(const plat::JsonPtr &AFormJson)
{
    TOrviBaseFormDlg::LoadForm(AFormJson);
    // IsNew is judged on the form just read from the JSON, so the base load must come first. Under
    // InitBizView the hook runs before FixupForm.
    if (FMasterForm->IsNew())
        MasterFormHook();
}
