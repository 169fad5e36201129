/*
 * Checks how pixel positions map to rows and how row heights are summed. Rows without storage
 * count at the default height of 19, while hidden rows and rows of height 0 add nothing. The
 * expected sums are built row by row and compared with the total the grid answers.
 */
#include "Cells.h"
#include "GxCell.h"
#include "GxCustomGrid.h"
#include "GxGridRowColumn.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

TEST(TGxRowHeights, scanning_answers_the_row_below_going_down_and_above_going_up)
{
    TGxCustomGrid grid;
    grid.SetRowCount(100);
    TGxCustomGrid hidden;
    hidden.SetRowCount(100);
    hidden.SetRowVisible(2, false); // rows 1, 3, 4 at 0, 19, 38
    struct TCase
    {
        const char *Name;
        const TGxCustomGrid &Grid;
        std::int32_t From, Base, Position, Row, Top;
    };
    // Base is the top of row From. Going up, a position on a boundary belongs to the row that ends
    // there: from row 3 at 57, position 38 gives row 1 at 19, while 40 gives row 2.
    const TCase cases[] = {
        {"down onto a boundary", grid, 1, 0, 38, 3, 38},
        {"down inside", grid, 1, 0, 40, 3, 38},
        {"up onto a boundary", grid, 3, 57, 38, 1, 19},
        {"up inside", grid, 3, 57, 40, 2, 38},
        {"down past a hidden row", hidden, 1, 0, 19, 3, 19},
        {"up past a hidden row", hidden, 4, 38, 10, 1, 0},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        // Passed in as the wanted position and handed back as the top of the row found.
        std::int32_t position = c.Position;

        const std::int32_t row = c.Grid.RowHeights().ScanIndex(c.From, position, c.Base);

        EXPECT_EQ(row, c.Row);
        EXPECT_EQ(position, c.Top);
    }
}

TEST(TGxRowHeights, rows_without_storage_are_default_and_visible)
{
    TGxCustomGrid grid;
    grid.SetRowCount(10);

    grid.SetRowHeights(5, 0);
    grid.SetRowVisible(6, false);

    EXPECT_EQ(grid.GetRowHeights(3), 19);
    EXPECT_TRUE(grid.GetRowVisible(3));
    EXPECT_EQ(grid.CellStorage().RowIfAny(3), nullptr);
    // Height 0 leaves row 5 visible, yet HiddenRowCount below counts it together with row 6.
    EXPECT_TRUE(grid.GetRowVisible(5));
    EXPECT_EQ(grid.GetRowHeights(6), 0);
    EXPECT_EQ(grid.CellStorage().RowIfAny(6)->SavedHeight(), 19);
    EXPECT_TRUE(grid.GetRowObject(6).HasOption(roHidden));
    EXPECT_EQ(grid.HiddenRowCount(), 2);
}

TEST(TGxRowHeights, sums_count_default_rows_without_visiting_them)
{
    TGxCustomGrid grid;
    grid.SetRowCount(1000);
    grid.SetRowHeights(5, 30);
    grid.SetRowHeights(7, 0);
    grid.SetRowVisible(9, false);
    grid.GetCells(1, 12).SetValue(1); // storage at the default height
    // At 150 and 75 percent a height of 19 is not whole, so rows rounded singly and a total scaled
    // at once can differ.
    for (const std::int32_t zoom : {100, 150, 75}) {
        SCOPED_TRACE(zoom);
        grid.SetViewZoom(zoom);
        const TGxRowHeights &heights = grid.RowHeights();
        for (const auto &[from, to] : {std::pair{0, 20}, std::pair{6, 10}, std::pair{3, 1500}, std::pair{20, 2}}) {
            std::int32_t expected = 0;
            // The larger end is excluded: at 100 percent, 6 to 10 is 19 + 0 + 19 + 0 = 38.
            for (std::int32_t row = std::min(from, to); row < std::max(from, to); ++row)
                expected += heights.GetViewHeight(row);
            EXPECT_EQ(heights.SummTo(from, to), from <= to ? expected : -expected);
        }
    }
}
