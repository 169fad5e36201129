/*
 * Tests the dialog that edits a sheet's title rows in a grid of its own: LoadGrid copies them in,
 * the buttons insert and delete rows there, and SaveSetting writes them back, adjusting the
 * sheet's fixed rows while the data rows move along. Row 0 of the dialog grid is a header, so
 * dialog row n stands for sheet row n - 1. Deleting asks a question, so its answer is queued with
 * ClickWhenShown before the button is clicked.
 */
#include "SheetSettingView.h"

#include "OrviGridFormatToolBar.h"
#include "OrviMessageLayer.h"
#include "ShellFormDriver.h"
#include "TitleDialogTestKit.h"

#include <QtGui/QAction>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

using titletest::CellText;

namespace {

class SheetSettingViewTest : public ::testing::Test
{
protected:
    void SetUp() override { View.LoadGrid(*Sheet); }

    void Click(const char *AName) { View.findChild<QPushButton *>(QString::fromLatin1(AName))->click(); }
    TVornDataGrid &Titles() { return View.ColTitleGrid(); }

    std::unique_ptr<TVornDataGrid> Sheet = titletest::MakeSheet(2);
    TSheetSettingView View;
};

} // namespace

// A dialog shown modally would not return here: nobody closes it.
TEST(TSheetSettingView, a_missing_grid_answers_false_and_shows_nothing)
{
    EXPECT_FALSE(TSheetSettingView::Execute(nullptr));
}

TEST(TSheetSettingView, a_sheet_without_data_columns_shows_no_cells_and_keeps_its_rows)
{
    auto sheet = titletest::MakeSheet(2);
    // The one column left is the fixed one, so there is no data column to hold titles.
    sheet->SetColCount(1);
    TSheetSettingView view;
    view.LoadGrid(*sheet);

    // The dialog grid is down to a single header cell here. Saving must not take that for deleted
    // titles and drop the sheet's two title rows.
    view.SaveSetting();

    EXPECT_EQ(view.ColTitleGrid().ColCount(), 1);
    EXPECT_EQ(view.ColTitleGrid().RowCount(), 1);
    EXPECT_EQ(sheet->FixedRowCount(), 2);
    EXPECT_EQ(sheet->RowCount(), 8);
}

TEST_F(SheetSettingViewTest, opens_with_the_title_rows_below_the_header_row_from_the_first_data_column)
{
    EXPECT_EQ(View.GetCaption(), QStringLiteral("工作表设置"));
    // Two title rows and four data columns, each with one header line added, make 3 rows by 5
    // columns.
    EXPECT_EQ(Titles().RowCount(), 3);
    EXPECT_EQ(Titles().ColCount(), 5);
    EXPECT_EQ(CellText(Titles(), 1, 1), "t1.0");
    EXPECT_EQ(CellText(Titles(), 1, 2), "t1.1");
    EXPECT_EQ(CellText(Titles(), 4, 2), "t4.1");
}

TEST_F(SheetSettingViewTest, inserting_below_the_last_row_appends_and_above_the_first_title_row_puts_it_first)
{
    // Row 2 is the last one, so the new row lands at 3, past the old end.
    Titles().ChangeCurrent(QPoint(1, 2), false, true);
    Click("btnDownInsertCol");
    EXPECT_EQ(Titles().RowCount(), 4);
    EXPECT_EQ(CellText(Titles(), 1, 2), "t1.1");
    EXPECT_EQ(CellText(Titles(), 1, 3), "");

    // Row 1 is the first below the header; the empty row takes its place and pushes t1.0 down to
    // row 2.
    Titles().ChangeCurrent(QPoint(1, 1), false, true);
    Click("btnUpInsertCol");
    EXPECT_EQ(Titles().RowCount(), 5);
    EXPECT_EQ(CellText(Titles(), 1, 1), "");
    EXPECT_EQ(CellText(Titles(), 1, 2), "t1.0");
}

TEST_F(SheetSettingViewTest, delete_answered_no_deletes_nothing_and_yes_deletes_the_selected_rows)
{
    Titles().SelectRange(1, 1, 2, 1);
    ClickWhenShown<TMessageForm>("No");
    Click("btnDelRow");
    EXPECT_EQ(Titles().RowCount(), 3);

    // Only row 2 goes this time, and the current row falls back to 1, the last one left.
    Titles().ChangeCurrent(QPoint(1, 2), true, true);
    ClickWhenShown<TMessageForm>("Yes");
    Click("btnDelRow");
    EXPECT_EQ(Titles().RowCount(), 2);
    EXPECT_EQ(CellText(Titles(), 1, 1), "t1.0");
    EXPECT_EQ(Titles().CurRow(), 1);
}

TEST_F(SheetSettingViewTest, the_last_title_row_is_deleted_after_yes_and_the_header_row_never)
{
    // Leaves the header and one title row. The first yes removes the title row; on the second
    // click only row 0 is left, and it must stay.
    Titles().SetRowCount(2);
    ClickWhenShown<TMessageForm>("Yes");
    Click("btnDelRow");
    EXPECT_EQ(Titles().RowCount(), 1);

    ClickWhenShown<TMessageForm>("Yes");
    Click("btnDelRow");
    EXPECT_EQ(Titles().RowCount(), 1);
}

TEST_F(SheetSettingViewTest, a_third_title_row_makes_three_fixed_rows_with_the_data_rows_kept_below)
{
    Titles().ChangeCurrent(QPoint(1, 2), false, true);
    Click("btnDownInsertCol");
    Titles().GetCells(2, 3).SetText("third");

    View.SaveSetting();

    // Going from 2 to 3 title rows takes the sheet from 8 to 9 rows. The new row sits at index 2,
    // so d1.2 moves from row 2 to 3 and d4.7 from row 7 to 8.
    EXPECT_EQ(Sheet->FixedRowCount(), 3);
    EXPECT_EQ(Sheet->RowCount(), 9);
    EXPECT_EQ(CellText(*Sheet, 2, 2), "third");
    EXPECT_EQ(CellText(*Sheet, 1, 0), "t1.0");
    EXPECT_EQ(CellText(*Sheet, 1, 3), "d1.2");
    EXPECT_EQ(CellText(*Sheet, 4, 8), "d4.7");
}

TEST_F(SheetSettingViewTest, with_every_title_row_deleted_ok_keeps_every_data_row)
{
    Titles().SelectRange(1, 1, 4, 2);
    ClickWhenShown<TMessageForm>("Yes");
    Click("btnDelRow");
    ASSERT_EQ(Titles().RowCount(), 1);

    View.SaveSetting();

    // The grid keeps the one header row it cannot do without.
    EXPECT_EQ(Sheet->FixedRowCount(), 1);
    // With one fixed row instead of two, each data row moves up by one: the text d1.2 of old row 2
    // is now in row 1, and d1.7 is in row 6.
    for (int row = 2; row < 8; ++row)
        EXPECT_EQ(CellText(*Sheet, 1, row - 1), QStringLiteral("d1.%1").arg(row));
}

TEST(TSheetSettingView, ok_writes_the_rows_back_and_cancel_leaves_the_sheet_unchanged)
{
    for (const char *button : {"btnOK", "btnCancel"}) {
        SCOPED_TRACE(button);
        auto sheet = titletest::MakeSheet(2);
        WhenShown<TSheetSettingView>([button](TSheetSettingView &AView) {
            AView.ColTitleGrid().ChangeCurrent(QPoint(1, 2), false, true);
            AView.findChild<QPushButton *>("btnDownInsertCol")->click();
            AView.findChild<QPushButton *>(QString::fromLatin1(button))->click();
        });

        const bool ok = TSheetSettingView::Execute(sheet.get());

        // The string_view makes this compare characters; two plain char pointers would be compared
        // by address.
        const bool isOk = button == std::string_view("btnOK");
        EXPECT_EQ(ok, isOk);
        EXPECT_EQ(sheet->FixedRowCount(), isOk ? 3 : 2);
        EXPECT_EQ(sheet->RowCount(), isOk ? 9 : 8);
    }
}

TEST_F(SheetSettingViewTest, its_tool_bar_has_no_lock_and_hides_wrap_and_the_colour_buttons)
{
    TOrviGridFormatToolBar &bar = View.ToolBar();

    // The lock action is not created at all for this dialog, hence the null check, while wrap and
    // the colours exist and are only hidden.
    EXPECT_EQ(bar.findChild<QAction *>("actLcokCell"), nullptr);
    ASSERT_NE(bar.findChild<QAction *>("actWrapText"), nullptr);
    EXPECT_FALSE(bar.findChild<QAction *>("actWrapText")->isVisible());
    EXPECT_FALSE(bar.findChild<QAction *>("actTextColor")->isVisible());
    EXPECT_FALSE(bar.findChild<QAction *>("actBackColor")->isVisible());
    EXPECT_TRUE(bar.findChild<QAction *>("actFontBold")->isVisible());
    EXPECT_EQ(bar.Grid(), &Titles());
}
