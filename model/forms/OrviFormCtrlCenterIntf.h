#pragma once
// What a business view asks of the client controls of its form: the main
// toolbar it hands over, the shortcuts, clipboard watchers and device
// proxies its handlers look up, and controls by class and name. The client
// logic implements the centre and installs its maker at start-up; a view
// made while none is installed has no client controls.

#include <QtCore/QString>

#include <cstdint>
#include <functional>
#include <memory>

class IOrviFormCtrl;
class QWidget;
class TOrviBizView;
class TOrviShortCut;

// A key with its modifiers: the virtual-key code plus 0x2000 for Shift,
// 0x4000 for Ctrl and 0x8000 for Alt.
using TOrviShortCutValue = std::uint16_t;
inline constexpr TOrviShortCutValue scShift = 0x2000, scCtrl = 0x4000, scAlt = 0x8000;

class IOrviClipboardCtrl
{
public:
    virtual ~IOrviClipboardCtrl() = default;
    virtual bool Enabled() const = 0;
    // Acts only while its form is the active one.
    virtual bool IsActiveWhenFormIsActive() const = 0;
};

class IOrviDeviceProxy
{
public:
    using TEventHandler = std::function<void(IOrviDeviceProxy &ADevice, const QString &AEventData)>;

    virtual ~IOrviDeviceProxy() = default;
    virtual void SetOnEvent(TEventHandler AHandler) = 0;
    virtual void Activate() = 0;
};

class IOrviFormCtrlCenter
{
public:
    virtual ~IOrviFormCtrlCenter() = default;

    // Wraps the view's main toolbar as a managed toolbar; a control of a kind
    // it cannot manage raises "换ToolBar控件啦，请联系开发人员检查!".
    virtual void AddToolBar(QWidget &AToolBarCtrl) = 0;
    virtual int ShortCutCount() const = 0;
    // None when no shortcut has that value.
    virtual TOrviShortCut *FindShortCut(TOrviShortCutValue AShortCut) = 0;
    virtual int DeviceProxyCount() const = 0;
    virtual IOrviDeviceProxy &DeviceProxy(int AIndex) = 0;
    virtual IOrviClipboardCtrl *FindClipboardByDataName(const QString &ADataName) = 0;
    virtual IOrviFormCtrl *FindCtrl(const QString &ACtrlClassName, const QString &ACtrlName) = 0;
};

using TOrviFormCtrlCenterMaker = std::function<std::unique_ptr<IOrviFormCtrlCenter>(TOrviBizView &AView)>;

// Main thread, at start-up; an empty maker removes it. Answers the maker
// before.
TOrviFormCtrlCenterMaker SetFormCtrlCenterMaker(TOrviFormCtrlCenterMaker AMaker);
