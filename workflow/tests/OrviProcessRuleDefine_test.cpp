// Process rules and their event and connection definitions as JSON.

#include "OrviBizFormula.h"
#include "OrviException.h"
#include "OrviNameValueItem.h"
#include "OrviProcessRuleDefine.h"
#include "OrviTaskBizDefine.h"

#include <gtest/gtest.h>

namespace {

QStringList RuleKeysOf(const plat::JsonPtr &AJo)
{
    QStringList result;
    for (const plat::TJsonMember &member : AJo->Members())
        result << member.Key;
    return result;
}

} // namespace

TEST(TOrviProcessRuleDefine, new_rule_writes_its_lists_after_the_template_keys)
{
    TOrviProcessRuleDefine rule;
    rule.SetName(QStringLiteral("请假流程"));

    const plat::JsonPtr jo = rule.SaveToJson();

    const QStringList keys = RuleKeysOf(jo);
    TOrviTemplate plain;
    plain.SetName(QStringLiteral("请假流程"));
    const QStringList templateKeys = RuleKeysOf(plain.SaveToJson());
    EXPECT_EQ(keys.mid(0, templateKeys.size()), templateKeys);
    EXPECT_EQ(keys.mid(templateKeys.size()),
              (QStringList{"eventList", "taskList", "connectionList", "startEventFormKey", "clientFormula", "privilegeList"}));
    EXPECT_EQ(jo->Get(QStringLiteral("eventList"))->AsJson(), QStringLiteral("[]"));
    EXPECT_EQ(jo->Get(QStringLiteral("taskList"))->AsJson(), QStringLiteral("[]"));
    EXPECT_EQ(jo->Get(QStringLiteral("connectionList"))->AsJson(), QStringLiteral("[]"));
    EXPECT_TRUE(rule.FormViewClassID.isEmpty());
    EXPECT_TRUE(rule.FormListViewClassID().isEmpty());
    EXPECT_FALSE(rule.IsNonpersistent);
}

TEST(TOrviProcessRuleDefine, reading_and_writing_keeps_every_list_in_order)
{
    TOrviProcessRuleDefine rule;
    rule.SetName(QStringLiteral("报销"));
    TOrviProcessItemBizInfo &items = rule.ProcessItemBizInfo();
    TOrviEventBizDefine *start = items.EventManager().GetByID(QStringLiteral("S1"));
    start->FormTemplateName = QStringLiteral("报销单");
    start->VariableConfig().AddItem(QStringLiteral("金额"), QStringLiteral("[金额]"));
    start->BizFormula().GetOnProcessStartEvent();
    items.EventManager().GetByID(QStringLiteral("E1"));
    items.TaskManager().AddTask(QStringLiteral("T2")).Caption = QStringLiteral("复核");
    items.TaskManager().AddTask(QStringLiteral("T1")).Caption = QStringLiteral("审批");
    items.ConnectionManager().GetByID(QStringLiteral("F2"))->Condtion = QStringLiteral("[金额]>100");
    items.ConnectionManager().GetByID(QStringLiteral("F1"));
    rule.StartEventTemplateName = QStringLiteral("报销单");
    const plat::JsonPtr saved = rule.SaveToJson();

    TOrviProcessRuleDefine readBack;
    readBack.ReadFromJson(plat::TJsonNode::Parse(saved->AsJson()));

    EXPECT_EQ(readBack.SaveToJson()->AsJson(), saved->AsJson());
    TOrviProcessItemBizInfo &readItems = readBack.ProcessItemBizInfo();
    ASSERT_EQ(readItems.TaskManager().Count(), 2);
    EXPECT_EQ(readItems.TaskManager().Items(0).LinkItemId, QStringLiteral("T2"));
    EXPECT_EQ(readItems.ConnectionManager().Items(0).Condtion, QStringLiteral("[金额]>100"));
    EXPECT_EQ(readItems.EventManager().Items(0).VariableConfig().Count(), 1);
    EXPECT_EQ(readBack.StartEventTemplateName, QStringLiteral("报销单"));
    EXPECT_EQ(saved->Get(QStringLiteral("connectionList"))->At(0)->AsJson(),
              QStringLiteral("{\"condition\":\"[金额]>100\",\"id\":\"F2\"}"));
}

TEST(TOrviEventBizDefine, bare_event_writes_only_form_and_id)
{
    TOrviEventBizDefine event;
    event.FormTemplateName = QStringLiteral("请假单");
    event.LinkItemId = QStringLiteral("S1");

    EXPECT_EQ(event.SaveToJson()->AsJson(), QStringLiteral("{\"formTemplateName\":\"请假单\",\"id\":\"S1\"}"));
}

TEST(TOrviEventBizDefine, variable_without_name_fails_with_the_entry)
{
    TOrviEventBizDefineManager events;

    try {
        events.ReadFromJson(plat::TJsonNode::Parse(QStringLiteral(R"([{"id":"S1","variableConfig":[{"value":"1"}]}])")));
        FAIL() << "no error";
    } catch (const EOrviException &E) {
        EXPECT_TRUE(E.Message().startsWith(QStringLiteral("数据格式不正确,请联系开发人员检查! 内容:")));
        EXPECT_TRUE(E.Message().contains(QStringLiteral("\"value\"")));
    }
}

TEST(TOrviProcessBizDefineManager, events_and_connections_find_the_first_and_delete_the_last)
{
    TOrviConnectionManager connections;
    connections.GetByID(QStringLiteral("F1"))->Condtion = QStringLiteral("first");
    connections.ReadFromJson(plat::TJsonNode::Parse(
        QStringLiteral(R"([{"id":"F1","condition":"a"},{"id":"F2"},{"id":"F1","condition":"b"}])")));

    EXPECT_EQ(connections.FindByID(QStringLiteral("F1"))->Condtion, QStringLiteral("a"));
    connections.DelByID(QStringLiteral("F1"));
    ASSERT_EQ(connections.Count(), 2);
    EXPECT_EQ(connections.Items(0).Condtion, QStringLiteral("a"));
    TOrviConnectionBizDefine *created = connections.GetByID(QStringLiteral("F3"));
    EXPECT_EQ(created, &connections.Items(2));
    connections.ReadFromJson(nullptr);
    EXPECT_EQ(connections.Count(), 0);
}
