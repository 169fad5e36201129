// A cell's note pops up beside the cell where the grid has room, draws its
// leader line to the cell and leaves nothing behind when it goes.

#include "GridShapesTestKit.h"

#include "GxCell.h"
#include "GxPostilShape.h"

#include <QtGui/QPixmap>
#include <QtGui/QScreen>

#include <limits>

using namespace GxShapeBases;
using namespace gridshapestest;

namespace {

class TGxPostilShapeTest : public TGridShapesTest
{
protected:
    // The note shape of a cell, as the grid shows it after the delay.
    std::shared_ptr<TGxPostilShape> ShowNote(std::int32_t ACol, std::int32_t ARow)
    {
        Grid.GetCells(ACol, ARow).SetPostil(QStringLiteral("n"));
        Grid.SetHotCoord(QPoint(ACol, ARow));
        Grid.PostilTimerTick();
        QApplication::processEvents();
        return Grid.ShapeCount() == 1 ? std::dynamic_pointer_cast<TGxPostilShape>(Grid.GetShapes(0)) : nullptr;
    }

    // The grid's window drawn afresh, and as the screen shows it.
    QImage Drawn() { return Grid.grab().toImage().convertToFormat(QImage::Format_RGB32); }
    QImage OnScreen()
    {
        return Grid.screen()->grabWindow(Grid.winId()).toImage().convertToFormat(QImage::Format_RGB32);
    }
    // The colour of a client pixel.
    QColor Pixel(const QImage &AWindow, const QPoint &AClient)
    {
        return AWindow.pixelColor(Grid.viewport()->mapTo(&Grid, AClient));
    }
};

const QColor CBlack(Qt::black);

} // namespace

TEST_F(TGxPostilShapeTest, a_note_is_placed_beside_its_cell_where_the_grid_has_room)
{
    const int height = Grid.ClientHeight();
    ASSERT_GE(Grid.ClientWidth(), 295);
    ASSERT_LT(Grid.ClientWidth(), 330 + 215);
    const struct
    {
        const char *Name;
        QPoint Cell;
        QRect Box;
    } cases[] = {
        {"right of the cell and a little up", {1, 3}, QRect(95, 50, 200, 100)},
        {"left of a cell at the right edge, 5 pixels from it", {6, 3}, QRect(75, 50, 200, 100)},
        {"moved up near the bottom", {1, 13}, QRect(95, height - 100, 200, 100)},
        {"below the header row, its bottom kept", {1, 1}, QRect(95, 20, 200, 90)},
    };
    for (const auto &test : cases) {
        SCOPED_TRACE(test.Name);

        TGxPostilShape note(Grid.GetCells(test.Cell.x(), test.Cell.y()));

        EXPECT_EQ(note.GetShapeRect(), test.Box);
    }
}

TEST_F(TGxPostilShapeTest, a_grid_too_narrow_for_both_places_puts_the_note_5_pixels_right_of_the_header_column)
{
    Grid.resize(250, 300);
    QApplication::processEvents();

    TGxPostilShape note(Grid.GetCells(2, 3));

    EXPECT_EQ(note.GetShapeRect(), QRect(35, 50, 200, 100));
}

TEST_F(TGxPostilShapeTest, a_note_of_the_first_scrolled_in_row_stays_below_the_header_row)
{
    Grid.SetTopRow(5);

    TGxPostilShape note(Grid.GetCells(1, 5));

    EXPECT_EQ(note.GetShapeRect(), QRect(95, 20, 200, 90));
}

TEST_F(TGxPostilShapeTest, the_timer_shows_the_note_on_top_and_leaving_the_cell_takes_it_away_without_a_trace)
{
    // The note right of its cell, and left of it.
    for (const QPoint cell : {QPoint(2, 3), QPoint(6, 3)}) {
        SCOPED_TRACE(cell.x());

        const auto note = ShowNote(cell.x(), cell.y());

        ASSERT_NE(note, nullptr);
        EXPECT_EQ(note->GetCell(), &Grid.GetCells(cell.x(), cell.y()));
        EXPECT_EQ(note->GetZOrder(), std::numeric_limits<std::int32_t>::max());
        EXPECT_EQ(note->GetShapeType(), shapePostil);
        EXPECT_TRUE(note->GetShapeClassName().isEmpty());
        EXPECT_EQ(Pixel(OnScreen(), QPoint(note->GetLeft() + 150, note->GetTop() + 50)),
                  plat::SysColor(plat::COLOR_INFOBK));

        Grid.SetHotCoord(QPoint(5, 8));
        QApplication::processEvents();

        EXPECT_EQ(Grid.ShapeCount(), 0);
        EXPECT_EQ(OnScreen(), Drawn());
    }
}

TEST_F(TGxPostilShapeTest, the_leader_line_runs_to_the_near_top_corner_of_the_box)
{
    const struct
    {
        const char *Name;
        QPoint Cell;
        // Points on the line and on the line it does not take.
        QPoint OnLine, OffLine;
    } cases[] = {
        // From the cell's corner (80, 60) to the box's (95, 50).
        {"the cell left of the box: to (0, 0)", {1, 3}, QPoint(83, 58), QPoint(186, 55)},
        // From the cell's corner (330, 60) to the box's (75 + 197, 50).
        {"the cell right of the box: to (width - 3, 0)", {6, 3}, QPoint(301, 55), QPoint(203, 55)},
    };
    for (const auto &test : cases) {
        SCOPED_TRACE(test.Name);
        const auto note = ShowNote(test.Cell.x(), test.Cell.y());
        ASSERT_NE(note, nullptr);

        const QImage image = Drawn();

        const QPoint corner = Grid.GetCells(test.Cell.x(), test.Cell.y()).GetViewRect().topRight() + QPoint(1, 0);
        EXPECT_EQ(Pixel(image, corner), CBlack);
        EXPECT_EQ(Pixel(image, test.OnLine), CBlack);
        EXPECT_EQ(Pixel(image, test.OffLine), plat::SysColor(plat::COLOR_INFOBK));
        Grid.SetHotCoord(QPoint(-1, -1));
    }
}
