#include "ColorMagnifier.h"

#include <QtCore/QRect>
#include <QtGui/QColor>
#include <QtGui/QImage>

#include <gtest/gtest.h>

namespace {

// Each pixel tells where it is: red x, green y.
QImage CoordinateScreen()
{
    QImage screen(256, 256, QImage::Format_RGB32);
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x)
            screen.setPixelColor(x, y, QColor(x, y, 77));
    return screen;
}

std::uint32_t Bgr(int ARed, int AGreen, int ABlue)
{
    return std::uint32_t(ARed) | std::uint32_t(AGreen) << 8 | std::uint32_t(ABlue) << 16;
}

} // namespace

TEST(ColorMagnifier, the_source_is_a_fifth_of_the_target_centred_on_the_pointer)
{
    const struct
    {
        QSize Target;
        QPoint Pointer;
        QRect Source;
    } cases[] = {{QSize(100, 50), QPoint(120, 130), QRect(110, 125, 20, 10)},
                 {QSize(33, 12), QPoint(10, 10), QRect(7, 9, 7, 2)},
                 {QSize(4, 2), QPoint(0, 0), QRect(0, 0, 1, 0)}};
    for (const auto &entry : cases) {
        SCOPED_TRACE(entry.Target.width());
        EXPECT_EQ(MagnifierSourceRect(entry.Target, entry.Pointer), entry.Source);
    }
}

TEST(ColorMagnifier, stretches_the_source_and_takes_the_centre_before_the_cross_hair)
{
    QImage target(100, 50, QImage::Format_RGB32);
    target.fill(Qt::white);

    const std::uint32_t color = DrawMagnifier(CoordinateScreen(), QPoint(120, 130), target);

    // The centre (50, 25) shows source pixel (110 + 10, 125 + 5).
    EXPECT_EQ(color, Bgr(120, 130, 77));
    EXPECT_EQ(target.pixelColor(50, 25), QColor(Qt::black));
    EXPECT_EQ(target.pixelColor(10, 10), QColor(112, 127, 77));
    EXPECT_EQ(target.pixelColor(99, 49), QColor(129, 134, 77));
    EXPECT_EQ(target.pixelColor(25, 25), QColor(Qt::black));
    EXPECT_EQ(target.pixelColor(24, 25), QColor(114, 130, 77));
    EXPECT_EQ(target.pixelColor(50, 13), QColor(Qt::black));
    EXPECT_EQ(target.pixelColor(50, 12), QColor(120, 127, 77));
}

TEST(ColorMagnifier, outside_the_screen_is_black)
{
    QImage target(50, 50, QImage::Format_RGB32);

    const std::uint32_t color = DrawMagnifier(CoordinateScreen(), QPoint(-100, -100), target);

    EXPECT_EQ(color, 0u);
    EXPECT_EQ(target.pixelColor(5, 5), QColor(Qt::black));
}
