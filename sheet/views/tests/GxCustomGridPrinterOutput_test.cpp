// Printing a grid to PDF through its grid printer, and the paper the
// grid printer gives the current printer.

#include "GxCustomGridPrinter.h"

#include "Exception.h"
#include "GxCell.h"
#include "GxCustomDataGrid.h"
#include "GxCustomGrid.h"
#include "GxPageColontitle.h"
#include "GxPrintReport.h"
#include "GxPrintTestSupport.h"
#include "GxPrinterRoutines.h"
#include "GxPrnPrinter.h"
#include "GxSheetDialogHooks.h"
#include "PdfOracle.h"
#include "PrinterForms.h"
#include "RecordingPaintDevice.h"
#include "VornSheetPageSetup.h"

#include <QtCore/QFile>
#include <QtGui/QPainter>
#include <QtPrintSupport/QPrintDialog>
#include <QtPrintSupport/QPrinter>

#include <gtest/gtest.h>

namespace {

// 121 rows of 20 pixels (three A4 pages), each row's first cell naming it.
class TGxGridPrinterOutputTest : public TGxThreePagePrintTest
{
protected:
    // Asks for the current printer on each call, because the tests replace it while they run. A
    // printer must be selected.
    QPrinter &Device() const { return *plat::CurrentPrinter::Printer(); }
    // An empty result means nothing was raised, so comparing with a message also proves that the
    // error came.
    QString PaperError()
    {
        const auto error = quilltest::Raised<EPlainError>([this] { Printer.SetPrinterPaperProperty(); });
        return error ? error->Message() : QString();
    }
};

} // namespace

TEST_F(TGxGridPrinterOutputTest, printing_all_of_a_three_page_grid_gives_a_three_page_pdf_of_its_texts)
{
    Printer.PrintAll();

    ASSERT_EQ(quilltest::PdfPageCount(FileName), 3);
    EXPECT_TRUE(quilltest::PdfPageText(FileName, 1).contains("row1"));
    EXPECT_TRUE(quilltest::PdfPageText(FileName, 2).contains("row60"));
    EXPECT_TRUE(quilltest::PdfPageText(FileName, 3).contains("row120"));
    EXPECT_FALSE(quilltest::PdfPageText(FileName, 3).contains("row60"));
    // PDF sizes are in points, 72 to the inch: 210 mm / 25.4 * 72 = 595.28.
    const QSizeF size = quilltest::PdfPageSize(FileName);
    EXPECT_NEAR(size.width(), 595.28, 1);
    EXPECT_NEAR(size.height(), 841.89, 1);
}

TEST_F(TGxGridPrinterOutputTest, a_custom_paper_is_registered_as_the_users_form_and_printed_on)
{
    // With 256 the paper is described by the two millimetre fields instead of by a standard code.
    Printer.PaperSize = 256;
    Printer.PaperWidthMM = 100;
    Printer.PaperHeightMM = 150;

    Printer.PrintAll();

    const std::vector<plat::TPrinterForm> forms = plat::PrinterForms::Forms("PDF");
    ASSERT_EQ(forms.size(), 1u);
    // The form's name carries the size in millimetres with three decimals, while its fields count
    // thousandths: 100 mm is 100000.
    EXPECT_EQ(forms[0], (plat::TPrinterForm{"VornPaper100.000x150.000mm", 100000, 150000}));
    EXPECT_EQ(Device().pageLayout().pageSize().name(), "VornPaper100.000x150.000mm");
    const QSizeF size = quilltest::PdfPageSize(FileName);
    EXPECT_NEAR(size.width(), 283.46, 1);
    EXPECT_NEAR(size.height(), 425.20, 1);
}

TEST_F(TGxGridPrinterOutputTest, a_printer_that_takes_no_paper_of_the_custom_size_refuses_it)
{
    // Selects the PDF printer again, this time refusing custom papers, so the form cannot be added
    // and the message has to name the size.
    plat::CurrentPrinter::SelectPdf(FileName, plat::TCustomPapers::Refused);
    Printer.PaperSize = 256;
    Printer.PaperWidthMM = 100;
    Printer.PaperHeightMM = 150;

    EXPECT_EQ(PaperError(), "无法自动添加自定义纸张大小[100x150], 请手动在打印机属性中添加自定义纸张");
    // The failed call leaves the printer on the paper it had.
    EXPECT_EQ(Device().pageLayout().pageSize().id(), QPageSize::A4);
}

TEST_F(TGxGridPrinterOutputTest, a_custom_size_of_a_paper_the_printer_has_takes_that_paper)
{
    // 148 x 210 mm is A5, which the printer already has, so a match by size must come before a
    // form is registered.
    Printer.PaperSize = 256;
    Printer.PaperWidthMM = 148;
    Printer.PaperHeightMM = 210;

    Printer.SetPrinterPaperProperty();

    EXPECT_EQ(Device().pageLayout().pageSize().id(), QPageSize::A5);
    EXPECT_TRUE(plat::PrinterForms::Forms("PDF").empty());
}

TEST_F(TGxGridPrinterOutputTest, a_standard_paper_its_colour_and_orientation_go_to_the_printer)
{
    Printer.PaperSize = 8;
    Printer.Monochrome = true;
    Printer.Orientation = poLandscape;
    // The build fills the millimetre fields from the paper code before the paper goes to the
    // printer.
    Printer.BuildReport();

    Printer.SetPrinterPaperProperty();

    EXPECT_EQ(Device().pageLayout().pageSize().id(), QPageSize::A3);
    EXPECT_EQ(Device().colorMode(), QPrinter::GrayScale);
    EXPECT_EQ(Device().pageLayout().orientation(), QPageLayout::Landscape);
}

TEST_F(TGxGridPrinterOutputTest, the_printers_settings_load_into_the_grid_printer)
{
    ASSERT_TRUE(plat::CurrentPrinter::SetPageSize(QPageSize(QPageSize::A3)));
    Device().setPageOrientation(QPageLayout::Landscape);
    Device().setColorMode(QPrinter::GrayScale);

    Printer.LoadPrinterSetting();

    EXPECT_EQ(Printer.PaperSize, 8);
    EXPECT_TRUE(Printer.Monochrome);
    EXPECT_EQ(Printer.Orientation, poLandscape);
    // Loading gives the sheet as it is turned, 420 wide for a landscape A3. A build with code 8
    // and landscape stores 297 x 420 instead, so the two fields depend on which call filled them
    // last.
    EXPECT_NEAR(Printer.PaperWidthMM, 420, 0.1);
    EXPECT_NEAR(Printer.PaperHeightMM, 297, 0.1);
}

TEST_F(TGxGridPrinterOutputTest, a_custom_paper_of_the_printer_loads_as_the_custom_size)
{
    Printer.PaperSize = 256;
    Printer.PaperWidthMM = 100;
    Printer.PaperHeightMM = 150;
    Printer.SetPrinterPaperProperty();
    // A second grid printer with fields of its own; what it loads can come only from the current
    // printer, which both share.
    TGxGridPrinter other;

    other.LoadPrinterSetting();

    EXPECT_EQ(other.PaperSize, 256);
    EXPECT_NEAR(other.PaperWidthMM, 100, 0.01);
    EXPECT_NEAR(other.PaperHeightMM, 150, 0.01);
}

// With an automatic page height the orientation still reaches the printer, but the paper code 11
// (A5) does not. The same call sets A5 once the flag is off.
TEST_F(TGxGridPrinterOutputTest, applying_the_settings_leaves_the_paper_alone_for_an_automatic_page_height)
{
    Printer.PaperSize = 11;
    Printer.Orientation = poLandscape;
    Printer.AutoPageHeight = true;

    Printer.ApplyPrinterSetting();

    EXPECT_EQ(Device().pageLayout().pageSize().id(), QPageSize::A4);
    EXPECT_EQ(Device().pageLayout().orientation(), QPageLayout::Landscape);
    Printer.AutoPageHeight = false;
    Printer.ApplyPrinterSetting();
    EXPECT_EQ(Device().pageLayout().pageSize().id(), QPageSize::A5);
}

TEST_F(TGxGridPrinterOutputTest, without_a_printer_its_paper_cannot_be_read_or_set)
{
    plat::CurrentPrinter::SelectNone();

    // The two calls fail with different exception types: applying the settings raises EPlainError,
    // setting the paper raises EOSError. A caller that handles a missing printer has to expect
    // both.
    const auto read = quilltest::Raised<EPlainError>([this] { Printer.ApplyPrinterSetting(); });
    const auto set = quilltest::Raised<EOSError>([this] { Printer.SetPrinterPaperProperty(); });

    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->Message(), "无法获取打印机纸张大小");
    EXPECT_TRUE(set.has_value());
}

TEST_F(TGxGridPrinterOutputTest, a_code_outside_the_table_takes_its_size_from_the_printer)
{
    Printer.PaperSize = 300;
    // Sizes no paper has, so the check fails if the build leaves them as they are.
    Printer.PaperWidthMM = 1;
    Printer.PaperHeightMM = 1;

    Printer.BuildReport();

    EXPECT_NEAR(Printer.PaperWidthMM, 210, 0.1);
    EXPECT_NEAR(Printer.PaperHeightMM, 297, 0.1);
}

TEST_F(TGxGridPrinterOutputTest, a_printer_is_selected_by_name_and_an_unknown_name_selects_the_first)
{
    const QString other = quilltest::MakeTempDir("print") + "other.pdf";
    // The variable names the file of the PDF printer that the unknown name falls back to, which
    // shows in outputFileName at the end.
    qputenv("QUILL_PRINTER", ("pdf:" + other).toUtf8());
    ASSERT_TRUE(plat::CurrentPrinter::SetPageSize(QPageSize(QPageSize::A5)));

    Printer.SelectPrinter("PDF");
    // Selecting the printer by its name keeps the A5 set before.
    EXPECT_EQ(Device().pageLayout().pageSize().id(), QPageSize::A5);
    Printer.SelectPrinter("no such printer");

    // The environment belongs to the whole process, so the variable must not stay for later tests.
    qunsetenv("QUILL_PRINTER");
    EXPECT_EQ(plat::CurrentPrinter::Backend(), plat::TPrinterBackend::Pdf);
    EXPECT_EQ(Device().outputFileName(), other);
}

TEST_F(TGxGridPrinterOutputTest, a_report_name_placeholder_prints_what_the_handler_answers_or_nothing)
{
    // The outer brackets are plain text around the placeholder, so an empty answer still prints a
    // visible "[]".
    Printer.PageHeader().Add().Caption = "[&[ReportName]]";
    quilltest::TRecordingPaintDevice device(QSize(794, 1123), 96);
    QPainter painter(&device);

    // Both prints go to the same device. The first runs without a handler and its header is the
    // first text recorded, which is why front() shows the empty answer.
    Printer.Print(painter, 0);
    Printer.OnCalcCustomMacroValue = [](TGxCustomGridPrinter &, const QString &AName, QString &AValue) {
        // The question mark would show up in the output if the handler were asked for another
        // name.
        AValue = AName == "ReportName" ? "月报" : "?";
    };
    Printer.Print(painter, 0);

    EXPECT_EQ(device.Texts.front().Text, "[]");
    EXPECT_TRUE(device.AllText().contains("[月报]"));
}

TEST_F(TGxGridPrinterOutputTest, the_print_dialog_chooses_copies_collation_and_pages)
{
    Printer.PageFooter().Add().Caption = "page &[Page]";
    Printer.SetCopies(3);
    int shownCopies = 0;
    // The hook takes the place of the modal dialog and acts as the user: it sees the 3 copies set
    // before, then chooses 2 collated copies of pages 2 to 3. Its cast relies on PrintWithDialog
    // passing a QPrintDialog.
    SheetDialogModalShowHook() = [&shownCopies](QWidget *AForm) {
        auto &dialog = *static_cast<QPrintDialog *>(AForm);
        shownCopies = dialog.printer()->copyCount();
        EXPECT_EQ(dialog.maxPage(), 3);
        dialog.printer()->setCopyCount(2);
        dialog.printer()->setCollateCopies(true);
        dialog.printer()->setPrintRange(QPrinter::PageRange);
        dialog.printer()->setFromTo(2, 3);
        return int(QDialog::Accepted);
    };

    Printer.PrintWithDialog();

    EXPECT_EQ(shownCopies, 3);
    EXPECT_EQ(Printer.Copies(), 2);
    EXPECT_TRUE(Printer.Collate());
    // Two copies of two pages make 4. Collated, they come as 2, 3, 2, 3, so the third page tells
    // them from the uncollated 2, 2, 3, 3.
    ASSERT_EQ(quilltest::PdfPageCount(FileName), 4);
    EXPECT_TRUE(quilltest::PdfPageText(FileName, 1).contains("page 2"));
    EXPECT_TRUE(quilltest::PdfPageText(FileName, 2).contains("page 3"));
    EXPECT_TRUE(quilltest::PdfPageText(FileName, 3).contains("page 2"));
}

TEST_F(TGxGridPrinterOutputTest, a_cancelled_print_dialog_prints_nothing)
{
    SheetDialogModalShowHook() = [](QWidget *) { return int(QDialog::Rejected); };

    Printer.PrintWithDialog();

    // The output file must not even be created, so nothing may start printing before the dialog is
    // accepted.
    EXPECT_FALSE(QFile::exists(FileName));
}

TEST_F(TGxGridPrinterOutputTest, printing_without_a_grid_raises)
{
    Printer.SetGrid(nullptr);

    const auto error = quilltest::Raised<EPlainError>([this] { Printer.PrintAll(); });

    ASSERT_TRUE(error.has_value());
    // PageCount uses the same words for a missing grid, whereas BuildReport says "Don't Assign
    // Grid".
    EXPECT_EQ(error->Message(), "not assigned grid");
}
