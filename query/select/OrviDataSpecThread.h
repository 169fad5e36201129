#pragma once
// Drop-list and list-select data interfaces run off the main thread, for
// type-ahead queries: each run is a thread of its own that posts its result
// to the main loop, where the thread manager hands on only the result of
// the thread started last.
//
// A thread copies what it needs of the source and the query body when it is
// made, and holds the manager's counted runner, so the runner and the
// results it made live until the last thread that used it is gone. The
// worker never waits for the main thread. The manager's caller flag
// (TOrviCaller) is checked before the post and again on the main thread:
// Cancel switches it off for every thread started so far and makes a new
// flag for later ones. A run whose flag goes off abandons its exchange
// (the server sees the connection close, within a second) and delivers
// nothing. An error inside a run is logged and handed to OnError (never
// the query body or a row; the log line goes through RedactSecrets). A
// caller that must have the answer waits for it with ExecuteAndWait,
// within a time-out, the main loop running meanwhile. Threads free
// themselves after their last posted event; at exit those still running are
// stopped and joined within a time-out (TOrviHttpThread).
//
// The manager is made, used and freed on the main thread.

#include "OrviDataSpecType.h"
#include "OrviHttpThread.h"
#include "OrviThread.h"

#include <spInterface.h>

#include <QtCore/QString>

#include <chrono>
#include <functional>
#include <memory>

class IOrviFuncInterfaceResultBuilder;
class TOrviDataSpecResult;
class TOrviQueryBaseInfo;
class TOrviQueryFuncDataSrc;
class TOrviRunSpecManager;

// One run of a drop-list (lrtDropList), list-select (lrtListSelect) or,
// for a waited run, tree-select (lrtTreeSelect) interface.
class TOrviDataSpecThread : public TOrviHttpThread
{
public:
    using TOrviDataSpecResultEvent = std::function<void(TOrviDataSpecThread &ASender, TOrviDataSpecResult &AResult)>;
    using TOrviDataSpecErrorEvent = std::function<void(TOrviDataSpecThread &ASender, const QString &AMessage)>;

    TOrviDataSpecThread(TOrviDataSpecType AKind, const TspRef<IOrviCallBackControllor> &ACaller,
                        const TspRef<IOrviFuncInterfaceResultBuilder> &ARunSpecManager,
                        const TOrviQueryFuncDataSrc &ADataSrcDefine, const QString &AQueryParams);
    ~TOrviDataSpecThread() override;

    // On the main thread, while the caller still allows callbacks.
    TOrviDataSpecResultEvent OnResult;
    // On the main thread with the run's error, under the same condition.
    TOrviDataSpecErrorEvent OnError;

protected:
    void Execute() override;

private:
    bool AllowCallBack() const;
    // The run on the worker; the result belongs to the runner.
    TOrviDataSpecResult *RunSpec();

    TOrviDataSpecType FKind;
    QString FQueryParams;
    QString FTemplateId;
    QString FSpecName;
    TspRef<IOrviFuncInterfaceResultBuilder> FRunSpecManager;
    TspRef<IOrviCallBackControllor> FCaller;
    TOrviDataSpecResult *FResult = nullptr;
};

class TOrviDataSpecThreadManager
{
public:
    using TOrviDataSpecResultEvent =
        std::function<void(TOrviDataSpecThreadManager &ASender, TOrviDataSpecResult &AResult)>;

    // Runs through a counted runner of its own that shares ARunSpecManager's
    // catalogue and copies its template name and page service.
    explicit TOrviDataSpecThreadManager(const TOrviRunSpecManager &ARunSpecManager);
    // Cancels: no thread calls back after this.
    ~TOrviDataSpecThreadManager();
    TOrviDataSpecThreadManager(const TOrviDataSpecThreadManager &) = delete;
    TOrviDataSpecThreadManager &operator=(const TOrviDataSpecThreadManager &) = delete;

    // A drop-list (kind 2) or list-select (kind 3) source starts a thread
    // with the body's text; other kinds start nothing.
    void Execute(const TOrviQueryFuncDataSrc &ADataSrc, const TOrviQueryBaseInfo &AQueryInfo);
    // Runs a drop-list, list-select or tree-select source with the body text on a
    // thread and waits at most ATimeout for it, the main loop running. The
    // result stays valid until the next Cancel; none for an answer that is
    // no JSON or for another kind. Raises the run's error, or after the
    // time-out (which cancels the run) a message saying so.
    TOrviDataSpecResult *ExecuteAndWait(const TOrviQueryFuncDataSrc &ADataSrc, const QString &AQueryParams,
                                        std::chrono::milliseconds ATimeout);
    // Silences every thread started so far.
    void Cancel();
    // Threads of this manager that have not ended yet (cancelled ones too).
    int RunningCount() const { return *FRunningCount; }

    TOrviDataSpecResultEvent OnResult;

private:
    enum class TOrviRunKinds { TypeAhead, Waited };
    // A thread for a drop-list or list-select source, and for a waited run
    // also a tree-select one; none for other kinds.
    std::unique_ptr<TOrviDataSpecThread> MakeThread(const TOrviQueryFuncDataSrc &ADataSrc,
                                                    const QString &AQueryParams, TOrviRunKinds AKinds);
    // Counts the thread until it ends, then calls AOnEnd (if any).
    void Start(std::unique_ptr<TOrviDataSpecThread> AThread, std::function<void()> AOnEnd);
    void ThreadResult(TOrviDataSpecThread &ASender, TOrviDataSpecResult &AResult);

    TspRef<IOrviFuncInterfaceResultBuilder> FFuncRunner;
    TOrviDataSpecThread *FCurrentThread = nullptr;
    TspRef<IOrviCallBackControllor> FCallerProxy;
    // Shared with the threads, which may end after the manager.
    std::shared_ptr<int> FRunningCount = std::make_shared<int>(0);
};

// The waited runs of a dialog that must stay responsive while it queries
// (a test dialog, the list pages and tree levels it opens): each run goes
// to the manager's threads and is waited for at most the time-out, the
// main loop running. One run at a time: a request that comes while a run
// is still out (a second click meanwhile) gives none. Main thread.
class TOrviWaitedSpecRunner
{
public:
    TOrviWaitedSpecRunner(TOrviDataSpecThreadManager &AThreads, std::chrono::milliseconds ATimeout)
        : FThreads(AThreads), FTimeout(ATimeout)
    {
    }

    // As TOrviDataSpecThreadManager::ExecuteAndWait, or none while a run
    // is out.
    TOrviDataSpecResult *Run(const TOrviQueryFuncDataSrc &ADataSrc, const QString &AQueryParams);
    void SetTimeout(std::chrono::milliseconds ATimeout) { FTimeout = ATimeout; }

private:
    TOrviDataSpecThreadManager &FThreads;
    std::chrono::milliseconds FTimeout;
    bool FIsRunning = false;
};
