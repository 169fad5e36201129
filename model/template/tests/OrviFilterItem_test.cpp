#include "OrviFilterItem.h"

#include "../../bizdata/tests/OrviModelTest.h"
#include "OrviParamValueList.h"
#include "OrviPropDefine.h"
#include "QuillTest.h"
#include "TestBizCell.h"

#include <gtest/gtest.h>

#include <functional>

using modeltest::Json;
using modeltest::MessageOf;
using modeltest::TTestCellOf;

namespace OrviFilterItemTest {

struct TExpr
{
    TOrviFilterOperator Operator;
    const char *Text;
    bool IsAnd = true;
};

// An item over a field of one type with the expressions, and cells of that
// type to test against it.
class TFilterFixture
{
public:
    TFilterFixture(TOrviFieldType AType, std::initializer_list<TExpr> AExpressions) : FCells(AType)
    {
        FField.SetName(QStringLiteral("f1"));
        FField.SetFieldType(AType);
        Item.SetField(&FField);
        for (const TExpr &e : AExpressions)
            Item.AddFilterExpression(e.Operator, QString::fromUtf8(e.Text), e.IsAnd);
    }

    // Whether the item accepts a cell that the setter filled (none: null).
    bool Accepts(const std::function<void(TOrviBizCell &)> &ASet = {})
    {
        auto cell = FCells.Make();
        if (ASet)
            ASet(*cell);
        return Item.IsMatchInFitlerExpression(*cell);
    }
    bool AcceptsInteger(std::int64_t AValue)
    {
        return Accepts([&](TOrviBizCell &ACell) { ACell.SetAsInteger(AValue); });
    }
    bool AcceptsFloat(double AValue)
    {
        return Accepts([&](TOrviBizCell &ACell) { ACell.SetAsFloat(AValue); });
    }
    bool AcceptsText(const char *AValue)
    {
        return Accepts([&](TOrviBizCell &ACell) { ACell.SetAsString(QString::fromUtf8(AValue)); });
    }

    TOrviFilterItem Item;

private:
    TOrviField FField;
    TTestCellOf FCells;
};

constexpr double Eight = 8.0 / 24;
constexpr double May1st2024 = 45413;

} // namespace OrviFilterItemTest

using OrviFilterItemTest::TFilterFixture;

TEST(TOrviFilterExecutorList, and_needs_both_or_needs_one_and_an_and_after_a_failure_ends_the_chain)
{
    TFilterFixture between(lftInteger, {{lfoGreater, "10"}, {lfoLess, "20"}});
    TFilterFixture oneOrTwo(lftInteger, {{lfoEqual, "1"}, {lfoEqual, "2", false}});
    TFilterFixture oneOrTwoAndThree(lftInteger, {{lfoEqual, "1"}, {lfoEqual, "2", false}, {lfoEqual, "3"}});
    TFilterFixture oneOrThreeAndTwo(lftInteger, {{lfoEqual, "1"}, {lfoEqual, "3", false}, {lfoEqual, "2"}});

    EXPECT_TRUE(between.AcceptsInteger(15));
    EXPECT_FALSE(between.AcceptsInteger(20));
    EXPECT_FALSE(between.AcceptsInteger(5));
    EXPECT_TRUE(oneOrTwo.AcceptsInteger(2));
    // A passing or-joined executor after the first ends the chain.
    EXPECT_TRUE(oneOrTwoAndThree.AcceptsInteger(2));
    EXPECT_FALSE(oneOrThreeAndTwo.AcceptsInteger(2));
}

TEST(TOrviFilterExecutor, an_empty_compared_value_matches_empty_cells_and_refuses_ordering)
{
    TFilterFixture greater(lftInteger, {{lfoGreater, ""}});
    TFilterFixture equal(lftInteger, {{lfoEqual, ""}});
    TFilterFixture notEqual(lftDouble, {{lfoNotEqual, ""}});

    EXPECT_EQ(MessageOf([&] { greater.AcceptsInteger(1); }),
              QStringLiteral("空值无法与操作符lfoGreater进行比较，请设计人员检查!"));
    EXPECT_TRUE(equal.Accepts());
    EXPECT_FALSE(equal.AcceptsInteger(0));
    EXPECT_FALSE(notEqual.Accepts());
    EXPECT_TRUE(notEqual.AcceptsFloat(0));
}

TEST(TOrviFilterExecutor, typed_values_compare_within_their_tolerances)
{
    TFilterFixture bigInt(lftBigInt, {{lfoEqual, "12345678901"}});
    TFilterFixture number(lftDouble, {{lfoEqual, "0.3"}});
    TFilterFixture dateEqual(lftDate, {{lfoEqual, "2024-05-01"}});
    TFilterFixture dateAfter(lftDate, {{lfoGreater, "2024-05-01"}});
    TFilterFixture dateNotEqual(lftDate, {{lfoNotEqual, "2024-05-01"}});
    TFilterFixture time(lftTime, {{lfoEqual, "08:00:00"}});
    const auto mayMorning = [](TOrviBizCell &ACell) {
        ACell.SetAsDate(OrviFilterItemTest::May1st2024 + OrviFilterItemTest::Eight);
    };

    EXPECT_TRUE(bigInt.AcceptsInteger(12345678901));
    EXPECT_FALSE(bigInt.AcceptsInteger(12345678902));
    EXPECT_TRUE(number.AcceptsFloat(0.1 + 0.2));
    EXPECT_TRUE(dateEqual.Accepts(mayMorning));
    EXPECT_TRUE(dateAfter.Accepts(mayMorning));
    EXPECT_FALSE(dateNotEqual.Accepts(mayMorning));
    EXPECT_TRUE(time.Accepts([](TOrviBizCell &ACell) { ACell.SetAsTime(OrviFilterItemTest::Eight + 0.0004 / 86400); }));
}

TEST(TOrviFilterExecutor, texts_that_are_no_value_of_the_type_raise_when_executors_are_built)
{
    TFilterFixture integer(lftInteger, {{lfoEqual, "1.5"}});
    TFilterFixture number(lftFloat, {{lfoEqual, "x"}});
    TFilterFixture date(lftDate, {{lfoEqual, "tomorrow"}});

    EXPECT_EQ(MessageOf([&] { integer.Item.PrepareExecutors(TOrviFilterItem::TRebuild::Yes); }),
              QStringLiteral("'1.5' is not a valid integer value"));
    EXPECT_EQ(MessageOf([&] { number.Item.PrepareExecutors(TOrviFilterItem::TRebuild::Yes); }),
              QStringLiteral("'x' is not a valid floating point value"));
    EXPECT_EQ(MessageOf([&] { date.Item.PrepareExecutors(TOrviFilterItem::TRebuild::Yes); }),
              QStringLiteral("'tomorrow' is not a valid date"));
}

TEST(TOrviStringFilterExecutor, the_empty_text_occurs_nowhere_but_ends_every_text)
{
    const struct
    {
        TOrviFilterOperator Operator;
        bool Accepts;
    } cases[] = {
        {lfoBeginIs, false}, {lfoBeginIsNot, true}, {lfoLike, false},  {lfoNotLike, true},
        {ifoEndIs, true},    {lfoEndIsNot, false},  {lfoIn, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(EnumToName(OrviFilterOperatorNames, c.Operator).toStdString());
        TFilterFixture f(lftString, {{c.Operator, ""}});

        EXPECT_EQ(f.AcceptsText("abc"), c.Accepts);
        EXPECT_EQ(f.Accepts(), c.Accepts);
    }
}

TEST(TOrviStringFilterExecutor, compares_case_sensitively)
{
    const struct
    {
        TOrviFilterOperator Operator;
        const char *Compared;
        bool Accepts;
    } cases[] = {
        {lfoEqual, "Abc", true},    {lfoEqual, "abc", false},    {lfoBeginIs, "Ab", true},
        {ifoEndIs, "bc", true},     {lfoLike, "B", false},       {lfoGreater, "Abb", true},
        {lfoLessEqual, "Abc", true}, {lfoEqualEmpty, "", false}, {lfoIn, "Abc", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Compared);
        TFilterFixture f(lftString, {{c.Operator, c.Compared}});

        EXPECT_EQ(f.AcceptsText("Abc"), c.Accepts);
    }
}

TEST(TOrviFilterItem, without_a_field_no_executor_can_be_chosen)
{
    TOrviFilterItem item;
    EXPECT_FALSE(item.PrepareExecutors(TOrviFilterItem::TRebuild::Yes));

    item.AddFilterExpression(lfoEqual, QStringLiteral("1"), true);

    EXPECT_EQ(MessageOf([&] { item.PrepareExecutors(TOrviFilterItem::TRebuild::Yes); }),
              QStringLiteral("获取过滤执行器时出错，没有找到对应的数据项类型，请联系开发人员检查!"));
}

TEST(TOrviFilterItem, operators_travel_as_their_codes_and_read_back)
{
    TOrviFilterItem item;
    item.StoreFieldName = QStringLiteral("f1");
    for (int code = 0; code < OrviFilterOperatorCount; ++code)
        item.AddFilterExpression(TOrviFilterOperator(code), QString::number(code), code % 2 == 0);

    const plat::JsonPtr saved = item.SaveToJson();
    TOrviFilterItem read;
    read.ReadFromJson(plat::TJsonNode::Parse(saved->AsJson()));

    ASSERT_EQ(read.Count(), OrviFilterOperatorCount);
    for (int code = 0; code < OrviFilterOperatorCount; ++code) {
        SCOPED_TRACE(code);
        EXPECT_EQ(saved->Get(QStringLiteral("expressionList"))->At(code)->GetInteger(QStringLiteral("operator")), code);
        EXPECT_EQ(read.GetExpression(code)->FilterOperator, code);
        EXPECT_EQ(read.GetExpression(code)->IsAnd, code % 2 == 0);
    }
    EXPECT_EQ(ifoEndIs, 8);
    EXPECT_EQ(read.StoreFieldName, QStringLiteral("f1"));
    EXPECT_EQ(read.FieldName(), QStringLiteral("f1")) << "no field linked: the stored name";
}

TEST(TOrviFilterItem, without_a_stored_name_values_follow_the_field)
{
    TOrviField flag;
    flag.SetName(QStringLiteral("done"));
    flag.SetFieldType(lftBoolean);
    TOrviFilterItem boolean;
    boolean.SetField(&flag);
    boolean.AddFilterExpression(lfoEqual, QStringLiteral("否"), false);
    boolean.AddFilterExpression(lfoEqual, QStringLiteral("x"), false);
    TOrviFilterItem in;
    in.SetField(QStringLiteral("code"));
    in.AddFilterExpression(lfoIn, QStringLiteral("a,b"), false);

    EXPECT_EQ(boolean.SaveToJson()->AsJson(),
              QStringLiteral(R"({"filterField":"done","expressionList":[{"operator":0,"isAnd":true,"value":"False"},)"
                             R"({"operator":0,"isAnd":false,"value":"True"}]})"));
    EXPECT_EQ(in.SaveToJson()->AsJson(),
              QStringLiteral(R"({"filterField":"code","expressionList":[{"operator":12,"isAnd":true,"value":["a","b"]}]})"));
}

TEST(TOrviInFilterItem, holds_distinct_values_ignoring_case)
{
    TOrviInFilterItem item;
    item.SetField(QStringLiteral("code"));
    EXPECT_FALSE(item.SaveToJson());

    item.AddValues({QStringLiteral("A"), QStringLiteral("a"), QStringLiteral("B")});

    EXPECT_EQ(item.Values(), QStringList({QStringLiteral("A"), QStringLiteral("B")}));
    EXPECT_EQ(item.SaveToJson()->AsJson(),
              QStringLiteral(R"({"filterField":"code","expressionList":[{"operator":0,"isAnd":false,"value":"A"},)"
                             R"({"operator":0,"isAnd":false,"value":"B"}]})"));
}

TEST(TOrviFilterItem, hints_and_captions)
{
    TFilterFixture number(lftInteger, {{lfoEqual, "5"}, {lfoGreater, "", false}});
    TFilterFixture date(lftDate, {{lfoLess, "2024-05-01"}, {lfoEqualEmpty, ""}});
    TFilterFixture one(lftString, {{lfoLike, "ab"}});
    TFilterFixture fuzzy(lftString, {{lfoNotLike, "x"}, {lfoNotLike, ""}});
    fuzzy.Item.FilterKind = lfkFuzzy;

    EXPECT_EQ(number.Item.GetHint(), QStringLiteral("自定义筛选: 等于 5\r\n或者 大于 (空白)"));
    EXPECT_EQ(date.Item.GetHint(), QStringLiteral("自定义筛选: 在以下日期之前 2024-05-01\r\n并且 等于(空白)"));
    EXPECT_EQ(fuzzy.Item.GetHint(), QStringLiteral("模糊查询,不包含: x,(空白)"));
    EXPECT_EQ(number.Item.GetCaption(), QStringLiteral("<...>"));
    EXPECT_EQ(one.Item.GetCaption(), QStringLiteral("ab"));
    number.Item.ClearAsOneExpression();
    EXPECT_EQ(number.Item.GetCaption(), QStringLiteral("5"));
    date.Item.ClearAsOneExpression();
    EXPECT_EQ(date.Item.GetCaption(), QStringLiteral("<...>"));
}

TEST(TOrviFilterManager, writes_only_items_with_filter_information_and_loads_parameters)
{
    TOrviFilterManager manager;
    manager.ReadFromJson(Json(R"([{"filterField":"a","expressionList":[{"operator":1,"value":"x","isAnd":true}]},
                                  {"filterField":"b"}])"));
    TOrviParamValueList params;
    params.SetValue(QStringLiteral("p"), QStringLiteral("7"));

    manager.Load(params);

    ASSERT_EQ(manager.Count(), 3);
    EXPECT_TRUE(manager.Items(2)->IsOwnerField());
    EXPECT_EQ(manager.SaveToJson()->AsJson(),
              QStringLiteral(R"([{"filterField":"a","expressionList":[{"operator":1,"isAnd":true,"value":"x"}]},)"
                             R"({"filterField":"p","expressionList":[{"operator":0,"isAnd":true,"value":"7"}]}])"));
}
