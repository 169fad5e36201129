// Cutting a grid into pages: bands by size, by count and by page breaks,
// oversized rows and columns, titles, paper and the errors of a page that
// is too small.

#include "GxCustomGridPrinter.h"

#include "Exception.h"
#include "GxCustomDataGrid.h"
#include "GxCustomGrid.h"
#include "GxGridRowColumn.h"
#include "GxPrintPage.h"
#include "GxPrintReport.h"
#include "GxReportTitle.h"
#include "QuillTest.h"
#include "VornSheetPageSetup.h"
#include "../../grid/tests/GxPinnedScreenTest.h"

#include <gtest/gtest.h>

#include <functional>
#include <tuple>
#include <vector>

namespace {

using TPiece = std::tuple<int, int, int, int, int, int>;

// Flattens a piece so that whole pages compare with ==. The order is place on the page, size,
// place in the grid; page places count from 0. {0, 2, 3, 49, 1, 54} is 3 columns by 49 rows,
// starting in page row 2 and taken from grid column 1, row 54.
TPiece PieceOf(const TGxPrintRangeData &ARange)
{
    return {ARange.PageCol, ARange.PageRow, ARange.ColCount, ARange.RowCount, ARange.GridCol, ARange.GridRow};
}

// Keeps the order in which the page holds its pieces, so a comparison checks that order too.
std::vector<TPiece> PiecesOf(const TGxPrintPage &APage)
{
    std::vector<TPiece> pieces;
    for (int i = 0; i < APage.RangeCount(); ++i)
        pieces.push_back(PieceOf(APage.GetRange(i)));
    return pieces;
}

// A grid of 20-pixel rows and 50-pixel columns, printed on A4 with 12.7 mm
// margins and no header or footer band: 51 rows to a page.
class TGxCustomGridPrinterTest : public TGxPinnedScreenTest
{
protected:
    void SetUp() override
    {
        TGxPinnedScreenTest::SetUp();
        Grid.SetDefaultRowHeight(20);
        Grid.SetDefaultColWidth(50);
        Grid.SetColCount(4);
        // Row 0 and column 0 are not part of the printed body, so 121 rows and 4 columns give 120
        // rows and 3 columns on paper.
        Grid.SetRowCount(121);
        Printer.SetGrid(&Grid);
        // The header and footer bands would take their height from the rows. Without them the
        // client height is 1123 - 2 * 48 = 1027 pixels, and 1027 / 20 gives 51 whole rows.
        Printer.Margins().SetByIndex(msHeader, 0);
        Printer.Margins().SetByIndex(msFooter, 0);
    }

    TGxPrintReport &Report() { return Printer.Report(); }
    TGxPrintPage &Page(int AIndex) { return Report().GetPage(AIndex); }
    // The body piece of a page with no titles.
    const TGxPrintRangeData &Body(int APage) { return Page(APage).GetRange(0); }
    QString BuildError()
    {
        const auto error = quilltest::Raised<EPlainError>([this] { Printer.BuildReport(); });
        return error ? error->Message() : QString();
    }

    // Declared before the printer, so the grid is destroyed after the printer that refers to it.
    TGxCustomGrid Grid;
    TGxGridPrinter Printer;
};

TEST_F(TGxCustomGridPrinterTest, an_A4_page_of_20_pixel_rows_holds_51_rows)
{
    EXPECT_TRUE(Printer.BuildReport());

    const TGxPageLayout &layout = Report().PageLayout();
    EXPECT_EQ(layout.PageWidth(), 794);
    EXPECT_EQ(layout.PageHeight(), 1123);
    EXPECT_EQ(layout.ClientHeight(), 1027);
    ASSERT_EQ(Report().PageCount(), 3);
    EXPECT_EQ(PiecesOf(Page(0)), (std::vector<TPiece>{{0, 0, 3, 51, 1, 1}}));
    EXPECT_EQ(PieceOf(Body(1)), (TPiece{0, 0, 3, 51, 1, 52}));
    // The third page takes what is left: 120 - 2 * 51 = 18 rows, from row 1 + 102 = 103.
    EXPECT_EQ(PieceOf(Body(2)), (TPiece{0, 0, 3, 18, 1, 103}));
    // A pixel is 15 twips at 96 dpi, so 20 pixels are 300.
    EXPECT_EQ(Report().Heights().GetTwips(7), 300);
    // These two lists are indexed as the grid is, so they include column 0 and row 0.
    EXPECT_EQ(Report().Widths().Count(), 4);
    EXPECT_EQ(Report().Heights().Count(), 121);
}

TEST_F(TGxCustomGridPrinterTest, a_row_or_column_larger_than_the_client_area_is_alone_and_cut_to_it)
{
    // The client area is 698 x 1027 pixels, so row 5 and column 2 each exceed it. Columns 1, 2 and
    // 3 become three bands, and so rows 1 to 4 fill pages 0 to 2, row 5 fills pages 3 to 5 and row
    // 6 starts on page 6.
    Grid.SetRowHeights(5, 1200);
    Grid.SetColWidths(2, 800);

    Printer.BuildReport();

    ASSERT_GE(Report().PageCount(), 6);
    EXPECT_EQ(PieceOf(Body(0)), (TPiece{0, 0, 1, 4, 1, 1}));
    EXPECT_EQ(PieceOf(Body(1)), (TPiece{0, 0, 1, 4, 2, 1}));
    EXPECT_EQ(PieceOf(Body(2)), (TPiece{0, 0, 1, 4, 3, 1}));
    EXPECT_EQ(PieceOf(Body(3)), (TPiece{0, 0, 1, 1, 1, 5}));
    // The report's print sizes go by grid index, here row 5 and column 2. The page's own sizes
    // below go by position on the page, so the same cut row and column are at 0.
    EXPECT_EQ(Report().PrintHeights().GetItem(5), 1027);
    EXPECT_EQ(Report().PrintWidths().GetItem(2), 698);
    EXPECT_EQ(Page(4).Heights().GetSize(0), 1027);
    EXPECT_EQ(Page(4).Widths().GetSize(0), 698);
    EXPECT_EQ(PieceOf(Body(6)), (TPiece{0, 0, 1, 51, 1, 6}));
}

TEST_F(TGxCustomGridPrinterTest, pages_are_numbered_across_first)
{
    // Two columns of 400 do not fit into 698, so each of the three gets a band of its own: 3 bands
    // across times 3 down.
    Grid.SetDefaultColWidth(400);

    Printer.BuildReport();

    ASSERT_EQ(Report().PageCount(), 9);
    for (int page = 0; page < 9; ++page) {
        SCOPED_TRACE(page);
        EXPECT_EQ(Body(page).GridCol, 1 + page % 3);
        EXPECT_EQ(Body(page).GridRow, 1 + page / 3 * 51);
    }
    // The answer counts pages from 1, unlike GetPage. Cell 3,60 is in the third column band and
    // the second row band, page index 5, and is reported as 6. Cells that are not printed, such as
    // the fixed corner or a row past 120, give -1.
    EXPECT_EQ(Printer.GridCellInPageIndex(2, 1), 2);
    EXPECT_EQ(Printer.GridCellInPageIndex(3, 60), 6);
    EXPECT_EQ(Printer.GridCellInPageIndex(0, 0), -1);
    EXPECT_EQ(Printer.GridCellInPageIndex(1, 121), -1);
}

TEST_F(TGxCustomGridPrinterTest, a_page_break_ends_a_band_before_its_row_but_not_on_a_bands_first_row)
{
    const struct
    {
        int BreakRow;
        // A break before row 5 leaves rows 1 to 4. Rows 1 and 52 begin a band anyway, and
        // honouring the break there would make an empty band.
        int FirstBandRows;
    } cases[] = {{5, 4}, {1, 51}, {52, 51}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.BreakRow);
        // This grid dies at the end of the round while the fixture's printer lives on; the printer
        // drops a grid that is destroyed.
        TGxCustomGrid grid;
        grid.SetDefaultRowHeight(20);
        grid.SetRowCount(121);
        grid.SetColCount(2);
        grid.GetRowObject(c.BreakRow).SetOption(roPageBreak, true);
        Printer.SetGrid(&grid);

        Printer.BuildReport();

        EXPECT_EQ(Body(0).RowCount, c.FirstBandRows);
        EXPECT_EQ(Body(1).GridRow, 1 + c.FirstBandRows);
    }
}

TEST_F(TGxCustomGridPrinterTest, a_row_count_per_page_counts_visible_rows_only)
{
    Grid.SetRowVisible(3, false);
    Grid.SetRowVisible(7, false);
    Printer.PageRowCount = 10;

    Printer.BuildReport();

    // Ten visible rows span rows 1 to 12, because hidden rows 3 and 7 stay in the piece. The 118
    // visible rows then need 12 pages.
    EXPECT_EQ(PieceOf(Body(0)), (TPiece{0, 0, 3, 12, 1, 1}));
    EXPECT_EQ(PieceOf(Body(1)), (TPiece{0, 0, 3, 10, 1, 13}));
    EXPECT_EQ(Report().PageCount(), 12);
}

TEST_F(TGxCustomGridPrinterTest, a_column_count_per_page_counts_hidden_columns_too)
{
    Grid.SetColCount(8);
    Grid.SetColVisible(2, false);
    // Hidden column 2 uses up one of the three places, so the first page shows two columns and the
    // second starts at column 4. PageRowCount differs here, as it skips hidden rows.
    Printer.PageColCount = 3;

    Printer.BuildReport();

    EXPECT_EQ(PieceOf(Body(0)), (TPiece{0, 0, 3, 51, 1, 1}));
    EXPECT_EQ(PieceOf(Body(1)), (TPiece{0, 0, 3, 51, 4, 1}));
    EXPECT_EQ(PieceOf(Body(2)), (TPiece{0, 0, 1, 51, 7, 1}));
}

TEST_F(TGxCustomGridPrinterTest, top_titles_repeat_from_the_second_band_unless_asked_on_the_first)
{
    TGxPrintGridRange &range = Printer.PrintRange();
    range.SetIsPrintAll(false);
    // The body starts below the title rows 1 and 2, so they appear as titles and not as body rows
    // as well.
    range.TopRow = 3;
    range.TopTitleRow = 1;
    range.TopTitleRowCount = 2;

    Printer.BuildReport();

    EXPECT_EQ(PiecesOf(Page(0)), (std::vector<TPiece>{{0, 0, 3, 51, 1, 3}}));
    // The titles take their room from the band: 2 title rows leave 49 for the body, which goes on
    // at 3 + 51 = 54.
    EXPECT_EQ(PiecesOf(Page(1)), (std::vector<TPiece>{{0, 0, 3, 2, 1, 1}, {0, 2, 3, 49, 1, 54}}));
    range.IsPrintTopTitleRowInFirstPage = true;
    Printer.BuildReport();
    EXPECT_EQ(PiecesOf(Page(0)), (std::vector<TPiece>{{0, 0, 3, 2, 1, 1}, {0, 2, 3, 49, 1, 3}}));
}

TEST_F(TGxCustomGridPrinterTest, a_page_with_all_four_titles_holds_nine_pieces_in_order)
{
    // Columns 3 to 5 and rows 3 to 7 are the body; the rows and columns before them serve as
    // titles.
    Grid.SetColCount(6);
    Grid.SetRowCount(8);
    TGxPrintGridRange &range = Printer.PrintRange();
    range.SetIsPrintAll(false);
    range.LeftCol = 3;
    range.TopRow = 3;
    range.TopTitleRow = 1;
    range.TopTitleRowCount = 1;
    range.BottomTitleRow = 2;
    range.BottomTitleRowCount = 1;
    range.LeftTitleCol = 1;
    range.LeftTitleColCount = 1;
    range.RightTitleCol = 2;
    range.RightTitleColCount = 1;
    range.IsPrintTopTitleRowInFirstPage = true;
    range.IsPrintLeftTitleColInFirstPage = true;

    Printer.BuildReport();

    ASSERT_EQ(Report().PageCount(), 1);
    // The order is top left corner, left, top, body, right, bottom, then the bottom right, top
    // right and bottom left corners. With titles the body is no longer piece 0, so Body() does not
    // find it here.
    EXPECT_EQ(PiecesOf(Page(0)), (std::vector<TPiece>{
                                     {0, 0, 1, 1, 1, 1},
                                     {0, 1, 1, 5, 1, 3},
                                     {1, 0, 3, 1, 3, 1},
                                     {1, 1, 3, 5, 3, 3},
                                     {4, 1, 1, 5, 2, 3},
                                     {1, 6, 3, 1, 3, 2},
                                     {4, 6, 1, 1, 2, 2},
                                     {4, 0, 1, 1, 2, 1},
                                     {0, 6, 1, 1, 1, 2},
                                 }));
    // One left title, three body columns and one right title make 5; one top row, five body rows
    // and one bottom row make 7.
    EXPECT_EQ(Page(0).Widths().Count(), 5);
    EXPECT_EQ(Page(0).Heights().Count(), 7);
    range.BottomTitleRowCount = 0;
    range.RightTitleColCount = 0;
    // Without the left title the body moves to page column 0, while the top title still holds page
    // row 0.
    range.IsPrintLeftTitleColInFirstPage = false;
    Printer.BuildReport();
    EXPECT_EQ(PiecesOf(Page(0)), (std::vector<TPiece>{{0, 0, 3, 1, 3, 1}, {0, 1, 3, 5, 3, 3}}));
}

TEST_F(TGxCustomGridPrinterTest, the_selection_or_an_explicit_range_is_what_prints)
{
    Grid.Selection().Select(QRect(QPoint(2, 4), QPoint(3, 9)), false);
    Printer.PrintRange().SetIsPrintSelection(true);

    Printer.BuildReport();

    // Columns 2 to 3 and rows 4 to 9, both ends included, give 2 by 6.
    EXPECT_EQ(PiecesOf(Page(0)), (std::vector<TPiece>{{0, 0, 2, 6, 2, 4}}));
    // Turning the selection off does not bring back printing everything: the explicit numbers set
    // next decide.
    Printer.PrintRange().SetIsPrintSelection(false);
    Printer.PrintRange().LeftCol = 2;
    // Nine columns from column 2 run past the grid's last column, 3, so the range is cut to 2.
    Printer.PrintRange().ColCount = 9;
    Printer.PrintRange().TopRow = 100;
    Printer.PrintRange().RowCount = 5;
    Printer.BuildReport();
    EXPECT_EQ(PiecesOf(Page(0)), (std::vector<TPiece>{{0, 0, 2, 5, 2, 100}}));
}

TEST_F(TGxCustomGridPrinterTest, a_page_too_small_for_the_grid_or_its_titles_is_refused_by_name)
{
    const struct
    {
        const char *Case;
        std::function<void(TGxGridPrinter &, TGxCustomGrid &)> Arrange;
        QString Message;
    } cases[] = {
        {"no client height",
         [](TGxGridPrinter &APrinter, TGxCustomGrid &) {
             // 150 + 150 mm is more than the 297 mm of an A4 sheet.
             APrinter.Margins().SetByIndex(msTop, 150);
             APrinter.Margins().SetByIndex(msBottom, 150);
         },
         QStringLiteral("有效页面高度太小，无法打印")},
        {"no client width",
         [](TGxGridPrinter &APrinter, TGxCustomGrid &) {
             // 105 + 105 mm uses up exactly the 210 mm of the sheet, and a width of nothing is
             // refused too.
             APrinter.Margins().SetByIndex(msLeft, 105);
             APrinter.Margins().SetByIndex(msRight, 105);
         },
         QStringLiteral("有效页面宽度太小，无法打印")},
        {"title rows",
         [](TGxGridPrinter &APrinter, TGxCustomGrid &) {
             APrinter.PrintRange().TopTitleRow = 1;
             // 47 rows of 20 are 940 pixels, which would fit the fixture's 1027. This printer
             // keeps its default header and footer margins, which leave less.
             APrinter.PrintRange().TopTitleRowCount = 47;
             APrinter.PrintRange().IsPrintTopTitleRowInFirstPage = true;
         },
         QStringLiteral("标题行设置不合适，总高度超出了一页纸的高度")},
        {"title columns",
         [](TGxGridPrinter &APrinter, TGxCustomGrid &AGrid) {
             // 700 pixels is just over the client width of 698. An ordinary column this wide would
             // be cut to fit, but a title column is refused.
             AGrid.SetColWidths(2, 700);
             APrinter.PrintRange().RightTitleCol = 2;
             APrinter.PrintRange().RightTitleColCount = 1;
         },
         QStringLiteral("标题列设置不合适，总宽度超出了一页纸的宽度")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Case);
        TGxCustomGrid grid;
        grid.SetDefaultRowHeight(20);
        grid.SetColCount(4);
        grid.SetRowCount(121);
        // A fresh grid and printer for each case keep one case's margins and titles out of the
        // next.
        TGxGridPrinter printer;
        printer.SetGrid(&grid);
        c.Arrange(printer, grid);

        const auto error = quilltest::Raised<EPlainError>([&printer] { printer.BuildReport(); });

        ASSERT_TRUE(error);
        EXPECT_EQ(error->Message(), c.Message);
    }
}

TEST_F(TGxCustomGridPrinterTest, without_a_grid_a_build_and_a_page_count_are_refused)
{
    TGxGridPrinter printer;

    const auto build = quilltest::Raised<EPlainError>([&printer] { printer.BuildReport(); });
    const auto count = quilltest::Raised<EPlainError>([&printer] { printer.PageCount(); });

    ASSERT_TRUE(build && count);
    // The two calls word the same failure differently, so the texts tell which of them refused.
    EXPECT_EQ(build->Message(), "Don't Assign Grid");
    EXPECT_EQ(count->Message(), "not assigned grid");
    {
        TGxCustomGrid grid;
        grid.SetColCount(3);
        grid.SetRowCount(3);
        printer.SetGrid(&grid);
        EXPECT_EQ(printer.PageCount(), 1);
    }
    // The grid went out of scope above, and the printer must not keep a pointer to it.
    EXPECT_EQ(printer.Grid(), nullptr);
}

TEST_F(TGxCustomGridPrinterTest, the_page_count_builds_only_when_there_are_no_pages)
{
    EXPECT_EQ(Printer.PageCount(), 3);

    Grid.SetRowCount(11);
    // The pages of the first build are still there, so the count stays at 3 although ten rows
    // would fit on one page. A caller that changes the grid has to clear or rebuild before it
    // counts.
    EXPECT_EQ(Printer.PageCount(), 3);
    Printer.Clear();
    EXPECT_EQ(Printer.PageCount(), 1);
}

TEST_F(TGxCustomGridPrinterTest, an_automatic_page_height_is_the_margins_and_the_rows_on_a_custom_paper)
{
    Grid.SetRowCount(11);
    Printer.Margins().SetByIndex(msHeader, 12.7);
    Printer.Margins().SetByIndex(msFooter, 12.7);
    Printer.AutoPageHeight = true;

    Printer.BuildReport();

    EXPECT_EQ(Printer.PaperSize, 256);
    // Top, bottom, header and footer margins of 12.7 mm are half an inch each, 2 inches together.
    // Ten rows of 20 pixels add 200 / 96 inch, which makes about 103.7 mm.
    EXPECT_DOUBLE_EQ(Printer.PaperHeightMM, (2.0 + 200.0 / 96) * 25.4);
    EXPECT_DOUBLE_EQ(Printer.PaperWidthMM, 210);
    EXPECT_EQ(Report().PageLayout().ClientHeight(), 200);
    ASSERT_EQ(Report().PageCount(), 1);
    EXPECT_EQ(Body(0).RowCount, 10);
    Printer.Orientation = poLandscape;
    Printer.BuildReport();
    // For landscape the computed height goes into the width field, as the fields describe the
    // sheet before it is turned.
    EXPECT_DOUBLE_EQ(Printer.PaperWidthMM, (2.0 + 200.0 / 96) * 25.4);
}

TEST_F(TGxCustomGridPrinterTest, a_standard_paper_takes_its_millimetres_and_landscape_turns_it)
{
    Printer.PaperSize = 8;
    Printer.Orientation = poLandscape;

    Printer.BuildReport();

    // The fields keep the upright sheet, and the turn shows in the layout: 420 mm across is 1587
    // pixels.
    EXPECT_EQ(Printer.PaperWidthMM, 297);
    EXPECT_EQ(Printer.PaperHeightMM, 420);
    EXPECT_EQ(Report().PageLayout().PageWidth(), 1587);
    EXPECT_EQ(Report().PageLayout().PageHeight(), 1123);
    Printer.PaperSize = 500;
    Printer.PaperWidthMM = 100;
    Printer.BuildReport();
    // Code 500 has no standard size to put in, so the width set by hand stays.
    EXPECT_EQ(Printer.PaperWidthMM, 100);
}

TEST_F(TGxCustomGridPrinterTest, extending_to_the_page_height_fills_the_last_page_with_default_rows)
{
    Grid.SetRowCount(11);
    Printer.SetExtendGridToPageHeidht(true);

    Printer.BuildReport();

    ASSERT_EQ(Report().PageCount(), 1);
    // The ten real rows use 200 pixels, and 41 default rows fit into the other 827. A piece can
    // therefore name rows the grid does not have.
    EXPECT_EQ(PieceOf(Body(0)), (TPiece{0, 0, 3, 51, 1, 1}));
}

TEST_F(TGxCustomGridPrinterTest, extending_past_rows_of_no_height_ends_the_band)
{
    TGxCustomGrid grid;
    grid.SetColCount(2);
    grid.SetRowCount(11);
    // Filler rows take the default height. At 0 they would never use up the page, so the filling
    // has to stop by itself and leave the 10 real rows.
    grid.SetDefaultRowHeight(0);
    for (int row = 1; row < 11; ++row)
        grid.SetRowHeights(row, 20);
    Printer.SetGrid(&grid);
    Printer.SetExtendGridToPageHeidht(true);

    Printer.BuildReport();

    ASSERT_EQ(Report().PageCount(), 1);
    EXPECT_EQ(Body(0).RowCount, 10);
}

TEST_F(TGxCustomGridPrinterTest, a_zoom_scales_the_rows_into_the_page)
{
    Printer.Zoom = 50;

    Printer.BuildReport();

    // At half size a row is 10 pixels, and 1027 / 10 gives 102 whole rows.
    EXPECT_EQ(Body(0).RowCount, 102);
    EXPECT_EQ(Page(0).Heights().GetSize(0), 10);
}

TEST_F(TGxCustomGridPrinterTest, a_rebuild_gives_sizes_and_margins_back_to_the_grid_first)
{
    Printer.BuildReport();
    // Page positions count from 0 and the body starts at 1, so page column 1 is grid column 2 and
    // page row 0 is grid row 1.
    Page(0).Widths().SetSize(1, 80);
    Page(0).Heights().SetSize(0, 30);
    // Logic margins are in inches and the printer's in millimetres: 1.0 becomes 25.4, or 96
    // pixels.
    Report().PageLayout().SetLogicMargin(msLeft, 1.0);
    Report().PageLayout().SetVertAlignCenter(true);

    Report().ReBuildPages();

    EXPECT_EQ(Grid.GetColWidths(2), 80);
    EXPECT_EQ(Grid.GetRowHeights(1), 30);
    EXPECT_EQ(Grid.GetRowHeights(2), 20);
    EXPECT_DOUBLE_EQ(Printer.Margins().GetByIndex(msLeft), 25.4);
    EXPECT_TRUE(Printer.CenterVertAlign);
    EXPECT_EQ(Report().PageLayout().LeftMargin(), 96);
    // Shows that the pages were cut after the new height reached the grid: 30 + 49 * 20 = 1010
    // fits into 1027, and one more row would not.
    EXPECT_EQ(Body(0).RowCount, 50);
}

TEST_F(TGxCustomGridPrinterTest, a_data_grid_gives_its_page_setup_and_takes_back_what_the_preview_changed)
{
    TVornDataGrid grid;
    grid.SetDefaultRowHeight(20);
    grid.SetRowCount(121);
    grid.SetColCount(3);
    TVornSheetPageSetup &setup = grid.PageSetup();
    setup.PageRowCount = 7;
    setup.StartPageNumber = 4;
    setup.DocumentName = QStringLiteral("清单");
    Printer.SetGrid(&grid);
    // The grid's page setup overrides this, and the report ends up at 100. The document name set
    // next is kept, even though the setup has one too.
    Printer.Zoom = 80;
    Printer.DocumentName = QStringLiteral("打印机");

    Printer.BuildReport();

    EXPECT_EQ(Body(0).RowCount, 7);
    EXPECT_EQ(Printer.StartPageNumber(), 4);
    EXPECT_EQ(Report().StartPageNo, 4);
    EXPECT_EQ(Report().DocumentName, "打印机");
    EXPECT_EQ(Report().Zoom(), 100);
    EXPECT_EQ(Report().GridLineTwips, 8);
    // The setup's header margin also replaces the 0 from SetUp.
    EXPECT_DOUBLE_EQ(Printer.Margins().GetByIndex(msHeader), 12.7);
    Report().PageLayout().SetLogicMargin(msTop, 1.0);
    // These changes follow a build, so the rebuild carries them back to the grid's setup instead
    // of overwriting them with it.
    Printer.Zoom = 50;
    Printer.Orientation = poLandscape;
    Report().ReBuildPages();
    EXPECT_DOUBLE_EQ(setup.Margins().GetByIndex(msTop), 25.4);
    EXPECT_EQ(setup.Zoom, 50);
    EXPECT_EQ(setup.Orientation, poLandscape);
    Printer.IsUseGridPageSetup = false;
    // The 7 rows per page taken from the setup have to be cleared here, or they would go on
    // limiting the page after the setup is switched off.
    Printer.PageRowCount = 0;
    Printer.BuildReport();
    EXPECT_GT(Body(0).RowCount, 7);
}

TEST_F(TGxCustomGridPrinterTest, report_events_reach_the_printers_handlers)
{
    int before = 0;
    std::vector<int> begun, ended;
    Printer.OnBeforeBuildReport = [&](TGxCustomGridPrinter &ASender, TGxPrintReport &AReport) {
        EXPECT_EQ(&ASender, &Printer);
        EXPECT_EQ(&AReport, &Report());
        ++before;
    };
    Printer.OnBeginPage = [&](TGxCustomGridPrinter &, TGxPrintReport &, int APage) { begun.push_back(APage); };
    Printer.OnEndPage = [&](TGxCustomGridPrinter &, TGxPrintReport &, int APage) { ended.push_back(APage); };

    Printer.BuildReport();
    // The test raises the page events itself. The lists end up holding just page 2, so the build
    // alone begins and ends no page.
    Report().OnBeginPage(Report(), 2);
    Report().OnEndPage(Report(), 2);

    EXPECT_EQ(before, 1);
    EXPECT_EQ(begun, std::vector<int>{2});
    EXPECT_EQ(ended, std::vector<int>{2});
}

TEST_F(TGxCustomGridPrinterTest, the_report_title_is_added_on_first_use)
{
    // The first call creates the title and later calls return the same object, so asking twice
    // leaves one title in the list.
    TGxReportTitle &title = Printer.ReportTitle();

    EXPECT_EQ(&Printer.ReportTitle(), &title);
    EXPECT_EQ(Printer.ReportTitles().Count(), 1);
    EXPECT_TRUE(Printer.PrintGridLines());
    EXPECT_EQ(Printer.GridLineTwips(), 8);
}

} // namespace
