/*
 * Runs the printer layer against real PDF output, so the results can be read back from a file with
 * no device attached. The selected printer, its paper and the running job are static state shared
 * by the whole process. The fixture therefore selects a PDF printer before each of its tests and
 * none afterwards, while the plain tests do their own selecting and end with none. Settings go in
 * through CurrentPrinter and are checked both there and on the QPrinter underneath. Jobs follow
 * the order BeginDoc, NewPage, EndDoc, and the file is examined only after the job has ended.
 */
#include "CurrentPrinter.h"

#include "PdfOracle.h"
#include "PrinterForms.h"
#include "QuillTest.h"

#include <QtCore/QFile>
#include <QtGui/QPageLayout>
#include <QtGui/QPainter>
#include <QtPrintSupport/QPrinter>
#include <QtPrintSupport/QPrinterInfo>

#include <gtest/gtest.h>

#include <cstdlib>

using plat::CurrentPrinter;
using plat::PrinterForms;
using plat::TCustomPaper;
using plat::TPrinterBackend;

namespace {

class PdfPrinter : public ::testing::Test
{
protected:
    void SetUp() override { CurrentPrinter::SelectPdf(FFileName); }
    // The selection does not belong to the fixture object, so without this the next test would
    // start with this test's printer and paper.
    void TearDown() override { CurrentPrinter::SelectNone(); }

    // The file name is appended without a slash, so the folder text has to end in one.
    const QString FFileName = quilltest::MakeTempDir("printer") + "out.pdf";
};

} // namespace

TEST_F(PdfPrinter, starts_on_a4_portrait_at_600_dpi)
{
    const std::optional<plat::TPrinterDefaults> defaults = CurrentPrinter::DefaultPaper();

    ASSERT_EQ(CurrentPrinter::Backend(), TPrinterBackend::Pdf);
    ASSERT_NE(CurrentPrinter::Printer(), nullptr);
    EXPECT_EQ(CurrentPrinter::Printer()->resolution(), 600);
    // QPrinterInfo describes printers the system knows. A PDF printer is not one of them, so its
    // info is null although a printer is selected.
    EXPECT_TRUE(CurrentPrinter::Info().isNull());
    ASSERT_TRUE(defaults.has_value());
    // Sizes are counted in tenths of a millimetre: A4 is 210 x 297 mm, hence 2100 by 2970.
    EXPECT_EQ(defaults->PageWidth, 2100);
    EXPECT_EQ(defaults->PageHeight, 2970);
    EXPECT_FALSE(defaults->Landscape);
    // Paper() reports what SetPaper stored and stays empty until then, even though DefaultPaper()
    // already has an answer.
    EXPECT_FALSE(CurrentPrinter::Paper().has_value());
}

TEST_F(PdfPrinter, the_defaults_lie_as_the_printer_is_oriented)
{
    // The orientation is changed on the QPrinter itself, past CurrentPrinter, so the defaults must
    // be read from the printer's present layout. Width and height swap with it: 2100 x 2970
    // becomes 2970 x 2100.
    CurrentPrinter::Printer()->setPageOrientation(QPageLayout::Landscape);

    const std::optional<plat::TPrinterDefaults> defaults = CurrentPrinter::DefaultPaper();

    ASSERT_TRUE(defaults.has_value());
    EXPECT_EQ(defaults->PageWidth, 2970);
    EXPECT_EQ(defaults->PageHeight, 2100);
    EXPECT_TRUE(defaults->Landscape);
}

TEST_F(PdfPrinter, a_custom_paper_reaches_the_printer_and_reads_back)
{
    const TCustomPaper paper{2970, 2100, true, true};

    ASSERT_TRUE(CurrentPrinter::SetPaper(paper));

    EXPECT_EQ(CurrentPrinter::Paper(), std::optional<TCustomPaper>(paper));
    QPrinter *printer = CurrentPrinter::Printer();
    // QPageSize holds the sheet before the orientation is applied. The 2970 tenths of a millimetre
    // therefore come back as 297 mm of width, unswapped, next to a landscape orientation.
    EXPECT_EQ(printer->pageLayout().pageSize().size(QPageSize::Millimeter), QSizeF(297, 210));
    EXPECT_EQ(printer->pageLayout().orientation(), QPageLayout::Landscape);
    EXPECT_EQ(printer->paperSource(), QPrinter::Manual);
}

TEST_F(PdfPrinter, a_paper_without_area_is_refused)
{
    // A width of 0 leaves no area. The refusal must come before anything is changed: no paper is
    // stored and the printer stays on A4.
    EXPECT_FALSE(CurrentPrinter::SetPaper({0, 2970, false, true}));

    EXPECT_FALSE(CurrentPrinter::Paper().has_value());
    EXPECT_EQ(CurrentPrinter::Printer()->pageLayout().pageSize().id(), QPageSize::A4);
}

TEST_F(PdfPrinter, selecting_a_printer_forgets_the_paper_settings)
{
    ASSERT_TRUE(CurrentPrinter::SetPaper({1000, 1500, false, false}));

    // Even choosing the same file again counts as a new selection and drops the stored paper.
    CurrentPrinter::SelectPdf(FFileName);

    EXPECT_FALSE(CurrentPrinter::Paper().has_value());
}

TEST_F(PdfPrinter, prints_a_pdf_file)
{
    {
        // The inner block matters: the painter's destructor ends the painting and so completes the
        // file. Reading while the painter still lived could find it unfinished.
        QPainter painter(CurrentPrinter::Printer());
        painter.drawLine(0, 0, 100, 100);
    }

    QFile file(FFileName);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.read(5).startsWith("%PDF-"));
}

TEST_F(PdfPrinter, is_the_first_printer_to_choose_and_tells_what_it_is)
{
    const std::optional<plat::TPrinterDetails> details = CurrentPrinter::Details("PDF");

    // value(0) gives an empty string on an empty list, where an index would go out of bounds.
    EXPECT_EQ(CurrentPrinter::Printers().value(0), "PDF");
    EXPECT_EQ(CurrentPrinter::PrinterIndex(), 0);
    EXPECT_EQ(CurrentPrinter::PrinterName(), "PDF");
    ASSERT_TRUE(details.has_value());
    EXPECT_EQ(details->PrinterName, "PDF");
    EXPECT_EQ(details->DriverName, "PDF");
    EXPECT_EQ(details->Location, FFileName);
    EXPECT_EQ(details->Status, 0u);
    EXPECT_FALSE(CurrentPrinter::Details("no such printer").has_value());
    EXPECT_TRUE(CurrentPrinter::Printer()->fullPage());
}

TEST_F(PdfPrinter, re_selecting_the_current_printer_keeps_its_settings)
{
    ASSERT_TRUE(CurrentPrinter::SetPageSize(QPageSize(QPageSize::A5)));

    CurrentPrinter::SetPrinterIndex(0);
    // As long as the list has fewer than eight entries, 7 names no printer, and such an index must
    // leave the selection and its A5 page alone.
    CurrentPrinter::SetPrinterIndex(7);

    EXPECT_EQ(CurrentPrinter::Printer()->pageLayout().pageSize().id(), QPageSize::A5);
}

TEST_F(PdfPrinter, offers_its_papers_then_the_users_own_when_it_takes_any_size)
{
    // The form is kept under the printer's name, with its size in thousandths of a millimetre:
    // 100000 x 150000 is 100 x 150 mm.
    ASSERT_TRUE(PrinterForms::AddOrSet("PDF", {"VornPaper100.000x150.000mm", 100000, 150000}));
    const struct
    {
        plat::TCustomPapers Papers;
        // Seven papers are the printer's own. The user's form makes eight, but only when custom
        // sizes are accepted.
        int Count;
    } cases[] = {{plat::TCustomPapers::Accepted, 8}, {plat::TCustomPapers::Refused, 7}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Count);
        CurrentPrinter::SelectPdf(FFileName, c.Papers);

        const QList<QPageSize> sizes = CurrentPrinter::PageSizes("PDF");

        // An assertion, because the next checks index into the list and take its last element.
        ASSERT_EQ(sizes.size(), c.Count);
        EXPECT_EQ(sizes[1].id(), QPageSize::A4);
        // The user's forms come after the printer's own papers. With custom sizes refused, the
        // last entry is the printer's own Executive size again.
        EXPECT_EQ(sizes.back().name(),
                  c.Count == 8 ? "VornPaper100.000x150.000mm" : QPageSize(QPageSize::ExecutiveStandard).name());
    }
    // TearDown only deselects the printer, so the form is taken out here.
    PrinterForms::Delete("PDF", "VornPaper100.000x150.000mm");
    EXPECT_TRUE(CurrentPrinter::PageSizes("no such printer").isEmpty());
}

TEST_F(PdfPrinter, a_job_prints_its_pages_into_the_file)
{
    ASSERT_TRUE(CurrentPrinter::BeginDoc("three"));
    // A second BeginDoc during a job is refused and leaves the running one intact, as the three
    // pages below show.
    EXPECT_FALSE(CurrentPrinter::BeginDoc("another"));
    for (int page = 0; page < 3; ++page) {
        // BeginDoc has already opened the first page, so NewPage is skipped for page 0 and called
        // twice in all, giving 1 + 2 = 3 pages.
        EXPECT_EQ(page == 0 || CurrentPrinter::NewPage(), true);
        CurrentPrinter::Canvas()->drawText(600, 600, QString("page %1").arg(page + 1));
    }
    EXPECT_TRUE(CurrentPrinter::Printing());

    CurrentPrinter::EndDoc();

    EXPECT_FALSE(CurrentPrinter::Printing());
    EXPECT_EQ(CurrentPrinter::Canvas(), nullptr);
    EXPECT_EQ(quilltest::PdfPageCount(FFileName), 3);
    EXPECT_TRUE(quilltest::PdfPageText(FFileName, 3).contains("page 3"));
}

TEST_F(PdfPrinter, an_aborted_job_stops_printing_but_keeps_its_painter_until_it_ends)
{
    ASSERT_TRUE(CurrentPrinter::BeginDoc("aborted"));
    CurrentPrinter::Canvas()->drawText(600, 600, "first");

    CurrentPrinter::Abort();

    EXPECT_FALSE(CurrentPrinter::Printing());
    EXPECT_FALSE(CurrentPrinter::NewPage());
    // Code in the middle of a page may go on drawing after an abort, so the canvas must stay
    // usable until EndDoc. Only new pages are refused, which leaves the file with one page.
    ASSERT_NE(CurrentPrinter::Canvas(), nullptr);
    CurrentPrinter::Canvas()->drawText(600, 900, "rest of the page");
    CurrentPrinter::EndDoc();
    EXPECT_EQ(CurrentPrinter::Canvas(), nullptr);
    EXPECT_EQ(quilltest::PdfPageCount(FFileName), 1);
}

TEST_F(PdfPrinter, selecting_another_printer_ends_the_job)
{
    ASSERT_TRUE(CurrentPrinter::BeginDoc("ended"));

    // Deselecting has to finish the job as EndDoc would, otherwise the painter would outlive its
    // printer and the file could not be read below.
    CurrentPrinter::SelectNone();

    EXPECT_FALSE(CurrentPrinter::Printing());
    EXPECT_EQ(CurrentPrinter::Canvas(), nullptr);
    EXPECT_EQ(quilltest::PdfPageCount(FFileName), 1);
}

TEST(CurrentPrinter, without_a_printer_nothing_is_answered_and_nothing_set)
{
    CurrentPrinter::SelectNone();

    EXPECT_EQ(CurrentPrinter::Backend(), TPrinterBackend::None);
    EXPECT_EQ(CurrentPrinter::Printer(), nullptr);
    EXPECT_FALSE(CurrentPrinter::DefaultPaper().has_value());
    EXPECT_FALSE(CurrentPrinter::SetPaper({2100, 2970, false, true}));
    EXPECT_FALSE(CurrentPrinter::Paper().has_value());
    EXPECT_FALSE(CurrentPrinter::SetPageSize(QPageSize(QPageSize::A4)));
    EXPECT_EQ(CurrentPrinter::PrinterIndex(), -1);
    EXPECT_TRUE(CurrentPrinter::PrinterName().isEmpty());
    EXPECT_FALSE(CurrentPrinter::BeginDoc("nothing"));
    EXPECT_FALSE(CurrentPrinter::Printing());
    // With no job running these two must simply return. The test passes if they do.
    CurrentPrinter::Abort();
    CurrentPrinter::EndDoc();
}

TEST(CurrentPrinter, an_unknown_system_printer_selects_none)
{
    CurrentPrinter::SelectSystem("no such printer here");

    EXPECT_EQ(CurrentPrinter::Backend(), TPrinterBackend::None);
}

TEST(CurrentPrinter, the_environment_chooses_the_backend)
{
    const QString file = quilltest::MakeTempDir("printer-env") + "env.pdf";
    const struct
    {
        QByteArray Value;
        TPrinterBackend Expected;
    } cases[] = {{"none", TPrinterBackend::None}, {"pdf:" + file.toUtf8(), TPrinterBackend::Pdf}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Value.toStdString());
        qputenv("QUILL_PRINTER", c.Value);

        CurrentPrinter::SelectFromEnvironment();

        EXPECT_EQ(CurrentPrinter::Backend(), c.Expected);
    }
    EXPECT_EQ(CurrentPrinter::Printer()->outputFileName(), file);
    // The variable belongs to the whole process and would steer any later SelectFromEnvironment.
    qunsetenv("QUILL_PRINTER");
    CurrentPrinter::SelectNone();
}

TEST(CurrentPrinter, named_pdf_printers_stand_among_the_systems_and_print_to_their_files)
{
    const QString folder = quilltest::MakeTempDir("printer-named");
    CurrentPrinter::SetPdfSystemPrinters({{"PDF-A", folder + "a.pdf"}, {"PDF-B", folder + "b.pdf"}});
    CurrentPrinter::SelectPdf(folder + "plain.pdf");
    const QStringList withPlain = CurrentPrinter::Printers();

    // The index counts in the list as it was while the plain PDF printer was selected: PDF, PDF-A,
    // PDF-B, so PDF-B is 2. Once it is chosen, the plain entry leaves the list and the same
    // printer has index 1.
    CurrentPrinter::SetPrinterIndex(int(withPlain.indexOf("PDF-B")));

    EXPECT_EQ(withPlain.mid(0, 3), QStringList({"PDF", "PDF-A", "PDF-B"}));
    EXPECT_EQ(CurrentPrinter::PrinterName(), "PDF-B");
    EXPECT_EQ(CurrentPrinter::Printers().mid(0, 2), QStringList({"PDF-A", "PDF-B"}));
    EXPECT_EQ(CurrentPrinter::PrinterIndex(), 1);
    EXPECT_EQ(CurrentPrinter::Printer()->outputFileName(), folder + "b.pdf");
    // Clearing the named printers restores the shared list and also makes PDF-A unknown, so
    // selecting it ends with no printer.
    CurrentPrinter::SetPdfSystemPrinters({});
    CurrentPrinter::SelectSystem("PDF-A");
    EXPECT_EQ(CurrentPrinter::Backend(), TPrinterBackend::None);
}
