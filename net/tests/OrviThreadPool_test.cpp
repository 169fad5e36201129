/*
 * Checks the thread pool and the thread and task classes around it: order and priority of tasks,
 * borrowed threads, cancelling, error reports and what has ended when Join returns. Most pool
 * tests hold the workers with a TGate, so that what they push next is certain to wait, and then
 * open the gate before or during Join. Tasks are plain functions wrapped in TFunctionTask, which
 * also records cancels and errors. Results pass between threads through atomics or under a lock,
 * or are read once a later event proves the writer done.
 */
#include "OrviThreadPool.h"

#include "OrviHttpException.h"
#include "OrviThread.h"
#include "QuillTest.h"

#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QThread>

#include <chrono>
#include <future>
#include <memory>
#include <set>

using OrviThreadIntfs::ICancelableTask;
using OrviThreadIntfs::ITaskErrorHandler;
using OrviThreadIntfs::IThreadTask;

namespace {

// A task made of a function, optionally cancelable and reporting errors.
class TFunctionTask : public TspInterfacedObject, public ICancelableTask, public ITaskErrorHandler, public IThreadTask
{
public:
    explicit TFunctionTask(std::function<void()> ARun) : FRun(std::move(ARun)) {}

    void Execute() override { FRun(); }
    void Cancel() override { ++Cancelled; }
    // Called on the thread that ran the task, hence the lock around the list.
    void OnTaskError(const QString &AClassName, const QString &AMessage) override
    {
        std::lock_guard guard(Lock);
        Errors.append(AClassName + ": " + AMessage);
    }

    std::atomic<int> Cancelled{0};
    std::mutex Lock;
    QStringList Errors;

private:
    std::function<void()> FRun;
};

TspRef<TFunctionTask> Task(std::function<void()> ARun)
{
    return spNew<TFunctionTask>(std::move(ARun));
}

std::atomic<int> gEndedPoolThreads{0};

// Ends slowly, after its worker has left the pool: a process that exits as
// soon as Join returns must find it done.
struct TSlowPoolThreadEnd
{
    ~TSlowPoolThreadEnd()
    {
        // The delay leaves time for a Join that does not wait for the thread's end to return first
        // and be noticed by the old count.
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        ++gEndedPoolThreads;
    }
};

// Holds workers until released.
class TGate
{
public:
    void Wait() { FOpen.wait(); }
    // May be called once per gate, since a promise throws when its value is set again. The shared
    // future lets any number of workers wait for that one call.
    void Open() { FPromise.set_value(); }

private:
    std::promise<void> FPromise;
    std::shared_future<void> FOpen = FPromise.get_future().share();
};

// Gives up after ten seconds and returns false, so a stuck pool fails the test instead of hanging
// it.
bool WaitUntil(const std::function<bool()> &APred)
{
    return quilltest::WaitFor(APred, std::chrono::seconds(10));
}

// Occupies ACount workers of the pool until the gate opens.
bool BlockWorkers(TOrviThreadPool &APool, TGate &AGate, int ACount)
{
    // The counter is shared because the tasks are still running when this function returns. The
    // gate is held by reference and must outlive them, which is why the callers join the pool
    // before it goes out of scope.
    auto blocked = std::make_shared<std::atomic<int>>(0);
    for (int i = 0; i < ACount; ++i)
        APool.PushTask(Task([blocked, &AGate] {
                           ++*blocked;
                           AGate.Wait();
                       }),
                       0);
    // Waits until the tasks are running and not merely queued; only then is no worker free for
    // what the caller pushes next.
    return WaitUntil([&] { return *blocked == ACount; });
}

} // namespace

TEST(TOrviThreadPool, an_urgent_task_borrows_a_thread_while_the_workers_are_busy)
{
    const auto pool = spNew<TOrviThreadPool>(2);
    TGate gate;
    ASSERT_TRUE(BlockWorkers(*pool, gate, 2));

    std::atomic<bool> ran{false};
    // Both workers are held, so a task with priority 2 can run only on an additional thread. That
    // thread has to be gone again before the next part counts.
    pool->PushTask(Task([&] { ran = true; }), 2);
    EXPECT_TRUE(WaitUntil([&] { return ran.load(); }));
    EXPECT_TRUE(WaitUntil([&] { return pool->AuxiliaryCount() == 0; }));

    std::atomic<int> done{0};
    std::atomic<int> mostAlive{0};
    for (int i = 0; i < 10; ++i) {
        pool->PushTask(Task([&] {
                           std::this_thread::sleep_for(std::chrono::milliseconds(20));
                           mostAlive = std::max(mostAlive.load(), pool->AuxiliaryCount());
                           ++done;
                       }),
                       2);
        // Sampled after each push as well as inside the tasks, so a thread started by a push is
        // seen even before its task runs.
        mostAlive = std::max(mostAlive.load(), pool->AuxiliaryCount());
    }
    EXPECT_TRUE(WaitUntil([&] { return done == 10; }));
    // Ten urgent tasks of 20 ms overlap, yet at most two borrowed threads may exist at once; the
    // others have to wait for their turn.
    EXPECT_LE(mostAlive.load(), 2);
    gate.Open();
    pool->Join();
}

TEST(TOrviThreadPool, join_returns_once_the_running_tasks_of_workers_and_borrowed_threads_are_done)
{
    const auto pool = spNew<TOrviThreadPool>(1);
    TGate gate;
    ASSERT_TRUE(BlockWorkers(*pool, gate, 1));
    std::atomic<bool> borrowedRunning{false};
    std::atomic<int> finished{0};
    pool->PushTask(Task([&] {
                       borrowedRunning = true;
                       std::this_thread::sleep_for(std::chrono::milliseconds(50));
                       ++finished;
                   }),
                   2);
    ASSERT_TRUE(WaitUntil([&] { return borrowedRunning.load(); }));
    // Join blocks this thread, so another one has to open the gate. The delay lets Join start
    // waiting while both the worker and the borrowed thread are still busy.
    std::thread opener([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        gate.Open();
    });

    pool->Join();

    EXPECT_EQ(finished, 1);
    EXPECT_EQ(pool->AuxiliaryCount(), 0);
    // The opener uses the gate by reference, and destroying a std::thread that was not joined ends
    // the process.
    opener.join();
}

TEST(TOrviThreadPool, join_returns_once_the_threads_of_the_pool_have_ended)
{
    const auto pool = spNew<TOrviThreadPool>(1);
    std::atomic<int> ran{0};
    pool->PushTask(Task([&] {
                       // Created when the worker first passes this line and destroyed when that
                       // thread ends, so the counter tells the end of the thread and not of the
                       // task.
                       thread_local TSlowPoolThreadEnd end;
                       Q_UNUSED(end);
                       ++ran;
                   }),
                   0);
    ASSERT_TRUE(WaitUntil([&] { return ran == 1; }));
    // Taken as a difference, because the counter is global and keeps its value when the test is
    // repeated.
    const int ended = gEndedPoolThreads;

    pool->Join();

    EXPECT_EQ(gEndedPoolThreads, ended + 1);
}

TEST(TOrviThreadPool, a_front_task_runs_before_earlier_ones)
{
    // With a single worker the order of execution is the order of the queue.
    const auto pool = spNew<TOrviThreadPool>(1);
    TGate gate;
    ASSERT_TRUE(BlockWorkers(*pool, gate, 1));
    std::mutex lock;
    QStringList order;
    const auto note = [&](const char *AName) {
        return Task([&, AName] {
            std::lock_guard guard(lock);
            order.append(AName);
        });
    };

    pool->PushTask(note("first"), 0);
    pool->PushTask(note("second"), 0);
    // Priority 1 puts the task ahead of the two already waiting, while those with priority 0 keep
    // the order in which they were pushed.
    pool->PushTask(note("urgent"), 1);
    gate.Open();

    ASSERT_TRUE(WaitUntil([&] {
        std::lock_guard guard(lock);
        return order.size() == 3;
    }));
    EXPECT_EQ(order, QStringList({"urgent", "first", "second"}));
    pool->Join();
}

TEST(TOrviThreadPool, terminated_and_cleared_tasks_never_run_and_are_cancelled)
{
    auto pool = spNew<TOrviThreadPool>(1);
    TGate gate;
    ASSERT_TRUE(BlockWorkers(*pool, gate, 1));
    std::atomic<int> ran{0};
    // The test keeps its own references, so the tasks can still be examined after the pool is
    // gone.
    std::vector<TspRef<TFunctionTask>> waiting;
    for (int i = 0; i < 3; ++i) {
        waiting.push_back(Task([&] { ++ran; }));
        pool->PushTask(waiting.back(), 0);
    }

    // The worker is still held, so all three tasks are certain to be waiting when the pool is
    // terminated. The gate must open before Join, which would otherwise wait for the held task
    // without end.
    pool->Terminate();
    gate.Open();
    pool->Join();
    pool.reset();

    EXPECT_TRUE(WaitUntil([&] { return waiting[0]->Cancelled == 1; }));
    EXPECT_EQ(ran.load(), 0);
    // Exactly one cancel per task: ending the pool after Terminate must not cancel a task a second
    // time.
    for (const auto &task : waiting)
        EXPECT_EQ(task->Cancelled.load(), 1);
}

TEST(TOrviThreadPool, clear_cancels_from_the_last_waiting_task)
{
    const auto pool = spNew<TOrviThreadPool>(1);
    TGate gate;
    ASSERT_TRUE(BlockWorkers(*pool, gate, 1));
    QStringList order;
    class TNamed : public TFunctionTask
    {
    public:
        TNamed(QStringList &AOrder, QString AName) : TFunctionTask([] {}), FOrder(AOrder), FName(std::move(AName)) {}
        // Notes the name instead of counting, so the order of the cancels can be seen.
        void Cancel() override { FOrder.append(FName); }

    private:
        QStringList &FOrder;
        QString FName;
    };
    for (const char *name : {"a", "b", "c"})
        pool->PushTask(spNew<TNamed>(order, name), 0);

    pool->ClearTasks();

    // Read without waiting, so the cancels have to be finished when ClearTasks returns.
    EXPECT_EQ(order, QStringList({"c", "b", "a"}));
    gate.Open();
    pool->Join();
}

TEST(TOrviThreadPool, task_errors_reach_the_handler_and_the_worker_goes_on)
{
    const auto pool = spNew<TOrviThreadPool>(1);
    const auto plain = Task([] { throw Exception("boom"); });
    const auto inner = Task([] { throw EOrviServerInnerException(500, "E", "", ""); });
    std::atomic<bool> after{false};

    pool->PushTask(plain, 0);
    pool->PushTask(inner, 0);
    // A thrown value that is no Exception must not end the worker either.
    pool->PushTask(Task([] { throw 42; }), 0);
    pool->PushTask(Task([&] { after = true; }), 0);

    // The only worker takes the tasks in turn, so once the last one has run the earlier errors are
    // reported and can be read without the lock.
    ASSERT_TRUE(WaitUntil([&] { return after.load(); }));
    EXPECT_EQ(plain->Errors, QStringList({"Exception: boom"}));
    EXPECT_EQ(inner->Errors, QStringList({"EOrviServerInnerException: 服务器错误, Code:500, 错误信息:E"}));
    pool->Join();
}

TEST(TOrviThreadPool, a_main_task_runs_on_the_main_thread_while_its_worker_waits)
{
    const auto pool = spNew<TOrviThreadPool>(1);
    std::atomic<bool> onMain{false};
    std::atomic<bool> after{false};

    pool->PushMainTask(Task([&] { onMain = QThread::currentThread() == QCoreApplication::instance()->thread(); }), 0);
    // The only worker reaches this task after the main task is finished. Had it gone on without
    // waiting, the flag might still be false when it is copied.
    pool->PushTask(Task([&] { after = onMain.load(); }), 0);

    EXPECT_TRUE(WaitUntil([&] { return after.load(); }));
    pool->Join();
}

TEST(TOrviSyncObjectThread, tasks_run_in_order_on_one_thread)
{
    std::mutex lock;
    QStringList order;
    std::set<std::thread::id> threads;
    {
        // The inner block destroys the runner before the results are read, so no lock is needed
        // below.
        TOrviSyncObjectThread runner;
        for (const char *name : {"1", "2", "3"})
            runner.AddTask(Task([&, name] {
                std::lock_guard guard(lock);
                order.append(name);
                threads.insert(std::this_thread::get_id());
            }));
        ASSERT_TRUE(WaitUntil([&] {
            std::lock_guard guard(lock);
            return order.size() == 3;
        }));
    }

    EXPECT_EQ(order, QStringList({"1", "2", "3"}));
    EXPECT_EQ(threads.size(), 1u);
    // The tasks ran on the runner's thread and not on the caller's.
    EXPECT_EQ(threads.count(std::this_thread::get_id()), 0u);
}

TEST(TOrviSyncObjectThread, destroying_it_waits_for_no_task_and_drops_the_waiting_ones)
{
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::atomic<bool> started{false};
    std::atomic<bool> firstDone{false};
    std::atomic<bool> secondRan{false};
    auto runner = std::make_unique<TOrviSyncObjectThread>();
    runner->AddTask(Task([&, released] {
        started = true;
        released.wait();
        firstDone = true;
    }));
    runner->AddTask(Task([&] { secondRan = true; }));
    // Once the first task is running, the second is certain to be waiting behind it.
    ASSERT_TRUE(WaitUntil([&] { return started.load(); }));

    // The first task is still blocked here, and only the next line frees it; a destructor that
    // waited for it would never return.
    runner.reset();
    release.set_value();

    // The first task writes to locals of this test, so its thread has to end before they go out of
    // scope. Only then is firstDone final.
    EXPECT_TRUE(TOrviSyncObjectThread::JoinEndedThreads(std::chrono::seconds(10)));
    EXPECT_TRUE(firstDone);
    EXPECT_FALSE(secondRan);
}

namespace {

// A task whose failure and permission to call back are set from outside, and which keeps the
// message of the error it was given.
class TProbeTask : public TOrviTask
{
public:
    bool Fail = false;
    bool AllowCallBacks = true;
    QString Error;

protected:
    void DoExecute() override
    {
        if (Fail)
            throw Exception("broken");
    }
    void HandleError(const Exception &E) override { Error = E.Message(); }
    bool CanCallBack() override { return AllowCallBacks; }
};

// Hands its function to Deliver, which decides whether the caller still wants it.
class TProbeThread : public TOrviThread
{
public:
    using TOrviThread::TOrviThread;
    std::atomic<bool> Delivered{false};

protected:
    void Execute() override { Deliver([this] { Delivered = true; }); }
};

} // namespace

TEST(TOrviTask, callbacks_follow_the_run_and_the_permission)
{
    // OnFinish follows only a run without an exception, OnExit follows a failed run too, and a
    // refused permission suppresses both.
    const struct
    {
        const char *Name;
        bool Fail;
        bool Allow;
        QStringList Calls;
    } cases[] = {
        {"normal", false, true, {"finish", "exit"}},
        {"raising", true, true, {"exit"}},
        {"refused", false, false, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        const auto task = spNew<TProbeTask>();
        task->Fail = c.Fail;
        task->AllowCallBacks = c.Allow;
        QStringList calls;
        task->OnFinish = [&](TOrviTask *) { calls.append("finish"); };
        task->OnExit = [&](TOrviTask *) { calls.append("exit"); };

        task->Execute();

        EXPECT_EQ(calls, c.Calls);
        EXPECT_EQ(task->Error, c.Fail ? "broken" : "");
    }
}

TEST(TOrviThread, a_superseded_caller_gets_nothing)
{
    const auto caller = spNew<TOrviCaller>();
    // Withdrawn before the thread starts, so the delivery cannot slip in ahead of it.
    caller->SetAllowCallBack(false);
    TProbeThread thread(caller);

    thread.Start();
    thread.WaitFor();

    EXPECT_FALSE(thread.Delivered.load());
}

TEST(TOrviThreadPool, exceptions_name_their_class)
{
    // Error handlers receive this name with the message, so a derived exception has to give its
    // own and not that of its base.
    EXPECT_EQ(Exception("x").ClassName(), "Exception");
    EXPECT_EQ(EOrviServerCloseException("x").ClassName(), "EOrviServerCloseException");
    EXPECT_GE(GetProcessorCount(), 1);
}
