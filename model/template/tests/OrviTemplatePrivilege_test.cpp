/*
 * Tests who may do what with a form: policies that narrow the data, the privilege lists that hold
 * them, the map that supplies system privileges, the grouping of privileges, and the lists of
 * permission words and roles. The cases read short JSON texts or add entries by hand, then change,
 * copy or merge the objects and compare saved JSON, words or object addresses. Address checks tell
 * apart an object that was kept from one that was made anew.
 */
#include "OrviTemplatePrivilege.h"

#include "../../bizdata/tests/OrviModelTest.h"
#include "OrviBizClassLoader.h"
#include "OrviFormPermission.h"
#include "OrviPropDefine.h"
#include "QuillTest.h"
#include "TestFieldResolver.h"

#include <gtest/gtest.h>

using modeltest::Json;
using modeltest::MessageOf;

namespace {

// A trailing star marks a system privilege, so p* stands for type p with IsSystem set; order and
// flag are thus checked in one comparison.
QStringList Types(const TOrviTemplatePrivilegeList &AList)
{
    QStringList result;
    for (const TOrviTemplatePrivilege *privilege : AList)
        result << privilege->PrivilegeType + (privilege->IsSystem ? QStringLiteral("*") : QString());
    return result;
}

} // namespace

TEST(TOrviPrivilegePolicy, owner_filters_show_captions_and_store_words)
{
    // With no resolver, 本表单.a cannot be turned into a field. It is dropped, which is why the count
    // is 0 and fieldFilter is saved empty.
    TOrviPrivilegePolicy policy(nullptr);

    policy.ReadFromJson(Json(R"({"orviId":"7","userCategory":{"orviId":"r1","name":"经理"},)"
                             R"("dataFilter":"orvi_data_query_by_owner_org","fieldFilter":["本表单.a"]})"));

    // In memory the filter holds the caption, in JSON the word, so code that compares DataFilter
    // has to use the caption.
    EXPECT_EQ(policy.DataFilter, QStringLiteral("本机构填报的"));
    EXPECT_EQ(policy.Count(), 0);
    EXPECT_EQ(policy.SaveToJson()->AsJson(),
              QStringLiteral(R"({"orviId":"7","userCategory":{"orviId":"r1","name":"经理"},)"
                             R"("dataFilter":"orvi_data_query_by_owner_org","fieldFilter":[]})"));
}

TEST(TOrviPrivilegePolicy, filter_expressions_travel_with_their_join_definition)
{
    modeltest::TTestFieldResolver resolver;
    resolver.AddField(QStringLiteral("金额"));
    TOrviPrivilegePolicy policy(&resolver);
    policy.DataFilter = QStringLiteral("金额>100");
    // With a join table the filter is saved as an object holding the table list and the
    // expression; without one, as in the test above, it is a plain string.
    policy.DataSrcConfig().AddTableJoin(nullptr, nullptr, QStringLiteral("本模板.明细"));
    policy.Add(resolver.FindFieldByExpress(QStringLiteral("本表单.金额")));

    const plat::JsonPtr json = policy.SaveToJson();
    TOrviPrivilegePolicy read(&resolver);
    // Adds the expression of a field the resolver does not know, as if it had been deleted since
    // saving. Reading must skip it and keep 金额, and the next save no longer contains it.
    json->Get(QStringLiteral("fieldFilter"))->Append(plat::TJsonNode::String(QStringLiteral("本表单.已删")));
    read.ReadFromJson(json);

    EXPECT_EQ(json->Get(QStringLiteral("dataFilter"))->AsJson(),
              QStringLiteral(R"({"type":"joinOnQuery","srcTableList":{"version":3,"tableList":[{"table":"本模板.明细"}]},)"
                             R"("filter":"金额>100"})"));
    EXPECT_EQ(read.DataFilter, QStringLiteral("金额>100"));
    EXPECT_EQ(read.DataSrcConfig().SaveToJson()->AsJson(), policy.DataSrcConfig().SaveToJson()->AsJson());
    EXPECT_EQ(read.Count(), 1);
    EXPECT_EQ(read.SaveToJson()->Get(QStringLiteral("fieldFilter"))->AsJson(), QStringLiteral(R"(["本表单.金额"])"));
}

TEST(TOrviPrivilegePolicyManager, policies_exchange_only_within_the_list)
{
    TOrviPrivilegePolicyManager policies(nullptr);
    TOrviPrivilegePolicy *a = policies.AddPolicy(QStringLiteral("1"), QStringLiteral("a"));
    TOrviPrivilegePolicy *b = policies.AddPolicy(QStringLiteral("2"), QStringLiteral("b"));
    TOrviPrivilegePolicy *c = policies.AddPolicy(QStringLiteral("3"), QStringLiteral("c"));
    // A policy outside the list; exchanging with it must be refused and leave the order alone.
    TOrviPrivilegePolicy stranger(nullptr);

    // A true swap: b stays in the middle. Moving c to the front would give c, a, b instead.
    EXPECT_TRUE(policies.ExchangeItem(c, a));
    EXPECT_FALSE(policies.ExchangeItem(a, &stranger));

    EXPECT_EQ(policies.Items(0), c);
    EXPECT_EQ(policies.Items(1), b);
    EXPECT_EQ(policies.Items(2), a);
    // Reading replaces the earlier policies, so First() is now the entry read here, with its
    // missing members left empty.
    policies.ReadFromJson(Json(R"([{"orviId":"x"}])"));
    EXPECT_EQ(policies.First()->UserCategory, QString());
    EXPECT_EQ(policies.First()->Count(), 0);
}

TEST(TOrviTemplatePrivilegeList, repeated_captions_are_read_once)
{
    TOrviTemplatePrivilegeList list(nullptr);

    // Five entries give four privileges. The second 导出 is dropped although its type e2 differs,
    // because the caption decides; an empty and an absent caption do not count as repeats of each
    // other.
    list.ReadFromJson(Json(R"([{"caption":"导出","type":"e1"},{"caption":"导出","type":"e2"},)"
                           R"({"caption":"","type":"x"},{"type":"y"},{"caption":"打印","type":"p","isSystem":true}])"));

    EXPECT_EQ(Types(list), QStringList({"e1", "x", "y", "p*"}));
    // The JSON carries no inner ids, so each privilege gets its own on reading.
    EXPECT_NE(list.Items(0)->InnerID(), list.Items(1)->InnerID());
    // The inner id is not among the saved members, so it cannot be used to recognise a privilege
    // after saving and loading.
    EXPECT_EQ(list.First()->SaveToJson()->AsJson(),
              QStringLiteral(R"({"orviId":"","caption":"导出","desc":"","parentType":"","type":"e1",)"
                             R"("isSystem":false,"roleList":[],"policyList":[]})"));
}

TEST(TOrviTemplatePrivilegeList, assigning_an_edited_clone_back_keeps_the_objects)
{
    TOrviTemplatePrivilegeList list(nullptr);
    list.ReadFromJson(Json(R"([{"type":"a"},{"type":"b"},{"type":"c"}])"));
    TOrviTemplatePrivilege *a = list.Items(0);
    TOrviTemplatePrivilege *c = list.Items(2);
    const auto edited = list.Clone();
    edited->Delete(1);
    // With b deleted the clone holds a, c; moving index 1 to 0 puts c in front, so First() below
    // is c.
    edited->Move(1, 0);
    edited->AddCustomPrivilege()->PrivilegeType = QStringLiteral("new");
    edited->First()->Caption = QStringLiteral("改");

    // The list takes over order, captions and new entries from the clone but reuses its own
    // objects for a and c, so pointers to them stay valid. b has no counterpart and disappears.
    // The added entry ends up with the same inner id as in the clone.
    list.Assign(*edited);

    EXPECT_EQ(Types(list), QStringList({"c", "a", "new"}));
    EXPECT_EQ(list.Items(0), c);
    EXPECT_EQ(list.Items(1), a);
    EXPECT_EQ(c->Caption, QStringLiteral("改"));
    EXPECT_EQ(list.Items(2)->InnerID(), edited->Items(2)->InnerID());
}

TEST(TOrviTemplatePrivilegeMap, builds_and_merges_system_privileges)
{
    TOrviTemplatePrivilegeMap map;
    map.ReadFromJson(Json(R"({"initObjectList":[{"type":"A","caption":"甲"},{"type":"B"},{"type":"C"}]})"));
    TOrviTemplatePrivilegeList fresh(nullptr);
    TOrviTemplatePrivilegeList existing(nullptr);
    // X is unknown to the map and A is already present, so appending must leave both in place and
    // add only B and C behind them.
    existing.ReadFromJson(Json(R"([{"type":"X","isSystem":true},{"type":"A","isSystem":true}])"));

    map.BuildPrivilegeList(fresh);
    map.AppendPrivilegeList(existing);

    EXPECT_EQ(map.Count(), 3);
    // The map's entries do not mention isSystem, yet the built privileges are marked as system
    // ones.
    EXPECT_EQ(Types(fresh), QStringList({"A*", "B*", "C*"}));
    EXPECT_EQ(Types(existing), QStringList({"X", "A*", "B*", "C*"}));
    // The existing A had no caption and receives the one from the map, so appending also updates
    // entries that are already there.
    EXPECT_EQ(existing.Items(1)->Caption, QStringLiteral("甲"));
}

TEST(TOrviTemplatePrivilegeList, groups_follow_the_heads_then_the_parent_types)
{
    TOrviTemplatePrivilegeList list(nullptr);
    // edit and view have no parent type and head groups of their own. e2 belongs under edit, while
    // e1 names a parent that no privilege in the list has as its type.
    list.ReadFromJson(Json(R"([{"type":"edit","caption":"编辑"},{"type":"e1","parentType":"orphan","desc":"描述"},)"
                           R"({"type":"e2","parentType":"edit"},{"type":"view","caption":"查看"}])"));

    const auto groups = list.BuildPrivilegeGroupList();

    ASSERT_EQ(groups->Count(), 3);
    EXPECT_EQ(groups->Items(0)->GroupName, QStringLiteral("edit"));
    EXPECT_EQ(groups->Items(1)->GroupName, QStringLiteral("view"));
    // orphan comes last although e1 stands before view in the list, since the heads are placed
    // first.
    EXPECT_EQ(groups->Items(2)->GroupName, QStringLiteral("orphan"));
    // The edit group counts one member although both edit and its child e2 relate to it. The view
    // group, which has no children, contains the view privilege itself.
    EXPECT_EQ(groups->Items(0)->Count(), 1);
    EXPECT_EQ(groups->Items(1)->First(), list.Items(3));
    EXPECT_EQ(groups->Items(0)->GroupCaption(), QStringLiteral("编辑"));
    // No head exists to lend this group a caption, so asking for it fails; the message starts with
    // the description of e1.
    EXPECT_EQ(MessageOf([&] { groups->Items(2)->GroupCaption(); }), QStringLiteral("描述parent type is null"));
}

TEST(TOrviFormPermissions, words_compare_ignoring_case_and_order)
{
    struct TCase
    {
        QStringList A;
        QStringList B;
        bool Same;
    };
    // The last pair has equal length and a common first word, so neither the count nor the first
    // match may settle the answer.
    const TCase cases[] = {
        {{"update", "create"}, {"Create", "update"}, true},
        {{"update"}, {}, false},
        {{}, {}, true},
        {{"a", "b"}, {"a", "c"}, false},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.A.join(u',').toStdString());
        TOrviFormPermissions a;
        TOrviFormPermissions b;
        for (const QString &word : c.A)
            a.Add(word);
        for (const QString &word : c.B)
            b.Add(word);

        EXPECT_EQ(a.IsSame(b), c.Same);
    }
}

TEST(TOrviFormPermissions, a_list_sorted_while_empty_still_compares_equal)
{
    TOrviFormPermissions first;
    TOrviFormPermissions second;
    // Sorting the empty list first and adding words afterwards leaves them unsorted. IsSame must
    // therefore not rely on an earlier Sort.
    first.Sort();
    first.Add(QStringLiteral("update"));
    first.Add(QStringLiteral("create"));
    second.Add(QStringLiteral("create"));
    second.Add(QStringLiteral("update"));

    EXPECT_TRUE(first.IsSame(second));
    // The words are still in the order of adding after the comparison, so IsSame does not change
    // what callers see.
    EXPECT_EQ(first.Lines(), QStringList({"update", "create"}));
    EXPECT_TRUE(first.CanEdit());
    EXPECT_TRUE(first.HasPermission(QStringLiteral("UPDATE")));
    EXPECT_FALSE(first.CanDel());
}

TEST(TOrviFormPermissions, delimited_texts_and_the_reader)
{
    TOrviFormPermissions permissions;

    permissions.LoadFromDelimitedText(u',', QStringLiteral("a, b,,c,"));
    // Blanks around a word are trimmed, but empty parts are kept: one between the two commas and
    // one after the last, five in all.
    EXPECT_EQ(permissions.Lines(), QStringList({"a", "b", "", "c", ""}));

    // A null JSON pointer leaves the five words alone, so it is no way to clear the list; an array
    // replaces them.
    TOrviFormPermissionReader::ReadFromJson(permissions, {});
    EXPECT_EQ(permissions.Count(), 5);
    TOrviFormPermissionReader::ReadFromJson(permissions, Json(R"(["query"])"));
    EXPECT_EQ(permissions.Lines(), QStringList{"query"});
    EXPECT_EQ(permissions.Clone()->Lines(), QStringList{"query"});
}

TEST(TOrviRoleManager, roles_round_trip_and_copy_in_order)
{
    TOrviRoleManager roles;
    roles.ReadFromJson(Json(R"([{"name":"经理","orviId":"1","desc":"d"},{"name":"员工"}])"));
    TOrviRoleManager copy;
    // Gives the target a role of its own, which shows that Assign replaces the old content and
    // does not append to it.
    copy.AddRole(QStringLiteral("9"), QStringLiteral("old"), QString());

    copy.Assign(roles);

    EXPECT_EQ(roles.SaveToJson()->AsJson(),
              QStringLiteral(R"([{"name":"经理","orviId":"1","desc":"d"},{"name":"员工","orviId":"","desc":""}])"));
    ASSERT_EQ(copy.Count(), 2);
    // The roles are copied and not shared, so changing or destroying one manager leaves the other
    // intact.
    EXPECT_NE(copy.First(), roles.First());
    EXPECT_EQ(copy.First()->Name, QStringLiteral("经理"));
}
