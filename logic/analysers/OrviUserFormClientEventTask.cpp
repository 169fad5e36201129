#include "OrviUserFormClientEventTask.h"

#include "OrviUserFormEventAnalyser.h"

#include <typeinfo>

TOrviUserFormClientEventTask::TOrviUserFormClientEventTask(const TspRef<IOrviBizViewTaskContext> &ATaskContext,
                                                           TOrviUserFormEventAnalyser &AEventTrigger)
    : TOrviClientEventTask(ATaskContext, AEventTrigger), FUserFormEventTrigger(&AEventTrigger)
{
}

TOrviUserFormEventAnalyser *TOrviUserFormClientEventTask::UserFormEventTrigger() const
{
    return EventTrigger() ? FUserFormEventTrigger : nullptr;
}

bool TOrviUserFormClientEventTask::IsSameTask(OrviThreadIntfs::IThreadTask *ATask)
{
    auto *other = dynamic_cast<TOrviUserFormClientEventTask *>(ATask);
    if (!other || typeid(*other) != typeid(*this) || !TaskContext() || !other->TaskContext())
        return false;
    if (TaskContext()->GetTriggerObjectFreed() || other->TaskContext()->GetTriggerObjectFreed())
        return false;
    return other->TaskContext()->GetTriggerBizObject() == TaskContext()->GetTriggerBizObject();
}

void TOrviBizObjectRowClickEventTask::DoExecute()
{
    IOrviBizViewTaskContext &context = *TaskContext();
    UserFormEventTrigger()->RunRowEvents(context.GetTriggerBizObjectSet(), context.GetTriggerBizObject(),
                                         context.GetTriggerBizField(), false);
}

void TOrviBizObjectRowDbClickEventTask::DoExecute()
{
    IOrviBizViewTaskContext &context = *TaskContext();
    UserFormEventTrigger()->RunRowEvents(context.GetTriggerBizObjectSet(), context.GetTriggerBizObject(),
                                         context.GetTriggerBizField(), true);
}
