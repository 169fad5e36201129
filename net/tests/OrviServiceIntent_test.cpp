/*
 * Checks how service intents reach another window and what comes back. JSON intents travel as a
 * copy-data text from which the receiver builds an equal intent, while the void intents are posts
 * that report only whether they arrived. TIntentRecorder plays the receiving window and notes
 * messages and texts. The remaining tests cover the messages for connect results, the JSON of a
 * notice, and how TOrviIntentApp holds posted intents.
 */
#include "OrviServiceIntent.h"

#include "Exception.h"
#include "QuillTest.h"

#include <gtest/gtest.h>

#include <QtCore/QProcess>

namespace {

// A window that notes what reaches it.
class TIntentRecorder : public TOrviMsgReceiver
{
public:
    TIntentRecorder() : TOrviMsgReceiver(TOrviMsgDelivery::ASync) {}

    // The base class handles the message and hands a copy-data text to DoCopyDataString. The
    // result is set after that call, so that nothing the base class stored can replace the 7 the
    // senders look for.
    void Dispatch(plat::TMessage &AMessage) override
    {
        if (AMessage.Msg != plat::WM_COPYDATA)
            Posted.append({AMessage.Msg, AMessage.WParam, AMessage.LParam});
        TOrviMsgReceiver::Dispatch(AMessage);
        if (AMessage.Msg == plat::WM_COPYDATA)
            AMessage.Result = 7;
    }

    struct TPosted
    {
        plat::UINT Msg;
        plat::WPARAM WParam;
        plat::LPARAM LParam;
    };
    QList<TPosted> Posted;
    QList<std::pair<plat::UINT, QString>> Texts;

protected:
    // The message parameter is ignored, so the tests learn the sender from the JSON text alone.
    void DoCopyDataString(plat::UINT ACode, plat::WPARAM, const QString &AText) override { Texts.append({ACode, AText}); }
};

} // namespace

TEST(TOrviServiceIntent, a_json_intent_is_sent_as_copy_data_and_read_back)
{
    TIntentRecorder receiver;
    TOrviVoipServiceConnectIntent intent(42);
    intent.UpdateApp(3);
    intent.FToken = "t";
    intent.FDomainPath = "srv/app";
    plat::LRESULT result = 0;

    // Send comes back after the recorder has handled the message: its 7 is in result and the text
    // is already noted.
    ASSERT_TRUE(intent.Send(receiver.Handle(), result));

    EXPECT_EQ(result, 7);
    ASSERT_EQ(receiver.Texts.size(), 1);
    EXPECT_EQ(receiver.Texts[0].first, 1229u);
    const auto copy = TOrviServiceIntent::CreateFromMessage<TOrviVoipServiceConnectIntent>(42, receiver.Texts[0].second);
    EXPECT_EQ(copy->AppId(), 3);
    EXPECT_EQ(copy->FToken, "t");
    EXPECT_EQ(copy->FDomainPath, "srv/app");
    // The comparison is literal: it fixes the order of the keys, requires empty values to be
    // written too, and expects "/" to be escaped as "\/".
    EXPECT_EQ(receiver.Texts[0].second,
              R"({"sender":42,"app":3,"token":"t","url":"","voip":"","account":"","user":"","domainPath":"srv\/app"})");
}

TEST(TOrviServiceIntent, a_release_call_sends_its_reason_with_app_and_sender)
{
    TIntentRecorder receiver;
    TOrviReleaseCallIntent intent(42);
    intent.UpdateApp(5);
    intent.FReason = 9;
    plat::LRESULT result = 0;

    ASSERT_TRUE(intent.Send(receiver.Handle(), result));

    EXPECT_EQ(result, 7);
    // Nothing but copy data arrived, so the reason travels in the JSON text and not in the
    // parameters of a posted message.
    EXPECT_TRUE(receiver.Posted.isEmpty());
    ASSERT_EQ(receiver.Texts.size(), 1);
    EXPECT_EQ(receiver.Texts[0].first, 1240u);
    EXPECT_EQ(receiver.Texts[0].second, R"({"sender":42,"app":5,"reason":9})");
    const auto copy = TOrviServiceIntent::CreateFromMessage<TOrviReleaseCallIntent>(42, receiver.Texts[0].second);
    EXPECT_EQ(copy->FReason, 9);
    EXPECT_EQ(copy->AppId(), 5);
}

// The call centre's accept, register and unregister intents report a post
// that reached nobody as failed, so that their callers time out.
TEST(TOrviServiceIntent, a_post_that_reaches_no_window_is_reported_as_failed)
{
    plat::HWND gone = 0;
    {
        const TIntentRecorder receiver;
        // The handle is real, but its window is destroyed at the end of this block.
        gone = receiver.Handle();
    }
    // A real process of ours that serves no windows: its socket refuses.
    QProcess silent;
    silent.start(QStringLiteral("/bin/sleep"), {QStringLiteral("600")});
    ASSERT_TRUE(silent.waitForStarted());
    // A handle carries the process id in its upper 32 bits and a window number below. Process 1000
    // would give 0x3E800000001. The id is widened to the handle type before the shift, as a 32-bit
    // value could not hold the result.
    const plat::HWND refusing = plat::HWND(silent.processId()) << 32 | 1;
    const struct
    {
        const char *Name;
        plat::HWND Dest;
    } destinations[] = {{"a destroyed window", gone}, {"a process that serves no windows", refusing}};
    const TOrviAcceptCallIntent accept(42);
    const TOrviClientRegistIntent regist(42);
    const TOrviRemoveClientRegistIntent unregist(42);

    for (const auto &destination : destinations) {
        SCOPED_TRACE(destination.Name);
        // The casts give the list one element type; three pointers to different classes would not
        // form one.
        for (const TOrviVoidPostIntent *intent : {static_cast<const TOrviVoidPostIntent *>(&accept),
                                                  static_cast<const TOrviVoidPostIntent *>(&regist),
                                                  static_cast<const TOrviVoidPostIntent *>(&unregist)}) {
            plat::LRESULT result = 0;
            EXPECT_FALSE(intent->Send(destination.Dest, result)) << intent->GetMsg();
        }
    }
    // The process has to live through the loop, since its refusal is one of the cases. It would
    // sleep for 600 seconds, so it is ended and waited for before QProcess is destroyed.
    silent.kill();
    silent.waitForFinished();
}

TEST(TOrviServiceIntent, connect_results_and_notice_keys)
{
    const TOrviVoipServiceConnectIntent intent(0);
    // Zero is the one code tried here that means success. Codes without a text of their own are
    // named in the message, as 7 is in "[7]".
    EXPECT_NO_THROW(intent.CheckResult(0));
    const struct
    {
        std::int32_t Code;
        QString Message;
    } cases[] = {{1, "获取会话信息失败"}, {2, "登录VoipSDK失败"}, {7, "未知返回值[7]"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Code);
        try {
            intent.CheckResult(c.Code);
            // Reached only if CheckResult returns without throwing.
            ADD_FAILURE();
        } catch (const Exception &E) {
            EXPECT_EQ(E.Message(), c.Message);
        }
    }
    TOrviIncomingCallNotice notice(42);
    notice.CallId = "c";
    // Unlike the intents above, the notice does not write its sender: the 42 is absent from the
    // text.
    EXPECT_EQ(notice.SaveToJsonStr(), R"({"callId":"c","caller":"","nickName":""})");
}

TEST(TOrviIntentApp, posted_intents_are_kept_until_removed)
{
    TOrviIntentApp app;
    auto intent = std::make_unique<TOrviMakeCallIntent>(1);
    // The address is taken before the move, which leaves the unique_ptr null. From then on the
    // application owns the intent, and the raw pointer serves only to name it for removal.
    const TOrviServiceIntent *kept = intent.get();

    app.PostIntent(1239, std::move(intent));
    EXPECT_EQ(app.IntentCount(), 1);
    app.RemoveIntent(kept);

    EXPECT_EQ(app.IntentCount(), 0);
}
