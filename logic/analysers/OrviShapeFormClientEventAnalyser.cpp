#include "OrviShapeFormClientEventAnalyser.h"

#include "OrviBaseShapeFormView.h"
#include "OrviBizView.h"
#include "OrviClientEventHandler.h"
#include "OrviClientFormula.h"
#include "OrviFormCtrlCenter.h"
#include "OrviUserTemplate.h"

#include <vector>

TOrviShapeFormClientEventAnalyser::TOrviShapeFormClientEventAnalyser(TOrviBizView &AViewAccess)
    : TOrviUserFormEventAnalyser(AViewAccess), FClientFormula(std::make_unique<TOrviClientFormula>())
{
}

// The formula's handlers are freed while the lists they leave still exist.
TOrviShapeFormClientEventAnalyser::~TOrviShapeFormClientEventAnalyser()
{
    Clear();
    FClientFormula.reset();
}

std::unique_ptr<IOrviShapeFormEventAnalyser> TOrviShapeFormClientEventAnalyser::Make(TOrviBaseShapeFormView &AView)
{
    return std::make_unique<TOrviShapeFormClientEventAnalyser>(AView);
}

void TOrviShapeFormClientEventAnalyser::InitPraseParam(TOrviUserTemplate &ATemplate)
{
    Clear();
    FClientFormula->InitTableMapHelper(&ATemplate, &ATemplate, &ATemplate);
    FClientFormula->InitPrivilegeManager(&ATemplate.PrivilegeManager());
    FClientFormula->ReadFromJson(ATemplate.ClientFormulaJo());
    TOrviUserFormEventAnalyser::InitPraseParam(ATemplate, *FClientFormula);
}

void TOrviShapeFormClientEventAnalyser::UpdatePermissionList(TOrviFormPermissions *APermissionList)
{
    TOrviUserFormEventAnalyser::UpdatePermissionList(APermissionList);
}

void TOrviShapeFormClientEventAnalyser::AddEventHandler(TOrviClientEventHandler &AHandler)
{
    if (auto *handler = dynamic_cast<TOrviSingleObjEventHandler *>(&AHandler))
        Follow(FShapeObjEventList, handler);
    else
        TOrviUserFormEventAnalyser::AddEventHandler(AHandler);
}

void TOrviShapeFormClientEventAnalyser::Clear()
{
    TOrviUserFormEventAnalyser::Clear();
    FShapeObjEventList.Clear();
}

void TOrviShapeFormClientEventAnalyser::HandlerFreed(TOrviComponent *AHandler)
{
    TOrviUserFormEventAnalyser::HandlerFreed(AHandler);
    FShapeObjEventList.Remove(AHandler);
}

void TOrviShapeFormClientEventAnalyser::UpdateToolBar()
{
    TOrviUserFormEventAnalyser::UpdateToolBar();
    if (ToolBarManager())
        ToolBarManager()->AutoHide();
}

void TOrviShapeFormClientEventAnalyser::DoShapeCtrlEvent(const QString &AShapeObjName, const QString &AEventName,
                                                         TOrviBizObject *ATriggerBizObject,
                                                         TOrviBizObjectSet *ATriggerBizObjectSet)
{
    if (FShapeObjEventList.Count() == 0)
        return;
    const auto context =
        spNew<TOrviBizViewTaskContext>(BizView(), AEventName, ATriggerBizObjectSet, ATriggerBizObject, nullptr);
    BizView().AddGUITask(spNew<TOrviShapeFormCtrlClientEventEventTask>(context, *this, AShapeObjName, AEventName),
                         TOrviGuiTaskList::gtReplaceLast | TOrviGuiTaskList::gtSkipRunning);
}

void TOrviShapeFormClientEventAnalyser::RunShapeObjEvents(const QString &AShapeObjName, const QString &AEventName,
                                                          const TOrviEventArgs &AArgs)
{
    // A handler may free others: those gone meanwhile are passed over.
    const std::vector<TOrviSingleObjEventHandler *> handlers(FShapeObjEventList.begin(), FShapeObjEventList.end());
    for (TOrviSingleObjEventHandler *handler : handlers)
        if (FShapeObjEventList.IndexOf(handler) >= 0 && handler->EventName() == AEventName &&
            handler->ObjName == AShapeObjName)
            RunEventHandler(*handler, &AArgs);
}

// ---- tasks

TOrviShapeFormClientEventEventTask::TOrviShapeFormClientEventEventTask(
    const TspRef<IOrviBizViewTaskContext> &ATaskContext, TOrviShapeFormClientEventAnalyser &AEventTrigger)
    : TOrviClientEventTask(ATaskContext, AEventTrigger), FShapeFormEventTrigger(&AEventTrigger)
{
}

TOrviShapeFormCtrlClientEventEventTask::TOrviShapeFormCtrlClientEventEventTask(
    const TspRef<IOrviBizViewTaskContext> &ATaskContext, TOrviShapeFormClientEventAnalyser &AEventTrigger,
    const QString &AShapeObjName, const QString &AEventName)
    : TOrviShapeFormClientEventEventTask(ATaskContext, AEventTrigger), FShapeObjName(AShapeObjName),
      FEventName(AEventName)
{
}

bool TOrviShapeFormCtrlClientEventEventTask::IsSameTask(OrviThreadIntfs::IThreadTask *ATask)
{
    const auto *other = dynamic_cast<TOrviShapeFormCtrlClientEventEventTask *>(ATask);
    if (!other || !TaskContext() || TaskContext()->GetTriggerObjectFreed())
        return false;
    return other->FEventName == FEventName && other->FShapeObjName == FShapeObjName;
}

void TOrviShapeFormCtrlClientEventEventTask::DoExecute()
{
    IOrviBizViewTaskContext &context = *TaskContext();
    const TOrviShapeCtrlEventArgs args(context.GetTriggerBizObjectSet(), context.GetTriggerBizField(),
                                       context.GetTriggerBizObject());
    ShapeFormEventTrigger()->RunShapeObjEvents(FShapeObjName, FEventName, args);
}
