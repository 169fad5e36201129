#include "OrviAggFunc.h"

#include "OrviBizColGridMap.h"
#include "TestBizCell.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

namespace {

// The cells of one float column, handed out in the order the records are
// appended; an absent value is an empty cell.
class TAggColumn : public IOrviRowCellGettor
{
public:
    explicit TAggColumn(const std::vector<std::optional<double>> &AValues)
    {
        for (const std::optional<double> &value : AValues) {
            FCells.push_back(FField.Make());
            if (value)
                FCells.back()->SetAsFloat(*value);
        }
    }

    TOrviBizCell *GetRowCell(TOrviBizObject *) const override { return FCells[FNext++ % FCells.size()].get(); }

    double Total(TOrviAggFunc AAggFunc) const
    {
        FNext = 0;
        std::unique_ptr<TOrviAggFuncValueItem> item = TOrviAggFuncValueItem::Create(AAggFunc, *this);
        for (std::size_t i = 0; i < FCells.size(); ++i)
            item->AppendValue(nullptr);
        return item->GetAggResult();
    }

private:
    modeltest::TTestCellOf FField{lftFloat};
    std::vector<std::unique_ptr<modeltest::TTestBizCell>> FCells;
    mutable std::size_t FNext = 0;
};

struct TAggCase
{
    const char *Name;
    std::vector<std::optional<double>> Values;
    double Sum, Count, Avg, Max, Min;
};

} // namespace

TEST(TOrviAggFuncItem, totals_follow_each_aggregate_rule)
{
    const TAggCase cases[] = {
        {"no records", {}, 0, 0, 0, 0, 0},
        {"an empty cell counts but does not bound", {5.0, std::nullopt, 7.0}, 12, 3, 4, 7, 5},
        {"negative values only", {-3.0, -8.0}, -11, 2, -5.5, -3, -8},
        {"one value", {4.5}, 4.5, 1, 4.5, 4.5, 4.5},
        {"only empty cells", {std::nullopt, std::nullopt}, 0, 2, 0, 0, 0},
    };
    for (const TAggCase &c : cases) {
        SCOPED_TRACE(c.Name);
        const TAggColumn column(c.Values);

        EXPECT_DOUBLE_EQ(column.Total(afSum), c.Sum);
        EXPECT_DOUBLE_EQ(column.Total(afCount), c.Count);
        EXPECT_DOUBLE_EQ(column.Total(afAvg), c.Avg);
        EXPECT_DOUBLE_EQ(column.Total(afMax), c.Max);
        EXPECT_DOUBLE_EQ(column.Total(afMin), c.Min);
    }
}

TEST(TOrviAggFuncItem, minimum_takes_a_value_that_does_not_compare)
{
    const TAggColumn column({3.0, std::nan("")});

    EXPECT_TRUE(std::isnan(column.Total(afMin)));
    EXPECT_DOUBLE_EQ(column.Total(afMax), 3);
}

TEST(TOrviAggFuncItem, no_item_for_a_field_without_aggregate)
{
    const TAggColumn column({1.0});

    EXPECT_EQ(TOrviAggFuncValueItem::Create(afNone, column), nullptr);
}
