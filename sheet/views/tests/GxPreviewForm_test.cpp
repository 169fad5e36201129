/*
 * Opens the preview form over a report of three pages and works its buttons and edits, checking
 * that form, panel, printer and report stay in step. Most tests open it without a modal run, so
 * the test goes on while the form stands; modal dialogs are answered through
 * SheetDialogModalShowHook, which receives the widget and returns its result. A change of zoom or
 * page setup goes to the printer, rebuilds the report and comes back as a new page count and
 * status text. The form may be freed by its closing or by its printer's end, so the tests hold it
 * by QPointer.
 */
#include "GxPreviewForm.h"

#include "CommonDialogs.h"
#include "Exception.h"
#include "GxCell.h"
#include "GxCustomGrid.h"
#include "GxPageSetupDialog_p.h"
#include "GxPreviewPanel.h"
#include "GxPrintReport.h"
#include "GxPrintTestSupport.h"
#include "GxSheetDialogHooks.h"
#include "PdfOracle.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QFile>
#include <QtCore/QPointer>
#include <QtCore/QRegularExpression>
#include <QtPrintSupport/QPrintDialog>
#include <QtPrintSupport/QPrinter>
#include <QtTest/QTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStatusBar>

#include <gtest/gtest.h>

namespace {

// 121 rows of 20 pixels: three A4 pages at zoom 100, two at zoom 50.
class TGxPreviewFormTest : public TGxThreePagePrintTest
{
protected:
    void TearDown() override
    {
        // The form works on the fixture's printer and must go before the base class takes that
        // down. If a test has already closed it, the pointer is null and the delete does nothing.
        delete Form.data();
        TGxThreePagePrintTest::TearDown();
    }

    TGxPreviewForm &Open(TGxPrintPreviewButtons AButtons = GxAllPreviewButtons)
    {
        // The last argument, false, makes Show return with the form still open instead of running
        // it modally.
        Form = TGxPreviewForm::Show(Printer, AButtons, false);
        return *Form;
    }
    TVornGridPreviewPanel &Panel() const { return Form->PreviewPanel(); }
    void TypePage(const QString &AText)
    {
        Form->EditPageNum->clear();
        QTest::keyClicks(Form->EditPageNum, AText);
        // Return is what hands the typed number over.
        QTest::keyClick(Form->EditPageNum, Qt::Key_Return);
    }

    QPointer<TGxPreviewForm> Form;
};

} // namespace

TEST_F(TGxPreviewFormTest, with_the_close_button_alone_it_stands_at_six_and_the_status_bar_is_hidden)
{
    TGxPreviewForm &form = Open({pbClose});

    EXPECT_EQ(form.windowTitle(), "打印预览");
    // 6 is where the row of controls starts. Controls left out take no room, so the close button
    // moves up to it.
    EXPECT_EQ(form.btnClose->x(), 6);
    // isVisibleTo asks whether the control would show along with its form, whatever the state of
    // the form itself.
    EXPECT_TRUE(form.btnClose->isVisibleTo(&form));
    for (QWidget *hidden : std::initializer_list<QWidget *>{form.btnPrint, form.EditPageNum, form.edtPrintZoom,
                                                             form.UpDownPrintZoom, form.btnPrevPage})
        EXPECT_FALSE(hidden->isVisibleTo(&form));
    EXPECT_FALSE(form.StatusBar().isVisibleTo(&form));
}

TEST_F(TGxPreviewFormTest, all_items_are_laid_out_in_order_by_their_widths_and_gaps)
{
    TGxPreviewForm &form = Open();

    // Gap is the space after an item, so an item starts at the previous one's start plus its width
    // and gap. The widths are read from the controls, which keeps the test free of fixed text
    // sizes.
    const struct
    {
        QWidget *Control;
        int Gap;
    } items[] = {{form.lblPageNumber1, 0}, {form.EditPageNum, 1},    {form.lblPageNumber2, 2},
                 {form.btnNextPage, 4},    {form.btnPrevPage, 4},    {form.btnShowZoom, 4},
                 {form.btnShowMargin, 4},  {form.btnPageSetup, 4},   {form.btnPrint, 4},
                 {form.btnExportExcel, 5}, {form.lblPrintZoom, 2},   {form.edtPrintZoom, 1},
                 {form.UpDownPrintZoom, 5}, {form.btnClose, 4}};
    int x = 6;
    for (const auto &item : items) {
        SCOPED_TRACE(item.Control->metaObject()->className());
        EXPECT_TRUE(item.Control->isVisibleTo(&form));
        EXPECT_EQ(item.Control->x(), x);
        x += item.Control->width() + item.Gap;
    }
    EXPECT_TRUE(form.StatusBar().isVisibleTo(&form));
}

TEST_F(TGxPreviewFormTest, the_status_bar_tells_the_page_and_the_build_time)
{
    TGxPreviewForm &form = Open();

    EXPECT_EQ(form.StatusText(0), "第1页 共3页");
    // The build time differs from run to run, so only its form is matched.
    EXPECT_TRUE(QRegularExpression("^耗时\\d+毫秒$").match(form.StatusText(1)).hasMatch()) << form.StatusText(1).toStdString();
    EXPECT_EQ(form.EditPageNum->text(), "1");
    EXPECT_FALSE(form.btnPrevPage->isEnabled());
    EXPECT_TRUE(form.btnNextPage->isEnabled());
    EXPECT_EQ(Panel().Color(), 15451044u);
}

TEST_F(TGxPreviewFormTest, a_page_number_typed_goes_to_that_page_within_the_pages)
{
    TGxPreviewForm &form = Open();
    // The rows share one form, and their order matters: "0" and "x" each follow a later page, so
    // page 0 is a real move. A number too high stops at the last page, 99 at index 2, and a text
    // that is no number goes to the first.
    const struct
    {
        const char *Typed;
        int Page;
    } cases[] = {{"2", 1}, {"0", 0}, {"99", 2}, {"x", 0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Typed);

        TypePage(QString::fromUtf8(c.Typed));

        EXPECT_EQ(Panel().PageIndex(), c.Page);
        EXPECT_EQ(form.EditPageNum->text(), QString::number(c.Page + 1));
        EXPECT_EQ(form.StatusText(0), QStringLiteral("第%1页 共3页").arg(c.Page + 1));
    }
}

TEST_F(TGxPreviewFormTest, the_next_and_previous_buttons_step_through_the_pages)
{
    TGxPreviewForm &form = Open();

    form.btnNextPage->click();
    form.btnNextPage->click();
    EXPECT_EQ(Panel().PageIndex(), 2);
    EXPECT_FALSE(form.btnNextPage->isEnabled());
    form.btnPrevPage->click();

    EXPECT_EQ(Panel().PageIndex(), 1);
    EXPECT_TRUE(form.btnPrevPage->isEnabled());
}

TEST_F(TGxPreviewFormTest, a_print_zoom_of_half_rebuilds_the_pages_and_a_text_not_a_number_keeps_it)
{
    TGxPreviewForm &form = Open();

    // Setting the text is enough to rebuild, without Return, and the percent sign is accepted.
    form.edtPrintZoom->setText("50%");
    EXPECT_EQ(Printer.Zoom, 50);
    EXPECT_EQ(Panel().PageCount(), 2);
    EXPECT_EQ(form.StatusText(0), "第1页 共2页");

    form.edtPrintZoom->setText("abc");
    EXPECT_EQ(Printer.Zoom, 50);
    EXPECT_EQ(Panel().PageCount(), 2);

    // One step is 5: a click up from 95 gives 100, which runs through the edit to the printer and
    // brings the third page back.
    form.UpDownPrintZoom->SetPosition(95);
    form.UpDownPrintZoom->Click(true);
    EXPECT_EQ(form.edtPrintZoom->text(), "100%");
    EXPECT_EQ(Printer.Zoom, 100);
    EXPECT_EQ(Panel().PageCount(), 3);
}

TEST_F(TGxPreviewFormTest, fit_to_window_twice_gives_the_opening_scale_back_and_closing_restores_the_resolution)
{
    TGxPreviewForm &form = Open();
    const int pages = Panel().PageCount();

    form.btnShowZoom->click();
    EXPECT_TRUE(form.IsScaled());
    // Fitting works by lowering the report's resolution below 96, so the whole page shrinks while
    // the split into pages stays the same.
    const QSize fitted = Printer.Report().PixelsPerInch();
    EXPECT_LT(fitted.width(), 96);
    EXPECT_EQ(Panel().PageCount(), pages);
    form.btnShowZoom->click();
    EXPECT_EQ(Printer.Report().PixelsPerInch(), QSize(96, 96));
    form.btnShowZoom->click();
    EXPECT_EQ(Printer.Report().PixelsPerInch(), fitted);

    // Closed while scaled: the report belongs to the printer and outlives the form, so the form
    // has to put 96 back.
    form.btnClose->click();
    // Closing leaves the deletion to a posted event. No event loop runs here, so it is delivered
    // by hand; otherwise the form would still exist.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    EXPECT_TRUE(Form.isNull());
    EXPECT_EQ(Printer.Report().PixelsPerInch(), QSize(96, 96));
}

TEST_F(TGxPreviewFormTest, fit_to_window_keeps_the_resolution_of_a_page_without_area)
{
    TGxPreviewForm &form = Open();
    // A page width of 0 gives no ratio to fit by, so the button must leave both the scale and the
    // resolution alone.
    Printer.Report().PageLayout().SetLogicPageWidth(0);

    form.btnShowZoom->click();

    EXPECT_FALSE(form.IsScaled());
    EXPECT_EQ(Printer.Report().PixelsPerInch(), QSize(96, 96));
}

TEST_F(TGxPreviewFormTest, a_button_handler_that_cancels_print_prevents_the_print_dialog)
{
    std::vector<TGxPrintPreviewButton> asked;
    Printer.OnPreviewButtonClick = [&asked](TGxCustomGridPrinter &, TGxPrintPreviewButton AButton, bool &ACancel) {
        asked.push_back(AButton);
        // Cancels print alone, so the next-page click shows that the handler is asked again for
        // each button and that a button not cancelled still acts.
        ACancel = AButton == pbPrint;
    };
    int dialogs = 0;
    SheetDialogModalShowHook() = [&dialogs](QWidget *) {
        ++dialogs;
        return int(QDialog::Rejected);
    };
    TGxPreviewForm &form = Open();

    form.btnPrint->click();
    form.btnNextPage->click();

    EXPECT_EQ(dialogs, 0);
    EXPECT_EQ(asked, (std::vector<TGxPrintPreviewButton>{pbPrint, pbNextPage}));
    EXPECT_EQ(Panel().PageIndex(), 1);
}

TEST_F(TGxPreviewFormTest, print_asks_the_dialog_and_prints_the_pages_chosen)
{
    // The range 2 to 3 is set in all three rounds but counts only for PageRange, giving 2 pages;
    // Selection prints a single page.
    const struct
    {
        QPrinter::PrintRange Range;
        int Pages;
    } cases[] = {{QPrinter::AllPages, 3}, {QPrinter::Selection, 1}, {QPrinter::PageRange, 2}};
    TGxPreviewForm &form = Open();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Pages);
        // The earlier file must go, or its pages could be counted for this round.
        QFile::remove(FileName);
        int maxPage = 0, copies = 0;
        // The 3 copies set here do not reach the dialog, which starts at 1, and the printer then
        // takes over the dialog's 1.
        Printer.SetCopies(3);
        SheetDialogModalShowHook() = [&c, &maxPage, &copies](QWidget *AForm) {
            auto &dialog = *static_cast<QPrintDialog *>(AForm);
            maxPage = dialog.maxPage();
            copies = dialog.printer()->copyCount();
            dialog.printer()->setPrintRange(c.Range);
            dialog.printer()->setFromTo(2, 3);
            return int(QDialog::Accepted);
        };

        form.btnPrint->click();

        EXPECT_EQ(maxPage, 3);
        EXPECT_EQ(copies, 1);
        EXPECT_EQ(Printer.Copies(), 1);
        EXPECT_EQ(quilltest::PdfPageCount(FileName), c.Pages);
    }
}

TEST_F(TGxPreviewFormTest, a_page_setup_handler_stands_in_for_the_dialog_and_the_report_is_rebuilt)
{
    Printer.OnPageSetup = [](TGxCustomGridPrinter &ASender, bool &) { ASender.Zoom = 50; };
    TGxPreviewForm &form = Open();

    form.btnPageSetup->click();

    EXPECT_EQ(Panel().PageCount(), 2);
    // The up-down follows the zoom set by the handler, while the text of the edit stays as it was.
    EXPECT_EQ(form.UpDownPrintZoom->Position(), 50);
    EXPECT_EQ(form.edtPrintZoom->text(), "100%");
}

TEST_F(TGxPreviewFormTest, the_margin_button_shows_the_margin_lines)
{
    TGxPreviewForm &form = Open();

    form.btnShowMargin->click();
    EXPECT_TRUE(Panel().ShowMarginLine());
    form.btnShowMargin->click();

    EXPECT_FALSE(Panel().ShowMarginLine());
}

TEST_F(TGxPreviewFormTest, a_modal_preview_is_freed_and_the_resolution_restored_after_its_run)
{
    QPointer<TGxPreviewForm> shown;
    SheetDialogModalShowHook() = [&shown](QWidget *AForm) {
        // The form exists only during the run, so it is worked inside the hook. The pointer kept
        // outside shows afterwards that Preview has freed it.
        shown = dynamic_cast<TGxPreviewForm *>(AForm);
        shown->btnShowZoom->click();
        shown->btnClose->click();
        return shown->result();
    };

    Printer.Preview();

    EXPECT_TRUE(shown.isNull());
    EXPECT_EQ(Printer.Report().PixelsPerInch(), QSize(96, 96));
    EXPECT_EQ(Printer.Report().PageCount(), 3);
}

TEST_F(TGxPreviewFormTest, a_failed_build_passes_out_of_a_modal_preview)
{
    int shown = 0;
    SheetDialogModalShowHook() = [&shown](QWidget *) { return ++shown; };
    // Without a grid the report cannot be built. The error reaches the caller before the form is
    // shown, so the hook's count stays 0.
    Printer.SetGrid(nullptr);

    const auto error = quilltest::Raised<EPlainError>([this] { TGxPreviewForm::Show(Printer); });

    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->Message(), "Don't Assign Grid");
    EXPECT_EQ(shown, 0);
}

TEST_F(TGxPreviewFormTest, a_preview_left_open_goes_with_its_printer)
{
    // A printer of its own is needed, as the fixture's lives to the end of the test. Its end must
    // take the open form along, which would otherwise refer to a printer that is gone.
    auto printer = std::make_unique<TGxGridPrinter>();
    printer->SetGrid(&Grid);
    QPointer<TGxPreviewForm> form = TGxPreviewForm::Show(*printer, GxAllPreviewButtons, false);
    ASSERT_FALSE(form.isNull());

    printer.reset();

    EXPECT_TRUE(form.isNull());
}

TEST_F(TGxPreviewFormTest, an_export_cancelled_writes_nothing)
{
    plat::TDialogScript script;
    // A cancelled file dialog gives no name to write to. The export asks once and then stops.
    script.AnswerCancel(plat::TDialogKind::SaveFile);
    TGxPreviewForm &form = Open();

    form.btnExportExcel->click();

    ASSERT_EQ(script.Requests().size(), 1u);
    EXPECT_EQ(script.Requests()[0].Filter, "Excel工作薄(*.xls)|*.xls");
    EXPECT_EQ(script.UnexpectedCount(), 0);
}
