#include "OrviUserFormApp.h"

#include "QuillTest.h"
#include "Window.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

class TRecordingAnalyser : public IOrviUserFormAppAnalyser
{
public:
    void ExecuteVoipEvent(const QString &AEventName, const QStringList &AParams) override
    {
        Calls << AEventName + QStringLiteral("(") + AParams.join(u',') + QStringLiteral(")");
        if (Throw)
            throw std::runtime_error("client event failed");
    }

    QStringList Calls;
    bool Throw = false;
};

class TOrviUserFormAppTest : public ::testing::Test
{
protected:
    void SetUp() override { App->InitEventAnalyser(&Analyser); }

    // A text message as another process sends it.
    void SendText(plat::UINT ACode, const QString &AText)
    {
        plat::COPYDATASTRUCT data;
        data.dwData = ACode;
        data.cbData = std::uint32_t(AText.size() * 2);
        data.lpData = AText.utf16();
        plat::TMessage message{plat::WM_COPYDATA, 0, reinterpret_cast<plat::LPARAM>(&data)};
        App->WndProc(message);
    }

    TRecordingAnalyser Analyser;
    std::unique_ptr<TOrviUserFormApp> App = TOrviProxy::Create<TOrviUserFormApp>();
};

TEST_F(TOrviUserFormAppTest, an_incoming_call_runs_its_client_event_only_once_the_posted_notice_is_handled)
{
    SendText(plat::WM_USER + 210, QStringLiteral(R"({"callId":"7","nickName":"n","caller":"1001"})"));
    const QStringList beforeLoop = Analyser.Calls;
    const int kept = App->IntentCount();

    EXPECT_TRUE(beforeLoop.isEmpty());
    EXPECT_EQ(kept, 1);
    ASSERT_TRUE(quilltest::WaitFor([this] { return App->IntentCount() == 0; }));
    EXPECT_EQ(Analyser.Calls, QStringList(QStringLiteral("onVoipIncomingCall(7,n,1001)")));
}

TEST_F(TOrviUserFormAppTest, a_notice_is_freed_when_its_client_event_fails_and_the_page_goes_on)
{
    Analyser.Throw = true;

    SendText(plat::WM_USER + 220, QStringLiteral(R"({"state":"2","code":"0"})"));
    ASSERT_TRUE(quilltest::WaitFor([this] { return App->IntentCount() == 0; }));
    Analyser.Throw = false;
    SendText(plat::WM_USER + 210, QStringLiteral(R"({"callId":"8"})"));
    ASSERT_TRUE(quilltest::WaitFor([this] { return Analyser.Calls.size() == 2; }));

    EXPECT_EQ(Analyser.Calls.first(), QStringLiteral("onAgentStateChanged(2,0)"));
    EXPECT_EQ(Analyser.Calls.last(), QStringLiteral("onVoipIncomingCall(8,,)"));
}

TEST_F(TOrviUserFormAppTest, a_forged_post_runs_nothing_and_malformed_json_gives_an_empty_notice)
{
    plat::TMessage forged{plat::WM_USER + 211, 0, plat::LPARAM(0x1234)};
    App->WndProc(forged);
    const QStringList afterForged = Analyser.Calls;
    SendText(plat::WM_USER + 210, QStringLiteral("{not json"));
    ASSERT_TRUE(quilltest::WaitFor([this] { return App->IntentCount() == 0; }));

    EXPECT_TRUE(afterForged.isEmpty());
    EXPECT_EQ(Analyser.Calls, QStringList(QStringLiteral("onVoipIncomingCall(,,)")));
}

TEST_F(TOrviUserFormAppTest, bare_call_centre_messages_run_their_events)
{
    struct TCase
    {
        plat::UINT Msg;
        const char *Call;
    };
    for (const TCase &test : {TCase{plat::WM_USER + 209, "onVoipClientUnregiested()"},
                              TCase{plat::WM_USER + 219, "onVoipCallSucced()"}}) {
        SCOPED_TRACE(test.Call);
        Analyser.Calls.clear();
        plat::TMessage message{test.Msg, 0, 0};

        App->WndProc(message);

        EXPECT_EQ(Analyser.Calls, QStringList(QString::fromUtf8(test.Call)));
    }
}

} // namespace
