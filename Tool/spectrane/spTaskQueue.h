#pragma once
// The queues of the task service and of sequential queues: each entry holds
// one reference to its task; the mode of the task type word decides the end
// a task joins.

#include "spInterface.h"

#include <cstdint>
#include <deque>

class IThreadTask;

using TspTaskQueue = std::deque<TspRef<IThreadTask>>;

// Whether ATaskType asks for a unique task, ATask can compare itself, and a
// task IsSame as it is queued.
bool IsDuplicateTask(const TspTaskQueue &AQueue, IThreadTask *ATask, std::int32_t ATaskType);
// Modes 1 and 2 join at the head, the others at the tail.
void EnqueueTask(TspTaskQueue &AQueue, IThreadTask *ATask, std::int32_t ATaskType);
// Unlinks the entry that is ATask itself; none when it is not queued.
TspRef<IThreadTask> TakeTask(TspTaskQueue &AQueue, IThreadTask *ATask);
TspRef<IThreadTask> TakeFirstTask(TspTaskQueue &AQueue);
