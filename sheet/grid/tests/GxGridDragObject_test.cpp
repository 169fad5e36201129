/*
 * Drives whole drags with the mouse: column and row headers moved within a grid, and a selection
 * carried to a second grid. Header drags go through mouse events sent to the viewport, while a
 * selection drag starts that way and is then steered through the drag session in screen
 * coordinates. The session is shared by all tests, so each one ends by cancelling it. The tests
 * check the state during the drag, such as the image window and target range, and the cells after
 * the drop.
 */
#include "GxGridDragObject.h"

#include "GxCell.h"
#include "GxCustomGrid.h"
#include "GxEditorTestGrid.h"
#include "GxGridSelection.h"
#include "VclKeys.h"

#include <QtWidgets/QApplication>

#include <gtest/gtest.h>

namespace {

class TGxGridDragObjectTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Grid.SetColCount(8);
        Grid.SetRowCount(10);
        Grid.setGeometry(100, 100, 600, 300);
        // The grid must be shown and its events handled first, since the tests turn cell
        // rectangles into mouse and screen positions.
        Grid.show();
        QApplication::setActiveWindow(&Grid);
        QApplication::processEvents();
        for (int col = 1; col < 8; ++col)
            Grid.GetCells(col, 1).SetText(QString::number(col));
    }
    // A test that stops halfway through a drag would otherwise leave its session active for the
    // next one.
    void TearDown() override { plat::TDragSession::Cancel(); }

    QPoint Header(int ACol) const { return Grid.CalcRangeRect(QRect(ACol, 0, 1, 1)).center(); }
    void Mouse(QEvent::Type AType, const QPoint &AAt) { SendViewportMouse(Grid, AType, AAt); }

    TGxCustomGrid Grid;
};

} // namespace

TEST_F(TGxGridDragObjectTest, a_column_header_dropped_on_another_column_moves_it_there)
{
    Grid.SetOptions(Grid.Options() + TGridOptions{goColMoving});
    // A press on the header starts a move here because the column is already selected and
    // goColMoving is on.
    Grid.Selection().SelectCol(2, 2);
    std::vector<std::pair<int, int>> moves;
    Grid.OnColMoved = [&moves](TGxCustomGrid *, std::int32_t AFrom, std::int32_t ATo) { moves.emplace_back(AFrom, ATo); };

    Mouse(QEvent::MouseButtonPress, Header(2));
    ASSERT_EQ(Grid.State(), gsColMoving);
    Mouse(QEvent::MouseMove, Header(4));
    // During the drag this is the column under the mouse; after the drop it is back at -1.
    EXPECT_EQ(Grid.HotColRowIndex(), 4);
    ASSERT_NE(plat::TDragSession::ImageWindow(), nullptr);
    const QRect cell = Grid.CalcRangeRect(QRect(2, 0, 1, 1));
    EXPECT_EQ(plat::TDragSession::ImageWindow()->size(), cell.size());
    // The image keeps the place where it was grabbed: its corner is the mouse position on screen
    // less the distance from the cell's corner to the press.
    EXPECT_EQ(plat::TDragSession::ImageWindow()->pos(),
              Grid.viewport()->mapToGlobal(Header(4)) - (Header(2) - cell.topLeft()));
    Mouse(QEvent::MouseButtonRelease, Header(4));

    EXPECT_EQ(moves, (std::vector<std::pair<int, int>>{{2, 4}}));
    EXPECT_EQ(Grid.GetCells(4, 1).GetText(), "2");
    EXPECT_EQ(Grid.State(), gsNormal);
    EXPECT_EQ(Grid.CurCol(), 4);
    EXPECT_EQ(Grid.HotColRowIndex(), -1);
}

TEST_F(TGxGridDragObjectTest, a_row_header_dropped_on_the_header_columns_moves_the_row_and_its_image_spans_the_view)
{
    Grid.SetOptions(Grid.Options() + TGridOptions{goRowMoving});
    Grid.Selection().SelectRow(1, 1);
    const QPoint from = Grid.CalcRangeRect(QRect(0, 1, 1, 1)).center();
    const QPoint to = Grid.CalcRangeRect(QRect(0, 5, 1, 1)).center();

    Mouse(QEvent::MouseButtonPress, from);
    ASSERT_EQ(Grid.State(), gsRowMoving);
    Mouse(QEvent::MouseMove, to);
    ASSERT_NE(plat::TDragSession::ImageWindow(), nullptr);
    EXPECT_EQ(plat::TDragSession::ImageWindow()->height(), Grid.GetViewRowHeight(1));
    Mouse(QEvent::MouseButtonRelease, to);

    // Row 1 held the column numbers. Once it has moved away, an empty row takes its place, so the
    // 3 is gone from here.
    EXPECT_EQ(Grid.GetCells(3, 1).GetText(), QString());
    EXPECT_EQ(Grid.State(), gsNormal);
}

namespace {

// A second grid below the first, taking the selection dragged from it.
class TGxSelectionDragTest : public TGxGridDragObjectTest
{
protected:
    void SetUp() override
    {
        TGxGridDragObjectTest::SetUp();
        Other.SetColCount(8);
        Other.SetRowCount(10);
        Other.setGeometry(100, 450, 600, 300);
        Other.show();
        QApplication::processEvents();
        FillSource();
    }
    // B2:C3 selected, each cell holding its column and row.
    void FillSource()
    {
        Grid.Selection().Select(QRect(QPoint(2, 2), QPoint(3, 3)), false);
        for (int row = 2; row < 4; ++row) {
            for (int col = 2; col < 4; ++col)
                Grid.GetCells(col, row).SetText(QStringLiteral("%1%2").arg(col).arg(row));
        }
    }
    void TearDown() override
    {
        // The provider set by a test refers to that test's loop variable, so it must not outlive
        // the test.
        plat::SetKeyboardShiftStateProvider({});
        TGxGridDragObjectTest::TearDown();
    }

    // Grabs the selection by its left edge on row 3 and moves it one cell
    // down inside the grid, then hands the move to a drag.
    void StartSelectionDrag()
    {
        const QRect range = Grid.CalcRangeRect(QRect(QPoint(2, 3), QPoint(2, 3)));
        QPoint frame(range.left(), range.center().y());
        // The exact pixel of the frame is not assumed: up to seven positions around the left edge
        // are tried, and the first one that hits the frame is kept.
        for (int dx = -3; dx <= 3 && Grid.Selection().HitTestFrame(frame.x(), frame.y()) != 1; ++dx)
            frame.setX(range.left() + dx);
        ASSERT_EQ(Grid.Selection().HitTestFrame(frame.x(), frame.y()), 1);
        Mouse(QEvent::MouseButtonPress, frame);
        Mouse(QEvent::MouseMove, Grid.CalcRangeRect(QRect(2, 4, 1, 1)).center());
        ASSERT_TRUE(Grid.Selection().Dragging());
        // The selection is already being dragged inside the grid when the session takes over, so
        // the grabbed cell (2, 3) still sets the offset.
        Grid.BeginDrag(Grid.CalcRangeRect(QRect(2, 4, 1, 1)).center(), true);
        ASSERT_NE(dynamic_cast<TGxGridSelectionDragObject *>(plat::TDragSession::Object()), nullptr);
    }
    // The session works in screen coordinates, which both grids can map from their own viewports.
    QPoint OtherCell(int ACol, int ARow) const
    {
        return Other.viewport()->mapToGlobal(Other.CalcRangeRect(QRect(ACol, ARow, 1, 1)).center());
    }

    TGxCustomGrid Other;
};

} // namespace

TEST_F(TGxSelectionDragTest, the_selection_dragged_over_another_grid_shows_its_target_there_and_leaves_no_trace_behind)
{
    StartSelectionDrag();
    auto *object = dynamic_cast<TGxGridSelectionDragObject *>(plat::TDragSession::Object());
    EXPECT_EQ(object->RangeRect(), QRect(QPoint(2, 2), QPoint(3, 3)));
    // The offsets run from the grabbed cell (2, 3) to the corners of the selection: (2, 2) is 0,
    // -1 away and (3, 3) is 1, 0.
    EXPECT_EQ(object->DragBoundsOffset(), QRect(QPoint(0, -1), QPoint(1, 0)));

    // With the mouse on (5, 6) these offsets give the target (5, 5) to (6, 6). The source grid
    // stops showing a target as soon as the other one does.
    plat::TDragSession::MouseMove(OtherCell(5, 6));

    EXPECT_FALSE(Grid.Selection().Dragging());
    EXPECT_TRUE(Other.Selection().Dragging());
    EXPECT_EQ(Other.Selection().DragTargetRange(), QRect(QPoint(5, 5), QPoint(6, 6)));
    EXPECT_EQ(object->TargetRange(), QRect(QPoint(5, 5), QPoint(6, 6)));
    // The offsets would give columns 7 to 8, but the grid ends at column 7. The target is shifted
    // left to 6 to 7 and keeps its size.
    plat::TDragSession::MouseMove(OtherCell(7, 9));
    EXPECT_EQ(object->TargetRange(), QRect(QPoint(6, 8), QPoint(7, 9)));

    plat::TDragSession::Cancel();

    EXPECT_FALSE(Other.Selection().Dragging());
    EXPECT_EQ(Grid.GetCells(2, 2).GetText(), "22");
}

TEST_F(TGxSelectionDragTest, a_drop_into_another_grid_moves_the_cells_and_copies_them_with_ctrl)
{
    struct Case
    {
        const char *Name;
        Qt::KeyboardModifiers Modifiers;
        bool SourceKept;
    };
    for (const Case &c : {Case{"move", Qt::NoModifier, false}, Case{"copy", Qt::ControlModifier, true}}) {
        SCOPED_TRACE(c.Name);
        // The move case empties the source and fills the other grid, so both are set up afresh for
        // each case.
        FillSource();
        Other.Clear(false);
        // The modifier keys come from this provider, which stands in for the real keyboard during
        // the drag and the drop.
        plat::SetKeyboardShiftStateProvider([&c] { return c.Modifiers; });
        StartSelectionDrag();

        plat::TDragSession::MouseMove(OtherCell(5, 6));
        plat::TDragSession::MouseUp(OtherCell(5, 6));

        EXPECT_EQ(Other.GetCells(5, 5).GetText(), "22");
        EXPECT_EQ(Other.GetCells(6, 6).GetText(), "33");
        EXPECT_EQ(Grid.GetCells(2, 2).GetText(), c.SourceKept ? "22" : "");
        EXPECT_FALSE(Other.Selection().Dragging());
        EXPECT_FALSE(plat::TDragSession::Active());
    }
}

TEST_F(TGxSelectionDragTest, a_drop_back_onto_its_own_place_does_nothing)
{
    StartSelectionDrag();

    // The mouse returns to the grabbed cell, so the target is the selection's own range. Cell (2,
    // 4), which the drag passed on its way, must stay empty.
    plat::TDragSession::MouseMove(Grid.viewport()->mapToGlobal(Grid.CalcRangeRect(QRect(2, 3, 1, 1)).center()));
    plat::TDragSession::MouseUp(Grid.viewport()->mapToGlobal(Grid.CalcRangeRect(QRect(2, 3, 1, 1)).center()));

    EXPECT_EQ(Grid.GetCells(2, 2).GetText(), "22");
    EXPECT_EQ(Grid.GetCells(2, 4).GetText(), "");
    EXPECT_FALSE(Grid.Selection().Dragging());
}
