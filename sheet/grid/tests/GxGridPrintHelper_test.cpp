/*
 * Prints a 2 x 2 block of cells onto a small image through PaintForPrint and checks the pixels.
 * Print sets up a new page and new print info on each call, so two calls in a test differ just in
 * the preview flag, the line width and what the grid holds.
 */
#include "GxCanvasHelper.h"
#include "GxCell.h"
#include "GxCustomGrid.h"
#include "GxGridPrintHelper.h"
#include "GxGridStyle.h"
#include "Screen.h"

#include <QtGui/QImage>
#include <QtGui/QPainter>

#include <gtest/gtest.h>

namespace {

// Grid cells (1, 1) .. (2, 2) printed on a page as 50 x 20 pixel cells.
class TGxGridPrintHelperTest : public ::testing::Test
{
protected:
    void SetUp() override { plat::PinPixelsPerInch(96); }
    void TearDown() override { plat::PinPixelsPerInch(0); }

    QImage Print(bool APreview, int AGridLineWidth)
    {
        QImage page(120, 50, QImage::Format_RGB32);
        page.fill(Qt::white);
        QPainter painter(&page);
        TGxPrintRangeData range{0, 0, 2, 2, 1, 1};
        TGxGridPrintInfo info;
        info.Canvas = &painter;
        info.PrintRange = &range;
        // Running edge positions, not widths: column 1 goes from 0 to 50 and column 2 from 50 to
        // 100.
        info.ColSizes = {0, 50, 100};
        info.RowSizes = {0, 20, 40};
        info.GridLineWidth = AGridLineWidth;
        info.IsPreview = APreview;
        Grid.PaintForPrint(info);
        // Painting has to end before the page is handed back, as the painter still refers to it.
        painter.end();
        return page;
    }

    TGxCustomGrid Grid;
};

} // namespace

TEST_F(TGxGridPrintHelperTest, a_cell_marked_not_to_print_shows_only_in_preview)
{
    TGxGridStyle &style = Grid.GetCells(1, 1).GetStyle();
    style.SetBgColor(0x0000FF);
    style.SetNotPrint(true);

    EXPECT_EQ(Print(false, 0).pixelColor(25, 10), QColor(Qt::white));
    EXPECT_EQ(Print(true, 0).pixelColor(25, 10), QColor(Qt::red));
    EXPECT_EQ(Grid.State(), gsNormal);
}

TEST_F(TGxGridPrintHelperTest, grid_line_width_outlines_every_cell_in_black)
{
    const QImage page = Print(false, 1);

    EXPECT_EQ(page.pixelColor(0, 10), QColor(Qt::black));
    EXPECT_EQ(page.pixelColor(50, 10), QColor(Qt::black));
    EXPECT_EQ(page.pixelColor(100, 30), QColor(Qt::black));
    EXPECT_EQ(page.pixelColor(25, 10), QColor(Qt::white));
    EXPECT_EQ(Print(false, 0).pixelColor(50, 10), QColor(Qt::white));
}

// The border between the two cells lies at x 50, where the blue fill of cell (2, 1) begins; drawn
// cell by cell, it would be painted over.
TEST_F(TGxGridPrintHelperTest, borders_are_drawn_after_all_contents)
{
    Grid.GetCells(1, 1).GetStyle().SetBorder(gbRight, gbsThin, 0x0000FF);
    Grid.GetCells(2, 1).GetStyle().SetBgColor(0xFF0000);

    const QImage page = Print(false, 0);

    EXPECT_EQ(page.pixelColor(50, 10), QColor(Qt::red)); // not covered by the next cell's fill
    EXPECT_EQ(page.pixelColor(70, 10), QColor(Qt::blue));
}

// The event comes twice for each of the four cells, hence the count of 8.
TEST_F(TGxGridPrintHelperTest, printing_creates_no_cell_and_lets_draw_events_suppress_a_cell)
{
    int stages = 0;
    Grid.OnDrawCell = [&](TGxCustomGrid *, TGxCanvas &, const QRect &, const QPoint &, TGqCustomDrawStage,
                          bool &ADefault) {
        ++stages;
        ADefault = false;
    };

    Print(false, 0);

    EXPECT_EQ(stages, 8);
    TGxCell *cell = nullptr;
    EXPECT_FALSE(Grid.SeekCell(2, 2, cell));
}
