#include "OrviFormCtrlCenter.h"

#include "OrviException.h"
#include "OrviToolBar2000.h"

#include <QtWidgets/QToolBar>

TOrviFormCtrlCenter::TOrviFormCtrlCenter()
    : FToolBarProxy(std::make_unique<TOrviToolbarManager>()),
      FTimerManager(std::make_unique<TOrviTimerManager>()),
      FShortCutManager(std::make_unique<TOrviShortCutManager>()),
      FClipboardManager(std::make_unique<TOrviClipboardCtrlManager>()),
      FFieldCtrlManager(std::make_unique<TOrviFieldCtrlManager>()),
      FDeviceProxyManager(std::make_unique<TOrviDeviceProxyManager>())
{
    AddFormCtrlManager(QStringLiteral("orviTimer"), FTimerManager.get());
    AddFormCtrlManager(QStringLiteral("orviToolBarBtn"), FToolBarProxy.get());
    AddFormCtrlManager(QStringLiteral("orviShortCut"), FShortCutManager.get());
    AddFormCtrlManager(QStringLiteral("orviClipboard"), FClipboardManager.get());
    AddFormCtrlManager(QStringLiteral("orviDevice"), FDeviceProxyManager.get());
    AddFormCtrlManager(QStringLiteral("orviField"), FFieldCtrlManager.get());
}

// Timers stop before anything else goes.
TOrviFormCtrlCenter::~TOrviFormCtrlCenter()
{
    FTimerManager->Clear();
}

void TOrviFormCtrlCenter::AddToolBar(QWidget &AToolBarCtrl)
{
    auto *toolBar = qobject_cast<QToolBar *>(&AToolBarCtrl);
    if (!toolBar)
        RaiseOrviError(QStringLiteral("换ToolBar控件啦，请联系开发人员检查!"));
    FToolBarProxy->Add(std::make_unique<TOrviToolBar2000>(*toolBar));
}

TOrviShortCut *TOrviFormCtrlCenter::FindShortCut(TOrviShortCutValue AShortCut)
{
    return FShortCutManager->FindShortCut(AShortCut);
}

IOrviClipboardCtrl *TOrviFormCtrlCenter::FindClipboardByDataName(const QString &ADataName)
{
    return FClipboardManager->FindByDataName(ADataName);
}

IOrviFormCtrl *TOrviFormCtrlCenter::FindCtrl(const QString &ACtrlClassName, const QString &ACtrlName)
{
    return TOrviFormCtrlBaseCenter::FindCtrl(ACtrlClassName, ACtrlName);
}

std::unique_ptr<IOrviFormCtrlCenter> TOrviFormCtrlCenter::Make(TOrviBizView &)
{
    return std::make_unique<TOrviFormCtrlCenter>();
}
