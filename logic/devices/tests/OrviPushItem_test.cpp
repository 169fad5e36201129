// The call-centre notices as another process sends them, and the arguments
// a form's call-centre events hand to client expressions.

#include "OrviPushItem.h"
#include "OrviVoipEventArgs.h"

#include "QuillTest.h"

#include <GxFormulaValue.h>
#include <JsonNode.h>

#include <gtest/gtest.h>

namespace {

// The caller picks the class through TPush, so the "type" member in the text plays no part in that
// choice, and a text without one still yields an object. The tests use the result unchecked, which
// relies on a push coming back even for text that does not parse.
template <class TPush>
std::unique_ptr<TPush> Pushed(const char *AJson)
{
    return TOrviServiceIntent::CreateFromMessage<TPush>(0, QString::fromUtf8(AJson));
}

// The value of the caption as expressions show it; "!" and the message
// when the arguments do not answer it.
QString PropOf(TOrviEventArgs &AArgs, const char *ACaption)
{
    TGxFormulaValue value;
    try {
        AArgs.GetPropValue(QString::fromUtf8(ACaption), value);
    } catch (const Exception &E) {
        // The mark keeps a raised message apart from a value, so callers can compare one string
        // for both outcomes.
        return u'!' + E.Message();
    }
    return TOrviScriptObject::GetValueStr(value);
}

} // namespace

TEST(TOrviAgentStatePush, a_zero_result_succeeds_and_the_display_names_state_and_code)
{
    const auto ready = Pushed<TOrviAgentStatePush>(R"({"type":"ivrAgentState","state":4,"result":0})");
    const auto failed = Pushed<TOrviAgentStatePush>(R"({"type":"ivrAgentState","state":4,"result":1})");

    EXPECT_TRUE(ready->IsSucc());
    EXPECT_EQ(ready->GetDisplay(), "类型:座席状态改变,座席状态:4,代码:0");
    EXPECT_FALSE(failed->IsSucc());
    EXPECT_EQ(failed->GetDisplay(), "类型:座席状态改变,座席状态:4,代码:1");
    // Saving gives back the text that was read, character for character, so the order type, state,
    // result is part of what is checked.
    EXPECT_EQ(ready->SaveToJsonStr(), R"({"type":"ivrAgentState","state":4,"result":0})");
}

TEST(TOrviCMCOperateResult, the_error_is_read_and_written_only_for_a_failure)
{
    // The text does carry an error beside result 0, so the empty Error below shows that reading
    // dropped it, not that it was absent.
    const auto done = Pushed<TOrviCMCOperateResult>(R"({"type":"cmcOperateResult","op":3,"result":0,"error":"x"})");
    const auto failed = Pushed<TOrviCMCOperateResult>(R"({"type":"cmcOperateResult","op":7,"result":5,"error":"忙"})");

    EXPECT_TRUE(done->Error.isEmpty());
    EXPECT_EQ(done->SaveToJsonStr(), R"({"type":"cmcOperateResult","op":3,"result":0})");
    EXPECT_FALSE(failed->IsSucc());
    EXPECT_EQ(failed->SaveToJsonStr(), R"({"type":"cmcOperateResult","op":7,"result":5,"error":"忙"})");
    EXPECT_EQ(failed->GetDisplay(), "类型:CMC操作结果,操作:7,代码:5,错误信息:忙");
}

TEST(TOrviCMCOperateResult, members_of_another_type_or_broken_text_read_as_zero)
{
    // The first text parses but its members have the wrong types: "7" as a string is not converted
    // to 7. The second does not parse at all. Both end in the same defaults.
    for (const char *json : {R"({"op":"7","result":[1],"error":{}})", "{not json"}) {
        SCOPED_TRACE(json);

        const auto result = Pushed<TOrviCMCOperateResult>(json);

        EXPECT_EQ(result->Op, 0);
        // Success follows from result reading as 0.
        EXPECT_TRUE(result->IsSucc());
        EXPECT_TRUE(result->Error.isEmpty());
    }
}

TEST(TOrviVoipEventArgs, each_kind_answers_its_captions_and_its_copy_the_same)
{
    TOrviVoipIncomingCallEventArgs incoming(QStringLiteral("c7"), QStringLiteral("13800000000"), QStringLiteral("老王"));
    TOrviAgentStateChangedEventArgs state(4, 1);
    TOrviCMCOperateResultEventArgs result(7, 5, QStringLiteral("忙"));
    const struct
    {
        // A reference keeps the derived class, so Clone and GetPropValue are reached through the
        // base as other callers would reach them.
        TOrviEventArgs &Args;
        std::vector<std::pair<const char *, const char *>> Props;
    } cases[] = {
        {incoming, {{"会话号", "c7"}, {"来电号码", "13800000000"}, {"来电别名", "老王"}}},
        {state, {{"座席状态", "4"}, {"返回值", "1"}}},
        {result, {{"操作类型", "7"}, {"返回值", "5"}, {"错误信息", "忙"}}},
    };
    for (const auto &test : cases) {
        const std::unique_ptr<TOrviEventArgs> copy = test.Args.Clone();
        for (const auto &[caption, value] : test.Props) {
            SCOPED_TRACE(caption);

            EXPECT_EQ(PropOf(test.Args, caption), QString::fromUtf8(value));
            EXPECT_EQ(PropOf(*copy, caption), QString::fromUtf8(value));
        }
        // An unknown caption has to raise; an empty value would not start with the mark.
        EXPECT_TRUE(PropOf(test.Args, "没有").startsWith(u'!'));
    }
}
