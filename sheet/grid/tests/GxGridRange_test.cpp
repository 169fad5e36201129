/*
 * Checks cell ranges: their bounds, the styles, borders and merges they write to the grid, how
 * they follow inserted and deleted columns and rows, and how their work enters the undo history. A
 * setter on a range of whole columns or rows writes to the column or row styles, while other
 * ranges write to single cells; SeekCell, which creates nothing, tells the two apart. The history
 * fixture puts recording commands into the shared command factory and restores it afterwards.
 */
#include "GxCell.h"
#include "GxCustomGrid.h"
#include "GxFont.h"
#include "GxCellRange.h"
#include "GxCommandManager.h"
#include "GxCompoundCommand.h"
#include "GxGridCommand.h"
#include "GxGridCommandFactory.h"
#include "GxGridRange.h"
#include "GxGridRowColumn.h"
#include "GxGridStyle.h"
#include "Unions.h"

#include <gtest/gtest.h>

namespace {

// An inclusive rectangle of column and row indexes.
QRect RangeCells(int ALeft, int ATop, int ARight, int ABottom)
{
    return QRect(QPoint(ALeft, ATop), QPoint(ARight, ABottom));
}

// Column and row 0 are the headers; column 1 is A, row 1 is row 1.
class TGxGridRangeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Grid.SetColCount(8);
        Grid.SetRowCount(8);
    }

    // Uses SeekCell, because GetCells would create the missing cell; a cell that was not made yet
    // counts as having no style.
    bool HasOwnStyle(int ACol, int ARow)
    {
        TGxCell *cell = nullptr;
        return Grid.SeekCell(ACol, ARow, cell) && cell->HasOwnStyle();
    }

    TGxCustomGrid Grid;
};

// Both ends belong to the range, so columns 2 to 4 give width 3. The headers at index 0 are left
// out of client bounds and fullness: grid column 2 is client column 1, and rows 1 to 7 make a full
// column.
TEST_F(TGxGridRangeTest, BoundsAreInclusiveOutsideAndWidthCountsColumns)
{
    TGxGridRange range(Grid, 2, 2, 4, 5); // B2:D5
    EXPECT_EQ(range.Width(), 3);
    EXPECT_EQ(range.RowCount(), 4);
    EXPECT_EQ(range.GetRange(), RangeCells(2, 2, 4, 5));
    EXPECT_EQ(range.GetClientLeft(), 1);
    EXPECT_EQ(range.GetClientBottom(), 4);
    EXPECT_TRUE(range.IncludeCoord(QPoint(4, 5)));
    EXPECT_FALSE(range.IncludeCoord(QPoint(5, 5)));
    EXPECT_FALSE(range.IsFullCol());
    EXPECT_TRUE(TGxGridRange(Grid, 2, 1, 3, 7).IsFullCol());
    EXPECT_TRUE(TGxGridRange(Grid, 1, 3, 7, 3).IsFullRow());
    EXPECT_TRUE(TGxGridRange(Grid, 1, 1, 7, 7).IsFullAll());
}

TEST_F(TGxGridRangeTest, ForAllVisitsRowByRowAndMakesCells)
{
    std::vector<QPoint> seen;
    TGxGridRange(Grid, 2, 3, 3, 4).ForAll([&seen](TGxCell &ACell) { seen.push_back(ACell.Coord()); });
    EXPECT_EQ(seen, (std::vector<QPoint>{{2, 3}, {3, 3}, {2, 4}, {3, 4}}));
}

// The colour goes to the two column styles, and cells without a style of their own, made or not,
// take it from there. A cell with its own style would go on hiding the column's colour, so (3, 4)
// has to be written as well.
TEST_F(TGxGridRangeTest, BgColorOfWholeColumnsWritesColumnStyles)
{
    Grid.GetCells(2, 3);                                // no style of its own
    Grid.GetCells(3, 4).GetStyle().SetFontSize(20);     // an own style
    TGxGridRange(Grid, 2, 1, 3, 7).SetBgColor(clRed);   // B:C over all client rows

    for (int col : {2, 3}) {
        ASSERT_TRUE(Grid.GetColumns(col).HasOwnStyle());
        EXPECT_EQ(Grid.GetColumns(col).Style().BgColor(), clRed);
    }
    EXPECT_FALSE(HasOwnStyle(2, 3));
    EXPECT_FALSE(HasOwnStyle(2, 5));
    EXPECT_EQ(Grid.GetCells(3, 4).GetStyle().BgColor(), clRed);
    EXPECT_FALSE(Grid.GetColumns(4).HasOwnStyle());
}

// Rows 2 to 4 are not the whole column, so a column style would colour too much; the six cells get
// styles of their own instead.
TEST_F(TGxGridRangeTest, BgColorOfRectangleGivesEveryCellAStyle)
{
    TGxGridRange(Grid, 2, 2, 3, 4).SetBgColor(clBlue);
    for (int row = 2; row <= 4; ++row)
        for (int col = 2; col <= 3; ++col) {
            SCOPED_TRACE(testing::Message() << col << "," << row);
            ASSERT_TRUE(HasOwnStyle(col, row));
            EXPECT_EQ(Grid.GetCells(col, row).GetStyle().BgColor(), clBlue);
        }
    EXPECT_FALSE(Grid.GetColumns(2).HasOwnStyle());
    EXPECT_FALSE(HasOwnStyle(4, 2));
}

TEST_F(TGxGridRangeTest, FontFlagsKeepTheOthersAndAlignmentFollowsWholeRows)
{
    Grid.GetCells(2, 2).GetStyle().Font().SetStyle({fsItalic});
    TGxGridRange range(Grid, 2, 2, 3, 2);
    // Cell (3, 2) was not italic before, so the italic flag reported for the range comes from (2,
    // 2).
    range.SetFontBold(true);
    EXPECT_EQ(range.GetFontStyle(), (TFontStyles{fsBold, fsItalic}));
    range.SetFontItalic(false);
    EXPECT_EQ(Grid.GetCells(3, 2).GetStyle().Font().Style(), TFontStyles{fsBold});

    TGxGridRange rows(Grid, 1, 4, 7, 5); // rows 4 and 5, all client columns
    // Columns 1 to 7 make whole rows, so the alignment is kept in the row styles and no cell gets
    // a style for it.
    rows.SetHorzAlign(haRight);
    EXPECT_EQ(Grid.GetRowObject(4).Style().HorzAlign(), haRight);
    EXPECT_FALSE(HasOwnStyle(2, 4));
    EXPECT_EQ(rows.GetHorzAlign(), haRight);

    rows.ClearStyle(false);
    EXPECT_EQ(Grid.GetRowObject(4).Style().HorzAlign(), haGeneral);
    range.ClearStyle(false);
    EXPECT_EQ(range.GetFontStyle(), TFontStyles{});
}

// The answer comes from the grid's current cell, even when that lies outside the range, so it
// stays false after SetLocked(true) until the current cell moves to (3, 3).
TEST_F(TGxGridRangeTest, LockedReadsTheCurrentCell)
{
    TGxGridRange range(Grid, 3, 3, 4, 4);
    range.SetLocked(true);
    EXPECT_FALSE(range.Locked()); // the current cell is A1
    Grid.Selection().SetCurrent(QPoint(3, 3));
    EXPECT_TRUE(range.Locked());
}

// The range is 3 x 3. With inner columns all 9 cells get a left side, without them just the 3
// cells of column 2. An inner line belongs to two cells, so the left neighbour also gets it as its
// right side.
TEST_F(TGxGridRangeTest, SetBorderOuterAndInnerSides)
{
    struct TCase
    {
        bool InnerCol;
        int LeftBorders;
    } cases[] = {{true, 9}, {false, 3}};
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.InnerCol);
        TGxCustomGrid grid;
        grid.SetColCount(8);
        grid.SetRowCount(8);
        TGxGridRange range(grid, 2, 2, 4, 4);
        range.SetBorder({gbLeft}, gbsThin, clRed, false, c.InnerCol);
        int left = 0;
        range.ForAll([&](TGxCell &ACell) {
            const TGxGridStyle &style = ACell.GetStyle();
            if (style.GetBorderStyle(gbLeft) == gbsThin) {
                ++left;
                EXPECT_EQ(style.GetBorderColor(gbLeft), clRed);
                EXPECT_TRUE(c.InnerCol || ACell.Coord().x() == 2);
            }
            EXPECT_EQ(style.GetBorderStyle(gbTop), gbsNone);
            EXPECT_EQ(style.GetBorderStyle(gbBottom), gbsNone);
            // Inner columns draw the right sides inside, never the outer one.
            EXPECT_EQ(style.GetBorderStyle(gbRight) == gbsThin, c.InnerCol && ACell.Coord().x() < 4);
        });
        EXPECT_EQ(left, c.LeftBorders);
    }
}

// ForAll creates the cells it visits, so a call with no side to set must not walk the range that
// way.
TEST_F(TGxGridRangeTest, SetBorderWithNothingToDoMakesNoCell)
{
    TGxGridRange(Grid, 2, 2, 4, 4).SetBorder({}, gbsThin, clRed, false, false);
    TGxCell *cell = nullptr;
    EXPECT_FALSE(Grid.SeekCell(2, 2, cell));
}

TEST_F(TGxGridRangeTest, HorzAndVertMergeMergeEachLineAlone)
{
    TGxGridRange(Grid, 1, 1, 4, 3).HorzMerge(); // 3 rows x 4 columns
    ASSERT_EQ(Grid.GetMergedCellCount(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(Grid.GetMergedRange(i).size(), QSize(4, 1));

    // Removes the three row merges, so that the count after VertMerge covers the new ones alone.
    TGxGridRange(Grid, 1, 1, 4, 3).Split();
    EXPECT_EQ(Grid.GetMergedCellCount(), 0);
    TGxGridRange(Grid, 1, 1, 4, 3).VertMerge();
    ASSERT_EQ(Grid.GetMergedCellCount(), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(Grid.GetMergedRange(i).size(), QSize(1, 3));
}

// A negative count deletes: index 3 with -3 removes columns 3 to 5, so 6..7 moves to 3..4. The
// result is true when the width changes and false for a pure move. Inserting at the first column
// pushes an ordinary range along, 2..4 to 4..6, but widens a data range to 2..6; a data range also
// takes in columns inserted just behind its last one.
TEST_F(TGxGridRangeTest, AdjustColBoundsFollowsInsertAndDelete)
{
    struct TCase
    {
        const char *Name;
        QRect Before;
        int Index, Count;
        bool DataRange;
        QRect After;
        bool Changed;
    } cases[] = {
        // Columns are 1-based: A = 1, C = 3.
        {"delete C:E moves F2:G5", RangeCells(6, 2, 7, 5), 3, -3, false, RangeCells(3, 2, 4, 5), false},
        {"delete C:E cuts A2:D5 to A2:C5", RangeCells(1, 2, 4, 5), 3, -3, false, RangeCells(1, 2, 3, 5), true},
        {"delete after the range", RangeCells(1, 2, 2, 5), 3, -3, false, RangeCells(1, 2, 2, 5), false},
        {"delete the whole range", RangeCells(3, 2, 4, 5), 3, -3, false, RangeCells(3, 2, 3, 5), true},
        {"insert 2 at B into data B2:D5", RangeCells(2, 2, 4, 5), 2, 2, true, RangeCells(2, 2, 6, 5), true},
        {"insert 2 at B into B2:D5", RangeCells(2, 2, 4, 5), 2, 2, false, RangeCells(4, 2, 6, 5), false},
        {"insert inside", RangeCells(2, 2, 4, 5), 3, 1, false, RangeCells(2, 2, 5, 5), true},
        {"insert after", RangeCells(2, 2, 4, 5), 5, 1, false, RangeCells(2, 2, 4, 5), false},
        {"insert just after data", RangeCells(2, 2, 4, 5), 5, 1, true, RangeCells(2, 2, 5, 5), true},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        TGxGridRange range(Grid, c.Before.left(), c.Before.top(), c.Before.right(), c.Before.bottom());
        EXPECT_EQ(range.AdjustColBounds(c.Index, c.Count, c.DataRange), c.Changed);
        EXPECT_EQ(range.GetRange(), c.After);
    }
}

TEST_F(TGxGridRangeTest, AdjustRowBoundsInsertingAfterARow)
{
    struct TCase
    {
        int Index;
        bool DataRange;
        int Top, Bottom;
        bool Changed;
    } cases[] = {
        {3, false, 2, 6, true},  // inside rows 2..5
        {5, false, 2, 5, false}, // after the last row
        {5, true, 2, 6, true},   // after the last row of a data range
        {1, false, 3, 6, false}, // above: moves down
        {6, true, 2, 5, false},  // below
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(testing::Message() << c.Index << " " << c.DataRange);
        TGxGridRange range(Grid, 1, 2, 3, 5);
        EXPECT_EQ(range.AdjustRowBounds(c.Index, 1, true, c.DataRange), c.Changed);
        EXPECT_EQ(range.GetTop(), c.Top);
        EXPECT_EQ(range.GetBottom(), c.Bottom);
    }
    TGxGridRange range(Grid, 1, 2, 3, 5);
    EXPECT_FALSE(range.AdjustRowBounds(2, 2, false, false));
    EXPECT_EQ(range.GetTop(), 4);
}

// Records the fills asked of it.
class TGxFillRecordingGrid : public TGxCustomGrid
{
public:
    std::vector<std::pair<QRect, QRect>> Fills;
    // Does not call the base, so the request is noted and no cell is filled.
    void DragFill(const QRect &ASource, const QRect &ADest, bool, TGxGridPasteMode) override
    {
        Fills.emplace_back(ASource, ADest);
    }
};

// The column left of the range decides the length: column 1 has values in rows 2 to 5, the empty
// row 6 ends the run, and the value in row 7 is not reached. The destination includes the source
// row.
TEST(TGxGridRange, FillDownFromLeftReachesAsFarAsTheLeftColumnHoldsValues)
{
    TGxFillRecordingGrid grid;
    grid.SetRowCount(10);
    for (int row = 2; row <= 5; ++row)
        grid.GetCells(1, row).SetEditText(QStringLiteral("x"));
    grid.GetCells(1, 7).SetEditText(QStringLiteral("y"));

    TGxGridRange(grid, 2, 2, 3, 2).FillDownFromLeft();
    TGxGridRange(grid, 2, 5, 3, 5).FillDownFromLeft(); // nothing below to reach
    TGxGridRange(grid, 1, 2, 1, 2).FillDownFromLeft(); // no column on the left

    ASSERT_EQ(grid.Fills.size(), 1u);
    EXPECT_EQ(grid.Fills[0].first, RangeCells(2, 2, 3, 2));
    EXPECT_EQ(grid.Fills[0].second, RangeCells(2, 2, 3, 5));
}

// Tells when the range is freed.
class TWatchedCellRange : public TGxCellRange
{
public:
    TWatchedCellRange(TGxCustomGrid &AGrid, bool &AFreed) : TGxCellRange(AGrid, 1, 1, 2, 2), FFreed(AFreed) {}
    ~TWatchedCellRange() override { FFreed = true; }

private:
    bool &FFreed;
};

TEST(TGxCellRange, LivesAsLongAsItsInterfaceReferences)
{
    // The grid and the flag are declared before the range pointer, so they are destroyed after it.
    TGxCustomGrid grid;
    bool freed = false;
    IGxCellRangePtr range(new TWatchedCellRange(grid, freed));
    {
        IGxCellRangePtr second = range;
        void *asked = nullptr;
        EXPECT_EQ(range->QueryInterface(typeid(IGxCellRange), &asked), GxS_OK);
        EXPECT_EQ(asked, range.Get());
        // A successful QueryInterface counts as one more reference, which is given back here;
        // otherwise Reset below would not free the range.
        range->_Release();
        // An unsupported interface sets the pointer to null, so the old address does not stay in
        // it, and leaves no reference to give back.
        EXPECT_EQ(range->QueryInterface(typeid(QObject), &asked), GxE_NOINTERFACE);
        EXPECT_EQ(asked, nullptr);
    }
    EXPECT_FALSE(freed);
    range->SetFontBold(true);
    EXPECT_TRUE(grid.GetCells(2, 2).GetStyle().Font().Style().Contains(fsBold));

    range.Reset();

    EXPECT_TRUE(freed);
}

// A merge, split, border or background command that does its work on the
// grid directly, so that the history's steps can be checked.
class TGxRecordedCommand : public TGxGridCommand
{
public:
    TGxRecordedCommand(const void *AGrid, std::function<void()> AExec, std::function<void()> AUndo)
        : FGrid(AGrid), FExec(std::move(AExec)), FUndo(std::move(AUndo))
    {
    }
    bool BelongTo(const void *AGrid) const override { return AGrid == FGrid; }

protected:
    void Exec() override { FExec(); }
    void Undo() override { FUndo(); }

private:
    // Kept as a bare address for the comparison in BelongTo; the work on the grid goes through the
    // two functions.
    const void *FGrid;
    std::function<void()> FExec, FUndo;
};

class TGxGridRangeHistoryTest : public TGxGridRangeTest
{
protected:
    void SetUp() override
    {
        TGxGridRangeTest::SetUp();
        Grid.SetCommandHistory(&History);
        TGxGridCommandFactory &factory = TGxGridCommandFactory::Instance();
        // The factory is one shared instance, so its entries are copied before they are replaced
        // and put back in TearDown for the tests that follow.
        Saved = factory;
        // The range is captured by value because the command stays in the history after this call;
        // undoing a merge splits the same range.
        factory.MergeCommand = [](TGxCustomGrid &AGrid, const QRect &ARange) -> std::unique_ptr<TGxGridCommand> {
            return std::make_unique<TGxRecordedCommand>(
                &AGrid, [&AGrid, ARange] { AGrid.Merge(ARange); }, [&AGrid, ARange] { AGrid.Split(ARange); });
        };
        // Undo clears the cell's whole style, which is enough here because the border is the one
        // thing these tests put into it.
        factory.SetCellBorderCommand = [](TGxCell &ACell, TGxGridBorderSides ASides, TGxGridBorderStyle AStyle,
                                          TColor AColor) -> std::unique_ptr<TGxGridCommand> {
            return std::make_unique<TGxRecordedCommand>(
                &ACell.Grid(), [&ACell, ASides, AStyle, AColor] { ACell.GetStyle().SetBorder(ASides, AStyle, AColor); },
                [&ACell] { ACell.GetStyle().Clear(); });
        };
        // With an empty entry a split acts on the grid at once and leaves no step in the history.
        factory.SplitCommand = {};
    }
    void TearDown() override { TGxGridCommandFactory::Instance() = Saved; }

    QStringList UndoList() const
    {
        QStringList items;
        History.GetUndoList(items);
        return items;
    }

    TVornGridCommandHistory History;
    TGxGridCommandFactory Saved;
};

// Three rows make three merge commands inside one compound command, so a single Undo takes them
// back together.
TEST_F(TGxGridRangeHistoryTest, HorzMergeIsOneUndoStepOfOneMergePerRow)
{
    TGxGridRange(Grid, 1, 1, 4, 3).HorzMerge();

    EXPECT_EQ(Grid.GetMergedCellCount(), 3);
    EXPECT_EQ(UndoList(), QStringList{QStringLiteral("横向合并单元格")});
    EXPECT_EQ(static_cast<TGxCompoundCommand *>(History.Command(0))->Count(), 3);
    History.Undo();
    EXPECT_EQ(Grid.GetMergedCellCount(), 0);
}

// GetUndoList puts the newest step first, while Command(0) is the oldest, here the border. Its
// count is 4, one command per cell of the 2 x 2 range, with a cell's sides set together. After the
// split one merge is left, that of VertMerge, and undoing three steps takes back the border too.
TEST_F(TGxGridRangeHistoryTest, EachOperationMakesItsOwnStepAndEmptyEntriesActDirectly)
{
    TGxGridRange(Grid, 1, 1, 2, 2).SetBorder({gbLeft}, gbsThin, 0xFF, false, true);
    TGxGridRange(Grid, 3, 3, 3, 4).VertMerge();
    TGxGridRange(Grid, 5, 5, 6, 6).Merge();
    TGxGridRange(Grid, 5, 5, 6, 6).Split(); // no split entry: done at once, not recorded

    EXPECT_EQ(UndoList(), (QStringList{QStringLiteral("TGxRecordedCommand"), QStringLiteral("纵向合并单元格"),
                                       QStringLiteral("边框")}));
    EXPECT_EQ(static_cast<TGxCompoundCommand *>(History.Command(0))->Count(), 4); // every cell has a left side
    EXPECT_EQ(Grid.GetMergedCellCount(), 1);
    EXPECT_EQ(Grid.GetCells(2, 2).GetStyle().GetBorderStyle(gbLeft), gbsThin);
    History.UndoStep(3);
    EXPECT_EQ(Grid.GetCells(2, 2).GetStyle().GetBorderStyle(gbLeft), gbsNone);
}

} // namespace
