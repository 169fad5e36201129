/*
 * Drives a GDI+ picture filter with real files and in-memory streams and checks the pixels, sizes
 * and bytes that come back. Helpers write a two-coloured picture to a temporary directory, read a
 * file back raw, and capture what a bitmap writes to a stream, so that codecs can be told apart by
 * their leading magic bytes. Some tests call the filter directly; others go through the bitmap's
 * own load and save methods, counting its change callback on loading.
 */
#include "Exception.h"
#include "GdiPlusFixture.h"
#include "MyStreamAdapter.h"
#include "OrviBitmap.h"
#include "OrviFilterGdiPlus.h"
#include "QuillTest.h"
#include "spOnlyReadStream.h"

#include <gtest/gtest.h>

#include <QtCore/QBuffer>
#include <QtCore/QFile>
#include <QtGui/QImage>

namespace {

// A picture whose left half is red and right half blue.
QString SavePicture(const QString &AName, int AWidth, int AHeight)
{
    QImage image(AWidth, AHeight, QImage::Format_ARGB32);
    // Blue goes everywhere first and red then covers the columns below AWidth / 2, so with an odd
    // width the middle column stays blue.
    image.fill(0xFF0000FF);
    for (int y = 0; y < AHeight; ++y)
        for (int x = 0; x < AWidth / 2; ++x)
            image.setPixel(x, y, 0xFFFF0000);
    const QString file = quilltest::MakeTempDir(QStringLiteral("pictures")) + AName;
    // A non-fatal check, because gtest's ASSERT macros need a function that returns void.
    EXPECT_TRUE(image.save(file));
    return file;
}

QByteArray FileBytes(const QString &AFileName)
{
    QFile file(AFileName);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

QByteArray SavedToStream(TOrviBitmap &ABitmap)
{
    QBuffer buffer;
    buffer.open(QIODevice::ReadWrite);
    // The buffer is a local of this function, so the adapter must not delete it; the same holds
    // wherever a test passes soReference.
    const auto stream = spNew<TMyStreamAdapter>(&buffer, soReference);
    ABitmap.SaveToStream(stream.get());
    return buffer.data();
}

} // namespace

// A quarter turn swaps the sides, 30 x 20 becoming 20 x 30, and carries the red left half to the
// top. A half turn keeps the size and swaps the corner colours. 450 acts as 90 (450 - 360), while
// -90 is expected to leave the picture unturned.
TEST_F(GdiPlus, loading_turns_by_right_angles)
{
    const QString file = SavePicture(QStringLiteral("turn.png"), 30, 20);
    const struct
    {
        float Rotate;
        int Width, Height;
        TOrviColor TopLeft, BottomRight;
    } cases[] = {
        {0, 30, 20, 0xFFFF0000, 0xFF0000FF},   {90, 20, 30, 0xFFFF0000, 0xFF0000FF},
        {180, 30, 20, 0xFF0000FF, 0xFFFF0000}, {-90, 30, 20, 0xFFFF0000, 0xFF0000FF},
        {450, 20, 30, 0xFFFF0000, 0xFF0000FF},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Rotate);
        TOrviBitmap bitmap;

        EXPECT_TRUE(TOrviFilterGdiPlus().LoadFromFile(file, c.Rotate, bitmap));

        EXPECT_EQ(bitmap.Width(), c.Width);
        EXPECT_EQ(bitmap.Height(), c.Height);
        EXPECT_EQ(bitmap.StartLine()[0], c.TopLeft);
        // Rows follow one another without padding, so the last pixel of a 20 x 30 result is at
        // index 599.
        EXPECT_EQ(bitmap.StartLine()[c.Width * c.Height - 1], c.BottomRight);
    }
}

TEST_F(GdiPlus, loading_at_other_angles_fills_the_turned_box)
{
    const QString file = SavePicture(QStringLiteral("square.png"), 10, 10);
    TOrviBitmap bitmap;
    int changes = 0;
    bitmap.OnChange = [&changes] { ++changes; };

    bitmap.LoadFromFile(file, 45);

    // A square of side 10 turned by 45 degrees spans 10 * (cos 45 + sin 45) = 14.14, which gives
    // 14.
    EXPECT_EQ(bitmap.Width(), 14);
    EXPECT_EQ(bitmap.Height(), 14);
    // Size and pixels are both replaced, yet listeners hear of it once.
    EXPECT_EQ(changes, 1);
    // The box corner lies outside the turned square and stays transparent; index 7 * 14 + 7 is the
    // pixel near the centre, which the square covers.
    EXPECT_EQ(qAlpha(bitmap.StartLine()[0]), 0);
    EXPECT_EQ(qAlpha(bitmap.StartLine()[7 * 14 + 7]), 255);
}

TEST_F(GdiPlus, thumbnails_fit_and_never_enlarge)
{
    const struct
    {
        int Width, Height;
        int ThumbWidth, ThumbHeight;
    } cases[] = {{1000, 500, 100, 50}, {50, 40, 50, 40}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Width);
        const QString file = SavePicture(QStringLiteral("thumb%1.png").arg(c.Width), c.Width, c.Height);
        TOrviBitmap bitmap;

        EXPECT_TRUE(TOrviFilterGdiPlus().LoadThumbnailFromFile(file, 100, 100, false, bitmap));

        EXPECT_EQ(bitmap.Width(), c.ThumbWidth);
        EXPECT_EQ(bitmap.Height(), c.ThumbHeight);
        EXPECT_EQ(bitmap.StartLine()[0], 0xFFFF0000);
        EXPECT_EQ(bitmap.StartLine()[c.ThumbWidth - 1], 0xFF0000FF);
    }
}

TEST_F(GdiPlus, saving_to_files_by_extension_and_quality)
{
    TOrviBitmap bitmap(16, 16);
    bitmap.Clear(0xFF336699);
    bitmap.ClearRect({0, 0, 8, 8}, 0xFFFFCC00);
    const QString dir = quilltest::MakeTempDir(QStringLiteral("saved"));
    TOrviFilterGdiPlus filter;
    const auto save = [&](const QString &AName, const QString &AParams) {
        EXPECT_TRUE(filter.SaveToFile(dir + AName, bitmap, AParams));
        return FileBytes(dir + AName);
    };

    // The upper-case extension checks that codec choice ignores case; FF D8 is the start marker of
    // a JPEG.
    EXPECT_TRUE(save(QStringLiteral("x.JPG"), {}).startsWith("\xFF\xD8"));
    EXPECT_TRUE(save(QStringLiteral("x.png"), {}).startsWith("\x89PNG"));
    EXPECT_TRUE(save(QStringLiteral("x.bmp"), {}).startsWith("BM"));
    // Comparing whole files shows how parameters are read: unknown names are skipped, names match
    // in any case, and without a quality the default applies.
    EXPECT_EQ(save(QStringLiteral("q1.jpg"), QStringLiteral("quality=80")),
              save(QStringLiteral("q2.jpg"), QStringLiteral("foo=1 quality=80")));
    EXPECT_EQ(save(QStringLiteral("d1.jpg"), QStringLiteral("foo=1")), save(QStringLiteral("d2.jpg"), {}));
    EXPECT_NE(save(QStringLiteral("q3.jpg"), QStringLiteral("QUALITY=10")), save(QStringLiteral("d3.jpg"), {}));
    // An extension without an encoder is reported by the return value and leaves no file behind,
    // whereas a quality that is no number raises.
    EXPECT_FALSE(filter.SaveToFile(dir + QStringLiteral("x.webp"), bitmap, {}));
    EXPECT_FALSE(QFile::exists(dir + QStringLiteral("x.webp")));
    EXPECT_THROW(filter.SaveToFile(dir + QStringLiteral("bad.jpg"), bitmap, QStringLiteral("quality=abc")),
                 EConvertError);
}

TEST_F(GdiPlus, image_size_of_files)
{
    const QString file = SavePicture(QStringLiteral("size.png"), 30, 20);

    EXPECT_EQ(DefaultFilterClass->GetImageSize(file), (TOrviPoint{30, 20}));
    EXPECT_THROW(DefaultFilterClass->GetImageSize(file + QStringLiteral(".missing")), EFOpenError);
    // Compared as one string, so the order of the masks counts as well as their presence.
    EXPECT_EQ(DefaultFilterClass->GetFileTypes(), QStringLiteral("*.bmp;*.jpg;*.jpeg;*.png;*.tif;*.tiff;*.gif;*.ico"));
}

TEST_F(GdiPlus, streams_hold_jpeg_for_opaque_and_png_for_transparent_pictures)
{
    TOrviBitmap bitmap(4, 4);
    bitmap.Clear(0xFF102030);
    EXPECT_TRUE(SavedToStream(bitmap).startsWith("\xFF\xD8"));

    // Index 5 is pixel (1, 1) of the 4 x 4 bitmap. An alpha of FE in this single pixel is enough
    // to switch the stream from JPEG to PNG.
    bitmap.StartLine()[5] = 0xFE000000;
    EXPECT_TRUE(SavedToStream(bitmap).startsWith("\x89PNG"));

    bitmap.StartLine()[5] = 0x80000080; // premultiplied half-transparent blue
    // ARGB32 is not premultiplied, so the blue of 80 is divided by its alpha: 80 * FF / 80 = FF.
    const QImage decoded = QImage::fromData(SavedToStream(bitmap)).convertToFormat(QImage::Format_ARGB32);
    EXPECT_EQ(decoded.pixel(1, 1), 0x800000FFu);
}

TEST_F(GdiPlus, streams_load_back_and_bad_bytes_leave_the_bitmap)
{
    TOrviBitmap source(3, 2);
    source.Clear(0xFF00FF00);
    // One premultiplied half-transparent red pixel makes the stream a PNG, which is lossless, so
    // the pixels can be compared exactly after loading.
    source.StartLine()[0] = 0x80800000;
    QBuffer buffer;
    buffer.setData(SavedToStream(source));
    buffer.open(QIODevice::ReadOnly);
    TOrviBitmap loaded;
    int changes = 0;
    loaded.OnChange = [&changes] { ++changes; };

    loaded.LoadFromStream(spNew<TMyStreamAdapter>(&buffer, soReference).get());

    EXPECT_EQ(changes, 1);
    EXPECT_EQ(loaded.Width(), 3);
    EXPECT_EQ(loaded.StartLine()[0], 0x80800000);
    EXPECT_EQ(loaded.StartLine()[5], 0xFF00FF00);

    for (const QByteArray &bad : {QByteArray("\xFF\x01\x02\x03garbage", 11), QByteArray("random bytes here")}) {
        SCOPED_TRACE(bad.toHex().toStdString());
        QBuffer input;
        input.setData(bad);
        input.open(QIODevice::ReadOnly);
        loaded.LoadFromStream(spNew<TMyStreamAdapter>(&input, soReference).get());
        // The count is still 1 from the good load: undecodable bytes neither raise nor notify, and
        // the earlier picture keeps its width.
        EXPECT_EQ(changes, 1);
        EXPECT_EQ(loaded.Width(), 3);
    }
}
