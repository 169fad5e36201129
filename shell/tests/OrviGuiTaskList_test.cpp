#include "OrviGuiTaskList.h"

#include "ProxyWindow.h"
#include "QuillTest.h"
#include "spInterfacedObject.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// A view task: the same as another of the same context; it writes its name
// to the run log when it runs, then does what it was given.
class TViewTask : public TspInterfacedObject, public OrviThreadIntfs::IThreadTask, public IOrviGuiSameTask
{
public:
    TViewTask(QStringList &ALog, QString AName, QString AContext, std::function<void()> ARun = {})
        : FLog(ALog), FName(std::move(AName)), FContext(std::move(AContext)), FRun(std::move(ARun))
    {
    }

    void Execute() override
    {
        FLog << FName;
        if (FRun)
            FRun();
    }
    bool IsSameTask(OrviThreadIntfs::IThreadTask *ATask) override
    {
        const auto *other = dynamic_cast<TViewTask *>(ATask);
        return other && other->FContext == FContext;
    }

private:
    QStringList &FLog;
    QString FName;
    QString FContext;
    std::function<void()> FRun;
};

int OwnerA, OwnerB;

class OrviGuiTaskListTest : public testing::Test
{
protected:
    TspRef<OrviThreadIntfs::IThreadTask> Task(const QString &AName, const QString &AContext,
                                              std::function<void()> ARun = {})
    {
        return spNew<TViewTask>(Log, AName, AContext, std::move(ARun));
    }
    // Runs the queue out, as the window would on each run message.
    void Drain()
    {
        while (List.Count() > 0)
            List.Execute();
    }
    int RunMessages() const
    {
        int count = 0;
        for (const TProxyMessage &message : Window.Received())
            count += message.Message.Msg == WM_ORVI_GUI_TASK ? 1 : 0;
        return count;
    }

    QStringList Log;
    TProxyWindow Window;
    TOrviGuiTaskList List{Window.Handle()};
};

} // namespace

TEST_F(OrviGuiTaskListTest, each_mode_puts_the_task_where_it_belongs)
{
    struct TPush
    {
        QString Name;
        const void *Owner;
        QString Context;
        std::uint32_t Type;
    };
    struct TCase
    {
        const char *Mode;
        std::vector<TPush> Pushes;
        QString Runs;
    } cases[] = {
        {"0 appends", {{"a", &OwnerA, "x", 0}, {"b", &OwnerA, "y", 0}}, "a b"},
        {"1 goes first", {{"a", &OwnerA, "x", 0}, {"b", &OwnerA, "y", 1}}, "b a"},
        {"2 runs at once", {{"a", &OwnerA, "x", 0}, {"b", &OwnerA, "y", 2}}, "b a"},
        {"4 replaces and moves to the end",
         {{"a", &OwnerA, "x", 0}, {"b", &OwnerA, "y", 0}, {"a2", &OwnerA, "x", 4}},
         "b a2"},
        {"8 replaces in place", {{"a", &OwnerA, "x", 0}, {"b", &OwnerA, "y", 0}, {"a2", &OwnerA, "x", 8}}, "a2 b"},
        {"4 of another owner appends", {{"a", &OwnerA, "x", 0}, {"a2", &OwnerB, "x", 4}}, "a a2"},
        {"4 on an empty list appends", {{"a", &OwnerA, "x", 4}}, "a"},
        {"an unknown mode queues nothing", {{"a", &OwnerA, "x", 3}}, ""},
    };
    for (const TCase &test : cases) {
        SCOPED_TRACE(test.Mode);
        Log.clear();
        for (const TPush &push : test.Pushes)
            List.Push(push.Owner, Task(push.Name, push.Context), push.Type);
        Drain();
        EXPECT_EQ(Log.join(u' '), test.Runs);
    }
}

TEST_F(OrviGuiTaskListTest, a_task_equal_to_the_running_one_of_its_owner_is_dropped_with_the_flag)
{
    List.Push(&OwnerA, Task("a", "x", [this] {
                  List.Push(&OwnerA, Task("a-again", "x"), TOrviGuiTaskList::gtSkipRunning);
                  List.Push(&OwnerB, Task("b-same", "x"), TOrviGuiTaskList::gtSkipRunning);
                  List.Push(&OwnerA, Task("a-other", "y"), TOrviGuiTaskList::gtSkipRunning);
              }),
              0);
    Drain();

    EXPECT_EQ(Log, QStringList({"a", "b-same", "a-other"}));
}

TEST_F(OrviGuiTaskListTest, only_the_first_push_posts_and_clearing_an_owner_keeps_the_rest_in_order)
{
    List.Push(&OwnerA, Task("a1", "x"), 0);
    List.Push(&OwnerB, Task("b1", "x"), 0);
    List.Push(&OwnerA, Task("a2", "y"), 0);
    List.Push(&OwnerB, Task("b2", "y"), 1);
    quilltest::WaitFor([] { return false; }, std::chrono::milliseconds(50));
    EXPECT_EQ(RunMessages(), 1);

    List.Clear(&OwnerA);
    List.SetActive(false);
    List.Execute();
    EXPECT_TRUE(Log.isEmpty());
    List.SetActive(true);
    EXPECT_TRUE(quilltest::WaitFor([this] { return RunMessages() == 2; }));
    Drain();
    EXPECT_EQ(Log, QStringList({"b2", "b1"}));
}

TEST_F(OrviGuiTaskListTest, a_raising_task_is_followed_by_the_next_and_its_error_reaches_the_window)
{
    QStringList errors;
    TOrviGuiTaskList *list = nullptr;
    const plat::HWND window = plat::AllocateHWnd([&](plat::TMessage &AMessage) {
        if (AMessage.Msg == WM_ORVI_GUI_TASK)
            list->Execute();
    });
    plat::SetWindowExceptionHook(window, [&](plat::HWND, std::exception_ptr AError) {
        try {
            std::rethrow_exception(AError);
        } catch (const std::exception &E) {
            errors << E.what();
        }
    });
    TOrviGuiTaskList running(window);
    list = &running;

    running.Push(&OwnerA, Task("raises", "x", [] { throw std::runtime_error("task failed"); }), 0);
    running.Push(&OwnerA, Task("next", "y"), 0);

    EXPECT_TRUE(quilltest::WaitFor([&] { return Log.size() == 2; }));
    EXPECT_EQ(Log, QStringList({"raises", "next"}));
    EXPECT_EQ(errors, QStringList({"task failed"}));
    EXPECT_FALSE(running.Running());
    plat::DeallocateHWnd(window);
}
