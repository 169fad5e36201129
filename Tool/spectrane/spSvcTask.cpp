#include "spSvcTask.h"

#include "spAppSupport.h"
#include "spEvent.h"
#include "spGuardedCall_p.h"
#include "spHandleCustom.h"
#include "spLocked_p.h"
#include "spTaskQueue.h"
#include "spWorkThread_p.h"

#include <ThreadCounter.h>

#include <algorithm>

#include <unistd.h>

namespace {

std::mutex gTaskServiceLock;
TspSvcTask *gTaskService = nullptr;

TspRef<IAppSupport> AppSupportOr(IAppSupport *AApplication)
{
    if (AApplication)
        return AApplication;
    return spNew<TspAppSupport>();
}

} // namespace

TspSvcTask::TspSvcTask(IAppSupport *AApplication, std::int32_t AReserveThreadCount)
    : FEvent(std::make_unique<TspEvent>()),
      FSyncHandle(std::make_unique<TspHiddenWindow>(*this, [this](plat::TMessage &AMessage) { SyncProc(AMessage); })),
      FThreads(std::make_shared<plat::TThreadCounter>()),
      FApplication(AppSupportOr(AApplication)),
      FMainThread(std::this_thread::get_id())
{
    const std::int32_t count = std::max(2 * GetCPUCount(), AReserveThreadCount) + 2;
    for (std::int32_t i = 0; i < count; ++i)
        StartWorker(TspWorkerKind::Permanent);
    std::lock_guard guard(gTaskServiceLock);
    gTaskService = this;
}

// Every worker held a reference, so none is left to wait for here.
TspSvcTask::~TspSvcTask()
{
    {
        std::lock_guard guard(gTaskServiceLock);
        if (gTaskService == this)
            gTaskService = nullptr;
    }
    FSyncHandle.reset();
    FTerminate = true;
    ClearGUITasks();
    DrainWorkerTasks();
}

void TspSvcTask::PushTask(IThreadTask *ATask, std::int32_t ATaskType)
{
    if (!ATask)
        return;
    if (FTerminate)
        PushTerminated(ATask);
    else if (Supports<IThreadGUITask>(ATask))
        PushGUITask(ATask, ATaskType);
    else
        PushWorkerTask(ATask, ATaskType);
}

void TspSvcTask::PushWorkerTask(IThreadTask *ATask, std::int32_t ATaskType)
{
    const std::int32_t mode = spTaskType::ModeOf(ATaskType);
    {
        TspLocked locked(*this);
        if (!IsDuplicateTask(FTasks, ATask, ATaskType)) {
            EnqueueTask(FTasks, ATask, ATaskType);
            FEvent->Set();
            if (FIdleCount == 0 && (mode == spTaskType::Urgent || FThreads->Count() == FBusyThreadCount))
                StartWorker(TspWorkerKind::Temporary);
            return;
        }
    }
    GuardedCancel(ATask);
}

void TspSvcTask::PushGUITask(IThreadTask *ATask, std::int32_t ATaskType)
{
    const std::int32_t mode = spTaskType::ModeOf(ATaskType);
    const bool sync = mode == spTaskType::Urgent;
    std::unique_lock lock(FSyncLock);
    if (IsDuplicateTask(FGUITasks, ATask, ATaskType)) {
        lock.unlock();
        GuardedCancel(ATask);
        return;
    }
    bool wake = false;
    if (!sync) {
        wake = FGUITasks.empty();
        EnqueueTask(FGUITasks, ATask, ATaskType);
    } else if (!IsMainThread()) {
        // On the main thread a synchronous task runs below without being queued.
        FGUITasks.emplace_front(ATask);
    }
    lock.unlock();

    if (wake)
        plat::PostMessage(FSyncHandle->Handle(), WM_RUNGUITASKS);
    if (!sync)
        return;
    if (IsMainThread())
        GuardedExecute(ATask, this);
    else
        plat::SendMessage(FSyncHandle->Handle(), WM_RUNGUITASKS, reinterpret_cast<plat::WPARAM>(ATask));
}

void TspSvcTask::PushTerminated(IThreadTask *ATask)
{
    if (!Supports<IRequisiteTask>(ATask))
        GuardedCancel(ATask);
    else if (!Supports<IThreadGUITask>(ATask))
        GuardedExecute(ATask, this);
}

void TspSvcTask::StartWorker(TspWorkerKind AKind)
{
    TspWorkThread::Start(TspRef<IThreadPoolSupport>(this), FThreads, AKind);
}

void TspSvcTask::SyncProc(plat::TMessage &AMessage)
{
    // These messages carry pointers into this process: nobody else may send them.
    if (plat::MessageSenderProcess() != ::getpid())
        return;
    switch (AMessage.Msg) {
    case WM_RUNGUITASKS:
        RunGUITasks(reinterpret_cast<IThreadTask *>(AMessage.WParam));
        break;
    case WM_CLEARGUITASKS:
        ClearGUITasks();
        break;
    case WM_SYNCHRONIZE:
        (*reinterpret_cast<const std::function<void()> *>(AMessage.WParam))();
        break;
    default:
        DefaultHandler(AMessage);
    }
}

void TspSvcTask::RunGUITasks(IThreadTask *ASyncTask)
{
    if (FSyncRunning) {
        // A GUI task is processing messages: only a waiting synchronous push
        // may run now, or its worker would go on before its task ran.
        RunWaitingSyncTask(ASyncTask);
        return;
    }
    {
        std::lock_guard guard(FSyncLock);
        FGUIRunning = std::exchange(FGUITasks, {});
    }
    FSyncRunning = true;
    while (const auto task = TakeFirstGUITask())
        GuardedExecute(task.get(), this);
    FSyncRunning = false;

    std::unique_lock lock(FSyncLock);
    const bool more = !FGUITasks.empty();
    lock.unlock();
    if (more)
        plat::PostMessage(FSyncHandle->Handle(), WM_RUNGUITASKS);
}

TspRef<IThreadTask> TspSvcTask::TakeFirstGUITask()
{
    std::lock_guard guard(FSyncLock);
    return TakeFirstTask(FGUIRunning);
}

void TspSvcTask::RunWaitingSyncTask(IThreadTask *ASyncTask)
{
    if (!ASyncTask)
        return;
    TspRef<IThreadTask> task;
    {
        std::lock_guard guard(FSyncLock);
        task = TakeTask(FGUITasks, ASyncTask);
        if (!task)
            task = TakeTask(FGUIRunning, ASyncTask);
    }
    if (task)
        GuardedExecute(task.get(), this);
}

// Requisite GUI tasks are cancelled; the others are dropped unrun and uncancelled.
void TspSvcTask::ClearGUITasks()
{
    TspTaskQueue tasks;
    {
        std::lock_guard guard(FSyncLock);
        tasks.swap(FGUITasks);
    }
    for (const auto &task : tasks) {
        if (Supports<IRequisiteTask>(task))
            GuardedCancel(task.get());
    }
}

// Requisite worker tasks run on the calling thread; the others are cancelled.
void TspSvcTask::DrainWorkerTasks()
{
    TspTaskQueue tasks;
    {
        TspLocked locked(*this);
        if (!FTerminate)
            FEvent->Reset();
        tasks.swap(FTasks);
    }
    for (const auto &task : tasks) {
        if (Supports<IRequisiteTask>(task))
            GuardedExecute(task.get(), this);
        else
            GuardedCancel(task.get());
    }
}

void TspSvcTask::ClearTasks()
{
    DrainWorkerTasks();
    plat::SendMessage(FSyncHandle->Handle(), WM_CLEARGUITASKS);
}

void TspSvcTask::Terminate()
{
    {
        // Under the queue lock, so that no pop resets the event after this.
        TspLocked locked(*this);
        if (FTerminate)
            return;
        FTerminate = true;
        FEvent->Set();
    }
    // A worker that terminates its own pool cannot wait for itself.
    if (!TspWorkThread::IsWorkerOf(this))
        WaitForWorkers();
}

// Keeps the main thread's messages flowing, so that workers sending GUI tasks
// can finish; then waits for their threads to end.
void TspSvcTask::WaitForWorkers()
{
    while (!FThreads->WaitNone(std::chrono::milliseconds(100)))
        FApplication->ProcessMessages();
    FThreads->JoinLeft();
}

bool TspSvcTask::IsBusy()
{
    return FIdleCount == 0;
}

std::int32_t TspSvcTask::IdleWorkers()
{
    return FIdleCount;
}

std::int32_t TspSvcTask::WorkerCount()
{
    return FThreads->Count();
}

TspRef<IThreadTask> TspSvcTask::PopTask()
{
    --FIdleCount;
    TspLocked locked(*this);
    TspRef<IThreadTask> task = TakeFirstTask(FTasks);
    if (FTasks.empty() && !FTerminate)
        FEvent->Reset();
    return task;
}

bool TspSvcTask::WaitTask()
{
    if (FTerminate)
        return false;
    ++FIdleCount;
    FEvent->Wait();
    return true;
}

bool TspSvcTask::TryTask()
{
    if (FTerminate || !FEvent->IsSet())
        return false;
    ++FIdleCount;
    return true;
}

void TspSvcTask::BusyEnter()
{
    ++FBusyThreadCount;
}

void TspSvcTask::BusyLeave()
{
    --FBusyThreadCount;
}

void TspSvcTask::Synchronize(const std::function<void()> &AProc)
{
    if (IsMainThread()) {
        AProc();
        return;
    }
    std::exception_ptr error;
    const std::function<void()> call = [&] {
        try {
            AProc();
        } catch (...) {
            error = std::current_exception();
        }
    };
    plat::SendMessage(FSyncHandle->Handle(), WM_SYNCHRONIZE, reinterpret_cast<plat::WPARAM>(&call));
    if (error)
        std::rethrow_exception(error);
}

std::int32_t TspSvcTask::GetCPUCount()
{
    return std::max(1, static_cast<std::int32_t>(std::thread::hardware_concurrency()));
}

TspRef<ITaskService> TspSvcTask::GetService()
{
    std::lock_guard guard(gTaskServiceLock);
    return TspRef<ITaskService>(gTaskService);
}
