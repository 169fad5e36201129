/*
 * Checks how TOrviGridHelper::AdjustRowHeightEx turns the height that cell texts need into row
 * heights. Each test starts from the fixture's five rows of 20 pixels, gives chosen cells a known
 * need through GiveNeed, calls the helper for one row at a time and compares the resulting
 * heights. Merges are set up before the needs, because the need of a merged cell is spread over
 * the rows it covers. The pinned screen keeps text heights, and with them the expected pixels, the
 * same on different machines.
 */
#include "OrviGridHelper.h"

#include "../../../sheet/grid/tests/GxPinnedScreenTest.h"
#include "GxCell.h"
#include "GxCustomGrid.h"
#include "GxGridStyle.h"

#include <gtest/gtest.h>

namespace {

// Rows of 20 pixels, column 1 of 80; the cells' texts are made to need a
// chosen height at the screen pinned to 96 ppi.
class TOrviGridRowHeightTest : public TGxPinnedScreenTest
{
protected:
    void SetUp() override
    {
        TGxPinnedScreenTest::SetUp();
        Grid.SetDefaultRowHeight(20);
        Grid.SetDefaultColWidth(80);
        Grid.SetColCount(4);
        Grid.SetRowCount(5);
    }

    // Lines of text and a font size with which the cell needs ANeed pixels
    // (text height plus 1) in its column.
    void GiveNeed(TGxCell &ACell, std::int32_t ANeed)
    {
        // Searches up to 12 lines by 36 font sizes and stops at the first match, leaving the cell
        // with that text and size. Without a match FAIL only leaves this helper, so the calling
        // test still runs on.
        ACell.GetStyle().SetWrapText(true);
        const QRect rect(0, 0, Grid.GetColWidths(ACell.GetCol()) - 4, 20);
        for (int lines = 1; lines <= 12; ++lines)
            for (int size = 5; size <= 40; ++size) {
                ACell.GetStyle().SetFontSize(size);
                QStringList text;
                for (int i = 0; i < lines; ++i)
                    text << QStringLiteral("x");
                ACell.SetText(text.join(u'\n'));
                if (Grid.CalcCellTextHeight(ACell, ACell.GetText(), rect, true) + 1 == ANeed)
                    return;
            }
        FAIL() << "no text needs " << ANeed << " pixels";
    }

    TGxCustomGrid Grid;
};

} // namespace

TEST_F(TOrviGridRowHeightTest, a_two_row_merge_shares_its_need_by_the_row_heights)
{
    // QRect built from two points includes both corners, so the merge covers rows 1 and 2 of
    // column 1. Both are 20 high, so the need of 60 is split evenly into 30 and 30.
    Grid.Merge(QRect(QPoint(1, 1), QPoint(1, 2)));
    GiveNeed(Grid.GetCells(1, 1), 60);

    TOrviGridHelper::AdjustRowHeightEx(Grid, 1, 10, false);

    EXPECT_EQ(Grid.GetRowHeights(1), 30);
    EXPECT_EQ(Grid.GetRowHeights(2), 30);
}

TEST_F(TOrviGridRowHeightTest, a_single_row_need_takes_its_share_first)
{
    Grid.Merge(QRect(QPoint(1, 1), QPoint(1, 2)));
    GiveNeed(Grid.GetCells(1, 1), 60);
    GiveNeed(Grid.GetCells(2, 1), 35);

    TOrviGridHelper::AdjustRowHeightEx(Grid, 1, 10, false);

    // The unmerged cell in column 2 lifts row 1 to 35 first, and row 2 gets what the merge still
    // lacks: 60 - 35 = 25.
    EXPECT_EQ(Grid.GetRowHeights(1), 35);
    EXPECT_EQ(Grid.GetRowHeights(2), 25);
}

TEST_F(TOrviGridRowHeightTest, a_merge_that_already_fits_leaves_the_rows_to_the_single_need)
{
    Grid.Merge(QRect(QPoint(1, 1), QPoint(1, 3)));
    GiveNeed(Grid.GetCells(1, 1), 50);
    GiveNeed(Grid.GetCells(2, 1), 25);

    TOrviGridHelper::AdjustRowHeightEx(Grid, 1, 10, false);

    // Three rows of 20 already hold the merge's 50, so only row 1 changes, for its own need of 25.
    EXPECT_EQ(Grid.GetRowHeights(1), 25);
    EXPECT_EQ(Grid.GetRowHeights(2), 20);
    EXPECT_EQ(Grid.GetRowHeights(3), 20);
}

TEST_F(TOrviGridRowHeightTest, plain_rows_grow_to_their_need_and_shrink_only_in_trim_mode)
{
    GiveNeed(Grid.GetCells(1, 1), 33);
    Grid.SetRowHeights(2, 50);
    GiveNeed(Grid.GetCells(1, 2), 33);

    TOrviGridHelper::AdjustRowHeightEx(Grid, 1, 10, false);
    TOrviGridHelper::AdjustRowHeightEx(Grid, 2, 10, false);
    // Kept before the trimming call, which brings the same row from 50 down to 33.
    const std::int32_t untrimmed = Grid.GetRowHeights(2);
    TOrviGridHelper::AdjustRowHeightEx(Grid, 2, 10, true);

    EXPECT_EQ(Grid.GetRowHeights(1), 33);
    EXPECT_EQ(untrimmed, 50);
    EXPECT_EQ(Grid.GetRowHeights(2), 33);
}

TEST_F(TOrviGridRowHeightTest, rows_without_cells_and_hidden_rows_stay_as_they_are)
{
    // Row 4 gets no text, and its unusual height of 7 would show up a reset to the default of 20.
    Grid.SetRowHeights(4, 7);
    GiveNeed(Grid.GetCells(1, 3), 40);
    Grid.SetRowVisible(3, false);

    TOrviGridHelper::AdjustRowHeightEx(Grid, 4, 10, true);
    TOrviGridHelper::AdjustRowHeightEx(Grid, 3, 10, true);
    // Row 3 is shown again before its height is read, so the comparison is made on a visible row.
    Grid.SetRowVisible(3, true);

    EXPECT_EQ(Grid.GetRowHeights(4), 7);
    EXPECT_EQ(Grid.GetRowHeights(3), 20);
}
