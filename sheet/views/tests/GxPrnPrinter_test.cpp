// The page printer: placeholders, header and footer bands on a recording
// device, and printing ranges with copies, collation and Abort to PDF.

#include "GxPrnPrinter.h"

#include "GxCanvas.h"
#include "GxDrawTextHelper.h"
#include "GxFont.h"
#include "GxFormulaEnvironment.h"
#include "GxGridPrintHelper.h"
#include "GxGridStyle.h"
#include "GxPageColontitle.h"
#include "GxPrintPage.h"
#include "GxPrintReport.h"
#include "GxPrintTestSupport.h"
#include "GxPrinterRoutines.h"
#include "PdfOracle.h"
#include "RecordingPaintDevice.h"

#include <QtGui/QFontMetrics>
#include <QtGui/QPainter>
#include <QtPrintSupport/QPrinter>

#include <gtest/gtest.h>

namespace {

// A report of APages one-cell pages at the screen's 96 ppi: half-inch
// margins, so the header band is (48, 48)-(746, 96) and the footer band
// (48, 1026)-(746, 1074).
class TGxPrnPrinterTest : public TGxPdfPrinterTest
{
protected:
    // Replaces the process-wide clock with a fixed one: 45000.75 is day 45000, 15 March 2023, plus
    // three quarters of a day, 18:00. The base runs first because it selects the PDF printer the
    // tests print to.
    void SetUp() override
    {
        TGxPdfPrinterTest::SetUp();
        TGxFormulaEnvironment::Set({[] { return 45000.75; }, [] { return 0.5L; }});
        Report.Widths().SetCount(1);
        Report.Heights().SetCount(1);
        Printer.SetReport(&Report);
    }
    // The environment outlives the fixture, so the system clock has to be put back for the tests
    // that follow.
    void TearDown() override
    {
        TGxFormulaEnvironment::Set(TGxFormulaEnvironment::System());
        TGxPdfPrinterTest::TearDown();
    }

    // The pages all show grid cell (0, 0), so what tells them apart in the output is their page
    // number.
    void AddPages(int ACount)
    {
        for (int i = 0; i < ACount; ++i)
            Report.NewPage().AddRange(0, 0, 1, 1, 0, 0);
    }
    // Left and top alignment make a text's position follow from its column and row alone. Tests
    // keep the returned reference while adding further items, so an item must not move when the
    // list grows.
    TGxPageColontitle &AddItem(TGxPageColontitles &AItems, const QString &ACaption, int ACol, int ARow)
    {
        TGxPageColontitle &item = AItems.Add();
        item.Caption = ACaption;
        item.Col = ACol;
        item.Row = ARow;
        item.Style().SetHorzAlign(haLeft);
        item.Style().SetVertAlign(vaTop);
        return item;
    }
    // The texts page AIndex draws.
    std::vector<quilltest::TRecordedText> Drawn(int AIndex)
    {
        // The painter is declared after the device and so is destroyed before it, as Qt requires.
        // The texts come back in drawing order, which several tests check.
        quilltest::TRecordingPaintDevice device(QSize(794, 1123), 96);
        QPainter painter(&device);
        Printer.Draw(painter, AIndex, {}, false);
        return device.Texts;
    }
    QStringList DrawnTexts(int AIndex)
    {
        QStringList texts;
        for (const quilltest::TRecordedText &text : Drawn(AIndex))
            texts << text.Text;
        return texts;
    }
    // Expected positions are measured with the item's font at 96 ppi instead of being written as
    // pixel numbers, so they hold whatever fonts the machine has.
    static int TextHeight(const TGxPageColontitle &AItem)
    {
        return DrawTextHelper().CalcTextHeight(AItem.Caption, QRect(0, 0, 100, 1), AItem.Font().Handle(), 96, false);
    }
    // A recorded origin lies on the text's baseline; adding the ascent to the top edge of a row
    // gives the y to expect.
    static int Ascent(const TGxPageColontitle &AItem)
    {
        return QFontMetrics(TGxCanvas::ScaledFont(AItem.Font().Handle(), 96)).ascent();
    }

    TGxPrintReport Report;
    TGxPrnPrinter Printer;
};

} // namespace

// InitMacroValues fills the page, page count and date values that ExpandMacros then looks up
// without regard to case. A placeholder that is never closed takes the rest of the text with it,
// so "abc&[Pag" becomes "abc!#Error". With no custom value handler set, an unknown name gives the
// same error text.
TEST_F(TGxPrnPrinterTest, placeholders_take_their_values_and_unknown_names_an_error)
{
    AddPages(3);
    Printer.InitMacroValues();
    const std::pair<QString, QString> cases[] = {
        {"第&[Page]页", "第1页"},
        {"&[page]/&[PAGES]", "1/3"},
        {"&[Date]|&[ShortDate]|&[LongDate]|&[Time]", "2023/3/15|2023/3/15|2023年3月15日|18:00:00"},
        {"&[Foo]", "!#Error"},
        {"abc&[Pag", "abc!#Error"},
        {"abc&[", "abc!#Error"},
        {"no placeholder", "no placeholder"},
    };
    for (const auto &[text, expected] : cases) {
        SCOPED_TRACE(text.toStdString());

        EXPECT_EQ(Printer.ExpandMacros(text), expected);
    }
}

// Page index 2 with a start of 5 prints as 5 + 2 = 7. The start page doesn't alter the page count,
// hence "7 of 3".
TEST_F(TGxPrnPrinterTest, the_page_number_counts_from_the_start_page)
{
    AddPages(3);
    Report.StartPageNo = 5;
    AddItem(Report.PageHeader(), "第&[Page]页", 0, 0);
    AddItem(Report.PageFooter(), "&[page] of &[Pages]", 0, 0);

    EXPECT_EQ(DrawnTexts(2), QStringList({"第7页", "7 of 3"}));
}

// Once a handler is set, a name it leaves unanswered becomes an empty text and no longer
// "!#Error". The handler is asked once per placeholder, from left to right.
TEST_F(TGxPrnPrinterTest, names_outside_the_table_go_to_the_custom_value_event)
{
    QStringList asked;
    Printer.OnCalcCustomMacroValue = [&asked](TGxPrnPrinter &, const QString &AName, QString &AValue) {
        asked << AName;
        if (AName == "ReportName")
            AValue = "月报";
    };

    EXPECT_EQ(Printer.ExpandMacros("&[ReportName]:&[Other]"), "月报:");
    EXPECT_EQ(asked, QStringList({"ReportName", "Other"}));
}

// The number of columns comes from the highest column in use, so the empty column 1 still takes
// its third. Header items are drawn from the last added to the first, which is why "right" is
// recorded before "left".
TEST_F(TGxPrnPrinterTest, two_header_items_without_widths_take_the_first_and_third_of_three_columns)
{
    AddPages(1);
    const TGxPageColontitle &left = AddItem(Report.PageHeader(), "left", 0, 0);
    AddItem(Report.PageHeader(), "right", 2, 0);

    const std::vector<quilltest::TRecordedText> texts = Drawn(0);

    // 698 pixels in three columns of 232; texts start 2 pixels in.
    ASSERT_EQ(texts.size(), 2u);
    // A header row is one and a half text heights tall and the lowest row ends at the band's
    // bottom, 96. The integer division cuts off a half pixel: a text of 15 gives a row of 22.
    const int top = 96 - TextHeight(left) * 3 / 2;
    EXPECT_EQ(texts[0].Text, "right");
    EXPECT_EQ(texts[0].Origin, QPointF(48 + 2 * 232 + 2, top + Ascent(left)));
    EXPECT_EQ(texts[1].Text, "left");
    EXPECT_EQ(texts[1].Origin, QPointF(48 + 2, top + Ascent(left)));
}

// Header rows are laid out and drawn from the bottom up, so row 1 comes before row 0. Footer rows
// run down from the band's top at 1026, and the explicit height of 20 replaces the one derived
// from the text, placing the second row at 1046.
TEST_F(TGxPrnPrinterTest, header_rows_stack_up_from_the_band_bottom_one_and_a_half_text_heights_each)
{
    AddPages(1);
    const TGxPageColontitle &upper = AddItem(Report.PageHeader(), "upper", 0, 0);
    const TGxPageColontitle &lower = AddItem(Report.PageHeader(), "lower", 0, 1);
    AddItem(Report.PageFooter(), "first", 0, 0).Height = 20;
    AddItem(Report.PageFooter(), "second", 0, 1);

    const std::vector<quilltest::TRecordedText> texts = Drawn(0);

    ASSERT_EQ(texts.size(), 4u);
    const int lowerHeight = TextHeight(lower) * 3 / 2, upperHeight = TextHeight(upper) * 3 / 2;
    EXPECT_EQ(texts[0].Text, "lower");
    EXPECT_EQ(texts[0].Origin.y(), 96 - lowerHeight + Ascent(lower));
    EXPECT_EQ(texts[1].Text, "upper");
    EXPECT_EQ(texts[1].Origin.y(), 96 - lowerHeight - upperHeight + Ascent(upper));
    EXPECT_EQ(texts[2].Text, "first");
    EXPECT_EQ(texts[2].Origin.y(), 1026 + Ascent(lower));
    EXPECT_EQ(texts[3].Text, "second");
    EXPECT_EQ(texts[3].Origin.y(), 1026 + 20 + Ascent(lower));
}

// Widths are shares of the client width, not pixels. Column 1 takes the larger of 3 and 2, so the
// shares add up to 1 + 3 = 4 and column 1 starts at 48 + 174 = 222, for both of its items.
TEST_F(TGxPrnPrinterTest, header_column_widths_follow_the_widest_item_of_each_column)
{
    AddPages(1);
    AddItem(Report.PageHeader(), "a", 0, 0).Width = 1;
    AddItem(Report.PageHeader(), "b", 1, 0).Width = 3;
    AddItem(Report.PageHeader(), "c", 1, 0).Width = 2;

    const std::vector<quilltest::TRecordedText> texts = Drawn(0);

    // 698 * 1 div 4 = 174 for the first column.
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[2].Text, "a");
    EXPECT_EQ(texts[2].Origin.x(), 48 + 2);
    EXPECT_EQ(texts[0].Origin.x(), 48 + 174 + 2);
    EXPECT_EQ(texts[1].Origin.x(), 48 + 174 + 2);
}

// A header item that isn't for all pages appears on the first page, and such a footer item on the
// last, so the middle page shows neither. The order within a page is header rows from the bottom
// up, then footer rows from the top down.
TEST_F(TGxPrnPrinterTest, items_for_one_page_print_on_the_first_or_the_last)
{
    AddPages(3);
    AddItem(Report.PageHeader(), "first only", 0, 0).PrintOnAllPages = false;
    AddItem(Report.PageHeader(), "every header", 0, 1);
    AddItem(Report.PageFooter(), "every footer", 0, 0);
    AddItem(Report.PageFooter(), "last only", 0, 1).PrintOnAllPages = false;

    EXPECT_EQ(DrawnTexts(0), QStringList({"every header", "first only", "every footer"}));
    EXPECT_EQ(DrawnTexts(1), QStringList({"every header", "every footer"}));
    EXPECT_EQ(DrawnTexts(2), QStringList({"every header", "every footer", "last only"}));
}

// The sizes handed to the grid are edges on the page, one more than there are columns or rows. The
// left edge is 48 + (698 - 100) / 2 = 347; rows start at the client top of 96, as vertical
// centring is off. A line of 8 twips is about half a pixel at 15 twips each, and comes out as 1.
TEST_F(TGxPrnPrinterTest, drawing_tells_the_grid_where_the_page_columns_and_rows_lie)
{
    AddPages(1);
    Report.Widths().SetPixels(0, 100);
    Report.Heights().SetPixels(0, 40);
    Report.PrintGridLines = true;
    Report.GridLineTwips = 8;
    std::vector<int> cols, rows;
    int lineWidth = -1;
    Printer.OnPrintGridRange = [&](TGxPrnPrinter &, TGxGridPrintInfo &AInfo) {
        cols = AInfo.ColSizes;
        rows = AInfo.RowSizes;
        lineWidth = AInfo.GridLineWidth;
    };

    quilltest::TRecordingPaintDevice device(QSize(794, 1123), 96);
    QPainter painter(&device);
    Printer.Draw(painter, 0, {}, false);

    // Centred across the 698-pixel client width.
    EXPECT_EQ(cols, std::vector<int>({48 + 299, 48 + 399}));
    EXPECT_EQ(rows, std::vector<int>({96, 136}));
    EXPECT_EQ(lineWidth, 1);
    ASSERT_EQ(device.Rects.size(), 1u);
    EXPECT_EQ(device.Rects[0].Pen.width(), 1);
}

// An index past the end or below 0 is turned away before OnBeginPage, so handlers never see a page
// that doesn't exist.
TEST_F(TGxPrnPrinterTest, nothing_is_drawn_for_a_page_the_report_does_not_have)
{
    AddPages(1);
    AddItem(Report.PageHeader(), "x", 0, 0);
    int begun = 0;
    Printer.OnBeginPage = [&begun](TGxPrnPrinter &) { ++begun; };

    EXPECT_TRUE(DrawnTexts(1).isEmpty());
    EXPECT_TRUE(DrawnTexts(-1).isEmpty());
    EXPECT_EQ(begun, 0);
}

// ---- printing

namespace {

// Gives each page a footer with its own number, so the text read back from the PDF shows which
// pages were printed and in what order.
class TGxPrnPrinterPrintTest : public TGxPrnPrinterTest
{
protected:
    void SetUp() override
    {
        TGxPrnPrinterTest::SetUp();
        AddItem(Report.PageFooter(), "page &[Page]", 0, 0);
    }
    // Reads the finished file, so the job has to be ended before this is called. PDF pages count
    // from 1, unlike the report's page indexes.
    QStringList PrintedPages() const
    {
        QStringList pages;
        for (int page = 1; page <= quilltest::PdfPageCount(FileName); ++page)
            pages << quilltest::PdfPageText(FileName, page).trimmed();
        return pages;
    }
};

} // namespace

// The printer class repeats the pages itself and leaves the device's copy count at 1; raising that
// as well would multiply the copies. The second job writes to the same file and replaces the
// first, so each case sees only its own four pages.
TEST_F(TGxPrnPrinterPrintTest, copies_repeat_each_page_or_the_whole_range_when_collated)
{
    AddPages(2);
    const struct
    {
        bool Collate;
        QStringList Pages;
    } cases[] = {{false, {"page 1", "page 1", "page 2", "page 2"}}, {true, {"page 1", "page 2", "page 1", "page 2"}}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Collate);
        Printer.Copies = 2;
        Printer.Collate = c.Collate;

        Printer.PrintAll();

        EXPECT_EQ(PrintedPages(), c.Pages);
        EXPECT_EQ(plat::CurrentPrinter::Printer()->copyCount(), 1);
    }
}

TEST_F(TGxPrnPrinterPrintTest, abort_stops_after_the_page_being_drawn_and_ends_the_job)
{
    AddPages(5);
    int drawn = 0;
    // PageIndex counts from 0, so the abort comes at the end of the second page. That page is
    // already drawn and stays in the file, the remaining three are never started, and the job is
    // closed with the canvas gone.
    Printer.OnEndPage = [&drawn](TGxPrnPrinter &ASender) {
        ++drawn;
        if (ASender.PageIndex() == 1)
            ASender.Abort();
    };

    Printer.PrintAll();

    EXPECT_EQ(drawn, 2);
    EXPECT_FALSE(plat::CurrentPrinter::Printing());
    EXPECT_EQ(plat::CurrentPrinter::Canvas(), nullptr);
    EXPECT_EQ(PrintedPages(), QStringList({"page 1", "page 2"}));
}

// The range counts from 0 and its end is cut to the last page, so 1 to 9 prints the second and
// third of three. The report is back at 96 ppi once the job is over.
TEST_F(TGxPrnPrinterPrintTest, printing_a_range_keeps_the_reports_resolution)
{
    AddPages(3);

    Printer.Print(1, 9);

    EXPECT_EQ(PrintedPages(), QStringList({"page 2", "page 3"}));
    EXPECT_EQ(Report.PixelsPerInchX(), 96);
}

// With a job already open, Print neither begins nor ends one: the caller starts the new page
// between the two calls and ends the job, which must happen before the file is read. The report is
// left at 600 ppi here, whereas printing a range puts the resolution back.
TEST_F(TGxPrnPrinterPrintTest, a_single_page_goes_into_the_job_already_open)
{
    AddPages(2);
    ASSERT_TRUE(plat::CurrentPrinter::BeginDoc("two"));

    Printer.Print(1);
    ASSERT_TRUE(plat::CurrentPrinter::NewPage());
    Printer.Print(0);

    EXPECT_TRUE(plat::CurrentPrinter::Printing());
    EXPECT_EQ(Report.PixelsPerInchX(), 600);
    plat::CurrentPrinter::EndDoc();
    EXPECT_EQ(PrintedPages(), QStringList({"page 2", "page 1"}));
}

// With no job open, the same call begins and ends its own, so the file is complete on return.
TEST_F(TGxPrnPrinterPrintTest, a_single_page_alone_is_a_job_of_its_own)
{
    AddPages(2);

    Printer.Print(1);

    EXPECT_FALSE(plat::CurrentPrinter::Printing());
    EXPECT_EQ(PrintedPages(), QStringList({"page 2"}));
}

// The failure must not leave the report at another resolution, so it is still at 96 ppi after the
// exception.
TEST_F(TGxPrnPrinterPrintTest, without_a_printer_printing_raises)
{
    AddPages(1);
    plat::CurrentPrinter::SelectNone();

    const auto error = quilltest::Raised<EPrinter>([this] { Printer.PrintAll(); });

    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->Message(), "Printer selected is not valid");
    EXPECT_EQ(Report.PixelsPerInchX(), 96);
}

// Logical sizes are in inches, hence the division by 25.4. A size the printer doesn't know is
// registered under a name built from its millimetres and then selected. 210 x 297 matches an
// existing paper, so that paper's name is returned and not a new form's. The report's monochrome
// setting reaches the printer in the same call.
TEST_F(TGxPrnPrinterPrintTest, the_report_page_size_becomes_a_form_of_the_printer)
{
    AddPages(1);
    Report.PageLayout().SetLogicPageWidth(100 / 25.4);
    Report.PageLayout().SetLogicPageHeight(150 / 25.4);
    Report.Monochrome = true;

    const QString name = Printer.SetPrinterPageSize();

    EXPECT_EQ(name, "VornPaper 100 x 150 mm");
    QPrinter &printer = *plat::CurrentPrinter::Printer();
    EXPECT_EQ(printer.pageLayout().pageSize().name(), "VornPaper 100 x 150 mm");
    EXPECT_EQ(printer.colorMode(), QPrinter::GrayScale);
    Report.PageLayout().SetLogicPageWidth(210 / 25.4);
    Report.PageLayout().SetLogicPageHeight(297 / 25.4);
    EXPECT_EQ(Printer.SetPrinterPageSize(), "A4");
}
