// The page-setup dialog driven without exec: filling from a page setup,
// the checks of OK, the header and footer grids, the paper and the printer.

#include "GxPageSetupDialog.h"
#include "GxPageSetupPages.h"

#include "CommonDialogs.h"
#include "GxCell.h"
#include "GxCustomDataGrid.h"
#include "GxCustomGridPrinter.h"
#include "GxCustomPageSetup.h"
#include "GxEditor.h"
#include "GxFont.h"
#include "GxGridRowColumn.h"
#include "GxGridStyle.h"
#include "GxPageColontitle.h"
#include "GxPageSetupDialog_p.h"
#include "GxPrintTestSupport.h"
#include "GxReportTitle.h"
#include "GxSheetDialogHooks.h"
#include "PrinterForms.h"
#include "VornSheetPageSetup.h"

#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTabWidget>

#include <gtest/gtest.h>

namespace {

// Runs one dialog per test without a modal loop. Setup and the dialog are joined only by
// InitPageSetup, which fills the controls, and GetPageSetup, which writes them back. A test can
// therefore change Setup between the two calls and see that the result came from the controls.
class TGxPageSetupDialogTest : public TGxPdfPrinterTest
{
protected:
    void SetUp() override
    {
        TGxPdfPrinterTest::SetUp();
        // The hook goes in before the dialog is made, so a message raised while it is being built
        // would be recorded too. It holds this, so it must not outlive the fixture.
        SheetMessageHook() = [this](const QString &AText) { Messages << AText; };
        Dialog = std::make_unique<TGxPageSetupDialog>();
    }
    void TearDown() override
    {
        // The dialog goes first, while the hook it may call is still in place and before the base
        // class takes down the printer set-up. The hooks are shared by the whole process and would
        // otherwise carry over into the next test with a dangling this.
        Dialog.reset();
        SheetMessageHook() = {};
        SheetDialogModalShowHook() = {};
        TGxPdfPrinterTest::TearDown();
    }

    // The object name and the widget type must both match, since findChild gives null for a right
    // name with a wrong type.
    template <class TWidget> TWidget &Control(const char *AName) const
    {
        auto *widget = Dialog->findChild<TWidget *>(QLatin1String(AName));
        EXPECT_NE(widget, nullptr) << AName;
        return *widget;
    }
    QLineEdit &Edit(const char *AName) const { return Control<QLineEdit>(AName); }
    void Click(const char *AName) const { Control<QPushButton>(AName).click(); }
    // OK: true when the dialog closed.
    bool PressOk() const
    {
        // The dialog is not run by exec and some tests press OK repeatedly, so an Accepted left
        // from an earlier press would be read again without this reset.
        Dialog->setResult(QDialog::Rejected);
        Click("btnOK");
        return Dialog->result() == QDialog::Accepted;
    }
    void SelectPaper(const QString &AName) const
    {
        QComboBox &papers = Control<QComboBox>("cbbPaperSizeStyle");
        // findText gives -1 for a name not in the list, which clears the choice instead of raising
        // an error.
        papers.setCurrentIndex(papers.findText(AName));
    }
    void Type(QLineEdit &AEdit, QChar AKey) const
    {
        // The event is sent straight to the edit, so neither focus nor a visible window is needed.
        // Backspace carries its key code; other characters have code 0 and are known by their text
        // alone.
        QKeyEvent press(QEvent::KeyPress, AKey == QLatin1Char('\b') ? Qt::Key_Backspace : 0, Qt::NoModifier,
                        QString(AKey));
        QCoreApplication::sendEvent(&AEdit, &press);
    }
    QString CellText(TGxCustomGrid &AGrid, int ACol, int ARow) const { return AGrid.GetCells(ACol, ARow).GetText(); }

    TGxCustomPageSetup Setup;
    std::unique_ptr<TGxPageSetupDialog> Dialog;
    QStringList Messages;
};

} // namespace

TEST_F(TGxPageSetupDialogTest, a_new_dialog_shows_its_pages_and_the_current_printer)
{
    const QTabWidget &pages = *Dialog->Pages().PageControl();

    EXPECT_EQ(Dialog->windowTitle(), "页面设置");
    ASSERT_EQ(pages.count(), 5);
    EXPECT_EQ(pages.tabText(0), " 页面 ");
    EXPECT_EQ(pages.tabText(4), " 打印机 ");
    EXPECT_EQ(pages.currentIndex(), 0);
    EXPECT_EQ(Control<QComboBox>("cbbPrinterList").currentText(), "PDF");
    EXPECT_EQ(Control<QLabel>("lblPrinterStateValue").text(), "准备就绪");
    EXPECT_EQ(Control<QLabel>("lblPrinterTypeValue").text(), "PDF");
    EXPECT_EQ(Control<QLabel>("lblPrinterPositionValue").text(), FileName);
    // Seven papers of the printer and the custom entry, which stands last at index 7.
    EXPECT_EQ(Dialog->Pages().PaperForms().Count(), 8);
    EXPECT_EQ(Control<QComboBox>("cbbPaperSizeStyle").itemText(7), "自定义大小");
}

TEST_F(TGxPageSetupDialogTest, choosing_a_printer_refills_the_paper_list)
{
    // Sizes are given in thousandths of a millimetre: 100000 is 100 mm. The form is added after
    // SetUp has built the dialog, so the list does not hold it until it is refilled.
    ASSERT_TRUE(plat::PrinterForms::AddOrSet("PDF", {"VornPaper100.000x150.000mm", 100000, 150000}));
    QComboBox &printers = Control<QComboBox>("cbbPrinterList");

    // A combo box signals only a change of index. Going through -1 makes the choice of 0 a change
    // even though that printer was already shown.
    printers.setCurrentIndex(-1);
    printers.setCurrentIndex(0);

    // The eight entries from before and the new form, which takes index 7, where the custom entry
    // stood.
    EXPECT_EQ(Dialog->Pages().PaperForms().Count(), 9);
    EXPECT_EQ(Control<QComboBox>("cbbPaperSizeStyle").itemText(7), "VornPaper100.000x150.000mm");
    EXPECT_EQ(plat::CurrentPrinter::PrinterName(), "PDF");
}

TEST_F(TGxPageSetupDialogTest, without_a_printer_only_the_custom_size_is_offered)
{
    plat::CurrentPrinter::SelectNone();

    // A dialog of its own is needed here, as the fixture's was built while the PDF printer was
    // still current.
    TGxPageSetupDialog dialog;

    EXPECT_EQ(dialog.Pages().PaperForms().Count(), 1);
    EXPECT_TRUE(dialog.findChild<QLabel *>("lblPrinterStateValue")->text().isEmpty());
}

TEST_F(TGxPageSetupDialogTest, counts_of_all_rows_and_columns_show_as_all_and_come_back_as_minus_one)
{
    // With a given range the count edits are open, so "全部" is seen to stand in an enabled edit and
    // not just in a greyed one.
    Setup.PrintRange().SetIsPrintAll(false);
    Setup.PrintRange().RowCount = -1;
    Setup.PrintRange().ColCount = -1;
    Dialog->Pages().InitPageSetup(Setup);

    EXPECT_EQ(Edit("edtPrintRowCount").text(), "全部");
    EXPECT_EQ(Edit("edtPrintColCount").text(), "全部");
    EXPECT_TRUE(Edit("edtPrintRowCount").isEnabled());
    ASSERT_TRUE(PressOk());
    // The 7 overwrites the -1 in Setup, so the -1 found afterwards can only have been read back
    // from the text "全部".
    Setup.PrintRange().RowCount = 7;
    Dialog->Pages().GetPageSetup(Setup);
    EXPECT_EQ(Setup.PrintRange().RowCount, -1);
    EXPECT_EQ(Setup.PrintRange().ColCount, -1);
}

TEST_F(TGxPageSetupDialogTest, the_print_area_edits_are_enabled_for_a_given_area_only)
{
    Dialog->Pages().InitPageSetup(Setup);
    EXPECT_FALSE(Edit("edtPrintTopRow").isEnabled());

    // The radio buttons are picked by their place among the group's children: [1] is the given
    // area, [2] another choice that closes the edits again. Adding or reordering buttons in the
    // group changes what this test clicks.
    Dialog->findChild<QGroupBox *>("grpPrintArea")->findChildren<QRadioButton *>()[1]->click();

    EXPECT_TRUE(Edit("edtPrintTopRow").isEnabled());
    Dialog->findChild<QGroupBox *>("grpPrintArea")->findChildren<QRadioButton *>()[2]->click();
    EXPECT_FALSE(Edit("edtPrintColCount").isEnabled());
}

TEST_F(TGxPageSetupDialogTest, an_empty_zoom_is_reported_and_keeps_the_dialog_open)
{
    Setup.SetZoom(100);
    Dialog->Pages().InitPageSetup(Setup);
    // Another tab is brought to the front first, so that index 0 at the end shows that the failed
    // check switched the page.
    Dialog->Pages().PageControl()->setCurrentIndex(1);
    Edit("edtZoom").clear();

    // An empty edit keeps the dialog open but is refilled with the default, so the user sees the
    // value before pressing OK again.
    EXPECT_FALSE(PressOk());

    EXPECT_EQ(Messages, QStringList({"缩放大小值为空,系统取默认值100"}));
    EXPECT_EQ(Edit("edtZoom").text(), "100");
    EXPECT_EQ(Dialog->Pages().PageControl()->currentIndex(), 0);
}

TEST_F(TGxPageSetupDialogTest, letters_for_a_zoom_are_reported_and_close_the_dialog_with_zoom_100)
{
    Setup.SetZoom(100);
    Dialog->Pages().InitPageSetup(Setup);
    Edit("edtZoom").setText("abc");

    EXPECT_TRUE(PressOk());

    EXPECT_EQ(Messages, QStringList({"缩放大小值有错,系统取默认值100"}));
    // Setup gets a different zoom, so the 100 read next must come from the replaced text.
    Setup.SetZoom(55);
    Dialog->Pages().GetPageSetup(Setup);
    EXPECT_EQ(Setup.Zoom, 100);
}

TEST_F(TGxPageSetupDialogTest, the_checks_of_ok_report_each_wrong_input)
{
    // Empty text keeps the dialog open, while text that is no valid number is replaced and the
    // dialog closes; "1.5" is such a text for a page number. Messages write margins with two
    // decimals, 12.70, whereas the edit shows 12.7.
    const struct
    {
        const char *Edit;
        QString Text;
        bool Closes;
        QString Message;
        QString Replaced;
    } cases[] = {
        {"edtStartPage", "", false, "输入为空, 系统取默认值1!", "1"},
        {"edtStartPage", "1.5", true, "输入数字错误, 系统取默认值1!", "1"},
        {"edtTopTitleRow", "x", true, "输入数字错误, 系统取默认值0!", "0"},
        {"edtTopMargin", "", false, "输入为空, 系统取默认值12.70!", "12.7"},
        {"edtHeaderMargin", "1..2", true, "输入数字错误, 系统取默认值12.70!", "12.7"},
        {"edtFooterMargin", "", false, "输入为空, 系统取默认值12.70!", "12.7"},
    };
    // The dialog is filled once for the whole table. Since a wrong text is replaced by its
    // default, the edits of earlier rows are valid again and each press yields one message.
    Dialog->Pages().InitPageSetup(Setup);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Edit + (" " + c.Text).toStdString());
        Messages.clear();
        Edit(c.Edit).setText(c.Text);

        EXPECT_EQ(PressOk(), c.Closes);

        EXPECT_EQ(Messages, QStringList({c.Message}));
        EXPECT_EQ(Edit(c.Edit).text(), c.Replaced);
    }
    Dialog->Pages().GetPageSetup(Setup);
    EXPECT_EQ(Setup.StartPageNumber, 1);
    EXPECT_DOUBLE_EQ(Setup.Margins().GetByIndex(msHeader), 12.7);
}

TEST_F(TGxPageSetupDialogTest, a_custom_paper_is_checked_before_the_start_page)
{
    Dialog->Pages().InitPageSetup(Setup);
    SelectPaper("自定义大小");
    // Both edits are emptied, yet one message is expected: the checks stop at the first empty
    // edit, and the paper width comes before the start page. The dialog then stays on tab 4.
    Edit("edtPaperWidth").clear();
    Edit("edtStartPage").clear();

    EXPECT_FALSE(PressOk());

    EXPECT_EQ(Messages, QStringList({"输入为空, 系统取默认值220.00!"}));
    EXPECT_EQ(Edit("edtPaperWidth").text(), "220");
    EXPECT_EQ(Dialog->Pages().PageControl()->currentIndex(), 4);
}

TEST_F(TGxPageSetupDialogTest, the_custom_paper_opens_the_size_edits_and_a_standard_one_fills_them)
{
    Dialog->Pages().InitPageSetup(Setup);

    // The custom entry is chosen first, so that the edits are open and the choice of Letter has
    // something to close and overwrite.
    SelectPaper("自定义大小");
    EXPECT_TRUE(Edit("edtPaperWidth").isEnabled());
    EXPECT_TRUE(Edit("edtPaperHeight").isEnabled());
    SelectPaper("Letter");

    EXPECT_FALSE(Edit("edtPaperWidth").isEnabled());
    EXPECT_EQ(Edit("edtPaperWidth").text(), "215.9");
    EXPECT_EQ(Edit("edtPaperHeight").text(), "279.4");
    // Reading back takes both the paper's number, 1 for Letter, and the size that the choice put
    // into the edits.
    Dialog->Pages().GetPageSetup(Setup);
    EXPECT_EQ(Setup.PaperSize, 1);
    EXPECT_DOUBLE_EQ(Setup.PaperWidthMM, 215.9);
}

TEST_F(TGxPageSetupDialogTest, a_custom_size_shows_the_printers_paper_of_that_size_or_the_custom_entry)
{
    // 148 x 210 matches the printer's A5, so A5 is shown and 11 comes back instead of 256. No
    // paper measures 100.125 x 150, so the custom entry stays with 256, and the width is shown
    // with two decimals as 100.12.
    const struct
    {
        double Width, Height;
        QString Shown, WidthText;
        int PaperSize;
    } cases[] = {{148, 210, "A5", "148", 11}, {100.125, 150, "自定义大小", "100.12", 256}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Shown.toStdString());
        // This has to be set again in each round, because GetPageSetup has written 11 into Setup
        // at the end of the first.
        Setup.SetPaperSize(256);
        Setup.PaperWidthMM = c.Width;
        Setup.PaperHeightMM = c.Height;

        Dialog->Pages().InitPageSetup(Setup);

        EXPECT_EQ(Control<QComboBox>("cbbPaperSizeStyle").currentText(), c.Shown);
        EXPECT_EQ(Edit("edtPaperWidth").text(), c.WidthText);
        Dialog->Pages().GetPageSetup(Setup);
        EXPECT_EQ(Setup.PaperSize, c.PaperSize);
    }
}

TEST_F(TGxPageSetupDialogTest, without_a_paper_the_page_setup_cannot_be_read)
{
    // No entry of the paper list goes with 70, so nothing is selected and the size edits stay
    // empty.
    Setup.SetPaperSize(70);
    Dialog->Pages().InitPageSetup(Setup);
    // Changed after the dialog was filled, so the dialog holds another zoom. That 80 survives
    // shows the missing paper is found before Zoom is written.
    Setup.SetZoom(80);

    const auto error = quilltest::Raised<EPlainError>([this] { Dialog->Pages().GetPageSetup(Setup); });

    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->Message(), "请选择纸张大小");
    EXPECT_EQ(Setup.Zoom, 80);
    EXPECT_TRUE(Edit("edtPaperWidth").text().isEmpty());
}

TEST_F(TGxPageSetupDialogTest, a_custom_paper_with_automatic_page_height_is_told_it_no_longer_counts)
{
    Setup.SetPaperSize(256);
    Setup.PaperWidthMM = 100;
    Setup.PaperHeightMM = 150;
    Setup.IsAutoPageHeight = true;
    Dialog->Pages().InitPageSetup(Setup);

    // The message comes from reading the page setup, not from the checks of OK, which is not
    // pressed here.
    Dialog->Pages().GetPageSetup(Setup);

    EXPECT_EQ(Messages, QStringList({"您设置了“自动调整页面高度\"的选项，自定义纸张大小的设置将不再起作用"}));
}

TEST_F(TGxPageSetupDialogTest, a_header_item_sits_one_cell_in_and_comes_back_where_it_was)
{
    TGxPageColontitle &item = Setup.PageHeader().Add();
    item.Caption = "第&[Page]页";
    // Items count from 0, while the grid's cells for them start at 1 both ways: column 2, row 0
    // goes to cell (3, 1), and reading takes the one off again.
    item.Col = 2;
    item.Row = 0;
    item.SetHorzAlign(haRight);
    item.Height = 30;
    Setup.PageFooter().Add().Caption = "footer";
    Dialog->Pages().InitPageSetup(Setup);

    EXPECT_EQ(CellText(Dialog->Pages().PageHeaderGrid(), 3, 1), "第&[Page]页");
    EXPECT_EQ(Dialog->Pages().PageHeaderGrid().GetRowHeights(1), 30);
    // Without the clearing, the item put in above could pass for one rebuilt from the grid.
    Setup.PageHeader().Clear();
    Dialog->Pages().GetPageSetup(Setup);

    ASSERT_EQ(Setup.PageHeader().Count(), 1);
    const TGxPageColontitle &back = Setup.PageHeader().GetItem(0);
    EXPECT_EQ(back.Caption, "第&[Page]页");
    EXPECT_EQ(back.Col, 2);
    EXPECT_EQ(back.Row, 0);
    EXPECT_EQ(back.HorzAlign(), haRight);
    EXPECT_EQ(back.Height, 30);
    ASSERT_EQ(Setup.PageFooter().Count(), 1);
    // The footer item was given no height, and 0 comes back for it.
    EXPECT_EQ(Setup.PageFooter().GetItem(0).Height, 0);
}

TEST_F(TGxPageSetupDialogTest, the_page_number_button_appends_to_the_cells_text)
{
    Dialog->Pages().InitPageSetup(Setup);
    Dialog->Pages().PageControl()->setCurrentIndex(2);
    TGxCustomDataGrid &grid = Dialog->Pages().PageHeaderGrid();
    grid.GetCells(1, 1).SetText("页码:");
    // The button works on the current cell, so the cell must be made current after the header tab
    // has been brought up.
    grid.ChangeCurrent(QPoint(1, 1), false, true);

    Click("btnAddPageNumber");

    EXPECT_EQ(Dialog->Pages().ActivePageHeadFootGrid(), &grid);
    EXPECT_EQ(CellText(grid, 1, 1), "页码:第&[Page]页");
}

TEST_F(TGxPageSetupDialogTest, while_a_cell_is_edited_the_text_goes_into_the_editor_at_the_caret)
{
    // Marks the clipboard, so that an insertion leaving its text there would show up below.
    QGuiApplication::clipboard()->setText("kept");
    Dialog->Pages().InitPageSetup(Setup);
    Dialog->show();
    Dialog->Pages().PageControl()->setCurrentIndex(2);
    TGxCustomDataGrid &grid = Dialog->Pages().PageHeaderGrid();
    grid.GetCells(2, 1).SetText("ab");
    grid.ChangeCurrent(QPoint(2, 1), false, true);
    grid.ActivateCell(QPoint(2, 1));
    grid.ShowEditor(true);
    ASSERT_TRUE(grid.Editing());
    // The caret stands between "a" and "b" with nothing selected. "&[Time]" has 7 characters, so
    // the caret ends at 1 + 7 = 8, behind the inserted text.
    grid.Editor().SetSelStart(1);
    grid.Editor().SetSelLength(0);

    Click("btnAddTime");

    EXPECT_EQ(grid.Editor().EditorText(), "a&[Time]b");
    EXPECT_EQ(grid.Editor().SelStart(), 8);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "kept");
    // The new text is in the editor so far; hiding it with true is what carries it into the cell.
    grid.HideEditor(true);
    EXPECT_EQ(CellText(grid, 2, 1), "a&[Time]b");
}

TEST_F(TGxPageSetupDialogTest, the_alignment_and_font_buttons_change_the_active_grids_selection)
{
    plat::TDialogScript script;
    QFont font("Noto Sans CJK SC", 14);
    // The answer must be queued before the font button is clicked, as the font dialog is asked for
    // during the click.
    script.AnswerFont({font, QColor(Qt::red)});
    Dialog->Pages().InitPageSetup(Setup);
    Dialog->Pages().PageControl()->setCurrentIndex(2);
    TGxCustomDataGrid &grid = Dialog->Pages().PageHeaderGrid();
    grid.GetCells(1, 1).SetText("x");
    // Two cells are selected but just the first has text. A cell without text yields no item even
    // when it was formatted, so the count below is 1.
    grid.SelectRange(1, 1, 2, 1);

    Click("btnAlignCenter");
    Click("btnPageFootHeadFont");

    Dialog->Pages().GetPageSetup(Setup);
    ASSERT_EQ(Setup.PageHeader().Count(), 1);
    const TGxPageColontitle &item = Setup.PageHeader().GetItem(0);
    EXPECT_EQ(item.HorzAlign(), haCenter);
    EXPECT_EQ(item.Font().Size(), 14);
    EXPECT_EQ(item.Font().Color(), plat::FromQColor(Qt::red));
    EXPECT_EQ(script.UnexpectedCount(), 0);
}

TEST_F(TGxPageSetupDialogTest, of_two_titles_one_deleted_in_the_grid_leaves_one)
{
    Setup.ReportTitles().Add().Caption = "月报";
    TGxReportTitle &second = Setup.ReportTitles().Add();
    second.Caption = "副标题";
    second.Align = haRight;
    Dialog->Pages().InitPageSetup(Setup);
    EXPECT_EQ(CellText(Dialog->Pages().ReportTitlesGrid(), 1, 2), "副标题");
    EXPECT_FALSE(Dialog->Pages().ReportTitlesGrid().GetColVisible(2));

    // Emptying a title's text is how it is deleted: its row is passed over on reading. The second
    // title keeps its right alignment, so the alignment follows its own row and not the position
    // in the list.
    Dialog->Pages().ReportTitlesGrid().GetCells(1, 1).SetText("");
    Dialog->Pages().GetPageSetup(Setup);

    ASSERT_EQ(Setup.ReportTitles().Count(), 1);
    EXPECT_EQ(Setup.ReportTitles().GetItem(0).Caption, "副标题");
    EXPECT_EQ(Setup.ReportTitles().GetItem(0).Align, haRight);
}

TEST_F(TGxPageSetupDialogTest, the_start_page_up_down_from_an_empty_edit_gives_1_both_ways)
{
    TGxUpDown &upDown = *Dialog->findChild<TGxUpDown *>("UpDownStartPage");
    // An empty edit has no number to step from, so both directions start it at 1; from there the
    // arrow counts normally, 1 to 2.
    for (const bool up : {true, false}) {
        SCOPED_TRACE(up);
        Edit("edtStartPage").clear();

        upDown.Click(up);

        EXPECT_EQ(Edit("edtStartPage").text(), "1");
    }
    upDown.Click(true);
    EXPECT_EQ(Edit("edtStartPage").text(), "2");
}

TEST_F(TGxPageSetupDialogTest, the_margin_up_downs_step_a_tenth_never_below_zero)
{
    Dialog->Pages().InitPageSetup(Setup);
    TGxUpDown &upDown = *Dialog->findChild<TGxUpDown *>("udTopMargin");
    // Half a step: 0.05 - 0.1 would be negative and is held at 0, and the next step up gives 0.1.
    Edit("edtTopMargin").setText("0.05");

    upDown.Click(false);
    EXPECT_EQ(Edit("edtTopMargin").text(), "0");
    upDown.Click(true);
    EXPECT_EQ(Edit("edtTopMargin").text(), "0.1");
    // A text that is no number steps as if 12 stood there, giving 12.1. This differs from the 12.7
    // that OK puts in.
    Edit("edtTopMargin").setText("x");
    upDown.Click(true);
    EXPECT_EQ(Edit("edtTopMargin").text(), "12.1");
}

TEST_F(TGxPageSetupDialogTest, number_edits_let_through_only_their_characters)
{
    const struct
    {
        const char *Edit;
        QString Typed;
        QString Kept;
    } cases[] = {
        {"edtStartPage", "1a-.2\u00BD", "12"},
        {"edtPrintRowCount", "-3x.\u00BD", "-3"},
        {"edtTopMargin", "1.5-\u00BD", "1.5"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Edit);
        QLineEdit &edit = Edit(c.Edit);
        // A disabled edit ignores key events, and the row count edit is open only while a print
        // area is given.
        edit.setEnabled(true);
        edit.clear();

        for (const QChar key : c.Typed)
            Type(edit, key);

        EXPECT_EQ(edit.text(), c.Kept);
        // Backspace is a control character, so a filter by allowed characters must let it through:
        // "12" becomes "1".
        Type(edit, QLatin1Char('\b'));
        EXPECT_EQ(edit.text(), c.Kept.chopped(1));
    }
}

TEST_F(TGxPageSetupDialogTest, automatic_counts_per_page_read_as_zero)
{
    Setup.PageRowCount = 10;
    Dialog->Pages().InitPageSetup(Setup);
    EXPECT_EQ(Edit("edtPageRowCount").text(), "10");
    EXPECT_EQ(Edit("edtPageColCount").text(), "自动");

    // A negative count is not refused but read as 0, the same value that the text "自动" gives for
    // the columns.
    Edit("edtPageRowCount").setText("-4");
    Dialog->Pages().GetPageSetup(Setup);

    EXPECT_EQ(Setup.PageRowCount, 0);
    EXPECT_EQ(Setup.PageColCount, 0);
}

TEST_F(TGxPageSetupDialogTest, the_settings_make_the_round_trip)
{
    Setup.IsPrintGridLines = true;
    Setup.Monochrome = true;
    Setup.CenterVertAlign = true;
    Setup.Orientation = poLandscape;
    Setup.StartPageNumber = 4;
    // Margins pass through an edit with two decimals, so the third is lost on the way: 20.456
    // comes back as 20.46.
    Setup.Margins().SetByIndex(msLeft, 20.456);
    Setup.PrintRange().BottomTitleRow = 9;
    Setup.PrintRange().IsPrintLeftTitleColInFirstPage = true;
    TGxCustomPageSetup back;
    back.Assign(Setup);
    Dialog->Pages().InitPageSetup(back);

    Dialog->Pages().GetPageSetup(back);

    EXPECT_TRUE(back.IsPrintGridLines);
    EXPECT_TRUE(back.Monochrome);
    EXPECT_TRUE(back.CenterVertAlign);
    EXPECT_EQ(back.Orientation, poLandscape);
    EXPECT_EQ(back.StartPageNumber, 4);
    EXPECT_DOUBLE_EQ(back.Margins().GetByIndex(msLeft), 20.46);
    EXPECT_EQ(back.PrintRange().BottomTitleRow, 9);
    EXPECT_TRUE(back.PrintRange().IsPrintLeftTitleColInFirstPage);
    // No paper was set above, so this is the paper size a new page setup starts with.
    EXPECT_EQ(back.PaperSize, 9);
    // isHidden is asked because the dialog was never shown; isVisible would be false for both
    // pictures.
    EXPECT_FALSE(Control<QLabel>("imgHorn").isHidden());
    EXPECT_TRUE(Control<QLabel>("imgVert").isHidden());
}

TEST_F(TGxPageSetupDialogTest, a_grid_printers_settings_come_back_on_ok_only)
{
    TGxGridPrinter printer;
    printer.Zoom = 90;
    // Rejected has to come first: the 90 must survive that round, and the accepted one then
    // replaces it for good.
    for (const int answer : {int(QDialog::Rejected), int(QDialog::Accepted)}) {
        SCOPED_TRACE(answer);
        // Stands in for the modal run: it gets the finished form, types as a user would and
        // returns the dialog's result. The OK button and its checks are not involved.
        SheetDialogModalShowHook() = [answer](QWidget *AForm) {
            AForm->findChild<QLineEdit *>("edtZoom")->setText("150");
            return answer;
        };

        EXPECT_EQ(printer.ShowPageSetupDialog(), answer == QDialog::Accepted);

        EXPECT_EQ(printer.Zoom, answer == QDialog::Accepted ? 150 : 90);
    }
}

TEST_F(TGxPageSetupDialogTest, a_data_grid_has_its_own_page_setup_edited)
{
    TGxCustomDataGrid grid;
    TGxGridPrinter printer;
    printer.SetGrid(&grid);
    SheetDialogModalShowHook() = [](QWidget *AForm) {
        AForm->findChild<QLineEdit *>("edtZoom")->setText("150");
        return int(QDialog::Accepted);
    };

    ASSERT_TRUE(printer.ShowPageSetupDialog());

    // With a data grid attached, the dialog edits the grid's page setup, and the printer's own
    // zoom keeps its 100.
    EXPECT_EQ(grid.PageSetup().Zoom, 150);
    EXPECT_EQ(printer.Zoom, 100);
}
