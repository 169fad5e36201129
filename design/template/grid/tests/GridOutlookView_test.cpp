/*
 * Drives the outline dialog TGridOutlookView against a small sheet whose cell texts name their own
 * column and row, and checks what the pages show as well as what SaveSetting or Execute writes to
 * the sheet. Most tests load the view directly and pick a page with LocateToPage, which also
 * prepares that page's grid, so the order of page visits decides which grids have to be kept in
 * step. Tests that open the dialog through Execute register a WhenShown action first, because the
 * call returns only after the dialog has been closed.
 */
#include "GridOutlookView.h"

#include "GxCheckBoxCell.h"
#include "GxDataGridColumn.h"
#include "GxGridStyle.h"
#include "OrviGridFormatToolBar.h"
#include "OrviMessageLayer.h"
#include "ShellFormDriver.h"
#include "TitleDialogTestKit.h"

#include <QtGui/QValidator>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>

#include <gtest/gtest.h>

using titletest::CellText;

namespace {

// Gives each test a view loaded from a fresh sheet with two title rows. No page has been located
// yet, so a test must call LocateToPage before it relies on a prepared title grid.
class GridOutlookViewTest : public ::testing::Test
{
protected:
    void SetUp() override { View.LoadGrid(*Sheet); }

    QLineEdit *Edit(const char *AName) { return View.findChild<QLineEdit *>(QString::fromLatin1(AName)); }
    int PageIndex() { return View.findChild<QTabWidget *>("pgcTable")->currentIndex(); }
    // Answers the next question with AButton and gives its text.
    QString AnswerNext(const char *AButton, const std::function<void()> &AAct)
    {
        QString question;
        // The handler has to be registered before AAct runs, because the question opens while AAct
        // is still executing. That is also why capturing the local text by reference works.
        WhenShown<TMessageForm>([&question, AButton](TMessageForm &AForm) {
            question = AForm.Message()->text();
            AForm.findChild<QPushButton *>(QString::fromLatin1(AButton))->click();
        });
        AAct();
        return question;
    }

    // Declared before View, so it is built first and destroyed last; the view loaded from it does
    // not outlive it.
    std::unique_ptr<TVornDataGrid> Sheet = titletest::MakeSheet(2);
    TGridOutlookView View;
};

} // namespace

TEST(TGridOutlookView, a_missing_grid_answers_false_and_shows_nothing)
{
    // No WhenShown action is registered here, so a dialog that did open would have nobody to close
    // it.
    EXPECT_FALSE(TGridOutlookView::Execute(nullptr, gtsColSet));
}

TEST_F(GridOutlookViewTest, opened_on_the_column_list_it_shows_one_row_per_data_column)
{
    View.LocateToPage(gtsColSet);

    EXPECT_EQ(PageIndex(), 2);
    ASSERT_TRUE(View.ColListFilled());
    EXPECT_FALSE(View.ColTitlesPrepared());
    // Row 0 of the list is its header. The sheet's 5 columns less the 1 fixed column leave 4 list
    // rows.
    EXPECT_EQ(View.ColSetGrid().RowCount() - 1, 4);
    // List row n stands for sheet column n, and its title comes from the lower of the two title
    // rows: row 1 reads t1.1 and not t1.0.
    EXPECT_EQ(CellText(View.ColSetGrid(), TGridOutlookView::ColSetTitle, 1), "t1.1");
    EXPECT_EQ(CellText(View.ColSetGrid(), TGridOutlookView::ColSetTitle, 4), "t4.1");
}

TEST_F(GridOutlookViewTest, the_start_page_follows_the_request_and_any_other_value_is_the_title_page)
{
    // gtsOption has no page of its own and falls back to index 0, the title page.
    const std::pair<TGridTableSetPage, int> cases[] = {
        {gtsOption, 0}, {gtsTableColTitle, 0}, {gtsTableRowTitle, 1}, {gtsColSet, 2}};
    for (const auto &[page, index] : cases) {
        SCOPED_TRACE(page);
        // A new view for each case keeps pages prepared by an earlier case out of the two checks
        // on prepared grids.
        TGridOutlookView view;
        view.LoadGrid(*Sheet);

        view.LocateToPage(page);

        EXPECT_EQ(view.findChild<QTabWidget *>("pgcTable")->currentIndex(), index);
        EXPECT_EQ(view.ColTitlesPrepared(), index == 0);
        EXPECT_EQ(view.RowTitlesPrepared(), index == 1);
    }
}

TEST_F(GridOutlookViewTest, six_fixed_rows_are_confirmed_yes_keeps_them_and_no_gives_one)
{
    View.LocateToPage(gtsTableColTitle);

    // Setting the text is enough to apply the count. Six asks for confirmation, while the 3 set in
    // the test of written back counts goes through without a question.
    const QString question = AnswerNext("Yes", [this] { Edit("edtFixedRowCount")->setText("6"); });
    EXPECT_EQ(question, QStringLiteral("你确定设置固定行的行数为6吗"));
    EXPECT_EQ(Edit("edtFixedRowCount")->text(), "6");
    // Six title rows plus the header row of the dialog's grid make 7.
    EXPECT_EQ(View.ColTitleGrid().RowCount(), 7);

    // Answering no does not bring back the earlier 6: the count drops to 1, which leaves 1 + 1 = 2
    // rows.
    AnswerNext("No", [this] { Edit("edtFixedRowCount")->setText("7"); });
    EXPECT_EQ(Edit("edtFixedRowCount")->text(), "1");
    EXPECT_EQ(View.ColTitleGrid().RowCount(), 2);
}

TEST_F(GridOutlookViewTest, six_fixed_columns_are_confirmed_and_size_the_row_title_grid)
{
    View.LocateToPage(gtsTableRowTitle);

    const QString question = AnswerNext("Yes", [this] { Edit("edtFixedColCount")->setText("6"); });

    EXPECT_EQ(question, QStringLiteral("你确定设置固定列的列数为6吗"));
    // Six fixed columns plus the grid's own leading column make 7.
    EXPECT_EQ(View.RowTitleGrid().ColCount(), 7);
}

TEST_F(GridOutlookViewTest, a_changed_column_count_sizes_the_prepared_title_grid_and_the_filled_list)
{
    // Both pages are visited so that the title grid and the list are both filled when the count
    // changes. The row title page is not visited, and the resize must not prepare it.
    View.LocateToPage(gtsTableColTitle);
    View.LocateToPage(gtsColSet);

    Edit("edtColCount")->setText("9");

    // A count of 9 gives 9 title columns after the leading one, and 9 list rows below the header.
    EXPECT_EQ(View.ColTitleGrid().ColCount(), 10);
    EXPECT_EQ(View.ColSetGrid().RowCount(), 10);
    EXPECT_FALSE(View.RowTitlesPrepared());
}

TEST_F(GridOutlookViewTest, a_cleared_fixed_count_is_one_and_a_row_count_of_zero_is_two)
{
    // Each edit has its own fallback, shown as soon as setText returns: 1 for cleared fixed rows,
    // 2 for a row count of 0 and 5 for a cleared column count.
    Edit("edtFixedRowCount")->setText("");
    EXPECT_EQ(Edit("edtFixedRowCount")->text(), "1");

    Edit("edtRowCount")->setText("0");
    EXPECT_EQ(Edit("edtRowCount")->text(), "2");

    Edit("edtColCount")->setText("");
    EXPECT_EQ(Edit("edtColCount")->text(), "5");
}

TEST_F(GridOutlookViewTest, only_digits_can_be_typed_in_the_counts)
{
    // The validator is asked directly because QLineEdit::setText does not pass through it. It only
    // limits what can be typed.
    const QValidator *validator = Edit("edtColCount")->validator();
    ASSERT_NE(validator, nullptr);
    // validate takes text and position by non-const reference, so both must be named variables.
    int pos = 0;

    QString digits = "12";
    QString letters = "1a";

    EXPECT_EQ(validator->validate(digits, pos), QValidator::Acceptable);
    EXPECT_EQ(validator->validate(letters, pos), QValidator::Invalid);
}

TEST(TGridOutlookView, a_fixed_count_equal_to_the_count_is_refused_with_the_fixed_edit_focused)
{
    auto sheet = titletest::MakeSheet(2);
    QString hint;
    bool stillOpen = false;
    bool focused = false;
    QString selected;
    // Execute blocks until the dialog closes, so the whole exchange runs in this handler and
    // leaves its findings in the outer variables, to be checked afterwards.
    WhenShown<TGridOutlookView>([&](TGridOutlookView &AView) {
        auto *rows = AView.findChild<QLineEdit *>("edtRowCount");
        auto *fixed = AView.findChild<QLineEdit *>("edtFixedRowCount");
        // Three fixed rows out of three is the boundary: no data row would be left, so equality is
        // refused as well.
        rows->setText("3");
        fixed->setText("3");
        // Registered before the click, because the hint opens while click() is running.
        WhenShown<TMessageForm>([&hint](TMessageForm &AForm) {
            hint = AForm.Message()->text();
            AForm.close();
        });
        AView.findChild<QPushButton *>("btn1")->click();
        // Taken between the two buttons: once the dialog is cancelled, visibility and focus would
        // say nothing about the refused OK.
        stillOpen = AView.isVisible();
        focused = AView.focusWidget() == fixed;
        selected = fixed->selectedText();
        // Ends the dialog so that Execute can return, here with false.
        AView.findChild<QPushButton *>("btn2")->click();
    });

    EXPECT_FALSE(TGridOutlookView::Execute(sheet.get(), gtsTableColTitle));

    EXPECT_EQ(hint, QStringLiteral("固定行列数不能大于工作表行列数"));
    EXPECT_TRUE(stillOpen);
    EXPECT_TRUE(focused);
    EXPECT_EQ(selected, "3");
    // The refused 3 did not reach the sheet, which still has its 8 rows.
    EXPECT_EQ(sheet->RowCount(), 8);
}

TEST_F(GridOutlookViewTest, the_counts_are_checked_in_order_and_the_first_failure_names_its_edit)
{
    // Texts for the four edits in the order CheckSave examines them; an empty Message means that
    // the values are accepted.
    struct TCase
    {
        const char *Rows, *FixedRows, *Cols, *FixedCols, *Message;
    };
    // In the fourth case the rows pass, as 2 is below 8, and only then do the columns fail, as 5
    // is not below 5. The last case changes just that value to 1 and is accepted.
    const TCase cases[] = {
        {"", "1", "5", "1", "请输入一个整数数字"},
        {"0", "1", "5", "1", "行列数请不能小于0"},
        {"8", "", "5", "1", "请输入一个整数数字"},
        {"8", "2", "5", "5", "固定行列数不能大于工作表行列数"},
        {"8", "2", "5", "1", ""},
    };
    for (const TCase &item : cases) {
        SCOPED_TRACE(item.Message);
        TGridOutlookView view;
        view.LoadGrid(*Sheet);
        const std::pair<const char *, const char *> texts[] = {{"edtRowCount", item.Rows},
                                                               {"edtFixedRowCount", item.FixedRows},
                                                               {"edtColCount", item.Cols},
                                                               {"edtFixedColCount", item.FixedCols}};
        for (const auto &[name, text] : texts) {
            QLineEdit *edit = view.findChild<QLineEdit *>(QString::fromLatin1(name));
            // With signals on, the view would replace an empty or zero text at once, and CheckSave
            // would not get to see it. The blocker lasts to the end of the loop body.
            const QSignalBlocker blocker(edit);
            edit->setText(QString::fromLatin1(text));
        }
        const bool fails = *item.Message != 0;
        QString hint;
        // Registered only when a message is due, so that no handler is left waiting for a form of
        // a later case. Without one the hint stays empty, which equals the empty Message.
        if (fails)
            WhenShown<TMessageForm>([&hint](TMessageForm &AForm) {
                hint = AForm.Message()->text();
                AForm.close();
            });

        EXPECT_EQ(view.CheckSave(), !fails);
        EXPECT_EQ(hint, QString::fromUtf8(item.Message));
    }
}

TEST_F(GridOutlookViewTest, a_title_edited_in_the_list_changes_the_last_title_row_and_back)
{
    View.LocateToPage(gtsTableColTitle);
    View.LocateToPage(gtsColSet);
    TVornDataGrid &list = View.ColSetGrid();
    TVornDataGrid &titles = View.ColTitleGrid();

    // Title row 2 is the last one, below the header row 0 and the first title row, and list row 2
    // belongs to title column 2.
    list.GetCells(TGridOutlookView::ColSetTitle, 2).SetText("Price");
    EXPECT_EQ(CellText(titles, 2, 2), "Price");

    titles.GetCells(3, 2).SetText("Count");
    EXPECT_EQ(CellText(list, TGridOutlookView::ColSetTitle, 3), "Count");

    // Row 1 is not the last title row, so this edit must not reach the list.
    titles.GetCells(3, 1).SetText("upper");
    EXPECT_EQ(CellText(list, TGridOutlookView::ColSetTitle, 3), "Count");
}

TEST_F(GridOutlookViewTest, a_list_filled_first_gives_its_titles_to_the_title_rows_prepared_later)
{
    View.LocateToPage(gtsColSet);
    // The title grid is not prepared yet at this point. The new text must be carried over when
    // LocateToPage prepares it, instead of the sheet's t1.1 showing again.
    View.ColSetGrid().GetCells(TGridOutlookView::ColSetTitle, 1).SetText("Name");

    View.LocateToPage(gtsTableColTitle);

    EXPECT_EQ(CellText(View.ColTitleGrid(), 1, 2), "Name");
}

TEST_F(GridOutlookViewTest, ok_without_the_list_titles_each_data_column_from_the_last_title_row)
{
    View.LocateToPage(gtsTableColTitle);
    View.ColTitleGrid().GetCells(2, 2).SetText("Amount");

    // The list page was not opened, so the titles come from the title grid: column 2 takes the
    // edited text and column 1 keeps t1.1.
    View.SaveSetting();

    EXPECT_EQ(Sheet->Columns(2).Title(), "Amount");
    EXPECT_EQ(Sheet->Columns(1).Title(), "t1.1");
    EXPECT_EQ(Sheet->FixedRowCount(), 2);
    EXPECT_EQ(CellText(*Sheet, 1, 2), "d1.2");
}

TEST_F(GridOutlookViewTest, read_only_and_hidden_reach_the_lock_and_the_visibility_of_the_column)
{
    View.LocateToPage(gtsColSet);
    TVornDataGrid &list = View.ColSetGrid();
    // The list is turned against the sheet: the first index picks the attribute, the second is the
    // number of the sheet column it applies to.
    list.GetCheckBoxCells(TGridOutlookView::ColSetReadOnly, 1).SetChecked(true);
    list.GetCheckBoxCells(TGridOutlookView::ColSetHidden, 3).SetChecked(true);
    list.GetCells(TGridOutlookView::ColSetName, 2).SetText("qty");
    list.GetCells(TGridOutlookView::ColSetFormula, 2).SetText("=B1*2");

    View.SaveSetting();

    EXPECT_TRUE(Sheet->Columns(1).Style().Locked());
    // HasOwnStyle is asked first, so that a column without a style of its own counts as not
    // locked.
    EXPECT_FALSE(Sheet->Columns(2).HasOwnStyle() && Sheet->Columns(2).Style().Locked());
    EXPECT_FALSE(Sheet->GetColVisible(3));
    EXPECT_TRUE(Sheet->GetColVisible(1));
    EXPECT_EQ(Sheet->Columns(2).ColName, "qty");
    EXPECT_EQ(Sheet->Columns(2).GetFormula(), "=B1*2");
}

TEST_F(GridOutlookViewTest, counts_and_fixed_counts_are_written_back_with_the_title_rows)
{
    View.LocateToPage(gtsTableColTitle);
    // The title grid has rows 0 to 2 until this count is set; only then does row 3 exist for the
    // text below.
    Edit("edtFixedRowCount")->setText("3");
    View.ColTitleGrid().GetCells(1, 3).SetText("new title");
    Edit("edtRowCount")->setText("12");

    View.SaveSetting();

    EXPECT_EQ(Sheet->FixedRowCount(), 3);
    EXPECT_EQ(Sheet->RowCount(), 12);
    // Dialog row 3 lands on sheet row 2. The first data row, d1.2, moves down from row 2 to row 3.
    EXPECT_EQ(CellText(*Sheet, 1, 2), "new title");
    EXPECT_EQ(CellText(*Sheet, 1, 3), "d1.2");
}

TEST(TGridOutlookView, cancel_writes_nothing)
{
    auto sheet = titletest::MakeSheet(2);
    WhenShown<TGridOutlookView>([](TGridOutlookView &AView) {
        AView.findChild<QLineEdit *>("edtRowCount")->setText("20");
        // The list can be edited without a LocateToPage call because Execute opens the view on
        // gtsColSet.
        AView.ColSetGrid().GetCheckBoxCells(TGridOutlookView::ColSetHidden, 1).SetChecked(true);
        AView.findChild<QPushButton *>("btn2")->click();
    });

    EXPECT_FALSE(TGridOutlookView::Execute(sheet.get(), gtsColSet));

    EXPECT_EQ(sheet->RowCount(), 8);
    EXPECT_TRUE(sheet->GetColVisible(1));
    EXPECT_EQ(sheet->FixedRowCount(), 2);
}

TEST_F(GridOutlookViewTest, the_tool_bar_moves_to_the_active_title_page_and_acts_on_its_grid)
{
    // One tool bar serves both title pages: locating a page moves the bar to it and points the bar
    // at that page's grid.
    TOrviGridFormatToolBar &bar = View.ToolBar();

    View.LocateToPage(gtsTableRowTitle);
    EXPECT_EQ(bar.Grid(), &View.RowTitleGrid());
    EXPECT_EQ(bar.parentWidget()->objectName(), "tsGridRowTitle");
    EXPECT_GT(bar.FontBox()->count(), 0);

    View.LocateToPage(gtsTableColTitle);
    EXPECT_EQ(bar.Grid(), &View.ColTitleGrid());
    EXPECT_EQ(bar.parentWidget()->objectName(), "tsGridColTitle");

    View.LocateToPage(gtsColSet);
    // On the list page the bar has no grid, so its commands cannot change a title grid that is out
    // of sight.
    EXPECT_EQ(bar.Grid(), nullptr);
}
