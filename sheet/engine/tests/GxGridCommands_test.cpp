/*
 * Runs grid commands on a small grid and checks what they change, how the undo list describes them
 * and what undo and redo bring back. A command passes through Grid.ExecuteCommand into the
 * attached history, and Undo, Redo and UndoStep play it from there. Grid calls such as DeleteRow,
 * InsertRow and DeleteCol reach the same history without the test building a command. Cells are
 * often prepared with direct setters, which leave no step of their own in the history. The last
 * tests cover TGxCellValueHolder, which carries a cell's value, and a style if wanted, to another
 * cell.
 */
#include "FormatSettings.h"
#include "GxCell.h"
#include "GxCellValueHolder.h"
#include "GxCommandManager.h"
#include "GxCustomGrid.h"
#include "GxGridCellCommands.h"
#include "GxGridCommandFactory.h"
#include "GxGridCompoundCommands.h"
#include "GxGridMergeCommands.h"
#include "GxGridRange.h"
#include "GxGridRowColCommands.h"
#include "GxGridRowColumn.h"
#include "GxGridStyle.h"
#include "Unions.h"
#include "../../grid/tests/GxRefTextGrid.h"

#include <QtCore/QStringList>

#include <gtest/gtest.h>

namespace {

// Both corners belong to the range, columns come before rows: (1, 1, 2, 2) is the four cells A1 to
// B2.
QRect CommandRange(int ALeft, int ATop, int ARight, int ABottom)
{
    return QRect(QPoint(ALeft, ATop), QPoint(ARight, ABottom));
}

// Column and row 0 are the headers: B3 is (2, 3).
class TGxGridCommandsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The counts include the headers, so the cells run from (1, 1) to (9, 11). The history is
        // attached last, which keeps the sizing out of the undo list.
        Grid.SetColCount(10);
        Grid.SetRowCount(12);
        Grid.SetCommandHistory(&History);
    }

    TGxCell &At(int ACol, int ARow) { return Grid.GetCells(ACol, ARow); }
    void Execute(std::unique_ptr<TGxGridCommand> ACommand) { Grid.ExecuteCommand(std::move(ACommand)); }
    QStringList UndoList() const
    {
        QStringList items;
        History.GetUndoList(items);
        return items;
    }

    // Members are destroyed in reverse order, so the commands held by History go while Grid still
    // exists. Swapping the two declarations would turn that around.
    TGxRefTextGrid Grid;
    TVornGridCommandHistory History;
};

TEST_F(TGxGridCommandsTest, typing_is_described_with_the_cell_and_undo_gives_the_old_typed_value_back)
{
    // Set directly on the cell, so the undo list checked below holds the typing and nothing else.
    At(2, 3).SetAsFloat(5);

    Execute(std::make_unique<TGxGridInputCellValueCommand>(At(2, 3), QStringLiteral("abc")));

    EXPECT_EQ(At(2, 3).GetText(), "abc");
    EXPECT_EQ(UndoList(), QStringList{QStringLiteral("在B3中键入 \"abc\"")});
    History.Undo();
    // The type is checked as well as the value: a command that saved just the text would bring
    // back "5" as a string.
    EXPECT_EQ(At(2, 3).ValueType(), zvtNumber);
    EXPECT_EQ(At(2, 3).GetAsFloat(), 5);
    History.Redo();
    EXPECT_EQ(At(2, 3).GetText(), "abc");
}

TEST_F(TGxGridCommandsTest, descriptions_and_type_names_follow_the_command_table)
{
    // The commands are only built, not executed, so the descriptions must be complete after
    // construction. A command without a wording of its own, such as the border one, describes
    // itself by its command name. Some names lack the TGxGrid prefix of their class, so they
    // cannot be derived from the class name.
    const struct
    {
        std::unique_ptr<TGxGridCommand> Command;
        const char *Description;
        const char *Name;
    } cases[] = {
        {std::make_unique<TGxGridInputCellValueCommand>(At(1, 1), QStringLiteral("x")), "在A1中键入 \"x\"",
         "InputCellValueCommand"},
        {std::make_unique<TGxGridCopyCellCommand>(At(2, 2), At(1, 1), pmPasteNormal), "编辑 B2",
         "TGxGridCopyCellCommand"},
        {std::make_unique<TGxGridFillCellCommand>(At(1, 4), QStringLiteral("y"), pmPasteNormal, nullptr), "填充 A4",
         "TGxGridFillCellCommand"},
        {std::make_unique<TGxGridClearCellCommand>(At(1, 1), true), "清除", "GridClearCellCommand"},
        {std::make_unique<TGxGridCheckCellCommand>(At(2, 3), true), "在 B3 中勾选", "GridCheckCellCommand"},
        {std::make_unique<TGxGridCheckCellCommand>(At(2, 3), false), "在 B3 中取消勾选", "GridCheckCellCommand"},
        {std::make_unique<TGxGridSetCellBorderCommand>(At(1, 1), TGxGridBorderSides{gbLeft}, gbsThin, 0),
         "TGxGridSetCellBorderCommand", "TGxGridSetCellBorderCommand"},
        {std::make_unique<TGxGridSetCellBgColorCommand>(At(1, 1), 0xFF), "TGxGridSetCellBgColorCommand",
         "TGxGridSetCellBgColorCommand"},
        {std::make_unique<TGxGridInsertRowCommand>(Grid, 2, 1, false), "插入行", "TGxGridInsertRowCommand"},
        {std::make_unique<TGxGridDeleteRowCommand>(Grid, 2, 1), "删除行", "DeleteRowCommand"},
        {std::make_unique<TGxGridInsertColCommand>(Grid, 2, 1), "插入列", "TGxGridInsertColCommand"},
        {std::make_unique<TGxGridDeleteColCommand>(Grid, 2, 1), "删除列", "TGxGridDeleteColCommand"},
        {std::make_unique<TGxGridMergeCommand>(Grid, CommandRange(1, 1, 2, 2)), "合并单元格", "TGxGridMergeCommand"},
        {std::make_unique<TGxGridSplitCommand>(Grid, CommandRange(1, 1, 2, 2)), "取消合并单元格", "TGxGridSplitCommand"},
        {std::make_unique<TGxGridEndGridCopyCommand>(Grid), "粘贴", "CompoundCommand"},
        {std::make_unique<TGxGridDragDropCommand>(Grid, Grid, CommandRange(1, 1, 1, 1), CommandRange(2, 1, 2, 1),
                                                  pmPasteNormal, false),
         "拖放", "CompoundCommand"},
    };
    // Taken by reference, because the unique_ptr in a case cannot be copied.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(c.Command->Description(), QString::fromUtf8(c.Description));
        EXPECT_EQ(c.Command->GetCommandName(), QString::fromUtf8(c.Name));
        EXPECT_TRUE(c.Command->BelongTo(&Grid));
        EXPECT_TRUE(c.Command->IsSupported());
    }
}

TEST_F(TGxGridCommandsTest, checking_sets_the_boolean_and_undo_puts_the_old_one_back)
{
    Execute(std::make_unique<TGxGridCheckCellCommand>(At(2, 3), true));

    EXPECT_TRUE(At(2, 3).GetAsBoolean());
    EXPECT_EQ(UndoList(), QStringList{QStringLiteral("在 B3 中勾选")});
    History.Undo();
    EXPECT_FALSE(At(2, 3).GetAsBoolean());
}

TEST_F(TGxGridCommandsTest, copy_modes_change_only_their_part_and_undo_restores_exactly)
{
    for (TGxGridPasteMode mode : {pmPasteValue, pmPasteStyle}) {
        SCOPED_TRACE(int(mode));
        // Both rounds use the same cells, so source and target are set up afresh in each. Pasting
        // the value gives "source" on the old 0x00FF00; pasting the style leaves "7" and changes
        // the colour to 0x0000FF.
        At(1, 1).SetAsString(QStringLiteral("source"));
        At(1, 1).GetStyle().SetBgColor(0x0000FF);
        At(3, 3).SetAsFloat(7);
        At(3, 3).GetStyle().SetBgColor(0x00FF00);

        Execute(std::make_unique<TGxGridCopyCellCommand>(At(3, 3), At(1, 1), mode));

        EXPECT_EQ(At(3, 3).GetText(), mode == pmPasteValue ? "source" : "7");
        EXPECT_EQ(At(3, 3).GetStyle().BgColor(), mode == pmPasteValue ? 0x00FF00u : 0x0000FFu);
        History.Undo();
        EXPECT_EQ(At(3, 3).ValueType(), zvtNumber);
        EXPECT_EQ(At(3, 3).GetAsFloat(), 7);
        EXPECT_EQ(At(3, 3).GetStyle().BgColor(), 0x00FF00u);
    }
}

TEST_F(TGxGridCommandsTest, a_copied_formula_moves_its_relative_reference_with_the_cell)
{
    // From B2, A1 is one column left and one row up. The copy lands in C4, one column right and
    // two rows down, so the reference becomes B3.
    At(2, 2).SetEditText(QStringLiteral("=A1"));

    Execute(std::make_unique<TGxGridCopyCellCommand>(At(3, 4), At(2, 2), pmPasteNormal));

    EXPECT_TRUE(At(3, 4).IsFormula());
    EXPECT_EQ(At(3, 4).GetFormula(), "B3");
}

TEST_F(TGxGridCommandsTest, undoing_a_row_delete_restores_sizes_styles_and_the_cells_worth_keeping)
{
    Grid.SetRowHeights(5, 40);
    Grid.SetRowHeights(6, 33);
    Grid.SetRowVisible(6, false);
    Grid.GetRowObject(7).Style().SetBgColor(0x123456);
    At(2, 5).SetAsString(QStringLiteral("kept"));
    At(3, 7).GetStyle().SetBgColor(0x00FFFF);
    At(4, 6); // an empty default cell: not saved, not made again

    // Takes out rows 5, 6 and 7, leaving 12 - 3 = 9. The grid call records the delete itself,
    // which is why Undo works without Execute.
    Grid.DeleteRow(5, 3);
    EXPECT_EQ(Grid.RowCount(), 9);
    History.Undo();

    EXPECT_EQ(Grid.RowCount(), 12);
    EXPECT_EQ(Grid.GetRowHeights(5), 40);
    EXPECT_FALSE(Grid.GetRowVisible(6));
    // Row 6 was hidden after its height was set. Showing it must bring back 33, so undo has to
    // restore the height and the visibility separately.
    Grid.SetRowVisible(6, true);
    EXPECT_EQ(Grid.GetRowHeights(6), 33);
    EXPECT_EQ(Grid.GetRowObject(7).Style().BgColor(), 0x123456u);
    EXPECT_EQ(At(2, 5).GetText(), "kept");
    EXPECT_EQ(At(3, 7).GetStyle().BgColor(), 0x00FFFFu);
    // SeekCell looks a cell up without making it; At would create the cell and spoil the check.
    TGxCell *empty = nullptr;
    EXPECT_FALSE(Grid.SeekCell(4, 6, empty));
}

TEST_F(TGxGridCommandsTest, undoing_a_column_delete_restores_width_visibility_name_tag_and_cells)
{
    Grid.SetColWidths(3, 90);
    Grid.SetColVisible(3, false);
    Grid.GetColumns(3).ColName = QStringLiteral("amount");
    Grid.GetColumns(3).Tag = QStringLiteral("t");
    Grid.GetColumns(4).Style().SetBgColor(0x00FF00);
    At(4, 2).SetAsInteger(12);

    // Takes out columns 3 and 4. The first carries width, visibility, name and tag, the second a
    // style and a cell, so undo has to restore more than the first deleted column.
    Grid.DeleteCol(3, 2);
    History.Undo();

    EXPECT_FALSE(Grid.GetColVisible(3));
    Grid.SetColVisible(3, true);
    EXPECT_EQ(Grid.GetColWidths(3), 90);
    EXPECT_EQ(Grid.GetColumns(3).ColName, "amount");
    EXPECT_EQ(Grid.GetColumns(3).Tag, "t");
    EXPECT_EQ(Grid.GetColumns(4).Style().BgColor(), 0x00FF00u);
    EXPECT_EQ(At(4, 2).GetAsInteger(), 12);
}

TEST_F(TGxGridCommandsTest, date_times_and_styled_fills_put_the_old_style_back_on_undo)
{
    At(2, 2).SetAsInteger(1);
    TGxGridStyle fillStyle;
    fillStyle.SetBgColor(0x0000FF);

    Execute(std::make_unique<TGxGridCellDateTimeCommand>(At(2, 2), 45000.5));
    Execute(std::make_unique<TGxGridFillCellCommand>(At(3, 3), 2.5L, pmPasteNormal, &fillStyle));

    // The list runs from the newest step to the oldest, so last() is the date command and not the
    // fill that followed it.
    EXPECT_EQ(UndoList().last(), QStringLiteral("输入 ") + plat::DateTimeToStr(45000.5));
    EXPECT_EQ(At(3, 3).GetStyle().BgColor(), 0x0000FFu);
    // Takes back both steps in one call. B2 must then be an integer in the default style again, so
    // the command has to save the type and style as well as the value.
    History.UndoStep(-1);
    EXPECT_EQ(At(2, 2).ValueType(), zvtInteger);
    EXPECT_TRUE(At(2, 2).IsDefaultStyle());
    EXPECT_TRUE(At(3, 3).IsEmpty());
    EXPECT_TRUE(At(3, 3).IsDefaultStyle());
}

TEST_F(TGxGridCommandsTest, row_and_column_edits_are_one_step_each_and_undo_removes_what_was_added)
{
    At(1, 5).SetAsString(QStringLiteral("five"));

    // The new row at 4 pushes "five" from row 5 to row 6. Deleting columns 2 and 3 does not move
    // it, as it sits in column 1.
    Grid.InsertRow(4, 1, true);
    Grid.DeleteCol(2, 2);

    // The column delete comes first because it was done last.
    EXPECT_EQ(UndoList(), (QStringList{QStringLiteral("删除列"), QStringLiteral("插入行")}));
    EXPECT_EQ(Grid.ColCount(), 8);
    EXPECT_EQ(At(1, 6).GetText(), "five");
    History.UndoStep(-1);
    EXPECT_EQ(Grid.ColCount(), 10);
    EXPECT_EQ(Grid.RowCount(), 12);
    EXPECT_EQ(At(1, 5).GetText(), "five");
}

TEST_F(TGxGridCommandsTest, undoing_a_merge_over_an_older_region_brings_the_older_region_back)
{
    Grid.Merge(CommandRange(1, 1, 2, 1));

    Execute(std::make_unique<TGxGridMergeCommand>(Grid, CommandRange(1, 1, 3, 3)));
    // The new region replaces the older one inside it instead of standing beside it, so it is
    // found at index 0.
    EXPECT_EQ(Grid.GetMergedRange(0), CommandRange(1, 1, 3, 3));
    History.Undo();

    // The count is asserted first, because index 0 is read next.
    ASSERT_EQ(Grid.GetMergedCellCount(), 1);
    EXPECT_EQ(Grid.GetMergedRange(0), CommandRange(1, 1, 2, 1));
}

TEST_F(TGxGridCommandsTest, redoing_a_border_keeps_the_style_from_just_before_the_redo)
{
    Execute(std::make_unique<TGxGridSetCellBorderCommand>(At(1, 1), TGxGridBorderSides{gbTop}, gbsThin, 0));
    History.Undo();
    // Changed between undo and redo, without a command. The redo must save the style anew: with
    // the one saved at the first execution, the second undo would lose this colour.
    At(1, 1).GetStyle().SetBgColor(0x0000FF);

    History.Redo();
    EXPECT_EQ(At(1, 1).GetStyle().GetBorderStyle(gbTop), gbsThin);
    History.Undo();

    EXPECT_EQ(At(1, 1).GetStyle().BgColor(), 0x0000FFu);
    EXPECT_NE(At(1, 1).GetStyle().GetBorderStyle(gbTop), gbsThin);
}

TEST_F(TGxGridCommandsTest, a_command_restores_the_selection_alone_but_not_inside_a_compound)
{
    Grid.Selection().Select(CommandRange(2, 2, 3, 3), false);
    Execute(std::make_unique<TGxGridInputCellValueCommand>(At(2, 2), QStringLiteral("1")));
    // Moved away after the command ran, so undo has to bring back the selection from the time of
    // execution.
    Grid.Selection().Select(CommandRange(5, 5, 5, 5), false);
    History.Undo();
    EXPECT_EQ(Grid.Selection().Bounds(), CommandRange(2, 2, 3, 3));

    History.BeginCompoundCommand(std::make_unique<TGxGridEndGridCopyCommand>(Grid));
    Execute(std::make_unique<TGxGridInputCellValueCommand>(At(2, 2), QStringLiteral("2")));
    // Made while the compound is open and still in force when it ends. This is the selection its
    // undo brings back, not the B2 to C3 one that the inner command ran under.
    Grid.Selection().Select(CommandRange(4, 4, 6, 6), false);
    History.EndCompoundCommand();
    Grid.Selection().Select(CommandRange(7, 7, 7, 7), false);
    History.Undo();

    EXPECT_EQ(Grid.Selection().Bounds(), CommandRange(4, 4, 6, 6));
    // The first typing was already undone, so the cell was empty when the compound began.
    EXPECT_TRUE(At(2, 2).IsEmpty());
}

TEST_F(TGxGridCommandsTest, clearing_a_cell_as_a_user_edit_is_one_undoable_step_with_its_style)
{
    At(2, 2).SetAsString(QStringLiteral("x"));
    At(2, 2).GetStyle().SetBgColor(0x0000FF);

    // One call clears both text and colour yet leaves a single entry in the undo list, so one Undo
    // has to restore both.
    At(2, 2).Clear(true, true);

    EXPECT_TRUE(At(2, 2).IsEmpty());
    EXPECT_TRUE(At(2, 2).IsDefaultStyle());
    EXPECT_EQ(UndoList(), QStringList{QStringLiteral("清除")});
    History.Undo();
    EXPECT_EQ(At(2, 2).GetText(), "x");
    EXPECT_EQ(At(2, 2).GetStyle().BgColor(), 0x0000FFu);
}

TEST_F(TGxGridCommandsTest, the_process_factory_starts_with_every_grid_command)
{
    const TGxGridCommandFactory &factory = TGxGridCommandFactory::Instance();

    // One condition for the whole set: a failure does not tell which entry is empty, and a command
    // added to the factory must be added here by hand.
    EXPECT_TRUE(factory.MergeCommand && factory.SplitCommand && factory.SetCellBorderCommand &&
                factory.SetCellBgColorCommand && factory.InsertRowCommand && factory.InsertColCommand &&
                factory.DeleteRowCommand && factory.DeleteColCommand && factory.InputCellValueCommand &&
                factory.DragDropCommand && factory.CopyCellCommand && factory.FillCellTextCommand &&
                factory.FillCellNumberCommand && factory.CellDateTimeCommand && factory.ClearCellCommand &&
                factory.CheckCellCommand && factory.EndGridCopyCommand);
}

TEST(TGxCellValueHolder, holds_the_value_by_its_type_and_a_style_only_when_asked)
{
    TGxRefTextGrid grid;
    grid.SetColCount(5);
    grid.SetRowCount(5);
    TGxCell &cell = grid.GetCells(1, 1);
    const struct
    {
        // The setters run in order on the same cell, so each also replaces a value of another
        // type. The last one clears it.
        std::function<void()> Set;
        TGxCellValueType Type;
    } cases[] = {
        {[&] { cell.SetAsFloat(2.5); }, zvtNumber},        {[&] { cell.SetAsString(QStringLiteral("t")); }, zvtString},
        {[&] { cell.SetAsInteger(3); }, zvtInteger},       {[&] { cell.SetAsBoolean(true); }, zvtBoolean},
        {[&] { cell.SetEditText(QStringLiteral("=B2")); }, zvtFormula}, {[&] { cell.Clear(); }, zvtNull},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(int(c.Type));
        c.Set();
        const QString text = cell.GetText();
        const auto holder = TGxCellValueHolder::CreateHolder(cell, true);
        TGxCell &target = grid.GetCells(1, 2);
        // The target gets another value first, so that SetCell has to overwrite it. In the last
        // case that means making a filled cell null.
        target.SetAsString(QStringLiteral("other"));

        holder->SetCell(target);

        EXPECT_EQ(target.ValueType(), c.Type);
        EXPECT_EQ(holder->SourceCol(), 1);
        EXPECT_EQ(holder->SourceRow(), 1);
        EXPECT_EQ(holder->Style(), nullptr);
        if (c.Type != zvtFormula) {
            EXPECT_EQ(target.GetText(), text);
        }
    }
}

TEST(TGxCellValueHolder, only_cells_worth_keeping_get_a_holder_and_value_mode_keeps_no_style)
{
    TGxRefTextGrid grid;
    grid.SetColCount(5);
    grid.SetRowCount(5);
    std::unique_ptr<TGxCellValueHolder> holder;

    // An untouched cell gives false and leaves the holder null; further down, a background colour
    // alone is enough to get one.
    EXPECT_FALSE(TGxCellValueHolder::CheckCreateHolder(grid.GetCells(1, 1), pmPasteNormal, holder));
    EXPECT_EQ(holder, nullptr);
    grid.GetCells(1, 1).GetStyle().SetBgColor(0xFF);
    EXPECT_TRUE(TGxCellValueHolder::CheckCreateHolder(grid.GetCells(1, 1), pmPasteNormal, holder));
    ASSERT_NE(holder->Style(), nullptr);
    // Holding a style in value mode drops the one already held, even though a style is passed in.
    holder->HoldStyle(pmPasteValue, &grid.GetCells(1, 1).GetStyle());
    EXPECT_EQ(holder->Style(), nullptr);
    // A holder made from a bare text has no source cell, which -1 marks.
    EXPECT_EQ(TGxCellValueHolder::CreateHolder(QStringLiteral("a"))->SourceCol(), -1);
}

} // namespace
