/*
 * Shows a small wait dialog, starts one member relogin when it first appears and turns the outcome
 * into the dialog's result. showEvent starts the service, whose callback calls LoginResult; that
 * or the cancel button closes the dialog.
 */
#include "OrviClientVipLoginView.h"

#include "OrviLoginNotifys.h"
#include "OrviVipLoginHooks.h"

#include <JsonNode.h>

#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

namespace OrviClientVipLoginViewImpl {

constexpr int ReloginTimeoutMs = 20000;
constexpr int ModalOk = 1;
constexpr int ModalCancel = 2;

} // namespace OrviClientVipLoginViewImpl

TClientVipLoginView::TClientVipLoginView(QWidget *AOwner) : TApiView(AOwner), FTmrQuery(new QTimer(this))
{
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    SetCaption(QStringLiteral("VIP登录"));
    SetClientWidth(271);
    SetClientHeight(64);
    auto *label = new QLabel(QStringLiteral("正在登录......."), this);
    label->setGeometry(16, 10, 239, 20);
    auto *cancel = new QPushButton(QStringLiteral("取消"), this);
    cancel->setObjectName(QStringLiteral("btnCancel"));
    cancel->setGeometry(180, 34, 75, 24);
    connect(cancel, &QPushButton::clicked, this,
            [this] { CloseDlg(OrviClientVipLoginViewImpl::ModalCancel); });
}

TClientVipLoginView::~TClientVipLoginView()
{
    // Ends the service with the dialog, also when the user cancelled before a result came.
    if (FLoginService)
        FLoginService->Close();
}

bool TClientVipLoginView::Login()
{
    TClientVipLoginView view;
    return view.ShowDlg();
}

// The member is logged in again by the main process; the result ends the wait.
void TClientVipLoginView::showEvent(QShowEvent *AEvent)
{
    TApiView::showEvent(AEvent);
    // A later show event must not start a second relogin.
    if (FLoginService)
        return;
    // The service may answer after the dialog is gone; QPointer then reads null and the result is
    // dropped.
    FLoginService = spNew<TOrviLoginVIP>([view = QPointer(this)](const plat::JsonPtr &AResult) {
        if (view)
            view->LoginResult(AResult);
    });
    FLoginService->Relogin(QString(), OrviClientVipLoginViewImpl::ReloginTimeoutMs);
}

void TClientVipLoginView::LoginResult(const plat::JsonPtr &AResult)
{
    using namespace OrviClientVipLoginViewImpl;
    const std::int64_t code = AResult->GetInteger(QStringLiteral("code"));
    // With a code not named here the login window runs while this dialog is still open, and its
    // answer decides between OK and cancel.
    if (code == LoginDone)
        CloseDlg(ModalOk);
    else if (code == LoginNone || code == LoginTimeoutCode)
        CloseDlg(ModalCancel);
    else
        CloseDlg(ExecuteVipLoginView() ? ModalOk : ModalCancel);
}
