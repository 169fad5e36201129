/*
 * Checks how cell ranges are cut, copied, pasted, moved, dropped and inserted, within a grid,
 * between two grids and through the system clipboard. A copy makes its grid the copy source, a
 * role held by one grid at a time, and offers the clipboard a data object that builds its text on
 * demand. A second copy, outside text, Esc or a row delete ends that role. Other tests follow the
 * undo steps, the dashed marquee around the copied range with its focus-bound timer, and the case
 * where an open editor handles copy and paste itself.
 */
#include "GqSheet.h"
#include "GxCanvasHelper.h"
#include "GxCell.h"
#include "GxCommandManager.h"
#include "GxCustomGrid.h"
#include "GxEditor.h"
#include "GxEditorTestGrid.h"
#include "GxGridCommand.h"
#include "GxGridCommandFactory.h"
#include "GxGridCopyDataObject.h"
#include "GxGridSelection.h"
#include "GxGridStyle.h"
#include "Unions.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QMimeData>
#include <QtGui/QClipboard>
#include <QtGui/QImage>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>

#include <gtest/gtest.h>

namespace {

// Takes both corners as inclusive. ClipRange(4, 4, 5, 5) is two by two cells, whereas QRect(4, 4,
// 5, 5) would be five by five.
QRect ClipRange(int ALeft, int ATop, int ARight, int ABottom)
{
    return QRect(QPoint(ALeft, ATop), QPoint(ARight, ABottom));
}

// Column and row 0 are the headers: A1 is (1, 1), D4 is (4, 4).
class TGxGridClipboardTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        for (TGxCustomGrid *grid : {&Grid, &Other}) {
            grid->SetColCount(10);
            grid->SetRowCount(10);
        }
        // The clipboard outlives a test, so whatever the last one left there is removed first.
        QGuiApplication::clipboard()->clear();
    }

    // A colour of 0 means that the style is left alone, so black can't be set this way.
    void Put(TGxCustomGrid &AGrid, int ACol, int ARow, const QString &AText, TColor AColor = 0)
    {
        AGrid.GetCells(ACol, ARow).SetAsString(AText);
        if (AColor)
            AGrid.GetCells(ACol, ARow).GetStyle().SetBgColor(AColor);
    }
    QString Text(TGxCustomGrid &AGrid, int ACol, int ARow) { return AGrid.GetCells(ACol, ARow).GetText(); }

    TGxCustomGrid Grid;
    TGxCustomGrid Other;
};

TEST_F(TGxGridClipboardTest, a_cut_moves_cells_styles_and_merges_once_and_ends_the_marquee)
{
    Put(Grid, 1, 1, QStringLiteral("a"), 0x0000FF);
    Put(Grid, 2, 2, QStringLiteral("d"));
    Grid.Merge(ClipRange(1, 2, 2, 2));

    Grid.CutToClipboard(ClipRange(1, 1, 2, 2));
    // The marquee runs only while the grid has the focus, and this grid is never shown, so it is
    // required just in case the focus is there.
    EXPECT_TRUE(Grid.CopyMarqueeRunning() || !Grid.hasFocus());
    // The target names a single cell, yet the whole two-by-two range is pasted from there on, into
    // (4, 4) to (5, 5).
    Grid.PasteFromClipboard(ClipRange(4, 4, 4, 4));

    EXPECT_EQ(Text(Grid, 4, 4), "a");
    EXPECT_EQ(Grid.GetCells(4, 4).GetStyle().BgColor(), 0x0000FFu);
    EXPECT_TRUE(Grid.GetCells(1, 1).IsEmpty());
    EXPECT_TRUE(Grid.GetCells(1, 1).IsDefaultStyle());
    ASSERT_EQ(Grid.GetMergedCellCount(), 1);
    // The merge moves with its cells: (1, 2) to (2, 2), shifted by three both ways, becomes (4, 5)
    // to (5, 5).
    EXPECT_EQ(Grid.GetMergedRange(0), ClipRange(4, 5, 5, 5));
    EXPECT_EQ(Grid.Selection().Bounds(), ClipRange(4, 4, 5, 5));
    EXPECT_FALSE(Grid.CopyMarqueeRunning());
    EXPECT_EQ(TGxCustomGrid::CopySource(), nullptr);
    // The first paste used up the cut, so this one has nothing to put down.
    Grid.PasteFromClipboard(ClipRange(7, 7, 7, 7));
    EXPECT_TRUE(Grid.GetCells(7, 7).IsEmpty());
}

TEST_F(TGxGridClipboardTest, a_copy_pastes_any_number_of_times_and_stays_the_copy_source)
{
    Put(Grid, 1, 1, QStringLiteral("a"));

    Grid.CopyToClipboard(ClipRange(1, 1, 1, 1));
    Grid.PasteFromClipboard(ClipRange(3, 3, 3, 3));
    Grid.PasteFromClipboard(ClipRange(5, 5, 5, 5));

    EXPECT_EQ(Text(Grid, 3, 3), "a");
    EXPECT_EQ(Text(Grid, 5, 5), "a");
    EXPECT_EQ(Text(Grid, 1, 1), "a");
    EXPECT_TRUE(Grid.IsCopySouce());
    EXPECT_TRUE(Grid.IsCurrentClipboard());
}

TEST_F(TGxGridClipboardTest, moving_a_range_one_column_right_copies_from_the_right_edge)
{
    Put(Grid, 2, 2, QStringLiteral("b2"));
    Put(Grid, 3, 2, QStringLiteral("c2"));
    Put(Grid, 2, 3, QStringLiteral("b3"));
    Put(Grid, 3, 3, QStringLiteral("c3"));

    // Source and target share column 3. Copying from the left would overwrite "c2" with "b2"
    // before it was moved, and column 4 would get "b2" too; starting at the right edge avoids
    // this.
    Grid.MoveCells(ClipRange(2, 2, 3, 3), ClipRange(3, 2, 4, 3));

    EXPECT_TRUE(Grid.GetCells(2, 2).IsEmpty());
    EXPECT_EQ(Text(Grid, 3, 2), "b2");
    EXPECT_EQ(Text(Grid, 4, 2), "c2");
    EXPECT_EQ(Text(Grid, 4, 3), "c3");
}

TEST_F(TGxGridClipboardTest, paste_modes_locked_cells_and_the_style_brush)
{
    Put(Grid, 1, 1, QStringLiteral("a"), 0x0000FF);
    Put(Grid, 2, 1, QStringLiteral("b"));
    Grid.Merge(ClipRange(1, 2, 2, 2));
    // The lock holds against a paste but not against setting the text directly, so the next line
    // can still fill the cell.
    Other.GetCells(2, 1).GetStyle().SetLocked(true);
    Put(Other, 2, 1, QStringLiteral("locked"));

    Grid.CopyToClipboard(ClipRange(1, 1, 2, 2));
    // Pasting values carries the text alone: no colour, no merge, and "b" doesn't get into the
    // locked cell (2, 1).
    Other.PasteFromClipboard(ClipRange(1, 1, 1, 1), pmPasteValue);
    EXPECT_EQ(Text(Other, 1, 1), "a");
    EXPECT_TRUE(Other.GetCells(1, 1).IsDefaultStyle());
    EXPECT_EQ(Text(Other, 2, 1), "locked");
    EXPECT_EQ(Other.GetMergedCellCount(), 0);

    Other.PasteFromClipboard(ClipRange(4, 4, 6, 6), pmStyleBrush);
    // The two-by-two source repeats over the three-by-three target. Its coloured first cell falls
    // on columns 4 and 6 in rows 4 and 6, and the other cells get the default colour.
    for (int row = 4; row <= 6; ++row)
        for (int col = 4; col <= 6; ++col)
            EXPECT_EQ(Other.GetCells(col, row).GetStyle().BgColor(), (col - 4) % 2 == 0 && (row - 4) % 2 == 0
                                                                         ? 0x0000FFu
                                                                         : DefaultGridStyle().BgColor());
    EXPECT_TRUE(Other.GetCells(4, 4).IsEmpty());
}

TEST_F(TGxGridClipboardTest, a_paste_from_the_copy_source_is_one_undoable_step)
{
    TVornGridCommandHistory history;
    Grid.SetCommandHistory(&history);
    Put(Grid, 1, 1, QStringLiteral("a"));
    Put(Grid, 4, 4, QStringLiteral("old"));

    Grid.CopyToClipboard(ClipRange(1, 1, 1, 1));
    Grid.PasteFromClipboard(ClipRange(4, 4, 4, 4));

    QStringList steps;
    history.GetUndoList(steps);
    // Filling the cells and copying leave no step in the history; the paste is the single entry.
    EXPECT_EQ(steps, QStringList{QStringLiteral("粘贴")});
    history.Undo();
    EXPECT_EQ(Text(Grid, 4, 4), "old");
}

TEST_F(TGxGridClipboardTest, a_text_table_is_cut_to_the_destination_when_limited)
{
    TGqSheet sheet;
    // Fills the table, which counts from 0, with 0 to 8 row by row.
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col)
            sheet.SetValue(col, row, QString::number(row * 3 + col));
    Grid.SetPasteLimitInDestRect(true);
    QRect after;
    Grid.OnAfterPaste = [&](TGxCustomGrid *, const QRect &ARange) { after = ARange; };

    // Limited to two by two cells, the paste takes columns and rows 0 and 1 of the table. Cell (3,
    // 3) thus gets entry (1, 1), 1 * 3 + 1 = 4, and the third column and row are dropped.
    Grid.Paste(sheet, ClipRange(2, 2, 3, 3));

    EXPECT_EQ(Text(Grid, 3, 3), "4");
    EXPECT_TRUE(Grid.GetCells(4, 2).IsEmpty());
    EXPECT_TRUE(Grid.GetCells(2, 4).IsEmpty());
    EXPECT_EQ(after, ClipRange(2, 2, 3, 3));
    EXPECT_EQ(Grid.State(), gsNormal);
}

TEST_F(TGxGridClipboardTest, without_the_system_clipboard_another_grid_still_pastes_the_copy)
{
    QGuiApplication::clipboard()->setText(QStringLiteral("outside"));
    Grid.SetDontUseSysClipboard(true);
    Put(Grid, 1, 1, QStringLiteral("a"));

    Grid.CopyToClipboard(ClipRange(1, 1, 1, 1));
    // The system clipboard still holds "outside", so the text can only come from the grid that is
    // the copy source.
    Other.PasteFromClipboard(ClipRange(2, 2, 2, 2));

    EXPECT_EQ(QGuiApplication::clipboard()->text(), "outside");
    EXPECT_EQ(Text(Other, 2, 2), "a");
    EXPECT_TRUE(Grid.IsCurrentClipboard());
}

TEST_F(TGxGridClipboardTest, another_copy_or_an_outside_text_ends_the_copy_and_a_gone_grid_leaves_its_text)
{
    Put(Grid, 1, 1, QStringLiteral("a b"));
    Grid.CopyToClipboard(ClipRange(1, 1, 1, 1));
    // The copied cell is empty, but the copy still takes over the role of source from the first
    // grid.
    Other.CopyToClipboard(ClipRange(1, 1, 1, 1));
    EXPECT_FALSE(Grid.IsCopySouce());
    EXPECT_FALSE(Grid.CopyMarqueeRunning());
    EXPECT_TRUE(Other.IsCurrentClipboard());

    QGuiApplication::clipboard()->setText(QStringLiteral("outside"));
    EXPECT_EQ(TGxCustomGrid::CopySource(), nullptr);

    {
        // Destroyed at the end of the block while its copy is on the clipboard. The text has to
        // remain although the cells it came from are gone.
        TGxCustomGrid gone;
        gone.SetColCount(3);
        gone.SetRowCount(3);
        gone.GetCells(1, 1).SetAsString(QStringLiteral("kept"));
        gone.CopyToClipboard(ClipRange(1, 1, 1, 1));
    }
    EXPECT_EQ(TGxCustomGrid::CopySource(), nullptr);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "kept");
}

TEST_F(TGxGridClipboardTest, esc_and_a_row_delete_give_up_the_copy_and_empty_only_the_grids_clipboard)
{
    Put(Grid, 1, 1, QStringLiteral("a"));
    Grid.CopyToClipboard(ClipRange(1, 1, 1, 1));
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(&Grid, &escape);
    EXPECT_EQ(TGxCustomGrid::CopySource(), nullptr);
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    // An emptied clipboard may return no data object or one without formats; both count as empty.
    EXPECT_TRUE(!data || data->formats().isEmpty());

    Grid.CopyToClipboard(ClipRange(1, 1, 1, 1));
    // Row 5 lies outside the copied range, yet deleting it gives up the copy all the same.
    Grid.DeleteRow(5, 1);
    EXPECT_EQ(TGxCustomGrid::CopySource(), nullptr);

    QGuiApplication::clipboard()->setText(QStringLiteral("another program"));
    // The grid is no longer the copy source, so Esc must leave text alone that came from
    // elsewhere.
    QApplication::sendEvent(&Grid, &escape);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "another program");
}

TEST_F(TGxGridClipboardTest, a_drop_is_one_step_whose_undo_selects_the_source_again)
{
    TVornGridCommandHistory history;
    Grid.SetCommandHistory(&history);
    Put(Grid, 2, 2, QStringLiteral("b2"));
    // The command comes from the factory's replaceable callable and is run by the grid, which
    // enters it in the history.
    const auto &drop = TGxGridCommandFactory::Instance().DragDropCommand;

    Grid.ExecuteCommand(drop(Grid, Grid, ClipRange(2, 2, 3, 3), ClipRange(5, 5, 6, 6), pmPasteNormal, true));

    QStringList steps;
    history.GetUndoList(steps);
    EXPECT_EQ(steps, QStringList{QStringLiteral("拖放")});
    EXPECT_EQ(Text(Grid, 5, 5), "b2");
    EXPECT_EQ(Grid.Selection().Bounds(), ClipRange(5, 5, 6, 6));
    history.Undo();
    EXPECT_EQ(Text(Grid, 2, 2), "b2");
    EXPECT_TRUE(Grid.GetCells(5, 5).IsEmpty());
    // Undo brings back the selection along with the cells, here the range the drag started from.
    EXPECT_EQ(Grid.Selection().Bounds(), ClipRange(2, 2, 3, 3));
    history.Redo();
    EXPECT_EQ(Text(Grid, 5, 5), "b2");
    EXPECT_TRUE(Grid.GetCells(2, 2).IsEmpty());
}

TEST_F(TGxGridClipboardTest, inserting_a_copy_makes_room_and_follows_the_moved_copy)
{
    Put(Grid, 1, 5, QStringLiteral("five"));
    Put(Grid, 1, 6, QStringLiteral("six"));
    Grid.CopyToClipboard(ClipRange(1, 5, 2, 6));
    Grid.Selection().Select(ClipRange(1, 3, 1, 3), false);

    // Pushes rows down before pasting at row 3. The copied rows 5 and 6 move to 7 and 8, and the
    // copy range must follow them, or the paste would read the wrong cells.
    Grid.Selection().InsertCopy(pmPasteNormal);

    EXPECT_EQ(Grid.RowCount(), 12);
    EXPECT_EQ(Grid.CopyRange(), ClipRange(1, 7, 2, 8));
    EXPECT_EQ(Text(Grid, 1, 3), "five");
    EXPECT_EQ(Text(Grid, 1, 4), "six");
    EXPECT_EQ(Text(Grid, 1, 7), "five");
}

TEST(TGxGridCopyDataObject, renders_quoted_tab_separated_text_only_when_asked)
{
    TGxCustomGrid grid;
    grid.SetColCount(5);
    grid.SetRowCount(5);
    grid.GetCells(1, 1).SetAsString(QStringLiteral("a b"));
    grid.GetCells(2, 1).SetAsString(QStringLiteral("x\"y"));
    grid.GetCells(3, 1).SetAsString(QStringLiteral("t\tu"));
    grid.GetCells(1, 2).SetAsInteger(7);
    // Hiding a column doesn't take it out of the text, as the expected string shows; hidden rows,
    // tested further down, are skipped.
    grid.SetColVisible(2, false);

    QGuiApplication::clipboard()->clear();
    grid.CopyToClipboard(ClipRange(1, 1, 3, 2));
    const auto *data = dynamic_cast<const TGxGridCopyDataObject *>(QGuiApplication::clipboard()->mimeData());
    ASSERT_NE(data, nullptr);
    // Copying alone builds no text; the counter moves when somebody asks for it.
    EXPECT_EQ(data->RenderCount(), 0);

    // A space or a quote puts the cell in quotes, with inner quotes doubled, while a tab alone
    // does not. Rows are parted by a line break, with none after the last.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "\"a b\"\t\"x\"\"y\"\tt\tu\r\n7\t\t");
    EXPECT_GE(data->RenderCount(), 1);
    grid.SetRowVisible(1, false);
    grid.SetRowVisible(2, false);
    EXPECT_EQ(data->BuildUnicodeText(), "");
    grid.SetRowVisible(2, true);
    EXPECT_EQ(data->BuildUnicodeText(), "7\t\t");
}

TEST(TGxGridCopyDataObject, a_last_hidden_row_leaves_the_line_break)
{
    TGxCustomGrid grid;
    grid.SetColCount(3);
    grid.SetRowCount(4);
    grid.GetCells(1, 1).SetAsString(QStringLiteral("a"));
    grid.SetRowVisible(2, false);
    const TGxGridCopyDataObject data(&grid, ClipRange(1, 1, 1, 2));

    // The hidden row 2 adds no text, but the break after row 1 is written because row 1 isn't the
    // last of the range.
    EXPECT_EQ(data.BuildUnicodeText(), "a\r\n");
}

// Shows the grid and gives it the focus, without which the marquee timer rests. Themes are
// switched off for the whole class of helpers, so TearDown has to switch them on again.
class TGxGridMarqueeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TGxCanvasHelper::SetThemesEnabled(false);
        Grid.SetColCount(6);
        Grid.SetRowCount(10);
        Grid.resize(300, 200);
        Grid.show();
        Grid.activateWindow();
        Grid.setFocus();
        QApplication::processEvents();
    }
    void TearDown() override { TGxCanvasHelper::SetThemesEnabled(true); }

    QImage View()
    {
        QApplication::processEvents();
        return Grid.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }
    // Keeps the event loop turning while it waits; a plain sleep would hold back the timer that
    // moves the marquee.
    void Wait(int AMilliseconds)
    {
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < AMilliseconds)
            QApplication::processEvents(QEventLoop::AllEvents, 10);
    }

    TGxCustomGrid Grid;
};

TEST_F(TGxGridMarqueeTest, each_tick_shows_the_other_dash_phase_and_the_timer_rests_without_focus)
{
    const QImage before = View();
    Grid.CopyToClipboard(ClipRange(1, 1, 2, 2));
    const QImage first = View();
    const bool phase = Grid.CopyFlashFlag();

    // The flag flips with each tick, so the wait must cover an odd number of them; after an even
    // number the phase would look unchanged.
    Wait(260);
    const QImage second = View();

    EXPECT_NE(first, before);
    EXPECT_NE(Grid.CopyFlashFlag(), phase);
    EXPECT_NE(second, first);
    EXPECT_TRUE(Grid.CopyMarqueeRunning());
    Grid.ClearCopySource();
    // Ending the copy must wipe the marquee completely, down to the last pixel of the first
    // picture.
    EXPECT_EQ(View(), before);

    Grid.CopyToClipboard(ClipRange(1, 1, 2, 2));
    // Losing the focus stops the timer but keeps the copy, so the marquee runs again as soon as
    // the focus returns.
    Grid.clearFocus();
    QApplication::processEvents();
    EXPECT_FALSE(Grid.CopyMarqueeRunning());
    Grid.setFocus();
    QApplication::processEvents();
    EXPECT_TRUE(Grid.CopyMarqueeRunning());
}

using TGxGridClipboardEditingTest = TGxEditorTestGrid;

TEST_F(TGxGridClipboardEditingTest, while_editing_the_editor_copies_and_pastes_its_own_text)
{
    Current(1, 1).SetText(QStringLiteral("abc"));
    Grid.ShowEditor(true);
    Grid.Editor().SetSelStart(0);
    Grid.Editor().SetSelLength(3);

    Grid.CopyToClipboard(ClipRange(1, 1, 1, 1));
    // Moves the caret to the end and drops the selection; pasting over the selected text would
    // give "abc" again, not "abcabc".
    Grid.Editor().SetSelStart(3);
    Grid.Editor().SetSelLength(0);
    Grid.PasteFromClipboard(ClipRange(1, 1, 1, 1));

    EXPECT_EQ(QGuiApplication::clipboard()->text(), "abc");
    // The editor copied its own text, so the grid hasn't become the copy source.
    EXPECT_EQ(TGxCustomGrid::CopySource(), nullptr);
    EXPECT_EQ(Grid.Editor().EditorText(), "abcabc");
}

} // namespace
