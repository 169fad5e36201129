/*
 * Checks the drawing helpers by painting on a small white image and reading single pixels back,
 * and checks the search for the first shown column on a real grid.
 */
#include "OrviGridDrawHelper.h"

#include "GxCustomGrid.h"

#include <QtGui/QImage>
#include <QtGui/QPainter>

#include <gtest/gtest.h>

namespace {

// Opaque alpha is part of both constants, because reading a pixel of an RGB32 image returns it
// with alpha 0xFF.
constexpr QRgb White = 0xFFFFFFFF;
constexpr QRgb Red = 0xFFFF0000;

QImage Blank()
{
    // A new QImage holds uninitialised pixels, so it has to be filled before white can be expected
    // anywhere.
    QImage image(20, 20, QImage::Format_RGB32);
    image.fill(White);
    return image;
}

} // namespace

TEST(TOrviGridDrawHelper, the_left_top_triangle_fills_its_three_corners_and_nothing_beyond)
{
    QImage image = Blank();
    QPainter painter(&image);
    // The unusual width shows whether the helper puts the painter's pen back.
    painter.setPen(QPen(Qt::black, 3));

    TOrviGridDrawHelper::DrawCellLeftTopTriggle(painter, QRect(5, 5, 10, 10), clRed);

    EXPECT_EQ(painter.pen().width(), 3);
    painter.end();
    // The legs are five pixels long, from 5 to 9. A pixel is inside when its offsets from (5, 5)
    // add up to at most 4: (6, 6) gives 2, (9, 9) gives 8.
    for (const QPoint red : {QPoint(5, 5), QPoint(9, 5), QPoint(5, 9), QPoint(6, 6)}) {
        SCOPED_TRACE(red.x() * 100 + red.y());
        EXPECT_EQ(image.pixel(red), Red);
    }
    for (const QPoint white : {QPoint(9, 9), QPoint(10, 5), QPoint(5, 10), QPoint(4, 4)}) {
        SCOPED_TRACE(white.x() * 100 + white.y());
        EXPECT_EQ(image.pixel(white), White);
    }
}

TEST(TOrviGridDrawHelper, a_corner_mark_is_an_l_inset_by_its_margins)
{
    QImage image = Blank();
    QPainter painter(&image);

    // With a right margin of 4 and a bottom margin of 5, the inset rectangle ends at column 15 and
    // row 14. The arms lie on or next to these lines.
    TOrviGridDrawHelper::DrawCellAngelHandle(painter, QRect(0, 0, 20, 20), QMargins(3, 2, 4, 5), capBottomRight,
                                             clRed);

    painter.end();
    EXPECT_EQ(image.pixel(14, 14), Red);
    EXPECT_EQ(image.pixel(12, 15), Red);
    EXPECT_EQ(image.pixel(15, 12), Red);
    EXPECT_EQ(image.pixel(5, 5), White);
    EXPECT_EQ(image.pixel(12, 12), White);
}

TEST(TOrviGridDrawHelper, the_first_shown_column_has_no_shown_column_before_it)
{
    TGxCustomGrid grid;
    grid.SetColCount(6);
    // One column is hidden and the next has no width, so neither counts as shown. Column 3 is then
    // the first from the left, and column 5 the first from the right when the flag is false.
    grid.SetColVisible(1, false);
    grid.SetColWidths(2, 0);

    EXPECT_TRUE(TOrviGridDrawHelper::CheckIsFirstValidateCol(grid, true, 3, 1, 5));
    EXPECT_FALSE(TOrviGridDrawHelper::CheckIsFirstValidateCol(grid, true, 4, 1, 5));
    EXPECT_FALSE(TOrviGridDrawHelper::CheckIsFirstValidateCol(grid, true, 2, 1, 5));
    EXPECT_TRUE(TOrviGridDrawHelper::CheckIsFirstValidateCol(grid, false, 5, 1, 5));
    EXPECT_FALSE(TOrviGridDrawHelper::CheckIsFirstValidateCol(grid, false, 3, 1, 5));
}
