/*
 * Drives a grid's selection: the current cell, the end cell opposite it, the bounds they span and
 * a list of extra ranges. Whole-line selection, keyboard-like steps and direct ranges feed the
 * same current and end pair, which is then kept inside the client cells and widened over merged
 * regions when bounds are asked for. Operations that write, such as colours, fonts and row
 * heights, go through the extra ranges as well as the selection itself. Several tests also check
 * which cells must not come into being, since selecting should not fill the grid with cell
 * objects.
 */
#include "GxCell.h"
#include "GxCustomGrid.h"
#include "GxFont.h"
#include "GxGridStyle.h"
#include "GxGridRowColumn.h"

#include <gtest/gtest.h>

namespace {

class TGxGridSelectionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Grid.SetColCount(10);
        Grid.SetRowCount(20);
    }

    TGxCustomGrid Grid;
};

TEST_F(TGxGridSelectionTest, WholeColumnsRowsAndAllSetTheState)
{
    TGxGridSelection &selection = Grid.Selection();
    selection.SelectCol(3, 4);
    EXPECT_EQ(selection.State(), ssFullCol);
    EXPECT_EQ(selection.Bounds(), QRect(QPoint(3, 1), QPoint(4, 19)));

    // The arguments keep their order: the current cell is in row 5 and the end in row 2, so the
    // end may lie above the current cell.
    selection.SelectRow(5, 2);
    EXPECT_EQ(selection.State(), ssFullRow);
    EXPECT_EQ(selection.Current(), QPoint(1, 5));
    EXPECT_EQ(selection.EndSel(), QPoint(9, 2));

    selection.SelectAll();
    EXPECT_EQ(selection.State(), ssAll);
    EXPECT_EQ(selection.Bounds(), QRect(QPoint(1, 1), QPoint(9, 19)));
}

TEST_F(TGxGridSelectionTest, ColumnsDefaultToTheCurrentAndEndAndStayInTheGrid)
{
    TGxGridSelection &selection = Grid.Selection();
    selection.Select(QRect(QPoint(2, 3), QPoint(4, 6)), false);
    EXPECT_EQ(selection.Bounds(), QRect(QPoint(2, 3), QPoint(4, 6)));
    // Without arguments the columns come from the current cell and the end, here 2 to 4, and the
    // rows stretch to the whole height.
    selection.SelectCol();
    EXPECT_EQ(selection.Bounds(), QRect(QPoint(2, 1), QPoint(4, 19)));
    // Column 0 is fixed and 50 does not exist, so they are pulled in to 1 and 9.
    selection.SelectCol(0, 50);
    EXPECT_EQ(selection.Bounds(), QRect(QPoint(1, 1), QPoint(9, 19)));

    selection.Select(QRect(QPoint(-5, -5), QPoint(99, 99)), false);
    EXPECT_EQ(selection.Bounds(), QRect(QPoint(1, 1), QPoint(9, 19)));
}

TEST_F(TGxGridSelectionTest, SelectedRowCountCountsWholeRowsOnly)
{
    TGxGridSelection &selection = Grid.Selection();
    selection.SelectRow(3, 7);
    EXPECT_EQ(selection.SelectedRowCount(), 5);
    selection.Select(QRect(QPoint(2, 3), QPoint(4, 6)), false);
    EXPECT_EQ(selection.SelectedRowCount(), 0);
    // The same block of rows 3 to 6 counted as 0 before. With row selection on, it counts as four
    // whole rows.
    Grid.SetOptions(Grid.Options() + TGridOptions{goRowSelect});
    EXPECT_EQ(selection.SelectedRowCount(), 4);
}

TEST_F(TGxGridSelectionTest, SelectingWholeLinesMakesNoCellButTheCurrent)
{
    TGxGridSelection &selection = Grid.Selection();
    selection.SelectAll();
    selection.SelectCol(2, 5);
    selection.SelectRow(4, 8);
    TGxCell *cell = nullptr;
    // SeekCell only looks and reports false when no cell object exists. The two points are the end
    // corners of SelectAll and of SelectCol(2, 5).
    EXPECT_FALSE(Grid.SeekCell(9, 19, cell));
    EXPECT_FALSE(Grid.SeekCell(5, 19, cell));
}

TEST_F(TGxGridSelectionTest, ACoveredCellMakesItsMainCellCurrentAndStepsGoOnInTheAskedColumn)
{
    TGxGridSelection &selection = Grid.Selection();
    Grid.Merge(QRect(QPoint(2, 2), QPoint(3, 3)));

    // Column 3 is remembered in RawCurrent although the region's main cell at (2, 2) becomes
    // current. That is why the step down leaves the region in column 3, landing on (3, 4), and the
    // step back up resolves to the main cell again.
    selection.SetCurrent(QPoint(3, 2));

    EXPECT_EQ(selection.Current(), QPoint(2, 2));
    EXPECT_EQ(selection.RawCurrent(), QPoint(3, 2));
    EXPECT_EQ(selection.Bounds(), QRect(QPoint(2, 2), QPoint(3, 3)));
    selection.Move(gdDown, false);
    EXPECT_EQ(selection.Current(), QPoint(3, 4));
    selection.Move(gdUp, false);
    EXPECT_EQ(selection.Current(), QPoint(2, 2));
}

TEST_F(TGxGridSelectionTest, ShiftStepsTakeTheEndPastRegionsTheRangeTouches)
{
    TGxGridSelection &selection = Grid.Selection();
    Grid.Merge(QRect(QPoint(3, 2), QPoint(5, 3)));
    selection.Select(QRect(QPoint(2, 3), QPoint(3, 3)), false);
    // The chosen range touches the merged region in one cell, and the bounds grow to hold all of
    // it.
    EXPECT_EQ(selection.Bounds(), QRect(QPoint(2, 2), QPoint(5, 3)));

    // The end stood in column 3, inside the region that reaches column 5, so one step takes it to
    // 6. The current cell stays where it was, because the step extends the selection.
    selection.Move(gdRight, true);

    EXPECT_EQ(selection.EndSel(), QPoint(6, 3));
    EXPECT_EQ(selection.Current(), QPoint(2, 3));
    EXPECT_EQ(selection.Bounds(), QRect(QPoint(2, 2), QPoint(6, 3)));
}

TEST_F(TGxGridSelectionTest, StepsSkipHiddenLinesWrapAndMayBeRedirected)
{
    TGxGridSelection &selection = Grid.Selection();
    Grid.SetColVisible(3, false);
    selection.SetCurrent(QPoint(2, 5));

    selection.Move(gdRight, false);
    EXPECT_EQ(selection.Current(), QPoint(4, 5));
    selection.SetCurrent(QPoint(9, 5));
    selection.Move(gdAuto, false); // CurrentMoveDir: right, wrapping to the next row
    EXPECT_EQ(selection.Current(), QPoint(1, 6));
    // From the last client cell the step wraps to the first one, not out of the grid.
    selection.SetCurrent(QPoint(9, 19));
    selection.Move(gdRight, false);
    EXPECT_EQ(selection.Current(), QPoint(1, 1));

    Grid.CurrentCycleMove = false;
    selection.SetCurrent(QPoint(9, 5));
    selection.Move(gdRight, false);
    EXPECT_EQ(selection.Current(), QPoint(9, 5));

    // The handler gets the proposed target by reference and can replace it. Only downward steps
    // are redirected here.
    Grid.OnMoveCurrent = [](TGxCustomGrid *, QPoint &ATarget, TGridDir ADir) {
        if (ADir == gdDown)
            ATarget = QPoint(5, 10);
    };
    selection.Move(gdDown, false);
    EXPECT_EQ(selection.Current(), QPoint(5, 10));
}

TEST_F(TGxGridSelectionTest, UnselectableCellsArePassedOverWithoutBeingMade)
{
    TGxGridSelection &selection = Grid.Selection();
    Grid.OnCellCanSelect = [](TGxCustomGrid *, std::int32_t ACol, std::int32_t, bool &AAllow) { AAllow = ACol != 4; };
    selection.SetCurrent(QPoint(3, 2));

    selection.Move(gdRight, false);

    EXPECT_EQ(selection.Current(), QPoint(5, 2));
    TGxCell *cell = nullptr;
    // Passing over column 4 had to ask whether it is selectable, and that must not have created
    // the cell.
    EXPECT_FALSE(Grid.SeekCell(4, 2, cell));
    // A direct jump to a refused cell is dropped whole: even the row stays at 2.
    selection.SetCurrent(QPoint(4, 7));
    EXPECT_EQ(selection.Current(), QPoint(5, 2));
}

TEST_F(TGxGridSelectionTest, ExtraRangesAreKeptOnlyWhenNotInsideAnotherOne)
{
    TGxGridSelection &selection = Grid.Selection();
    selection.AddRange(QRect(QPoint(2, 2), QPoint(3, 3)));
    selection.AddRange(QRect(QPoint(2, 2), QPoint(2, 3)));
    // The count includes the selection itself, so one extra range gives 2. The second range lay
    // inside the first and was not kept.
    EXPECT_EQ(selection.RangeCount(), 2);

    selection.AddRange(QRect(QPoint(1, 1), QPoint(4, 4)));
    // The larger range swallows the earlier extra one and takes its place, so the count does not
    // rise.
    EXPECT_EQ(selection.RangeCount(), 2);
    EXPECT_EQ(selection.Ranges(0).GetRange(), QRect(QPoint(1, 1), QPoint(4, 4)));
    // The selection itself is always the last range, after the extra ones.
    EXPECT_EQ(&selection.Ranges(1), &selection);

    selection.AddRange(QRect(QPoint(1, 8), QPoint(9, 9)));
    selection.SelectRow(12, 13);
    // Rows 8 and 9 come from the extra range and 12 and 13 from the selection. The block up to (4,
    // 4) does not span the columns and adds nothing.
    EXPECT_EQ(selection.SelectedRowCount(), 4);
    selection.ClearRanges();
    EXPECT_EQ(selection.RangeCount(), 1);
    EXPECT_EQ(selection.SelectedRowCount(), 2);
}

TEST_F(TGxGridSelectionTest, RangeOperationsReachEveryRange)
{
    TGxGridSelection &selection = Grid.Selection();
    selection.AddRange(QRect(QPoint(5, 5), QPoint(5, 5)));
    selection.Select(QRect(QPoint(2, 2), QPoint(2, 3)), false);
    IGxCellRange &range = selection;
    std::vector<QPoint> seen;

    range.SetBgColor(0x00FF00);
    range.ForAll([&seen](TGxCell &ACell) { seen.push_back(ACell.Coord()); });

    // Extra ranges are visited first, then the selection, whose cells follow from top to bottom.
    EXPECT_EQ(seen, (std::vector<QPoint>{{5, 5}, {2, 2}, {2, 3}}));
    for (const QPoint &at : seen)
        EXPECT_EQ(Grid.GetCells(at.x(), at.y()).GetStyle().BgColor(), 0x00FF00u);
    range.SetFontBold(true);
    EXPECT_EQ(range.GetFontStyle(), TFontStyles{fsBold}); // the current cell's
}

TEST_F(TGxGridSelectionTest, RowHeightsGoToWholeSelectedRowsOrTheCurrentRow)
{
    TGxGridSelection &selection = Grid.Selection();
    selection.AddRange(QRect(QPoint(1, 2), QPoint(9, 2)));
    selection.SelectRow(4, 5);

    selection.SetRowHeight(30, true);

    for (int row : {2, 4, 5})
        EXPECT_EQ(Grid.GetRowHeights(row), 30) << row;
    EXPECT_EQ(Grid.GetRowHeights(3), 19);
    EXPECT_TRUE(Grid.GetRowObject(4).HasOption(roCustomHeight));
    // This block covers only part of its rows, so just row 7, that of the current cell, is resized
    // and row 8 keeps the default 19.
    selection.Select(QRect(QPoint(2, 7), QPoint(3, 8)), false);
    selection.SetRowHeight(25, false);
    EXPECT_EQ(Grid.GetRowHeights(7), 25);
    EXPECT_EQ(Grid.GetRowHeights(8), 19);
}

TEST_F(TGxGridSelectionTest, CorrectRangeKeepsThePointsInsideAfterColumnsGo)
{
    TGxGridSelection &selection = Grid.Selection();
    selection.Select(QRect(QPoint(6, 2), QPoint(9, 4)), false);
    Grid.SetColCount(5);

    // Five columns leave 4 as the last index. The current column 6 and the end column 9 both come
    // down to it, so the range shrinks to one column while its rows stay.
    selection.CorrectRange();

    EXPECT_EQ(selection.EndSel(), QPoint(4, 4));
    EXPECT_EQ(selection.Current(), QPoint(4, 2));
    EXPECT_EQ(selection.Bounds(), QRect(QPoint(4, 2), QPoint(4, 4)));
}

TEST_F(TGxGridSelectionTest, MergedFollowsTheRegionsAndWritingMergesOrSplits)
{
    TGxGridSelection &selection = Grid.Selection();
    selection.Select(QRect(QPoint(2, 2), QPoint(3, 4)), false);
    EXPECT_FALSE(selection.Merged());

    selection.SetMerged(true);
    EXPECT_TRUE(selection.Merged());
    EXPECT_EQ(Grid.GetMergedRange(0), QRect(QPoint(2, 2), QPoint(3, 4)));
    selection.SetMerged(false);
    EXPECT_EQ(Grid.GetMergedCellCount(), 0);
}

TEST_F(TGxGridSelectionTest, FlashSelectPicksWholeRegionsAndForgetsWhenSwitchedOff)
{
    TGxGridSelection &selection = Grid.Selection();
    Grid.Merge(QRect(QPoint(3, 3), QPoint(4, 5)));
    QRect reported;
    Grid.OnFlashSelect = [&reported](TGxCustomGrid *, const QRect &ARange) { reported = ARange; };
    selection.SetFlashSelect(true);

    selection.FlashSelectStart(QPoint(2, 2));
    selection.FlashSelectEnd(QPoint(3, 3));

    // The end point (3, 3) is the corner of a merged region reaching (4, 5), so the flash range
    // takes in the region whole, and the event reports that widened range.
    EXPECT_EQ(selection.FlashSelectRange(), QRect(QPoint(2, 2), QPoint(4, 5)));
    EXPECT_EQ(reported, selection.FlashSelectRange());
    selection.SetFlashSelect(false);
    EXPECT_TRUE(selection.FlashSelectRange().isEmpty());
}

TEST_F(TGxGridSelectionTest, AssignToCopiesTheBlending)
{
    TGxCustomGrid other;
    // The values are set straight on the fields, so the second grid can only have them through
    // AssignTo.
    Grid.Selection().AlphaBlend = true;
    Grid.Selection().AlphaBlendValue = 90;
    Grid.Selection().TransparentColorValue = 0x123456;

    Grid.Selection().AssignTo(other.Selection());

    EXPECT_TRUE(other.Selection().AlphaBlend);
    EXPECT_EQ(other.Selection().AlphaBlendValue, 90);
    EXPECT_EQ(other.Selection().TransparentColorValue, 0x123456u);
}

} // namespace

TEST_F(TGxGridSelectionTest, a_current_cell_set_while_loading_is_taken_when_loading_ends)
{
    Grid.BeginLoading();
    Grid.SetCurCol(4);
    Grid.SetCurRow(7);
    // The point is copied before loading ends, since Selection() will answer with the new cell
    // afterwards. Both setters are held back until then, and the column and row take effect
    // together.
    const QPoint whileLoading = Grid.Selection().Current();

    Grid.EndLoading();

    EXPECT_EQ(whileLoading, QPoint(1, 1));
    EXPECT_EQ(Grid.Selection().Current(), QPoint(4, 7));
}
