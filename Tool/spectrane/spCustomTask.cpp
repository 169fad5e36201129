#include "spCustomTask.h"

#include "spException.h"

bool TspCustomTask::IsSame(IInterface *AObj)
{
    auto *other = Supports<IObjectSupport>(AObj);
    return other && IsSameObject(other->GetObject());
}

bool TspCustomTask::IsSameObject(TspCustomObject *AObj)
{
    return AObj == this;
}

void TspCustomTask::Cancel()
{
}

void RunThreadTask(IThreadTask *ATask, ITaskService *ATaskService)
{
    try {
        ATask->Execute(ATaskService);
    } catch (const spException &e) {
        NotifyErrorSupport(ATask, e.ErrorObject(), e.ErrorCode(), e.Message());
    } catch (const Exception &e) {
        NotifyException(ATask, e.Message());
    }
}
