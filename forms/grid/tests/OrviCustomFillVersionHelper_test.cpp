/*
 * Checks how fill expressions that are bare field names are turned into expressions on the data
 * source's captions, and how tree selection settings are made. The fixture prepares a manager
 * without a version and a source table with one column; the helper changes the manager in place,
 * and the tests read its expressions and version afterwards.
 */
#include "OrviCustomFillVersionHelper.h"

#include "OrviDataTable.h"
#include "OrviFieldMap.h"
#include "OrviFieldType.h"
#include "OrviTreeSelectOperateInfo.h"
#include "QuillTest.h"

#include <gtest/gtest.h>

namespace {

class TOrviCustomFillVersionHelperTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // No version and number 0 describe a manager whose expressions may still be bare field
        // names.
        Manager.HasVersion = false;
        Manager.Version = 0;
        // One expression for each case: a column of the table, a name that the table lacks, and
        // one that already has the source prefix.
        for (const char *expression : {"name", "gone", "数据源.x"})
            Manager.AddCustomFillItem(QString::fromUtf8(expression), nullptr, latValue, false, false);
        Table.AddColumn(QStringLiteral("name"), QStringLiteral("姓名"), lftString);
    }

    QStringList Expressions() const
    {
        QStringList result;
        for (const TOrviCustomFillItem *item : Manager)
            result << item->SrcExpression;
        return result;
    }

    TOrviCustomFillManager Manager;
    TOrviDataTable Table;
};

TEST_F(TOrviCustomFillVersionHelperTest, bare_names_become_captions_of_the_source_and_missing_ones_go)
{
    const bool before = TOrviCustomFillVersionHelper::IsFieldNameNameExpression(Manager);

    const bool adjusted = TOrviCustomFillVersionHelper::AdjustFillExpression(Manager, &Table);

    EXPECT_TRUE(before);
    EXPECT_TRUE(adjusted);
    // "name" is looked up as a column and replaced by its caption behind the prefix, "gone" is
    // removed for want of a column, and the prefixed one stays as it is even though the table has
    // no such column.
    EXPECT_EQ(Expressions(), QStringList({QStringLiteral("数据源.姓名"), QStringLiteral("数据源.x")}));
    EXPECT_EQ(Manager.Version, 1);
    EXPECT_TRUE(Manager.HasVersion);
    EXPECT_FALSE(TOrviCustomFillVersionHelper::IsFieldNameNameExpression(Manager));
}

TEST_F(TOrviCustomFillVersionHelperTest, a_manager_of_version_1_reports_no_field_name_expressions)
{
    // The three expressions are unchanged, bare names included, so the version alone leads to the
    // answer.
    Manager.HasVersion = true;
    Manager.Version = 1;

    EXPECT_FALSE(TOrviCustomFillVersionHelper::IsFieldNameNameExpression(Manager));
}

TEST_F(TOrviCustomFillVersionHelperTest, without_a_source_nothing_changes)
{
    const bool adjusted =
        TOrviCustomFillVersionHelper::AdjustFillExpression(Manager, static_cast<const TOrviDataTable *>(nullptr));

    EXPECT_FALSE(adjusted);
    // Without a source no name can be looked up, so the unknown one is not dropped either and the
    // version stays at 0, which leaves the manager open to a later adjustment.
    EXPECT_EQ(Expressions().size(), 3);
    EXPECT_EQ(Manager.Version, 0);
}

TEST(TOrviTreeSelectOperateInfoFactory, run_time_allows_any_node_and_design_time_takes_the_flag)
{
    const auto runTime = TOrviTreeSelectOperateInfoFactory::CreateRunTimeTreeOperateInfo();
    // The argument ends up in IsOnlySelectLeafNode, while the run-time variant leaves that flag
    // off.
    const auto leaves = TOrviTreeSelectOperateInfoFactory::CreateNotRunTimeOperateInfo(true);
    const auto any = TOrviTreeSelectOperateInfoFactory::CreateNotRunTimeOperateInfo(false);

    EXPECT_TRUE(runTime.IsUseRunTime);
    EXPECT_FALSE(runTime.IsOnlySelectLeafNode);
    EXPECT_FALSE(leaves.IsUseRunTime);
    EXPECT_TRUE(leaves.IsOnlySelectLeafNode);
    EXPECT_FALSE(any.IsOnlySelectLeafNode);
}

} // namespace
