// The print report model: page layout arithmetic, the twips size lists,
// a page's pieces and its size lists.

#include "Exception.h"
#include "GxPageLayout.h"
#include "GxPrintPage.h"
#include "GxPrintReport.h"
#include "GxSizeList2.h"
#include "Screen.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// Pins the screen at 96 pixels per inch for each test and sets the pin to 0 afterwards, so one
// test's resolution doesn't carry into the next. The pixel figures below hold only at 96 ppi,
// where one pixel is 1440 / 96 = 15 twips.
class TGxPrintReportTest : public ::testing::Test
{
protected:
    void SetUp() override { plat::PinPixelsPerInch(96); }
    void TearDown() override { plat::PinPixelsPerInch(0); }
};

// The logical page of 8.27 x 11.69 inches gives 793.92 and 1122.24 pixels, rounded to 794 and
// 1122. The header and footer bands lie inside the page margins, so the client area starts at 48 +
// 48 = 96 and ends at 1122 - 48 - 48 = 1026.
TEST_F(TGxPrintReportTest, a_new_layout_at_96_ppi_is_A4_with_margins_of_48_pixels)
{
    TGxPrintReport report;
    const TGxPageLayout &layout = report.PageLayout();

    EXPECT_EQ(layout.PageWidth(), 794);
    EXPECT_EQ(layout.PageHeight(), 1122);
    for (int side = 0; side < GxMarginSideCount; ++side)
        EXPECT_EQ(layout.Margin(TGxMarginSide(side)), 48) << side;
    EXPECT_EQ(layout.ClientRect(), (plat::TRect{48, 96, 746, 1026}));
    EXPECT_EQ(layout.ClientWidth(), 698);
    EXPECT_EQ(layout.ClientHeight(), 930);
    EXPECT_EQ(layout.HeaderRect(), (plat::TRect{48, 48, 746, 96}));
    EXPECT_EQ(layout.FooterRect(), (plat::TRect{48, 1026, 746, 1074}));
    EXPECT_TRUE(layout.HorzAlignCenter());
    EXPECT_FALSE(layout.VertAlignCenter());
}

// The header and footer margins are band heights measured inward from the top and bottom margins,
// not from the page edge: the header line is at 48 + 24 = 72 and the footer line at 1122 - 48 - 12
// = 1062.
TEST_F(TGxPrintReportTest, margin_lines_lie_on_the_margins_and_the_bands_edges)
{
    TGxPageLayout layout;
    layout.SetPixedsPerInch(96, 96);
    layout.SetMargin(msHeader, 24);
    layout.SetMargin(msFooter, 12);
    const struct
    {
        TGxMarginSide Side;
        int Pos;
        bool Horz;
    } cases[] = {
        {msLeft, 48, false},  {msTop, 48, true},     {msRight, 746, false},
        {msBottom, 1074, true}, {msHeader, 72, true}, {msFooter, 1062, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(int(c.Side));
        EXPECT_EQ(layout.GetMarginLinePos(c.Side), c.Pos);
        EXPECT_EQ(TGxPageLayout::IsHorz(c.Side), c.Horz);
    }
}

// The low resolutions of 2 across and 4 down put products exactly on a half without floating point
// error: 1.25 * 2 = 2.5 goes down to 2, while 0.75 * 2 = 1.5 goes up to 2. Rounding halves away
// from zero would give 3 for the first and 1 for 0.125 * 4.
TEST_F(TGxPrintReportTest, pixel_margins_round_halves_to_even)
{
    TGxPageLayout layout;
    layout.SetPixedsPerInch(2, 4);
    const struct
    {
        double Inches;
        int Left;
        int Top;
    } cases[] = {{1.25, 2, 5}, {0.75, 2, 3}, {0.375, 1, 2}, {0.125, 0, 0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Inches);
        layout.SetLogicMargin(msLeft, c.Inches);
        layout.SetLogicMargin(msTop, c.Inches);

        EXPECT_EQ(layout.LeftMargin(), c.Left);
        EXPECT_EQ(layout.TopMargin(), c.Top);
    }
}

// Converting a double outside int's range, or NaN, is undefined in C++, so the layout has to
// settle these values before the cast: NaN becomes 0 and the others stop at the nearest int limit.
TEST_F(TGxPrintReportTest, sizes_no_int_can_hold_end_at_its_edges_and_no_number_at_0)
{
    TGxPageLayout layout;

    layout.SetLogicMargin(msLeft, std::nan(""));
    layout.SetLogicPageWidth(1e300);
    layout.SetLogicPageHeight(-1e300);

    EXPECT_EQ(layout.LeftMargin(), 0);
    EXPECT_EQ(layout.PageWidth(), std::numeric_limits<int>::max());
    EXPECT_EQ(layout.PageHeight(), std::numeric_limits<int>::min());
}

// Width and height are exchanged only when the orientation changes, so the repeated call must not
// turn the page back to 8.27 wide. The copy's own margin of 1 inch shows that Assign overwrites
// what was set before.
TEST_F(TGxPrintReportTest, landscape_swaps_the_page_once_and_assign_takes_the_orientation)
{
    TGxPageLayout layout;

    layout.SetOrientation(poLandscape);
    layout.SetOrientation(poLandscape);

    EXPECT_DOUBLE_EQ(layout.LogicPageWidth(), 11.69);
    EXPECT_DOUBLE_EQ(layout.LogicPageHeight(), 8.27);
    TGxPageLayout copy;
    copy.SetLogicMargin(msLeft, 1);
    copy.Assign(layout);
    EXPECT_EQ(copy.Orientation(), poLandscape);
    EXPECT_DOUBLE_EQ(copy.LogicPageWidth(), 11.69);
    EXPECT_DOUBLE_EQ(copy.LogicMargin(msLeft), 0.5);
}

// The list stores each size as its difference from the default: 20 pixels are 20 * 15 = 300 twips,
// held as 300 - 255 = 45, and the unset row 4 reads as the default. Zoom and resolution change
// only the pixels read back: 20 at 100%, 10 at 50%, and 20 again once 192 ppi doubles them.
TEST_F(TGxPrintReportTest, a_20_pixel_row_is_300_twips_and_prints_by_the_zoom)
{
    TGxPrintReport report;
    report.Heights().SetDefaultTwipsValue(255);
    report.Heights().SetPixels(3, 20);

    EXPECT_EQ(report.Heights().GetTwips(3), 300);
    EXPECT_EQ(report.Heights().GetItem(3), 45);
    EXPECT_EQ(report.Heights().GetTwips(4), 255);
    EXPECT_EQ(report.Heights().GetPixels(3), 20);
    report.SetZoom(50);
    EXPECT_EQ(report.Heights().GetPixels(3), 10);
    report.SetPixelsPerInchY(192);
    EXPECT_EQ(report.Heights().GetPixels(3), 20);
    EXPECT_EQ(report.PageLayout().PixelsPerInchY(), 192);
}

// Setting divides by the scale and reading multiplies by it: 30 / 1.5 = 20 pixels are 300 twips,
// and 7 / 1.5 * 15 = 70 twips come back as 7. SummTo includes the index it is given, hence 30 + 7
// = 37.
TEST_F(TGxPrintReportTest, pixels_set_at_a_scale_come_back_at_that_scale)
{
    TGxSizeList2 list(false);
    list.SetScale(1.5);

    list.SetPixels(0, 30);
    list.SetPixels(1, 7);

    EXPECT_EQ(list.GetTwips(0), 300);
    EXPECT_EQ(list.GetPixels(0), 30);
    EXPECT_EQ(list.GetTwips(1), 70);
    EXPECT_EQ(list.GetPixels(1), 7);
    EXPECT_EQ(list.SummTo(1), 37);
    EXPECT_EQ(list.SummTo(1, 0), 0);
}

// The range maps page columns 0 and 1 to grid columns 5 and 6. The override of 25 shows in
// GetSize, while SumAll still adds the report's own widths, 40 + 60. SetSize on the page writes
// through to the report's list. Clear drops the pages and the overrides but keeps the widths, and
// the page reference isn't used after it.
TEST_F(TGxPrintReportTest, a_print_override_is_the_size_of_a_page_column_but_not_in_its_sum)
{
    TGxPrintReport report;
    report.Widths().SetPixels(5, 40);
    report.Widths().SetPixels(6, 60);
    TGxPrintPage &page = report.NewPage();
    page.AddRange(0, 0, 2, 1, 5, 0);

    report.AdjustPrintWidth(6, 25);

    EXPECT_EQ(page.Widths().GetSize(0), 40);
    EXPECT_EQ(page.Widths().GetSize(1), 25);
    EXPECT_EQ(page.Widths().SumAll(), 100);
    page.Widths().SetSize(0, 45);
    EXPECT_EQ(report.Widths().GetPixels(5), 45);
    report.Clear();
    EXPECT_EQ(report.PageCount(), 0);
    EXPECT_EQ(report.PrintWidths().GetItem(6), 0);
    EXPECT_EQ(report.Widths().GetPixels(6), 60);
}

// A zero or negative cell count is refused with -1 before anything is stored, so neither size list
// grows to make room for the range.
TEST_F(TGxPrintReportTest, a_range_with_no_cells_adds_nothing)
{
    TGxPrintReport report;
    TGxPrintPage &page = report.NewPage();

    EXPECT_EQ(page.AddRange(0, 0, 0, 3, 1, 1), -1);
    EXPECT_EQ(page.AddRange(0, 0, 3, 0, 1, 1), -1);
    EXPECT_EQ(page.AddRange(0, 0, -1, 3, 1, 1), -1);

    EXPECT_EQ(page.RangeCount(), 0);
    EXPECT_EQ(page.Widths().Count(), 0);
    EXPECT_EQ(page.Heights().Count(), 0);
}

// Three columns from page column 1 map to grid columns 10 to 12, and two rows from page row 2 to
// grid rows 20 and 21. Page column 0 lies before the range, yet it counts towards the 4 columns
// and reports grid index 0. Indexes past the end raise EListError instead of returning a default.
TEST_F(TGxPrintReportTest, a_range_covers_its_cells_up_to_but_not_including_its_far_edges)
{
    TGxPrintReport report;
    TGxPrintPage &page = report.NewPage();

    EXPECT_EQ(page.AddRange(1, 2, 3, 2, 10, 20), 0);

    EXPECT_EQ(page.Widths().Count(), 4);
    EXPECT_EQ(page.Widths().GetGridIndex(0), 0);
    EXPECT_EQ(page.Widths().GetGridIndex(3), 12);
    EXPECT_EQ(page.Heights().GetGridIndex(2), 20);
    EXPECT_TRUE(page.IsGridCellInPage(10, 20));
    EXPECT_TRUE(page.IsGridCellInPage(12, 21));
    EXPECT_FALSE(page.IsGridCellInPage(13, 20));
    EXPECT_FALSE(page.IsGridCellInPage(10, 22));
    EXPECT_FALSE(page.IsGridCellInPage(9, 20));
    EXPECT_THROW(page.Widths().GetGridIndex(4), EListError);
    EXPECT_THROW(page.GetRange(1), EListError);
    EXPECT_THROW(report.GetPage(1), EListError);
}

// The free width is 698 - 201 = 497, whose half of 248.5 becomes 248. CalcLeft past the last
// column stops at the total width. With centring off in a direction, the offset is 0.
TEST_F(TGxPrintReportTest, centring_offsets_halve_the_free_client_space_toward_zero)
{
    TGxPrintReport report;
    report.Widths().SetCount(2);
    report.Widths().SetPixels(0, 101);
    report.Widths().SetPixels(1, 100);
    TGxPrintPage &page = report.NewPage();
    page.AddRange(0, 0, 2, 1, 0, 0);

    EXPECT_EQ(page.GridOffsetX(), (698 - 201) / 2);
    EXPECT_EQ(report.GridOffsetX(), 248);
    EXPECT_EQ(report.CalcLeft(1), 101);
    EXPECT_EQ(report.CalcLeft(9), 201);
    EXPECT_EQ(page.GridOffsetY(), 0);
    report.PageLayout().SetHorzAlignCenter(false);
    EXPECT_EQ(page.GridOffsetX(), 0);
    report.PageLayout().SetVertAlignCenter(true);
    // The client area now starts at 1000 + 48 = 1048, below its end at 1026. The offset follows
    // the negative height to -11 and isn't held at 0.
    report.PageLayout().SetMargin(msTop, 1000);
    EXPECT_EQ(report.GridOffsetY(), (1026 - 1048) / 2);
}

// The pages are compared by address after later insertions, so a page must stay where it is in
// memory while the report's list grows. A pointer that is not in the report gives -1.
TEST_F(TGxPrintReportTest, pages_are_inserted_where_asked_and_found_again)
{
    TGxPrintReport report;
    TGxPrintPage &first = report.NewPage();
    TGxPrintPage &last = report.NewPage();

    TGxPrintPage &middle = report.NewPage(1);

    EXPECT_EQ(report.PageCount(), 3);
    EXPECT_EQ(report.IndexOf(&first), 0);
    EXPECT_EQ(report.IndexOf(&middle), 1);
    EXPECT_EQ(report.IndexOf(&last), 2);
    EXPECT_EQ(report.IndexOf(nullptr), -1);
    EXPECT_EQ(&middle.Report(), &report);
}

TEST_F(TGxPrintReportTest, rebuilding_asks_the_handler_from_page_0)
{
    TGxPrintReport report;
    // Starts at a value no page has, so a handler that is never called fails the check at the end.
    int asked = -1;
    report.OnNeedBuild = [&asked](TGxPrintReport &, int AFromPage, int &ACurrentPage) {
        asked = AFromPage;
        EXPECT_EQ(ACurrentPage, 0);
    };

    report.ReBuildPages();

    EXPECT_EQ(asked, 0);
}

} // namespace
