/*
 * Checks how the rules that choose who executes a process step are read from JSON and written
 * back. The assigneeScope object holds four families: role, relationship, field and account. A
 * read with a scope object replaces earlier settings, even for families the object leaves out,
 * while a null value leaves the configuration as it was. Values outside a known vocabulary are
 * dropped or fall back to a default, so what is saved can differ from what was read.
 */
#include "OrviProcessExecutorConfig.h"

#include "../../bizdata/tests/OrviModelTest.h"
#include "OrviRole.h"

#include <gtest/gtest.h>

using modeltest::Json;

namespace {

// Saves the whole configuration and cuts out one family, which keeps the expected texts short. The
// family has to be in the saved scope, since the result is dereferenced.
QString ScopeOf(const TOrviProcessExecutorConfig &AConfig, const char *AFamily)
{
    return AConfig.SaveToJson()->Get(QStringLiteral("assigneeScope"))->Get(QString::fromUtf8(AFamily))->AsJson();
}

} // namespace

TEST(TOrviProcessExecutorConfig, an_empty_scope_reads_every_family_disabled_and_empty)
{
    TOrviProcessExecutorConfig config;
    // Families are switched on first, and roles and relations filled, so that the read has
    // something to reset; a new configuration could pass without any reset.
    config.ByRole().Enabled = true;
    config.ByRole().AddRole();
    config.ByRelationship().Enabled = true;
    config.ByRelationship().Relations = {prSelf};
    config.ByField().Enabled = true;
    config.ByAccount().Enabled = true;

    config.ReadFromJson(Json(R"({"assigneeScope":{}})"));

    EXPECT_FALSE(config.ByRole().Enabled);
    EXPECT_EQ(config.ByRole().Count(), 0);
    EXPECT_FALSE(config.ByRelationship().Enabled);
    EXPECT_TRUE(config.ByRelationship().Relations.Empty());
    EXPECT_FALSE(config.ByField().Enabled);
    EXPECT_FALSE(config.ByAccount().Enabled);
}

TEST(TOrviProcessExecutorConfig, no_value_changes_nothing)
{
    TOrviProcessExecutorConfig config;
    config.IsIgnoreAssignor = true;
    config.ByAccount().Enabled = true;

    // A null value differs from an empty scope object: it returns with both flags still set, where
    // the empty scope would disable the account family.
    config.ReadFromJson(nullptr);

    EXPECT_TRUE(config.IsIgnoreAssignor);
    EXPECT_TRUE(config.ByAccount().Enabled);
}

TEST(TOrviProcessExecutorConfig, relations_are_written_in_enumeration_order)
{
    TOrviProcessExecutorConfig config;

    // Relations behave as a set. The input order allSubordinate, self comes out as self,
    // allSubordinate, and the unknown word disappears without an error.
    config.ReadFromJson(Json(R"({"assigneeScope":{"byRelationship":{"enabled":true,"identity":"creator",)"
                             R"("relationList":["allSubordinate","self","unknown"]}}})"));

    EXPECT_EQ(ScopeOf(config, "byRelationship"),
              R"({"enabled":true,"identity":"creator","relationList":["self","allSubordinate"]})");
}

TEST(TOrviProcessExecutorConfig, restriction_scopes_survive_only_in_their_own_vocabulary)
{
    TOrviProcessExecutorConfig config;

    // The same scope word is given to a department and to a post. It is valid for the department
    // alone, so the post falls back to ptAny and is saved as any. The type Post with a capital is
    // not recognised, and that entry ends with neither restriction nor role.
    config.ReadFromJson(Json(R"({"assigneeScope":{"byRole":{"enabled":true,"roleList":[)"
                             R"({"role":{"name":"r","orviId":"1","desc":""},)"
                             R"("restriction":{"type":"department","scope":"superiorOrganization"}},)"
                             R"({"role":{"name":"p","orviId":"2","desc":""},)"
                             R"("restriction":{"type":"post","scope":"superiorOrganization"}},)"
                             R"({"restriction":{"type":"Post","scope":"same"}}]}}})"));

    ASSERT_EQ(config.ByRole().Count(), 3);
    EXPECT_EQ(config.ByRole().Items(0)->RestrictionType, rrtDepartment);
    EXPECT_EQ(config.ByRole().Items(0)->DepartmentRestriction().DepartmentType, dtSuperiorOrganization);
    EXPECT_EQ(config.ByRole().Items(1)->PostRestriction().PostType, ptAny);
    EXPECT_EQ(config.ByRole().Items(2)->RestrictionType, rrtNone);
    EXPECT_EQ(config.ByRole().Items(2)->Role(), nullptr);
    // The entry without role and restriction is written as an empty object and not skipped, so the
    // list still has three entries.
    EXPECT_EQ(ScopeOf(config, "byRole"),
              R"({"enabled":true,"roleList":[{"role":{"name":"r","orviId":"1","desc":""},)"
              R"("restriction":{"type":"department","scope":"superiorOrganization"}},)"
              R"({"role":{"name":"p","orviId":"2","desc":""},"restriction":{"type":"post","scope":"any"}},{}]})");
}

TEST(TOrviProcessExecutorConfig, designations_are_read_and_written_only_for_the_designation_scope)
{
    TOrviProcessExecutorConfig config;

    // The first restriction has no designationList and reads as an empty one, which saving then
    // writes out. The family is disabled, yet its roles are read and kept.
    config.ReadFromJson(Json(R"({"assigneeScope":{"byRole":{"enabled":false,"roleList":[)"
                             R"({"restriction":{"type":"post","scope":"designation"}},)"
                             R"({"restriction":{"type":"post","scope":"designation","designationList":[{"id":"7","name":"经理"}]}}]},)"
                             R"("byField":{"enabled":true,"field":"申请人","identity":"account"},)"
                             R"("byAccount":{"enabled":true,"account":"admin"}}})"));

    EXPECT_EQ(config.ByRole().Items(0)->PostRestriction().DesignationList().Count(), 0);
    EXPECT_EQ(ScopeOf(config, "byRole"),
              R"({"enabled":false,"roleList":[{"restriction":{"type":"post","scope":"designation","designationList":[]}},)"
              R"({"restriction":{"type":"post","scope":"designation","designationList":[{"id":"7","name":"经理"}]}}]})");
    EXPECT_EQ(ScopeOf(config, "byField"), R"({"enabled":true,"field":"申请人","identity":"account"})");
    EXPECT_EQ(ScopeOf(config, "byAccount"), R"({"enabled":true,"account":"admin"})");
}

TEST(TOrviProcessExecutorConfig, a_by_role_family_without_role_list_reads_no_roles)
{
    TOrviProcessExecutorConfig config;
    // This role must vanish in the read: a family without roleList means no roles, not unchanged
    // roles.
    config.ByRole().AddRole();

    config.ReadFromJson(Json(R"({"isIgnoreAssignor":true,"assigneeScope":{"byRole":{"enabled":true}}})"));

    EXPECT_TRUE(config.IsIgnoreAssignor);
    EXPECT_TRUE(config.ByRole().Enabled);
    EXPECT_EQ(config.ByRole().Count(), 0);
}

TEST(TOrviDesignationList, string_list_lines_are_set_as_name_value_pairs)
{
    TOrviDesignationList list;
    // The lines are built by setting a value per id. 1 becomes 甲 and later 丁, 2 has an empty name
    // and gets no line, and 3 is set to 丙 and then removed by its empty name. One line, 1=丁, is
    // left of five items.
    list.AddItem(QStringLiteral("1"), QStringLiteral("甲"));
    list.AddItem(QStringLiteral("2"), QString());
    list.AddItem(QStringLiteral("3"), QStringLiteral("丙"));
    list.AddItem(QStringLiteral("1"), QStringLiteral("丁"));
    list.AddItem(QStringLiteral("3"), QString());

    const QStringList lines = list.ToStringList();
    TOrviDesignationList read;
    // The round trip starts from the merged lines, so the list read back has one item and not the
    // original five.
    read.ReadStringList(lines);

    EXPECT_EQ(lines, QStringList{QStringLiteral("1=丁")});
    ASSERT_EQ(read.Count(), 1);
    EXPECT_EQ(read.First()->ID, "1");
    EXPECT_EQ(read.First()->Name, "丁");
}
