#include "OrviUserFormApp.h"

#include "OrviEventArgs.h"
#include "QuillTest.h"
#include "Window.h"

#include <GxFormulaValue.h>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// Records each event with the values its arguments answer for the captions
// of its kind.
class TRecordingAnalyser : public IOrviUserFormAppAnalyser
{
public:
    void ExecuteVoipEvent(const QString &AEventName, const TOrviEventArgs *AArgs) override
    {
        QStringList values;
        const std::unique_ptr<TOrviEventArgs> args = AArgs ? AArgs->Clone() : nullptr;
        for (const char *caption : {"会话号", "来电号码", "来电别名", "座席状态", "操作类型", "返回值", "错误信息"}) {
            TGxFormulaValue value;
            try {
                if (args) {
                    args->GetPropValue(QString::fromUtf8(caption), value);
                    values << TOrviScriptObject::GetValueStr(value);
                }
            } catch (const std::exception &) {
                // Not a caption of this kind.
            }
        }
        Calls << AEventName + QStringLiteral("(") + values.join(u',') + QStringLiteral(")");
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
    EXPECT_EQ(Analyser.Calls, QStringList(QStringLiteral("onVoipIncomingCall(7,1001,n)")));
}

TEST_F(TOrviUserFormAppTest, a_notice_is_freed_when_its_client_event_fails_and_the_page_goes_on)
{
    Analyser.Throw = true;

    SendText(plat::WM_USER + 220, QStringLiteral(R"({"type":"ivrAgentState","state":2,"result":0})"));
    ASSERT_TRUE(quilltest::WaitFor([this] { return App->IntentCount() == 0; }));
    Analyser.Throw = false;
    SendText(plat::WM_USER + 210, QStringLiteral(R"({"callId":"8"})"));
    ASSERT_TRUE(quilltest::WaitFor([this] { return Analyser.Calls.size() == 2; }));

    EXPECT_EQ(Analyser.Calls.first(), QStringLiteral("onAgentStateChanged(2,0)"));
    EXPECT_EQ(Analyser.Calls.last(), QStringLiteral("onVoipIncomingCall(8,,)"));
}

TEST_F(TOrviUserFormAppTest, an_operation_result_hands_its_operation_code_and_error_to_its_event)
{
    SendText(plat::WM_USER + 222, QStringLiteral(R"({"type":"cmcOperateResult","op":7,"result":3,"error":"坐席忙"})"));

    ASSERT_TRUE(quilltest::WaitFor([this] { return App->IntentCount() == 0; }));
    EXPECT_EQ(Analyser.Calls, QStringList(QStringLiteral("OnCMCOperateResult(7,3,坐席忙)")));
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
