#include "GxCustomGrid.h"
#include "GxGridRowColumn.h"
#include "Screen.h"

#include <Window.h>

#include <QtCore/QCoreApplication>
#include <QtGui/QImage>
#include <QtGui/QMouseEvent>
#include <QtGui/QPaintEvent>
#include <QtGui/QRegion>
#include <QtWidgets/QApplication>
#include <QtWidgets/QScrollBar>

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace {

// A shown grid of 300 x 200 pixels with a 2-pixel sunken border.
class TGxGridGeometryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        plat::PinPixelsPerInch(96);
        Grid.resize(300, 200);
        Grid.show();
    }

    TGxCustomGrid Grid;
};

} // namespace

TEST_F(TGxGridGeometryTest, the_client_area_is_inside_the_border)
{
    Grid.SetColCount(3); // every column fits: no bar takes room

    EXPECT_EQ(Grid.ClientWidth(), 296);
    EXPECT_EQ(Grid.ClientHeight(), 196);
    Grid.SetBorderStyle(bsNone);
    Grid.SetBorderWidth(3);
    EXPECT_EQ(Grid.ClientWidth(), 294);
    Grid.SetBorderStyle(bsSingle);
    Grid.SetCtl3D(false);
    EXPECT_EQ(Grid.ClientWidth(), 292);
}

TEST_F(TGxGridGeometryTest, positions_are_sums_of_sizes_and_stop_at_the_edges)
{
    EXPECT_EQ(Grid.CalcLeft(1), 40);
    EXPECT_EQ(Grid.CalcLeft(2), 113);
    EXPECT_EQ(Grid.CalcLeft(Grid.ColCount() + 3), Grid.CalcLeft(Grid.ColCount() - 1));
    EXPECT_EQ(Grid.CalcTop(Grid.RowCount() + 3), Grid.CalcTop(Grid.RowCount()));
    EXPECT_EQ(Grid.PtToCoord(QPoint(50, 5)), QPoint(1, 0));
    EXPECT_EQ(Grid.PtToCoord(QPoint(113, 38)), QPoint(2, 2));
}

TEST_F(TGxGridGeometryTest, a_point_over_the_headers_answers_the_first_client_cell_and_frozen_rows_their_own)
{
    Grid.SetColCount(20);
    Grid.SetRowCount(40);

    EXPECT_EQ(Grid.PtToCoordInClient(QPoint(5, 5)), QPoint(1, 1));
    EXPECT_EQ(Grid.PtToCoordInClient(QPoint(50, 5)), QPoint(1, 1));
    EXPECT_EQ(Grid.PtToCoordInClient(QPoint(113, 38)), QPoint(2, 2));

    Grid.SetViewLockRow(3);
    Grid.SetTopRow(10);

    EXPECT_EQ(Grid.PtToCoordInClient(QPoint(50, 25)), QPoint(1, 1));
    EXPECT_EQ(Grid.PtToCoordInClient(QPoint(50, 60)), QPoint(1, 10));
}

TEST_F(TGxGridGeometryTest, freezing_rows_restarts_the_scrolled_part_at_the_boundary)
{
    Grid.SetRowCount(10);

    Grid.SetViewLockRow(5);
    const QPoint frozen(Grid.ViewLockRow(), Grid.TopRow());
    Grid.SetViewLockRow(10);
    const std::int32_t atCount = Grid.ViewLockRow();
    Grid.SetViewLockRow(5);
    Grid.SetViewLockRow(1);

    EXPECT_EQ(frozen, QPoint(5, 5));
    EXPECT_EQ(atCount, 1);
    EXPECT_EQ(Grid.ViewLockRow(), 1);
}

TEST_F(TGxGridGeometryTest, the_top_row_stays_in_range_and_off_hidden_rows)
{
    Grid.SetRowCount(100);
    Grid.SetRowHeights(4, 0);
    Grid.SetRowHeights(5, 0);

    Grid.SetTopRow(4);
    const std::int32_t down = Grid.TopRow();
    Grid.SetTopRow(20);
    Grid.SetTopRow(5);
    const std::int32_t up = Grid.TopRow();
    Grid.SetRowCount(10);
    Grid.SetTopRow(std::numeric_limits<std::int32_t>::max());

    EXPECT_EQ(down, 6);
    EXPECT_EQ(up, 3);
    EXPECT_EQ(Grid.TopRow(), 9);
    EXPECT_EQ(Grid.GetMaxTopRow(), 1);
}

TEST_F(TGxGridGeometryTest, scrolling_into_view_places_the_cell_at_the_far_edge)
{
    Grid.SetColCount(20);
    Grid.SetRowCount(100);

    Grid.ScrollInView(QPoint(10, 1), true, true);
    const std::int32_t rightmost = Grid.CalcRightCol(true, false);
    const std::int32_t bottom = Grid.CalcBottomRow(true, false);
    Grid.ScrollInView(QPoint(1, bottom + 5), true, true);

    EXPECT_EQ(rightmost, 10);
    EXPECT_GT(Grid.CalcLeft(11), Grid.ClientWidth() - 1 - 73);
    EXPECT_EQ(Grid.TopRow(), 1 + 5);
}

TEST_F(TGxGridGeometryTest, an_automatic_row_count_reaches_beyond_the_rows)
{
    Grid.SetRowCount(10);
    Grid.SetAutoRowCount(true);

    EXPECT_TRUE(Grid.InClientRange(QPoint(1, 5000)));
    EXPECT_EQ(Grid.GetColumns(1).RefName(), QStringLiteral("A"));
}

TEST_F(TGxGridGeometryTest, a_view_holding_every_row_has_no_range_unless_scrolled)
{
    Grid.SetRowCount(5);
    Grid.SetTopRow(1);
    const TScrollInfo fitting = Grid.ScrollInfo(true);

    Grid.SetTopRow(3);
    const TScrollInfo scrolled = Grid.ScrollInfo(true);

    EXPECT_EQ(fitting.cbSize, 28u);
    EXPECT_LE(fitting.nMax + 1, std::int32_t(fitting.nPage));
    EXPECT_GE(scrolled.nMax, scrolled.nPos);
    EXPECT_EQ(scrolled.nPos, 2);
    EXPECT_EQ(Grid.verticalScrollBar()->maximum(), Grid.verticalScrollBar()->minimum() + scrolled.nMax -
                                                      std::int32_t(std::max(scrolled.nPage, 1u)) + 1);
}

TEST_F(TGxGridGeometryTest, the_thumb_counts_visible_rows_only)
{
    Grid.SetRowCount(100);
    Grid.SetRowHeights(3, 0);
    Grid.SetRowVisible(4, false);

    Grid.SetTopRow(Grid.RowOfThumb(3));

    EXPECT_EQ(Grid.TopRow(), 6);
    EXPECT_EQ(Grid.ScrollInfo(true).nPos, 3);
    EXPECT_EQ(Grid.CountVisibleRows(1, 10), 8);
}

TEST_F(TGxGridGeometryTest, bar_actions_move_the_view_within_its_limits)
{
    Grid.SetRowCount(100);
    QScrollBar *bar = Grid.verticalScrollBar();

    bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    const std::int32_t afterLine = Grid.TopRow();
    for (int i = 0; i < 20; ++i)
        bar->triggerAction(QAbstractSlider::SliderPageStepAdd);

    EXPECT_EQ(afterLine, 2);
    EXPECT_EQ(Grid.TopRow(), Grid.GetMaxTopRow());
    EXPECT_EQ(bar->value(), Grid.ScrollInfo(true).nPos);
}

TEST_F(TGxGridGeometryTest, the_horizontal_information_names_the_columns)
{
    Grid.SetColCount(20);
    Grid.SetLeftCol(4);
    TScrollInfo info;

    ASSERT_TRUE(Grid.GetHScrollInfo(info));

    EXPECT_EQ(info.fMask, 7u);
    EXPECT_EQ(info.nMin, 1);
    EXPECT_EQ(info.nMax, 19);
    EXPECT_EQ(info.nPos, 4);
}

TEST_F(TGxGridGeometryTest, zoom_scales_view_sizes_and_stores_raw_ones)
{
    Grid.SetViewZoom(150);
    const std::int32_t zoomed = Grid.GetViewRowHeight(1);
    Grid.RowHeights().SetViewHeight(2, 30);
    const std::int32_t stored = Grid.GetRowHeights(2);
    Grid.SetViewZoom(75);
    const std::int32_t reduced = Grid.GetViewRowHeight(1);
    Grid.SetViewZoom(4);

    EXPECT_EQ(zoomed, 29);
    EXPECT_EQ(stored, 20);
    EXPECT_EQ(reduced, 14);
    EXPECT_EQ(Grid.ViewZoom(), 75);
    EXPECT_EQ(Grid.RawToView(100), 75);
}

TEST_F(TGxGridGeometryTest, pixel_offsets_move_the_top_row_and_fire_scroll_events)
{
    Grid.SetRowCount(100);
    Grid.SetTopRow(3);
    std::vector<QString> events;
    Grid.OnScroll = [&](std::int32_t APos, bool AIsHorz) { events.push_back(QStringLiteral("scroll %1 %2").arg(APos).arg(AIsHorz)); };
    Grid.OnVertScroll = [&](TGxCustomGrid *, std::int32_t APos) { events.push_back(QStringLiteral("vert %1").arg(APos)); };

    Grid.SetTopRowOffset(25);

    EXPECT_EQ(Grid.TopRow(), 4);
    EXPECT_EQ(Grid.TopRowOffset(), 6);
    EXPECT_EQ(events, (std::vector<QString>{QStringLiteral("scroll 4 0"), QStringLiteral("vert 4")}));
}

TEST_F(TGxGridGeometryTest, a_centred_page_of_automatic_width_places_the_grid)
{
    Grid.SetColCount(3);
    Grid.SetViewModel(vmPage);

    Grid.UpdatePageRect();

    const std::int32_t widths = 40 + 2 * 73;
    EXPECT_EQ(Grid.GridRectLeft(), (Grid.ClientWidth() - widths - 20) / 2 + 10);
    EXPECT_EQ(Grid.CalcLeft(1), Grid.GridRectLeft() + 40);
}

TEST_F(TGxGridGeometryTest, growing_the_view_past_the_last_row_scrolls_back)
{
    Grid.SetRowCount(20);
    Grid.SetTopRow(Grid.GetMaxTopRow());
    const std::int32_t before = Grid.TopRow();

    Grid.resize(300, 300);

    EXPECT_LT(Grid.TopRow(), before);
    EXPECT_EQ(Grid.TopRow(), Grid.GetMaxTopRow());
}

TEST_F(TGxGridGeometryTest, scrolling_one_row_moves_the_pixels_already_drawn)
{
    Grid.SetRowCount(100);
    QCoreApplication::processEvents();

    Grid.SetTopRow(2);

    EXPECT_EQ(Grid.TopRow(), 2);
    EXPECT_EQ(Grid.CalcTop(2), 19);
}

TEST_F(TGxGridGeometryTest, the_wheel_scrolls_rows_sideways_with_ctrl_or_not_at_all)
{
    Grid.SetRowCount(100);
    Grid.SetColCount(30);
    const std::int32_t lines = QApplication::wheelScrollLines();

    const bool down = Grid.DoMouseWheel(Qt::NoModifier, -120);
    const QPoint afterDown = Grid.TopLeftCoord();
    const bool right = Grid.DoMouseWheel(Qt::ControlModifier, -120);
    const QPoint afterRight = Grid.TopLeftCoord();
    Grid.SetOptionsEx(Grid.OptionsEx() + TGridOptionsEx{goIgnoreMouseWheel});
    const bool ignored = Grid.DoMouseWheel(Qt::NoModifier, -120);

    EXPECT_TRUE(down);
    EXPECT_EQ(afterDown, QPoint(1, 1 + lines));
    EXPECT_TRUE(right);
    EXPECT_EQ(afterRight, QPoint(1 + lines, 1 + lines));
    EXPECT_FALSE(ignored);
    EXPECT_EQ(Grid.TopLeftCoord(), afterRight);
}

TEST_F(TGxGridGeometryTest, the_margin_is_painted_in_its_own_colour)
{
    Grid.SetColCount(3);
    Grid.SetBorderStyle(bsNone);
    Grid.SetBorderWidth(3);
    Grid.SetBorderMarginColor(0x0000FF); // red

    const QImage image = Grid.grab().toImage();

    EXPECT_EQ(Grid.viewport()->geometry().topLeft(), QPoint(3, 3));
    EXPECT_EQ(image.pixelColor(1, 1), QColor(255, 0, 0));
    EXPECT_EQ(image.pixelColor(150, 2), QColor(255, 0, 0));
}

TEST_F(TGxGridGeometryTest, the_column_thumb_counts_visible_columns_only)
{
    Grid.SetColCount(40);
    Grid.SetColWidths(3, 0);
    Grid.SetColVisible(4, false);
    Grid.SetColVisible(9, false);

    EXPECT_EQ(Grid.CountVisibleCols(1, 10), 7);
    EXPECT_EQ(Grid.CountVisibleCols(5, 8), 4);
    EXPECT_EQ(Grid.ColOfThumb(0), 1);
    EXPECT_EQ(Grid.ColOfThumb(2), 5);
    EXPECT_EQ(Grid.ColOfThumb(6), 10);
    EXPECT_EQ(Grid.ColOfThumb(1000), 40);
    Grid.SetLeftCol(Grid.ColOfThumb(2));
    EXPECT_EQ(Grid.ScrollInfo(false).nPos, 2);

    Grid.SetColVisible(4, true);
    Grid.MoveCol(9, 2);
    EXPECT_EQ(Grid.CountVisibleCols(1, 3), 2); // the hidden column moved along
    EXPECT_EQ(Grid.ColOfThumb(1), 3);
}

TEST_F(TGxGridGeometryTest, letting_the_thumb_go_places_the_view_and_ends_the_scroll)
{
    Grid.SetRowCount(100);
    std::vector<QString> events;
    Grid.OnEndScrollVert = [&](TGxCustomGrid *) { events.push_back(QStringLiteral("end %1").arg(Grid.TopRow())); };
    QScrollBar *bar = Grid.verticalScrollBar();

    bar->setSliderDown(true);
    bar->setSliderPosition(40);
    bar->setSliderDown(false);

    EXPECT_EQ(Grid.TopRow(), 41);
    EXPECT_EQ(events, std::vector<QString>{QStringLiteral("end 41")});
    EXPECT_EQ(bar->value(), 40);
}

TEST_F(TGxGridGeometryTest, a_thumb_position_message_places_the_view_and_ends_the_scroll_and_others_do_nothing)
{
    Grid.SetRowCount(100);
    Grid.SetColCount(40);
    std::vector<QString> events;
    Grid.OnEndScrollVert = [&](TGxCustomGrid *) { events.push_back(QStringLiteral("vert %1").arg(Grid.TopRow())); };
    Grid.OnEndScrollHorz = [&](TGxCustomGrid *) { events.push_back(QStringLiteral("horz %1").arg(Grid.LeftCol())); };
    const auto send = [&](plat::UINT AMsg, plat::WPARAM AWParam) {
        plat::TMessage message{AMsg, AWParam, 0, 0};
        Grid.Dispatch(message);
    };

    send(plat::WM_VSCROLL, plat::SB_THUMBPOSITION | (40 << 16));
    send(plat::WM_HSCROLL, plat::SB_THUMBPOSITION | (3 << 16));
    send(plat::WM_VSCROLL, plat::SB_PAGEDOWN);
    send(plat::WM_TIMER, plat::SB_THUMBPOSITION | (10 << 16));

    EXPECT_EQ(Grid.TopRow(), 41);
    EXPECT_EQ(Grid.LeftCol(), 4);
    EXPECT_EQ(Grid.verticalScrollBar()->value(), 40);
    EXPECT_EQ(events, (std::vector<QString>{QStringLiteral("vert 41"), QStringLiteral("horz 4")}));
}

namespace {

// Keeps the region of every paint of the viewport.
class TGxPaintRecordingGrid : public TGxCustomGrid
{
public:
    QRegion Painted;

protected:
    void paintEvent(QPaintEvent *AEvent) override
    {
        Painted += AEvent->region();
        TGxCustomGrid::paintEvent(AEvent);
    }
};

} // namespace

TEST(TGxGridScrollPaths, a_see_through_grid_repaints_the_whole_scrolled_pane)
{
    plat::PinPixelsPerInch(96);
    for (const bool transparent : {false, true}) {
        SCOPED_TRACE(transparent);
        TGxPaintRecordingGrid grid;
        grid.resize(300, 200);
        grid.SetRowCount(100);
        grid.SetTransparentBackground(transparent);
        grid.show();
        QCoreApplication::processEvents();
        grid.Painted = QRegion();

        grid.SetTopRow(2);
        QCoreApplication::processEvents();

        const QRect bounds = grid.Painted.boundingRect();
        const QRect below(0, 20, grid.ClientWidth(), grid.ClientHeight() - 20);
        if (transparent)
            EXPECT_TRUE(grid.Painted.contains(below));
        else
            EXPECT_LT(bounds.height(), 40);
    }
}

TEST_F(TGxGridGeometryTest, letting_the_bar_go_after_an_arrow_click_ends_the_scroll)
{
    Grid.SetRowCount(100);
    QCoreApplication::processEvents();
    std::int32_t ends = 0;
    Grid.OnEndScrollVert = [&](TGxCustomGrid *) { ++ends; };
    QScrollBar *bar = Grid.verticalScrollBar();
    const QPointF arrow(bar->width() / 2.0, bar->height() - 3.0);

    QMouseEvent press(QEvent::MouseButtonPress, arrow, bar->mapToGlobal(arrow), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(bar, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, arrow, bar->mapToGlobal(arrow), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(bar, &release);

    EXPECT_EQ(Grid.TopRow(), 2);
    EXPECT_EQ(ends, 1);
}

TEST_F(TGxGridGeometryTest, the_end_of_an_update_puts_a_top_row_past_the_rows_back_on_a_full_view)
{
    Grid.SetRowCount(100);
    Grid.SetTopRow(Grid.GetMaxTopRow());
    ASSERT_GT(Grid.TopRow(), 20);

    Grid.BeginUpdate();
    Grid.DeleteRow(10, 80);
    const std::int32_t inside = Grid.TopRow();
    Grid.EndUpdate();

    EXPECT_GE(inside, Grid.RowCount());
    EXPECT_EQ(Grid.TopRow(), Grid.GetMaxTopRow());
}

TEST_F(TGxGridGeometryTest, select_range_keeps_the_range_inside_the_client_cells)
{
    Grid.SetColCount(5);
    Grid.SetRowCount(6);

    Grid.SelectRange(-3, 0, 40, 2);
    EXPECT_EQ(Grid.Selection().Current(), QPoint(1, 1));
    EXPECT_EQ(Grid.Selection().EndSel(), QPoint(4, 2));

    Grid.SelectRange(QRect(QPoint(2, 3), QPoint(3, 99)));
    EXPECT_EQ(Grid.Selection().Current(), QPoint(2, 3));
    EXPECT_EQ(Grid.Selection().EndSel(), QPoint(3, 5));
}
