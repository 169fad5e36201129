#pragma once
// The program's icon in the notification area: a hint, flashing, and a
// right-click menu of entries. The icon is there only while it should be
// visible and the menu has at least one entry. Where the desktop has no
// notification area, the service still keeps what it last told it (see
// NotifyState), which is also how tests read it. Main thread only.

#include "spHandleCustom.h"

#include <QtCore/QString>

#include <memory>

QT_BEGIN_NAMESPACE
class QIcon;
class QSystemTrayIcon;
QT_END_NAMESPACE

class ITrayMenuSupport;
class TspTrayMenu;

class ITrayService : public virtual IInterface
{
public:
    virtual QString GetHint() = 0;
    virtual void SetHint(const QString &AValue) = 0;
    virtual void ShowTrayIcon() = 0;
    virtual void HideTrayIcon() = 0;
    virtual void FlashTrayIcon() = 0;
    virtual void ClearTrayMenus() = 0;
    // Appends an entry; captions need not be unique. An empty caption is ignored.
    virtual void AddTrayMenu(const QString &ACaption, ITrayMenuSupport *ANotify) = 0;
    // Removes the first entry whose caption is exactly ACaption.
    virtual void RemoveTrayMenu(const QString &ACaption) = 0;
};

// Given by the program: told of clicks on the icon.
class ITrayIconSupport : public virtual IInterface
{
public:
    virtual void TrayIconClick(ITrayService *ATrayService) = 0;
    virtual void TrayIconDblClick(ITrayService *ATrayService) = 0;
};

class TspTrayService final : public TspHandleCustom, public ITrayService
{
public:
    // Without an icon, the program's own icon is used. The icon is not shown
    // before the first menu entry is added.
    explicit TspTrayService(ITrayIconSupport *ANotify, const QIcon *ATrayIcon = nullptr);
    ~TspTrayService() override;

    QString GetHint() override { return FHint; }
    // The notification area shows the first MaxHintLength characters.
    void SetHint(const QString &AValue) override;
    void ShowTrayIcon() override;
    void HideTrayIcon() override;
    // Blinks the icon until it is clicked or shown, hidden or cleared again.
    void FlashTrayIcon() override;
    void ClearTrayMenus() override;
    void AddTrayMenu(const QString &ACaption, ITrayMenuSupport *ANotify) override;
    void RemoveTrayMenu(const QString &ACaption) override;

    void Dispatch(plat::TMessage &AMessage) override;

    // What the notification area was last told.
    struct TNotifyState
    {
        bool Added = false;
        // False while flashing has blanked the icon.
        bool HasIcon = false;
        QString Tip;
    };
    const TNotifyState &NotifyState() const { return FState; }
    bool Flashing() const { return FFlashTimer != 0; }

    // The notification area's callback: lParam is the mouse message.
    static constexpr plat::UINT WM_TRAYNOTIFY = plat::WM_USER + 1;
    static constexpr plat::LPARAM WM_MOUSEMOVE = 0x0200;
    static constexpr plat::LPARAM WM_LBUTTONUP = 0x0202;
    static constexpr plat::LPARAM WM_LBUTTONDBLCLK = 0x0203;
    static constexpr plat::LPARAM WM_RBUTTONUP = 0x0205;
    static constexpr std::uintptr_t FlashTimerId = 1;
    static constexpr plat::UINT FlashInterval = 400;
    static constexpr int MaxHintLength = 127;

private:
    enum class TTrayCommand { Add, Modify, Delete };

    void UpdateTrayIcon(TTrayCommand ACommand, const QIcon *AIcon);
    void ShowInShell();
    bool HasMenus() const;
    bool HasOneMenu() const;
    void StopFlash();
    void FlashTick();
    void TrayNotify(plat::LPARAM AMouseMessage);
    void NotifyReceiver(void (ITrayIconSupport::*AEvent)(ITrayService *));

    TspRef<ITrayIconSupport> FNotify;
    std::unique_ptr<TspTrayMenu> FTrayMenu;
    std::unique_ptr<QIcon> FIcon;
    // The icon last handed to the notification area; none while blanked.
    const QIcon *FTrayIcon = nullptr;
    std::uintptr_t FFlashTimer = 0;
    QString FHint;
    bool FVisible = true;
    TNotifyState FState;
    // Only where the desktop has a notification area.
    std::unique_ptr<QSystemTrayIcon> FShellIcon;
};
