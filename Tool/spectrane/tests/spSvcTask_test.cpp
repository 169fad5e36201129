#include "spException.h"
#include "spSequentialTask.h"
#include "spSvcTask.h"

#include "TaskProbe.h"

#include <QuillTest.h>

#include <QtCore/QCoreApplication>

#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>

namespace {

std::atomic<int> gEndedWorkerThreads{0};

// Ends slowly, after its worker has left the pool: a process that exits as
// soon as Terminate returns must find it done.
struct TSlowThreadEnd
{
    ~TSlowThreadEnd()
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        ++gEndedWorkerThreads;
    }
};

// A pool whose permanent workers the test can hold on a gate, so that
// pushed tasks stay queued until it lets one worker go.
class TspSvcTaskTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        Gate.Release(1000);
        Pool->Terminate();
    }

    // Occupies every permanent worker with a task waiting at the gate.
    void HoldAllWorkers()
    {
        const int workers = Pool->WorkerCount();
        for (int i = 0; i < workers; ++i)
            Push(Blocker(), spTaskType::Append);
        ASSERT_TRUE(quilltest::WaitFor([&] { return Gate.Arrived() == workers; }));
    }

    TspRef<TProbeTask> Blocker()
    {
        auto task = spNew<TProbeTask>(Blocked, "blocker");
        task->Run = [this](ITaskService *) { Gate.Pass(); };
        return task;
    }

    template <class T>
    TspRef<T> Task(const QString &AName, int AKey = 0)
    {
        return spNew<T>(Log, AName, AKey);
    }

    template <class T>
    void Push(const TspRef<T> &ATask, std::int32_t ATaskType)
    {
        Pool->PushTask(ATask.get(), ATaskType);
    }

    quilltest::TLineLog Log;
    quilltest::TLineLog Blocked;
    TGate Gate;
    TspRef<TspSvcTask> Pool = spNew<TspSvcTask>(nullptr, 2);
};

} // namespace

TEST(TspSvcTask, starts_twice_the_processors_or_the_reserve_plus_two_workers)
{
    const int cpus = TspSvcTask::GetCPUCount();
    const struct
    {
        int Reserve;
        int Expected;
    } cases[] = {{2, std::max(2 * cpus, 2) + 2}, {2 * cpus + 10, 2 * cpus + 12}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Reserve);
        auto pool = spNew<TspSvcTask>(nullptr, c.Reserve);

        EXPECT_EQ(pool->WorkerCount(), c.Expected);

        pool->Terminate();
        EXPECT_EQ(pool->WorkerCount(), 0);
        pool->Terminate();
        EXPECT_TRUE(pool->Terminated());
    }
}

TEST(TspSvcTask, terminate_returns_once_the_workers_threads_have_ended)
{
    auto pool = spNew<TspSvcTask>(nullptr, 2);
    quilltest::TLineLog log;
    auto task = spNew<TProbeTask>(log, "slow end");
    task->Run = [](ITaskService *) {
        thread_local TSlowThreadEnd end;
        Q_UNUSED(end);
    };
    pool->PushTask(task.get(), spTaskType::Append);
    ASSERT_TRUE(quilltest::WaitFor([&] { return task->FRuns == 1; }));
    const int ended = gEndedWorkerThreads;

    pool->Terminate();

    EXPECT_EQ(gEndedWorkerThreads, ended + 1);
}

TEST(TspSvcTask, the_latest_live_instance_is_the_process_service)
{
    auto first = spNew<TspSvcTask>(nullptr, 2);
    auto second = spNew<TspSvcTask>(nullptr, 2);

    EXPECT_EQ(TspSvcTask::GetService().get(), static_cast<ITaskService *>(second.get()));

    second->Terminate();
    second.reset();
    EXPECT_FALSE(TspSvcTask::GetService());
    first->Terminate();
}

TEST_F(TspSvcTaskTest, head_pushes_run_in_reverse_and_tail_pushes_in_push_order)
{
    const struct
    {
        std::int32_t Mode;
        QStringList Expected;
    } cases[] = {{spTaskType::Append, {"a", "b", "c"}}, {spTaskType::Insert, {"c", "b", "a"}}};
    HoldAllWorkers();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Mode);
        const int before = Log.Count();

        for (const char *name : {"a", "b", "c"})
            Push(Task<TProbeTask>(name), c.Mode);
        Gate.Release(1);

        ASSERT_TRUE(quilltest::WaitFor([&] { return Log.Count() == before + 3; }));
        EXPECT_EQ(Log.Lines().mid(before), c.Expected);
        // The freed worker goes back to the gate for the next case.
        const int held = Gate.Arrived();
        Push(Blocker(), spTaskType::Append);
        ASSERT_TRUE(quilltest::WaitFor([&] { return Gate.Arrived() == held + 1; }));
    }
}

TEST_F(TspSvcTaskTest, a_unique_push_of_a_task_equal_to_a_queued_one_is_cancelled)
{
    HoldAllWorkers();
    auto first = Task<TProbeTask>("first", 7);
    auto second = Task<TProbeTask>("second", 7);
    auto plain = Task<TProbeTask>("plain", 7);

    Push(first, spTaskType::UniqueTask);
    Push(second, spTaskType::UniqueTask);
    Push(plain, spTaskType::Append);
    Gate.Release(1);

    ASSERT_TRUE(quilltest::WaitFor([&] { return Log.Count() == 3; }));
    EXPECT_EQ(Log.Lines(), QStringList({"cancel second", "first", "plain"}));
    EXPECT_EQ(first->FRuns, 1);
}

TEST_F(TspSvcTaskTest, with_every_worker_busy_in_a_sequential_queue_a_push_starts_a_temporary_worker)
{
    const int workers = Pool->WorkerCount();
    std::vector<TspRef<TspSequentialTask>> queues;
    for (int i = 0; i < workers; ++i) {
        queues.push_back(spNew<TspSequentialTask>());
        queues.back()->PushTask(Blocker().get(), spTaskType::Append, -1);
        Push(queues.back(), spTaskType::Append);
    }
    ASSERT_TRUE(quilltest::WaitFor([&] { return Gate.Arrived() == workers; }));
    auto task = Task<TProbeTask>("extra");

    Push(task, spTaskType::Append);

    EXPECT_TRUE(quilltest::WaitFor([&] { return task->FRuns == 1; }));
    EXPECT_TRUE(quilltest::WaitFor([&] { return Pool->WorkerCount() == workers; }));
    EXPECT_TRUE(Pool->IsBusy());
    for (const auto &queue : queues)
        queue->Terminate();
}

TEST_F(TspSvcTaskTest, a_plain_push_with_workers_busy_in_ordinary_tasks_waits_for_one)
{
    HoldAllWorkers();
    const int workers = Pool->WorkerCount();
    auto task = Task<TProbeTask>("queued");

    Push(task, spTaskType::Append);

    EXPECT_EQ(Pool->WorkerCount(), workers);
    Gate.Release(1);
    EXPECT_TRUE(quilltest::WaitFor([&] { return task->FRuns == 1; }));
}

TEST_F(TspSvcTaskTest, an_urgent_push_with_no_idle_worker_starts_a_temporary_worker)
{
    HoldAllWorkers();
    auto task = Task<TProbeTask>("urgent");

    Push(task, spTaskType::Urgent);

    EXPECT_TRUE(quilltest::WaitFor([&] { return task->FRuns == 1; }));
}

TEST_F(TspSvcTaskTest, a_synchronous_gui_push_from_a_worker_returns_after_the_main_thread_ran_it)
{
    auto gui = Task<TGUIProbeTask>("gui");
    auto worker = Task<TProbeTask>("worker");
    std::atomic<int> runsSeenByWorker{-1};
    worker->Run = [&](ITaskService *AService) {
        AService->PushTask(gui.get(), spTaskType::Urgent);
        runsSeenByWorker = gui->FRuns.load();
    };

    Push(worker, spTaskType::Append);

    ASSERT_TRUE(quilltest::WaitFor([&] { return worker->FRuns == 1; }));
    EXPECT_EQ(runsSeenByWorker, 1);
    EXPECT_EQ(gui->FThread.load(), std::this_thread::get_id());
}

TEST_F(TspSvcTaskTest, a_synchronous_gui_push_on_the_main_thread_runs_before_queued_gui_tasks)
{
    auto queued = Task<TGUIProbeTask>("queued");
    auto sync = Task<TGUIProbeTask>("sync");

    Push(queued, spTaskType::Append);
    Push(sync, spTaskType::Urgent);

    EXPECT_EQ(Log.Lines(), QStringList({"sync"}));
    ASSERT_TRUE(quilltest::WaitFor([&] { return Log.Count() == 2; }));
    EXPECT_EQ(Log.Lines(), QStringList({"sync", "queued"}));
    EXPECT_EQ(queued->FThread.load(), std::this_thread::get_id());
}

TEST_F(TspSvcTaskTest, terminate_keeps_serving_gui_tasks_that_finishing_workers_send)
{
    auto queued = Task<TGUIProbeTask>("queued");
    auto sync = Task<TGUIProbeTask>("sync");
    auto worker = Task<TProbeTask>("worker");
    worker->Run = [&](ITaskService *AService) { AService->PushTask(sync.get(), spTaskType::UniqueTask | spTaskType::Urgent); };
    Push(queued, spTaskType::Append);
    Push(worker, spTaskType::Append);
    // Comparing with the queued task means the push got past the terminate
    // check and its worker is about to wait for the main thread.
    while (!sync->FCompared)
        std::this_thread::yield();

    Pool->Terminate();

    EXPECT_EQ(Log.Lines(), QStringList({"sync", "queued", "worker"}));
    EXPECT_EQ(Pool->WorkerCount(), 0);
}

TEST_F(TspSvcTaskTest, after_terminate_only_requisite_worker_tasks_run_on_the_caller)
{
    Pool->Terminate();
    auto plain = Task<TProbeTask>("plain");
    auto requisite = Task<TRequisiteProbeTask>("requisite");
    auto requisiteGUI = Task<TRequisiteGUIProbeTask>("requisite gui");
    auto gui = Task<TGUIProbeTask>("gui");

    for (IThreadTask *task : std::initializer_list<IThreadTask *>{plain.get(), requisite.get(), requisiteGUI.get(), gui.get()})
        Pool->PushTask(task, spTaskType::Append);

    EXPECT_EQ(Log.Lines(), QStringList({"cancel plain", "requisite", "cancel gui"}));
    EXPECT_EQ(requisite->FThread.load(), std::this_thread::get_id());
    EXPECT_EQ(requisite->RefCount(), 1);
    EXPECT_EQ(requisiteGUI->RefCount(), 1);
}

TEST_F(TspSvcTaskTest, clear_runs_requisite_worker_tasks_here_and_cancels_the_rest)
{
    HoldAllWorkers();
    auto plain = Task<TProbeTask>("plain");
    auto requisite = Task<TRequisiteProbeTask>("requisite");
    auto gui = Task<TGUIProbeTask>("gui");
    auto requisiteGUI = Task<TRequisiteGUIProbeTask>("requisite gui");
    Push(plain, spTaskType::Append);
    Push(requisite, spTaskType::Append);
    Push(gui, spTaskType::Append);
    Push(requisiteGUI, spTaskType::Append);

    Pool->ClearTasks();
    QCoreApplication::processEvents();

    EXPECT_EQ(Log.Lines(), QStringList({"cancel plain", "requisite", "cancel requisite gui"}));
    EXPECT_EQ(requisite->FThread.load(), std::this_thread::get_id());
    EXPECT_EQ(gui->FRuns + gui->FCancels, 0);
    EXPECT_EQ(gui->RefCount(), 1);
}

namespace {

// Raises what it is told to and records what reached it as an error receiver.
class TFailingTask : public TspCustomTask, public IErrorSupport
{
public:
    explicit TFailingTask(std::function<void(TFailingTask *)> ARaise) : FRaise(std::move(ARaise)) {}
    void Execute(ITaskService *) override { FRaise(this); }
    void OnError(IErrorObject *AErrObj, std::int32_t ACode, const QString &AMsg) override
    {
        std::lock_guard guard(FLock);
        FReport = {AErrObj == this, ACode, AMsg};
        FReported = true;
    }

    struct TReport
    {
        bool FromSelf = false;
        std::int32_t Code = 0;
        QString Msg;
    };
    TReport Report()
    {
        std::lock_guard guard(FLock);
        return FReport;
    }
    std::atomic<bool> FReported{false};

private:
    std::function<void(TFailingTask *)> FRaise;
    std::mutex FLock;
    TReport FReport;
};

} // namespace

TEST_F(TspSvcTaskTest, a_failing_task_is_reported_to_itself_and_the_worker_goes_on)
{
    const struct
    {
        const char *Name;
        std::function<void(TFailingTask *)> Raise;
        std::int32_t Code;
        QString Msg;
    } cases[] = {
        {"spException", [](TFailingTask *ASelf) { throw spException(ASelf, 42, "bad reply"); }, 42, "bad reply"},
        {"Exception", [](TFailingTask *) { throw EPlainError("plain"); }, -1, "plain"},
        {"std::exception", [](TFailingTask *) { throw std::runtime_error("runtime"); }, -1, "runtime"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        auto task = spNew<TFailingTask>(c.Raise);
        auto next = Task<TProbeTask>(c.Name);

        Push(task, spTaskType::Append);
        Push(next, spTaskType::Append);

        ASSERT_TRUE(quilltest::WaitFor([&] { return task->FReported && next->FRuns == 1; }));
        EXPECT_TRUE(task->Report().FromSelf);
        EXPECT_EQ(task->Report().Code, c.Code);
        EXPECT_EQ(task->Report().Msg, c.Msg);
    }
}

TEST_F(TspSvcTaskTest, synchronize_runs_on_the_main_thread_and_raises_on_the_caller)
{
    std::atomic<std::thread::id> ranOn{};
    QString caught;
    auto worker = Task<TProbeTask>("worker");
    worker->Run = [&](ITaskService *AService) {
        auto *pool = Supports<IThreadPoolSupport>(AService);
        pool->Synchronize([&] { ranOn = std::this_thread::get_id(); });
        try {
            pool->Synchronize([] { throw EPlainError("from the main thread"); });
        } catch (const EPlainError &e) {
            caught = e.Message();
        }
    };

    Push(worker, spTaskType::Append);

    ASSERT_TRUE(quilltest::WaitFor([&] { return worker->FRuns == 1; }));
    EXPECT_EQ(ranOn.load(), std::this_thread::get_id());
    EXPECT_EQ(caught, "from the main thread");
}
