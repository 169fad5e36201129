#include "spSequentialTask.h"

#include "spEvent.h"
#include "spGuardedCall_p.h"


namespace {

// GUI tasks run on the main thread through the pool; a service that is no
// pool has no main thread to hand them to, so they run here.
void ExecuteOnMainThread(IThreadTask *ATask, ITaskService *ATaskService)
{
    if (auto *pool = Supports<IThreadPoolSupport>(ATaskService))
        pool->Synchronize([&] { ATask->Execute(ATaskService); });
    else
        ATask->Execute(ATaskService);
}

} // namespace

TspSequentialTask::TspSequentialTask() : FEvent(std::make_unique<TspEvent>())
{
}

TspSequentialTask::~TspSequentialTask()
{
    Terminate();
    ClearTasks();
}

bool TspSequentialTask::PushTask(IThreadTask *ATask, std::int32_t ATaskType, std::int32_t AMaxTask)
{
    if (!ATask)
        return false;
    std::unique_lock lock(FLock);
    if (AMaxTask >= 0 && FTasks.size() >= static_cast<std::size_t>(AMaxTask))
        return false;
    if (IsDuplicateTask(FTasks, ATask, ATaskType)) {
        lock.unlock();
        GuardedCancel(ATask);
        return true;
    }
    EnqueueTask(FTasks, ATask, ATaskType);
    FEvent->Set();
    return true;
}

void TspSequentialTask::ClearTasks()
{
    TspTaskQueue tasks;
    {
        std::lock_guard guard(FLock);
        if (FTasks.empty())
            return;
        if (!FTerminate)
            FEvent->Reset();
        tasks.swap(FTasks);
    }
    for (const auto &task : tasks)
        GuardedCancel(task.get());
}

void TspSequentialTask::Terminate()
{
    // Under the mutex, so that no pop resets the event after this.
    std::lock_guard guard(FLock);
    FTerminate = true;
    FEvent->Set();
}

void TspSequentialTask::Cancel()
{
    Terminate();
}

void TspSequentialTask::Execute(ITaskService *ATaskService)
{
    while (const auto task = PopTask())
        RunTask(task.get(), ATaskService);
    ClearTasks();
}

TspRef<IThreadTask> TspSequentialTask::PopTask()
{
    if (FTerminate)
        return nullptr;
    FEvent->Wait();
    std::lock_guard guard(FLock);
    // Terminated while waiting: the queued tasks are left to the clear.
    if (FTerminate)
        return nullptr;
    TspRef<IThreadTask> task = TakeFirstTask(FTasks);
    if (FTasks.empty())
        FEvent->Reset();
    return task;
}

void TspSequentialTask::RunTask(IThreadTask *ATask, ITaskService *ATaskService)
{
    GuardedCall(ATask, [&] {
        if (Supports<IThreadGUITask>(ATask))
            ExecuteOnMainThread(ATask, ATaskService);
        else
            ATask->Execute(ATaskService);
        if (auto *done = Supports<ISequentialSupport>(ATask))
            done->SequentialDone(ATaskService, this);
    });
}
