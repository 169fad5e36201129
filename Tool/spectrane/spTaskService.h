#pragma once
// The task model: what a task may be marked as, and the services that run
// tasks. Every background service of the library receives the task service
// as an ITaskService and pushes its work there.
//
// The task type word passed to PushTask:
//  - low 16 bits, the mode: 0 appends at the tail; 1 inserts at the head; 2
//    inserts at the head and, for a worker task, starts a temporary worker
//    when none is idle; for a GUI task pushed from another thread, 2 runs it
//    on the main thread before PushTask returns. Other modes append.
//  - 0x10000, unique: a task that IsSame as a queued task of the same queue
//    is cancelled instead of queued. Callers pass 0x30000.

#include "spCustomTask.h"

#include <cstdint>
#include <functional>

namespace spTaskType {
inline constexpr std::int32_t Append = 0;
inline constexpr std::int32_t Insert = 1;
inline constexpr std::int32_t Urgent = 2;
inline constexpr std::int32_t ModeMask = 0xFFFF;
inline constexpr std::int32_t Unique = 0x10000;
inline constexpr std::int32_t UniqueTask = 0x30000;

constexpr std::int32_t ModeOf(std::int32_t ATaskType)
{
    return ATaskType & ModeMask;
}
} // namespace spTaskType

// Runs on the main thread.
class IThreadGUITask : public virtual IThreadTask
{
};

// May hold its worker for a long time; the pool counts such workers as busy.
class IThreadSuspendTask : public virtual IThreadTask
{
};

// Still runs when the pool is cleared or terminated.
class IRequisiteTask : public virtual IThreadTask
{
};

class ITaskService : public virtual IInterface
{
public:
    // A nil task is ignored.
    virtual void PushTask(IThreadTask *ATask, std::int32_t ATaskType) = 0;
    virtual void ClearTasks() = 0;
    virtual void Terminate() = 0;
};

class ITaskPool : public virtual IInterface
{
public:
    virtual bool IsBusy() = 0;
    virtual std::int32_t IdleWorkers() = 0;
    virtual std::int32_t WorkerCount() = 0;
};

// What a worker thread asks of its pool.
class IThreadPoolSupport : public virtual ITaskService
{
public:
    // The head of the queue, or none when another worker took it.
    virtual TspRef<IThreadTask> PopTask() = 0;
    // Blocks until the queue holds tasks; false once the pool is terminated.
    virtual bool WaitTask() = 0;
    // As WaitTask without blocking: false when the queue is empty right now.
    virtual bool TryTask() = 0;
    virtual void BusyEnter() = 0;
    virtual void BusyLeave() = 0;
    // Runs AProc on the main thread and waits for it there; what it raises
    // is raised again on the calling thread.
    virtual void Synchronize(const std::function<void()> &AProc) = 0;
};

// A queue whose tasks run one after another on one worker.
class ISequentialTask : public virtual IThreadTask
{
public:
    // False, leaving the task untouched, for a nil task or when the queue
    // already holds AMaxTask tasks; a negative AMaxTask never refuses.
    virtual bool PushTask(IThreadTask *ATask, std::int32_t ATaskType, std::int32_t AMaxTask) = 0;
    virtual void ClearTasks() = 0;
    virtual void Terminate() = 0;
};

// Told when a sequential queue has run the task, so that it may push itself again.
class ISequentialSupport : public virtual IInterface
{
public:
    virtual void SequentialDone(ITaskService *ATaskService, ISequentialTask *ASequential) = 0;
};
