/*
 * Checks that the ruler and the title editor show a sheet's titles, follow its scrolling and carry
 * widths, heights, texts, formats, inserts and deletes back to the right source cells. The tests
 * open a designer on a small sheet, act on the designer or its inner grid, and compare both grids.
 * Mouse and timer steps are called directly, so nothing waits for real time. Title editors are
 * created with new and end with HideDesigner, or with the tick that leads to it, because they
 * delete themselves.
 */
#include "FixedRowColDesigner.h"

#include "GxGridStyle.h"
#include "TitleDialogTestKit.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QEvent>
#include <QtCore/QTimer>

#include <gtest/gtest.h>

#include <vector>

using titletest::CellText;

namespace {

// A shown sheet whose own scroll callbacks log what they saw.
class DesignerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Sheet->resize(400, 300);
        // Set before a designer opens, so these are the callbacks it replaces; the logs show
        // whether they still run meanwhile and come back afterwards.
        Sheet->OnHorzScroll = [this](TGxCustomGrid *, std::int32_t APos) { Horz.push_back(APos); };
        Sheet->OnVertScroll = [this](TGxCustomGrid *, std::int32_t APos) { Vert.push_back(APos); };
        Sheet->show();
    }

    // Two title rows out of eight rows, and one title column. Texts carry column and row: t3.1 is
    // the title in column 3, row 1, and d1.2 the data cell in column 1, row 2.
    std::unique_ptr<TVornDataGrid> Sheet = titletest::MakeSheet(2);
    std::vector<std::int32_t> Horz, Vert;
};

} // namespace

TEST_F(DesignerTest, the_ruler_survives_four_ticks_after_the_pointer_left_and_hides_on_the_fifth)
{
    auto *ruler = new TOrviGridRuler(Sheet.get());
    ruler->SetCol(*Sheet);
    ASSERT_FALSE(ruler->isHidden());
    EXPECT_EQ(ruler->HideTimer().interval(), 85);
    EXPECT_EQ(ruler->parentWidget(), Sheet.get());

    ruler->EditorMouseLeave();
    EXPECT_TRUE(ruler->HideTimer().isActive());
    // Three ticks bring the count from 4 to 1.
    for (int tick = 0; tick < 3; ++tick)
        ruler->TimerTick();
    ruler->EditorMouseMove();
    EXPECT_FALSE(ruler->HideTimer().isActive());
    EXPECT_FALSE(ruler->isHidden());

    ruler->EditorMouseLeave();
    // The second leave starts again at 4, so four ticks only reach 0. Had the count gone on from
    // 1, the second of these ticks would have hidden the ruler.
    for (int tick = 0; tick < 4; ++tick)
        ruler->TimerTick();
    EXPECT_FALSE(ruler->isHidden());
    ruler->TimerTick();
    EXPECT_TRUE(ruler->isHidden());
    EXPECT_FALSE(ruler->HideTimer().isActive());
}

TEST_F(DesignerTest, a_width_dragged_in_a_column_ruler_is_at_once_the_source_columns_width)
{
    // The ruler is a child of the sheet but lives on the stack. It is destroyed when the test body
    // ends, before the fixture's sheet, so the sheet does not delete it too.
    TOrviGridRuler ruler(Sheet.get());
    int changes = 0;
    // Set before SetCol, so the single change counted at the end also shows that building the
    // ruler reports none.
    ruler.OnChangedEvent = [&](TFixedRowColDesigner *) { ++changes; };
    ruler.SetCol(*Sheet);
    EXPECT_TRUE(ruler.IsHandlingColTitie());
    EXPECT_EQ(ruler.Editor().FixedRowCount(), 2);
    EXPECT_EQ(ruler.Editor().ColCount(), Sheet->ColCount());
    EXPECT_EQ(CellText(ruler.Editor(), 3, 1), "t3.1");

    // Setting the width in code raises the same event as a drag.
    ruler.Editor().SetColWidths(2, 140);

    EXPECT_EQ(Sheet->GetColWidths(2), 140);
    EXPECT_EQ(changes, 1);
}

TEST_F(DesignerTest, a_height_dragged_in_a_row_ruler_is_at_once_the_source_rows_height)
{
    TOrviGridRuler ruler(Sheet.get());
    ruler.SetRow(*Sheet);
    EXPECT_FALSE(ruler.IsHandlingColTitie());
    EXPECT_EQ(ruler.Editor().RowCount(), Sheet->RowCount());

    // Row 5 is a data row: a row ruler covers all rows of the sheet, not just the title rows.
    ruler.Editor().SetRowHeights(5, 44);

    EXPECT_EQ(Sheet->GetRowHeights(5), 44);
}

TEST_F(DesignerTest, hiding_hands_back_exactly_the_scroll_callbacks_it_replaced)
{
    TOrviGridRuler ruler(Sheet.get());
    ruler.SetCol(*Sheet);

    // While the ruler shows, one scroll of the sheet does both: the ruler follows and the sheet's
    // own callback runs.
    Sheet->SetLeftCol(2);
    EXPECT_EQ(ruler.Editor().LeftCol(), 2);
    EXPECT_FALSE(Horz.empty());

    ruler.HideDesigner();
    // Cleared so that the last check sees only calls made after hiding. The ruler staying at 2
    // while the sheet goes to 3 shows that it no longer listens.
    Horz.clear();
    Sheet->SetLeftCol(3);
    EXPECT_EQ(ruler.Editor().LeftCol(), 2);
    EXPECT_FALSE(Horz.empty());
}

TEST_F(DesignerTest, the_title_editor_shows_the_title_rows_below_its_hidden_header)
{
    auto *editor = new TOrviGridTitleEditor(Sheet.get());
    editor->EditColTitle(*Sheet, 2, 1);

    TVornDataGrid &ed = editor->Editor();
    EXPECT_EQ(ed.FixedRowCount(), 1);
    EXPECT_EQ(ed.RowCount(), 3);
    EXPECT_FALSE(ed.GetRowVisible(0));
    EXPECT_EQ(CellText(ed, 2, 1), "t2.0");
    EXPECT_EQ(CellText(ed, 2, 2), "t2.1");
    // Source row 1 is editor row 2, below the hidden header row 0.
    EXPECT_EQ(ed.CurColRow(), QPoint(2, 2));
    EXPECT_FALSE(Sheet->Selection().Visible());
    editor->HideDesigner();
}

TEST_F(DesignerTest, an_edited_editor_cell_lands_in_the_mapped_source_cell)
{
    auto *editor = new TOrviGridTitleEditor(Sheet.get());
    editor->EditColTitle(*Sheet, 1, 0);

    // Raises the editor's text event, which copies the cell to source row 2 - 1 = 1 in the same
    // column.
    editor->Editor().GetCells(3, 2).SetText("Qty");

    EXPECT_EQ(CellText(*Sheet, 3, 1), "Qty");
    editor->Editor().SelectRange(2, 1, 3, 2);
    // Editor rows 1 and 2 map to source rows 0 and 1; the columns are the same in both grids.
    EXPECT_EQ(editor->GetSrcGridRange(), QRect(QPoint(2, 0), QPoint(3, 1)));
    editor->HideDesigner();
}

TEST_F(DesignerTest, inserting_below_the_last_title_row_makes_one_more_source_row_fixed)
{
    auto *editor = new TOrviGridTitleEditor(Sheet.get());
    editor->EditColTitle(*Sheet, 1, 1);
    std::vector<std::int32_t> fixups;
    const auto fixup = [&](TGxCustomDataGrid &AGrid, std::int32_t APos) {
        EXPECT_EQ(&AGrid, Sheet.get());
        fixups.push_back(APos);
    };

    // The last title row is current, so the source gets another fixed row instead of a plain
    // insert.
    editor->InsertRow(false, fixup);

    EXPECT_EQ(Sheet->FixedRowCount(), 3);
    // The callback gets the new number of title rows.
    EXPECT_EQ(fixups, std::vector<std::int32_t>{3});
    EXPECT_EQ(editor->Editor().RowCount(), 4);
    // The new title row is where the editor shows it, below the others.
    EXPECT_EQ(CellText(*Sheet, 1, 0), "t1.0");
    EXPECT_EQ(CellText(*Sheet, 1, 1), "t1.1");
    // The first data row moved from 2 to 3 and kept its text.
    EXPECT_EQ(CellText(*Sheet, 1, 3), "d1.2");
    // Typing into the editor's new last row proves that both grids have it in the same place:
    // editor row 3 is source row 2.
    editor->Editor().GetCells(1, 3).SetText("third");
    EXPECT_EQ(CellText(*Sheet, 1, 2), "third");
    editor->HideDesigner();
}

TEST_F(DesignerTest, inserting_above_a_title_row_inserts_in_the_source_and_hands_on_that_row_plus_one)
{
    auto *editor = new TOrviGridTitleEditor(Sheet.get());
    editor->EditColTitle(*Sheet, 1, 1);
    std::vector<std::int32_t> fixups;

    editor->InsertRow(true, [&](TGxCustomDataGrid &, std::int32_t APos) { fixups.push_back(APos); });

    // The current title is source row 1, and the callback gets 1 + 1. The blank row is now 1 and
    // the old title 2.
    EXPECT_EQ(fixups, std::vector<std::int32_t>{2});
    EXPECT_EQ(Sheet->RowCount(), 9);
    EXPECT_EQ(CellText(*Sheet, 1, 1), "");
    EXPECT_EQ(CellText(*Sheet, 1, 2), "t1.1");
    EXPECT_EQ(editor->Editor().RowCount(), 4);
    editor->HideDesigner();
}

TEST_F(DesignerTest, deleting_the_only_data_row_does_nothing)
{
    // One title row gives the editor two rows, its hidden header and that title, so only one row
    // could be deleted and DeleRow returns early.
    auto sheet = titletest::MakeSheet(1);
    auto *editor = new TOrviGridTitleEditor(sheet.get());
    editor->EditColTitle(*sheet, 1, 0);
    bool called = false;

    editor->DeleRow([&](TGxCustomDataGrid &, std::int32_t) { called = true; });

    EXPECT_FALSE(called);
    EXPECT_EQ(sheet->RowCount(), 8);
    EXPECT_EQ(editor->Editor().RowCount(), 2);
    editor->HideDesigner();
}

TEST_F(DesignerTest, after_the_editor_closes_the_source_runs_its_own_scroll_handlers_and_shows_its_selection)
{
    // The QPointer turns null when the editor is deleted, which a plain pointer could not show.
    QPointer<TOrviGridTitleEditor> editor = new TOrviGridTitleEditor(Sheet.get());
    editor->EditColTitle(*Sheet, 1, 0);

    // One tick is enough here; the countdown belongs to the ruler.
    editor->TimerTick();
    // No event loop runs in the test, so the deletion posted by deleteLater has to be delivered by
    // hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    EXPECT_TRUE(editor.isNull());
    EXPECT_TRUE(Sheet->Selection().Visible());
    Sheet->SetLeftCol(2);
    Sheet->SetTopRow(4);
    EXPECT_FALSE(Horz.empty());
    EXPECT_FALSE(Vert.empty());
}

TEST_F(DesignerTest, formatting_in_the_editor_reaches_the_same_cells_of_the_source)
{
    auto *editor = new TOrviGridTitleEditor(Sheet.get());
    editor->EditColTitle(*Sheet, 1, 0);
    editor->Editor().SelectRange(1, 1, 2, 1);

    editor->MergeAndAlignCenter();

    // The editor's merged cells (1, 1) and (2, 1) are (1, 0) and (2, 0) in the source.
    EXPECT_EQ(Sheet->GetCellBounds(Sheet->GetCells(1, 0)), QRect(QPoint(1, 0), QPoint(2, 0)));
    EXPECT_EQ(Sheet->GetCells(1, 0).GetRealStyle(uaAlignment).HorzAlign(), haCenter);
    EXPECT_TRUE(editor->Editor().GetCells(1, 1).United());
    editor->HideDesigner();
}

TEST_F(DesignerTest, a_column_ruler_is_as_wide_as_the_source_and_as_high_as_its_title_rows)
{
    Sheet->SetRowHeights(0, 25);
    Sheet->SetRowHeights(1, 30);
    TOrviGridRuler ruler(Sheet.get());

    ruler.SetCol(*Sheet);

    EXPECT_EQ(ruler.width(), Sheet->width());
    EXPECT_EQ(ruler.height(), 25 + 30 + 1);
    EXPECT_EQ(ruler.pos(), QPoint(-1, 0));
    // The extra row below the two title rows has height 0, so it adds nothing to the height
    // checked above.
    EXPECT_EQ(ruler.Editor().GetRowHeights(2), 0);
}

TEST_F(DesignerTest, a_row_ruler_gives_a_hidden_row_title_column_forty_pixels)
{
    // The width must be 0 before SetRow, which reads it while building. Only the title column is
    // given 40 pixels; the extra column 1 stays at 0.
    Sheet->SetColWidths(0, 0);
    TOrviGridRuler ruler(Sheet.get());

    ruler.SetRow(*Sheet);

    EXPECT_EQ(ruler.Editor().FixedColCount(), 1);
    EXPECT_EQ(ruler.Editor().ColCount(), 2);
    EXPECT_EQ(ruler.Editor().GetColWidths(0), 40);
    EXPECT_EQ(ruler.Editor().GetColWidths(1), 0);
    EXPECT_EQ(ruler.height(), Sheet->height());
}

TEST_F(DesignerTest, the_row_title_editor_inserts_and_deletes_title_columns_of_the_source)
{
    Sheet->GetCells(0, 3).SetText("r3");
    auto *editor = new TOrviGridTitleEditor(Sheet.get());
    editor->EditRowTitle(*Sheet, 0, 3);
    TVornDataGrid &ed = editor->Editor();
    EXPECT_EQ(ed.ColCount(), 2);
    EXPECT_EQ(CellText(ed, 1, 3), "r3");
    EXPECT_EQ(ed.CurColRow(), QPoint(1, 3));
    std::vector<std::int32_t> fixups;
    const auto fixup = [&](TGxCustomDataGrid &, std::int32_t APos) { fixups.push_back(APos); };

    // The sheet has a single title column, which DeleCol keeps, so the callback is not run.
    editor->DeleCol(fixup);
    EXPECT_TRUE(fixups.empty());

    // The only title column is also the last one, so the new column goes right of it: r3 stays in
    // column 0 and the data starts at column 2.
    editor->InsertCol(false, fixup);
    EXPECT_EQ(Sheet->FixedColCount(), 2);
    EXPECT_EQ(ed.ColCount(), 3);
    EXPECT_EQ(fixups, std::vector<std::int32_t>{2});
    EXPECT_EQ(CellText(*Sheet, 0, 3), "r3");
    EXPECT_EQ(CellText(*Sheet, 2, 3), "d1.3");

    // Editor column 1 is still current, so the new column lands at source column 0 and the
    // callback gets 0.
    editor->InsertCol(true, fixup);
    EXPECT_EQ(fixups.back(), 0);
    EXPECT_EQ(Sheet->FixedColCount(), 3);
    EXPECT_EQ(ed.ColCount(), 4);
    // Rows cannot be inserted while row titles are edited, so the count stays at the two calls
    // from InsertCol.
    editor->InsertRow(true, fixup);
    EXPECT_EQ(fixups.size(), 2u);
    editor->HideDesigner();
}

TEST_F(DesignerTest, a_row_title_editor_follows_the_source_when_it_scrolls_down)
{
    // Enough rows for a sheet 300 pixels high to scroll down to row 20.
    Sheet->SetRowCount(60);
    auto *editor = new TOrviGridTitleEditor(Sheet.get());
    editor->EditRowTitle(*Sheet, 0, 2);

    Sheet->SetTopRow(20);

    EXPECT_EQ(editor->Editor().TopRow(), 20);
    // The sheet's own callback saw the scroll as well as the editor.
    EXPECT_EQ(Vert.back(), 20);
    editor->HideDesigner();
}
