/*
 * Runs a TOrviExcelFilterManager over a small detail table and checks which rows stay visible and
 * which captions, hints and menu marks its items report. Item asks the manager for the filter item
 * of a column, and the test then gives it hidden values or custom conditions. ExecuteFilter turns
 * these into the Visible flags of the records, which Visibles reads back in row order. Each test
 * first calls Init, directly or through Open.
 */
#include "OrviExcelFilter.h"

#include "../../../model/forms/tests/DetailBandFixture.h"
#include "FilterTestKit.h"
#include "OrviBizCell.h"

#include <QtCore/QDate>
#include <QtCore/QStringList>

using namespace detailbandtest;

namespace {

// 订单明细 with one record per text of 商品 and the numbers 1, 2, ... in 数量.
class TOrviExcelFilterTest : public TDetailBandTest
{
protected:
    TOrviVertExBizTable &Open(const QStringList &AGoods)
    {
        Init();
        filtertest::FillGoods(VertSet(), AGoods);
        return VertSet();
    }
    static QList<bool> Visibles(TOrviMultiBizObjectSet &ASet)
    {
        QList<bool> result;
        for (int i = 0; i < ASet.GetObjectCount(); ++i)
            result.append(Record(ASet, i).Visible());
        return result;
    }
    TOrviExcelFilterItem &Item(const char16_t *ACaption)
    {
        return *Filters.ConstuctFiterItem(FieldMap(Vert(), ACaption));
    }

    TOrviExcelFilterManager Filters;
};

} // namespace

TEST_F(TOrviExcelFilterTest, item_kinds_follow_the_field_type)
{
    Init();

    EXPECT_EQ(Item(u"商品").GetFilterMenuCaption(), QStringLiteral("文本筛选"));
    EXPECT_EQ(Item(u"数量").GetFilterMenuCaption(), QStringLiteral("数字筛选"));
    EXPECT_EQ(Item(u"单价").GetFilterMenuCaption(), QStringLiteral("数字筛选"));
    std::unique_ptr<TOrviFieldMap> memo = Vert().CreateDataField();
    memo->SetFieldType(lftMemo);
    memo->SetCaption(QStringLiteral("备注"));
    // The refused field must leave nothing behind: three items were made before it, and the count
    // below is still 3.
    EXPECT_EQ(MessageOf([&] { Filters.ConstuctFiterItem(*memo); }),
              QStringLiteral("Constuct FiterItem with Field 备注 error!"));
    EXPECT_EQ(Filters.Count(), 3);
}

TEST_F(TOrviExcelFilterTest, hidden_values_hide_their_rows_ignoring_case)
{
    // The empty text is hidden by the empty filter value and b by B, as case is ignored. Rows a
    // and A stay, which makes 2.
    TOrviVertExBizTable &set = Open({QStringLiteral("a"), QStringLiteral("A"), QString(), QStringLiteral("b")});
    TOrviExcelFilterItem &goods = Item(u"商品");
    goods.AddFilterValue(QString());
    goods.AddFilterValue(QStringLiteral("B"));
    goods.AddVisibleValue(QStringLiteral("a"));

    const int visible = Filters.ExecuteFilter(set);

    EXPECT_EQ(visible, 2);
    EXPECT_EQ(Visibles(set), (QList<bool>{true, true, false, false}));
    EXPECT_EQ(goods.GetCaption(), QStringLiteral("a"));
    EXPECT_TRUE(goods.HasFilterInfo());
}

TEST_F(TOrviExcelFilterTest, each_item_sees_only_the_rows_the_earlier_ones_left)
{
    // 数量 runs from 1 to 4 beside these texts. The first item keeps rows 1, 2 and 4, since xab
    // contains ab too; the second then hides row 4 for its number, so 2 remain.
    TOrviVertExBizTable &set = Open({QStringLiteral("ab"), QStringLiteral("xab"), QStringLiteral("c"),
                                     QStringLiteral("ab")});
    TOrviExcelFilterItem &goods = Item(u"商品");
    goods.UseCustomFilter = true;
    goods.AddFilterExpression(lfoLike, QStringLiteral("ab"), false);
    TOrviExcelFilterItem &count = Item(u"数量");
    count.AddFilterValue(QStringLiteral("4"));
    std::vector<int> seen;
    TOrviFilterRowList left;

    EXPECT_EQ(Filters.ExecuteFilter(set), 2);
    EXPECT_EQ(Visibles(set), (QList<bool>{true, true, false, false}));

    for (int i = 0; i < set.GetObjectCount(); ++i)
        if (Record(set, i).Visible())
            left.push_back(&Record(set, i));
    // Index 3 is the row with ab and 4. It passes the text condition and falls to the number
    // filter alone, hence true for count and false for goods.
    EXPECT_TRUE(Filters.IsOnlyHideByFilter(&count, Record(set, 3)));
    EXPECT_FALSE(Filters.IsOnlyHideByFilter(&goods, Record(set, 3)));
    // The rows left carry the numbers 1 and 2 while the item hides 4, so the callback must not
    // fire.
    count.DoActionAtNeedHideRow(set, left, [&seen](TOrviGridBizObject *, int AIndex) { seen.push_back(AIndex); });
    EXPECT_TRUE(seen.empty());

    Filters.Clear();
    // A run without items has to set the flags of the two hidden rows again, not merely hide
    // nothing more.
    EXPECT_EQ(Filters.ExecuteFilter(set), 4);
    EXPECT_EQ(Visibles(set), (QList<bool>{true, true, true, true}));
}

TEST_F(TOrviExcelFilterTest, value_hints_name_the_visible_or_the_one_hidden_value)
{
    struct TCase
    {
        QStringList Hidden, Visible;
        QString Hint, Caption;
    };
    // One hidden value beside two visible ones lists the visible ones; beside four it is named
    // itself as not equal. An empty text reads 空白 in the hint but leaves the caption empty.
    const QList<TCase> cases = {
        {{QStringLiteral("c")}, {QStringLiteral("a"), QStringLiteral("b")}, QStringLiteral("自定义筛选: 等于 a ,b"),
         QStringLiteral("<...>")},
        {{QStringLiteral("x")},
         {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d")},
         QStringLiteral("自定义筛选: 不等于 x"),
         QStringLiteral("<...>")},
        {{QString()},
         {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d")},
         QStringLiteral("自定义筛选: 不等于 空白"),
         QStringLiteral("<...>")},
        {{QStringLiteral("x"), QStringLiteral("y")}, {QString()}, QStringLiteral("自定义筛选: 等于 空白"), QString()},
        {{QStringLiteral("x")}, {}, QString(), QString()},
    };
    Init();
    for (const TCase &test : cases) {
        SCOPED_TRACE(test.Hint.toStdString());
        // Asking again for the same column has to give an item without the values of the previous
        // case.
        TOrviExcelFilterItem &item = Item(u"商品");
        for (const QString &value : test.Hidden)
            item.AddFilterValue(value);
        for (const QString &value : test.Visible)
            item.AddVisibleValue(value);

        EXPECT_EQ(item.GetHint(), test.Hint);
        EXPECT_EQ(item.GetCaption(), test.Caption);
    }
}

TEST_F(TOrviExcelFilterTest, menu_marks_follow_the_custom_conditions)
{
    struct TCase
    {
        const char16_t *Field;
        std::vector<TOrviFilterOperator> Operators;
        TOrviFilterKind Kind;
        TOrviFilterMenuMark Mark;
    };
    // Order matters for the range mark: greater-equal before less-equal gives fmmBetween, the
    // reverse gives fmmNone. The empty test marks a text column but not a number column.
    const TCase cases[] = {
        {u"商品", {lfoEqualEmpty}, lfkCustom, fmmEqual},
        {u"商品", {lfoNotEqualEmpty}, lfkCustom, fmmNotEqual},
        {u"数量", {lfoEqualEmpty}, lfkCustom, fmmNone},
        {u"数量", {lfoGreaterEqual, lfoLessEqual}, lfkCustom, fmmBetween},
        {u"数量", {lfoLessEqual, lfoGreaterEqual}, lfkCustom, fmmNone},
        {u"商品", {lfoNotLike}, lfkCustom, fmmNotLike},
        {u"商品", {lfoLike, lfoLike, lfoLike}, lfkFuzzy, fmmLike},
    };
    Init();
    for (const TCase &test : cases) {
        SCOPED_TRACE(int(test.Mark));
        TOrviExcelFilterItem &item = Item(test.Field);
        item.FilterKind = test.Kind;
        for (TOrviFilterOperator op : test.Operators)
            item.AddFilterExpression(op, QStringLiteral("1"), true);

        // The conditions are already stored here, yet they give no mark until UseCustomFilter is
        // set.
        EXPECT_EQ(item.MenuMark(), fmmNone);
        item.UseCustomFilter = true;
        EXPECT_EQ(item.MenuMark(), test.Mark);
    }
}

TEST_F(TOrviExcelFilterTest, a_date_range_is_selected_only_by_greater_equal_and_less)
{
    Init();
    TOrviExcelFilterItem &item = Item(u"商品");
    const QDate from(2025, 1, 13);
    const QDate to(2025, 1, 20);

    // The range is half open: it covers the seven days from 13 to 19 January. The column holds
    // text, so the check needs no date field.
    item.AddFilterExpression(lfoGreaterEqual, QStringLiteral("2025-01-13"), true);
    item.AddFilterExpression(lfoLess, QStringLiteral("2025-01-20"), true);
    EXPECT_TRUE(item.CheckSelectedDate(from, to));
    EXPECT_FALSE(item.CheckSelectedDate(from, to.addDays(1)));

    // With less-equal the same dates would also take in 20 January, so the range no longer
    // matches.
    item.GetExpression(1)->FilterOperator = lfoLessEqual;
    EXPECT_FALSE(item.CheckSelectedDate(from, to));
}

TEST_F(TOrviExcelFilterTest, stored_fields_keep_name_and_caption)
{
    Init();
    TOrviExcelFilterItem &item = Item(u"商品");

    Filters.StoreFilterField();

    EXPECT_EQ(item.StoreFieldCaption, QStringLiteral("商品"));
    EXPECT_EQ(item.StoreFieldName, QStringLiteral("f1"));
}
