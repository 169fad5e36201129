/*
 * Compares pixels of a shown grid to check how selections, drag frames and the column moving bar
 * look, and whether a change repaints enough. View renders the viewport afresh into an image, so
 * it shows what painting produces. ScreenMatches compares the screen with such a rendering, so a
 * region that was not repainted after a change shows up as a difference. The grid also gathers the
 * painted regions, which lets a test check that untouched parts were left alone.
 */
#include "GxCanvasHelper.h"
#include "GxCustomGrid.h"
#include "GxPinnedScreenTest.h"
#include "Screen.h"
#include "SheetRegistration.h"

#include <QtGui/QImage>
#include <QtGui/QPaintEvent>
#include <QtGui/QScreen>
#include <QtWidgets/QApplication>

#include <gtest/gtest.h>

namespace {

// Keeps the region of every paint that reaches the viewport.
class TGxRepaintRecordingGrid : public TGxCustomGrid
{
public:
    QRegion Painted;

protected:
    bool viewportEvent(QEvent *AEvent) override
    {
        if (AEvent->type() == QEvent::Paint)
            Painted += static_cast<QPaintEvent *>(AEvent)->region();
        // The base still has to do the painting; recording alone would leave the cells undrawn.
        return TGxCustomGrid::viewportEvent(AEvent);
    }
};

// A shown 300 x 200 grid at 96 ppi: columns 40, 73, 73, ... and rows 19
// high, so client cell (1, 1) lies between x 40 and 113, y 19 and 38.
class TGxSelectionPaintTest : public TGxPinnedScreenTest
{
protected:
    void SetUp() override
    {
        TGxPinnedScreenTest::SetUp();
        Grid.SetColCount(6);
        Grid.SetRowCount(10);
        // The tints expected below are bluish, (219, 219, 255): blue is in the highest byte of
        // this value.
        Grid.SetSelectColor(0xFF0000);
        Grid.resize(300, 200);
        Grid.show();
        QApplication::processEvents();
    }

    QImage View()
    {
        QApplication::processEvents();
        return Grid.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }
    bool ScreenMatches()
    {
        // Queued updates have to reach the screen before it is grabbed, or a late repaint would
        // count as a missing one.
        QApplication::processEvents();
        const QImage screen = Grid.screen()->grabWindow(Grid.winId()).toImage().convertToFormat(QImage::Format_RGB32);
        return screen == Grid.grab().toImage().convertToFormat(QImage::Format_RGB32);
    }

    TGxRepaintRecordingGrid Grid;
};

TEST_F(TGxSelectionPaintTest, the_drag_frame_drawn_twice_leaves_the_pixels_as_they_were)
{
    Grid.Selection().Select(QRect(QPoint(1, 1), QPoint(1, 1)), false);
    const QImage before = View();
    const QRect target(QPoint(2, 3), QPoint(3, 4));

    Grid.Selection().DrawDragFrame(target);
    const QImage framed = View();
    // The frame inverts pixels, so drawing it again at the same place takes it away.
    Grid.Selection().DrawDragFrame(target);

    EXPECT_NE(framed, before);
    EXPECT_EQ(View(), before);
    // Target pixels 113..258 x 57..94: the bands lie inside the grown rectangle.
    const QColor outside = before.pixelColor(150, 58);
    EXPECT_EQ(framed.pixelColor(150, 58), QColor(255 - outside.red(), 255 - outside.green(), 255 - outside.blue()));
    EXPECT_EQ(framed.pixelColor(151, 58), outside); // every other pixel
    EXPECT_EQ(framed.pixelColor(150, 75), before.pixelColor(150, 75)); // inside stays
}

TEST_F(TGxSelectionPaintTest, moving_the_end_one_cell_repaints_only_frames_interiors_and_header_strips)
{
    TGxGridSelection &selection = Grid.Selection();
    selection.Select(QRect(QPoint(1, 1), QPoint(2, 3)), false);
    ASSERT_TRUE(ScreenMatches());
    // The paints from showing and selecting are dropped, or the checks for unpainted points would
    // fail on them.
    Grid.Painted = QRegion();

    selection.MoveEndSel(QPoint(3, 3));
    QApplication::processEvents();

    // x 220 is in column 3 (186 to 258) and y 45 in row 2; y 120 is in row 6, below the
    // selection's last row 3.
    EXPECT_TRUE(Grid.Painted.contains(QPoint(220, 45))); // the new column's interior
    EXPECT_TRUE(Grid.Painted.contains(QPoint(220, 10))); // its header cell
    EXPECT_FALSE(Grid.Painted.contains(QPoint(80, 45))); // the unchanged interior
    EXPECT_FALSE(Grid.Painted.contains(QPoint(10, 45))); // the row headers: rows unchanged
    EXPECT_FALSE(Grid.Painted.contains(QPoint(220, 120))); // below the selection
    EXPECT_TRUE(ScreenMatches());
}

TEST_F(TGxSelectionPaintTest, every_selection_change_shows_on_screen_as_painted)
{
    TGxGridSelection &selection = Grid.Selection();
    // The calls build on each other: a step is checked against the screen its predecessor left, so
    // their order decides which old frames and tints have to be cleared.
    selection.SetCurrent(QPoint(2, 2));
    EXPECT_TRUE(ScreenMatches());
    selection.SelectCol(2, 3);
    EXPECT_TRUE(ScreenMatches());
    selection.SelectRow(3, 4);
    EXPECT_TRUE(ScreenMatches());
    // Keeps rows 3 to 4 as an extra range while the main one moves to column 3.
    selection.AddRange(selection.Bounds());
    selection.Select(QRect(QPoint(3, 6), QPoint(3, 7)), false);
    EXPECT_TRUE(ScreenMatches());
    selection.ClearRanges();
    EXPECT_TRUE(ScreenMatches());
    selection.Move(gdRight, true);
    EXPECT_TRUE(ScreenMatches());
    Grid.SetOptions(Grid.Options() + TGridOptions{goRowSelect});
    selection.Move(gdDown, false);
    EXPECT_TRUE(ScreenMatches());
}

TEST_F(TGxSelectionPaintTest, extra_ranges_are_tinted_and_row_selection_tints_whole_rows_without_a_frame)
{
    TGxGridSelection &selection = Grid.Selection();
    selection.AddRange(QRect(QPoint(3, 5), QPoint(3, 5)));
    selection.SetCurrent(QPoint(1, 1));
    Grid.setFocus();

    QImage view = View();
    EXPECT_EQ(view.pixelColor(220, 105), QColor(219, 219, 255)); // extra range (3, 5)
    EXPECT_EQ(view.pixelColor(150, 105), QColor(Qt::white));

    Grid.SetOptions(Grid.Options() + TGridOptions{goRowSelect});
    Grid.viewport()->update();
    view = View();
    EXPECT_EQ(view.pixelColor(60, 28), QColor(219, 219, 255)); // the current cell too
    EXPECT_EQ(view.pixelColor(220, 28), QColor(219, 219, 255));
    // x 112 is the last pixel of column 1, where a frame around the current cell would show.
    EXPECT_EQ(view.pixelColor(112, 28), QColor(219, 219, 255)); // no frame over the edge
}

TEST_F(TGxSelectionPaintTest, the_picked_reference_shows_a_blue_dashed_frame_until_picking_ends)
{
    TGxGridSelection &selection = Grid.Selection();
    selection.SetFlashSelect(true);
    selection.FlashSelectStart(QPoint(2, 2));
    selection.FlashSelectEnd(QPoint(3, 3));

    // Range pixels 113..258 x 38..75: the first dash of the top edge.
    EXPECT_EQ(View().pixelColor(115, 38), QColor(0, 0, 255));
    // Once picking ends, the same pixel has to lose its blue both in a fresh rendering and on the
    // screen.
    selection.SetFlashSelect(false);
    EXPECT_NE(View().pixelColor(115, 38), QColor(0, 0, 255));
    EXPECT_TRUE(ScreenMatches());
}

} // namespace

namespace {

TEST_F(TGxSelectionPaintTest, a_dragged_column_shows_an_inverted_bar_at_the_drop_columns_left_edge)
{
    const QImage before = View();
    // Sets the state a column drag would reach, without mouse events; the bar is painted from this
    // index and the grid state.
    Grid.SetHotColRowIndex(3);
    Grid.SetGridState(gsColMoving);
    Grid.viewport()->update();

    const QImage moving = View();

    // Column 3 starts at x 186: the bar covers 186..190 over the header row.
    for (int x : {186, 190}) {
        const QColor was = before.pixelColor(x, 9);
        EXPECT_EQ(moving.pixelColor(x, 9), QColor(255 - was.red(), 255 - was.green(), 255 - was.blue())) << x;
    }
    EXPECT_EQ(moving.pixelColor(191, 9), before.pixelColor(191, 9));
    EXPECT_EQ(moving.pixelColor(188, 30), before.pixelColor(188, 30)); // client cells keep their look
    Grid.SetGridState(gsNormal);
}

} // namespace
