#include "OrviBizCodeBlock.h"

#include "../../bizdata/tests/OrviModelTest.h"
#include "ModelRegistration.h"
#include "OrviCodeFunction.h"
#include "OrviSrcObjectFinder.h"

#include <gtest/gtest.h>

using modeltest::Json;

namespace {

QStringList ActionTypes(const TOrviObjectProcess &AProcess)
{
    QStringList result;
    for (const TOrviCodeAction *action : AProcess.ActionList())
        result << action->ActionType();
    return result;
}

class TOrviBizCodeBlockTest : public ::testing::Test
{
protected:
    void SetUp() override { RegisterModelClasses(); }
    TOrviBizEditCodeBlock Block;
};

} // namespace

TEST_F(TOrviBizCodeBlockTest, missing_actions_follow_the_stored_ones_in_their_order)
{
    Block.ReadFromJson(Json(R"({"objectProcess":{"actionList":[{"actionType":"onUpdate","caseList":[{"caption":"k"}]}],)"
                            R"("subObjectProcessList":[{"destObject":"d"}]}})"));

    EXPECT_EQ(ActionTypes(Block.ObjectProcess()).join(u','), QStringLiteral("onUpdate,onCreate,onDelete"));
    EXPECT_EQ(Block.ObjectProcess().CodeActionUpdate()->Count(), 1);
    EXPECT_EQ(ActionTypes(*Block.ObjectProcess().FisrtSubObjProcess()).join(u','),
              QStringLiteral("onCreate,onUpdate,onDelete"));
}

TEST_F(TOrviBizCodeBlockTest, documents_without_lists_read_as_empty)
{
    Block.ReadFromJson(Json(R"({"caption":"c","objectProcess":{"destObject":"d","actionList":[{"actionType":"onCreate"}]}})"));

    Block.ReadFromJson(Json(R"({"caption":"c2"})"));

    EXPECT_EQ(Block.ObjectProcess().DestObject, QString());
    EXPECT_EQ(ActionTypes(Block.ObjectProcess()).join(u','), QStringLiteral("onCreate,onUpdate,onDelete"));
    EXPECT_EQ(Block.SaveToJson()->Get(QStringLiteral("objectProcess"))->AsJson(),
              QStringLiteral(R"({"destObject":"","srcObject":"","actionList":[{"actionType":"onCreate","caseList":[]},)"
                             R"({"actionType":"onUpdate","caseList":[]},{"actionType":"onDelete","caseList":[]}],)"
                             R"("subObjectProcessList":[]})"));
}

TEST_F(TOrviBizCodeBlockTest, a_case_keeps_its_execution_condition_only_when_stored)
{
    TOrviCodeCase codeCase;
    codeCase.PreCondtion = QStringLiteral("kept");
    codeCase.ReadFromJson(Json(R"({"caption":"k","condition":"a>1","break":true})"));

    EXPECT_EQ(codeCase.PreCondtion, QStringLiteral("kept"));

    TOrviCodeCase fresh;
    fresh.ReadFromJson(Json(R"({"caption":"k","condition":"a>1","break":true})"));

    EXPECT_EQ(fresh.SaveToJson()->AsJson(), QStringLiteral(R"({"caption":"k","condition":"a>1","preCondition":"",)"
                                                           R"("break":true,"srcObjectList":[],"executeList":[]})"));
}

TEST_F(TOrviBizCodeBlockTest, renaming_touches_whole_object_segments_and_conditions)
{
    Block.ReadFromJson(Json(R"({"objectProcess":{"destObject":"orders.detail","srcObject":"WorkOrders.detail",)"
                            R"("actionList":[{"actionType":"onCreate","caseList":[{"caption":"orders","preCondition":"orders.x",)"
                            R"("condition":"orders.a>1","srcObjectList":[{"type":"table","srcObject":"orders"}],)"
                            R"("executeList":[{"functionName":"doPrompt","functionParam":{"msg":"orders.m"}}]}]}],)"
                            R"("subObjectProcessList":[{"destObject":"orders.orders","srcObject":"s"}]}})"));

    Block.ObjectProcess().ReplaceObjName(QStringLiteral("Orders"), QStringLiteral("Bills"));

    const TOrviObjectProcess &process = Block.ObjectProcess();
    const TOrviCodeCase *codeCase = process.CodeActionCreate()->First();
    EXPECT_EQ(process.DestObject, QStringLiteral("Bills.detail"));
    EXPECT_EQ(process.SrcObject, QStringLiteral("WorkOrders.detail"));
    EXPECT_EQ(process.FisrtSubObjProcess()->DestObject, QStringLiteral("Bills.orders"));
    EXPECT_EQ(codeCase->Condtion, QStringLiteral("Bills.a>1"));
    EXPECT_EQ(codeCase->PreCondtion, QStringLiteral("orders.x"));
    EXPECT_EQ(codeCase->Caption, QStringLiteral("orders"));
    EXPECT_EQ(static_cast<TOrviPromptFunc *>(codeCase->ExecuteFunc())->Msg, QStringLiteral("Bills.m"));
    EXPECT_EQ(static_cast<TOrviTableSrcObjectFinder *>(codeCase->DataSrcManager().VirtualRoot().First())->SrcObject,
              QStringLiteral("Bills"));
}

TEST_F(TOrviBizCodeBlockTest, a_clone_copies_everything_but_the_name)
{
    Block.ReadFromJson(Json(R"({"caption":"c","name":"n","disable":true,"objectProcess":{"destObject":"d","srcObject":"s",)"
                            R"("actionList":[{"actionType":"onDelete","caseList":[{"caption":"k","preCondition":"p",)"
                            R"("executeList":[{"functionName":"doDelete","functionParam":{"destMatch":"m"}}]}]},)"
                            R"({"actionType":"onOther","caseList":[{"caption":"lost"}]}],)"
                            R"("subObjectProcessList":[{"destObject":"d2","srcObject":"s2","subObjectProcessList":[{}]}]}})"));
    Block.EventName = QStringLiteral("onSave");

    const std::unique_ptr<TOrviBizCodeBlock> clone = Block.Clone();

    EXPECT_EQ(clone->CodeTemplateType(), QStringLiteral("dataEdit"));
    EXPECT_EQ(clone->Name(), QString());
    EXPECT_EQ(clone->EventName, QStringLiteral("onSave"));
    EXPECT_FALSE(clone->Enabled);
    EXPECT_EQ(ActionTypes(clone->ObjectProcess()).join(u','), QStringLiteral("onCreate,onUpdate,onDelete"));
    EXPECT_EQ(clone->ObjectProcess().CodeActionDele()->First()->SaveToJson()->AsJson(),
              Block.ObjectProcess().CodeActionDele()->First()->SaveToJson()->AsJson());
    EXPECT_EQ(clone->ObjectProcess().FisrtSubObjProcess()->SaveToJson()->AsJson(),
              Block.ObjectProcess().FisrtSubObjProcess()->SaveToJson()->AsJson());
}

TEST_F(TOrviBizCodeBlockTest, clearing_empty_processes_looks_at_direct_children_only)
{
    Block.ReadFromJson(Json(R"({"objectProcess":{"subObjectProcessList":[{"destObject":"d","srcObject":" "},)"
                            R"({"destObject":"d","srcObject":"s","subObjectProcessList":[{}]},{"srcObject":"s"}]}})"));

    Block.ClearEmptyProcess();

    ASSERT_EQ(Block.ObjectProcess().Count(), 1);
    EXPECT_EQ(Block.ObjectProcess().First()->Count(), 1);

    Block.Caption = QStringLiteral("c");
    Block.Clear();

    EXPECT_EQ(Block.Caption, QString());
    EXPECT_EQ(Block.ObjectProcess().Count(), 0);
    EXPECT_EQ(ActionTypes(Block.ObjectProcess()).join(u','), QStringLiteral("onCreate,onUpdate,onDelete"));
}

TEST(GetCodeActionTypeCaption, the_three_actions_have_captions)
{
    EXPECT_EQ(GetCodeActionTypeCaption(QStringLiteral("onCreate")), QStringLiteral("新建"));
    EXPECT_EQ(GetCodeActionTypeCaption(QStringLiteral("onUpdate")), QStringLiteral("更新"));
    EXPECT_EQ(GetCodeActionTypeCaption(QStringLiteral("onDelete")), QStringLiteral("删除"));
    EXPECT_EQ(GetCodeActionTypeCaption(QStringLiteral("ondelete")), QStringLiteral("ondelete"));
}
