#pragma once
// The analyser of a form drawn as shapes: the sheet form's analyser with
// the events of the form's shape controls (single-object handlers naming a
// control: {"triggerEvent": "onClick", "triggerObjList": [{"name":
// "btnAudit", ...}]}). A control's event runs as a queued task of the view;
// a newer event of the same control replaces the one still waiting and is
// dropped while the same one runs. The analyser reads the template's client
// formula itself and answers the shape form view, whose runner operations
// answer nothing where the sheet form's answer whether to go on. Main thread.

#include "OrviClientEventTask.h"
#include "OrviFormEventRunnerIntf.h"
#include "OrviUserFormEventAnalyser.h"
#include "OrviValueChangedEventArgs.h"

#include <memory>

class TOrviBaseShapeFormView;
class TOrviClientFormula;
class TOrviSingleObjEventHandler;

// The arguments of a shape control's event: its record and set, if the
// control stands on a row.
class TOrviShapeCtrlEventArgs : public TOrviValueChangedEventArgs
{
public:
    using TOrviValueChangedEventArgs::TOrviValueChangedEventArgs;

    std::unique_ptr<TOrviEventArgs> Clone() const override
    {
        return std::make_unique<TOrviShapeCtrlEventArgs>(GetTriggerBizObjectSet(), GetTriggerBizField(),
                                                         GetTriggerBizObject());
    }
};

class TOrviShapeFormClientEventAnalyser : public TOrviUserFormEventAnalyser, public IOrviShapeFormEventAnalyser
{
public:
    explicit TOrviShapeFormClientEventAnalyser(TOrviBizView &AViewAccess);
    ~TOrviShapeFormClientEventAnalyser() override;

    // The maker the client installs in the shape form view.
    static std::unique_ptr<IOrviShapeFormEventAnalyser> Make(TOrviBaseShapeFormView &AView);

    const TOrviEventHandlerList<TOrviSingleObjEventHandler> &ShapeObjEventList() const { return FShapeObjEventList; }
    // Those of a control; all others as the sheet form sorts them.
    void AddEventHandler(TOrviClientEventHandler &AHandler) override;
    void Clear() override;
    // Every handler of the control and event, exactly, in list order.
    void RunShapeObjEvents(const QString &AShapeObjName, const QString &AEventName, const TOrviEventArgs &AArgs);

    // IOrviShapeFormEventAnalyser. Reads the template's client formula.
    void InitPraseParam(TOrviUserTemplate &ATemplate) override;
    void UpdatePermissionList(TOrviFormPermissions *APermissionList) override;
    void InitView() override { TOrviUserFormEventAnalyser::InitView(); }
    // Then the toolbars hide what they need not show.
    void UpdateToolBar() override;
    // Queued when the form has control handlers.
    void DoShapeCtrlEvent(const QString &AShapeObjName, const QString &AEventName, TOrviBizObject *ATriggerBizObject,
                          TOrviBizObjectSet *ATriggerBizObjectSet) override;
    void RunClipboardEvent(TOrviClipboardCtrl &AClipboard, const QString &ACliboardData) override
    {
        TOrviUserFormEventAnalyser::RunClipboardEvent(AClipboard, ACliboardData);
    }
    void ExecuteOpenForm() override { TOrviUserFormEventAnalyser::ExecuteOpenForm(); }
    void ExecuteNewForm() override { TOrviUserFormEventAnalyser::ExecuteNewForm(); }
    void ExecuteActivateView() override { TOrviUserFormEventAnalyser::ExecuteActivateView(); }
    void ExecuteDeActivateView() override { TOrviUserFormEventAnalyser::ExecuteDeActivateView(); }
    void CellValueChanged(TOrviBizObjectSet *ATriggerBizObjectSet, TOrviBizObject *ATriggerBizObject,
                          TOrviBizField *ATriggerBizField) override
    {
        TOrviUserFormEventAnalyser::CellValueChanged(ATriggerBizObjectSet, ATriggerBizObject, ATriggerBizField);
    }
    void ExecuteTimer() override { TOrviUserFormEventAnalyser::ExecuteTimer(); }

protected:
    void HandlerFreed(TOrviComponent *AHandler) override;

private:
    std::unique_ptr<TOrviClientFormula> FClientFormula;
    TOrviEventHandlerList<TOrviSingleObjEventHandler> FShapeObjEventList;
};

class TOrviShapeFormClientEventEventTask : public TOrviClientEventTask
{
public:
    TOrviShapeFormClientEventEventTask(const TspRef<IOrviBizViewTaskContext> &ATaskContext,
                                       TOrviShapeFormClientEventAnalyser &AEventTrigger);

protected:
    // None once the analyser is gone.
    TOrviShapeFormClientEventAnalyser *ShapeFormEventTrigger() const
    {
        return EventTrigger() ? FShapeFormEventTrigger : nullptr;
    }

private:
    TOrviShapeFormClientEventAnalyser *FShapeFormEventTrigger;
};

// One event of one control, with the arguments of its context's record.
class TOrviShapeFormCtrlClientEventEventTask : public TOrviShapeFormClientEventEventTask
{
public:
    TOrviShapeFormCtrlClientEventEventTask(const TspRef<IOrviBizViewTaskContext> &ATaskContext,
                                           TOrviShapeFormClientEventAnalyser &AEventTrigger,
                                           const QString &AShapeObjName, const QString &AEventName);

    // The same control and event; never without a context or once its
    // record is gone.
    bool IsSameTask(OrviThreadIntfs::IThreadTask *ATask) override;

protected:
    void DoExecute() override;

private:
    QString FShapeObjName;
    QString FEventName;
};
