/*
 * Checks the index arithmetic of TGxArea and the list of values that a TGxValueArea notifies. The
 * arithmetic is run from a table; the list is tested first with bare pointers and then with real
 * cells in a recalculation sheet.
 */
#include "GxArea.h"

#include "../../engine/tests/GxRecalcTestSheet.h"

#include <gtest/gtest.h>

// A positive ModifyCount inserts and a negative one deletes. In the first case the area holds 2 to
// 6 and loses 3 to 5, so 2 and the old 6 remain: index 2, count 2. Boundary matters only for an
// insertion touching the area's edge.
TEST(TGxArea, keeps_an_area_consistent_when_indexes_are_inserted_or_deleted)
{
    struct TCase
    {
        std::int32_t Index, Count, ModifyIndex, ModifyCount;
        TGxBoundary Boundary;
        std::int32_t NewIndex, NewCount;
    };
    const TCase cases[] = {
        {2, 5, 3, -3, TGxBoundary::Include, 2, 2},  // tail kept after the cut
        {4, 1, 3, -3, TGxBoundary::Include, 4, 0},  // deleted entirely
        {7, 2, 3, -3, TGxBoundary::Include, 4, 2},  // moved down
        {4, 5, 3, -3, TGxBoundary::Include, 3, 3},  // starts inside, keeps its tail
        {1, 2, 3, -3, TGxBoundary::Include, 1, 2},  // before the deletion
        {2, 3, 5, 2, TGxBoundary::Include, 2, 5},   // insertion right after it joins
        {2, 3, 5, 2, TGxBoundary::Exclude, 2, 3},
        {2, 3, 2, 2, TGxBoundary::Include, 2, 5},   // at its first index
        {2, 3, 2, 2, TGxBoundary::Exclude, 4, 3},
        {2, 3, 3, 2, TGxBoundary::Exclude, 2, 5},   // strictly inside
        {2, 3, 1, 2, TGxBoundary::Include, 4, 3},
        {2, 3, 9, 2, TGxBoundary::Include, 2, 3},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(testing::Message() << c.Index << "+" << c.Count << " at " << c.ModifyIndex << " by "
                                        << c.ModifyCount);
        // Copies, because the call changes both arguments in place and the table is const.
        std::int32_t index = c.Index;
        std::int32_t count = c.Count;

        TGxArea::ModifyIndexAndCount(index, count, c.ModifyIndex, c.ModifyCount, c.Boundary);

        EXPECT_EQ(index, c.NewIndex);
        EXPECT_EQ(count, c.NewCount);
    }
}

namespace {

// Supplies the overrides needed to create an area; the fixed answers play no part in these tests.
struct TGxAreaTestArea : TGxValueArea
{
    std::int32_t GetClientBottom() const override { return 0; }
    std::int32_t GetClientLeft() const override { return 0; }
    std::int32_t GetClientRight() const override { return 0; }
    std::int32_t GetClientTop() const override { return 0; }
    bool IncludeCoord(const QPoint &) const override { return false; }
};

} // namespace

TEST(TGxArea, value_area_registers_each_value_once)
{
    TGxAreaTestArea area;
    // Made-up addresses that serve as identities only and must not be read through.
    TGxValue *a = reinterpret_cast<TGxValue *>(0x10);
    TGxValue *b = reinterpret_cast<TGxValue *>(0x20);

    EXPECT_EQ(area.AddValueNotify(a), 0);
    EXPECT_EQ(area.AddValueNotify(b), 1);
    // Adding a value again answers its existing position instead of a new one.
    EXPECT_EQ(area.AddValueNotify(a), 0);
    area.RemoveValueNotify(a);
    EXPECT_EQ(area.ValueNotifies(), std::vector<TGxValue *>{b});
    EXPECT_EQ(area.GetRange(), QRect(QPoint(-1, -1), QPoint(-1, -1)));
}

TEST(TGxArea, a_changed_value_area_queues_its_formulas_and_drops_the_rest)
{
    formulatest::TRecalcSheet sheet;
    sheet.LogCalcs = true;
    sheet.SetFormula(1, 0, QStringLiteral("1"));
    sheet.SetFormula(2, 0, QStringLiteral("2"));
    // A plain number without a formula, which the change must drop from the list.
    sheet.Cell(3, 0)->SetAsInteger(3);
    TGxAreaTestArea area;
    area.AddValueNotify(sheet.Cell(1, 0));
    area.AddValueNotify(sheet.Cell(3, 0));
    area.AddValueNotify(sheet.Cell(2, 0));

    area.ValueChanged();

    using TCalcs = std::vector<std::pair<std::int32_t, std::int32_t>>;
    // Registered as columns 1, 3, 2 but calculated as 2, then 1: last registered, first
    // calculated. The list itself keeps its order.
    EXPECT_EQ(sheet.CalcLog, (TCalcs{{2, 0}, {1, 0}}));
    EXPECT_EQ(area.ValueNotifies(), (std::vector<TGxValue *>{sheet.Cell(1, 0), sheet.Cell(2, 0)}));
}
