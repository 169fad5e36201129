/*
 * Sends synthetic mouse events to a shown grid and checks what they do to the selection, to fills
 * and drops, to automatic scrolling and to row and column sizes. The pixel density is pinned, so
 * the tests work out positions by arithmetic. Fills end in an overridden DragFill and drops in a
 * replaced factory function; both just record their rectangles. The factory is shared, so SetUp
 * saves a copy and TearDown puts it back.
 */
#include "GxCell.h"
#include "GxCustomGrid.h"
#include "GxEditorTestGrid.h"
#include "GxGridCommand.h"
#include "GxGridCommandFactory.h"
#include "GxGridRowColumn.h"
#include "Screen.h"

#include <QtWidgets/QApplication>

#include <gtest/gtest.h>

namespace {

// Records the fills and drops the mouse asks for.
class TGxMouseRecordingGrid : public TGxCustomGrid
{
public:
    std::vector<std::pair<QRect, QRect>> Fills;
    void DragFill(const QRect &ASource, const QRect &ADest, bool, TGxGridPasteMode) override
    {
        Fills.emplace_back(ASource, ADest);
    }
};

// Exec and Undo do nothing, but the grid still gets a command object to run.
class TGxDropCommand : public TGxGridCommand
{
public:
    bool BelongTo(const void *) const override { return true; }

protected:
    void Exec() override {}
    void Undo() override {}
};

// A shown grid at 96 ppi: columns 40, 73, 73, ... and rows 19 high, so
// client cell (c, r) spans x 40 + 73 (c - 1) and y 19 r.
class TGxSelectionMouseTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        plat::PinPixelsPerInch(96);
        Grid.SetColCount(8);
        Grid.SetRowCount(40);
        Grid.resize(400, 300);
        Grid.show();
        QApplication::processEvents();
        Saved = TGxGridCommandFactory::Instance();
        // The function captures this, so it must not outlive the fixture.
        TGxGridCommandFactory::Instance().DragDropCommand =
            [this](TGxCustomGrid &, TGxCustomGrid &, const QRect &ASource, const QRect &ADest, TGxGridPasteMode,
                   bool ACut) -> std::unique_ptr<TGxGridCommand> {
            Drops.push_back({ASource, ADest, ACut});
            return std::make_unique<TGxDropCommand>();
        };
    }
    void TearDown() override
    {
        TGxGridCommandFactory::Instance() = Saved;
        plat::PinPixelsPerInch(0);
    }

    // Cell (2, 3) gives (143, 66), 30 px from the cell's left edge and 9 from its top, clear of
    // the edges that start a drag or a sizing. Column 0 would give x -3, so tests on the row
    // headers pass x 20 themselves.
    static QPoint CellPoint(int ACol, int ARow) { return QPoint(40 + 73 * (ACol - 1) + 30, 19 * ARow + 9); }
    void Send(QEvent::Type AType, const QPoint &AAt, Qt::MouseButton AButton = Qt::LeftButton,
              Qt::KeyboardModifiers AModifiers = Qt::NoModifier)
    {
        SendViewportMouse(Grid, AType, AAt, AButton, AModifiers);
    }
    // The move to the halfway point comes before the one to the target, so the grid sees a drag
    // under way before it ends; the modifiers are held through the release.
    void Drag(const QPoint &AFrom, const QPoint &ATo, Qt::KeyboardModifiers AModifiers = Qt::NoModifier)
    {
        Send(QEvent::MouseButtonPress, AFrom, Qt::LeftButton, AModifiers);
        Send(QEvent::MouseMove, (AFrom + ATo) / 2, Qt::LeftButton, AModifiers);
        Send(QEvent::MouseMove, ATo, Qt::LeftButton, AModifiers);
        Send(QEvent::MouseButtonRelease, ATo, Qt::LeftButton, AModifiers);
    }

    struct TDrop
    {
        QRect Source, Dest;
        bool Cut;
    };
    TGxMouseRecordingGrid Grid;
    TGxGridCommandFactory Saved;
    std::vector<TDrop> Drops;
};

TEST_F(TGxSelectionMouseTest, clicks_select_shift_extends_ctrl_adds_and_a_drag_spans)
{
    TGxGridSelection &selection = Grid.Selection();
    Send(QEvent::MouseButtonPress, CellPoint(2, 3));
    Send(QEvent::MouseButtonRelease, CellPoint(2, 3));
    EXPECT_EQ(Grid.CurColRow(), QPoint(2, 3));

    Send(QEvent::MouseButtonPress, CellPoint(4, 5), Qt::LeftButton, Qt::ShiftModifier);
    Send(QEvent::MouseButtonRelease, CellPoint(4, 5));
    // A QRect built from two points includes both, so this is columns 2 to 4 and rows 3 to 5.
    EXPECT_EQ(selection.Bounds(), QRect(QPoint(2, 3), QPoint(4, 5)));

    Send(QEvent::MouseButtonPress, CellPoint(1, 10), Qt::LeftButton, Qt::ControlModifier);
    Send(QEvent::MouseButtonRelease, CellPoint(1, 10));
    EXPECT_EQ(selection.RangeCount(), 2);

    Drag(CellPoint(1, 7), CellPoint(3, 8));
    EXPECT_EQ(selection.RangeCount(), 1);
    EXPECT_EQ(selection.Bounds(), QRect(QPoint(1, 7), QPoint(3, 8)));
}

TEST_F(TGxSelectionMouseTest, header_clicks_select_whole_columns_and_rows)
{
    TGxGridSelection &selection = Grid.Selection();
    Send(QEvent::MouseButtonPress, QPoint(CellPoint(3, 0).x(), 9));
    Send(QEvent::MouseButtonRelease, QPoint(CellPoint(3, 0).x(), 9));
    EXPECT_EQ(selection.State(), ssFullCol);
    EXPECT_EQ(selection.Bounds().left(), 3);

    // The click on row 6 sets the anchor; Shift on row 9 then gives rows 6 to 9, four in all.
    Send(QEvent::MouseButtonPress, QPoint(20, CellPoint(1, 6).y()));
    Send(QEvent::MouseButtonRelease, QPoint(20, CellPoint(1, 6).y()));
    Send(QEvent::MouseButtonPress, QPoint(20, CellPoint(1, 9).y()), Qt::LeftButton, Qt::ShiftModifier);
    Send(QEvent::MouseButtonRelease, QPoint(20, CellPoint(1, 9).y()));
    EXPECT_EQ(selection.State(), ssFullRow);
    EXPECT_EQ(selection.SelectedRowCount(), 4);
}

TEST_F(TGxSelectionMouseTest, right_clicks_keep_the_selection_inside_and_move_the_current_outside)
{
    TGxGridSelection &selection = Grid.Selection();
    selection.Select(QRect(QPoint(2, 2), QPoint(3, 4)), false);

    Send(QEvent::MouseButtonPress, CellPoint(3, 3), Qt::RightButton);
    EXPECT_EQ(selection.Bounds(), QRect(QPoint(2, 2), QPoint(3, 4)));
    Send(QEvent::MouseButtonPress, CellPoint(5, 6), Qt::RightButton);
    EXPECT_EQ(Grid.CurColRow(), QPoint(5, 6));
}

TEST_F(TGxSelectionMouseTest, a_frame_click_within_the_threshold_changes_nothing)
{
    TGxGridSelection &selection = Grid.Selection();
    selection.Select(QRect(QPoint(2, 2), QPoint(3, 3)), false);
    const QPoint frame(40 + 73, 19 * 2 + 10); // the left edge of B2:C3

    // As used here, 1 is a hit on the frame and 2, in the fill test, one on the handle.
    ASSERT_EQ(selection.HitTestFrame(frame.x(), frame.y()), 1);
    Send(QEvent::MouseButtonPress, frame);
    // A press on the frame becomes a drag only past a threshold; one pixel each way stays below
    // it.
    Send(QEvent::MouseMove, frame + QPoint(1, 1));
    Send(QEvent::MouseButtonRelease, frame + QPoint(1, 1));

    EXPECT_EQ(selection.Bounds(), QRect(QPoint(2, 2), QPoint(3, 3)));
    EXPECT_TRUE(Drops.empty());
}

TEST_F(TGxSelectionMouseTest, a_frame_drag_stays_in_the_client_cells_and_cuts_unless_ctrl_is_held)
{
    TGxGridSelection &selection = Grid.Selection();
    selection.Select(QRect(QPoint(2, 2), QPoint(3, 3)), false);
    // The offset counts from the cell grabbed, not from the corner: (2, 3) to (1, 6) is -1 column
    // and +3 rows, which takes B2:C3 to A5:B6.
    Drag(QPoint(40 + 73, 19 * 3 + 10), CellPoint(1, 6)); // grabbed at B3, dropped on A6

    ASSERT_EQ(Drops.size(), 1u);
    EXPECT_EQ(Drops[0].Source, QRect(QPoint(2, 2), QPoint(3, 3)));
    EXPECT_EQ(Drops[0].Dest, QRect(QPoint(1, 5), QPoint(2, 6)));
    EXPECT_TRUE(Drops[0].Cut);
    // The drop command moves nothing, so the frame is still at B2:C3 and can be grabbed at the
    // same pixel.
    Drag(QPoint(40 + 73, 19 * 3 + 10), CellPoint(4, 6), Qt::ControlModifier);
    ASSERT_EQ(Drops.size(), 2u);
    EXPECT_FALSE(Drops[1].Cut);
}

TEST_F(TGxSelectionMouseTest, a_fill_drag_runs_down_when_further_down_than_right)
{
    TGxGridSelection &selection = Grid.Selection();
    selection.Select(QRect(QPoint(2, 2), QPoint(2, 2)), false);
    const QPoint handle(40 + 73 * 2, 19 * 3);
    ASSERT_EQ(selection.HitTestFrame(handle.x(), handle.y()), 2);

    // Distances count from the top left of the source, (113, 38), not from the handle: 319 - 113 =
    // 206 and 262 - 38 = 224, so down wins, and y 262 lies in row 13. The second drag starts at
    // the handle the first fill left at the foot of row 13, y 266, and there right wins.
    Drag(handle, QPoint(319, 262)); // 206 px right, 224 px down: down to row 13
    Drag(QPoint(40 + 73 * 2, 19 * 14), QPoint(370, 270)); // 257 px right, 232 px down: right to column 5

    ASSERT_EQ(Grid.Fills.size(), 2u);
    EXPECT_EQ(Grid.Fills[0].second, QRect(QPoint(2, 2), QPoint(2, 13)));
    EXPECT_EQ(Grid.Fills[1].first, QRect(QPoint(2, 2), QPoint(2, 13)));
    EXPECT_EQ(Grid.Fills[1].second, QRect(QPoint(2, 2), QPoint(5, 13)));
}

TEST_F(TGxSelectionMouseTest, holding_the_mouse_below_the_grid_scrolls_faster_further_away)
{
    TGxGridSelection &selection = Grid.Selection();
    QPoint mouse;
    // Replaces the real cursor, so the ticks called by hand below see the position the test sets.
    selection.CursorPos = [&mouse] { return mouse; };
    Send(QEvent::MouseButtonPress, CellPoint(2, 2));
    mouse = QPoint(100, Grid.ClientHeight() + 60);
    Send(QEvent::MouseMove, mouse);
    const int top = Grid.TopRow();

    selection.AutoScrollTick();
    // 60 px below the grid gives an interval of 10, and 10 px below gives 400; 0 after the release
    // means no scrolling.
    EXPECT_EQ(selection.AutoScrollInterval(), 10);
    EXPECT_EQ(Grid.TopRow(), top + 1);
    EXPECT_EQ(selection.EndSel().y(), Grid.CalcBottomRow(false, true));
    mouse = QPoint(100, Grid.ClientHeight() + 10);
    selection.AutoScrollTick();
    EXPECT_EQ(selection.AutoScrollInterval(), 400);

    Send(QEvent::MouseButtonRelease, mouse);
    EXPECT_EQ(selection.AutoScrollInterval(), 0);
}

class TGxGridSizingTest : public TGxSelectionMouseTest
{
};

TEST_F(TGxGridSizingTest, a_row_edge_without_unequal_heights_sets_the_default_or_restores_the_old)
{
    Grid.SetOptions(Grid.Options() - TGridOptions{goUnequalRowHeight});
    // y 60 would make the height negative, so the old 19 stays.
    Drag(QPoint(20, 94), QPoint(20, 60)); // row 4 (76..94) dragged above its top
    EXPECT_EQ(Grid.GetRowHeights(4), 19);

    // 11 px down makes 19 + 11 = 30; since rows may not differ, the default changes and row 7
    // follows.
    Drag(QPoint(20, 94), QPoint(20, 105)); // to 30
    EXPECT_EQ(Grid.DefaultRowHeight(), 30);
    EXPECT_EQ(Grid.GetRowHeights(7), 30);
}

TEST_F(TGxGridSizingTest, selected_whole_rows_all_take_the_dragged_height)
{
    Grid.SetOptions(Grid.Options() + TGridOptions{goUnequalRowHeight});
    Grid.Selection().SelectRow(3, 6);

    // 19 + 21 = 40, and rows 3 to 6 take it because row 4 is among the selected rows.
    Drag(QPoint(20, 94), QPoint(20, 115)); // row 4 to 40

    for (int row = 3; row <= 6; ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(Grid.GetRowHeights(row), 40);
        EXPECT_TRUE(Grid.GetRowObject(row).HasOption(roCustomHeight));
    }
    EXPECT_EQ(Grid.GetRowHeights(7), 19);
}

TEST_F(TGxGridSizingTest, the_hint_gives_millimetres_and_pixels)
{
    Grid.SetOptions(Grid.Options() + TGridOptions{goUnequalRowHeight});
    Grid.SetRowHeights(4, 24);
    // y 99 is the last pixel of row 4, which starts at 76 and is now 24 high; 24 px at 96 ppi are
    // 6.35 mm, shown as 6.
    Send(QEvent::MouseButtonPress, QPoint(20, 76 + 23));

    EXPECT_EQ(Grid.State(), gsRowSizing);
    EXPECT_EQ(Grid.SizingHintText(), QStringLiteral(" 高度: 6 毫米  (24 像素)"));
    Send(QEvent::MouseButtonRelease, QPoint(20, 76 + 23));
    EXPECT_EQ(Grid.State(), gsNormal);
}

TEST_F(TGxGridSizingTest, a_double_click_on_a_column_edge_sizes_it_and_the_selected_columns_with_it)
{
    Grid.GetCells(2, 1).SetEditText(QStringLiteral("a rather long text for one column"));
    Grid.GetCells(3, 1).SetEditText(QStringLiteral("another long text for the next column"));
    const QPoint edge(40 + 73 * 2 - 1, 9); // the right edge of column 2
    Send(QEvent::MouseButtonDblClick, edge);
    Send(QEvent::MouseButtonRelease, edge);
    EXPECT_GT(Grid.GetColWidths(2), 73);
    EXPECT_EQ(Grid.GetColWidths(3), 73);

    // Puts the edge back at x 185, where the second double click expects it.
    Grid.SetColWidths(2, 73);
    Grid.Selection().SelectCol(2, 3);
    Send(QEvent::MouseButtonDblClick, edge);
    Send(QEvent::MouseButtonRelease, edge);
    EXPECT_GT(Grid.GetColWidths(3), 73);
}

} // namespace
