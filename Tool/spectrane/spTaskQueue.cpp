/*
 * Task queue operations that decide order, identity and duplicates; they take no lock, so callers
 * sharing a queue must hold their own.
 */
#include "spTaskQueue.h"

#include "spTaskService.h"

#include <algorithm>

bool IsDuplicateTask(const TspTaskQueue &AQueue, IThreadTask *ATask, std::int32_t ATaskType)
{
    auto *obj = Supports<IObjectSupport>(ATask);
    return (ATaskType & spTaskType::Unique) && obj
        && std::any_of(AQueue.begin(), AQueue.end(), [obj](const auto &AQueued) { return obj->IsSame(AQueued.get()); });
}

void EnqueueTask(TspTaskQueue &AQueue, IThreadTask *ATask, std::int32_t ATaskType)
{
    const std::int32_t mode = spTaskType::ModeOf(ATaskType);
    // Of two tasks put at the head, the later one comes out first.
    if (mode == spTaskType::Insert || mode == spTaskType::Urgent)
        AQueue.emplace_front(ATask);
    else
        AQueue.emplace_back(ATask);
}

TspRef<IThreadTask> TakeTask(TspTaskQueue &AQueue, IThreadTask *ATask)
{
    // Compares pointers, not IsSame, and takes the entry nearest the head.
    const auto it = std::find_if(AQueue.begin(), AQueue.end(), [ATask](const auto &AQueued) { return AQueued.get() == ATask; });
    if (it == AQueue.end())
        return nullptr;
    // Moved out before the erase, so the queue's reference passes to the caller.
    TspRef<IThreadTask> task = std::move(*it);
    AQueue.erase(it);
    return task;
}

TspRef<IThreadTask> TakeFirstTask(TspTaskQueue &AQueue)
{
    if (AQueue.empty())
        return nullptr;
    TspRef<IThreadTask> task = std::move(AQueue.front());
    AQueue.pop_front();
    return task;
}
