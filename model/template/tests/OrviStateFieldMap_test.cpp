#include "OrviStateFieldMap.h"

#include "../../bizdata/tests/OrviModelTest.h"
#include "OrviException.h"

#include <gtest/gtest.h>

using modeltest::Json;
using modeltest::MessageOf;

namespace {

TOrviWorkFlowTaskTrigger &TaskTrigger(TOrviStateFieldMap &AField)
{
    return dynamic_cast<TOrviWorkFlowTaskTrigger &>(*AField.Trigger());
}

// The keys of a document after the field map's own ones.
QStringList KeysAfter(const plat::JsonPtr &ADocument, const char *AKey)
{
    QStringList keys;
    bool after = false;
    for (const plat::TJsonMember &member : ADocument->Members()) {
        if (after)
            keys << member.Key;
        after = after || member.Key == QString::fromUtf8(AKey);
    }
    return keys;
}

} // namespace

TEST(TOrviStateFieldMap, without_server_configuration_only_the_trigger_type_travels)
{
    TOrviStateFieldMap field;
    field.SetName(QStringLiteral("f1"));
    field.DoCaption = QStringLiteral("审核");
    field.CancelCaption = QStringLiteral("取消审核");
    field.Col = 3;
    field.Row = 4;
    field.SetTriggerType(lttByWorkflowTask);
    field.SetTriggerType(lttManual);

    const plat::JsonPtr saved = field.SaveToJson(false, false, false);

    EXPECT_EQ(field.GetFieldKind(), lfkState);
    EXPECT_EQ(saved->GetString(QStringLiteral("fieldKind")), "stateField");
    EXPECT_EQ(saved->GetInteger(QStringLiteral("col")), -1);
    EXPECT_EQ(saved->GetInteger(QStringLiteral("row")), -1);
    EXPECT_EQ(saved->GetString(QStringLiteral("doCaption")), "审核");
    EXPECT_EQ(saved->GetString(QStringLiteral("cancelCaption")), "取消审核");
    EXPECT_EQ(saved->GetString(QStringLiteral("triggerType ")), "byManual");
    EXPECT_FALSE(saved->Contains(QStringLiteral("byWorkflowTask")));
}

// Placed on a cell of a grid, a state field is saved at that cell, so the
// form can bind it; read back, it is there again.
TEST(TOrviStateFieldMap, a_state_field_placed_on_a_grid_keeps_its_cell)
{
    TOrviStateFieldMap field;
    field.SetName(QStringLiteral("f1"));
    field.Col = 3;
    field.Row = 4;
    field.SetGridName(QStringLiteral("main"));

    const plat::JsonPtr saved = field.SaveToJson(false, false, true);
    TOrviStateFieldMap read;
    read.ReadFromJson(saved, true, true);

    EXPECT_EQ(saved->GetString(QStringLiteral("gridName")), "main");
    EXPECT_EQ(saved->GetInteger(QStringLiteral("col")), 3);
    EXPECT_EQ(saved->GetInteger(QStringLiteral("row")), 4);
    EXPECT_EQ(read.Col, 3);
    EXPECT_EQ(read.Row, 4);
    EXPECT_EQ(read.GridName(), "main");
}

TEST(TOrviStateFieldMap, read_without_control_configuration_it_has_a_type_but_no_trigger)
{
    const struct
    {
        const char *Document;
        TOrviTriggerType Type;
    } cases[] = {
        {R"({"name":"s","triggerType ":"BYWORKFLOWTASK","col":2,"row":5})", lttByWorkflowTask},
        {R"({"name":"s","triggerType":"byWorkflowTask"})", lttManual},
    };
    for (const auto &example : cases) {
        SCOPED_TRACE(example.Document);
        TOrviStateFieldMap field;

        field.ReadFromJson(Json(example.Document), false, false);

        EXPECT_EQ(field.TriggerType(), example.Type);
        EXPECT_EQ(field.Trigger(), nullptr);
    }
}

TEST(TOrviStateFieldMap, a_workflow_trigger_is_written_whole_with_server_configuration)
{
    TOrviStateFieldMap field;
    field.SetName(QStringLiteral("s"));
    field.SetTriggerType(lttByWorkflowTask);
    TaskTrigger(field).TaskActor().ByAccount().Account = QStringLiteral("admin");

    const plat::JsonPtr saved = field.SaveToJson(false, false, true);

    EXPECT_EQ(KeysAfter(saved, "cancelCaption"), (QStringList{QStringLiteral("triggerType "), QStringLiteral("byWorkflowTask")}));
    EXPECT_EQ(saved->GetString(QStringLiteral("triggerType ")), "byWorkflowTask");
    EXPECT_EQ(saved->Get(QStringLiteral("byWorkflowTask"))->AsJson(),
              R"({"undo":{"value":"常量.否"},"approval":[{"condition":"常量.是","value":"常量.是"}],)"
              R"("executionPoint":"atProcessFinish","taskActor":{"byRole":{"enabled":false,"roleList":[]},)"
              R"("byField":{"enabled":false,"field":"","identity":"userName"},)"
              R"("byAccount":{"enabled":false,"account":"admin"}}})");
}

TEST(TOrviStateFieldMap, saving_with_server_configuration_makes_the_missing_trigger)
{
    TOrviStateFieldMap field;
    field.ReadFromJson(Json(R"({"name":"s","triggerType ":"byWorkflowTask"})"), false, false);

    const plat::JsonPtr saved = field.SaveToJson(false, false, true);

    ASSERT_NE(field.Trigger(), nullptr);
    EXPECT_EQ(field.Trigger()->TriggerType(), lttByWorkflowTask);
    EXPECT_TRUE(saved->Contains(QStringLiteral("byWorkflowTask")));
}

TEST(TOrviStateFieldMap, at_process_start_the_task_actor_is_neither_written_nor_read)
{
    TOrviStateFieldMap field;

    field.ReadFromJson(Json(R"({"name":"s","triggerType ":"byWorkflowTask","byWorkflowTask":{)"
                            R"("executionPoint":"ATPROCESSSTART","approval":[],)"
                            R"("taskActor":{"byAccount":{"enabled":true,"account":"a"}}}})"),
                       true, true);
    const plat::JsonPtr saved = field.SaveToJson(false, false, true);

    EXPECT_EQ(TaskTrigger(field).ExecutionPoint, tepAtProcessStart);
    EXPECT_FALSE(TaskTrigger(field).TaskActor().ByAccount().Enabled);
    EXPECT_EQ(TaskTrigger(field).Approval().Count(), 1);
    EXPECT_FALSE(saved->Get(QStringLiteral("byWorkflowTask"))->Contains(QStringLiteral("taskActor")));
}

TEST(TOrviStateFieldMap, setting_the_same_trigger_type_keeps_the_trigger)
{
    TOrviStateFieldMap field;
    field.SetTriggerType(lttByWorkflowTask);
    const TOrviStateTrigger *first = field.Trigger();

    field.SetTriggerType(lttByWorkflowTask);

    EXPECT_EQ(field.Trigger(), first);
    EXPECT_EQ(MessageOf([&] { field.SetTriggerType(TOrviTriggerType(7)); }),
              "在设置TriggerType时未处理7枚举变量，请联系开发人员检查");
    EXPECT_EQ(MessageOf([] { TOrviTiggerExecutionPointHelper::GetExecutionPointStr(TOrviTriggerExecutionPoint(3)); }),
              "在保存执行时机时未处理3枚举变量，请联系开发人员检查");
}

TEST(TOrviStateFieldMap, simple_assign_copies_the_trigger_but_not_the_approval)
{
    TOrviStateFieldMap source;
    source.DoCaption = QStringLiteral("do");
    source.SetTriggerType(lttByWorkflowTask);
    TaskTrigger(source).ExecutionPoint = tepAtProcessing;
    TaskTrigger(source).TaskActor().ByField().Field = QStringLiteral("申请人");
    TaskTrigger(source).Approval().Clear();
    TOrviStateFieldMap target;
    TOrviDataFieldMap dataField;

    target.SimpleAssign(source);

    EXPECT_EQ(target.DoCaption, "do");
    EXPECT_EQ(TaskTrigger(target).ExecutionPoint, tepAtProcessing);
    EXPECT_EQ(TaskTrigger(target).TaskActor().ByField().Field, "申请人");
    EXPECT_EQ(TaskTrigger(target).Approval().Count(), 1);
    EXPECT_EQ(MessageOf([&] { target.SimpleAssign(dataField); }), "复制字段类型非State FieldMap,请检查!");
}
