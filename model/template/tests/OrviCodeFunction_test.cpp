#include "OrviCodeFunction.h"

#include "../../bizdata/tests/OrviModelTest.h"
#include "ModelRegistration.h"

#include <gtest/gtest.h>

using modeltest::Json;

namespace {

class TOrviCodeFunctionTest : public ::testing::Test
{
protected:
    void SetUp() override { RegisterModelClasses(); }

    // The functions read from a function list text.
    TOrviCodeFuncManager &Read(const char *AFunctions)
    {
        Functions.ReadFromJson(Json(AFunctions));
        return Functions;
    }
    QString Params(int AIndex) const
    {
        return Functions.Items(AIndex)->SaveToJson()->Get(QStringLiteral("functionParam"))->AsJson();
    }

    TOrviCodeFuncManager Functions;
};

} // namespace

TEST_F(TOrviCodeFunctionTest, the_register_knows_the_nine_kinds_and_unknown_words_are_skipped)
{
    Read(R"([{"functionName":"doInsert"},{"functionName":"doUpdate"},{"functionName":"doDelete"},)"
         R"({"functionName":"doPrompt"},{"functionName":"x"},{"functionName":"DoDelete"},)"
         R"({"functionName":"doStartWorkflow"},{"functionName":"doStartProcess"},{"functionName":"doEndProcess"},)"
         R"({"functionName":"doDeleteProcess"},{"functionName":"doDeepDelete"}])");

    QStringList names;
    for (const TOrviCodeFunction *function : Functions)
        names << function->GetName();
    EXPECT_EQ(names.join(u','), QStringLiteral("doInsert,doUpdate,doDelete,doPrompt,doStartWorkflow,doStartProcess,"
                                               "doEndProcess,doDeleteProcess,doDeepDelete"));
}

TEST_F(TOrviCodeFunctionTest, an_insert_writes_an_empty_match_and_older_expressions_as_version_2)
{
    Read(R"([{"functionName":"doInsert","functionParam":{"destMatch":"x",)"
         R"("setValue":[{"destProp":" 金额 ","expression":"1"}]}}])");

    auto &insert = *static_cast<TOrviInsertObjFunc *>(Functions.First());
    const TOrviPropExpression *amount = insert.CreatePropManager().First();
    EXPECT_EQ(amount->DestProp, QStringLiteral("金额"));
    EXPECT_TRUE(amount->OnlyExecuteWhenInsert);
    ASSERT_EQ(amount->Count(), 1);
    EXPECT_EQ(amount->First()->Condition, QStringLiteral("true"));
    EXPECT_EQ(Params(0), QStringLiteral(R"({"destMatch":"","setValue":[{"destProp":"金额","onlyExecuteWhenInsert":true,)"
                                        R"("expressionList":[{"condition":"true","expression":"1"}]}],"version":2})"));
}

TEST_F(TOrviCodeFunctionTest, an_update_without_the_insert_flag_writes_it_false)
{
    Read(R"([{"functionName":"doUpdate","functionParam":{"destMatch":"a=b","version":2,)"
         R"("setValue":[{"destProp":"x","onlyExecuteWhenInsert":false,"expressionList":[{"condition":" c ","expression":"e"}]}]}}])");

    EXPECT_EQ(Params(0), QStringLiteral(R"({"destMatch":"a=b","isInsertWhenNotExist":false,"setValue":[{"destProp":"x",)"
                                        R"("onlyExecuteWhenInsert":false,"expressionList":[{"condition":"c","expression":"e"}]}],)"
                                        R"("version":2})"));
}

TEST_F(TOrviCodeFunctionTest, a_started_process_always_names_its_process_template)
{
    struct TCase
    {
        const char *SetValue;
        const char *Written;
    };
    const TCase cases[] = {
        {R"([{"destProp":"x","expressionList":[{"condition":"true","expression":"1"}]}])",
         R"([{"destProp":"processTemplateName","onlyExecuteWhenInsert":false,"expressionList":[]}])"},
        {R"([{"destProp":"ProcessTemplateName","expressionList":[{"condition":"true","expression":"1"}]}])",
         R"([{"destProp":"processTemplateName","onlyExecuteWhenInsert":false,"expressionList":[]}])"},
        {R"([{"destProp":"processTemplateName","expressionList":[{"condition":"true","expression":"\"p\""}]},)"
         R"({"destProp":"x","expressionList":[]}])",
         R"([{"destProp":"processTemplateName","onlyExecuteWhenInsert":true,)"
         R"("expressionList":[{"condition":"true","expression":"\"p\""}]},)"
         R"({"destProp":"x","onlyExecuteWhenInsert":true,"expressionList":[]}])"},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.SetValue);
        Read((std::string(R"([{"functionName":"doStartProcess","functionParam":{"version":2,"setValue":)") + c.SetValue +
              "}}]")
                 .c_str());
        auto &process = *static_cast<TOrviStartProcessFunc *>(Functions.First());

        EXPECT_EQ(process.PropExpressionManager().First()->DestProp, QStringLiteral("流程模板名称"));
        EXPECT_EQ(Functions.First()->SaveToJson()->Get(QStringLiteral("functionParam"))->Get(QStringLiteral("setValue"))->AsJson(),
                  QString::fromUtf8(c.Written));
    }
}

TEST_F(TOrviCodeFunctionTest, a_started_workflow_shows_sign_words_and_stores_them_unchanged)
{
    Read(R"([{"functionName":"doStartWorkflow","functionParam":{"destMatch":"m","setValue":[)"
         R"({"destProp":"operator","expressionList":[{"condition":" true ","expression":"a"}]},)"
         R"({"destProp":"other","expressionList":[{"condition":"true","expression":"b"}]}]}},)"
         R"({"functionName":"doStartWorkflow","functionParam":{"setValue":[{"destProp":"actionType",)"
         R"("expressionList":[{"condition":"true","expression":"\"notify\""},{"condition":"x","expression":"y"}]}]}}])");
    auto &first = *static_cast<TOrviStartWorkflowFunc *>(Functions.Items(0));
    auto &second = *static_cast<TOrviStartWorkflowFunc *>(Functions.Items(1));

    EXPECT_EQ(first.WorkflowPropManager().ActionType().Count(), 0);
    EXPECT_EQ(second.WorkflowPropManager().ActionType().First()->Expression, QStringLiteral("通知"));
    EXPECT_EQ(Params(0), QStringLiteral(R"({"destMatch":"m","setValue":[{"destProp":"actionType","expressionList":[]},)"
                                        R"({"destProp":"operator","expressionList":[{"condition":" true ","expression":"a"}]},)"
                                        R"({"destProp":"carbonCopy","expressionList":[]}]})"));
    EXPECT_EQ(Params(1), QStringLiteral(R"({"destMatch":"","setValue":[{"destProp":"actionType","expressionList":[)"
                                        R"({"condition":"true","expression":"\"notify\""},{"condition":"x","expression":"y"}]},)"
                                        R"({"destProp":"operator","expressionList":[]},)"
                                        R"({"destProp":"carbonCopy","expressionList":[]}]})"));

    first.Clear();

    ASSERT_EQ(first.WorkflowPropManager().ActionType().Count(), 1);
    EXPECT_EQ(first.WorkflowPropManager().ActionType().First()->Expression, QStringLiteral("审批"));
    EXPECT_EQ(first.WorkflowPropManager().OpearteMan().Count(), 0);
}

TEST_F(TOrviCodeFunctionTest, copies_come_only_from_the_same_kind)
{
    Read(R"([{"functionName":"doUpdate","functionParam":{"destMatch":"m","isInsertWhenNotExist":true,"version":2,)"
         R"("setValue":[{"destProp":"x","expressionList":[{"condition":"true","expression":"1"}]}]}},)"
         R"({"functionName":"doDelete","functionParam":{"destMatch":"d"}}])");
    TOrviEndProcessFunc end;

    const std::unique_ptr<TOrviCodeFunction> clone = Functions.First()->Clone();
    end.Assign(*Functions.Items(1));

    EXPECT_EQ(clone->SaveToJson()->AsJson(), Functions.First()->SaveToJson()->AsJson());
    EXPECT_EQ(end.DestMatch, QString());
}

TEST_F(TOrviCodeFunctionTest, renaming_reaches_matches_messages_and_every_pair)
{
    Read(R"([{"functionName":"doUpdate","functionParam":{"destMatch":"orders.a=1","version":2,)"
         R"("setValue":[{"destProp":"x","expressionList":[{"condition":"Orders.b>0","expression":"orders.c"}]}]}},)"
         R"({"functionName":"doPrompt","functionParam":{"msg":"orders.d"}}])");

    Functions.ReplaceObjName(QStringLiteral("Orders"), QStringLiteral("Bills"));

    EXPECT_EQ(Params(0), QStringLiteral(R"({"destMatch":"Bills.a=1","isInsertWhenNotExist":false,"setValue":[{"destProp":"x",)"
                                        R"("onlyExecuteWhenInsert":true,"expressionList":[{"condition":"Bills.b>0",)"
                                        R"("expression":"Bills.c"}]}],"version":2})"));
    EXPECT_EQ(Params(1), QStringLiteral(R"({"msg":"Bills.d"})"));
}
