#include "ImageList.h"

#include <gtest/gtest.h>

#include <QtGui/QIcon>
#include <QtGui/QPainter>
#include <QtGui/QPixmap>

namespace {

QImage Filled(QRgb AColor, int ASize = 4)
{
    QImage image(ASize, ASize, QImage::Format_ARGB32);
    image.fill(AColor);
    return image;
}

// The pixel (1, 1) of a white canvas after drawing entry 0 at (0, 0) with AFlags.
QRgb DrawnOnWhite(const plat::TImageList &AList, unsigned AFlags)
{
    QImage canvas = Filled(0xFFFFFFFF);
    QPainter painter(&canvas);
    EXPECT_TRUE(AList.Draw(0, &painter, 0, 0, AFlags));
    painter.end();
    return canvas.pixel(1, 1);
}

// An icon whose 16- and 32-pixel pictures differ: a red square, and a
// checkerboard of blue and green pixels that no scaling of it gives.
QIcon TwoSizeIcon()
{
    QImage detail(32, 32, QImage::Format_ARGB32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            detail.setPixel(x, y, (x + y) % 2 ? 0xFF0000FF : 0xFF00FF00);
    QIcon icon;
    icon.addPixmap(QPixmap::fromImage(Filled(0xFFFF0000, 16)));
    icon.addPixmap(QPixmap::fromImage(detail));
    return icon;
}

// The device pixels of entry 0 drawn at (0, 0) on a transparent device of
// 16 x 16 logical pixels at that ratio.
QImage DrawnAt(const plat::TImageList &AList, int ARatio)
{
    QImage canvas(16 * ARatio, 16 * ARatio, QImage::Format_ARGB32);
    canvas.fill(0);
    canvas.setDevicePixelRatio(ARatio);
    QPainter painter(&canvas);
    EXPECT_TRUE(AList.Draw(0, &painter, 0, 0, plat::ildNormal));
    painter.end();
    canvas.setDevicePixelRatio(1);
    return canvas;
}

} // namespace

TEST(TImageList, an_entry_with_its_icon_draws_the_icons_own_pixels_at_a_higher_ratio)
{
    const QIcon icon = TwoSizeIcon();
    plat::TImageList list(16, 16);
    list.Add(Filled(0xFFFF0000, 16), QImage());
    list.SetIcon(0, icon);
    const struct
    {
        int Ratio;
        QImage Expected;
    } cases[] = {
        {1, list.Image(0)},
        {2, icon.pixmap(QSize(32, 32), 1.0).toImage().convertToFormat(QImage::Format_ARGB32)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Ratio);

        const QImage drawn = DrawnAt(list, c.Ratio);

        EXPECT_EQ(drawn, c.Expected);
    }
}

TEST(TImageList, an_entry_added_or_replaced_as_an_image_has_no_icon_and_draws_its_own_pixels)
{
    const QIcon icon = TwoSizeIcon();
    plat::TImageList list(16, 16);
    list.Add(Filled(0xFF00FF00, 16), QImage());
    list.SetIcon(0, icon);

    list.Replace(0, Filled(0xFFFFFF00, 16), QImage());

    EXPECT_TRUE(list.Icon(0).isNull());
    EXPECT_EQ(DrawnAt(list, 2), Filled(0xFFFFFF00, 32));
}

TEST(TImageList, a_mask_colour_makes_its_pixels_transparent)
{
    plat::TImageList list(4, 4);
    QImage image = Filled(0xFF00FF00);
    image.setPixel(0, 0, 0xFFFF00FF);

    EXPECT_EQ(list.AddMasked(image, plat::TColor(0x00FF00FF)), 0);

    EXPECT_EQ(qAlpha(list.Image(0).pixel(0, 0)), 0);
    EXPECT_EQ(list.Image(0).pixel(1, 0), 0xFF00FF00u);
}

TEST(TImageList, an_image_without_alpha_takes_it_from_the_mask)
{
    plat::TImageList list(4, 4);
    QImage mask = Filled(0xFFFFFFFF);
    mask.setPixel(2, 2, 0xFF000000);
    QImage opaque(4, 4, QImage::Format_RGB32);
    opaque.fill(qRgb(9, 8, 7));

    list.Add(opaque, mask);
    list.Add(Filled(0x80FF0000), mask);

    EXPECT_EQ(list.Image(0).pixel(2, 2), 0xFF090807u);
    EXPECT_EQ(qAlpha(list.Image(0).pixel(1, 1)), 0);
    EXPECT_EQ(list.Image(1).pixel(1, 1), 0x80FF0000u); // its own alpha wins
}

TEST(TImageList, draw_flags)
{
    plat::TImageList list(4, 4);
    list.Add(Filled(0x80FF0000), QImage());

    const QRgb over = DrawnOnWhite(list, plat::ildImage | plat::ildTransparent);
    EXPECT_EQ(qAlpha(over), 255);
    EXPECT_EQ(qRed(over), 255);
    EXPECT_NEAR(qGreen(over), 128, 1);
    EXPECT_NEAR(qBlue(over), 128, 1);
    EXPECT_EQ(DrawnOnWhite(list, plat::ildPreserveAlpha), 0x80FF0000u);
    EXPECT_EQ(DrawnOnWhite(list, plat::ildMask), 0xFF000000u);

    list.SetBkColor(plat::TColor(0x00000000)); // black under the entry
    EXPECT_NEAR(qRed(DrawnOnWhite(list, plat::ildImage)), 128, 1);
    EXPECT_EQ(qRed(DrawnOnWhite(list, plat::ildImage | plat::ildTransparent)), 255);
}

TEST(TImageList, changes_are_reported_once_per_update_bracket)
{
    plat::TImageList list(4, 4);
    int changes = 0;
    list.OnChange = [&changes](plat::TImageList *) { ++changes; };

    list.BeginUpdate();
    list.Add(Filled(0xFF000000), QImage());
    list.Add(Filled(0xFF000000), QImage());
    list.EndUpdate();
    list.ReplaceMasked(7, Filled(0), 0);

    EXPECT_EQ(changes, 1);
    EXPECT_EQ(list.Count(), 2);
    EXPECT_FALSE(list.Draw(2, nullptr, 0, 0, 0));
}

TEST(TImageList, holders_hear_once_when_the_list_goes)
{
    int first = 0, second = 0, removed = 0;
    const int holder1 = 0, holder2 = 0, holder3 = 0;
    {
        plat::TImageList list;
        list.AddFreeNotification(&holder1, [&] { ++removed; });
        list.AddFreeNotification(&holder1, [&] { ++first; }); // replaces the holder's entry
        list.AddFreeNotification(&holder2, [&] { ++second; });
        list.AddFreeNotification(&holder3, [&] { ++removed; });
        list.RemoveFreeNotification(&holder3);
    }

    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(removed, 0);
}
