#include "spCustomTask.h"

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
