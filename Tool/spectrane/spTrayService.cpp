#include "spTrayService.h"

#include "spGuardedCall_p.h"
#include "spTrayMenu.h"

#include <QtGui/QGuiApplication>
#include <QtGui/QIcon>
#include <QtGui/QPixmap>
#include <QtWidgets/QSystemTrayIcon>

namespace {

plat::LPARAM MouseMessageOf(QSystemTrayIcon::ActivationReason AReason)
{
    switch (AReason) {
    case QSystemTrayIcon::Trigger:
        return TspTrayService::WM_LBUTTONUP;
    case QSystemTrayIcon::DoubleClick:
        return TspTrayService::WM_LBUTTONDBLCLK;
    case QSystemTrayIcon::Context:
        return TspTrayService::WM_RBUTTONUP;
    default:
        return TspTrayService::WM_MOUSEMOVE;
    }
}

// A transparent icon: what a blanked icon looks like where an empty one is refused.
QIcon BlankIcon()
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    return QIcon(pixmap);
}

} // namespace

TspTrayService::TspTrayService(ITrayIconSupport *ANotify, const QIcon *ATrayIcon)
    : FNotify(ANotify),
      FTrayMenu(std::make_unique<TspTrayMenu>(nullptr, QString(), nullptr)),
      FIcon(std::make_unique<QIcon>(ATrayIcon ? *ATrayIcon : QGuiApplication::windowIcon()))
{
    if (!QSystemTrayIcon::isSystemTrayAvailable())
        return;
    FShellIcon = std::make_unique<QSystemTrayIcon>();
    const plat::HWND handle = Handle();
    QObject::connect(FShellIcon.get(), &QSystemTrayIcon::activated, [handle](QSystemTrayIcon::ActivationReason AReason) {
        plat::PostMessage(handle, WM_TRAYNOTIFY, 0, MouseMessageOf(AReason));
    });
}

TspTrayService::~TspTrayService()
{
    StopFlash();
    ClearTrayMenus();
}

void TspTrayService::UpdateTrayIcon(TTrayCommand ACommand, const QIcon *AIcon)
{
    FTrayIcon = AIcon;
    const QString tip = FHint.left(MaxHintLength);
    switch (ACommand) {
    case TTrayCommand::Add:
        FState = {true, AIcon != nullptr, tip};
        break;
    case TTrayCommand::Modify:
        // The notification area refuses to modify an icon it does not hold.
        if (FState.Added)
            FState = {true, AIcon != nullptr, tip};
        break;
    case TTrayCommand::Delete:
        FState = {};
        break;
    }
    ShowInShell();
}

void TspTrayService::ShowInShell()
{
    if (!FShellIcon)
        return;
    FShellIcon->setIcon(FState.HasIcon ? *FIcon : BlankIcon());
    FShellIcon->setToolTip(FState.Tip);
    FShellIcon->setVisible(FState.Added);
}

bool TspTrayService::HasMenus() const
{
    return bool(FTrayMenu->Next());
}

bool TspTrayService::HasOneMenu() const
{
    const auto first = FTrayMenu->Next();
    return first && !first->Next();
}

void TspTrayService::SetHint(const QString &AValue)
{
    if (AValue == FHint)
        return;
    FHint = AValue;
    UpdateTrayIcon(TTrayCommand::Modify, FTrayIcon);
}

void TspTrayService::ShowTrayIcon()
{
    if (FVisible)
        return;
    FVisible = true;
    if (!HasMenus())
        return;
    StopFlash();
    UpdateTrayIcon(TTrayCommand::Add, FIcon.get());
}

void TspTrayService::HideTrayIcon()
{
    if (!FVisible)
        return;
    FVisible = false;
    if (!HasMenus())
        return;
    StopFlash();
    UpdateTrayIcon(TTrayCommand::Delete, FIcon.get());
}

void TspTrayService::FlashTrayIcon()
{
    if (!FVisible || !HasMenus() || FFlashTimer != 0)
        return;
    plat::SetTimer(Handle(), FlashTimerId, FlashInterval);
    FFlashTimer = FlashTimerId;
}

void TspTrayService::StopFlash()
{
    if (FFlashTimer != 0) {
        plat::KillTimer(Handle(), FFlashTimer);
        FFlashTimer = 0;
    }
    if (FVisible && !FTrayIcon && HasMenus())
        UpdateTrayIcon(TTrayCommand::Modify, FIcon.get());
}

void TspTrayService::FlashTick()
{
    UpdateTrayIcon(TTrayCommand::Modify, FTrayIcon ? nullptr : FIcon.get());
}

void TspTrayService::ClearTrayMenus()
{
    if (!HasMenus())
        return;
    FTrayMenu->ClearMenus();
    if (FVisible)
        UpdateTrayIcon(TTrayCommand::Delete, FIcon.get());
}

void TspTrayService::AddTrayMenu(const QString &ACaption, ITrayMenuSupport *ANotify)
{
    if (ACaption.isEmpty())
        return;
    const bool first = !HasMenus();
    FTrayMenu->AddTrayMenu(ACaption, ANotify);
    if (FVisible && first)
        UpdateTrayIcon(TTrayCommand::Add, FIcon.get());
}

void TspTrayService::RemoveTrayMenu(const QString &ACaption)
{
    if (ACaption.isEmpty() || !HasMenus())
        return;
    FTrayMenu->RemoveTrayMenu(ACaption);
    if (FVisible && !HasMenus())
        UpdateTrayIcon(TTrayCommand::Delete, FIcon.get());
}

void TspTrayService::Dispatch(plat::TMessage &AMessage)
{
    if (AMessage.Msg == WM_TRAYNOTIFY)
        TrayNotify(AMessage.LParam);
    else if (AMessage.Msg == plat::WM_TIMER && AMessage.WParam == FlashTimerId)
        FlashTick();
    else
        TspHandleCustom::Dispatch(AMessage);
}

void TspTrayService::TrayNotify(plat::LPARAM AMouseMessage)
{
    if (AMouseMessage == WM_MOUSEMOVE)
        return;
    StopFlash();
    switch (AMouseMessage) {
    case WM_LBUTTONUP:
        NotifyReceiver(&ITrayIconSupport::TrayIconClick);
        break;
    case WM_LBUTTONDBLCLK:
        if (FNotify)
            NotifyReceiver(&ITrayIconSupport::TrayIconDblClick);
        else if (HasOneMenu())
            FTrayMenu->ItemClick(0, 1);
        break;
    case WM_RBUTTONUP:
        FTrayMenu->Popup();
        if (!HasMenus())
            UpdateTrayIcon(TTrayCommand::Delete, FIcon.get());
        break;
    }
}

void TspTrayService::NotifyReceiver(void (ITrayIconSupport::*AEvent)(ITrayService *))
{
    const TspRef<ITrayIconSupport> notify = FNotify;
    if (notify)
        GuardedCall(notify.get(), [&] { (notify.get()->*AEvent)(this); });
}
