/*
 * Checks that the function groups register completely and in a fixed order, and that the first
 * function registered under a name wins.
 */
#include "OrviClientExpressionFuncs.h"

#include "GxFormulaFunction.h"
#include "OrviGridCustomFormulaHelper.h"
#include "ScriptEval.h"

#include <gtest/gtest.h>

TEST(TOrviClientExpressionFuncs, groups_register_in_the_library_order)
{
    TGxUserFunctionList list;

    TOrviClientExpressionFuncs::LoadFuncs(&list);
    TOrviClientExpressionFuncs::LoadFuncs(nullptr);

    // The first function of each of the seven groups, in the expected order.
    const char *firsts[] = {"年份值", "时间戳", "包含", "求余数", "取子串", "求值", "验证身份证号码"};
    // Starts below the lowest index, so that a first group at index 0 passes.
    std::int32_t previous = -1;
    for (const char *name : firsts) {
        SCOPED_TRACE(name);
        const std::int32_t index = list.IndexOf(QString::fromUtf8(name));
        EXPECT_GT(index, previous);
        previous = index;
    }
    // One term for each group, 84 in all; adding a function to a group means changing its term.
    EXPECT_EQ(list.Count(), 17 + 34 + 8 + 2 + 17 + 2 + 4);
    EXPECT_EQ(list.GetItem(list.Count() - 1)->Name(), QStringLiteral("验证统一社会信用代码"));
}

TEST(TOrviClientExpressionFuncs, library_functions_come_before_grid_functions_of_the_same_name)
{
    TGxUserFunctionList list;

    TOrviClientExpressionFuncs::LoadFuncs(&list);
    // Taken before the grid functions load, so the lookup below, in lower case, can be compared
    // with the library's own entry.
    const std::int32_t libraryRmb = list.IndexOf(QStringLiteral("RMB"));
    TOrviGridCustomFormulaHelper::LoadFuncs(&list, false);

    EXPECT_EQ(list.IndexOf(QStringLiteral("rmb")), libraryRmb);
    EXPECT_EQ(scripttest::Eval(QStringLiteral("RMB(0.5)")), QStringLiteral("伍角整"));
}
