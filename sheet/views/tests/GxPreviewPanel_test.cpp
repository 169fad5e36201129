/*
 * Tests the preview panel on two levels. The base panel gets blank pages of a fixed small size, so
 * the layout in columns, the frame and shadow, the keys and grab scrolling can be checked to the
 * pixel. The report panel shows a built report, where a press near a margin, column or row line
 * starts a drag, the move shifts the line within its limits, and the release writes the new size
 * to the layout or grid. Margin lines must be switched on for such a drag; without them a press
 * scrolls.
 */
#include "GxPreviewPanel.h"

#include "Exception.h"
#include "GxCustomGrid.h"
#include "GxCustomGridPrinter.h"
#include "GxPrintPage.h"
#include "GxPrintReport.h"
#include "GxPrintTestSupport.h"
#include "GxSheetDialogHooks.h"
#include "Screen.h"
#include "../../grid/tests/GxPinnedScreenTest.h"

#include <QtGui/QImage>
#include <QtGui/QWheelEvent>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QScrollBar>

#include <gtest/gtest.h>

namespace {

const QRgb PanelColor = qRgb(0xA4, 0xC3, 0xEB);

// Pages of 100 x 150 pixels, white.
class TGxSmallPagePanel : public TGxBasePreviewPanel
{
public:
    // Without scroll bars and border the client area is exactly the size given to resize, which
    // the expected widths below rely on.
    TGxSmallPagePanel()
    {
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        SetBorderStyle(bsNone);
        // A QImage made from a size has undefined content until it is filled.
        FPage.fill(Qt::white);
    }
    using TGxBasePreviewPanel::UpdatePageIndex;

    bool AskBaseImage = false;

protected:
    int GetPageWidth() const override { return 100; }
    int GetPageHeight() const override { return 150; }
    // The result is a reference, so the image must be a member and not a local. AskBaseImage sends
    // the call on to the base class instead.
    const QImage &GetPageImage(int APageIndex) override
    {
        return AskBaseImage ? TGxBasePreviewPanel::GetPageImage(APageIndex) : FPage;
    }

private:
    QImage FPage{100, 150, QImage::Format_RGB32};
};

class TGxBasePreviewPanelTest : public TGxPinnedScreenTest
{
protected:
    void SetUp() override
    {
        TGxPinnedScreenTest::SetUp();
        Panel.show();
    }
    void TearDown() override
    {
        // A test's message hook refers to a local variable of that test and must not stay behind.
        SheetMessageHook() = {};
        TGxPinnedScreenTest::TearDown();
    }

    QImage Rendered()
    {
        QImage image(Panel.viewport()->size(), QImage::Format_RGB32);
        // Black is neither the page nor the panel colour, so a spot left unpainted cannot pass for
        // one of them.
        image.fill(Qt::black);
        Panel.viewport()->render(&image);
        return image;
    }

    TGxSmallPagePanel Panel;
};

} // namespace

TEST_F(TGxBasePreviewPanelTest, columns_of_pages_fit_the_client_width_sharing_out_the_margins)
{
    const struct
    {
        // A margin is at least 20 and stands before, between and after the pages. 260 just holds
        // two columns, 2 * 100 + 3 * 20, and 259 falls back to one with (259 - 100) / 2 = 79. At
        // 300 the spare 100 makes three margins of 33. At 139 the share would be 19, so 20 is kept
        // even though the page no longer fits.
        int Width, Cols, Margin;
    } cases[] = {{300, 2, 33}, {260, 2, 20}, {259, 1, 79}, {140, 1, 20}, {139, 1, 20}, {119, 1, 20}, {50, 1, 20}, {500, 4, 20}};
    Panel.SetPageCount(5);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Width);

        Panel.resize(c.Width, 400);

        EXPECT_EQ(Panel.ClientWidth(), c.Width);
        EXPECT_EQ(Panel.ColCount(), c.Cols);
        EXPECT_EQ(Panel.HorzMargin(), c.Margin);
        // Rounded up, so that a last row partly filled counts: 5 pages in 2 columns make 3 rows.
        EXPECT_EQ(Panel.RowCount(), (5 + c.Cols - 1) / c.Cols);
        EXPECT_EQ(Panel.CellWidth(), 100 + c.Margin);
        // The vertical margin does not share out spare room; it stays at 20, so a cell is 150 + 20
        // high.
        EXPECT_EQ(Panel.CellHeight(), 170);
        EXPECT_EQ(Panel.MaxWidth(), Panel.CellWidth() * c.Cols + c.Margin);
        EXPECT_EQ(Panel.MaxHeight(), 170 * Panel.RowCount() + 20);
    }
}

TEST_F(TGxBasePreviewPanelTest, five_pages_two_a_row_fill_three_rows_the_sixth_cell_in_the_panel_colour)
{
    Panel.resize(300, 600);
    Panel.SetPageCount(5);

    const QImage image = Rendered();

    ASSERT_EQ(Panel.RowCount(), 3);
    const QPoint fifth = Panel.PageOrigin(4);
    EXPECT_EQ(fifth, QPoint(32, 2 * 170 + 20));
    EXPECT_EQ(image.pixel(fifth + QPoint(50, 75)), qRgb(255, 255, 255));
    // PageOrigin also gives a place for an index past the last page, here the empty sixth cell.
    // The second point would lie on the frame's corner, so it shows that no frame is drawn either.
    const QPoint sixth = Panel.PageOrigin(5);
    EXPECT_EQ(image.pixel(sixth + QPoint(50, 75)), PanelColor);
    EXPECT_EQ(image.pixel(sixth + QPoint(-1, -1)), PanelColor);
}

TEST_F(TGxBasePreviewPanelTest, a_page_has_a_one_pixel_black_frame_and_a_three_pixel_shadow)
{
    Panel.resize(300, 600);
    Panel.SetPageCount(5);

    const QImage image = Rendered();

    const QPoint o = Panel.PageOrigin(1);
    const QRgb black = qRgb(0, 0, 0);
    // Points are offsets from the page's top left pixel. The frame lies just outside, at -1, 100
    // and 150. The shadow follows at 101 to 103 on the right and 151 to 153 below, and starts 2
    // pixels in, so (101, 1) is still panel colour and (101, 2) is black.
    const struct
    {
        QPoint At;
        QRgb Color;
    } cases[] = {
        {{-1, -1}, black},   {{-1, 150}, black},  {{100, 0}, black},   {{-2, 10}, PanelColor},
        {{101, 1}, PanelColor}, {{101, 2}, black}, {{103, 153}, black}, {{104, 50}, PanelColor},
        {{1, 152}, PanelColor}, {{2, 152}, black},  {{50, 154}, PanelColor}, {{0, 0}, qRgb(255, 255, 255)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.At.x() << "," << c.At.y());
        EXPECT_EQ(image.pixel(o + c.At), c.Color);
    }
}

TEST_F(TGxBasePreviewPanelTest, page_keys_go_through_the_pages_and_stay_at_the_ends)
{
    // Narrow enough for one column, so a page step is also a row step of 170.
    Panel.resize(150, 200);
    Panel.SetPageCount(5);

    QTest::keyClick(&Panel, Qt::Key_End);
    EXPECT_EQ(Panel.PageIndex(), 4);
    QTest::keyClick(&Panel, Qt::Key_PageDown);
    EXPECT_EQ(Panel.PageIndex(), 4);
    // A page key leaves 10 pixels above the page: page 4 starts at 4 * 170 + 20 and the view at 4
    // * 170 + 10.
    EXPECT_EQ(Panel.TopPos(), 4 * 170 + 10);
    QTest::keyClick(&Panel, Qt::Key_PageUp);
    EXPECT_EQ(Panel.PageIndex(), 3);
    QTest::keyClick(&Panel, Qt::Key_Home);
    EXPECT_EQ(Panel.PageIndex(), 0);
    EXPECT_EQ(Panel.TopPos(), 10);
}

TEST_F(TGxBasePreviewPanelTest, up_and_down_keys_scroll_by_the_wheel_lines)
{
    Panel.resize(150, 200);
    Panel.SetPageCount(5);
    const int step = QApplication::wheelScrollLines() * 10;

    QTest::keyClick(&Panel, Qt::Key_Down);
    EXPECT_EQ(Panel.TopPos(), step);
    QTest::keyClick(&Panel, Qt::Key_Up);
    // One step down and two up: the second has nowhere to go and stops at 0.
    QTest::keyClick(&Panel, Qt::Key_Up);
    EXPECT_EQ(Panel.TopPos(), 0);
}

TEST_F(TGxBasePreviewPanelTest, the_next_rows_page_is_current_when_less_than_half_the_client_shows_of_it)
{
    Panel.resize(150, 200);
    Panel.SetPageCount(5);

    // Half the client is 100 and the second row starts at 170. From 70 it lies exactly 100 down
    // and page 0 stays current; from 71 it lies 99 down, in the upper half, and page 1 takes over.
    Panel.SetTopPos(70);
    EXPECT_EQ(Panel.PageIndex(), 0);
    Panel.SetTopPos(71);
    EXPECT_EQ(Panel.PageIndex(), 1);
    // A position far past the last row leaves the current page as it was.
    Panel.SetTopPos(100000);
    EXPECT_EQ(Panel.PageIndex(), 1);
    Panel.SetTopLeftPos(QPoint(-5, -5));
    EXPECT_EQ(Panel.TopLeftPos(), QPoint(0, 0));
    EXPECT_EQ(Panel.PageIndex(), 0);
}

TEST_F(TGxBasePreviewPanelTest, a_point_is_on_a_page_from_its_top_left_edge_and_right_cells_count_as_the_last_column)
{
    Panel.resize(300, 600);
    Panel.SetPageCount(5);
    const QPoint o = Panel.PageOrigin(3);
    const struct
    {
        QPoint At;
        int Index;
    } cases[] = {{o, 3}, {o + QPoint(99, 149), 3}, {o + QPoint(100, 0), -1}, {o - QPoint(1, 0), -1},
                 {Panel.PageOrigin(4) + QPoint(99, 0), 4}, {Panel.PageOrigin(5), -1}, {{2, 2}, -1}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Index);
        // Starting values that no answer gives, so that a miss must really write -1 into index.
        // The origin is checked for a hit only.
        QPoint origin(-7, -7);
        int index = 99;

        const bool onPage = Panel.PageAtPos(c.At.x(), c.At.y(), origin, index);

        EXPECT_EQ(onPage, c.Index >= 0);
        EXPECT_EQ(index, c.Index);
        if (onPage) {
            EXPECT_EQ(origin, Panel.PageOrigin(c.Index));
        }
    }
}

TEST_F(TGxBasePreviewPanelTest, a_press_grab_scrolls_by_the_opposite_of_the_mouse_movement)
{
    Panel.resize(150, 200);
    Panel.SetPageCount(5);
    // Starts away from the top. The mouse then goes 5 left and 50 up, so the view moves 5 right
    // and 50 down, to (5, 150).
    Panel.SetTopLeftPos(QPoint(0, 100));

    QTest::mousePress(Panel.viewport(), Qt::LeftButton, {}, QPoint(50, 150));
    QTest::mouseMove(Panel.viewport(), QPoint(45, 100));
    EXPECT_TRUE(Panel.ScrollDragging());
    QTest::mouseRelease(Panel.viewport(), Qt::LeftButton, {}, QPoint(45, 100));

    EXPECT_EQ(Panel.TopLeftPos(), QPoint(5, 150));
    EXPECT_FALSE(Panel.ScrollDragging());
}

TEST_F(TGxBasePreviewPanelTest, the_base_panel_has_no_page_image_of_its_own)
{
    QString shown;
    SheetMessageHook() = [&shown](const QString &AText) { shown = AText; };
    Panel.resize(150, 200);
    Panel.SetPageCount(1);
    Panel.AskBaseImage = true;

    // Painting is what asks for the page image, so rendering is enough to bring the message up;
    // the picture itself is not needed.
    Rendered();

    EXPECT_EQ(shown, "need override GetPageImage function");
}

namespace {

// Three pages of a grid shown in a report panel.
class TGxReportPreviewPanelTest : public TGxPinnedScreenTest
{
protected:
    void SetUp() override
    {
        TGxPinnedScreenTest::SetUp();
        // The order counts: the grid is filled before the report is built from it, and the panel
        // takes its page size and count from the finished report at Refresh.
        FillThreePageGrid(Grid);
        Printer.SetGrid(&Grid);
        Printer.BuildReport();
        Panel.show();
        // Larger than a page of 794 x 1123, so a whole page lies in the viewport and the mouse can
        // reach its lines without scrolling.
        Panel.resize(1000, 1300);
        Panel.SetGridPrinter(&Printer);
        Panel.Refresh();
        Panel.SetShowMarginLine(true);
    }

    // Page coordinates of the current page in the viewport.
    QPoint At(int AX, int AY) const { return Panel.GetPageOrigin() + QPoint(AX, AY); }
    void Press(int AX, int AY) { QTest::mousePress(Panel.viewport(), Qt::LeftButton, {}, At(AX, AY)); }
    void Move(int AX, int AY) { QTest::mouseMove(Panel.viewport(), At(AX, AY)); }
    void Release(int AX, int AY) { QTest::mouseRelease(Panel.viewport(), Qt::LeftButton, {}, At(AX, AY)); }
    const TGxPageLayout &Layout() const { return Printer.Report().PageLayout(); }

    // Members are destroyed in reverse order: the panel before the printer it shows, and the
    // printer before its grid.
    TGxCustomGrid Grid;
    TGxGridPrinter Printer;
    TGxPreviewPanel Panel;
};

} // namespace

TEST_F(TGxReportPreviewPanelTest, the_report_gives_page_size_and_count)
{
    EXPECT_EQ(Panel.PageCount(), 3);
    // A4 at 96 pixels per inch: 210 / 25.4 * 96 is about 794, and 297 / 25.4 * 96 about 1123.
    EXPECT_EQ(Panel.PageWidth(), 794);
    EXPECT_EQ(Panel.PageHeight(), 1123);
    EXPECT_EQ(Panel.ColCount(), 1);
}

// Client rectangle (48, 96, 746, 1027); the two columns of 80 pixels centred
// from x = 317; rows of 20 pixels from y = 96.
TEST_F(TGxReportPreviewPanelTest, hit_tests_find_lines_within_three_pixels_by_the_first_rule_that_matches)
{
    // Pos is the line's own place, not the point hit: 395 finds the first column's right edge at
    // 317 + 80 = 397. Where two lines are near, order decides: at (48, 115) the left margin wins
    // over the row line at 116, at (746, 47) the top margin over the right one, at (746, 115) the
    // row line over the right margin.
    const struct
    {
        int X, Y;
        TGxPreivewHitTest Kind;
        int Line, Pos;
    } cases[] = {
        {46, 500, htMarginLine, msLeft, 48},     {45, 500, htMarginLine, msLeft, 48},
        {48, 115, htMarginLine, msLeft, 48},     {44, 500, htNone, 0, 0},
        {395, 500, htColLine, 0, 397},           {397, 500, htColLine, 0, 397},
        {400, 500, htColLine, 0, 397},           {401, 500, htNone, 0, 0},
        {474, 500, htColLine, 1, 477},           {316, 500, htNone, 0, 0},
        {743, 500, htMarginLine, msRight, 746},  {749, 500, htMarginLine, msRight, 746},
        {300, 45, htMarginLine, msTop, 48},      {300, 51, htMarginLine, msTop, 48},
        {746, 47, htMarginLine, msTop, 48},      {300, 1075, htMarginLine, msBottom, 1075},
        {300, 1072, htMarginLine, msBottom, 1075}, {300, 94, htMarginLine, msHeader, 96},
        {300, 96, htMarginLine, msHeader, 96},   {300, 115, htRowLine, 0, 116},
        {300, 119, htRowLine, 0, 116},           {746, 115, htRowLine, 0, 116},
        {300, 1025, htMarginLine, msFooter, 1027}, {300, 1030, htMarginLine, msFooter, 1027},
        {746, 1028, htMarginLine, msRight, 746}, {300, 1031, htNone, 0, 0},
        {-1, 500, htNone, 0, 0},                 {795, 500, htNone, 0, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.X << "," << c.Y);

        const TGxPreivewHitTest kind = Panel.HitTestPage(c.X, c.Y);

        EXPECT_EQ(kind, c.Kind);
        // Line and position mean something only after a hit, so they are not looked at for htNone.
        if (kind != htNone) {
            EXPECT_EQ(Panel.HitTestLine(), c.Line);
            EXPECT_EQ(Panel.OrgDragPos(), c.Pos);
        }
    }
    Panel.SetShowMarginLine(false);
    EXPECT_EQ(Panel.HitTestPage(46, 500), htNone);
}

TEST_F(TGxReportPreviewPanelTest, the_left_margin_dragged_to_the_page_edge_leaves_one_pixel)
{
    Press(47, 500);
    Move(-40, 500);
    EXPECT_TRUE(Panel.Draging());
    // The line would land left of the page and is held at 1. On release that pixel becomes
    // millimetres for the printer: 25.4 / 96.
    EXPECT_EQ(Panel.DragPos(), 1);
    Release(-40, 500);

    EXPECT_FALSE(Panel.Draging());
    EXPECT_EQ(Layout().LeftMargin(), 1);
    EXPECT_NEAR(Printer.Margins().GetByIndex(msLeft), 25.4 / 96, 1e-9);
    EXPECT_EQ(Panel.PageCount(), 3);
}

TEST_F(TGxReportPreviewPanelTest, the_header_line_dragged_above_the_top_margin_stops_at_it)
{
    Press(300, 95);
    Move(300, 10);
    // The header margin is measured from the top margin at 48, so the line cannot go above it, and
    // stopping there makes the header margin 0.
    EXPECT_EQ(Panel.DragPos(), 48);
    Release(300, 10);

    EXPECT_EQ(Layout().HeaderMargin(), 0);
    EXPECT_EQ(Layout().TopMargin(), 48);
}

TEST_F(TGxReportPreviewPanelTest, the_dragged_line_is_painted_dotted_across_the_page)
{
    const QRgb shadow = plat::SysColor(plat::COLOR_BTNSHADOW).rgb();
    Press(47, 500);
    Move(200, 500);
    QImage image(Panel.viewport()->size(), QImage::Format_RGB32);

    Panel.viewport()->render(&image);

    // The line keeps its distance from the mouse: grabbed at 47 for the line at 48, it stands at
    // 201 when the mouse is at 200. The dots fall on rows 0 and 600 but not on 601.
    EXPECT_EQ(image.pixel(At(201, 0)), shadow);
    EXPECT_EQ(image.pixel(At(201, 600)), shadow);
    EXPECT_NE(image.pixel(At(201, 601)), shadow);
    Panel.CancelMode();
    // The test's pressed button is process-wide: the next test's moves would
    // still drag with it.
    Release(200, 500);
}

TEST_F(TGxReportPreviewPanelTest, a_column_edge_dragged_left_of_its_own_left_edge_hides_the_column)
{
    Press(395, 500);
    Move(300, 500);
    // The mouse goes 95 left, so the edge goes from 397 to 302. That is left of the column's start
    // at 317, and the width becomes 0 instead of negative.
    EXPECT_EQ(Panel.DragPos(), 302);
    Release(300, 500);

    EXPECT_EQ(Grid.GetColWidths(1), 0);
    EXPECT_EQ(Grid.GetColWidths(2), 80);
    EXPECT_EQ(Printer.Report().GetPage(0).Widths().SumAll(), 80);
}

TEST_F(TGxReportPreviewPanelTest, a_row_edge_drag_resizes_the_grid_row)
{
    Press(300, 115);
    Move(300, 125);
    // Dragging 10 down makes the row 20 + 10 = 30 high.
    Release(300, 125);

    EXPECT_EQ(Grid.GetRowHeights(1), 30);
}

TEST_F(TGxReportPreviewPanelTest, cancel_mode_ends_a_drag_without_applying_it)
{
    Press(47, 500);
    Move(200, 500);

    Panel.CancelMode();
    // The release after the cancel must find no drag to finish, so the margin keeps its 48.
    Release(200, 500);

    EXPECT_FALSE(Panel.Draging());
    EXPECT_EQ(Layout().LeftMargin(), 48);
}

TEST_F(TGxReportPreviewPanelTest, without_margin_lines_every_press_grab_scrolls)
{
    Panel.SetShowMarginLine(false);
    const int top = Panel.TopPos();

    // This point would take hold of the left margin if the lines were shown.
    Press(47, 500);
    EXPECT_TRUE(Panel.ScrollDragging());
    EXPECT_FALSE(Panel.Draging());
    QTest::mouseMove(Panel.viewport(), At(47, 470));
    QTest::mouseRelease(Panel.viewport(), Qt::LeftButton, {}, At(47, 470));

    EXPECT_EQ(Panel.TopPos(), top + 30);
    EXPECT_EQ(Layout().LeftMargin(), 48);
}

TEST_F(TGxReportPreviewPanelTest, the_wheel_scrolls_by_the_wheel_lines_whatever_the_delta)
{
    const int step = QApplication::wheelScrollLines() * 10;
    // A usual wheel notch is 120. -360 is three notches and 15 a fraction of one, yet both move
    // one step: only the sign of the delta counts.
    const auto wheel = [this](int ADelta) {
        QWheelEvent event(QPointF(10, 10), QPointF(10, 10), QPoint(), QPoint(0, ADelta), Qt::NoButton, {},
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(Panel.viewport(), &event);
    };
    const int top = Panel.TopPos();

    wheel(-360);
    EXPECT_EQ(Panel.TopPos(), top + step);
    wheel(15);
    EXPECT_EQ(Panel.TopPos(), top);
}

TEST_F(TGxReportPreviewPanelTest, the_cursor_shows_what_a_press_would_drag)
{
    const struct
    {
        int X, Y;
        Qt::CursorShape Shape;
    } cases[] = {{46, 500, Qt::SplitHCursor}, {300, 47, Qt::SplitVCursor}, {395, 500, Qt::SplitHCursor},
                 {300, 115, Qt::SplitVCursor}, {600, 600, Qt::OpenHandCursor}, {-5, 500, Qt::OpenHandCursor}};
    // The first move only brings the mouse into the panel.
    QTest::mouseMove(Panel.viewport(), At(600, 600));
    // Lines that move sideways show the horizontal split cursor, lines that move up and down the
    // vertical one. Elsewhere, even left of the page, the open hand tells that a press would
    // scroll.
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.X << "," << c.Y);

        QTest::mouseMove(Panel.viewport(), At(c.X, c.Y));

        EXPECT_EQ(Panel.viewport()->cursor().shape(), c.Shape);
    }
}

TEST_F(TGxReportPreviewPanelTest, a_printer_taken_away_leaves_no_pages)
{
    Panel.SetGridPrinter(nullptr);
    Panel.Refresh();

    EXPECT_EQ(Panel.PageCount(), 0);
    EXPECT_EQ(Panel.PageIndex(), 0);
    // The page width still answers 794 without a printer, so callers cannot tell from it whether
    // there is a report. With no page to hit, the place of the left margin gives htNone although
    // margin lines are still on.
    EXPECT_EQ(Panel.PageWidth(), 794);
    EXPECT_EQ(Panel.HitTestPage(46, 500), htNone);
}
