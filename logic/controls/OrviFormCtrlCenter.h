#pragma once
// The form control centre of a business view: it creates, owns and frees
// one manager per control class and finds controls by class name (exact)
// and name. Registered, in order: "orviTimer", "orviToolBarBtn",
// "orviShortCut", "orviClipboard", "orviDevice", "orviField".

#include "OrviClipboardCtrl.h"
#include "OrviDeviceProxy.h"
#include "OrviFormCtrl.h"
#include "OrviFormCtrlCenterIntf.h"
#include "OrviFormTimer.h"
#include "OrviShortCut.h"
#include "OrviToolBar.h"

#include <memory>

class TOrviFormCtrlCenter : public TOrviFormCtrlBaseCenter, public IOrviFormCtrlCenter
{
public:
    TOrviFormCtrlCenter();
    ~TOrviFormCtrlCenter() override;

    TOrviToolbarManager &ToolBarManager() const { return *FToolBarProxy; }
    TOrviTimerManager &TimerManager() const { return *FTimerManager; }
    TOrviShortCutManager &ShortCutManager() const { return *FShortCutManager; }
    TOrviClipboardCtrlManager &ClipboardManager() const { return *FClipboardManager; }
    TOrviFieldCtrlManager &FieldCtrlManager() const { return *FFieldCtrlManager; }
    TOrviDeviceProxyManager &DeviceProxyManager() const { return *FDeviceProxyManager; }

    // A QToolBar becomes the main toolbar (empty name); any other control
    // raises "换ToolBar控件啦，请联系开发人员检查!".
    void AddToolBar(QWidget &AToolBarCtrl) override;
    int ShortCutCount() const override { return FShortCutManager->Count(); }
    TOrviShortCut *FindShortCut(TOrviShortCutValue AShortCut) override;
    int DeviceProxyCount() const override { return FDeviceProxyManager->Count(); }
    IOrviDeviceProxy &DeviceProxy(int AIndex) override { return *FDeviceProxyManager->Items(AIndex); }
    IOrviClipboardCtrl *FindClipboardByDataName(const QString &ADataName) override;
    IOrviFormCtrl *FindCtrl(const QString &ACtrlClassName, const QString &ACtrlName) override;

    // The maker that the start-up registration installs.
    static std::unique_ptr<IOrviFormCtrlCenter> Make(TOrviBizView &AView);

private:
    std::unique_ptr<TOrviToolbarManager> FToolBarProxy;
    std::unique_ptr<TOrviTimerManager> FTimerManager;
    std::unique_ptr<TOrviShortCutManager> FShortCutManager;
    std::unique_ptr<TOrviClipboardCtrlManager> FClipboardManager;
    std::unique_ptr<TOrviFieldCtrlManager> FFieldCtrlManager;
    std::unique_ptr<TOrviDeviceProxyManager> FDeviceProxyManager;
};
