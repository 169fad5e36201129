/*
 * Checks how TOrviDragTable measures a grid range as column bands, row bands and merged regions,
 * how it merges and clears that range again, and how TOrviGridRectRange widens a range until it
 * cuts no merge. Init measures the grid as it stands, so the tests place their merges first. Bands
 * and regions count from 0 within the range, while positions and ranges are grid coordinates.
 * Reports go to a recording reporter, so a test can tell a reported band from a raised error.
 */
#include "OrviDragTable.h"

#include <gtest/gtest.h>

#include "GxCheckBoxCell.h"
#include "GxCommandManager.h"
#include "GxCustomDataGrid.h"
#include "GxGridStyle.h"
#include "OrviException.h"
#include "OrviReporter.h"
#include "SheetRegistration.h"

#include <QtCore/QRect>

#include <algorithm>
#include <utility>
#include <vector>

namespace {

// A comparable copy of one band: {3, 2} starts at grid column or row 3 and takes two of them.
struct TBand
{
    int Position;
    int Span;
    friend bool operator==(const TBand &, const TBand &) = default;
};

std::vector<TBand> Bands(const TOrviDragTableColRowList &AList)
{
    std::vector<TBand> bands;
    for (int i = 0; i < AList.Count(); ++i)
        bands.push_back({AList[i].GridPosition, AList[i].GridSpan});
    return bands;
}

// Both ends are included: SingleBands(2, 4) gives (2, 1), (3, 1) and (4, 1).
std::vector<TBand> SingleBands(int AFrom, int ATo)
{
    std::vector<TBand> bands;
    for (int at = AFrom; at <= ATo; ++at)
        bands.push_back({at, 1});
    return bands;
}

// Top to bottom, left to right.
std::vector<QRect> MergedRanges(const TGxCustomGrid &AGrid)
{
    std::vector<QRect> ranges;
    for (int i = 0; i < AGrid.GetMergedCellCount(); ++i)
        ranges.push_back(AGrid.GetMergedRange(i));
    // Sorting by top and then left keeps the comparison independent of the order in which the grid
    // lists its merges.
    std::sort(ranges.begin(), ranges.end(), [](const QRect &A, const QRect &B) {
        return std::pair(A.top(), A.left()) < std::pair(B.top(), B.left());
    });
    return ranges;
}

// The test framework finds this by argument-dependent lookup and uses it to print bands in failure
// messages.
void PrintTo(const TBand &ABand, std::ostream *AOut)
{
    *AOut << "(" << ABand.Position << ", " << ABand.Span << ")";
}

class TOrviDragTableTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RegisterSheetClasses();
        Grid.SetColCount(12);
        Grid.SetRowCount(12);
    }

    void Merge(int ALeft, int ATop, int ARight, int ABottom)
    {
        // The constructor with two points includes both corners, unlike the one with four numbers,
        // which takes width and height.
        Grid.Merge(QRect(QPoint(ALeft, ATop), QPoint(ARight, ABottom)));
    }

    TVornDataGrid Grid;
    TOrviRecordingReporter Reporter;
    // Declared after Reporter, so the scope ends before the reporter it refers to is destroyed.
    TOrviReporterScope ReporterScope{Reporter};
};

TEST_F(TOrviDragTableTest, a_range_of_plain_cells_has_a_band_per_column_and_row_and_no_region)
{
    TOrviDragTable table(&Grid);

    table.Init({2, 2, 4, 5});

    EXPECT_EQ(Bands(table.ColList()), SingleBands(2, 4));
    EXPECT_EQ(Bands(table.RowList()), SingleBands(2, 5));
    EXPECT_EQ(table.MegerCellList().Count(), 0);
    EXPECT_EQ(table.GetGridArea(), (plat::TRect{2, 2, 4, 5}));
}

TEST_F(TOrviDragTableTest, a_merge_in_every_row_is_absorbed_into_one_column_band)
{
    // With columns 3 and 4 merged in each of the four rows, no cell needs them apart. They become
    // one band of span 2, and no region is left to record.
    for (int row = 1; row <= 4; ++row)
        Merge(3, row, 4, row);
    TOrviDragTable table(&Grid);

    table.Init({3, 1, 4, 4});

    EXPECT_EQ(Bands(table.ColList()), (std::vector<TBand>{{3, 2}}));
    EXPECT_EQ(Bands(table.RowList()), SingleBands(1, 4));
    EXPECT_EQ(table.MegerCellList().Count(), 0);
}

TEST_F(TOrviDragTableTest, a_merge_over_two_bands_each_way_is_one_region_spanning_them)
{
    // Rows 1 and 4 still have single cells in columns 2 and 3, so the columns stay separate bands
    // and the merge has to be kept as a region.
    Merge(2, 2, 3, 3);
    TOrviDragTable table(&Grid);

    table.Init({1, 1, 4, 4});

    EXPECT_EQ(Bands(table.ColList()), SingleBands(1, 4));
    EXPECT_EQ(Bands(table.RowList()), SingleBands(1, 4));
    ASSERT_EQ(table.MegerCellList().Count(), 1);
    const TOrviTableMergeCell &region = *table.MegerCellList().begin();
    // Band indexes, not grid positions: the range starts at column 1, so grid column 2 is band 1.
    // GetMergeGridRange turns them back into grid coordinates.
    EXPECT_EQ(region.Col, 1);
    EXPECT_EQ(region.Row, 1);
    EXPECT_EQ(region.ColSpan, 2);
    EXPECT_EQ(region.RowSpan, 2);
    EXPECT_EQ(table.GetMergeGridRange(region), (plat::TRect{2, 2, 3, 3}));
    // Only the cells hidden by the region count as in its span. Its own first cell (1, 1) does
    // not, nor do cells outside it such as (3, 2).
    for (const auto &[col, row, inSpan] : std::vector<std::tuple<int, int, bool>>{
             {1, 1, false}, {2, 1, true}, {1, 2, true}, {2, 2, true}, {0, 0, false}, {3, 2, false}}) {
        SCOPED_TRACE(testing::Message() << "band cell " << col << ", " << row);
        EXPECT_EQ(table.MegerCellList().IsInSpan(col, row), inSpan);
    }
}

TEST_F(TOrviDragTableTest, bands_are_measured_far_beyond_the_hundredth_column_and_row)
{
    Grid.SetColCount(400);
    Grid.SetRowCount(400);
    Merge(150, 300, 151, 302);
    TOrviDragTable table(&Grid);

    table.Init({150, 300, 152, 302});

    EXPECT_EQ(Bands(table.ColList()), (std::vector<TBand>{{150, 2}, {152, 1}}));
    EXPECT_EQ(table.GetGridArea(), (plat::TRect{150, 300, 152, 302}));
    EXPECT_TRUE(Reporter.Messages().empty());
}

TEST_F(TOrviDragTableTest, a_band_no_cell_measures_is_reported_and_measuring_goes_on)
{
    TOrviDragTable table(&Grid);

    // The right edge lies left of the left edge, so row 1 has no cell to measure it by. That is
    // reported once, and the row still gets its band.
    table.Init({3, 1, 2, 1});

    ASSERT_EQ(Reporter.Messages().size(), 1U);
    EXPECT_EQ(Reporter.Messages()[0].Text, QStringLiteral("Row error"));
    EXPECT_EQ(table.RowCount(), 1);
}

TEST_F(TOrviDragTableTest, a_position_outside_every_band_raises)
{
    TOrviDragTable table(&Grid);
    table.Init({2, 2, 4, 4});

    // The first band is grid column 2, so column 3 has index 1.
    EXPECT_EQ(table.ColList().GetIndexByGridPos(3), 1);
    try {
        table.ColList().GetIndexByGridPos(-1);
        FAIL() << "no exception";
    } catch (const EOrviException &AError) {
        EXPECT_EQ(AError.Message(), QStringLiteral("grid pos-1不在列表中，不应该存存这种情况"));
    }
}

TEST_F(TOrviDragTableTest, fixed_widens_over_a_merge_that_cuts_a_second_one)
{
    Merge(2, 1, 3, 1);
    Merge(3, 2, 4, 3);
    // One pass is not enough: the first merge widens the range to {1, 1, 3, 2}, which now cuts the
    // second merge, and that one widens it to {1, 1, 4, 3}.
    plat::TRect range{1, 1, 2, 2};

    TOrviGridRectRange::Fixed(Grid, range);

    EXPECT_EQ(range, (plat::TRect{1, 1, 4, 3}));
}

TEST_F(TOrviDragTableTest, fixing_one_side_widens_over_the_merges_crossing_it_and_then_everywhere)
{
    Merge(5, 1, 5, 2);
    Merge(6, 3, 7, 3);
    struct TCase
    {
        TOrviRectSide Side;
        plat::TRect Range;
        plat::TRect Fixed;
    };
    // In the first case the merge crossing the top edge raises it from row 2 to row 1, and the
    // merge crossing the right edge then moves that from column 6 to 7. The last case starts just
    // beside a merge, cuts nothing and stays as it is.
    for (const TCase &example : std::vector<TCase>{{rsTop, {5, 2, 6, 3}, {5, 1, 7, 3}},
                                                    {rsBottom, {5, 1, 5, 1}, {5, 1, 5, 2}},
                                                    {rsRight, {5, 3, 6, 3}, {5, 3, 7, 3}},
                                                    {rsLeft, {7, 3, 8, 3}, {6, 3, 8, 3}},
                                                    {rsLeft, {8, 3, 8, 3}, {8, 3, 8, 3}}}) {
        SCOPED_TRACE(testing::Message() << "side " << int(example.Side));
        plat::TRect range = example.Range;

        TOrviGridRectRange::Fixed(Grid, example.Side, range);

        EXPECT_EQ(range, example.Fixed);
    }
}

TEST_F(TOrviDragTableTest, fixed_grid_merges_each_band_anew_and_empties_every_cell)
{
    for (int row = 1; row <= 3; ++row)
        Merge(3, row, 4, row);
    Merge(1, 1, 2, 2);
    TOrviDragTable table(&Grid);
    table.Init({1, 1, 4, 3});
    // Split after Init, so only the measured bands still know that columns 3 and 4 belong together
    // in row 2.
    Grid.Split(QRect(QPoint(3, 2), QPoint(4, 2)));
    Grid.GetCells(1, 1).SetText(QStringLiteral("甲"));
    Grid.GetCells(3, 3).SetText(QStringLiteral("乙"));

    table.FixedGrid();

    // These rectangles are given as position and size: QRect(3, 1, 2, 1) is columns 3 to 4 in row
    // 1. The merge over (1, 1) to (2, 2) was a region, not a band, and does not come back.
    EXPECT_EQ(MergedRanges(Grid), (std::vector<QRect>{QRect(3, 1, 2, 1), QRect(3, 2, 2, 1), QRect(3, 3, 2, 1)}));
    EXPECT_TRUE(Grid.GetCells(1, 1).IsEmpty());
    EXPECT_TRUE(Grid.GetCells(3, 3).IsEmpty());
}

TEST_F(TOrviDragTableTest, clearing_resets_kinds_styles_and_values_without_a_grid_command)
{
    TVornGridCommandHistory history;
    // A history is attached so that a command recorded by the grid would show up in its count.
    Grid.SetCommandHistory(&history);
    Grid.SetCellTypes(2, 2, cellCheckBox);
    Grid.GetCells(3, 2).SetText(QStringLiteral("甲"));
    Grid.GetCells(3, 2).GetStyle().SetBorder(gbRight, gbsThick, TColor(0x0000FF));
    Grid.GetCells(3, 3).GetStyle().SetBgColor(TColor(0x00FF00));
    TOrviDragTable table(&Grid);
    table.Init({2, 2, 3, 3});

    table.ClearGridStyleAndValue();

    EXPECT_EQ(Grid.GetCells(2, 2).GetCellType(), cellTextBox);
    EXPECT_TRUE(Grid.GetCells(3, 2).IsEmpty());
    EXPECT_EQ(Grid.GetCells(3, 2).GetRealStyle(uaBorder).GetBorderStyle(gbRight), gbsNone);
    EXPECT_TRUE(Grid.GetCells(3, 3).IsDefaultStyle());
    EXPECT_EQ(history.Count(), 0);
    // Detached before the local history is destroyed, because the grid is a fixture member and
    // outlives it.
    Grid.SetCommandHistory(nullptr);
}

} // namespace
