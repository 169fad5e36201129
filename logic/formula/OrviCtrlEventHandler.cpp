#include "OrviCtrlEventHandler.h"

#include "OrviFormCtrlDefine.h"

TOrviCtrlEventHandler::TOrviCtrlEventHandler(const QString &AEventName) : TOrviClientEventHandler(AEventName) {}

TOrviCtrlEventHandler::~TOrviCtrlEventHandler() = default;

TOrviFormCtrlDefine *TOrviCtrlEventHandler::FindCtrl(const QString &AClassName, const QString &AName) const
{
    const TOrviFormCtrlDefine *define = FFormCtrlDefine.get();
    return define && define->CtrlClassName() == AClassName && define->Name() == AName ? FFormCtrlDefine.get()
                                                                                      : nullptr;
}

QString TOrviCtrlEventHandler::GetObjCaption() const
{
    return FFormCtrlDefine ? FFormCtrlDefine->GetCaption() : QString();
}

QString TOrviCtrlEventHandler::GetObjName() const
{
    return FFormCtrlDefine ? FFormCtrlDefine->Name() : QString();
}

plat::JsonPtr TOrviCtrlEventHandler::GetTriggerObjList() const
{
    return FFormCtrlDefine ? FFormCtrlDefine->SaveToJson() : plat::JsonPtr();
}

void TOrviCtrlEventHandler::SetTriggerObjList(const plat::JsonPtr &ATriggerObjListJo)
{
    if (FFormCtrlDefine && ATriggerObjListJo && !ATriggerObjListJo->IsNull())
        FFormCtrlDefine->ReadFromJson(ATriggerObjListJo, nullptr);
}

void TOrviCtrlEventHandler::SetFormCtrlDefine(std::unique_ptr<TOrviFormCtrlDefine> ADefine)
{
    FFormCtrlDefine = std::move(ADefine);
}

// ---- toolbar buttons

TOrviToolBarBtnDefine *TOrviToolBtnClickEventHandler::Btn() const
{
    return static_cast<TOrviToolBarBtnDefine *>(FormCtrlDefine());
}

void TOrviToolBtnClickEventHandler::SetBtn(std::unique_ptr<TOrviToolBarBtnDefine> ABtn)
{
    SetFormCtrlDefine(std::move(ABtn));
}

void TOrviToolBtnClickEventHandler::SetTriggerObjList(const plat::JsonPtr &ATriggerObjListJo)
{
    if (!ATriggerObjListJo || ATriggerObjListJo->IsNull())
        return;
    auto btn = std::make_unique<TOrviToolBarBtnDefine>();
    if (ATriggerObjListJo->IsKind(plat::TJsonKind::Object) && ATriggerObjListJo->Contains(QStringLiteral("name"))) {
        btn->ReadFromJson(ATriggerObjListJo, PrivilegeManager());
    } else {
        // The older form of the key: the button's name alone.
        btn->SetName(ATriggerObjListJo->AsString());
        btn->SetCaption(btn->Name());
    }
    SetBtn(std::move(btn));
}

// ---- timers and shortcuts

TOrviTimerEventHandler::TOrviTimerEventHandler(TOrviCtrlOwnerKind AKind)
    : TOrviCtrlEventHandler(AKind == TOrviCtrlOwnerKind::Form ? QStringLiteral("onFormTimer")
                                                              : QStringLiteral("onFormListTimer")),
      FIsFormTimer(AKind == TOrviCtrlOwnerKind::Form)
{
    SetFormCtrlDefine(std::make_unique<TOrviTimerDefine>());
}

TOrviTimerDefine &TOrviTimerEventHandler::Timer() const
{
    return static_cast<TOrviTimerDefine &>(*FormCtrlDefine());
}

TOrviShortCutEventHandler::TOrviShortCutEventHandler(TOrviCtrlOwnerKind AKind)
    : TOrviCtrlEventHandler(AKind == TOrviCtrlOwnerKind::Form ? QStringLiteral("onFormShortCut")
                                                              : QStringLiteral("onFormListShortCut")),
      FIsFormShortCut(AKind == TOrviCtrlOwnerKind::Form)
{
    SetFormCtrlDefine(std::make_unique<TOrviShortCutDefine>());
}

TOrviShortCutDefine &TOrviShortCutEventHandler::ShortCutDefine() const
{
    return static_cast<TOrviShortCutDefine &>(*FormCtrlDefine());
}

QString TOrviShortCutEventHandler::GetObjCaption() const
{
    const QString caption = ShortCutDefine().GetCaption();
    return caption.isEmpty() ? ShortCutDefine().ShortCut : caption;
}

// ---- outside data

TOrviClipboardChangedEventHandler::TOrviClipboardChangedEventHandler()
    : TOrviExterialDataSrcEventHandler(QStringLiteral("onFormClipboardChanged"))
{
    SetFormCtrlDefine(std::make_unique<TOrviClipboardDefine>());
}

TOrviClipboardDefine &TOrviClipboardChangedEventHandler::ClipboardDefine() const
{
    return static_cast<TOrviClipboardDefine &>(*FormCtrlDefine());
}

TOrviDeviceNotifyEventHandler::TOrviDeviceNotifyEventHandler()
    : TOrviExterialDataSrcEventHandler(QStringLiteral("onDeviceNotify"))
{
    SetFormCtrlDefine(std::make_unique<TOrviDeviceDefine>());
}

TOrviDeviceDefine &TOrviDeviceNotifyEventHandler::DeviceDefine() const
{
    return static_cast<TOrviDeviceDefine &>(*FormCtrlDefine());
}

QString TOrviDeviceNotifyEventHandler::GetDataSrcName() const
{
    return DeviceDefine().DeviceName;
}
