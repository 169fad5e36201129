/*
 * Prints grids to a PDF file through TOrviGridPrinterHelper and reads the file back to check page
 * counts, texts and start numbers. The series test opens and ends the print job itself around two
 * calls, while the other test leaves the whole job to Print.
 */
#include "OrviPrintParams.h"

#include "../../../sheet/views/tests/GxPrintTestSupport.h"
#include "CurrentPrinter.h"
#include "GxCustomGridPrinter.h"
#include "GxPrintReport.h"
#include "PdfOracle.h"

#include <gtest/gtest.h>

namespace {

// Grids printed to a PDF file: 81 rows of 20 pixels fill two A4 pages,
// 121 rows three.
class TOrviGridPrinterHelperTest : public TGxPdfPrinterTest
{
protected:
    void SetUp() override
    {
        TGxPdfPrinterTest::SetUp();
        FillThreePageGrid(ThreePages);
        FillThreePageGrid(TwoPages);
        // Cuts the filled grid to rows 0 to 80, so row80 is the last text of its second page.
        TwoPages.SetRowCount(81);
    }

    TGxCustomGrid TwoPages;
    TGxCustomGrid ThreePages;
    TGxGridPrinter Printer;
};

} // namespace

TEST_F(TOrviGridPrinterHelperTest, series_print_of_two_grids_gives_one_job_of_all_their_pages)
{
    // Shared by both calls: it starts false and is true after them, and the second grid begins on
    // page 3 of the same job.
    bool needNewPage = false;
    ASSERT_TRUE(plat::CurrentPrinter::BeginDoc(QStringLiteral("series")));

    TOrviGridPrinterHelper::SeriesPrint(TwoPages, Printer, 1, needNewPage);
    TOrviGridPrinterHelper::SeriesPrint(ThreePages, Printer, 3, needNewPage);
    // The job is ended before the file is read back. It holds 2 + 3 = 5 pages.
    plat::CurrentPrinter::EndDoc();

    EXPECT_TRUE(needNewPage);
    ASSERT_EQ(quilltest::PdfPageCount(FileName), 5);
    EXPECT_TRUE(quilltest::PdfPageText(FileName, 2).contains("row80"));
    EXPECT_TRUE(quilltest::PdfPageText(FileName, 3).contains("row1"));
    EXPECT_TRUE(quilltest::PdfPageText(FileName, 5).contains("row120"));
    EXPECT_EQ(Printer.StartPageNumber(), 3);
}

TEST_F(TOrviGridPrinterHelperTest, print_without_the_dialog_prints_every_page_from_the_start_number)
{
    // No job is opened here, and the start number 7 must reach both the printer and its report.
    const TspRef<TOrviPrintParams> params(new TOrviPrintParams(7, false));

    TOrviGridPrinterHelper::Print(ThreePages, Printer, *params);

    EXPECT_EQ(quilltest::PdfPageCount(FileName), 3);
    EXPECT_EQ(Printer.Grid(), &ThreePages);
    EXPECT_EQ(Printer.StartPageNumber(), 7);
    EXPECT_EQ(Printer.Report().StartPageNo, 7);
}
