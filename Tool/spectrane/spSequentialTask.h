#pragma once
// A queue of tasks that run one after another. Pushed once onto the task
// service, the queue itself occupies one worker (counted as busy) and runs
// its tasks in order; GUI tasks among them run on the main thread while the
// worker waits. The queue is guarded by a mutex of its own.

#include "spCustomTask.h"
#include "spTaskQueue.h"
#include "spTaskService.h"

#include <atomic>
#include <memory>
#include <mutex>

class TspEvent;

class TspSequentialTask : public TspCustomTask, public IThreadSuspendTask, public virtual ISequentialTask
{
public:
    TspSequentialTask();
    ~TspSequentialTask() override;

    bool PushTask(IThreadTask *ATask, std::int32_t ATaskType, std::int32_t AMaxTask) override;
    // Cancels every queued task, in queue order.
    void ClearTasks() override;
    // The body leaves its loop after the task it is running.
    void Terminate() override;
    void Cancel() override;
    // The queue's body: runs the queued tasks until terminated, then clears the queue.
    void Execute(ITaskService *ATaskService) override;

private:
    // The next task, waiting for one; none once terminated.
    TspRef<IThreadTask> PopTask();
    void RunTask(IThreadTask *ATask, ITaskService *ATaskService);

    std::unique_ptr<TspEvent> FEvent;
    std::mutex FLock;
    TspTaskQueue FTasks;
    std::atomic<bool> FTerminate{false};
};
