#include "spSequentialTask.h"
#include "spSvcTask.h"

#include "TaskProbe.h"

#include <QuillTest.h>

#include <gtest/gtest.h>

namespace {

class TspSequentialTaskTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        Gate.Release(1000);
        Queue->Terminate();
        Pool->Terminate();
    }

    template <class T>
    TspRef<T> Push(const QString &AName, std::int32_t ATaskType = spTaskType::Append, int AKey = 0)
    {
        auto task = spNew<T>(Log, AName, AKey);
        EXPECT_TRUE(Queue->PushTask(task.get(), ATaskType, -1));
        return task;
    }

    void Start() { Pool->PushTask(Queue.get(), spTaskType::Append); }

    quilltest::TLineLog Log;
    TGate Gate;
    TspRef<TspSvcTask> Pool = spNew<TspSvcTask>(nullptr, 2);
    TspRef<TspSequentialTask> Queue = spNew<TspSequentialTask>();
};

// Pushes itself again into its queue until it ran ATimes.
class TRepeatingTask : public TProbeTask, public ISequentialSupport
{
public:
    TRepeatingTask(quilltest::TLineLog &ALog, int ATimes) : TProbeTask(ALog, "repeat", 1), FTimes(ATimes) {}
    void SequentialDone(ITaskService *, ISequentialTask *ASequential) override
    {
        if (FRuns < FTimes)
            ASequential->PushTask(this, spTaskType::UniqueTask, -1);
    }

private:
    int FTimes;
};

} // namespace

TEST_F(TspSequentialTaskTest, runs_its_tasks_one_after_another_on_one_worker)
{
    auto a = Push<TProbeTask>("a");
    auto b = Push<TProbeTask>("b");
    auto c = Push<TProbeTask>("c", spTaskType::Insert);

    Start();

    ASSERT_TRUE(quilltest::WaitFor([&] { return Log.Count() == 3; }));
    EXPECT_EQ(Log.Lines(), QStringList({"c", "a", "b"}));
    EXPECT_EQ(a->FThread.load(), b->FThread.load());
    EXPECT_EQ(a->FThread.load(), c->FThread.load());
    EXPECT_NE(a->FThread.load(), std::this_thread::get_id());
}

TEST_F(TspSequentialTaskTest, a_full_queue_refuses_a_task_without_cancelling_it)
{
    const struct
    {
        int MaxTask;
        std::vector<bool> Accepted;
    } cases[] = {{1, {true, false, false}}, {2, {true, true, false}}, {-1, {true, true, true}}, {0, {false, false, false}}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.MaxTask);
        quilltest::TLineLog log;
        auto queue = spNew<TspSequentialTask>();
        std::vector<bool> accepted;

        for (int i = 0; i < 3; ++i)
            accepted.push_back(queue->PushTask(spNew<TProbeTask>(log, "t").get(), spTaskType::Append, c.MaxTask));

        EXPECT_EQ(accepted, c.Accepted);
        EXPECT_EQ(log.Count(), 0);
    }
}

TEST_F(TspSequentialTaskTest, a_unique_push_equal_to_a_queued_task_is_cancelled_but_accepted)
{
    auto first = Push<TProbeTask>("first", spTaskType::UniqueTask, 3);
    auto second = spNew<TProbeTask>(Log, "second", 3);

    EXPECT_TRUE(Queue->PushTask(second.get(), spTaskType::UniqueTask, 2));
    EXPECT_FALSE(Queue->PushTask(second.get(), spTaskType::UniqueTask, 1));
    Start();

    ASSERT_TRUE(quilltest::WaitFor([&] { return first->FRuns == 1; }));
    EXPECT_EQ(Log.Lines(), QStringList({"cancel second", "first"}));
}

TEST_F(TspSequentialTaskTest, a_done_task_may_push_itself_again)
{
    auto task = spNew<TRepeatingTask>(Log, 3);
    Queue->PushTask(task.get(), spTaskType::UniqueTask, -1);

    Start();

    ASSERT_TRUE(quilltest::WaitFor([&] { return task->FRuns == 3; }));
    EXPECT_EQ(Log.Lines(), QStringList({"repeat", "repeat", "repeat"}));
}

TEST_F(TspSequentialTaskTest, terminate_ends_the_body_after_the_current_task_and_cancels_the_rest)
{
    auto first = Push<TProbeTask>("first");
    first->Run = [this](ITaskService *) { Gate.Pass(); };
    Push<TProbeTask>("second");
    Start();
    ASSERT_TRUE(quilltest::WaitFor([&] { return Gate.Arrived() == 1; }));
    Push<TProbeTask>("third");

    Queue->Terminate();
    Gate.Release(1);

    ASSERT_TRUE(quilltest::WaitFor([&] { return Log.Count() == 3; }));
    EXPECT_EQ(Log.Lines(), QStringList({"first", "cancel second", "cancel third"}));
}

TEST_F(TspSequentialTaskTest, gui_tasks_of_the_queue_run_on_the_main_thread_in_turn)
{
    auto before = Push<TProbeTask>("before");
    auto gui = Push<TGUIProbeTask>("gui");
    auto after = Push<TProbeTask>("after");

    Start();

    ASSERT_TRUE(quilltest::WaitFor([&] { return Log.Count() == 3; }));
    EXPECT_EQ(Log.Lines(), QStringList({"before", "gui", "after"}));
    EXPECT_EQ(gui->FThread.load(), std::this_thread::get_id());
    EXPECT_EQ(before->FThread.load(), after->FThread.load());
}

TEST_F(TspSequentialTaskTest, destroying_an_idle_queue_cancels_what_it_holds)
{
    auto task = Push<TProbeTask>("waiting");

    Queue.reset();

    EXPECT_EQ(Log.Lines(), QStringList({"cancel waiting"}));
    EXPECT_EQ(task->RefCount(), 1);
    Queue = spNew<TspSequentialTask>();
}
