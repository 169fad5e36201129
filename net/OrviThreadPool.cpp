#include "OrviThreadPool.h"

#include "FileLog.h"

#include <Exception.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QThread>

#include <chrono>

namespace {

constexpr plat::UINT WM_RUN_MAIN_TASK = plat::WM_USER + 1;

// Runs a task: its exceptions go to its error handler or are dropped.
void RunPoolTask(const TspRef<OrviThreadIntfs::IThreadTask> &ATask)
{
    const auto report = [&ATask](const QString &AClassName, const QString &AMessage) {
        if (auto *handler = Supports<OrviThreadIntfs::ITaskErrorHandler>(ATask))
            handler->OnTaskError(AClassName, AMessage);
    };
    try {
        ATask->Execute();
    } catch (const Exception &E) {
        report(E.ClassName(), E.Message());
    } catch (const std::exception &E) {
        report(QStringLiteral("Exception"), QString::fromLocal8Bit(E.what()));
    } catch (...) {
        // Anything else is no error report of ours; the worker goes on.
        WriteLog(QStringLiteral("TOrviThreadPool: a task raised an unknown exception"), TLogLevel::Error);
    }
}

// The hidden window of the main thread that runs main tasks.
plat::HWND MainTaskWindow()
{
    static const plat::HWND window = [] {
        plat::HWND result = 0;
        const auto make = [&result] {
            result = plat::AllocateHWnd([](plat::TMessage &AMessage) {
                if (AMessage.Msg == WM_RUN_MAIN_TASK)
                    RunPoolTask(*reinterpret_cast<const TspRef<OrviThreadIntfs::IThreadTask> *>(AMessage.WParam));
            });
        };
        QCoreApplication *application = QCoreApplication::instance();
        if (!application || QThread::currentThread() == application->thread())
            make();
        else
            QMetaObject::invokeMethod(application, make, Qt::BlockingQueuedConnection);
        return result;
    }();
    return window;
}

bool OnMainThread()
{
    const QCoreApplication *application = QCoreApplication::instance();
    return !application || QThread::currentThread() == application->thread();
}

class TOrviThreadMainTask : public TspInterfacedObject, public OrviThreadIntfs::IThreadTask
{
public:
    explicit TOrviThreadMainTask(const TspRef<OrviThreadIntfs::IThreadTask> &ATask) : FTask(ATask) {}

    // Exceptions stay on the main thread: they are reported there.
    void Execute() override
    {
        if (OnMainThread())
            RunPoolTask(FTask);
        else
            plat::SendMessage(MainTaskWindow(), WM_RUN_MAIN_TASK, reinterpret_cast<plat::WPARAM>(&FTask));
    }

private:
    TspRef<OrviThreadIntfs::IThreadTask> FTask;
};

void RunWorker(TspRef<TOrviThreadPool> APool)
{
    if (!APool->WaitForTask()) {
        do {
            if (const TspRef<OrviThreadIntfs::IThreadTask> task = APool->GetTask())
                RunPoolTask(task);
        } while (!APool->WaitForTask());
    }
    APool->ThreadEnded();
}

void CancelTasks(std::deque<TspRef<OrviThreadIntfs::IThreadTask>> ATasks)
{
    for (auto it = ATasks.rbegin(); it != ATasks.rend(); ++it) {
        if (auto *cancelable = Supports<OrviThreadIntfs::ICancelableTask>(*it))
            cancelable->Cancel();
    }
}

} // namespace

int GetProcessorCount()
{
    return int(std::max(1u, std::thread::hardware_concurrency()));
}

TspRef<OrviThreadIntfs::IThreadTask> MakeMainTask(const TspRef<OrviThreadIntfs::IThreadTask> &ATask)
{
    MainTaskWindow();
    return spNew<TOrviThreadMainTask>(ATask);
}

TOrviThreadPool::TOrviThreadPool(int AThreadCount) : FThreadCount(AThreadCount)
{
    for (int i = 0; i < AThreadCount; ++i) {
        ThreadStarted();
        FThreads.Keep(std::thread(RunWorker, TspRef<TOrviThreadPool>(this)));
    }
}

TOrviThreadPool::~TOrviThreadPool()
{
    FTerminate = true;
    ClearTasks();
}

void TOrviThreadPool::PushTask(const TspRef<OrviThreadIntfs::IThreadTask> &ATask, std::int32_t AKind)
{
    if (!ATask)
        return;
    if (FTerminate) {
        if (auto *cancelable = Supports<OrviThreadIntfs::ICancelableTask>(ATask))
            cancelable->Cancel();
        return;
    }
    {
        std::lock_guard guard(FLock);
        if (AKind == 1 || AKind == 2)
            FTasks.push_front(ATask);
        else
            FTasks.push_back(ATask);
        FSignalled = true;
    }
    FEvent.notify_all();
    if (AKind == 2) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        if (FIdleCount == 0)
            StartAuxiliary();
    }
}

// At most as many extra threads as workers: beyond that the task waits in
// front for the next free thread.
void TOrviThreadPool::StartAuxiliary()
{
    int alive = FAuxiliaryCount.load();
    do {
        if (alive >= FThreadCount)
            return;
    } while (!FAuxiliaryCount.compare_exchange_weak(alive, alive + 1));
    ThreadStarted();
    FThreads.Keep(std::thread([pool = TspRef<TOrviThreadPool>(this)] {
        while (const TspRef<OrviThreadIntfs::IThreadTask> task = pool->GetTask()) {
            RunPoolTask(task);
            if (pool->CanStop())
                break;
        }
        --pool->FAuxiliaryCount;
        pool->ThreadEnded();
    }));
}

void TOrviThreadPool::PushMainTask(const TspRef<OrviThreadIntfs::IThreadTask> &ATask, std::int32_t AKind)
{
    if (ATask)
        PushTask(MakeMainTask(ATask), AKind);
}

void TOrviThreadPool::Terminate()
{
    if (FTerminate.exchange(true))
        return;
    {
        std::lock_guard guard(FLock);
        FSignalled = true;
    }
    FEvent.notify_all();
}

void TOrviThreadPool::Join()
{
    Terminate();
    while (!FThreads.WaitNone(std::chrono::seconds(1))) {
    }
    FThreads.JoinLeft();
}

void TOrviThreadPool::ThreadStarted()
{
    FThreads.Enter();
}

void TOrviThreadPool::ThreadEnded()
{
    FThreads.Leave();
}

TspRef<OrviThreadIntfs::IThreadTask> TOrviThreadPool::GetTask()
{
    if (FTerminate)
        return nullptr;
    std::lock_guard guard(FLock);
    if (FTasks.empty()) {
        FSignalled = false;
        return nullptr;
    }
    TspRef<OrviThreadIntfs::IThreadTask> task = std::move(FTasks.front());
    FTasks.pop_front();
    if (FTasks.empty())
        FSignalled = false;
    return task;
}

bool TOrviThreadPool::WaitForTask()
{
    if (FTerminate)
        return true;
    ++FIdleCount;
    {
        std::unique_lock guard(FLock);
        FEvent.wait(guard, [this] { return FSignalled || FTerminate; });
    }
    --FIdleCount;
    return false;
}

bool TOrviThreadPool::CanStop()
{
    std::lock_guard guard(FLock);
    return FTerminate || !FSignalled;
}

void TOrviThreadPool::ClearTasks()
{
    std::deque<TspRef<OrviThreadIntfs::IThreadTask>> dropped;
    {
        std::lock_guard guard(FLock);
        FSignalled = FTerminate.load();
        dropped.swap(FTasks);
    }
    // Outside the lock, so that a Cancel may push again.
    CancelTasks(std::move(dropped));
}

struct TOrviSyncObjectThread::TQueue
{
    std::deque<TspRef<OrviThreadIntfs::IThreadTask>> Tasks;
    std::mutex Lock;
    std::condition_variable Event;
    bool Terminated = false;
};

namespace {

// The threads of every such object, so that the application's end can
// wait for those still finishing their last task.
plat::TThreadCounter &SyncObjectThreads()
{
    static plat::TThreadCounter threads;
    return threads;
}

} // namespace

TOrviSyncObjectThread::TOrviSyncObjectThread() : FQueue(std::make_shared<TQueue>())
{
    static const bool joinsAtExit = [] {
        qAddPostRoutine([] { JoinEndedThreads(std::chrono::seconds(2)); });
        return true;
    }();
    (void)joinsAtExit;
    plat::TThreadCounter &threads = SyncObjectThreads();
    threads.Enter();
    threads.Keep(std::thread([queue = FQueue]() mutable {
        Run(std::move(queue));
        SyncObjectThreads().Leave();
    }));
}

TOrviSyncObjectThread::~TOrviSyncObjectThread()
{
    std::deque<TspRef<OrviThreadIntfs::IThreadTask>> dropped;
    {
        std::lock_guard guard(FQueue->Lock);
        FQueue->Terminated = true;
        dropped.swap(FQueue->Tasks);
    }
    FQueue->Event.notify_all();
}

void TOrviSyncObjectThread::AddTask(const TspRef<OrviThreadIntfs::IThreadTask> &ASyncTask, TTaskThread AThread)
{
    if (!ASyncTask)
        return;
    const TspRef<OrviThreadIntfs::IThreadTask> task = AThread == TTaskThread::Main ? MakeMainTask(ASyncTask) : ASyncTask;
    {
        std::lock_guard guard(FQueue->Lock);
        if (FQueue->Terminated)
            return;
        FQueue->Tasks.push_back(task);
    }
    FQueue->Event.notify_all();
}

int TOrviSyncObjectThread::GetTaskCount()
{
    std::lock_guard guard(FQueue->Lock);
    return int(FQueue->Tasks.size());
}

bool TOrviSyncObjectThread::JoinEndedThreads(std::chrono::milliseconds ATimeout)
{
    plat::TThreadCounter &threads = SyncObjectThreads();
    const bool none = threads.WaitNone(ATimeout);
    threads.JoinLeft();
    return none;
}

// The queue goes with the thread's last reference to it.
void TOrviSyncObjectThread::Run(std::shared_ptr<TQueue> AQueue)
{
    for (;;) {
        TspRef<OrviThreadIntfs::IThreadTask> task;
        {
            std::unique_lock guard(AQueue->Lock);
            AQueue->Event.wait(guard, [&AQueue] { return AQueue->Terminated || !AQueue->Tasks.empty(); });
            if (AQueue->Terminated)
                return;
            task = std::move(AQueue->Tasks.front());
            AQueue->Tasks.pop_front();
        }
        RunPoolTask(task);
    }
}
