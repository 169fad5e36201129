/*
 * Joins a service form to the dialog base: it creates the form on demand, marks the view changed
 * on edits, announces updates and decides whether an answer's address is taken over. A derived
 * view supplies the bean and, once its controls exist, calls AddDialogButtons and WatchChanges.
 */
#include "OrviSystemServiceView.h"

#include "OrviBizViewBroadcastMsg.h"
#include "OrviPageService.h"
#include "OrviResponseCheck.h"
#include "OrviServiceControls_p.h"
#include "OrviUpdateController.h"

#include <QtWidgets/QBoxLayout>

TOrviSystemServiceView::TOrviSystemServiceView(QWidget *AOwner) : TOrviBaseFormDlg(AOwner) {}

TOrviSystemServiceView::~TOrviSystemServiceView() = default;

TOrviSystemServiceForm &TOrviSystemServiceView::ServiceForm()
{
    // CreateServiceDefine is pure virtual in this class, so the form cannot be made in its
    // constructor and waits for the first call.
    if (!FServiceForm)
        FServiceForm = std::make_unique<TOrviSystemServiceForm>(CreateServiceDefine());
    return *FServiceForm;
}

// Whatever the service, the pages hear of the class template "系统服务".
void TOrviSystemServiceView::BroadcastFormUpdated()
{
    TOrviBizViewMsgBroadcaster broadcaster;
    InitViewBroadcaster(broadcaster);
    broadcaster.BroadcastUpdateForm(QStringLiteral("系统服务"), ServiceForm().FormID());
}

void TOrviSystemServiceView::InitBizView(TOrviStringResponse &AData, const plat::JsonPtr &AContent,
                                         const QString &ABookmark)
{
    TOrviBaseFormDlg::InitBizView(AData, AContent, ABookmark);
    UpdateCaption(windowTitle());
}

// The next save posts the record, secrets included, to the address taken
// over: one on another server is refused and the view keeps its own.
void TOrviSystemServiceView::UpdateUrlAfterSave()
{
    const TOrviPageService *service = GetPageService();
    // Both addresses are made full before they are compared, so a relative one in the answer
    // counts as the view's own server. Without a page service they are compared as they stand.
    const QString saved = service ? service->GetFullTargetUrl(ServiceForm().Url()) : ServiceForm().Url();
    const QString own = service ? service->GetFullTargetUrl(Url()) : Url();
    if (IsSameOrigin(saved, own))
        TOrviBaseFormDlg::UpdateUrlAfterSave();
}

void TOrviSystemServiceView::ControlChanged()
{
    // Filling the controls from the record fires the same signals as typing, and the bracket keeps
    // that from counting as an edit.
    if (!GetUpdateCtrl().IsUpdating())
        SetIsChanged(true);
}

void TOrviSystemServiceView::WatchChanges(const QList<QWidget *> &AControls)
{
    FChangeWatch.Watch(AControls, [this] { ControlChanged(); });
}

void TOrviSystemServiceView::AddDialogButtons(QBoxLayout &ALayout)
{
    const TOrviServiceButtons buttons = OrviServiceButtons(*this);
    ALayout.addWidget(buttons.Panel);
    btnOK = buttons.btnOK;
    btnCancel = buttons.btnCancel;
}
