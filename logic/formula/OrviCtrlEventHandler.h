#pragma once
// Handlers of control events: the handler owns the control definition that
// triggers it (a toolbar button, a timer, a shortcut, a clipboard or device
// watcher), and "triggerObjList" is that definition's JSON.

#include "OrviClientEventHandler.h"

#include <memory>

class TOrviClipboardDefine;
class TOrviDeviceDefine;
class TOrviFormCtrlDefine;
class TOrviShortCutDefine;
class TOrviTemplatePrivilegeList;
class TOrviTimerDefine;
class TOrviToolBarBtnDefine;

class TOrviCtrlEventHandler : public TOrviClientEventHandler
{
public:
    explicit TOrviCtrlEventHandler(const QString &AEventName);
    ~TOrviCtrlEventHandler() override;

    TOrviFormCtrlDefine *FormCtrlDefine() const { return FFormCtrlDefine.get(); }
    // Borrowed; links the privileges of buttons read later.
    const TOrviTemplatePrivilegeList *PrivilegeManager() const { return FPrivilegeManager; }
    void InitPrivilegeManager(const TOrviTemplatePrivilegeList *APrivilegeManager)
    {
        FPrivilegeManager = APrivilegeManager;
    }

    // The control, when both its control class name and its name are these.
    virtual TOrviFormCtrlDefine *FindCtrl(const QString &AClassName, const QString &AName) const;

    QString GetObjCaption() const override;
    QString GetObjName() const override;
    plat::JsonPtr GetTriggerObjList() const override;
    void SetTriggerObjList(const plat::JsonPtr &ATriggerObjListJo) override;

protected:
    void SetFormCtrlDefine(std::unique_ptr<TOrviFormCtrlDefine> ADefine);

private:
    std::unique_ptr<TOrviFormCtrlDefine> FFormCtrlDefine;
    const TOrviTemplatePrivilegeList *FPrivilegeManager = nullptr;
};

class TOrviToolBtnClickEventHandler : public TOrviCtrlEventHandler
{
public:
    using TOrviCtrlEventHandler::TOrviCtrlEventHandler;

    TOrviToolBarBtnDefine *Btn() const;
    // Frees the former button.
    void SetBtn(std::unique_ptr<TOrviToolBarBtnDefine> ABtn);

    QString EventObjClassName() const override { return QStringLiteral("toolbarBtn"); }
    // A new button: read from an object with "name", else named and
    // captioned with the value's text.
    void SetTriggerObjList(const plat::JsonPtr &ATriggerObjListJo) override;
};

class TOrviFormToolBtnCLickEventHandler : public TOrviToolBtnClickEventHandler
{
public:
    TOrviFormToolBtnCLickEventHandler() : TOrviToolBtnClickEventHandler(QStringLiteral("onToolBarBtnClick")) {}
};

class TOrviFormListToolBtnClickEventHandler : public TOrviToolBtnClickEventHandler
{
public:
    TOrviFormListToolBtnClickEventHandler()
        : TOrviToolBtnClickEventHandler(QStringLiteral("onFormListToolBarBtnClick"))
    {
    }
};

// Whether a timer or shortcut belongs to a form or to a form list.
enum class TOrviCtrlOwnerKind { Form, FormList };

class TOrviTimerEventHandler : public TOrviCtrlEventHandler
{
public:
    explicit TOrviTimerEventHandler(TOrviCtrlOwnerKind AKind);

    bool IsFormTimer() const { return FIsFormTimer; }
    TOrviTimerDefine &Timer() const;

private:
    bool FIsFormTimer;
};

class TOrviShortCutEventHandler : public TOrviCtrlEventHandler
{
public:
    explicit TOrviShortCutEventHandler(TOrviCtrlOwnerKind AKind);

    bool IsFormShortCut() const { return FIsFormShortCut; }
    TOrviShortCutDefine &ShortCutDefine() const;
    // The caption, else the key text.
    QString GetObjCaption() const override;

private:
    bool FIsFormShortCut;
};

// A watcher of data arriving from outside.
class TOrviExterialDataSrcEventHandler : public TOrviCtrlEventHandler
{
public:
    using TOrviCtrlEventHandler::TOrviCtrlEventHandler;
    // The name under which the event's data is offered to the steps.
    virtual QString GetDataSrcName() const = 0;
};

class TOrviClipboardChangedEventHandler : public TOrviExterialDataSrcEventHandler
{
public:
    TOrviClipboardChangedEventHandler();

    TOrviClipboardDefine &ClipboardDefine() const;
    QString GetDataSrcName() const override { return QStringLiteral("clipboard"); }
};

class TOrviDeviceNotifyEventHandler : public TOrviExterialDataSrcEventHandler
{
public:
    TOrviDeviceNotifyEventHandler();

    TOrviDeviceDefine &DeviceDefine() const;
    QString GetDataSrcName() const override;
};
