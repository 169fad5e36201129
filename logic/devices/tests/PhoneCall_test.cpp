/*
 * Checks the telephone at three levels: how the softphone library is loaded and bound, the plain
 * calculations and error texts, and whole calls against a local softswitch. Loading is tried in
 * child processes, because TPhoneCall is one object per process and binds to one library folder.
 * In the call tests, actions on Phone show up as lines in the softswitch's log, while control
 * lines sent to the softswitch come back as events that the fixture records. Since these tests
 * share the one telephone, each has to start with it logged out.
 */
#include "PhoneCall.h"

#include "CCPAppClient.h"
#include "SoftswitchPeer.h"

#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QThread>

#include <cstdio>
#include <cstdlib>

namespace PhoneCallTest {

// The three builds of the softphone library: the program's, beside this
// test program, and the two binding builds in program folders of their own.
QString LibraryOf(const QString &AProgramDir)
{
    // The parts are joined without a separator, so AProgramDir has to end with a slash.
    return AProgramDir + QStringLiteral("voip/libCCPAppClient.so");
}

// In a child process, with AProgramDir as the program's folder: runs
// AAction and ends with 0 when it raised AExpected (printed either way).
[[noreturn]] void ExpectInChild(const QString &AProgramDir, const std::function<void()> &AAction,
                                const QString &AExpected)
{
    // Has to be set before AAction, which is where the child first asks for the telephone.
    qputenv("QUILL_PROGRAM_DIR", QFile::encodeName(AProgramDir));
    QString raised = QStringLiteral("(nothing raised)");
    try {
        // The SDK error has its own handler so that its code becomes part of the compared text.
        AAction();
    } catch (const EPhoneCallSDKError &E) {
        raised = E.Message() + QStringLiteral(" code=%1").arg(E.ErrorCode);
    } catch (const Exception &E) {
        raised = E.Message();
    }
    std::fprintf(stderr, "raised %s\n", raised.toUtf8().constData());
    // The exit code carries the comparison; the caller's "raised" pattern only matches the line
    // printed above. An action that raises nothing keeps the placeholder text and so ends with 1.
    std::exit(raised == AExpected ? 0 : 1);
}

class TPhoneCallBinding : public ::testing::Test
{
protected:
    // In this style the child starts the test program afresh and runs the test again up to its
    // EXPECT_EXIT. A plain fork would inherit a telephone already made by an earlier test, and
    // nothing would be loaded again.
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

TEST_F(TPhoneCallBinding, a_missing_library_raises_at_the_first_call_with_the_loaders_text)
{
    const QString folder = quilltest::MakeEmptyTempDir(QStringLiteral("no-voip"));
    // Constructed outside the check on purpose: a missing library must not raise here, only at the
    // first call.
    TCCPAppClient binding(LibraryOf(folder));

    const QString message = quilltest::RaisedMessage<EPlainError>([&] { binding.CCPisOnline(); });

    // What follows this head is the system loader's own wording, so the test asks only that there
    // is some.
    const QString head = QStringLiteral("无法加载动态链接库文件 \"%1voip/libCCPAppClient.so\".\r\n\r\n").arg(folder);
    EXPECT_TRUE(message.startsWith(head)) << message.toStdString();
    EXPECT_GT(message.size(), head.size());
    EXPECT_EXIT(ExpectInChild(folder, [] { TPhoneCall::Instance(); }, message), ::testing::ExitedWithCode(0),
                "raised");
}

TEST_F(TPhoneCallBinding, an_entry_point_is_looked_up_only_at_its_own_first_call)
{
    TCCPAppClient binding(LibraryOf(QStringLiteral(QUILL_CCPSIM_NOPAUSE_DIR)));

    EXPECT_EQ(binding.CCPisOnline(), 0);
    EXPECT_EQ(quilltest::RaisedMessage<EPlainError>([&] { binding.CCPpauseCall(QStringLiteral("c1")); }),
              "无法加载函数 \"CCPpauseCall\".");
    // One failed lookup leaves the binding usable: a function called for the first time afterwards
    // is still found.
    EXPECT_EQ(binding.CCPresumeCall(QStringLiteral("c1")), 330000);
    EXPECT_EXIT(ExpectInChild(
                    QStringLiteral(QUILL_CCPSIM_NOPAUSE_DIR),
                    [] {
                        std::int32_t code = -1;
                        // Has to pass without raising; another text from here would not match and
                        // the child would end with 1.
                        TPhoneCall::Instance().ResumeCall(code);
                        TPhoneCall::Instance().PauseCall(code);
                    },
                    QStringLiteral("无法加载函数 \"CCPpauseCall\".")),
                ::testing::ExitedWithCode(0), "raised");
}

TEST_F(TPhoneCallBinding, a_failing_initialisation_raises_its_code_and_text)
{
    // The code appears twice because the message quotes it and ErrorCode holds it too.
    EXPECT_EXIT(ExpectInChild(QStringLiteral(QUILL_CCPSIM_BADINIT_DIR), [] { TPhoneCall::Instance(); },
                              QStringLiteral("初始化失败。\"-1005\" 回调接口无效 code=-1005")),
                ::testing::ExitedWithCode(0), "raised");
}

TEST(TPhoneCall, the_public_constructor_refuses_for_the_singleton)
{
    EXPECT_EQ(quilltest::RaisedMessage<EPhoneCallError>([] { TPhoneCall call; }), "单例类，不能直接实例化。");
}

TEST(TPhoneCall, the_call_time_splits_into_hours_minutes_and_whole_seconds_across_the_tick_wrap)
{
    const std::uint32_t duration = 3725500; // 1 h 2 min 5.5 s
    // The second start lies 1000 ticks below the 32-bit limit: 4294966295 + 3725500 wraps to
    // 3724499. Unsigned subtraction of start from end still gives 3725500, so both rounds expect
    // the same result.
    for (const std::uint32_t answered : {1000u, 0xFFFFFFFFu - 1000u}) {
        SCOPED_TRACE(answered);
        std::int32_t hours = -1, minutes = -1, seconds = -1;

        const double time = TPhoneCall::CallTimeOf(answered, answered + duration, hours, minutes, seconds);

        EXPECT_EQ(hours, 1);
        EXPECT_EQ(minutes, 2);
        EXPECT_EQ(seconds, 5);
        // The returned time is a fraction of a day, here about 0.0431, and keeps the half second
        // that the whole seconds drop.
        EXPECT_DOUBLE_EQ(time, duration / 86400000.0);
    }
    std::int32_t hours = -1, minutes = -1, seconds = -1;
    // A start tick of 0 gives no call time, although 5000 ms lie between the two values. The three
    // results are overwritten as well, or their sum would be -3.
    EXPECT_EQ(TPhoneCall::CallTimeOf(0, 5000, hours, minutes, seconds), 0.0);
    EXPECT_EQ(hours + minutes + seconds, 0);
}

TEST(TPhoneCall, library_codes_read_as_their_texts)
{
    EXPECT_EQ(TOrviPhoneCallErrorDictionary::GetErrorText(4), "号码不存在，或对方不在线");
    EXPECT_EQ(TOrviPhoneCallErrorDictionary::GetErrorText(-1005), "回调接口无效");
    // An unknown code still gets a text, with the number in it.
    EXPECT_EQ(TOrviPhoneCallErrorDictionary::GetErrorText(12345), "未定义(code:12345)");
    const auto error = quilltest::Raised<EPhoneCallSDKError>([] { TPhoneCall::RaiseSDKError(7); });
    ASSERT_TRUE(error);
    EXPECT_EQ(error->Message(), "(7) 网络故障");
    EXPECT_EQ(error->ErrorCode, 7);
    // Code 0 is success, so a library result can be passed on without testing it first.
    EXPECT_NO_THROW(TPhoneCall::RaiseSDKError(0));
}

// The process's telephone logged in to a softswitch of its own; every event
// is recorded with the thread it ran on. The telephone is logged out again
// after each test, whatever state the test left.
class TPhoneCallWithPeer : public ::testing::Test
{
protected:
    // Prepares the telephone but does not log in; tests that need a connection call LogIn. The
    // handlers capture this fixture, while the telephone outlives it.
    void SetUp() override
    {
        Phone.VoipId = QStringLiteral("agent1");
        // The XML names this test's own softswitch by its port.
        Phone.PswdXML = FPeer.LoginXml();
        Phone.LogoutTriggerDelay = 0;
        Phone.OnConnected = [this] { Record(QStringLiteral("connected")); };
        Phone.OnCallIncoming = [this](TPhoneCallType AType, const QString &AId, const QString &ACaller,
                                      const QString &ANick) {
            Record(QStringLiteral("incoming %1 %2 %3 %4").arg(AType).arg(AId, ACaller, ANick));
        };
        Phone.OnCallAlerting = [this](const QString &AId) { Record(QStringLiteral("alerting ") + AId); };
        Phone.OnCallAnswered = [this](const QString &AId) { Record(QStringLiteral("answered ") + AId); };
        Phone.OnCallReleased = [this](const QString &AId) {
            // CalledId is read while the event runs, so the record shows whether the call was
            // already cleared by then.
            Record(QStringLiteral("released %1 id=%2").arg(AId, Phone.CalledId()));
        };
        Phone.OnLogout = [this] { Record(QStringLiteral("logout")); };
    }
    void TearDown() override
    {
        std::int32_t code = 0;
        // Logout only begins the logging out, so the end is awaited while the handlers still point
        // to a living fixture. Clearing them below keeps later events from reaching a destroyed
        // one.
        if (Phone.IsLogined() && Phone.Logout(code))
            quilltest::WaitFor([this] { return !Phone.IsLogined(); });
        Phone.OnConnected = {};
        Phone.OnCallIncoming = {};
        Phone.OnCallAlerting = {};
        Phone.OnCallAnswered = {};
        Phone.OnCallReleased = {};
        Phone.OnLogout = {};
    }

    void Record(const QString &AEvent)
    {
        Events << AEvent;
        // Adds 1 for an event on another thread, so 0 at the end means that they all ran on the
        // main thread.
        OffMainThread += QThread::currentThread() != QCoreApplication::instance()->thread();
    }
    bool Saw(const QString &AEvent)
    {
        // An event recorded before the call counts too, so it does not matter if it came before
        // the wait began.
        return quilltest::WaitFor([&] { return Events.contains(AEvent); });
    }
    void LogIn()
    {
        std::int32_t code = -1;
        // ASSERT_ works only in functions returning void and leaves just this one. Ringing returns
        // an id and therefore uses EXPECT_.
        ASSERT_TRUE(Phone.Login(code));
        ASSERT_TRUE(Saw(QStringLiteral("connected")));
    }
    // A call to ANumber, ringing at the other side; its id.
    QString Ringing(const QString &ANumber)
    {
        EXPECT_TRUE(Phone.MakeCall(pctVoice, ANumber));
        // The id is known as soon as MakeCall returns, before the other side rings.
        const QString id = Phone.CalledId();
        EXPECT_TRUE(Saw(QStringLiteral("alerting ") + id));
        return id;
    }

    TPhoneCall &Phone = TPhoneCall::Instance();
    TSoftswitchPeer FPeer;
    QStringList Events;
    int OffMainThread = 0;
};

TEST_F(TPhoneCallWithPeer, a_login_connects_on_the_main_thread_and_a_second_one_meanwhile_is_refused)
{
    std::int32_t code = -1, second = -1;

    ASSERT_TRUE(Phone.Login(code));
    // Tried before the connection is reported. The refusal is the false result; second becomes 0,
    // so the code alone does not show it.
    const bool refused = !Phone.Login(second);
    ASSERT_TRUE(Saw(QStringLiteral("connected")));

    EXPECT_EQ(code, 0);
    EXPECT_TRUE(refused);
    EXPECT_EQ(second, 0);
    EXPECT_EQ(Phone.State(), psIdle);
    EXPECT_TRUE(Phone.IsLogined());
    EXPECT_EQ(Phone.CheckOnline(), 1);
    EXPECT_EQ(FPeer.WaitForLog(QStringLiteral("LOGIN")), "LOGIN agent1");
    EXPECT_EQ(OffMainThread, 0);
}

TEST_F(TPhoneCallWithPeer, a_call_needs_a_connection_and_no_other_call)
{
    EXPECT_EQ(quilltest::RaisedMessage<EPhoneCallError>([&] { Phone.MakeCall(pctVoice, QStringLiteral("10086")); }),
              "请先连接到通讯服务器");
    LogIn();
    const QString id = Ringing(QStringLiteral("10086"));

    // The refusal covers a call that is still ringing and does not depend on the call type.
    const QString busy =
        quilltest::RaisedMessage<EPhoneCallError>([&] { Phone.MakeCall(pctVideo, QStringLiteral("10010")); });
    std::int32_t code = -1;
    ASSERT_TRUE(Phone.ReleaseCall(code));

    EXPECT_EQ(busy, "当前账号正在通话中，请结束通话后再拨号");
    // Releasing a ringing call sends 3, whereas
    // an_answered_call_is_on_until_its_release_clears_the_call sees 0 for one that was answered.
    EXPECT_EQ(FPeer.WaitForLog(QStringLiteral("RELEASE")), "RELEASE " + id + " 3");
    // Read after the release has been logged, so a second MAKECALL sent by the refused attempt
    // would be in the log by now.
    EXPECT_EQ(FPeer.Log().filter(QStringLiteral("MAKECALL")), QStringList{"MAKECALL " + id + " 0 10086"});
}

TEST_F(TPhoneCallWithPeer, an_answered_call_is_on_until_its_release_clears_the_call)
{
    LogIn();
    const QString id = Ringing(QStringLiteral("10086"));

    ASSERT_EQ(FPeer.Control({QStringLiteral("answer"), QStringLiteral("agent1"), id}), "ok");
    ASSERT_TRUE(Saw(QStringLiteral("answered ") + id));
    // Kept before the release, which takes the state back to psIdle.
    const TPhoneState talking = Phone.State();
    std::int32_t code = -1;
    ASSERT_TRUE(Phone.ReleaseCall(code));
    // Nothing follows "id=", so the call has to be cleared before OnCallReleased runs.
    ASSERT_TRUE(Saw(QStringLiteral("released %1 id=").arg(id)));

    EXPECT_EQ(talking, psCallOn);
    EXPECT_EQ(FPeer.WaitForLog(QStringLiteral("RELEASE")), "RELEASE " + id + " 0");
    EXPECT_EQ(Phone.State(), psIdle);
    EXPECT_TRUE(Phone.CalledId().isEmpty());
    EXPECT_EQ(OffMainThread, 0);
}

TEST_F(TPhoneCallWithPeer, an_incoming_call_names_its_caller_and_becomes_the_current_call)
{
    LogIn();

    ASSERT_EQ(FPeer.Control({"incoming", "agent1", "1", "c77", "13800000000", QStringLiteral("老王")}), "ok");

    ASSERT_TRUE(Saw(QStringLiteral("incoming 1 c77 13800000000 老王")));
    EXPECT_EQ(Phone.CalledId(), "c77");
    std::int32_t code = -1;
    // AcceptCall is given no id. It takes the current call, so the log line shows c77 together
    // with the type 1 it came in with.
    EXPECT_TRUE(Phone.AcceptCall(code));
    EXPECT_EQ(FPeer.WaitForLog(QStringLiteral("ACCEPT")), "ACCEPT c77 1");
    EXPECT_EQ(OffMainThread, 0);
}

TEST_F(TPhoneCallWithPeer, two_logged_out_reports_log_out_once_on_the_main_thread)
{
    LogIn();
    // Both reports arrive well within the trigger's delay.
    Phone.LogoutTriggerDelay = 1000;

    ASSERT_EQ(FPeer.Control({"logout", "agent1", "2"}), "ok");
    ASSERT_TRUE(Saw(QStringLiteral("logout")));
    // The event alone does not prove that the login has ended, so that is awaited separately
    // before the count and the states are read.
    ASSERT_TRUE(quilltest::WaitFor([this] { return !Phone.IsLogined(); }));

    EXPECT_EQ(Events.count(QStringLiteral("logout")), 1);
    EXPECT_EQ(Phone.State(), psOffline);
    EXPECT_FALSE(Phone.Logined());
    EXPECT_EQ(OffMainThread, 0);
}

} // namespace PhoneCallTest
