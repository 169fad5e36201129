/*
 * Checks the slim scroll bars attached to a grid, from the scroll information they receive to the
 * thumb they paint and the rows they scroll to. The fixture builds a grid of round sizes, so that
 * pixels, positions and row numbers can be worked out by hand. A test either feeds its own scroll
 * information to the bars or sends mouse events to the vertical one, then reads the thumb's edges,
 * the grid's top row or a painted pixel.
 */
#include "OrviGridScrollBar.h"

#include "../../../sheet/grid/tests/GxPinnedScreenTest.h"
#include "GxCustomGrid.h"
#include "QuillTest.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QTimer>
#include <QtGui/QImage>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QApplication>

#include <gtest/gtest.h>

#include <vector>

namespace OrviGridScrollBar_test {

// The low byte of a TColor is red, so this is pure red and a picture gives it back as qRgb(255, 0,
// 0).
constexpr TColor ScrollTestRed = 0x0000FF;

// A shown grid of 1001 rows 4 pixels high below a fixed row of no height,
// in a client area of 300 x 400 pixels without border: its vertical range
// is 1000 with a page of 100, the thumb's position p showing row p + 1 at
// the top. The grid's own bars are hidden and the slim bars attached.
class TOrviScrollBarTest : public TGxPinnedScreenTest
{
protected:
    void SetUp() override
    {
        TGxPinnedScreenTest::SetUp();
        Grid.SetBorderStyle(bsNone);
        Grid.SetDefaultFixedRowHeight(0);
        Grid.SetColCount(2);
        // One of the 1002 rows is the fixed one, which leaves 1001 to scroll; 400 pixels of height
        // at 4 a row make the page of 100.
        Grid.SetRowCount(1002);
        Grid.SetDefaultRowHeight(4);
        Grid.SetOptionsEx(Grid.OptionsEx() + TGridOptionsEx{goxHideVertScrollBar, goxHideHorzScrollBar});
        Grid.resize(300, 400);
        Grid.show();
        QCoreApplication::processEvents();
        Bars = std::make_unique<TOrviGridScrollBar>(Grid);
        QCoreApplication::processEvents();
    }
    void TearDown() override
    {
        // The bars are built on Grid, so they go first, while the grid still exists.
        Bars.reset();
        TGxPinnedScreenTest::TearDown();
    }

    THVScrollBar &Vert() const { return Bars->Vert(); }
    void Feed(int APage, int AMax, int APos, std::uint32_t AMask = 7)
    {
        // The mask tells which fields count: 7 is range, page and position, while 3 leaves the
        // position out.
        Bars->ScrollInfoChanged(&Grid, 1, -1, TScrollInfo{28, AMask, 0, AMax, std::uint32_t(APage), APos});
    }
    void Mouse(QEvent::Type AType, int Y, Qt::MouseButtons AButtons)
    {
        const QPointF at(3, Y);
        QMouseEvent event(AType, at, Vert().mapToGlobal(at), Qt::LeftButton, AButtons, Qt::NoModifier);
        QApplication::sendEvent(&Vert(), &event);
    }
    QRgb ThumbPixel() const
    {
        // Rendering the widget shows the colour really painted, not the one stored; x = 3 is the
        // middle of the 7 pixels wide bar.
        const QImage picture = Vert().grab().toImage();
        return picture.pixel(3, (Vert().ThumbTop() + Vert().ThumbBottom()) / 2);
    }

    TGxCustomGrid Grid;
    std::unique_ptr<TOrviGridScrollBar> Bars;
};

TEST_F(TOrviScrollBarTest, the_grid_information_places_a_thumb_of_the_page_share_on_the_right_edge)
{
    EXPECT_EQ(Vert().geometry(), QRect(290, 0, 7, 400));
    EXPECT_TRUE(Vert().isVisible());
    EXPECT_FALSE(Bars->Horz().isVisible());
    EXPECT_EQ(Vert().ThumbTop(), 0);
    EXPECT_EQ(Vert().ThumbBottom(), 40);
}

// On 400 pixels a page of 100 in 1000 gives a thumb of 40, so its top runs from 0 to 360 while the
// position runs from 0 to 900. Position 5 gives 5 * 360 / 900 = 2; 990 lies past 900 and stays at
// 360. A page of 1 in 100000 would be less than a pixel and is raised to 10.
TEST_F(TOrviScrollBarTest, the_thumb_is_the_page_share_of_the_bar_at_least_10_pixels_and_ends_at_the_end)
{
    const struct
    {
        int Page, Max, Pos, Top, Bottom;
    } cases[] = {
        {100, 1000, 0, 0, 40},     {100, 1000, 900, 360, 400}, {1, 100000, 0, 0, 10},
        {100, 1000, 990, 360, 400}, {100, 1000, 5, 2, 42},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.Page << " of " << c.Max << " at " << c.Pos);

        Feed(c.Page, c.Max, c.Pos);

        EXPECT_EQ(Vert().ThumbTop(), c.Top);
        EXPECT_EQ(Vert().ThumbBottom(), c.Bottom);
    }
}

TEST_F(TOrviScrollBarTest, a_page_as_large_as_the_range_hides_the_bar_until_the_range_grows)
{
    Feed(1000, 1000, 0);
    const bool hiddenAtPage = !Vert().isVisible();
    Feed(2000, 1000, 0);
    const bool hiddenAbove = !Vert().isVisible();

    Feed(100, 2000, 0);

    EXPECT_TRUE(hiddenAtPage);
    EXPECT_TRUE(hiddenAbove);
    EXPECT_TRUE(Vert().isVisible());
    EXPECT_EQ(Vert().ThumbBottom(), 20);
}

TEST_F(TOrviScrollBarTest, information_without_a_position_keeps_the_thumb_where_it_was)
{
    Feed(100, 1000, 500);

    // The 0 passed here must be ignored: the thumb stays at 500 * 360 / 900 = 200.
    Feed(100, 1000, 0, 3);

    EXPECT_EQ(Vert().ThumbTop(), 200);
}

// The pointer ends far below the bar, but the thumb stops with its bottom at 400. Its top at 360
// is position 900, which shows row 901. The single entry in ends means that one drag reports one
// end of scrolling.
TEST_F(TOrviScrollBarTest, dragging_the_thumb_past_the_end_scrolls_the_grid_to_its_last_position)
{
    std::vector<int> ends;
    Grid.OnEndScrollVert = [&](TGxCustomGrid *) { ends.push_back(Grid.TopRow()); };

    Mouse(QEvent::MouseButtonPress, 20, Qt::LeftButton);
    Mouse(QEvent::MouseMove, 1000, Qt::LeftButton);
    Mouse(QEvent::MouseButtonRelease, 1000, Qt::NoButton);

    EXPECT_EQ(Vert().ThumbTop(), 360);
    EXPECT_EQ(Vert().ThumbBottom(), 400);
    EXPECT_EQ(Grid.TopRow(), 901);
    EXPECT_EQ(ends, std::vector<int>{901});
}

// The thumb's top moves by 1, 2, 4, 8 and 16 pixels to 31. A step of 32 would reach 63, so it is
// cut to 40, where the centre of the 40 pixels high thumb is at the pointer's 60. Top 40 is
// position 40 * 900 / 360 = 100, hence row 101.
TEST_F(TOrviScrollBarTest, holding_below_the_thumb_pages_with_doubling_steps_until_its_centre_reaches_the_pointer)
{
    std::vector<int> tops;
    Grid.OnEndScrollVert = [&](TGxCustomGrid *) { tops.push_back(Vert().ThumbTop()); };

    Mouse(QEvent::MouseButtonPress, 60, Qt::LeftButton);
    Mouse(QEvent::MouseButtonRelease, 60, Qt::NoButton);

    ASSERT_TRUE(quilltest::WaitFor([&] { return tops.size() >= 6; }));
    // One more tick finds the centre at the pointer and stops.
    QTimer *timer = Vert().findChild<QTimer *>();
    ASSERT_TRUE(quilltest::WaitFor([&] { return !timer->isActive(); }));
    EXPECT_EQ(tops, (std::vector<int>{1, 3, 7, 15, 31, 40}));
    EXPECT_EQ((Vert().ThumbTop() + Vert().ThumbBottom()) / 2, 60);
    EXPECT_EQ(Grid.TopRow(), 101);
}

TEST_F(TOrviScrollBarTest, a_press_on_the_thumb_starts_no_paging_and_draws_it_in_the_click_colour)
{
    const QRgb normal = ThumbPixel();

    Mouse(QEvent::MouseButtonPress, 20, Qt::LeftButton);

    EXPECT_FALSE(Vert().findChild<QTimer *>()->isActive());
    EXPECT_EQ(normal, plat::ToQColor(THVScrollBar::DefNormalColor).rgb());
    EXPECT_EQ(ThumbPixel(), plat::ToQColor(THVScrollBar::DefClickColor).rgb());
}

TEST_F(TOrviScrollBarTest, a_new_thumb_colour_repaints_the_visible_bar_in_it)
{
    Bars->SetThumbNormalColor(ScrollTestRed);

    EXPECT_EQ(Vert().ThumbNormalColor(), ScrollTestRed);
    EXPECT_EQ(Bars->Horz().ThumbNormalColor(), ScrollTestRed);
    EXPECT_EQ(ThumbPixel(), qRgb(255, 0, 0));
}

} // namespace OrviGridScrollBar_test
