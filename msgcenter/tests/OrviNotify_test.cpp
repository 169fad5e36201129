/*
 * Drives the window's notify as a message source would and reads the outcome from the conversation
 * list. Calls go in through the notify, become tasks on a task service and end as changes to list
 * items on the GUI thread, so tests wait for the item count before they look at rows. The cases
 * cover order and text of conversations, clearing from another thread, input that must queue
 * nothing, logs, errors and work that is still queued when the GUI is given up. A counting task
 * service replaces the real one where only the number of queued tasks matters.
 */
#include "OrviNotify.h"

#include "OrviGUIProxy.h"
#include "frmMain.h"
#include "frmMsgPage.h"
#include "spJsonObject.h"
#include "spSvcTask.h"

#include <QuillTest.h>

#include <gtest/gtest.h>

#include <QtWidgets/QApplication>
#include <QtWidgets/QListWidget>

#include <atomic>
#include <memory>
#include <thread>

namespace {

using quilltest::WaitFor;

// Counts what is pushed to it and runs nothing.
class TRecordingTasks final : public TspInterfacedObject, public ITaskService
{
public:
    void PushTask(IThreadTask *, std::int32_t) override { ++Pushed; }
    void ClearTasks() override {}
    void Terminate() override {}

    int Pushed = 0;
};

TspRef<IDataObject> Obj(const QString &AJson)
{
    return TspJsonObject::ParseJsonStr(AJson)->AsObject();
}

TspRef<IDataArray> Ary(const QString &AJson)
{
    return TspJsonObject::ParseJsonStr(AJson)->AsArray();
}

class TOrviNotifyTest : public ::testing::Test
{
protected:
    QListWidget *List() const { return Form->MsgPage()->findChild<QListWidget *>("lstIMessage"); }

    // The items' names, top first.
    QStringList Names() const
    {
        QStringList names;
        for (int i = 0; i < List()->count(); ++i)
            names.append(List()->item(i)->data(orviMsgItem::Name).toString());
        return names;
    }

    // The row must exist, since item returns null beyond the end. Tests therefore settle on a
    // count first.
    QString Detail(int ARow, int ARole) const { return List()->item(ARow)->data(ARole).toString(); }

    // Sends two messages with the newest first, so a test that finds AContent in the item also
    // shows that "older" was not taken. ID 1 gets the caption c1.
    void Add(const QString &AId, const QString &AContent)
    {
        Notify->OnAddMsgs(Tasks(), Obj(QString(R"({"ID":"%1","session_caption":"c%1"})").arg(AId)).get(),
                          Ary(QString(R"([{"content":"%1"},{"content":"older"}])").arg(AContent)).get());
    }

    // The count can be reached while further work is still queued, so one more event round
    // follows. A failed wait ends this helper but not the test that called it.
    void Settle(int ACount)
    {
        ASSERT_TRUE(WaitFor([&] { return List()->count() == ACount; }));
        QCoreApplication::processEvents();
    }

    TspSvcTask *Tasks() const { return Form->TaskService(); }

    std::unique_ptr<TfrmMain> Form = std::make_unique<TfrmMain>();
    // Taken from the form, so it must stay below Form: members are initialised in order and
    // released in reverse.
    TspRef<IOrviNotify> Notify = Form->MsgService()->Notify();
};

} // namespace

TEST_F(TOrviNotifyTest, added_messages_put_their_conversation_on_top_once_with_caption_and_newest_text)
{
    // The order develops as 1, then 2 1, then 1 2 when conversation 1 returns to the top. The
    // message without a conversation ID adds nothing, and the earlier messages of 3 put it first,
    // giving 3 1 2. The texts lose their outer spaces on the way.
    Add("1", "  first  ");
    Add("2", "  second  ");
    Add("1", "third");
    Notify->OnAddMsgs(Tasks(), Obj(R"({"ID":"","session_caption":"x"})").get(), Ary(R"([{"content":"y"}])").get());
    Notify->OnPrevMsgs(Tasks(), Obj(R"({"ID":"3","session_caption":"c3"})").get(), Ary(R"([{"content":"p"}])").get(),
                       7);

    Settle(3);

    EXPECT_EQ(Names(), (QStringList{"3", "1", "2"}));
    EXPECT_EQ(Detail(1, orviMsgItem::Detail1), "c1");
    EXPECT_EQ(Detail(1, orviMsgItem::Detail2), "third");
    EXPECT_EQ(Detail(2, orviMsgItem::Detail2), "second");
    EXPECT_EQ(Detail(0, orviMsgItem::Detail2), "p");
}

TEST_F(TOrviNotifyTest, clearing_from_a_worker_returns_only_after_the_list_is_empty)
{
    Add("1", "a");
    Add("2", "b");
    Settle(2);
    // A value of -1 means that the call has not returned yet.
    std::atomic<int> countOnReturn{-1};

    std::thread worker([&] {
        Notify->ClearMsgs(Tasks());
        countOnReturn = List()->count();
    });
    // The GUI thread has to keep handling events while the worker waits for the list to be
    // emptied. Joining first would block the very thread that does the emptying.
    ASSERT_TRUE(WaitFor([&] { return countOnReturn >= 0; }));
    worker.join();

    EXPECT_EQ(countOnReturn, 0);
}

TEST_F(TOrviNotifyTest, empty_or_missing_message_arrays_queue_no_task)
{
    const TspRef<TRecordingTasks> tasks = spNew<TRecordingTasks>();
    const TspRef<IDataObject> session = Obj(R"({"ID":"1"})");

    Notify->OnAddMsgs(tasks.get(), session.get(), Ary("[]").get());
    Notify->OnAddMsgs(tasks.get(), session.get(), nullptr);
    Notify->OnPrevMsgs(tasks.get(), session.get(), Ary("[]").get(), 3);
    // Read before the last call, which has a message and must raise the count to 1. That call
    // shows that the counter works and that the earlier 0 means something.
    const int afterEmpty = tasks->Pushed;
    Notify->OnAddMsgs(tasks.get(), session.get(), Ary(R"([{"content":"x"}])").get());

    EXPECT_EQ(afterEmpty, 0);
    EXPECT_EQ(tasks->Pushed, 1);
}

TEST_F(TOrviNotifyTest, a_log_appears_on_top_as_the_system_conversation)
{
    Add("1", "a");

    Notify->Log(Tasks(), "x", "t");
    Settle(2);

    // The log gets a conversation of its own with a fixed name and caption, and the logged text
    // takes the place of the newest message.
    EXPECT_EQ(Names(), (QStringList{"Log", "1"}));
    EXPECT_EQ(Detail(0, orviMsgItem::Detail1), QStringLiteral("系统消息"));
    EXPECT_EQ(Detail(0, orviMsgItem::Detail2), "x");
}

TEST_F(TOrviNotifyTest, an_error_shows_nothing)
{
    Add("1", "a");
    Settle(1);
    // An error box would be a further visible top-level window, so equal counts before and after
    // show that none was opened.
    const auto visibleWindows = [] {
        int count = 0;
        for (const QWidget *widget : QApplication::topLevelWidgets())
            count += widget->isVisible() ? 1 : 0;
        return count;
    };
    const int before = visibleWindows();

    dynamic_cast<IErrorSupport *>(Notify.get())->OnError(nullptr, -1, "boom");
    QCoreApplication::processEvents();

    EXPECT_EQ(visibleWindows(), before);
    EXPECT_EQ(Names(), QStringList{"1"});
}

TEST_F(TOrviNotifyTest, after_free_gui_queued_work_touches_no_widget)
{
    // Work is queued both before and after FreeGUI, and neither kind may reach the list. As
    // nothing is expected to appear, the test runs a fixed number of event rounds in place of a
    // wait.
    Add("1", "a");
    Notify->Log(Tasks(), "x", "t");
    Form->Proxy()->FreeGUI();
    Form->Proxy()->Log(Tasks(), "y", "t");

    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents();

    EXPECT_EQ(List()->count(), 0);
}
