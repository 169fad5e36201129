/*
 * Totals small columns of cells through the aggregate items and checks the results. For each
 * aggregate a new item is made, fed cell by cell and then asked for its result, so no state passes
 * from one total to the next. Separate tests cover a value that is not a number and a field
 * without aggregate.
 */
#include "OrviAggFunc.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

namespace {

// A float cell; an absent value is an empty cell, read as 0.
class TAggCell : public IOrviAggFuncCell
{
public:
    explicit TAggCell(std::optional<double> AValue) : FValue(AValue) {}
    double Value() const override { return FValue.value_or(0); }
    bool IsEmpty() const override { return !FValue; }

private:
    std::optional<double> FValue;
};

// The total of one aggregate over a column's values.
double Total(TOrviAggFunc AAggFunc, const std::vector<std::optional<double>> &AValues)
{
    std::unique_ptr<TOrviAggFuncValueItem> item = TOrviAggFuncValueItem::Create(AAggFunc);
    for (const std::optional<double> &value : AValues)
        item->AppendValue(TAggCell(value));
    return item->GetAggResult();
}

struct TAggCase
{
    const char *Name;
    std::vector<std::optional<double>> Values;
    double Sum, Count, Avg, Max, Min;
};

} // namespace

TEST(TOrviAggFuncItem, totals_follow_each_aggregate_rule)
{
    // Totals stand in the order sum, count, average, maximum, minimum. For 5, empty, 7 the empty
    // cell adds 0 and counts: 12 / 3 = 4, yet the minimum stays 5.
    const TAggCase cases[] = {
        {"no records", {}, 0, 0, 0, 0, 0},
        {"an empty cell counts but does not bound", {5.0, std::nullopt, 7.0}, 12, 3, 4, 7, 5},
        {"negative values only", {-3.0, -8.0}, -11, 2, -5.5, -3, -8},
        {"one value", {4.5}, 4.5, 1, 4.5, 4.5, 4.5},
        {"only empty cells", {std::nullopt, std::nullopt}, 0, 2, 0, 0, 0},
    };
    for (const TAggCase &c : cases) {
        SCOPED_TRACE(c.Name);

        EXPECT_DOUBLE_EQ(Total(afSum, c.Values), c.Sum);
        EXPECT_DOUBLE_EQ(Total(afCount, c.Values), c.Count);
        EXPECT_DOUBLE_EQ(Total(afAvg, c.Values), c.Avg);
        EXPECT_DOUBLE_EQ(Total(afMax, c.Values), c.Max);
        EXPECT_DOUBLE_EQ(Total(afMin, c.Values), c.Min);
    }
}

TEST(TOrviAggFuncItem, minimum_takes_a_value_that_does_not_compare)
{
    // Comparisons with NaN are false, so the two bounds differ: the minimum gives up 3 for it, the
    // maximum keeps 3.
    const std::vector<std::optional<double>> values{3.0, std::nan("")};

    EXPECT_TRUE(std::isnan(Total(afMin, values)));
    EXPECT_DOUBLE_EQ(Total(afMax, values), 3);
}

TEST(TOrviAggFuncItem, no_item_for_a_field_without_aggregate)
{
    EXPECT_EQ(TOrviAggFuncValueItem::Create(afNone), nullptr);
}
