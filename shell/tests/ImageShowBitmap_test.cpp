#include "ImageShowBitmap.h"

#include "Exception.h"
#include "QuillTest.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtGui/QImageReader>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

constexpr QRgb Fill = 0xFFE8E8E8;

// Every pixel tells its own position.
QImage Numbered(int AWidth, int AHeight)
{
    QImage image(AWidth, AHeight, QImage::Format_RGB32);
    for (int y = 0; y < AHeight; ++y)
        for (int x = 0; x < AWidth; ++x)
            image.setPixel(x, y, 0xFF000000u | QRgb(y << 12) | QRgb(x));
    return image;
}

std::vector<QRgb> Pixels(const QImage &AImage)
{
    std::vector<QRgb> pixels;
    for (int y = 0; y < AImage.height(); ++y)
        for (int x = 0; x < AImage.width(); ++x)
            pixels.push_back(AImage.pixel(x, y));
    return pixels;
}

bool Near(QRgb A, QRgb B, int ATolerance)
{
    return std::abs(qRed(A) - qRed(B)) <= ATolerance && std::abs(qGreen(A) - qGreen(B)) <= ATolerance
           && std::abs(qBlue(A) - qBlue(B)) <= ATolerance;
}

QImage FewColours()
{
    QImage image(40, 30, QImage::Format_RGB32);
    const QRgb colours[] = {qRgb(255, 0, 0), qRgb(0, 128, 0), qRgb(0, 0, 255), qRgb(240, 240, 240)};
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, colours[(x / 10 + y / 10) % 4]);
    return image;
}

} // namespace

TEST(RotateBitmap, turning_back_and_four_quarter_turns_give_the_same_pixels)
{
    const QImage source = Numbered(400, 300);

    const QImage leftRight = RotateBitmap(RotateBitmap(source, -90, Fill), 90, Fill);
    QImage fourLefts = source;
    for (int i = 0; i < 4; ++i)
        fourLefts = RotateBitmap(fourLefts, -90, Fill);

    EXPECT_EQ(leftRight.size(), source.size());
    EXPECT_TRUE(leftRight == source);
    EXPECT_EQ(fourLefts.size(), source.size());
    EXPECT_TRUE(fourLefts == source);
}

TEST(RotateBitmap, a_quarter_turn_swaps_the_sides_and_takes_every_pixel_from_the_picture)
{
    const QImage source = Numbered(400, 300);
    std::vector<QRgb> expected = Pixels(source);
    std::sort(expected.begin(), expected.end());

    for (const double angle : {-90.0, 90.0}) {
        SCOPED_TRACE(angle);
        const QImage turned = RotateBitmap(source, angle, Fill);

        EXPECT_EQ(turned.size(), QSize(300, 400));
        std::vector<QRgb> pixels = Pixels(turned);
        std::sort(pixels.begin(), pixels.end());
        EXPECT_EQ(pixels, expected);
    }
}

TEST(RotateBitmap, left_and_right_turn_opposite_ways)
{
    // Rows go bottom-up, as the viewer's bitmaps always kept them: its left
    // turn brings the left column to the top.
    QImage source(2, 1, QImage::Format_RGB32);
    source.setPixel(0, 0, 0xFF0000AA);
    source.setPixel(1, 0, 0xFF0000BB);

    const QImage left = RotateBitmap(source, -90, Fill);
    const QImage right = RotateBitmap(source, 90, Fill);

    ASSERT_EQ(left.size(), QSize(1, 2));
    ASSERT_EQ(right.size(), QSize(1, 2));
    EXPECT_EQ(left.pixel(0, 0), 0xFF0000AAu);
    EXPECT_EQ(left.pixel(0, 1), 0xFF0000BBu);
    EXPECT_EQ(right.pixel(0, 0), 0xFF0000BBu);
    EXPECT_EQ(right.pixel(0, 1), 0xFF0000AAu);
}

TEST(RotateBitmap, a_half_turn_reverses_the_pixel_order_without_fill)
{
    const QImage source = Numbered(3, 2);
    std::vector<QRgb> reversed = Pixels(source);
    std::reverse(reversed.begin(), reversed.end());

    const QImage turned = RotateBitmap(source, 180, Fill);

    EXPECT_EQ(turned.size(), QSize(3, 2));
    EXPECT_EQ(Pixels(turned), reversed);
    EXPECT_EQ(RotateBitmap(source, -180, Fill), turned);
}

TEST(RotateBitmap, angles_beyond_a_turn_come_back_to_their_remainder)
{
    const QImage source = Numbered(5, 4);

    EXPECT_EQ(RotateBitmap(source, 450, Fill), RotateBitmap(source, 90, Fill));
    EXPECT_EQ(RotateBitmap(source, -720, Fill), source);
    EXPECT_TRUE(RotateBitmap(QImage(), 90, Fill).isNull());
}

TEST(SavePictureFile, each_format_reads_back_with_its_size_and_kind)
{
    const QString folder = quilltest::MakeTempDir(QStringLiteral("save-formats"));
    const QImage image = FewColours();
    const struct
    {
        const char *Name;
        QByteArray Format;
        int Tolerance;
    } cases[] = {
        {"x.jpg", "jpeg", 48}, {"x.png", "png", 0}, {"x.gif", "gif", 8}, {"x.bmp", "bmp", 0}, {"y.PNG", "png", 0},
    };
    for (const auto &entry : cases) {
        SCOPED_TRACE(entry.Name);
        const QString file = folder + QLatin1StringView(entry.Name);

        SavePictureFile(image, file);

        QImageReader reader(file);
        reader.setDecideFormatFromContent(true);
        EXPECT_EQ(reader.format(), entry.Format);
        const QImage read = reader.read();
        ASSERT_EQ(read.size(), image.size());
        for (const QPoint point : {QPoint(5, 5), QPoint(15, 5), QPoint(25, 15), QPoint(35, 25)})
            EXPECT_TRUE(Near(read.pixel(point), image.pixel(point), entry.Tolerance)) << point.x() << "," << point.y();
    }
}

TEST(SavePictureFile, an_extension_without_a_format_raises_and_writes_nothing)
{
    const QString folder = quilltest::MakeTempDir(QStringLiteral("save-unknown"));

    const auto error = quilltest::Raised<EPlainError>([&] { SavePictureFile(FewColours(), folder + "x.tif"); });

    ASSERT_TRUE(error);
    EXPECT_EQ(error->Message(), QStringLiteral("没有找到保存 .tif 文件的存储器"));
    EXPECT_FALSE(QFileInfo::exists(folder + "x.tif"));
}

TEST(SavePictureFile, a_failed_write_keeps_the_file_that_was_there)
{
    const QString folder = quilltest::MakeTempDir(QStringLiteral("save-failed"));
    QFile old(folder + "x.gif");
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();

    EXPECT_TRUE(quilltest::Raised<EWriteError>([&] { SavePictureFile(QImage(), folder + "x.gif"); }));
    EXPECT_TRUE(quilltest::Raised<EWriteError>([&] { SavePictureFile(FewColours(), folder + "none/x.png"); }));

    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), QByteArray("old"));
}

TEST(LoadPictureFile, reads_the_four_kinds_and_refuses_others_and_damage)
{
    const QString folder = quilltest::MakeTempDir(QStringLiteral("load-kinds"));
    for (const char *name : {"a.bmp", "a.jpg", "a.gif", "a.png"}) {
        SCOPED_TRACE(name);
        SavePictureFile(FewColours(), folder + QLatin1StringView(name));

        EXPECT_EQ(LoadPictureFile(folder + QLatin1StringView(name)).size(), QSize(40, 30));
    }
    FewColours().save(folder + "a.ico", "ico");
    QFile damaged(folder + "b.png");
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write(QByteArray::fromHex("89504e470d0a1a0a0000000d4948445200"));
    damaged.close();

    for (const char *name : {"a.ico", "b.png", "missing.png"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(quilltest::Raised<EReadError>([&] { LoadPictureFile(folder + QLatin1StringView(name)); }));
    }
}
