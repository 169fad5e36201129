#include "OrviSimpleWorkflowDefine.h"

#include "../../bizdata/tests/OrviModelTest.h"
#include "OrviBizClassLoader.h"
#include "OrviFieldMap.h"
#include "OrviQueryFuncDataSrc.h"
#include "TestFieldResolver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using modeltest::Json;
using modeltest::MessageOf;

namespace {

class TOrviSimpleWorkflowDefineTest : public ::testing::Test
{
protected:
    void SetUp() override { Define.InitFieldHelper(&Fields); }
    QString Saved(const char *AKey) const
    {
        return Define.SaveToJson()->Get(QString::fromUtf8(AKey))->AsJson();
    }

    modeltest::TTestFieldResolver Fields;
    TOrviSimpleWorkflowDefine Define;
};

} // namespace

TEST_F(TOrviSimpleWorkflowDefineTest, an_unversioned_task_array_is_written_as_version_2)
{
    Define.ReadFromJson(Json(R"({"enable":true,"summaryExpress":"s","taskList":[{"caption":"审核","userAccount":"a1"}]})"));

    EXPECT_EQ(Define.SaveToJson()->AsJson(),
              QStringLiteral(R"({"enable":true,"summaryExpress":"s","version":2,"type":"simple","user":{},)"
                             R"("isSendEmail":false,"isSendSMS":false,"isLockFormAfterFinish":false,)"
                             R"("completeButtonCaption":"","startButtonCaption":"","actionType":"",)"
                             R"("taskList":{"itemList":[{"caption":"审核","actionType":"review","isSendEmail":false,)"
                             R"("isSendSMS":false,"completeButtonCaption":"","userAccount":"a1"}],"stateField":""}})"));
}

TEST_F(TOrviSimpleWorkflowDefineTest, sign_type_words_are_exact_and_unknown_task_words_read_as_review)
{
    Define.ReadFromJson(Json(R"({"version":2,"actionType":"Review","taskList":{"itemList":[{"actionType":"x"},)"
                             R"({"actionType":"notify"}]}})"));

    EXPECT_TRUE(Define.NoSignType);
    EXPECT_EQ(Saved("actionType"), QStringLiteral(R"("")"));
    EXPECT_EQ(Define.TaskManager().Items(0)->SignType, sstReview);
    EXPECT_EQ(Define.TaskManager().Items(1)->SignType, sstNotify);

    Define.ReadFromJson(Json(R"({"actionType":"counterSign"})"));

    EXPECT_FALSE(Define.NoSignType);
    EXPECT_EQ(Saved("actionType"), QStringLiteral(R"("counterSign")"));
}

TEST_F(TOrviSimpleWorkflowDefineTest, a_task_with_a_user_field_is_written_without_its_account)
{
    Fields.AddField(QStringLiteral("审批人"));
    TOrviFieldMap *state = Fields.AddField(QStringLiteral("状态"));

    Define.ReadFromJson(Json(R"({"version":2,"taskList":{"itemList":[{"userField":"本表单.审批人","userAccount":"a1"},)"
                             R"({"userField":"本表单.无","userAccount":"a2"}],"stateField":"本表单.状态"}})"));

    EXPECT_EQ(Define.TaskManager().StateField(), state);
    EXPECT_EQ(Define.TaskManager().SaveToJsonV0()->AsJson(),
              QStringLiteral(R"([{"caption":"","actionType":"review","isSendEmail":false,"isSendSMS":false,)"
                             R"("completeButtonCaption":"","userField":"本表单.审批人"},)"
                             R"({"caption":"","actionType":"review","isSendEmail":false,"isSendSMS":false,)"
                             R"("completeButtonCaption":"","userAccount":"a2"}])"));
    EXPECT_EQ(Saved("taskList"), QStringLiteral(R"({"itemList":)") + Define.TaskManager().SaveToJsonV0()->AsJson() +
                                     QStringLiteral(R"(,"stateField":"状态"})"));
}

TEST_F(TOrviSimpleWorkflowDefineTest, freed_fields_take_their_task_and_the_state_binding_with_them)
{
    TOrviFieldMap *user = Fields.AddField(QStringLiteral("审批人"));
    TOrviFieldMap *state = Fields.AddField(QStringLiteral("状态"));
    Define.ReadFromJson(Json(R"({"version":2,"taskList":{"itemList":[{"caption":"一","userField":"本表单.审批人"},)"
                             R"({"caption":"二"}],"stateField":"本表单.状态"}})"));

    Fields.FreeField(user);
    Fields.FreeField(state);

    ASSERT_EQ(Define.TaskManager().Count(), 1);
    EXPECT_EQ(Define.TaskManager().First()->Caption, QStringLiteral("二"));
    EXPECT_EQ(Define.TaskManager().StateField(), nullptr);
    EXPECT_EQ(Define.SaveToJson()->Get(QStringLiteral("taskList"))->GetString(QStringLiteral("stateField")), QString());
}

TEST_F(TOrviSimpleWorkflowDefineTest, an_older_user_data_spec_id_is_written_as_a_user_source)
{
    Define.ReadFromJson(Json(R"({"version":2,"userDataSpecId":"u1","user":{}})"));

    const plat::JsonPtr saved = Define.SaveToJson();
    const plat::JsonPtr source = saved->Get(QStringLiteral("user"))->Get(QStringLiteral("srcObject"));

    EXPECT_EQ(Define.UserDataSpecID, QStringLiteral("u1"));
    EXPECT_FALSE(saved->Contains(QStringLiteral("userDataSpecId")));
    ASSERT_TRUE(source);
    EXPECT_EQ(source->GetString(QStringLiteral("type")), QStringLiteral("templateFunction"));
    EXPECT_EQ(source->GetString(QStringLiteral("functionName")), QStringLiteral("u1"));
    EXPECT_EQ(source->GetInteger(QStringLiteral("functionType")), lrtListSelect);
}

TEST_F(TOrviSimpleWorkflowDefineTest, optional_keys_keep_what_the_definition_had)
{
    Define.IsSendEmail = true;
    Define.StartBtnCaption = QStringLiteral("发起");
    Define.IsLockFormAfterFinish = true;

    Define.ReadFromJson(Json(R"({"isSendSMS":true})"));

    EXPECT_TRUE(Define.IsSendEmail);
    EXPECT_TRUE(Define.IsSendSMS);
    EXPECT_EQ(Define.StartBtnCaption, QStringLiteral("发起"));
    EXPECT_FALSE(Define.IsLockFormAfterFinish);
}

TEST_F(TOrviSimpleWorkflowDefineTest, task_captions_exist_only_inside_the_task_list)
{
    Define.ReadFromJson(Json(R"({"taskList":[{"caption":"一"},{"caption":"二"}]})"));
    QString caption = QStringLiteral("stale");

    EXPECT_FALSE(Define.GetTaskCaption(-1, caption));
    EXPECT_EQ(caption, QString());
    EXPECT_FALSE(Define.GetTaskCaption(2, caption));
    EXPECT_TRUE(Define.GetTaskCaption(1, caption));
    EXPECT_EQ(caption, QStringLiteral("二"));
}

TEST_F(TOrviSimpleWorkflowDefineTest, a_clone_writes_the_same_json)
{
    Fields.AddField(QStringLiteral("审批人"));
    Define.ReadFromJson(Json(R"({"enable":true,"actionType":"notify","isSendEmail":true,)"
                             R"("user":{"srcObject":{"type":"templateFunction","functionName":"emp","functionType":4}},)"
                             R"("taskList":[{"caption":"一","userField":"本表单.审批人","actionType":"counterSign"}]})"));

    const std::unique_ptr<TOrviWorkflowDefine> clone = Define.Clone();

    EXPECT_EQ(clone->SaveToJson()->AsJson(), Define.SaveToJson()->AsJson());
    EXPECT_TRUE(Define.SaveToJson()->AsJson().contains(QStringLiteral(R"("functionType":4)")));
}

TEST_F(TOrviSimpleWorkflowDefineTest, exchanging_tasks_swaps_only_listed_ones)
{
    TOrviWorkflowTask *first = Define.TaskManager().AddTask();
    Define.TaskManager().AddTask();
    TOrviWorkflowTask *third = Define.TaskManager().AddTask();
    TOrviWorkflowTask stranger;

    Define.TaskManager().ExchangeItem(first, third);
    Define.TaskManager().ExchangeItem(first, &stranger);

    EXPECT_EQ(Define.TaskManager().First(), third);
    EXPECT_EQ(Define.TaskManager().Last(), first);
    EXPECT_EQ(first->Owner(), &Define.TaskManager());
}

TEST(TOrviEndConditionHelper, words_and_a_value_outside_the_enumeration)
{
    EXPECT_EQ(TOrviEndConditionHelper::GetStr(lecVotes), QStringLiteral("votes"));
    EXPECT_TRUE(MessageOf([] { TOrviEndConditionHelper::GetStr(TOrviEndCondition(9)); })
                    .startsWith(QStringLiteral("在保存结束条件时未处理")));
}
