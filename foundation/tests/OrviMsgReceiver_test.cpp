#include "OrviDbClickMsgReceiver.h"
#include "OrviMsgReceiver.h"

#include "FileLog.h"
#include "OrviDevHabit.h"
#include "OrviError.h"
#include "OrviException.h"
#include "OrviPath.h"
#include "ProcessLogText.h"
#include "QuillTest.h"

#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>

namespace {

// The process log at INFO and above, read back as one text.
class TReceiverLog : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QDir(LogFolder()).removeRecursively();
        TOrviDevHabit::SetLogLevel(2 | 4 | 8 | 16);
        InitFileLog();
    }
    void TearDown() override
    {
        DoneFileLog();
        QDir(QFileInfo(TOrviDevHabit::DevIniFileName()).path()).removeRecursively();
        // The process made its log folder once; leave it as the next test expects it.
        QDir().mkpath(LogFolder());
    }

    static QString LogFolder() { return QFileInfo(TOrviPath::GetLog()).path() + "/"; }

    static QString LogText()
    {
        DoneFileLog();
        return foundationtest::ProcessLogText();
    }
};

// Notes the class that its set-up hook saw, and raises for message 1.
class TProbeReceiver : public TOrviMsgReceiver
{
public:
    explicit TProbeReceiver(TOrviMsgDelivery ADelivery) : TOrviMsgReceiver(ADelivery) {}

    QStringList Calls;

    void Dispatch(plat::TMessage &AMessage) override
    {
        if (AMessage.Msg == 1)
            RaiseOrviError("handler failed");
        Calls += QString("message %1").arg(AMessage.Msg);
        AMessage.Result = 7;
    }

protected:
    void Initialize() override { Calls += "Initialize " + GetClassName(); }
};

// Runs AWork inside the handler of a message posted to a window of its own,
// as the list pages call Execute from an event.
void InsideHandler(QStringList &ACalls, const std::function<void()> &AWork)
{
    const plat::HWND window = plat::AllocateHWnd([&](plat::TMessage &) {
        AWork();
        ACalls += "handler returns";
    });
    plat::PostMessage(window, plat::WM_USER);
    EXPECT_TRUE(quilltest::WaitFor([&] { return ACalls.contains("handler returns"); }));
    plat::DeallocateHWnd(window);
}

void Drain()
{
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

} // namespace

TEST_F(TReceiverLog, TOrviMsgReceiver_sync_has_no_window_and_logs_nothing)
{
    auto receiver = TOrviProxy::Create<TProbeReceiver>(TOrviMsgDelivery::Sync);
    plat::TMessage message{plat::WM_USER};

    receiver->WndProc(message);
    const plat::HWND handle = receiver->Handle();
    receiver.reset();

    EXPECT_EQ(handle, 0u);
    EXPECT_EQ(message.Result, 7);
    EXPECT_EQ(LogText(), "");
}

TEST_F(TReceiverLog, TOrviMsgReceiver_async_logs_its_window_and_takes_posted_messages)
{
    auto receiver = TOrviProxy::Create<TProbeReceiver>(TOrviMsgDelivery::ASync);
    const plat::HWND handle = receiver->Handle();

    plat::PostMessage(handle, plat::WM_USER + 5);
    const bool delivered = quilltest::WaitFor([&] { return receiver->Calls.size() == 2; });
    receiver.reset();

    ASSERT_NE(handle, 0u);
    EXPECT_TRUE(delivered);
    EXPECT_FALSE(plat::IsWindow(handle));
    const QString text = LogText();
    EXPECT_TRUE(text.contains(":INFO -> MsgReceiver.Create AllocateHWnd:" + QString::number(handle) + "\r\n"));
    EXPECT_TRUE(text.contains(":INFO -> MsgReceiver.Destroy DeallocateHWnd:" + QString::number(handle) + "\r\n"));
}

// Answers text code 2 with 42 and leaves the others to the default answer.
class TAnsweringReceiver final : public TOrviMsgReceiver
{
public:
    TAnsweringReceiver() : TOrviMsgReceiver(TOrviMsgDelivery::Sync) {}

protected:
    void DoStringMessage(plat::UINT ACode, plat::WPARAM, const QString &) override
    {
        if (ACode == 2)
            SetCopyDataResult(42);
    }
};

TEST(TOrviMsgReceiver, a_copy_data_text_answers_what_its_handler_set_and_1_otherwise)
{
    const auto receiver = TOrviProxy::Create<TAnsweringReceiver>();
    const QString text = QStringLiteral("x");
    const auto send = [&](plat::UINT ACode) {
        plat::COPYDATASTRUCT data;
        data.dwData = ACode;
        data.cbData = std::uint32_t(text.size() * 2);
        data.lpData = text.utf16();
        plat::TMessage message{plat::WM_COPYDATA, 0, reinterpret_cast<plat::LPARAM>(&data)};
        receiver->WndProc(message);
        return message.Result;
    };

    EXPECT_EQ(send(3), 1);
    EXPECT_EQ(send(2), 42);
    EXPECT_EQ(send(3), 1);
}

TEST(TOrviMsgReceiver, Initialize_runs_once_on_the_finished_object)
{
    for (const TOrviMsgDelivery delivery : {TOrviMsgDelivery::Sync, TOrviMsgDelivery::ASync}) {
        SCOPED_TRACE(static_cast<int>(delivery));

        const auto receiver = TOrviProxy::Create<TProbeReceiver>(delivery);

        EXPECT_EQ(receiver->Calls, QStringList({"Initialize " + receiver->GetClassName()}));
        EXPECT_TRUE(receiver->GetClassName().contains("TProbeReceiver"));
    }
}

TEST_F(TReceiverLog, TOrviProxy_a_raising_handler_is_logged_and_goes_no_further)
{
    const auto receiver = TOrviProxy::Create<TProbeReceiver>(TOrviMsgDelivery::Sync);
    plat::TMessage message{1};

    EXPECT_NO_THROW(receiver->WndProc(message));

    EXPECT_EQ(message.Result, 0);
    EXPECT_TRUE(LogText().contains(":ERROR -> " + receiver->GetClassName() + ".WndProc: handler failed\r\n"));
    EXPECT_TRUE(quilltest::WaitFor([] { return GetAppErrorReporter().LastError() == ProxyMessageError; }));
}

TEST(TOrviDbClickMsgReceiver, actions_run_after_the_current_handler_in_order)
{
    QStringList calls;
    QObject sender;
    sender.setObjectName("list");
    const auto receiver = TOrviProxy::Create<TOrviDbClickMsgReceiver>();

    InsideHandler(calls, [&] {
        receiver->Execute(&sender, [&](QObject *ASender) { calls += "first " + ASender->objectName(); });
        receiver->Execute(&sender, [&](QObject *ASender) { calls += "second " + ASender->objectName(); });
        receiver->Execute(&sender, {});
        calls += QString("pending %1").arg(receiver->PendingCount());
    });
    const bool ran = quilltest::WaitFor([&] { return calls.size() == 4; });

    EXPECT_TRUE(ran);
    EXPECT_EQ(calls, QStringList({"pending 2", "handler returns", "first list", "second list"}));
    EXPECT_EQ(receiver->PendingCount(), 0u);
}

TEST(TOrviDbClickMsgReceiver, a_raising_action_leaves_the_buffer_and_the_next_still_runs)
{
    QStringList calls;
    const auto receiver = TOrviProxy::Create<TOrviDbClickMsgReceiver>();

    receiver->Execute(nullptr, [](QObject *) { RaiseOrviError("action failed"); });
    receiver->Execute(nullptr, [&](QObject *) { calls += "second"; });

    EXPECT_TRUE(quilltest::WaitFor([&] { return !calls.isEmpty(); }));
    EXPECT_EQ(receiver->PendingCount(), 0u);
}

TEST(TOrviDbClickMsgReceiver, a_sender_freed_before_the_action_runs_arrives_as_null)
{
    bool ran = false;
    QObject marker;
    QObject *seen = &marker;
    const auto receiver = TOrviProxy::Create<TOrviDbClickMsgReceiver>();
    auto sender = std::make_unique<QObject>();

    receiver->Execute(sender.get(), [&](QObject *ASender) { ran = true; seen = ASender; });
    sender.reset();

    EXPECT_TRUE(quilltest::WaitFor([&] { return ran; }));
    EXPECT_EQ(seen, nullptr);
}

TEST(TOrviDbClickMsgReceiver, stray_messages_and_a_freed_receiver_run_nothing)
{
    QStringList calls;
    auto receiver = TOrviProxy::Create<TOrviDbClickMsgReceiver>();
    receiver->Execute(nullptr, [&](QObject *) { calls += "queued"; });

    for (const plat::WPARAM stray : {plat::WPARAM{0}, plat::WPARAM{2}, ~plat::WPARAM{0}})
        plat::SendMessage(receiver->Handle(), TOrviDbClickMsgReceiver::WM_DBCLICK_ACTION, stray);
    const std::size_t pending = receiver->PendingCount();
    receiver.reset();
    Drain();

    EXPECT_EQ(pending, 1u);
    EXPECT_TRUE(calls.isEmpty());
}

TEST(TOrviDbClickMsgReceiver, an_action_may_free_its_receiver)
{
    bool ran = false;
    auto receiver = TOrviProxy::Create<TOrviDbClickMsgReceiver>();

    receiver->Execute(nullptr, [&](QObject *) { receiver.reset(); ran = true; });

    EXPECT_TRUE(quilltest::WaitFor([&] { return ran; }));
    EXPECT_EQ(receiver, nullptr);
}
