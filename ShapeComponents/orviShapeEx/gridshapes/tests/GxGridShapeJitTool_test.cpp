// Moving and sizing a grid shape with the mouse through its tool panel.

#include "GridShapesTestKit.h"

#include "GxJitToolPanel.h"

#include "QuillTest.h"

#include <QtCore/QPointer>
#include <QtTest/QTest>

using namespace GxShapeBases;
using namespace gridshapestest;

namespace {

// The shape lies at (87, 103), 60 x 30: its top-left corner at offset
// (7, 3) in cell (2, 5), its bottom-right corner at (17, 13) in cell (3, 6).
class TGxGridShapeJitToolTest : public TGridShapesTest
{
protected:
    void SetUp() override
    {
        // With a header column of 30 pixels and columns of 50, column 2 starts at 80; with rows of
        // 20, row 5 starts at 100. That gives the offsets 87 - 80 = 7 and 103 - 100 = 3.
        TGridShapesTest::SetUp();
        Shape = AddShape(QRect(87, 103, 60, 30));
    }

    // Presses and shape bounds are in viewport coordinates, while the panel is placed in the
    // grid's own, so points pass through global coordinates to be compared or sent on.
    QPoint Global(const QPoint &AClient) const { return Grid.viewport()->mapToGlobal(AClient); }

    // A press at a client point of the grid, a move by ADelta (none for a
    // null one) and the release, to the panel the press lifted; done when
    // the panel is gone.
    void Drag(const QPoint &AFrom, const QPoint &ADelta)
    {
        QTest::mousePress(Grid.viewport(), Qt::LeftButton, {}, AFrom);
        // The QPointer turns null when the panel is deleted, which is what the wait at the end
        // looks for.
        QPointer<TGxJitToolPanel> panel = Grid.findChild<TGxJitToolPanel *>();
        // A failed assertion returns from Drag only; the calling test still goes on to its own
        // expectations.
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->geometry().topLeft(), Grid.mapFromGlobal(Global(Shape->GetShapeRect().topLeft())));
        if (!ADelta.isNull())
            QTest::mouseMove(panel, panel->mapFromGlobal(Global(AFrom + ADelta)));
        // The release goes to the panel, since it holds the mouse after the press. The point is
        // mapped afresh because the move may have shifted the panel under the pointer.
        QTest::mouseRelease(panel, Qt::LeftButton, {}, panel->mapFromGlobal(Global(AFrom + ADelta)));
        ASSERT_TRUE(quilltest::WaitFor([&] { return panel.isNull(); }));
    }

    // The cursor the pointer resting at a client point shows.
    std::optional<Qt::CursorShape> CursorAt(const QPoint &AClient)
    {
        Hover(Grid, AClient);
        return plat::ScreenCursor();
    }

    std::shared_ptr<TTestShape> Shape;
};

} // namespace

TEST_F(TGxGridShapeJitToolTest, a_press_at_the_right_edge_and_a_move_widen_the_shape_and_reanchor_it)
{
    const int changes = Shape->BoundsChanges;

    // The press is 57 pixels from the left edge of a shape 60 wide, inside the right band, and 15
    // down, clear of the corner bands, so that only the width follows the pointer.
    Drag(QPoint(87 + 57, 118), QPoint(20, 0));

    EXPECT_EQ(Shape->GetShapeRect(), QRect(87, 103, 80, 30));
    EXPECT_EQ(Shape->BoundsChanges, changes + 1);
    EXPECT_EQ(Shape->GetAnchorLeftTopCoord(), QPoint(2, 5));
    EXPECT_EQ(Shape->GetAnchorRightBottomCoord(), QPoint(3, 6));
    // The right edge is now 87 + 80 = 167 and column 3 starts at 130, so the offset grows from 17
    // to 37 in the same cell.
    EXPECT_EQ(Shape->GetAnchorRightBottomOffset(), QPoint(37, 13));
    EXPECT_TRUE(Shape->GetSelected());
}

TEST_F(TGxGridShapeJitToolTest, a_press_in_the_middle_and_a_move_take_the_shape_to_new_anchor_cells)
{
    // The point (23, 12) within the shape lies outside the edge bands, so the gesture moves it
    // instead of sizing it.
    Drag(QPoint(110, 115), QPoint(100, 40));

    EXPECT_EQ(Shape->GetShapeRect(), QRect(187, 143, 60, 30));
    // The corner lands on (187, 143). Column 4 starts at 180 and row 7 at 140, which leaves the
    // offsets as they were, because the move is by whole cells: two columns of 50 and two rows of
    // 20.
    EXPECT_EQ(Shape->GetAnchorLeftTopCoord(), QPoint(4, 7));
    EXPECT_EQ(Shape->GetAnchorLeftTopOffset(), QPoint(7, 3));
    EXPECT_EQ(Shape->GetAnchorType(), satAnchorPos);
}

TEST_F(TGxGridShapeJitToolTest, a_press_released_without_a_move_keeps_the_bounds_and_anchors_unchanged)
{
    const int changes = Shape->BoundsChanges;
    // The focus is set before the recording starts, so that a repaint caused by gaining it is not
    // counted against the gesture.
    Grid.setFocus();
    Record();

    Drag(QPoint(110, 115), QPoint());

    EXPECT_EQ(Shape->GetShapeRect(), QRect(87, 103, 60, 30));
    EXPECT_EQ(Shape->BoundsChanges, changes);
    // What repaints is the shape, now selected, where the panel lay.
    EXPECT_TRUE(Painted().subtracted(QRegion(Shape->GetShapeRect())).isEmpty());
}

TEST_F(TGxGridShapeJitToolTest, after_a_gesture_the_grid_has_its_pointer_moves_again)
{
    Drag(QPoint(110, 115), QPoint(100, 40));

    // Cell (1, 10) lies clear of the moved shape. The hot cell follows the pointer only if the
    // panel has let go of the mouse.
    Hover(Grid, Grid.CalcRangeRect(QRect(1, 10, 1, 1)).center());

    EXPECT_EQ(Grid.HotCoord(), QPoint(1, 10));
}

TEST_F(TGxGridShapeJitToolTest, the_5_pixel_bands_give_the_cursor_over_the_shape_and_the_zone_of_a_press)
{
    // The panel gets the size of the shape, so one point serves both for the cursor over the shape
    // and for the zone of a press.
    TGxJitToolPanel panel(Grid);
    panel.resize(60, 30);
    // Away from the corners the cursor changes one pixel further in than the zone: x = 55 shows
    // the sizing cursor but still gives HTCLIENT, and HTRIGHT starts at 56. Near a corner the zone
    // reaches further along the edge: (4, 5) is HTTOPLEFT, though (30, 5) is HTCLIENT.
    const struct
    {
        QPoint At;
        Qt::CursorShape Cursor;
        int Zone;
    } cases[] = {
        {{4, 4}, Qt::SizeFDiagCursor, HTTOPLEFT},
        {{5, 5}, Qt::SizeFDiagCursor, HTCLIENT},
        {{4, 5}, Qt::SizeFDiagCursor, HTTOPLEFT},
        {{4, 15}, Qt::SizeHorCursor, HTLEFT},
        {{4, 25}, Qt::SizeBDiagCursor, HTBOTTOMLEFT},
        {{30, 4}, Qt::SizeVerCursor, HTTOP},
        {{30, 5}, Qt::SizeVerCursor, HTCLIENT},
        {{30, 15}, Qt::ArrowCursor, HTCLIENT},
        {{30, 25}, Qt::SizeVerCursor, HTCLIENT},
        {{30, 26}, Qt::SizeVerCursor, HTBOTTOM},
        {{55, 15}, Qt::SizeHorCursor, HTCLIENT},
        {{56, 15}, Qt::SizeHorCursor, HTRIGHT},
        {{57, 5}, Qt::SizeBDiagCursor, HTTOPRIGHT},
        {{57, 25}, Qt::SizeFDiagCursor, HTBOTTOMRIGHT},
    };
    for (const auto &test : cases) {
        SCOPED_TRACE(testing::Message() << test.At.x() << "," << test.At.y());

        EXPECT_EQ(CursorAt(Shape->GetShapeRect().topLeft() + test.At), test.Cursor);
        EXPECT_EQ(panel.ZoneAt(test.At.x(), test.At.y()), test.Zone);
    }
    // Off the shape no cursor is set at all, which differs from the arrow shown over its middle.
    EXPECT_EQ(CursorAt(QPoint(300, 250)), std::nullopt);
}

TEST_F(TGxGridShapeJitToolTest, the_panel_shows_the_shape_content_and_the_gesture_cursor_while_it_holds_the_mouse)
{
    QTest::mousePress(Grid.viewport(), Qt::LeftButton, {}, QPoint(110, 115));
    QPointer<TGxJitToolPanel> panel = Grid.findChild<TGxJitToolPanel *>();
    ASSERT_NE(panel, nullptr);

    EXPECT_EQ(panel->size(), QSize(60, 30));
    EXPECT_EQ(panel->ShapeImage().pixelColor(0, 0), QColor(Qt::darkGreen));
    EXPECT_EQ(panel->HitTest(), HTCLIENT);
    // The cursor of a running move is the four-way one, while the pointer merely resting over the
    // middle shows the arrow.
    EXPECT_EQ(plat::ScreenCursor(), Qt::SizeAllCursor);
    EXPECT_EQ(QWidget::mouseGrabber(), panel.data());

    // The release is in panel coordinates: 110 - 87 = 23 and 115 - 103 = 12, the point of the
    // press, so the shape does not move.
    QTest::mouseRelease(panel, Qt::LeftButton, {}, QPoint(23, 12));
    ASSERT_TRUE(quilltest::WaitFor([&] { return panel.isNull(); }));
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
}
