/*
 * Drags a source range over a larger one and checks what lands in the added cells: a continued
 * series, a repeated copy, a moved formula or a copied style. Most tests go through FillDown,
 * which writes the source into column 1, calls DragFill and reads back the cells below. The tests
 * also cover the undo history, cells that refuse the edit and numbers that overflow. The last two
 * use the related row and style copies, which repeat a block in a similar way.
 */
#include "Exception.h"
#include "GxCell.h"
#include "GxCommandManager.h"
#include "GxCustomGrid.h"
#include "GxGridRowColumn.h"
#include "GxGridStyle.h"
#include "GxRefTextGrid.h"

#include <QtCore/QStringList>

#include <gtest/gtest.h>

namespace {

// Both corners belong to the range, so FillRange(1, 1, 1, 3) covers three rows.
QRect FillRange(int ALeft, int ATop, int ARight, int ABottom)
{
    return QRect(QPoint(ALeft, ATop), QPoint(ARight, ABottom));
}

// Fills column 1 from its first rows down; "=" texts are formulas.
class TGxDragFillTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Grid.SetColCount(6);
        Grid.SetRowCount(12);
    }

    void SetSource(const QStringList &ATexts)
    {
        for (int i = 0; i < ATexts.size(); ++i)
            Grid.GetCells(1, i + 1).SetEditText(ATexts[i]);
    }
    // The target range includes the source. Two source texts and a count of 3 give rows 1 to 5 as
    // the target, and the texts of rows 3 to 5 are returned.
    QStringList FillDown(const QStringList &ASource, int ACount, bool ACtrl)
    {
        SetSource(ASource);
        const int last = int(ASource.size());
        Grid.DragFill(FillRange(1, 1, 1, last), FillRange(1, 1, 1, last + ACount), ACtrl, pmPasteNormal);
        QStringList filled;
        for (int row = last + 1; row <= last + ACount; ++row)
            filled << Grid.GetCells(1, row).GetText();
        return filled;
    }

    TGxRefTextGrid Grid;
};

TEST_F(TGxDragFillTest, a_block_continues_as_a_series_and_a_single_cell_is_copied_ctrl_reverses_both)
{
    // Texts form a series when they share the part before the number, ignoring case: a1, A2 goes
    // on as a3 with the spelling of the first. Where the parts differ, as in A1, B2 or 1, x2, the
    // block is repeated instead. A text without a number, like abc, can only be copied, with Ctrl
    // or without.
    const struct
    {
        QStringList Source;
        bool Ctrl;
        QStringList Filled;
    } cases[] = {
        {{"5"}, false, {"5", "5", "5"}},
        {{"5"}, true, {"6", "7", "8"}},
        {{"1", "3"}, false, {"5", "7", "9"}},
        {{"1", "3"}, true, {"1", "3", "1"}},
        {{"A1", "A3"}, false, {"A5", "A7", "A9"}},
        {{"x09", "x10"}, false, {"x11", "x12", "x13"}},
        {{"a1", "A2"}, false, {"a3", "a4", "a5"}},
        {{"Item7"}, true, {"Item8", "Item9", "Item10"}},
        {{"abc"}, true, {"abc", "abc", "abc"}},
        {{"A1", "B2"}, false, {"A1", "B2", "A1"}},
        {{"1", "x2"}, false, {"1", "x2", "1"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Source.join(u',').toStdString() + (c.Ctrl ? " ctrl" : ""));
        // The cases share one grid, so a text left from the case before could pass for a filled
        // one.
        Grid.Clear(Grid.GetClientRange(), false);

        EXPECT_EQ(FillDown(c.Source, 3, c.Ctrl), c.Filled);
    }
}

TEST_F(TGxDragFillTest, numbers_continue_on_the_fitted_line)
{
    // The least squares line through 1, 2, 4 at positions 1 to 3 has slope 1.5 and passes 7/3 at
    // position 2. Position 4 gives 7/3 + 3 = 5.333 and position 5 gives 7/3 + 4.5 = 6.833.
    FillDown({"1", "2", "4"}, 2, false);

    EXPECT_NEAR(double(Grid.GetCells(1, 4).GetAsFloat()), 5.3333333333, 1e-9);
    EXPECT_NEAR(double(Grid.GetCells(1, 5).GetAsFloat()), 6.8333333333, 1e-9);
}

TEST_F(TGxDragFillTest, a_formula_is_copied_with_its_reference_moved)
{
    // Row 3 repeats the formula of row 1, two rows further down, so B1 becomes B3.
    FillDown({"=B1", "=B2"}, 1, false);

    EXPECT_EQ(Grid.GetCells(1, 3).GetFormula(), "B3");
}

TEST_F(TGxDragFillTest, refused_cells_keep_their_value_while_the_style_source_advances)
{
    Grid.GetCells(1, 1).GetStyle().SetBgColor(0x0000FF);
    Grid.GetCells(1, 2).GetStyle().SetBgColor(0x00FF00);
    Grid.GetCells(1, 3).SetAsString(QStringLiteral("kept"));
    Grid.OnCompleteEdit = [](TGxCustomGrid *, const QPoint &ACoord, const QString &, bool &AAllow) {
        // Only row 3 is refused. The series and the styles still count it: row 4 gets 4, not 3,
        // and the colour of the second source cell.
        AAllow = ACoord.y() != 3;
    };

    FillDown({"1", "2"}, 2, false);

    EXPECT_EQ(Grid.GetCells(1, 3).GetText(), "kept");
    EXPECT_EQ(Grid.GetCells(1, 4).GetText(), "4");
    EXPECT_EQ(Grid.GetCells(1, 4).GetStyle().BgColor(), 0x00FF00u);
}

TEST_F(TGxDragFillTest, with_a_history_the_fill_is_one_step)
{
    TVornGridCommandHistory history;
    Grid.SetCommandHistory(&history);

    FillDown({"1", "2"}, 3, false);
    FillDown({"7"}, 2, false);

    QStringList steps;
    history.GetUndoList(steps);
    EXPECT_EQ(steps, (QStringList{"自动填充", "自动填充"}));
    // Going back with -1 undoes both fills. Undoing just the second would leave the 3 of the first
    // fill in row 3.
    history.UndoStep(-1);
    EXPECT_TRUE(Grid.GetCells(1, 3).IsEmpty());
    EXPECT_EQ(Grid.GetCells(1, 2).GetText(), "2");
}

TEST_F(TGxDragFillTest, a_running_number_beyond_32_bits_raises_and_closes_the_step)
{
    TVornGridCommandHistory history;
    Grid.SetCommandHistory(&history);

    // 2147483647 is the largest signed 32 bit number, so the series cannot go on; in the next line
    // a source number is already too large. Each failed fill still closes its step, which leaves
    // two in the history.
    EXPECT_THROW(FillDown({"x2147483646", "x2147483647"}, 2, false), EConvertError);
    EXPECT_THROW(FillDown({"x99999999999", "x1"}, 2, false), EConvertError);

    EXPECT_FALSE(history.IsCompound());
    EXPECT_EQ(history.Count(), 2);
}

TEST_F(TGxDragFillTest, filling_to_the_right_and_onto_the_source_itself)
{
    Grid.GetCells(1, 1).SetAsInteger(1);
    Grid.GetCells(2, 1).SetAsInteger(2);

    Grid.DragFill(FillRange(1, 1, 2, 1), FillRange(1, 1, 4, 1), false, pmPasteNormal);
    // Source and target are the same range, so there is nothing to fill and no cell comes into
    // being at (1, 2).
    Grid.DragFill(FillRange(1, 2, 2, 2), FillRange(1, 2, 2, 2), false, pmPasteNormal);

    EXPECT_EQ(Grid.GetCells(4, 1).GetText(), "4");
    TGxCell *cell = nullptr;
    EXPECT_FALSE(Grid.SeekCell(1, 2, cell));
}

TEST_F(TGxDragFillTest, inserting_copies_of_rows_copies_the_moved_rows_with_their_heights)
{
    Grid.GetCells(1, 5).SetAsString(QStringLiteral("five"));
    Grid.GetCells(1, 6).SetAsString(QStringLiteral("six"));
    Grid.SetRowHeights(6, 50);

    // Two rows are inserted at row 3, which pushes the source rows 5 and 6 down to 7 and 8. The
    // copies must come from there, and the height 50 of the old row 6 goes to row 4.
    Grid.InsertCopyRow(3, 5, 2, pmPasteNormal);

    EXPECT_EQ(Grid.GetCells(1, 3).GetText(), "five");
    EXPECT_EQ(Grid.GetCells(1, 4).GetText(), "six");
    EXPECT_EQ(Grid.GetCells(1, 8).GetText(), "six");
    EXPECT_EQ(Grid.GetRowHeights(4), 50);
}

TEST_F(TGxDragFillTest, style_copies_tile_the_destination_and_refuse_overlaps)
{
    Grid.GetCells(1, 1).GetStyle().SetBgColor(1);
    Grid.GetCells(2, 1).GetStyle().SetBgColor(2);
    Grid.GetCells(1, 2).GetStyle().SetBgColor(3);
    Grid.GetCells(2, 2).GetStyle().SetBgColor(4);

    Grid.CopyStyles(Grid, FillRange(1, 1, 2, 2), FillRange(3, 3, 5, 7));

    // The 2 by 2 block is repeated from the top left corner of the target and cut off at its right
    // and bottom edges.
    const TColor expected[5][3] = {{1, 2, 1}, {3, 4, 3}, {1, 2, 1}, {3, 4, 3}, {1, 2, 1}};
    for (int row = 0; row < 5; ++row)
        for (int col = 0; col < 3; ++col)
            EXPECT_EQ(Grid.GetCells(3 + col, 3 + row).GetStyle().BgColor(), expected[row][col]) << row << col;
    try {
        // The ranges share the cell (2, 2), which is enough for a refusal.
        Grid.CopyStyles(Grid, FillRange(1, 1, 2, 2), FillRange(2, 2, 3, 3));
        FAIL() << "overlapping ranges were copied";
    } catch (const Exception &AError) {
        EXPECT_EQ(AError.Message(), QStringLiteral("区域重叠不能执行该操作"));
    }
}

} // namespace
