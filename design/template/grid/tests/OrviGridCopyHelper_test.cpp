/*
 * Checks the round trip between a sheet and a dialog grid made by TOrviGridCopyHelper: SetGrid
 * copies a range in, then SaveDesign or AdjustColTitles carries edits back. The dialog grid keeps
 * a header row 0 of its own, so in these tests sheet cell (c, r) is dialog cell (c, r + 1).
 * SetGrid has to come first, because it tells the helper which sheet the later calls write to.
 */
#include "OrviGridCopyHelper.h"

#include "GxDataGridColumn.h"
#include "GxGridRowColumn.h"
#include "GxGridStyle.h"
#include "TitleDialogTestKit.h"
#include "Unions.h"

#include <gtest/gtest.h>

using titletest::CellText;

TEST(TOrviGridCopyHelper, set_grid_copies_the_range_to_column_1_row_1_with_sizes_styles_texts_and_merges)
{
    auto sheet = titletest::MakeSheet(2);
    sheet->SetColWidths(2, 120);
    sheet->SetRowHeights(1, 33);
    sheet->GetColumns(3).Style().SetBgColor(0x00FF00);
    sheet->GetCells(1, 0).GetStyle().SetFontSize(14);
    // A QRect built from two points includes both, so this joins columns 1 and 2 of row 0.
    sheet->Merge(QRect(QPoint(1, 0), QPoint(2, 0)));
    TVornDataGrid dialog;
    dialog.SetAutoRowHeight(true);
    TOrviGridCopyHelper helper(dialog);

    helper.SetGrid(*sheet, QRect(QPoint(1, 0), QPoint(4, 1)));

    EXPECT_EQ(helper.DsgnGrid(), sheet.get());
    // Columns 1 to 4 and rows 0 to 1 are 4 by 2 cells; the leading column and the header row make
    // it 5 by 3.
    EXPECT_EQ(dialog.ColCount(), 5);
    EXPECT_EQ(dialog.RowCount(), 3);
    EXPECT_EQ(dialog.FixedRowCount(), 1);
    EXPECT_EQ(CellText(dialog, 1, 1), "t1.0");
    EXPECT_EQ(CellText(dialog, 4, 2), "t4.1");
    EXPECT_EQ(dialog.GetColWidths(2), 120);
    EXPECT_EQ(dialog.GetRowHeights(2), 33);
    EXPECT_EQ(dialog.GetColumns(3).Style().BgColor(), 0x00FF00u);
    EXPECT_EQ(dialog.GetCells(1, 1).GetStyle().FontSize(), 14);
    EXPECT_EQ(dialog.GetCellBounds(dialog.GetCells(1, 1)), QRect(QPoint(1, 1), QPoint(2, 1)));
    EXPECT_TRUE(dialog.AutoRowHeight());
    EXPECT_FALSE(dialog.IsUpdating());
}

TEST(TOrviGridCopyHelper, save_design_writes_the_client_cells_back_and_splits_what_the_dialog_split)
{
    auto sheet = titletest::MakeSheet(2);
    sheet->Merge(QRect(QPoint(1, 0), QPoint(2, 0)));
    TVornDataGrid dialog;
    TOrviGridCopyHelper helper(dialog);
    helper.SetGrid(*sheet, QRect(QPoint(1, 0), QPoint(4, 1)));
    dialog.Split(QRect(QPoint(1, 1), QPoint(2, 1)));
    dialog.GetCells(3, 2).SetText("new");

    // This QRect takes a width and a height, so it covers only the cell at column 1, row 0. The
    // edit in column 3 is still written back: the rectangle gives the start and not the extent.
    helper.SaveDesign(QRect(1, 0, 1, 1));

    EXPECT_EQ(CellText(*sheet, 3, 1), "new");
    EXPECT_EQ(CellText(*sheet, 1, 0), "t1.0");
    EXPECT_FALSE(sheet->GetCells(1, 0).United());
    EXPECT_EQ(sheet->RowCount(), 8);
    EXPECT_EQ(CellText(*sheet, 1, 2), "d1.2");
}

TEST(TOrviGridCopyHelper, a_dialog_grid_without_client_rows_copies_nothing_back)
{
    auto sheet = titletest::MakeSheet(2);
    TVornDataGrid dialog;
    TOrviGridCopyHelper helper(dialog);
    helper.SetGrid(*sheet, QRect(QPoint(1, 0), QPoint(4, 1)));
    // Only the header row is left, so there is nothing to copy and the sheet must keep its titles
    // and its size.
    dialog.SetRowCount(1);

    helper.SaveDesign(QRect(1, 0, 1, 1));

    EXPECT_EQ(sheet->RowCount(), 8);
    EXPECT_EQ(CellText(*sheet, 1, 0), "t1.0");
    EXPECT_EQ(CellText(*sheet, 4, 7), "d4.7");
}

TEST(TOrviGridCopyHelper, adjust_col_titles_titles_each_data_column_from_the_last_dialog_row)
{
    auto sheet = titletest::MakeSheet(2);
    TVornDataGrid dialog;
    TOrviGridCopyHelper helper(dialog);
    helper.SetGrid(*sheet, QRect(QPoint(1, 0), QPoint(4, 1)));
    dialog.GetCells(2, 2).SetText("Amount");

    helper.AdjustColTitles();

    EXPECT_EQ(sheet->Columns(2).Title(), "Amount");
    EXPECT_EQ(sheet->Columns(1).Title(), "t1.1");
    EXPECT_EQ(CellText(*sheet, 2, 0), "t2.0");
}
