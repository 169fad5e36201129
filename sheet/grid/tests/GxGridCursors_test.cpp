/*
 * Checks which cursor the grid picks for a point in its viewport and how cursor numbers turn into
 * Qt cursors. The first test asks the cursor table directly; the others lay out a shown grid, take
 * points from cell rectangles and pass them to CursorAt. The answer depends on options, selection
 * and the header menu switch, so each test sets these before it asks. The last test sends clicks
 * through the selection to show that the menu zone also keeps a press from selecting a column.
 */
#include "GxGridCursors.h"

#include "GxCustomGrid.h"
#include "GxEditorTestGrid.h"
#include "GxGridSelection.h"

#include <QtGui/QBitmap>
#include <QtGui/QCursor>
#include <QtWidgets/QApplication>

#include <gtest/gtest.h>

namespace {

class TGxMenuHeaderGrid : public TGxCustomGrid
{
public:
    bool Menus = false;
    bool ShowHeaderMenu() const override { return Menus; }
};

class TGxGridCursorsTest : public ::testing::Test
{
protected:
    void SetUp() override { ShowGrid(Grid, 10, 20, QSize(500, 300)); }

    // The QRect counts cells, not pixels: x and y are column and row, and 1, 1 is the size of a
    // single cell. The result is a pixel position in the viewport.
    QPoint Centre(int ACol, int ARow) const { return Grid.CalcRangeRect(QRect(ACol, ARow, 1, 1)).center(); }

    TGxMenuHeaderGrid Grid;
};

} // namespace

TEST(TGxGridCursors, the_pictures_carry_their_hot_spots_and_the_standard_numbers_map_to_qt)
{
    const struct
    {
        TCursor Id;
        QPoint HotSpot;
    } pictures[] = {{crGxWhiteCross, {15, 15}}, {crGxHSplit, {15, 15}}, {crGxColSel, {15, 27}},
                    {crGxRowSel, {27, 15}},     {crGxHandPoint, {13, 3}}};
    for (const auto &picture : pictures) {
        SCOPED_TRACE(picture.Id);
        const QCursor cursor = TGxGridCursors::Get(picture.Id);
        EXPECT_EQ(cursor.shape(), Qt::BitmapCursor);
        EXPECT_EQ(cursor.pixmap().size(), QSize(32, 32));
        EXPECT_EQ(cursor.hotSpot(), picture.HotSpot);
    }
    EXPECT_EQ(TGxGridCursors::Get(crSizeAll).shape(), Qt::SizeAllCursor);
    EXPECT_EQ(TGxGridCursors::Get(crDrag).shape(), Qt::DragMoveCursor);
    EXPECT_EQ(TGxGridCursors::Get(crNoDrop).shape(), Qt::ForbiddenCursor);
    // A number without a cursor of its own falls back to the arrow.
    EXPECT_EQ(TGxGridCursors::Get(99).shape(), Qt::ArrowCursor);
}

TEST_F(TGxGridCursorsTest, edges_headers_handles_and_text_cells_show_their_cursors)
{
    Grid.SetOptions(Grid.Options() + TGridOptions{goColSizing, goRowSizing});
    Grid.Selection().SetCurrent(QPoint(3, 3));
    const QRect current = Grid.CalcRangeRect(QRect(3, 3, 1, 1));
    const QRect header = Grid.CalcRangeRect(QRect(2, 0, 1, 1));
    const QRect rowHeader = Grid.CalcRangeRect(QRect(0, 5, 1, 1));

    // QRect::right() is the last pixel inside the rectangle, so the point still belongs to column
    // 2, not to its neighbour.
    EXPECT_EQ(Grid.CursorAt(QPoint(header.right(), header.center().y())), crGxHSplit);
    EXPECT_EQ(Grid.CursorAt(QPoint(rowHeader.center().x(), rowHeader.bottom())), crGxVSplit);
    EXPECT_EQ(Grid.CursorAt(Centre(0, 0)), crGxWhiteCross);
    EXPECT_EQ(Grid.CursorAt(header.center()), crGxColSel);
    EXPECT_EQ(Grid.CursorAt(rowHeader.center()), crGxRowSel);
    EXPECT_EQ(Grid.CursorAt(Centre(6, 6)), crGxWhiteCross);
    EXPECT_EQ(Grid.CursorAt(QPoint(current.center().x(), current.top())), crSizeAll);
    // The fill handle is met one pixel beyond the bottom right corner, outside the cell itself.
    EXPECT_EQ(Grid.CursorAt(current.bottomRight() + QPoint(1, 1)), crGxBlackCross);
}

TEST_F(TGxGridCursorsTest, a_movable_column_and_the_header_menu_zone_show_the_arrow)
{
    const QRect header = Grid.CalcRangeRect(QRect(2, 0, 1, 1));
    Grid.SetOptions(Grid.Options() + TGridOptions{goColMoving});
    // The option alone changes nothing; the header shows the arrow once its column is selected
    // too.
    EXPECT_EQ(Grid.CursorAt(header.center()), crGxColSel);

    Grid.Selection().SelectCol(2, 2);
    EXPECT_EQ(Grid.CursorAt(header.center()), crDefault);
    EXPECT_EQ(Grid.CursorAt(Grid.CalcRangeRect(QRect(4, 0, 1, 1)).center()), crGxColSel);

    Grid.Menus = true;
    // Column 4 is not selected, so an arrow here can come just from the menu zone, whose edge lies
    // between 4 and 8 pixels from the right.
    const QRect other = Grid.CalcRangeRect(QRect(4, 0, 1, 1));
    EXPECT_EQ(Grid.CursorAt(QPoint(other.right() - 4, other.center().y())), crDefault);
    EXPECT_EQ(Grid.CursorAt(QPoint(other.right() - 8, other.center().y())), crGxColSel);
}

TEST_F(TGxGridCursorsTest, a_click_on_the_header_menu_zone_selects_nothing)
{
    Grid.Menus = true;
    Grid.Selection().SetCurrent(QPoint(3, 3));
    const QRect header = Grid.CalcRangeRect(QRect(4, 0, 1, 1));

    // For clicks the zone reaches further in than for the cursor: 10 pixels from the right edge
    // still count as menu.
    Grid.Selection().MouseDown(Qt::LeftButton, {}, header.right() - 10, header.center().y());
    EXPECT_EQ(Grid.CurColRow(), QPoint(3, 3));
    Grid.Selection().MouseUp(Qt::LeftButton, {}, header.right() - 10, header.center().y());

    Grid.Selection().MouseDown(Qt::LeftButton, {}, header.left() + 10, header.center().y());
    Grid.Selection().MouseUp(Qt::LeftButton, {}, header.left() + 10, header.center().y());
    EXPECT_EQ(Grid.CurCol(), 4);
}
