/*
 * Tests the controller that stacks panels of differing heights in a scroll box and lays them out
 * again when one is hidden, shown or resized. The fixture builds one stack of four panels, and
 * each test changes something and reads positions and the scroll bar. Panel positions are relative
 * to the viewport, so a panel's y is its place in the stack less the scroll value.
 */
#include "OrviAlignSortController.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QWheelEvent>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QWidget>

#include <gtest/gtest.h>

#include <array>
#include <memory>

namespace alignsorttest {

// Four panels 100 high in a box whose viewport is 300 x 200: the last
// stands 10 below the third.
class TOrviAlignSortControllerTest : public ::testing::Test
{
protected:
    TOrviAlignSortControllerTest()
    {
        FHost.resize(300, 200);
        FSorter = TOrviAlignSortController::CreateIn(FHost);
        // The stack is 410 high: the third panel ends at 300, the margin adds 10 and the last
        // panel 100.
        for (std::size_t i = 0; i < FPanels.size(); ++i) {
            FPanels[i] = new QWidget;
            FPanels[i]->resize(10, 100);
            FSorter->Add(*FPanels[i], i == 3 ? QMargins(0, 10, 0, 0) : QMargins());
        }
        FHost.show();
        // The box gets its size through events, so they are delivered before Sort measures the
        // viewport.
        QCoreApplication::processEvents();
        FSorter->Sort(0);
    }
    QScrollBar &Bar() const { return *FSorter->Container().verticalScrollBar(); }
    int ViewportWidth() const { return FSorter->Container().viewport()->width(); }
    int ViewportHeight() const { return FSorter->Container().viewport()->height(); }

    // Declared before the controller, so the controller is destroyed first, while its host still
    // exists.
    QWidget FHost;
    std::unique_ptr<TOrviAlignSortController> FSorter;
    std::array<QWidget *, 4> FPanels{};
};

TEST_F(TOrviAlignSortControllerTest, panels_stand_one_below_the_other_as_wide_as_the_box_less_56)
{
    // The width is read from the viewport and not taken as 300, because a scroll bar may use up
    // part of it.
    EXPECT_EQ(FPanels[0]->geometry(), QRect(20, 0, ViewportWidth() - 56, 100));
    EXPECT_EQ(FPanels[1]->y(), 100);
    EXPECT_EQ(FPanels[2]->y(), 200);
    EXPECT_EQ(FPanels[3]->y(), 310);
    EXPECT_EQ(Bar().maximum(), 410 - ViewportHeight());
}

TEST_F(TOrviAlignSortControllerTest, hiding_the_first_panel_puts_the_next_at_minus_the_scroll_position)
{
    Bar().setValue(50);
    ASSERT_EQ(FPanels[1]->y(), 50);

    // The second panel moves up to the top of the stack, 0, and the bar stays at 50, so it stands
    // at 0 - 50 = -50.
    FSorter->Visible(*FPanels[0], false);

    EXPECT_TRUE(FPanels[0]->isHidden());
    EXPECT_EQ(Bar().value(), 50);
    EXPECT_EQ(FPanels[1]->y(), -50);
    EXPECT_EQ(FPanels[2]->y(), 50);
}

TEST_F(TOrviAlignSortControllerTest, showing_a_bottom_panel_scrolls_its_bottom_edge_into_view)
{
    FSorter->Visible(*FPanels[3], false);
    // Hiding scrolled to the bottom of the panel above it.
    EXPECT_EQ(Bar().value(), 300 - ViewportHeight());
    // Back to the top, so that showing the panel has to scroll by itself.
    Bar().setValue(0);

    FSorter->Visible(*FPanels[3], true);

    // QRect's bottom() is the last row inside the rectangle, hence the + 1 for the edge.
    EXPECT_EQ(FPanels[3]->geometry().bottom() + 1, ViewportHeight());
    EXPECT_EQ(Bar().value(), 410 - ViewportHeight());
}

TEST_F(TOrviAlignSortControllerTest, an_unchanged_state_neither_lays_out_nor_scrolls)
{
    // A place no layout would give: a new layout would put the panel back at 100.
    FPanels[1]->move(20, 123);

    FSorter->Visible(*FPanels[1], true);

    EXPECT_EQ(FPanels[1]->y(), 123);
    EXPECT_EQ(Bar().value(), 0);
}

TEST_F(TOrviAlignSortControllerTest, a_width_change_rewidths_without_moving_and_an_unchanged_width_does_nothing)
{
    FHost.resize(400, 200);
    QCoreApplication::processEvents();

    EXPECT_EQ(FPanels[2]->geometry(), QRect(20, 200, ViewportWidth() - 56, 100));
    // An odd width as a marker. Only the height changes next, so a needless layout would show by
    // overwriting the 77.
    FPanels[2]->resize(77, 100);
    FHost.resize(400, 260);
    QCoreApplication::processEvents();
    EXPECT_EQ(FPanels[2]->width(), 77);
}

TEST_F(TOrviAlignSortControllerTest, a_panel_that_grew_pushes_the_ones_below_it)
{
    FPanels[1]->resize(FPanels[1]->width(), 150);

    // The panel now ends at 100 + 150 = 250, where the third begins; the fourth follows at 250 +
    // 100 + 10 = 360.
    FSorter->SortFrom(*FPanels[1]);

    EXPECT_EQ(FPanels[2]->y(), 250);
    EXPECT_EQ(FPanels[3]->y(), 360);
}

TEST_F(TOrviAlignSortControllerTest, the_wheel_moves_the_bar_by_three)
{
    QWidget &viewport = *FSorter->Container().viewport();
    const auto wheel = [&viewport](int ADelta) {
        QWheelEvent event(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, ADelta), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(&viewport, &event);
    };

    // Two notches down and one up leave one notch down, so the bar ends at 3 and the content 3
    // higher. The last step shows that the wheel works upwards too.
    wheel(-120);
    wheel(-120);
    wheel(120);

    EXPECT_EQ(Bar().value(), 3);
    EXPECT_EQ(FPanels[0]->y(), -3);
}

TEST_F(TOrviAlignSortControllerTest, a_pinned_control_stands_above_the_box_and_is_not_stacked)
{
    QWidget top;
    top.setFixedHeight(40);

    // The box starts below the control and its bottom margin, at 40 + 10 = 50.
    FSorter->AddTop(top, QMargins(0, 0, 0, 10));
    FHost.resize(300, 200);
    QCoreApplication::processEvents();

    EXPECT_EQ(top.parentWidget(), &FHost);
    EXPECT_EQ(FSorter->Container().y(), 50);
    // The pinned control is not part of the stack, so sorting from it must leave the panels where
    // they are.
    FSorter->SortFrom(top);
    EXPECT_EQ(FPanels[0]->y(), 0);
}

} // namespace alignsorttest
