#pragma once
// Long HTTP work of list and upload dialogs on a worker thread of its own.
// An action (IOrviHttpThreadAction) does the work; TOrviActionHttpThread
// runs one action on a std::thread and hands its result, its cancellation
// or its error to the main thread by posting to the event loop, so the
// worker never waits for the main thread. Progress events run on the
// worker, under the lock that ClearEvents takes: once an owner cleared the
// events, nothing of it is called again.
//
// A started thread keeps itself alive until its last posted event ran on
// the main thread, then is joined and freed there (it frees itself on
// termination). JoinRunningThreads, run when the application ends, stops
// what still runs and joins it within the time given.

#include "OrviNetRequest.h"

#include <spInterfacedObject.h>

#include <QtCore/QString>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

class TOrviHttpThread;

class IOrviHttpThreadAction : public virtual IInterface
{
public:
    virtual void InitThread(TOrviHttpThread *AThread) = 0;
    // On the worker thread; the result text, AResultContentType its type.
    virtual QString Execute(const TOrviNetWorkObserver &AObserver, QString &AResultContentType) = 0;
    virtual void StopAction() = 0;
};

class TOrviHttpThreadActionAction : public TspInterfacedObject, public IOrviHttpThreadAction
{
public:
    void InitThread(TOrviHttpThread *AThread) override { FThread = AThread; }
    void StopAction() override {}

protected:
    // The thread that runs the action; valid while Execute runs.
    TOrviHttpThread *FThread = nullptr;
};

using TOrviOnDownLoadErrorEvent = std::function<void(TOrviHttpThread &AHttpThread, const QString &AErrorMsg)>;
using TOrviThreadNotifyEvent = std::function<void(TOrviHttpThread &ASender)>;
using TOrviActionResultEvent =
    std::function<void(TOrviHttpThread &ASender, const QString &AValue, const QString &AValueType)>;

class TOrviHttpThread
{
public:
    TOrviHttpThread(const TOrviHttpThread &) = delete;
    TOrviHttpThread &operator=(const TOrviHttpThread &) = delete;
    virtual ~TOrviHttpThread();

    // Set on the main thread before Start. The progress event runs on the
    // worker; the others run on the main thread.
    void SetOnDownLoadEvent(TOrviRequestWorkEvent AEvent);
    TOrviOnDownLoadErrorEvent OnDownLoadErrorEvent;
    TOrviThreadNotifyEvent OnCancel;
    // The last event, on the main thread, just before the thread is freed.
    TOrviThreadNotifyEvent OnTerminate;
    // Main thread: nothing of the owner is called after this.
    virtual void ClearEvents();

    // Main thread. The thread owns itself from then on; the pointer stays
    // valid until OnTerminate ran.
    static TOrviHttpThread *Start(std::unique_ptr<TOrviHttpThread> AThread);
    bool Terminated() const { return FTerminated.load(); }
    // Requests termination. An action's transfer stops while its request
    // is still being sent; once it is out, the action runs to its end.
    virtual void StopAndTerminate() { FTerminated = true; }

    // Main thread, for an owner that goes before its thread: the thread's
    // events are cleared, it is asked to stop and AThread forgets it.
    static void Forget(TOrviHttpThread *&AThread);

    // Stops every running thread and joins those that end within ATimeout;
    // the others are left to end on their own.
    static void JoinRunningThreads(std::chrono::milliseconds ATimeout);

protected:
    TOrviHttpThread() = default;

    // The thread body, on the worker.
    virtual void Execute() = 0;
    // Runs AEvent on the main thread after everything posted before.
    void PostToMain(std::function<void()> AEvent);
    // The progress event, called under the events lock.
    void Work(bool IsBegin, bool IsEnd, bool IsRead, std::int64_t AWorkCount);

private:
    friend class TOrviHttpThreadRegistry;

    std::mutex FEventLock;
    TOrviRequestWorkEvent FOnDownLoadEvent;
    std::atomic<bool> FTerminated{false};
    std::thread FThread;
    // Tells this run from a later thread made at the same address.
    std::uint64_t FSerial = 0;
};

class TOrviActionHttpThread : public TOrviHttpThread
{
public:
    // A thread not yet started, holding AAction for its lifetime.
    explicit TOrviActionHttpThread(TspRef<IOrviHttpThreadAction> AAction) : FAction(std::move(AAction)) {}

    TOrviActionResultEvent OnActionResultEvent;
    void ClearEvents() override;

protected:
    void Execute() override;

private:
    QString FResult;
    QString FResultType;
    QString FError;
    TspRef<IOrviHttpThreadAction> FAction;
};
