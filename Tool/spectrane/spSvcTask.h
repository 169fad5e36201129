#pragma once
// The task service: a pool of worker threads for ordinary tasks and a hidden
// window on the main thread for GUI tasks.
//
// The worker queue is guarded by the object's own lock and the GUI queue by
// a lock of its own; the two are never held together. Workers block on one
// manual-reset event that stays set while the worker queue holds tasks (and
// once the pool is terminated). Every worker holds a reference to the pool,
// so the pool lives until Terminate has ended them all.

#include "spLockCustom.h"
#include "spTaskService.h"
#include "spTaskQueue.h"

#include <atomic>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

class IAppSupport;
class TspEvent;
class TspHiddenWindow;
namespace plat {
class TThreadCounter;
}
enum class TspWorkerKind;

class TspSvcTask final : public TspLockCustom, public IThreadPoolSupport, public ITaskPool
{
public:
    // Starts max(2 × processors, AReserveThreadCount) + 2 permanent workers
    // and becomes the process-wide instance. Call on the main thread.
    TspSvcTask(IAppSupport *AApplication, std::int32_t AReserveThreadCount);
    ~TspSvcTask() override;

    void PushTask(IThreadTask *ATask, std::int32_t ATaskType) override;
    // Runs queued requisite worker tasks on the calling thread and cancels the
    // others, then empties the GUI queue on the main thread.
    void ClearTasks() override;
    // Stops every worker and waits for them, processing the main thread's
    // messages meanwhile. Queued tasks stay queued. A second call returns at once.
    void Terminate() override;

    bool IsBusy() override;
    std::int32_t IdleWorkers() override;
    std::int32_t WorkerCount() override;
    bool Terminated() const { return FTerminate.load(); }

    TspRef<IThreadTask> PopTask() override;
    bool WaitTask() override;
    bool TryTask() override;
    void BusyEnter() override;
    void BusyLeave() override;
    void Synchronize(const std::function<void()> &AProc) override;

    static std::int32_t GetCPUCount();
    // The most recently created live instance, or none.
    static TspRef<ITaskService> GetService();

    // Messages of the sync window.
    static constexpr plat::UINT WM_RUNGUITASKS = plat::WM_USER + 1;
    static constexpr plat::UINT WM_CLEARGUITASKS = plat::WM_USER + 2;
    // wParam: the std::function<void()> to run.
    static constexpr plat::UINT WM_SYNCHRONIZE = plat::WM_USER + 3;

private:
    bool IsMainThread() const { return std::this_thread::get_id() == FMainThread; }
    void PushWorkerTask(IThreadTask *ATask, std::int32_t ATaskType);
    void PushGUITask(IThreadTask *ATask, std::int32_t ATaskType);
    void PushTerminated(IThreadTask *ATask);
    void StartWorker(TspWorkerKind AKind);
    void SyncProc(plat::TMessage &AMessage);
    void RunGUITasks(IThreadTask *ASyncTask);
    TspRef<IThreadTask> TakeFirstGUITask();
    void RunWaitingSyncTask(IThreadTask *ASyncTask);
    void ClearGUITasks();
    void DrainWorkerTasks();
    void WaitForWorkers();

    std::unique_ptr<TspEvent> FEvent;
    TspTaskQueue FTasks;
    TspTaskQueue FGUITasks;
    // The GUI tasks being run, detached from FGUITasks.
    TspTaskQueue FGUIRunning;
    std::mutex FSyncLock;
    std::unique_ptr<TspHiddenWindow> FSyncHandle;
    std::shared_ptr<plat::TThreadCounter> FThreads;
    TspRef<IAppSupport> FApplication;
    std::atomic<std::int32_t> FIdleCount{0};
    std::atomic<std::int32_t> FBusyThreadCount{0};
    bool FSyncRunning = false;
    std::atomic<bool> FTerminate{false};
    const std::thread::id FMainThread;
};
