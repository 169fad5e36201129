#include "OrviHttpThread.h"

#include "OrviException.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QMetaObject>

#include <condition_variable>
#include <map>

// The started threads, each until its end was handled on the main thread.
class TOrviHttpThreadRegistry
{
public:
    static TOrviHttpThreadRegistry &Instance()
    {
        static TOrviHttpThreadRegistry registry;
        return registry;
    }

    TOrviHttpThread *Start(std::unique_ptr<TOrviHttpThread> AThread)
    {
        TOrviHttpThread *thread = AThread.get();
        {
            std::lock_guard lock(FLock);
            thread->FSerial = ++FLastSerial;
            FRunning.emplace(thread, TEntry{std::move(AThread), false});
        }
        thread->FThread = std::thread([this, thread] { Run(*thread); });
        return thread;
    }

    // Main thread: the last event of a thread whose body has ended.
    void Finish(TOrviHttpThread *AThread)
    {
        std::unique_ptr<TOrviHttpThread> owned;
        {
            std::lock_guard lock(FLock);
            const auto found = FRunning.find(AThread);
            if (found == FRunning.end())
                return;
            owned = std::move(found->second.Thread);
            FRunning.erase(found);
        }
        owned->FThread.join();
        if (const TOrviThreadNotifyEvent onTerminate = owned->OnTerminate)
            onTerminate(*owned);
    }

    // Whether the thread of that run is still here; ASerial tells it from a
    // later thread at the same address.
    bool IsRunning(const TOrviHttpThread *AThread, std::uint64_t ASerial)
    {
        std::lock_guard lock(FLock);
        const auto found = FRunning.find(const_cast<TOrviHttpThread *>(AThread));
        return found != FRunning.end() && found->first->FSerial == ASerial;
    }

    void JoinAll(std::chrono::milliseconds ATimeout)
    {
        std::unique_lock lock(FLock);
        for (auto &[thread, entry] : FRunning)
            thread->StopAndTerminate();
        FEnded.wait_for(lock, ATimeout, [this] { return AllEnded(); });
        for (auto &[thread, entry] : FRunning) {
            if (entry.Ended) {
                entry.Thread->FThread.join();
            } else {
                // Still inside a transfer: it may neither be joined nor freed.
                entry.Thread->FThread.detach();
                entry.Thread.release();
            }
        }
        FRunning.clear();
    }

private:
    struct TEntry
    {
        std::unique_ptr<TOrviHttpThread> Thread;
        bool Ended;
    };

    void Run(TOrviHttpThread &AThread)
    {
        AThread.Execute();
        TOrviHttpThread *thread = &AThread;
        AThread.PostToMain([this, thread] { Finish(thread); });
        std::lock_guard lock(FLock);
        if (const auto found = FRunning.find(thread); found != FRunning.end())
            found->second.Ended = true;
        FEnded.notify_all();
    }

    bool AllEnded() const
    {
        for (const auto &[thread, entry] : FRunning)
            if (!entry.Ended)
                return false;
        return true;
    }

    std::mutex FLock;
    std::condition_variable FEnded;
    std::map<TOrviHttpThread *, TEntry> FRunning;
    std::uint64_t FLastSerial = 0;
};

TOrviHttpThread::~TOrviHttpThread() = default;

void TOrviHttpThread::SetOnDownLoadEvent(TOrviRequestWorkEvent AEvent)
{
    std::lock_guard lock(FEventLock);
    FOnDownLoadEvent = std::move(AEvent);
}

void TOrviHttpThread::ClearEvents()
{
    SetOnDownLoadEvent({});
    OnDownLoadErrorEvent = {};
    OnCancel = {};
    OnTerminate = {};
}

TOrviHttpThread *TOrviHttpThread::Start(std::unique_ptr<TOrviHttpThread> AThread)
{
    static const bool joinsAtExit = [] {
        qAddPostRoutine([] { JoinRunningThreads(std::chrono::seconds(2)); });
        return true;
    }();
    (void)joinsAtExit;
    return TOrviHttpThreadRegistry::Instance().Start(std::move(AThread));
}

void TOrviHttpThread::Forget(TOrviHttpThread *&AThread)
{
    if (!AThread)
        return;
    AThread->ClearEvents();
    AThread->StopAndTerminate();
    AThread = nullptr;
}

void TOrviHttpThread::JoinRunningThreads(std::chrono::milliseconds ATimeout)
{
    TOrviHttpThreadRegistry::Instance().JoinAll(ATimeout);
}

void TOrviHttpThread::PostToMain(std::function<void()> AEvent)
{
    QCoreApplication *app = QCoreApplication::instance();
    if (!app)
        return;
    // A thread joined at exit is gone by the time its events would run.
    QMetaObject::invokeMethod(
        app,
        [this, serial = FSerial, event = std::move(AEvent)] {
            if (TOrviHttpThreadRegistry::Instance().IsRunning(this, serial))
                event();
        },
        Qt::QueuedConnection);
}

void TOrviHttpThread::Work(bool IsBegin, bool IsEnd, bool IsRead, std::int64_t AWorkCount)
{
    std::lock_guard lock(FEventLock);
    if (FOnDownLoadEvent)
        FOnDownLoadEvent(IsBegin, IsEnd, IsRead, AWorkCount);
}

void TOrviActionHttpThread::ClearEvents()
{
    TOrviHttpThread::ClearEvents();
    OnActionResultEvent = {};
}

void TOrviActionHttpThread::Execute()
{
    TOrviNetWorkObserver observer;
    observer.OnWorkEvent = [this](bool IsBegin, bool IsEnd, bool IsRead, std::int64_t AWorkCount) {
        Work(IsBegin, IsEnd, IsRead, AWorkCount);
    };
    // A stop asked for before the request is out aborts the transfer.
    observer.OnObseveStopIO = [this] { return Terminated(); };
    try {
        FAction->InitThread(this);
        FResultType.clear();
        FResult = FAction->Execute(observer, FResultType);
        PostToMain([this] {
            if (OnActionResultEvent)
                OnActionResultEvent(*this, FResult, FResultType);
        });
    } catch (const EOrviIgnoreException &) {
        PostToMain([this] {
            if (OnCancel)
                OnCancel(*this);
        });
    } catch (const std::exception &E) {
        const auto *root = dynamic_cast<const Exception *>(&E);
        FError = root ? root->Message() : QString::fromUtf8(E.what());
        PostToMain([this] {
            if (OnDownLoadErrorEvent)
                OnDownLoadErrorEvent(*this, FError);
        });
    }
}
