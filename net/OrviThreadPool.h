#pragma once
// The client's worker pools. A pool runs its tasks in queue order on a fixed
// set of threads; urgent tasks go in front and may borrow an extra thread
// (never more extra threads than the pool has workers). Its event follows
// the manual-reset rules: it stays set while work may be waiting and is
// reset, under the list lock, only when the list is found empty.
//
// Workers hold the pool; Terminate lets them end (waiting tasks are dropped,
// cancelable ones cancelled when the pool goes), Join waits until they have.
// A task's exception goes to its ITaskErrorHandler, or is dropped; the
// worker always goes on.

#include "OrviThreadIntfs.h"
#include "spInterfacedObject.h"

#include <ThreadCounter.h>
#include <Window.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

// Workers of a process pool: processor count + 2.
int GetProcessorCount();

class TOrviThreadPool : public TspInterfacedObject,
                        public OrviThreadIntfs::IThreadService,
                        public OrviThreadIntfs::IThreadPool
{
public:
    explicit TOrviThreadPool(int AThreadCount);
    ~TOrviThreadPool() override;

    void PushTask(const TspRef<OrviThreadIntfs::IThreadTask> &ATask, std::int32_t AKind) override;
    void PushMainTask(const TspRef<OrviThreadIntfs::IThreadTask> &ATask, std::int32_t AKind) override;
    void Terminate() override;
    // Terminates, then waits until every thread of the pool has left its
    // tasks and ended. Not from a task of the pool.
    void Join();

    TspRef<OrviThreadIntfs::IThreadTask> GetTask() override;
    bool WaitForTask() override;
    bool CanStop() override;
    void ClearTasks() override;

    int AuxiliaryCount() const { return FAuxiliaryCount.load(); }
    // Each thread of the pool tells when it starts and when it is done.
    void ThreadStarted();
    void ThreadEnded();

private:
    void StartAuxiliary();

    plat::TThreadCounter FThreads;

    std::deque<TspRef<OrviThreadIntfs::IThreadTask>> FTasks;
    std::mutex FLock;
    std::condition_variable FEvent;
    bool FSignalled = false;
    std::atomic<int> FIdleCount{0};
    std::atomic<bool> FTerminate{false};
    std::atomic<int> FAuxiliaryCount{0};
    int FThreadCount;
};

// Runs tasks one after another, in the order added, on one thread of its own.
// Destroying the object tells the thread to end: the waiting tasks are
// dropped, the running one finishes, and the thread then frees its queue
// itself. So the destroying thread never waits for a task, which may be
// handing its result to that very thread. The threads still ending are
// joined when the application ends (JoinEndedThreads, within 2 seconds).
class TOrviSyncObjectThread
{
public:
    TOrviSyncObjectThread();
    ~TOrviSyncObjectThread();
    TOrviSyncObjectThread(const TOrviSyncObjectThread &) = delete;
    TOrviSyncObjectThread &operator=(const TOrviSyncObjectThread &) = delete;

    enum class TTaskThread { Worker, Main };
    void AddTask(const TspRef<OrviThreadIntfs::IThreadTask> &ASyncTask, TTaskThread AThread = TTaskThread::Worker);
    int GetTaskCount();

    // True when no thread of these objects runs any more, or none does
    // within ATimeout; the ended ones are joined either way. Not from such a
    // thread.
    static bool JoinEndedThreads(std::chrono::milliseconds ATimeout);

private:
    struct TQueue;

    static void Run(std::shared_ptr<TQueue> AQueue);

    std::shared_ptr<TQueue> FQueue;
};

// Wraps a task so that it runs on the main thread, blocking the worker that
// runs the wrapper (through the same blocking window send as the base
// library's GUI tasks); on the main thread itself it runs at once.
TspRef<OrviThreadIntfs::IThreadTask> MakeMainTask(const TspRef<OrviThreadIntfs::IThreadTask> &ATask);
