/*
 * Checks TCacheCanvas from outside: PNG and raw stream output, loading from streams and files,
 * thumbnails and the colour operations. Png, Raw and Load wrap the stream methods in a QBuffer,
 * while Header and Deflated build raw streams by hand: two little-endian 32-bit sizes and then
 * four bytes per pixel, all zlib-compressed. The order of calls matters, because Resize sets just
 * the size and there are no pixels until a call such as Handle or ClearColors makes them.
 */
#include "CacheCanvas.h"
#include "Exception.h"
#include "QuillTest.h"

#include <gtest/gtest.h>

#include <QtCore/QBuffer>
#include <QtCore/QtEndian>
#include <QtGui/QImage>
#include <QtGui/QPainter>

#include <zlib.h>

namespace {

QByteArray Png(TCacheCanvas &ACanvas)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    ACanvas.SaveToPNGStream(&buffer);
    return buffer.data();
}

QByteArray Raw(TCacheCanvas &ACanvas)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    ACanvas.SaveToStream(&buffer);
    return buffer.data();
}

// compressBound gives the worst-case length for the buffer, compress overwrites size with the
// length really used, and the final resize cuts off the unused tail.
QByteArray Deflated(const QByteArray &AData)
{
    uLongf size = compressBound(uLong(AData.size()));
    QByteArray out(qsizetype(size), '\0');
    compress(reinterpret_cast<Bytef *>(out.data()), &size, reinterpret_cast<const Bytef *>(AData.constData()),
             uLong(AData.size()));
    out.resize(qsizetype(size));
    return out;
}

// Width comes first and the byte order is fixed whatever the host: Header(3, 2) gives 03 00 00 00
// 02 00 00 00.
QByteArray Header(qint32 AWidth, qint32 AHeight)
{
    QByteArray header(8, '\0');
    qToLittleEndian<qint32>(AWidth, header.data());
    qToLittleEndian<qint32>(AHeight, header.data() + 4);
    return header;
}

void Load(TCacheCanvas &ACanvas, const QByteArray &ABytes)
{
    QBuffer buffer;
    buffer.setData(ABytes);
    buffer.open(QIODevice::ReadOnly);
    ACanvas.LoadFromStream(&buffer);
}

} // namespace

TEST(TCacheCanvas, png_of_a_fresh_buffer_is_opaque_white)
{
    TCacheCanvas canvas;
    canvas.Resize(2, 2);
    // The canvas has a size but no pixels yet, so nothing at all is written, not even the PNG
    // signature.
    EXPECT_TRUE(Png(canvas).isEmpty());

    canvas.Handle();
    const QByteArray png = Png(canvas);

    EXPECT_TRUE(png.startsWith("\x89PNG\r\n\x1a\n"));
    // The length is passed explicitly because the literal starts with zero bytes, where a plain C
    // string would end. 0x0d is 13, the length of the IHDR data.
    EXPECT_EQ(png.mid(8, 8), QByteArray("\0\0\0\x0dIHDR", 8));
    // Width 2, height 2, 8 bits per channel, colour type 6 (RGB with alpha), then zero for
    // compression, filter and interlace.
    EXPECT_EQ(png.mid(16, 13), QByteArray("\0\0\0\x02\0\0\0\x02\x08\x06\0\0\0", 13));
    EXPECT_EQ(png.count("IDAT"), 1);
    EXPECT_TRUE(png.endsWith(QByteArray("\0\0\0\0IEND\xAE\x42\x60\x82", 12)));
    const QImage image = QImage::fromData(png).convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(image.size(), QSize(2, 2));
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(image.pixel(i % 2, i / 2), 0xFFFFFFFFu);
}

TEST(TCacheCanvas, raw_stream_round_trip)
{
    TCacheCanvas canvas;
    canvas.Resize(3, 2);
    canvas.ClearColors(10, 20, 30, 40);
    // One pixel unlike the rest makes a wrong row order or swapped colour channels show up in the
    // comparisons below.
    canvas.Handle()->fillRect(0, 0, 1, 1, QColor(200, 100, 50));
    const QByteArray raw = Raw(canvas);
    TCacheCanvas loaded;

    Load(loaded, raw);

    EXPECT_EQ(loaded.Width(), 3);
    EXPECT_EQ(loaded.Height(), 2);
    EXPECT_EQ(loaded.Snapshot(), canvas.Snapshot());
    // 8 header bytes and 3 * 2 pixels of 4 bytes. A stream holding more than that would not fit
    // and uncompress would not return Z_OK.
    QByteArray inflated(8 + 24, '\0');
    uLongf size = uLongf(inflated.size());
    ASSERT_EQ(uncompress(reinterpret_cast<Bytef *>(inflated.data()), &size,
                         reinterpret_cast<const Bytef *>(raw.constData()), uLong(raw.size())),
              Z_OK);
    EXPECT_EQ(inflated.left(8), Header(3, 2));
    EXPECT_EQ(inflated.mid(8, 4), QByteArray("\x32\x64\xC8\xFF", 4)); // blue, green, red, alpha
}

TEST(TCacheCanvas, bad_raw_streams_raise_before_the_canvas_changes)
{
    // The claimed size has to be checked without overflow. 4 x 4 needs 64 bytes and "short" has
    // 10; 32768 * 32768 * 4 is 2^32, which wraps to 0 in 32 bits; the largest claim exceeds even a
    // signed 64-bit count.
    const struct
    {
        const char *Name;
        QByteArray Bytes;
    } cases[] = {
        {"short", Deflated(Header(4, 4) + QByteArray(10, 'x'))},
        {"negative", Deflated(Header(-1, 4))},
        {"huge claim", Deflated(Header(1 << 15, 1 << 15))},
        {"claim beyond any size", Deflated(Header(0x7FFFFFFF, 0x7FFFFFFF))},
        {"no header", Deflated(QByteArray(5, 'x'))},
        {"not zlib", QByteArray("not a zlib stream")},
        {"empty", QByteArray()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        TCacheCanvas canvas;
        canvas.Resize(2, 2);

        EXPECT_THROW(Load(canvas, c.Bytes), EReadError);

        // The old width shows that the header's numbers are not taken over before the stream has
        // proved good.
        EXPECT_EQ(canvas.Width(), 2);
    }
}

TEST(TCacheCanvas, thumbnails_touch_the_box)
{
    QImage graphic(100, 50, QImage::Format_RGB32);
    graphic.fill(Qt::blue);
    // The graphic is 2:1, so a 40 x 40 box gives 40 x 20 and a 400 x 400 box enlarges it to 400 x
    // 200. A zero width leaves the canvas at its earlier 7 x 9.
    const struct
    {
        int Width, Height, ThumbWidth, ThumbHeight;
    } cases[] = {{40, 40, 40, 20}, {400, 400, 400, 200}, {0, 40, 7, 9}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Width);
        TCacheCanvas canvas;
        canvas.Resize(7, 9);

        canvas.Thumbnail(graphic, c.Width, c.Height);

        EXPECT_EQ(canvas.Width(), c.ThumbWidth);
        EXPECT_EQ(canvas.Height(), c.ThumbHeight);
        if (c.Width > 0) {
            const QImage image = canvas.Snapshot();
            EXPECT_EQ(image.pixel(0, 0), 0xFF0000FFu);
            // The far corner must be opaque too; scaling that blended the edge with an empty
            // background would lower its alpha.
            EXPECT_EQ(qAlpha(image.pixel(c.ThumbWidth - 1, c.ThumbHeight - 1)), 255);
        }
    }
}

TEST(TCacheCanvas, colour_operations)
{
    TCacheCanvas canvas;
    canvas.Resize(2, 1);

    // TColor keeps red in the lowest byte while pixel() answers with red above green and blue, so
    // 0x000000FF becomes 0x00FF0000. This overload leaves alpha at 0.
    canvas.ClearColors(plat::TColor(0x000000FF)); // clRed
    EXPECT_EQ(canvas.Snapshot().pixel(0, 0), 0x00FF0000u);
    canvas.ClearColors(255, 0, 0, 255);
    EXPECT_EQ(canvas.Snapshot().pixel(1, 0), 0xFFFF0000u);

    // Right and bottom are exclusive, so this rectangle covers just pixel 1. Pixel 0 keeps alpha
    // 255, and the two must still differ after Monochrome.
    canvas.SetAlpha(plat::TRect{1, 0, 2, 1}, 0x40);
    canvas.Monochrome(plat::TColor(0x00FF0000)); // blue
    EXPECT_EQ(canvas.Snapshot().pixel(0, 0), 0xFF0000FFu);
    EXPECT_EQ(canvas.Snapshot().pixel(1, 0), 0x400000FFu);

    // TRGBQuad lists blue, green, red and a reserved byte, so this turns blue into green. The 9 in
    // the reserved byte must not reach the alpha, which stays 0x40.
    canvas.ReplaceColors(TRGBQuad{255, 0, 0, 0}, TRGBQuad{0, 255, 0, 9});
    EXPECT_EQ(canvas.Snapshot().pixel(1, 0), 0x4000FF00u);
}

TEST(TCacheCanvas, pixel_operations_need_a_buffer)
{
    TCacheCanvas canvas;
    canvas.Resize(2, 2);

    // Without a buffer these calls have to do nothing; they must neither fail nor create one.
    canvas.Monochrome(0, 0, 0);
    canvas.SetAlpha(3);

    EXPECT_FALSE(canvas.HasBuffer());
    EXPECT_TRUE(Raw(canvas).isEmpty());
}

TEST(TCacheCanvas, png_of_a_clip_rect)
{
    TCacheCanvas canvas;
    canvas.Resize(8, 3);
    QPainter *painter = canvas.Handle();
    // Each column gets its own red value, 0, 30, 60 up to 210, so a pixel of the result tells
    // which column it came from.
    for (int x = 0; x < 8; ++x)
        painter->fillRect(x, 0, 1, 3, QColor(x * 30, 0, 0));
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);

    canvas.SaveToPNGStream(&buffer, plat::TRect{2, 0, 5, 3});

    const QImage image = QImage::fromData(buffer.data());
    ASSERT_EQ(image.size(), QSize(3, 3));
    // The clip starts at column 2, so the three columns of the result must read 60, 90 and 120.
    for (int x = 0; x < 3; ++x)
        EXPECT_EQ(qRed(image.pixel(x, 1)), (x + 2) * 30);
}

TEST(TCacheCanvas, loading_a_picture_without_alpha_keys_out_white)
{
    QImage picture(4, 1, QImage::Format_RGB32);
    picture.fill(Qt::white);
    picture.setPixel(1, 0, qRgb(0, 0, 0));
    const QString file = quilltest::MakeTempDir(QStringLiteral("cache")) + QStringLiteral("strip.bmp");
    ASSERT_TRUE(picture.save(file));
    TCacheCanvas canvas;

    // The file has no alpha of its own, so loading makes it up: white turns transparent and the
    // black pixel stays opaque.
    canvas.LoadFromFile(file);

    const QImage image = canvas.Snapshot();
    ASSERT_EQ(image.size(), QSize(4, 1));
    EXPECT_EQ(image.pixel(1, 0), 0xFF000000u);
    EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0);
}

TEST(TCacheCanvas, server_edition_rule)
{
    // Version 5 counts as a server without the flag, while for version 10 the flag decides.
    EXPECT_TRUE(TCacheCanvas::IsWinServerVersion(5, false));
    EXPECT_TRUE(TCacheCanvas::IsWinServerVersion(10, true));
    EXPECT_FALSE(TCacheCanvas::IsWinServerVersion(10, false));
    EXPECT_FALSE(TCacheCanvas::IsWinServer());
}
