// The actions as the commit's "actionList" carries them.

#include "OrviAction.h"
#include "OrviWorkflowAction.h"

#include <gtest/gtest.h>

namespace {

// SaveToJson may return null, as the carbon copy without recipients does, so the pointer is tested
// before it is turned into text.
QString Json(const TOrviAction &AAction)
{
    const plat::JsonPtr jo = AAction.SaveToJson();
    return jo ? jo->AsJson() : QStringLiteral("none");
}

// The names carry blanks on both sides so that each use also checks the splitting. The part number
// is set whatever the condition is, to see which conditions write it.
std::unique_ptr<TOrviAddNextSigner> CounterSign(TOrviEndCondition ACondition, float APartNumber)
{
    auto action = std::make_unique<TOrviAddNextSigner>();
    action->SignerType = sstCounterSign;
    action->EndCondition = ACondition;
    action->PartNumber = APartNumber;
    action->SignManList = OrviSplitSignerNames(QStringLiteral(" 张三, 李四 "));
    return action;
}

} // namespace

TEST(TOrviWorkflowAction, each_kind_writes_its_keys_in_order)
{
    // Left untouched to show the defaults: the result is "yes" and the comment is written even
    // when empty.
    TOrviSimpleSign sign;
    TOrviSimpleSign refusal;
    refusal.OperateResult = wfrNo;
    refusal.Comment = QStringLiteral("不行");
    // No signer type is set, and the expected "review" shows that this is the default.
    TOrviAddNextSigner review;
    review.IsSendSMS = true;
    review.SignManList = {QStringLiteral("王五")};
    TOrviAddNextSigner notify;
    notify.SignerType = sstNotify;
    TOrviDeleteSigner deletion;
    TOrviAddCarbonCopy copy;
    copy.CarbonCopyToList = {QStringLiteral("赵六")};
    copy.IsSendEmail = true;
    const TOrviWorkflowUndo undo;
    const TOrviReadCarbonCopy read(42);
    // The table points at the local objects above, which outlive the loop. The expected texts are
    // compared whole, so the order of the keys counts.
    const std::pair<const TOrviAction *, const char *> cases[] = {
        {&sign, R"({"name":"simpleSign","type":"simpleSign","comment":"","result":"yes"})"},
        {&refusal, R"({"name":"simpleSign","type":"simpleSign","comment":"不行","result":"no"})"},
        {&review,
         R"({"name":"addNextSigner","signType":"review","isSendSMS":true,"isSendEmail":false,"signer":["王五"]})"},
        {&notify, R"({"name":"addNextSigner","signType":"notify","isSendSMS":false,"isSendEmail":false,"signer":[]})"},
        {&deletion, R"({"name":"deleteSigner","signer":[]})"},
        {&copy, R"({"name":"addCarbonCopy","carbonCopy":["赵六"],"isSendSMS":false,"isSendEmail":true})"},
        {&undo, R"({"name":"undo"})"},
        {&read, R"({"name":"signCarbonCopy","stateId":42})"},
    };
    for (const auto &[action, expected] : cases) {
        SCOPED_TRACE(expected);
        EXPECT_EQ(Json(*action), QString::fromUtf8(expected));
    }
}

TEST(TOrviWorkflowAction, a_countersign_writes_the_part_number_its_end_condition_asks_for)
{
    // Votes are whole numbers, so 2.9 becomes 2, while a percentage keeps its fraction. For the
    // last two, isSendSMS follows the condition directly, which proves that the 5 they were given
    // is not written.
    const std::pair<std::unique_ptr<TOrviAddNextSigner>, const char *> cases[] = {
        {CounterSign(lecVotes, 2.9f), R"("endCondition":"votes","partNumber":2,)"},
        {CounterSign(lecPercent, 33.3f), R"("endCondition":"percent","partNumber":33.3,)"},
        {CounterSign(lecAll, 5), R"("endCondition":"all","isSendSMS")"},
        {CounterSign(lecPreemption, 5), R"("endCondition":"preemption","isSendSMS")"},
    };
    for (const auto &[action, expected] : cases) {
        SCOPED_TRACE(expected);
        const QString json = Json(*action);
        EXPECT_TRUE(json.contains(QString::fromUtf8(expected))) << json.toStdString();
        EXPECT_TRUE(json.startsWith(QStringLiteral(R"({"name":"addNextSigner","signType":"counterSign",)")));
        EXPECT_TRUE(json.endsWith(QStringLiteral(R"("signer":["张三","李四"]})")));
    }
}

TEST(TOrviWorkflowAction, an_end_condition_outside_the_enumeration_is_refused)
{
    // Creating the action with such a value works; the refusal comes when it is saved.
    const auto action = CounterSign(TOrviEndCondition(9), 1);

    EXPECT_ANY_THROW(action->SaveToJson());
}

TEST(TOrviActionList, writes_its_actions_in_order_and_an_empty_carbon_copy_as_null)
{
    TOrviActionList list;
    EXPECT_EQ(list.SaveToJson()->AsJson(), QStringLiteral("[]"));

    // The list takes ownership of each action. The carbon copy without recipients is not skipped
    // but leaves a null in its place, so the array has as many entries as the list has actions.
    list.Add(std::make_unique<TOrviWorkflowUndo>());
    list.Add(std::make_unique<TOrviAddCarbonCopy>());
    list.Add(std::make_unique<TOrviReadCarbonCopy>(7));

    EXPECT_EQ(list.SaveToJson()->AsJson(),
              QStringLiteral(R"([{"name":"undo"},null,{"name":"signCarbonCopy","stateId":7}])"));
    // The single-action form wraps the same null in an array instead of returning an empty one.
    EXPECT_EQ(TOrviAddCarbonCopy().SaveToJsonAsAry()->AsJson(), QStringLiteral("[null]"));
}
