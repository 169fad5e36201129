#pragma once
// The client events of a control-based form as its filler and its view run
// them: the form's event analyser implements these. Every operation raises
// the handlers' errors to its caller. Main thread only.

class QString;
class TOrviBizField;
class TOrviBizObject;
class TOrviBizObjectSet;
class TOrviClipboardCtrl;
class TOrviFormPermissions;
class TOrviUserTemplate;

class IOrviUserFormEventRunner
{
public:
    virtual ~IOrviUserFormEventRunner() = default;
    // "onOpenForm", "onNewForm", "onActivateView", "onDeActivateView".
    virtual void ExecuteOpenForm() = 0;
    virtual void ExecuteNewForm() = 0;
    virtual void ExecuteActivateView() = 0;
    virtual void ExecuteDeActivateView() = 0;
    // The "onValuedChanged" handlers that list the field.
    virtual void CellValueChanged(TOrviBizObjectSet *ATriggerBizObjectSet, TOrviBizObject *ATriggerBizObject,
                                  TOrviBizField *ATriggerBizField) = 0;
    // Starts the form timers.
    virtual void ExecuteTimer() = 0;
};

// The analyser of a form drawn as shapes, as its view drives it.
class IOrviShapeFormEventAnalyser : public IOrviUserFormEventRunner
{
public:
    // Sorts the template's handlers; the view then calls InitView.
    virtual void InitPraseParam(TOrviUserTemplate &ATemplate) = 0;
    virtual void UpdatePermissionList(TOrviFormPermissions *APermissionList) = 0;
    // The toolbar, shortcuts, timers, clipboard watchers and devices.
    virtual void InitView() = 0;
    virtual void UpdateToolBar() = 0;
    // Queues the handlers of the control's event.
    virtual void DoShapeCtrlEvent(const QString &AShapeObjName, const QString &AEventName,
                                  TOrviBizObject *ATriggerBizObject, TOrviBizObjectSet *ATriggerBizObjectSet) = 0;
    virtual void RunClipboardEvent(TOrviClipboardCtrl &AClipboard, const QString &ACliboardData) = 0;
};
