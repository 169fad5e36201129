// Task definitions as the rule's "taskList" stores them.

#include "OrviConditionExpression.h"
#include "OrviException.h"
#include "OrviRole.h"
#include "OrviTaskBizDefine.h"

#include <gtest/gtest.h>

namespace {

// The literals hold Chinese text in UTF-8, so they are decoded explicitly before parsing.
plat::JsonPtr TaskJo(const char *AText)
{
    return plat::TJsonNode::Parse(QString::fromUtf8(AText));
}

// Turns a failing read into its message so that a test can compare the exact text. Exceptions of
// another type are not caught and fail the test.
QString ErrorOfTaskRead(const char *AText)
{
    TOrviTaskBizDefineManager tasks;
    try {
        tasks.ReadFromJson(TaskJo(AText));
    } catch (const EOrviException &E) {
        return E.Message();
    }
    return QStringLiteral("no error");
}

// Replaces the task's execute with a jointly one and returns it for further settings. The cast is
// valid because that very type was set just before. The assignee owns the object, so the reference
// must not be used after the execute is replaced.
TOrviTaskJointlyExecute &MakeJointly(TOrviTaskBizDefine &ATask)
{
    ATask.Assignee().SetExecute(std::make_unique<TOrviTaskJointlyExecute>());
    return static_cast<TOrviTaskJointlyExecute &>(ATask.Assignee().Execute());
}

} // namespace

TEST(TOrviTaskBizDefine, new_task_writes_the_defaults)
{
    // A task with only an id and a caption shows which parts are written regardless and which are
    // left out while empty. bizFormula belongs to the first group; summaryExpression,
    // clientFormula and approvalRequirement to the second.
    TOrviTaskBizDefine task;
    task.LinkItemId = QStringLiteral("T1");
    task.Caption = QStringLiteral("审批");

    const plat::JsonPtr jo = task.SaveToJson();

    EXPECT_EQ(jo->Get(QStringLiteral("formConfig"))->AsJson(), QStringLiteral("{\"isUseStartEventForm\":true}"));
    const plat::JsonPtr assignee = jo->Get(QStringLiteral("assigneeConfig"));
    EXPECT_EQ(assignee->GetString(QStringLiteral("executeType")), QStringLiteral("preemptive"));
    EXPECT_EQ(assignee->GetString(QStringLiteral("activityType")), QStringLiteral("normal"));
    EXPECT_EQ(assignee->GetString(QStringLiteral("assigneeNotFound")), QStringLiteral("normal"));
    EXPECT_EQ(assignee->GetString(QStringLiteral("assigneeSameToLast")), QStringLiteral("normal"));
    EXPECT_TRUE(assignee->GetBoolean(QStringLiteral("isAllowPartTimePost")));
    EXPECT_FALSE(assignee->Contains(QStringLiteral("approvalRequirement")));
    EXPECT_TRUE(jo->Contains(QStringLiteral("bizFormula")));
    EXPECT_FALSE(jo->Contains(QStringLiteral("summaryExpression")));
    EXPECT_FALSE(jo->Contains(QStringLiteral("clientFormula")));
    // Comparing the joined keys checks their order as well, which separate Contains calls could
    // not do.
    QStringList keys;
    for (const plat::TJsonMember &member : jo->Members())
        keys << member.Key;
    EXPECT_EQ(keys.join(u','), QStringLiteral("id,name,formConfig,variableConfig,dataConfig,assigneeConfig,bizFormula"));
}

TEST(TOrviTaskBizDefine, summary_and_client_formula_are_written_when_present)
{
    TOrviTaskBizDefine task;
    // The blanks around the condition and the expression must be gone in the written form.
    task.SummaryExpression().AddItem(QStringLiteral(" true "), QStringLiteral(" [金额] "));
    task.SetClientFormula(TaskJo(R"({"version":1})"));

    const plat::JsonPtr jo = task.SaveToJson();

    EXPECT_EQ(jo->Get(QStringLiteral("summaryExpression"))->AsJson(),
              QStringLiteral("[{\"condition\":\"true\",\"expression\":\"[金额]\"}]"));
    EXPECT_EQ(jo->Get(QStringLiteral("clientFormula"))->AsJson(), QStringLiteral("{\"version\":1}"));
}

TEST(TOrviTaskBizDefine, other_form_reads_initial_values_only_for_new)
{
    struct Case
    {
        const char *ActionType;
        TOrviTaskActionType Expected;
        const char *ListKey;
    };
    // Only the exact lower-case word counts as new; "New" and null both fall back to edit. ListKey
    // is the list that is read for the resulting type, so the same field lands in the parameter
    // list either way.
    for (const Case &c : {Case{"\"new\"", tatNew, "initValueList"}, Case{"\"New\"", tatEdit, "matchList"},
                          Case{"\"edit\"", tatEdit, "matchList"}, Case{"null", tatEdit, "matchList"}}) {
        SCOPED_TRACE(c.ActionType);
        // The first placeholder has no quotes around it, so the table supplies them itself and can
        // also pass a bare null.
        const QString text = QStringLiteral(R"({"formConfig":{"isUseStartEventForm":false,"formTemplateName":"订单",)"
                                            R"("actionType":%1,"%2":[{"field":"客户","value":"[客户]"}]}})")
                                 .arg(QString::fromUtf8(c.ActionType), QString::fromUtf8(c.ListKey));
        TOrviTaskBizDefine task;

        task.ReadFromJson(plat::TJsonNode::Parse(text));

        OrviTaskBizDefine::TOrviActionForm &form = task.FormConfig().NewActionForm();
        EXPECT_FALSE(task.FormConfig().IsUseStartEventForm);
        EXPECT_EQ(form.FormTemplateName, QStringLiteral("订单"));
        EXPECT_EQ(form.ActionType, c.Expected);
        ASSERT_EQ(form.FieldParamList().Count(), 1);
        EXPECT_EQ(form.FieldParamList().Items(0).Name, QStringLiteral("客户"));
        const plat::JsonPtr written = task.FormConfig().SaveToJson();
        // Writing picks the key by the type that was read: a form stored as "New" goes out with
        // matchList.
        EXPECT_TRUE(written->Contains(QString::fromUtf8(c.Expected == tatNew ? "initValueList" : "matchList")));
    }
}

TEST(TOrviTaskBizDefine, fill_in_areas_skip_fields_without_name_and_unreadable_roles)
{
    TOrviTaskBizDefine task;

    // The first area has a field without a name, the second a role that is text instead of an
    // object, the third a role with an empty name. Bad roles cost an area its role, not its place,
    // so three areas remain, while the nameless field disappears.
    task.ReadFromJson(TaskJo(R"({"dataConfig":[
        {"role":{"name":"经理","orviId":"r1"},"filedEditConfig":[{"field":"","editable":true},
                                                              {"field":"金额","editable":true,"mustFill":true}]},
        {"role":"broken","filedEditConfig":[{"field":"备注","hidden":true}]},
        {"role":{"name":""},"filedEditConfig":[]}]})"));

    TOrviFormDataConfig &areas = task.DataConfig();
    ASSERT_EQ(areas.Count(), 3);
    EXPECT_EQ(areas.Items(0).RoleName(), QStringLiteral("经理"));
    // One of the two stored fields is left, so positions in the list need not match those in the
    // JSON.
    ASSERT_EQ(areas.Items(0).Count(), 1);
    TOrviFieldConfigItem *amount = areas.Items(0).FindFieldConfigItem(QStringLiteral("金额"));
    ASSERT_NE(amount, nullptr);
    EXPECT_TRUE(amount->Editable && amount->MustFill && !amount->Hidden);
    EXPECT_EQ(areas.Items(1).Role(), nullptr);
    EXPECT_TRUE(areas.Items(1).Items(0).Hidden);
    EXPECT_EQ(areas.Items(2).Role(), nullptr);
    // An area without a role leaves the key out instead of writing null, so reading and writing
    // again gives the same area.
    const plat::JsonPtr written = areas.SaveToJson();
    EXPECT_TRUE(written->At(0)->Contains(QStringLiteral("role")));
    EXPECT_FALSE(written->At(1)->Contains(QStringLiteral("role")));
    // Only hidden was stored, yet all four flags are written: a missing flag reads as false and is
    // spelled out from then on.
    EXPECT_EQ(written->At(1)->Get(QStringLiteral("filedEditConfig"))->AsJson(),
              QStringLiteral("[{\"field\":\"备注\",\"editable\":false,\"hidden\":true,\"mustFill\":false,"
                             "\"isClearWhenUndo\":false}]"));
}

TEST(TOrviTaskJointlyExecute, quantity_is_a_fraction_for_percentage_and_a_count_for_ballot)
{
    TOrviTaskBizDefine task;
    TOrviTaskJointlyExecute &jointly = MakeJointly(task);
    // In memory a percentage is kept as 50, in JSON as the fraction 0.5. Code that sets Quantity
    // must therefore pass 50 and not 0.5.
    jointly.EndCondition = percentage;
    jointly.Quantity = 50;

    // Saved before the settings change, because the same execute object is used for the ballot
    // case next.
    const plat::JsonPtr percentJo = task.Assignee().SaveToJson();
    jointly.EndCondition = lecBallot;
    // A ballot counts heads, so the fraction is cut off and not rounded: 3.7 is written as 3.
    jointly.Quantity = 3.7;
    const plat::JsonPtr ballotJo = task.Assignee().SaveToJson();

    EXPECT_EQ(percentJo->Get(QStringLiteral("jointlyRequirement"))->AsJson(),
              QStringLiteral("{\"quantity\":0.5,\"returnTo\":\"\",\"condition\":\"percentage\"}"));
    EXPECT_EQ(ballotJo->Get(QStringLiteral("jointlyRequirement"))->AsJson(),
              QStringLiteral("{\"quantity\":3,\"returnTo\":\"\",\"condition\":\"ballot\"}"));
    // Reading reverses the scaling, 0.5 back to 50, so repeated saving does not shrink the value.
    TOrviAssigneeConfig readBack;
    readBack.ReadFromJson(percentJo);
    ASSERT_EQ(readBack.ExecuteType(), tetJointly);
    EXPECT_EQ(static_cast<TOrviTaskJointlyExecute &>(readBack.Execute()).Quantity, 50);
    EXPECT_EQ(static_cast<TOrviTaskJointlyExecute &>(readBack.Execute()).EndCondition, percentage);
}

TEST(TOrviTaskExecute, execute_type_words)
{
    // "Candidate" is a second word for preemptive, read in any of these cases, and an empty word
    // means the same. Only a word that is neither known nor empty is an error.
    for (const char *word : {"Candidate", "CANDIDATE", "preemptive", "Preemptive", ""}) {
        SCOPED_TRACE(word);
        TOrviAssigneeConfig config;

        config.ReadFromJson(plat::TJsonNode::Parse(QStringLiteral("{\"executeType\":\"%1\"}").arg(QString::fromUtf8(word))));

        EXPECT_EQ(config.ExecuteType(), tetPreemptive);
    }
    EXPECT_EQ(TOrviTaskExecute::Build(TaskJo(R"({"executeType":"Jointly"})"))->ExecuteType(), tetJointly);
    // Goes through the manager to show that the error of a nested object reaches the caller with
    // the offending word in it.
    EXPECT_EQ(ErrorOfTaskRead(R"([{"assigneeConfig":{"executeType":"xyz"}}])"),
              QStringLiteral("有未能识别的执行类型[xyz],请联系开发人员检查!"));
}

TEST(TOrviAssigneeConfig, writing_an_unknown_execute_type_and_clearing_the_execute_fail)
{
    // The cast produces a value outside the enumeration. Writing must fail loudly with the number
    // in the message instead of storing a word that could not be read back.
    try {
        TOrviTaskExecuteTypeConverter::ToStr(static_cast<TOrviTaskExecuteType>(7));
        FAIL() << "no error";
    } catch (const EOrviException &E) {
        EXPECT_EQ(E.Message(), QStringLiteral("在保存任务执行方式时未处理7枚举变量，请联系开发人员检查"));
    }
    TOrviAssigneeConfig config;
    try {
        config.SetExecute(nullptr);
        FAIL() << "no error";
    } catch (const EOrviException &E) {
        EXPECT_EQ(E.Message(), QStringLiteral("不允许置空执行方式"));
    }
    // The refused call must leave the former execute in place, since other code calls Execute()
    // without expecting it to be missing.
    EXPECT_EQ(config.ExecuteType(), tetPreemptive);
}

TEST(TOrviAssigneeConfig, missing_object_clears_the_three_flags_and_makes_the_task_normal)
{
    TOrviAssigneeConfig config;
    // All values are moved away from what the read should produce, otherwise a read that did
    // nothing would pass as well.
    config.IsAllowEndProcess = config.IsAllowHandover = config.IsIntersectionCondition = true;
    config.ActivityType = atApproval;
    config.HandleOnAssigneeNotFound = hofAutoExecute;

    config.ReadFromJson(nullptr);

    EXPECT_FALSE(config.IsAllowEndProcess || config.IsAllowHandover || config.IsIntersectionCondition);
    EXPECT_EQ(config.ActivityType, atNormal);
    // A missing object is no full reset: this setting keeps the value it had before. Whoever
    // reuses a config for a second read has to expect such leftovers.
    EXPECT_EQ(config.HandleOnAssigneeNotFound, hofAutoExecute);
}

TEST(TOrviApprovalRequirement, assignment_node_reads_text_or_array_and_writes_the_array)
{
    // The node id may be stored as plain text or as an array with one entry. Both are read alike,
    // and writing settles on the array and on the identity word with a small first letter.
    for (const char *node : {R"("T1")", R"(["T1"])"}) {
        SCOPED_TRACE(node);
        TOrviApprovalRequirement requirement;

        requirement.ReadFromJson(plat::TJsonNode::Parse(
            QStringLiteral(R"({"approvalRejectPath":{"identity":"AssignmentNode","assignmentNode":%1}})")
                .arg(QString::fromUtf8(node))));

        EXPECT_EQ(requirement.RejectReturnType, arAssignmentNode);
        EXPECT_EQ(requirement.AssignmentTaskID, QStringLiteral("T1"));
        EXPECT_EQ(requirement.SaveToJson()->AsJson(),
                  QStringLiteral(R"({"approvalRejectPath":{"identity":"assignmentNode","assignmentNode":["T1"]}})"));
    }
    // An empty array gives no id, and the key is then dropped on writing while the identity stays.
    TOrviApprovalRequirement empty;
    empty.ReadFromJson(TaskJo(R"({"approvalRejectPath":{"identity":"assignmentNode","assignmentNode":[]}})"));
    EXPECT_EQ(empty.SaveToJson()->AsJson(), QStringLiteral(R"({"approvalRejectPath":{"identity":"assignmentNode"}})"));
}

TEST(TOrviApprovalRequirement, unknown_identity_fails_and_no_path_is_the_previous_node)
{
    EXPECT_EQ(ErrorOfTaskRead(R"([{"assigneeConfig":{"activityType":"approval",
              "approvalRequirement":{"approvalRejectPath":{"identity":"sideways"}}}}])"),
              QStringLiteral("加载回退节点方式出错：有未知节点方式[sideways]"));
    TOrviApprovalRequirement requirement;
    // Set to something other than the expected result, so that the read with no path visibly
    // changes it to the previous node.
    requirement.RejectReturnType = arAllPassedNodes;

    requirement.ReadFromJson(TaskJo("{}"));

    EXPECT_EQ(requirement.RejectReturnType, arPreviousNode);
}

TEST(TOrviTaskBizDefineManager, reading_binds_links_and_clears_ids_naming_no_task)
{
    TOrviTaskBizDefineManager tasks;

    // T2 points to the existing T1 in both of its links. T3 points to T9 and T8, which no task
    // bears, once as plain text and once inside the jointly requirement.
    tasks.ReadFromJson(TaskJo(R"([
        {"id":"T1","name":"起草"},
        {"id":"T2","assigneeConfig":{"executeType":"jointly","jointlyRequirement":{"condition":"ballot","quantity":2,"returnTo":"T1"},
            "activityType":"approval","approvalRequirement":{"approvalRejectPath":{"identity":"assignmentNode","assignmentNode":["T1"]}}}},
        {"id":"T3","assigneeConfig":{"executeType":"jointly","jointlyRequirement":{"returnTo":"T9"},
            "activityType":"approval","approvalRequirement":{"approvalRejectPath":{"identity":"assignmentNode","assignmentNode":"T8"}}}}])"));

    ASSERT_EQ(tasks.Count(), 3);
    TOrviTaskBizDefine *first = tasks.FindByID(QStringLiteral("T1"));
    TOrviAssigneeConfig &second = tasks.Items(1).Assignee();
    // After the read the links are pointers to the task itself, not just matching ids.
    EXPECT_EQ(static_cast<TOrviTaskJointlyExecute &>(second.Execute()).ReturnTo(), first);
    EXPECT_EQ(second.ApprovalRequirement().AssignmentTask(), first);
    TOrviAssigneeConfig &third = tasks.Items(2).Assignee();
    // An id that names no task is emptied, so a later save cannot write a link that leads nowhere.
    EXPECT_EQ(static_cast<TOrviTaskJointlyExecute &>(third.Execute()).ReturnToTaskID, QString());
    EXPECT_EQ(third.ApprovalRequirement().AssignmentTaskID, QString());
}

TEST(TOrviTaskBizDefineManager, lookups_take_the_last_and_removing_a_task_clears_its_links)
{
    TOrviTaskBizDefineManager tasks;
    // Ids are not checked for duplicates on adding. These references are used after further tasks
    // are added, so the manager must not move existing tasks in memory.
    TOrviTaskBizDefine &older = tasks.AddTask(QStringLiteral("T1"));
    TOrviTaskBizDefine &newer = tasks.AddTask(QStringLiteral("T1"));
    TOrviTaskBizDefine &linker = tasks.AddTask(QStringLiteral("T2"));
    // Setting the pointer also fills the id beside it, which is what gets saved.
    MakeJointly(linker).SetReturnTo(&newer);
    linker.Assignee().ApprovalRequirement().SetAssignmentTask(&newer);

    EXPECT_EQ(tasks.FindByID(QStringLiteral("T1")), &newer);
    EXPECT_EQ(tasks.GetByID(QStringLiteral("T1")), &newer);
    EXPECT_EQ(static_cast<TOrviTaskJointlyExecute &>(linker.Assignee().Execute()).ReturnToTaskID, QStringLiteral("T1"));
    // Removes the last task with this id, the same one the lookups return, so the older T1 stays.
    // The reference to the removed task is not used from here on.
    tasks.DelByID(QStringLiteral("T1"));

    ASSERT_EQ(tasks.Count(), 2);
    EXPECT_EQ(&tasks.Items(0), &older);
    auto &jointly = static_cast<TOrviTaskJointlyExecute &>(linker.Assignee().Execute());
    // Pointer and id are both cleared although another T1 still exists; the link is not moved over
    // to it.
    EXPECT_EQ(jointly.ReturnTo(), nullptr);
    EXPECT_EQ(jointly.ReturnToTaskID, QString());
    EXPECT_EQ(linker.Assignee().ApprovalRequirement().AssignmentTask(), nullptr);
    EXPECT_EQ(linker.Assignee().ApprovalRequirement().AssignmentTaskID, QString());
    // GetByID adds a task at the end when the id is unknown, so it is the wrong call for a mere
    // check. Deleting an unknown id changes nothing.
    TOrviTaskBizDefine *created = tasks.GetByID(QStringLiteral("T5"));
    EXPECT_EQ(tasks.Count(), 3);
    EXPECT_EQ(&tasks.Items(2), created);
    tasks.DelByID(QStringLiteral("nothing"));
    EXPECT_EQ(tasks.Count(), 3);
}

TEST(TOrviTaskBizDefine, clone_carries_links_as_ids_and_assign_keeps_id_summary_and_form)
{
    TOrviTaskBizDefineManager tasks;
    TOrviTaskBizDefine &target = tasks.AddTask(QStringLiteral("T1"));
    TOrviTaskBizDefine &source = tasks.AddTask(QStringLiteral("T2"));
    source.Caption = QStringLiteral("复核");
    // The link from source to target is made so that the clone has one to carry.
    MakeJointly(source).SetReturnTo(&target);
    source.VariableManager().AddItem(QStringLiteral("通过"), QStringLiteral("true"));
    // Differs from the default, so the check on the target's form shows whether the form was
    // copied.
    source.FormConfig().IsUseStartEventForm = false;
    source.SetClientFormula(TaskJo(R"({"version":1})"));
    target.SummaryExpression().SetExpression(QStringLiteral("[标题]"));

    // The clone keeps the id T1 but a null pointer, so its link has to be bound again before
    // ReturnTo can be used.
    const std::unique_ptr<TOrviTaskBizDefine> clone = source.Clone();
    // Takes over caption, variables, assignee and client formula from the source. The target keeps
    // its own id, summary and form, so links that name T1 remain right.
    target.AssignNoFormConfig(source);

    auto &clonedExecute = static_cast<TOrviTaskJointlyExecute &>(clone->Assignee().Execute());
    EXPECT_EQ(clonedExecute.ReturnTo(), nullptr);
    EXPECT_EQ(clonedExecute.ReturnToTaskID, QStringLiteral("T1"));
    EXPECT_EQ(target.LinkItemId, QStringLiteral("T1"));
    EXPECT_EQ(target.Caption, QStringLiteral("复核"));
    EXPECT_EQ(target.SummaryExpression().Expression(), QStringLiteral("[标题]"));
    EXPECT_TRUE(target.FormConfig().IsUseStartEventForm);
    EXPECT_EQ(target.VariableManager().Count(), 1);
    EXPECT_EQ(target.Assignee().ExecuteType(), tetJointly);
    ASSERT_TRUE(target.ClientFormula());
    // The pointers differ, so the two tasks do not share one JSON node and a change to one formula
    // does not reach the other.
    EXPECT_NE(target.ClientFormula(), source.ClientFormula());
}
