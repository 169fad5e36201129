/*
 * Reads drop list, filter and tree select definitions from JSON and checks both the resulting
 * fields and the JSON they save again. The cases cover lists of unequal length, a table source
 * with a range filter, size bounds and the choice of tree building rule. Saved output is compared
 * as text or by key, so key order and spelling in the compact JSON count.
 */
#include "OrviDropListDataSpecDefine.h"

#include "../../../model/bizdata/tests/OrviModelTest.h"
#include "OrviFieldParam.h"
#include "OrviTreeSelectDataSpecDefine.h"
#include "QuillTest.h"

#include <gtest/gtest.h>

using modeltest::Json;

TEST(TOrviDropListDataSpecDefine, pairs_keys_with_values_and_keeps_eight_lines_by_default)
{
    TOrviDropListDataSpecDefine define;

    // There are three keys but two values. Pairing stops at the shorter list, so "c" has no value
    // and is dropped.
    define.ReadFromJson(Json(R"({"type":2,"valueFrom":0,"fixedValueList":{"keyList":["a","b","c"],"valueList":["1","2"]}})"));

    EXPECT_EQ(define.DropDownCount, 8);
    EXPECT_FALSE(define.IsDataFromTable);
    EXPECT_EQ(define.GetParamManager().Count(), 0);
    ASSERT_EQ(define.FixedValueListDefine().Count(), 2);
    EXPECT_EQ(define.FixedValueListDefine().Items(1)->Key, QStringLiteral("b"));
    EXPECT_EQ(define.FixedValueListDefine().Items(1)->Value, QStringLiteral("2"));
    // The dropped key does not come back on saving: both lists are written with two entries.
    EXPECT_EQ(define.SaveToJson()->Get(QStringLiteral("fixedValueList"))->AsJson(),
              QStringLiteral(R"({"keyList":["a","b"],"valueList":["1","2"]})"));
}

TEST(TOrviDropListDataSpecDefine, table_values_round_trip_with_their_filter)
{
    TOrviDropListDataSpecDefine define;
    // The numbers map to enum values: sortType 2 reads as lftDesc and operator 6 as ldoInRange. A
    // range needs two values, so "1" is its first and "9" its second.
    define.ReadFromJson(Json(R"({"type":2,"valueFrom":1,"dropDownCount":5,"tableValueList":{"tableName":"t",
        "valueField":"v","sortField":"s","sortType":2,"isUseFilterExpression":false,
        "filter":[{"filterField":"a","operator":6,"valueList":["1","9"]}]}})"));

    const plat::JsonPtr saved = define.SaveToJson();
    TOrviDropListDataSpecDefine read;
    // Going through text and into a fresh object shows that the saved JSON alone carries the whole
    // state.
    read.ReadFromJson(plat::TJsonNode::Parse(saved->AsJson()));

    EXPECT_EQ(read.DropDownCount, 5);
    EXPECT_EQ(read.TableValueDefine().TablePath, QStringLiteral("t"));
    EXPECT_EQ(read.TableValueDefine().SortType, lftDesc);
    ASSERT_EQ(read.TableValueDefine().Filter().ItemFilter().Count(), 1);
    const TOrviDataSpecFilterItem &item = *read.TableValueDefine().Filter().ItemFilter().Items(0);
    EXPECT_EQ(item.FilterOperator, ldoInRange);
    EXPECT_EQ(item.Value2(), QStringLiteral("9"));
    // With valueFrom 1 the values come from a table, so no fixed list is written.
    EXPECT_FALSE(saved->Contains(QStringLiteral("fixedValueList")));
}

TEST(TOrviDataSpecFilterItem, a_second_value_set_first_becomes_the_first)
{
    TOrviDataSpecFilterItem item;
    EXPECT_FALSE(item.HasValue1());
    EXPECT_FALSE(item.HasValue2());

    // The first value is still unset, so "x" goes there and the second stays unset. An item
    // therefore does not hold a second value without a first.
    item.SetValue2(QStringLiteral("x"));

    EXPECT_EQ(item.Value1(), QStringLiteral("x"));
    EXPECT_FALSE(item.HasValue2());
}

TEST(TOrviDataSpecFilterManager, the_expression_flag_is_only_switched_on_by_reading)
{
    TOrviDataSpecFilterManager manager;
    manager.ReadFromJson(Json(R"({"isUseFilterExpression":true,"filterExpression":"a>1"})"));
    // The second reading replaces the expression text, but its false does not clear the flag set
    // by the first. A caller that needs the flag off must use a new manager or reset the field
    // itself.
    manager.ReadFromJson(Json(R"({"isUseFilterExpression":false,"filterExpression":"b>1"})"));

    EXPECT_TRUE(manager.IsUseFilterExpression);
    EXPECT_EQ(manager.FilterExpression, QStringLiteral("b>1"));
}

TEST(TOrviTreeSelectDataSpecDefine, view_size_bounds_and_the_group_rule)
{
    TOrviTreeSelectDataSpecDefine bare;
    bare.ReadFromJson(Json(R"({"type":4})"));
    TOrviTreeSelectDataSpecDefine small;
    // Both sides lie under the minimum, so 100 by 100 becomes 200 by 250. The word "x" for
    // treeMadeBy is unknown. With a groupDefine present the tree is still read as ltbGroup, and it
    // is saved under the proper word "byGroup".
    small.ReadFromJson(Json(R"({"type":4,"viewSize":{"width":100,"height":100},"valueFrom":1,
        "tableValueList":{"tableName":"dept","treeOptions":{"treeMadeBy":"x","groupDefine":{"fieldList":[{"valueField":"dept"}]}}}})"));

    EXPECT_EQ(bare.ViewSize, QPoint(360, 495));
    // Without a clientFormula in the JSON the definition supplies this skeleton instead of null.
    EXPECT_EQ(bare.ClientFormula()->AsJson(),
              QStringLiteral(R"({"version":1,"codeBlockList":[],"eventList":[],)"
                             R"("formConfig":{"IsAutoRowHeightForDetailGrid":true}})"));
    EXPECT_EQ(small.ViewSize, QPoint(200, 250));
    TOrviTreeTableValueDefine &table = small.GetTreeTableValueDefine();
    EXPECT_EQ(table.TreeMadeBy, ltbGroup);
    ASSERT_EQ(table.GetGroupTreeInfo().Count(), 1);
    EXPECT_EQ(table.GetGroupTreeInfo().Items(0)->GroupField, QStringLiteral("dept"));
    EXPECT_EQ(small.SaveToJson()->Get(QStringLiteral("tableValueList"))->Get(QStringLiteral("treeOptions"))->GetString(
                  QStringLiteral("treeMadeBy")),
              QStringLiteral("byGroup"));
}

TEST(TOrviTreeSelectDataSpecDefine, keeps_the_client_formula_as_read)
{
    TOrviTreeSelectDataSpecDefine define;
    // A formula that was read is kept whole, including the key "x", and the default skeleton is
    // not merged into it.
    define.ReadFromJson(Json(R"({"type":4,"clientFormula":{"version":2,"x":[1]}})"));

    EXPECT_EQ(define.SaveToJson()->Get(QStringLiteral("clientFormula"))->AsJson(), QStringLiteral(R"({"version":2,"x":[1]})"));
}
