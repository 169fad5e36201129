#include "OrviWorkflowDefine.h"

#include "../../bizdata/tests/OrviModelTest.h"
#include "OrviSimpleWorkflowDefine.h"

#include <gtest/gtest.h>

using modeltest::Json;

TEST(TOrviWorkflow, a_state_without_a_state_list_has_no_current_step)
{
    TOrviWorkflow workflow;
    workflow.ReadFromJson(Json(R"({"stateList":[{"step":3}],"currentStep":3,"actionList":["同意"]})"));

    workflow.ReadFromJson(Json(R"({"creator":"a1","currentStep":0})"));

    EXPECT_EQ(workflow.Count(), 0);
    EXPECT_EQ(workflow.CurState(), nullptr);
    EXPECT_EQ(workflow.MaxStep(), 0);
    EXPECT_FALSE(workflow.IsEndSetp());
    EXPECT_TRUE(workflow.ActionList().isEmpty());
    EXPECT_EQ(workflow.Creator(), QStringLiteral("a1"));
}

TEST(TOrviWorkflow, the_current_step_selects_its_first_state)
{
    TOrviWorkflow workflow;

    workflow.ReadFromJson(Json(R"({"stateList":[{"step":0,"actionType":"review"},)"
                               R"({"step":2,"id":7,"operatorName":"甲","opreateDateTime":"2024-01-02 03:04:05"},)"
                               R"({"step":2,"id":8,"actionType":"counterSign"}],)"
                               R"("currentStep":2,"stateId":5,"actionList":["agree","reject"]})"));

    ASSERT_EQ(workflow.Count(), 3);
    ASSERT_EQ(workflow.CurState(), workflow.StatList().Items(1));
    EXPECT_EQ(workflow.CurState()->OperateDateTime, QStringLiteral("2024-01-02 03:04:05"));
    EXPECT_EQ(workflow.CurState()->OperatorName, QStringLiteral("甲"));
    EXPECT_EQ(workflow.MaxStep(), 2);
    EXPECT_TRUE(workflow.IsEndSetp());
    EXPECT_TRUE(workflow.IsEndStepCountSign());
    EXPECT_FALSE(workflow.IsEndStepReview());
    EXPECT_TRUE(workflow.HasReviewedOrCountSigned());
    EXPECT_EQ(workflow.CurCCStateId(), 5);
    EXPECT_EQ(workflow.ActionList(), QStringList({QStringLiteral("agree"), QStringLiteral("reject")}));
}

TEST(TOrviWorkflow, task_captions_come_from_the_definition_one_step_behind)
{
    TOrviSimpleWorkflowDefine define;
    define.ReadFromJson(Json(R"({"taskList":[{"caption":"部门审核"},{"caption":"总经理审批"}]})"));
    const std::unique_ptr<TOrviWorkflow> workflow = define.CreateWorkflow();

    workflow->ReadFromJson(Json(R"({"stateList":[{"step":0},{"step":1},{"step":5}]})"),
                           [&](int AStep, QString &ACaption) { define.GetTaskCaption(AStep - 1, ACaption); });

    EXPECT_EQ(workflow->StatList().Items(0)->TaskCaption, QString());
    EXPECT_EQ(workflow->StatList().Items(1)->TaskCaption, QStringLiteral("部门审核"));
    EXPECT_EQ(workflow->StatList().Items(2)->TaskCaption, QString());
}

TEST(TOrviWorkflow, state_texts)
{
    struct TCase
    {
        const char *ActionType;
        int Step;
        const char *Status;
        const char *Expected;
    };
    const TCase cases[] = {
        {"review", 0, "no", "流程开始"},   {"counterSign", 0, "", "流程开始"}, {"review", 3, "yes", "同意"},
        {"review", 3, "no", "拒绝"},       {"review", 3, "later", "later"},    {"counterSign", 3, "", ""},
        {"carbonCopy", 1, "x", "已读"},    {"carbonCopy", 1, "", ""},          {"notify", 1, "看过", "看过"},
        {"Review", 1, "yes", "已回复"},    {"other", 1, "", ""},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2 %3").arg(QString::fromUtf8(c.ActionType)).arg(c.Step).arg(QString::fromUtf8(c.Status)).toStdString());
        TOrvipSimpleWorkflowState state;
        state.ActionType = QString::fromUtf8(c.ActionType);
        state.Step = c.Step;
        state.Status = QString::fromUtf8(c.Status);

        EXPECT_EQ(TOrviWorkflow::GetStateStr(state), QString::fromUtf8(c.Expected));
    }
}
