/*
 * Checks the painting and colour functions of TGxCanvasHelper by drawing into a small white image
 * and reading single pixels back. The painter is ended before the pixels are read, so the image is
 * complete by then. TColor keeps red in the low byte: 0x0000FF is read back as QColor(255, 0, 0).
 * The check box test also switches the theme flag, which belongs to the class and so outlives the
 * test unless it is set back.
 */
#include "GxCanvasHelper.h"

#include "Screen.h"

#include <QtGui/QImage>
#include <QtGui/QPainter>

#include <gtest/gtest.h>

namespace {

// QImage leaves new pixels uninitialised, so the fill is what lets a test read white as "not
// painted".
QImage GxCanvasTestImage(int AWidth, int AHeight)
{
    QImage image(AWidth, AHeight, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

} // namespace

TEST(TGxCanvasHelper, lighten_colour_moves_channels_towards_white_and_takes_white_as_black)
{
    // Each channel moves by Percent of its distance to 255. For 0xE9DCD3 at 90 the distances 22,
    // 35 and 44 give 19.8, 31.5 and 39.6, so 233, 220 and 211 become 253, 252 and 251, which is
    // 0xFDFCFB.
    const struct
    {
        TColor Color;
        int Percent;
        TColor Expected;
    } cases[] = {
        {0xFFFFFF, 50, 0x808080}, // white counts as black; 127.5 rounds to even
        {0x000000, 150, 0xFFFFFF}, // above 100 counts as 100
        {0x000000, 0, 0x000000},
        {0x0000FF, 10, 0x1A1AFF}, // 25.5 rounds to even (26)
        {0xE9DCD3, 90, 0xFDFCFB}, // 31.5 rounds to 32
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Percent);
        EXPECT_EQ(TGxCanvasHelper::LightenColor(c.Color, c.Percent), c.Expected);
    }
}

TEST(TGxCanvasHelper, gradient_runs_from_start_at_the_top_to_stop_at_the_bottom)
{
    QImage image = GxCanvasTestImage(20, 2);
    QPainter painter(&image);

    TGxCanvasHelper::PaintGradient(painter, QRect(0, 0, 20, 2), 0x0000FF, 0xFF0000);
    painter.end();

    EXPECT_EQ(image.pixelColor(3, 1), QColor(0, 0, 255)); // the stop colour
    // With two rows the top one is already one step of two along: 255 / 2 = 127.5 for red and blue
    // alike, cut to 127.
    EXPECT_EQ(image.pixelColor(19, 0), QColor(127, 0, 127)); // half-way values truncate
}

TEST(TGxCanvasHelper, a_one_pixel_gradient_is_the_stop_colour_and_a_reversed_rectangle_paints_its_width)
{
    QImage image = GxCanvasTestImage(20, 4);
    QPainter painter(&image);

    TGxCanvasHelper::PaintGradient(painter, QRect(0, 0, 20, 1), 0x0000FF, 0x00FF00);
    // These corners give a width of 4 - 10 + 1 = -5. The checks expect five painted pixels from x
    // = 10 to 14, and white again at 15.
    TGxCanvasHelper::PaintGradient(painter, QRect(QPoint(10, 2), QPoint(4, 2)), 0x0000FF, 0x0000FF);
    painter.end();

    for (int x = 0; x < 20; ++x)
        EXPECT_EQ(image.pixelColor(x, 0), QColor(0, 255, 0));
    EXPECT_EQ(image.pixelColor(10, 2), QColor(255, 0, 0));
    EXPECT_EQ(image.pixelColor(14, 2), QColor(255, 0, 0));
    EXPECT_EQ(image.pixelColor(15, 2), QColor(Qt::white));
}

TEST(TGxCanvasHelper, arrows_are_three_rows_narrowing_to_a_point)
{
    QImage image = GxCanvasTestImage(11, 11);
    QPainter painter(&image);

    TGxCanvasHelper::DrawDownArrow(painter, QRect(0, 0, 11, 11)); // x0 3, y0 4
    painter.end();

    EXPECT_EQ(image.pixelColor(3, 4), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(7, 4), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(8, 4), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(4, 5), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(3, 5), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(5, 6), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(4, 6), QColor(Qt::white));
}

TEST(TGxCanvasHelper, copy_frame_regions_are_dashes_that_complement_each_other_along_the_top)
{
    QRegion first, second;

    TGxCanvasHelper::CreateCopyFlashRgn(QRect(0, 0, 40, 30), first, second);

    EXPECT_TRUE(first.contains(QPoint(10, 0)));
    EXPECT_FALSE(second.contains(QPoint(10, 0)));
    EXPECT_TRUE(second.contains(QPoint(15, 0)));
    EXPECT_FALSE(first.contains(QPoint(15, 0)));
    EXPECT_TRUE(first.contains(QPoint(0, 0)) && second.contains(QPoint(0, 0))); // both start at the corner
    // QRect(0, 0, 40, 30) ends at column 39, so the frame's right edge lies one column outside it.
    EXPECT_TRUE(first.contains(QPoint(40, 0))); // the right edge starts at the top
}

TEST(TGxCanvasHelper, classic_check_box_frames_and_marks_by_state)
{
    TGxCanvasHelper::SetThemesEnabled(false);
    QImage image = GxCanvasTestImage(30, 15);
    QPainter painter(&image);

    TGxCanvasHelper::DrawCheckBox(painter, QRect(0, 0, 13, 13), csChecked, true);
    TGxCanvasHelper::DrawCheckBox(painter, QRect(15, 0, 13, 13), csPartiallyChecked, true);
    painter.end();
    TGxCanvasHelper::SetThemesEnabled(true);

    EXPECT_EQ(image.pixelColor(13, 13), QColor(Qt::black)); // the frame reaches Right + 1
    EXPECT_EQ(image.pixelColor(3, 6), QColor(Qt::black)); // x0 3, y0 3: the mark starts at (x0, y0 + 3)
    // The second box starts at x = 15, so this is its column 5, while column 2 below is the white
    // gap between frame and square.
    EXPECT_EQ(image.pixelColor(20, 6), QColor(Qt::black)); // the inset square
    EXPECT_EQ(image.pixelColor(17, 6), QColor(Qt::white));
}
