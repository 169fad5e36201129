/*
 * Checks TOrviBitmap at the level of raw pixels: sizing, clearing, flipping, alpha work, masks,
 * assignment from graphics and the release of its handle. A test typically fills a tiny bitmap,
 * runs one operation and compares the whole buffer through Pixels, while counters hooked to the
 * callbacks show how often the bitmap notified. Pixels are 0xAARRGGBB, and colours passed to the
 * clearing and filling calls are stored premultiplied. These tests run without a canvas class, and
 * one of them requires that.
 */
#include "OrviBitmap.h"
#include "OrviCanvas.h"
#include "OrviImageUtils.h"
#include "QuillTest.h"

#include <gtest/gtest.h>

#include <QtGui/QImage>

#include <algorithm>

namespace {

// Copies Width x Height pixels from StartLine in one run, which relies on rows following each
// other without padding.
std::vector<TOrviColor> Pixels(const TOrviBitmap &ABitmap)
{
    return {ABitmap.StartLine(), ABitmap.StartLine() + ABitmap.Width() * ABitmap.Height()};
}

// Rows of distinct pixels: row y holds 0xFF000000 + 0x100 * y + x.
void FillRows(TOrviBitmap &ABitmap)
{
    for (int y = 0; y < ABitmap.Height(); ++y)
        for (int x = 0; x < ABitmap.Width(); ++x)
            ABitmap.StartLine()[y * ABitmap.Width() + x] = 0xFF000000u + 0x100u * y + x;
}

} // namespace

TEST(TOrviBitmap, a_bitmap_always_has_a_pixel)
{
    TOrviBitmap bitmap(0, 0);

    EXPECT_EQ(bitmap.Width(), 1);
    EXPECT_EQ(bitmap.Height(), 1);
    EXPECT_EQ(Pixels(bitmap), std::vector<TOrviColor>{0});
    EXPECT_TRUE(bitmap.NeedUpdate());
}

TEST(TOrviBitmap, resizing_keeps_pixels_only_for_the_same_size)
{
    TOrviBitmap bitmap(2, 2);
    bitmap.Clear(0xFF102030);
    int created = 0, destroyed = 0;
    // Hooked up after construction, so the first allocation is not counted.
    bitmap.OnBitmapCreate = [&created] { ++created; };
    bitmap.OnBitmapDestroy = [&destroyed] { ++destroyed; };

    bitmap.SetSize(2, 2);
    EXPECT_EQ(Pixels(bitmap), std::vector<TOrviColor>(4, 0xFF102030));
    EXPECT_EQ(created, 0);

    // A real size change drops the old content and leaves zeroed pixels. It fires destroy and
    // create once, as does the later change from 3 x 2 to 3 x 1, where height 0 is raised to 1.
    bitmap.SetSize(3, 2);
    EXPECT_EQ(Pixels(bitmap), std::vector<TOrviColor>(6, 0));
    bitmap.SetHeight(0);
    EXPECT_EQ(bitmap.Height(), 1);
    EXPECT_EQ(created, 2);
    EXPECT_EQ(destroyed, 2);
}

TEST(TOrviBitmap, clear_premultiplies)
{
    TOrviBitmap bitmap(2, 1);
    // Lowered first, so that Clear can be seen to raise it again.
    bitmap.SetNeedUpdate(false);

    bitmap.Clear(0x80FF0000);

    // Red 255 at alpha 128 is stored as 255 * 128 / 255 = 128, which is 0x80.
    EXPECT_EQ(Pixels(bitmap), std::vector<TOrviColor>(2, 0x80800000));
    EXPECT_TRUE(bitmap.NeedUpdate());
    // The rectangle is cut to the 2 x 1 bitmap, which leaves just pixel (1, 0).
    bitmap.ClearRect({1, -3, 9, 9}, 0xFFFFFFFF);
    EXPECT_EQ(Pixels(bitmap), (std::vector<TOrviColor>{0x80800000, 0xFFFFFFFF}));
}

TEST(TOrviBitmap, flips)
{
    TOrviBitmap bitmap(2, 3);
    FillRows(bitmap);
    int changes = 0;
    bitmap.OnChange = [&changes] { ++changes; };

    // FlipHorizontal reverses the order of the rows and keeps the pixels within a row in place;
    // FlipVertical mirrors the pixels within a row.
    bitmap.FlipHorizontal();
    EXPECT_EQ(Pixels(bitmap), (std::vector<TOrviColor>{0xFF000200, 0xFF000201, 0xFF000100, 0xFF000101, 0xFF000000,
                                                       0xFF000001}));
    bitmap.FlipVertical();
    EXPECT_EQ(Pixels(bitmap), (std::vector<TOrviColor>{0xFF000201, 0xFF000200, 0xFF000101, 0xFF000100, 0xFF000001,
                                                       0xFF000000}));
    EXPECT_EQ(changes, 2);
}

TEST(TOrviBitmap, alpha_operations)
{
    TOrviBitmap bitmap(3, 1);
    bitmap.StartLine()[0] = 0xFF00FF00;
    bitmap.StartLine()[1] = 0x80800000;
    bitmap.StartLine()[2] = 0;

    // The mask is the alpha byte of the pixels, one entry per pixel.
    EXPECT_EQ(bitmap.CreateMask(), (std::vector<std::uint8_t>{0xFF, 0x80, 0}));

    // Alpha is kept and the colour replaced, scaled to that alpha: blue 255 at alpha 0x80 becomes
    // 0x80.
    bitmap.FillColor(0xFF0000FF);
    EXPECT_EQ(Pixels(bitmap), (std::vector<TOrviColor>{0xFF0000FF, 0x80000080, 0}));

    // Alpha becomes 255 - alpha and the colour follows it: 0x80 turns into 0x7F and so does the
    // blue. A pixel that had alpha 0 has no colour to bring back and becomes opaque black.
    bitmap.InvertAlpha();
    EXPECT_EQ(Pixels(bitmap), (std::vector<TOrviColor>{0, 0x7F00007F, 0xFF000000}));
}

TEST(TOrviBitmap, apply_mask_fades_where_the_mask_is_set)
{
    TOrviBitmap bitmap(2, 2);
    bitmap.Clear(0xFFFFFFFF);
    const std::vector<std::uint8_t> mask{0, 255, 0, 0};

    bitmap.ApplyMask(mask, 1, 0);

    // Mask (1, 0) lands on pixel (2, 0), outside: nothing fades; mask (0, 0) on (1, 0) is 0.
    EXPECT_EQ(Pixels(bitmap), std::vector<TOrviColor>(4, 0xFFFFFFFF));
    // Without an offset the set entry, index 1, meets pixel (1, 0), and 255 takes it to 0.
    bitmap.ApplyMask(mask, 0, 0);
    EXPECT_EQ(Pixels(bitmap), (std::vector<TOrviColor>{0xFFFFFFFF, 0, 0xFFFFFFFF, 0xFFFFFFFF}));
}

TEST(TOrviBitmap, assigning_bitmaps_and_graphics)
{
    // This format has no alpha, so its pixels arrive with alpha 0xFF.
    QImage rgb(2, 1, QImage::Format_RGB888);
    rgb.setPixel(0, 0, qRgb(10, 20, 30));
    rgb.setPixel(1, 0, qRgb(255, 0, 0));
    QImage argb(1, 1, QImage::Format_ARGB32);
    argb.setPixel(0, 0, 0x40102030);
    TOrviBitmap bitmap;
    int changes = 0;
    bitmap.OnChange = [&changes] { ++changes; };

    bitmap.Assign(TOrviGraphic{TOrviGraphicKind::Bitmap, rgb});
    EXPECT_EQ(Pixels(bitmap), (std::vector<TOrviColor>{0xFF0A141E, 0xFFFF0000}));

    // The second argument names a colour to make transparent: the red pixel becomes 0 and the
    // other one is untouched.
    bitmap.Assign(TOrviGraphic{TOrviGraphicKind::Bitmap, rgb}, plat::TColor(0x000000FF)); // red, as 0x00BBGGRR
    EXPECT_EQ(Pixels(bitmap), (std::vector<TOrviColor>{0xFF0A141E, 0}));

    bitmap.Assign(TOrviGraphic{TOrviGraphicKind::Bitmap, argb});
    // Premultiplying would have given 0x4004080C.
    EXPECT_EQ(Pixels(bitmap), std::vector<TOrviColor>{0x40102030}); // copied as it is

    TOrviBitmap copy;
    copy.Assign(bitmap);
    EXPECT_EQ(Pixels(copy), std::vector<TOrviColor>{0x40102030});
    // Assigning to copy does not notify the source, so the count is the three Assign calls on
    // bitmap.
    EXPECT_EQ(changes, 3);
}

TEST(TOrviBitmap, other_graphics_are_drawn_opaque)
{
    QImage png(2, 2, QImage::Format_ARGB32);
    png.fill(0xFF00FF00);
    png.setPixel(1, 1, 0xFFFF00FF); // magenta leaves the pixel as it was
    TOrviBitmap bitmap;

    bitmap.Assign(TOrviGraphic{TOrviGraphicKind::Png, png});

    // Pixel (1, 1) gets no colour from the image, yet its alpha still ends as 0xFF: opaque black,
    // not 0.
    EXPECT_EQ(Pixels(bitmap), (std::vector<TOrviColor>{0xFF00FF00, 0xFF00FF00, 0xFF00FF00, 0xFF000000}));
}

TEST(TOrviBitmap, without_default_classes_nothing_draws_or_loads)
{
    // The test depends on this global being null; a class registered elsewhere would give the
    // bitmap a canvas and change the results below.
    ASSERT_EQ(DefaultCanvasClass, nullptr);
    TOrviBitmap bitmap(20, 10);
    bitmap.Clear(0xFF00FF00);
    int changes = 0;
    bitmap.OnChange = [&changes] { ++changes; };

    EXPECT_EQ(bitmap.Canvas(), nullptr);
    EXPECT_EQ(bitmap.GetScanline(0), nullptr);
    bitmap.LoadFromFile(quilltest::TempRoot() + QStringLiteral("/missing.png"));
    bitmap.Rotate(90);
    bitmap.LoadFromStream(nullptr);
    // A thumbnail object is still returned in the requested width.
    const auto thumbnail = bitmap.CreateThumbnail(4, 2);

    EXPECT_EQ(changes, 0);
    EXPECT_EQ(bitmap.Width(), 20);
    EXPECT_EQ(Pixels(bitmap), std::vector<TOrviColor>(200, 0xFF00FF00));
    EXPECT_EQ(thumbnail->Width(), 4);
}

TEST(TOrviBitmap, destroying_releases_the_handle)
{
    int released = 0;
    {
        TOrviBitmap bitmap(1, 1);
        // The address only serves as a non-null handle; the counter lives outside the block
        // because the callback still runs in the destructor.
        bitmap.SetHandle(&released);
        bitmap.OnDestroyHandle = [&released] { ++released; };
        bitmap.SetSize(2, 2);
        EXPECT_EQ(bitmap.Handle(), nullptr);
    }

    // One call comes from SetSize, which also clears the handle, and one from the destructor,
    // although the handle is null by then.
    EXPECT_EQ(released, 2);
}
