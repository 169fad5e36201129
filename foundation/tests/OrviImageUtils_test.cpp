#include "OrviImageUtils.h"

#include "ImageList.h"
#include "OrviException.h"

#include "QuillTest.h"

#include <gtest/gtest.h>

#include <QtCore/QBuffer>
#include <QtGui/QPainter>
#include <QtWidgets/QLabel>

namespace {

// A read-only stream over its own copy of the bytes.
class TMemoryStream : public QBuffer
{
public:
    explicit TMemoryStream(const QByteArray &ABytes) : FBytes(ABytes)
    {
        setBuffer(&FBytes);
        open(QIODevice::ReadOnly);
    }

private:
    QByteArray FBytes;
};

QByteArray Encoded(const QImage &AImage, const char *AFormat)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    AImage.save(&buffer, AFormat);
    return bytes;
}

QString ErrorOf(const std::function<void()> &ARun)
{
    try {
        ARun();
    } catch (const EOrviException &E) {
        return E.Message();
    }
    return QStringLiteral("<no exception>");
}

} // namespace

TEST(OrviImageUtils, image_type_comes_from_the_first_two_bytes)
{
    const struct {
        QByteArray Head;
        QString Type;
    } cases[] = {
        {"\x42\x4D", "BMP"},  {"\xFF\xD8", "JPEG"}, {"\x47\x49", "GIF"},
        {"\x0A\x05", "PCX"},  {"\x89\x50", "PNG"},  {"\x38\x42", "PSD"},
        {"\x59\xA6", "RAS"},  {"\x01\xDA", "SGI"},  {"\x49\x49", "TIFF"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Type.toStdString());
        TMemoryStream stream(c.Head + "rest");
        stream.seek(3);

        EXPECT_EQ(DetectImageType(&stream), c.Type);
        EXPECT_EQ(stream.pos(), 2);
    }
}

TEST(OrviImageUtils, unreadable_streams_are_reported_with_the_reason)
{
    const QString prefix = "读取图片流信息时出错:";
    const struct {
        QByteArray Bytes;
        QString Expected;
    } cases[] = {
        {"", prefix + "图片流大小为0，请检查!"},
        {"\x89", prefix + "Stream read error"},
        {"ab", prefix + "图片类型无法识别，请检查!"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Expected.toStdString());
        TMemoryStream stream(c.Bytes);
        EXPECT_EQ(ErrorOf([&] { DetectImageType(&stream); }), c.Expected);
    }
    EXPECT_EQ(ErrorOf([] { DetectImageType(nullptr); }), "Stream Obj is null");
}

TEST(OrviImageUtils, shown_kinds_load_and_name_their_extension)
{
    QImage image(4, 3, QImage::Format_RGB32);
    image.fill(Qt::red);
    const struct {
        const char *Format;
        QString Extension;
    } cases[] = {{"PNG", ".png"}, {"BMP", ".bmp"}, {"JPEG", ".jpg"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Format);
        TMemoryStream stream(Encoded(image, c.Format));

        const auto graphic = CreateGraphicForStream(&stream);

        EXPECT_EQ(graphic->Image.size(), QSize(4, 3));
        EXPECT_EQ(GraphicFileExt(graphic.get()), c.Extension);
    }
    EXPECT_EQ(GraphicFileExt(nullptr), ".bmp");
}

TEST(OrviImageUtils, other_kinds_and_damaged_pictures_are_refused)
{
    TMemoryStream gif("GIF89a....");
    TMemoryStream damaged("\x89PNG but not really");

    EXPECT_EQ(ErrorOf([&] { CreateGraphicForStream(&gif); }),
              "GIF格式图片暂不支持，请使用Png, bmp,jpg图片格式!");
    EXPECT_TRUE(ErrorOf([&] { CreateGraphicForStream(&damaged); }).startsWith("读取PNG图片时出错:"));
}

TEST(OrviImageUtils, fitted_picture_is_centred_inside_a_one_pixel_margin)
{
    const struct {
        QSize Picture;
        QRect Covered; // in a box 20 high and 40 wide
    } cases[] = {
        {QSize(10, 10), QRect(11, 1, 17, 17)}, // as high as the box, centred across
        {QSize(80, 20), QRect(1, 6, 37, 7)},   // as wide as the box, centred down
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Covered.x());
        TOrviGraphic graphic{TOrviGraphicKind::Png, QImage(c.Picture, QImage::Format_RGB32)};
        graphic.Image.fill(Qt::black);
        QImage canvas(40, 20, QImage::Format_RGB32);
        canvas.fill(Qt::white);
        QPainter painter(&canvas);

        DrawGraphicFit(&painter, 20, 40, &graphic);
        painter.end();

        for (int y = 0; y < canvas.height(); ++y) {
            for (int x = 0; x < canvas.width(); ++x)
                ASSERT_EQ(canvas.pixel(x, y) == qRgb(0, 0, 0), c.Covered.contains(x, y)) << x << "," << y;
        }
    }
    QImage canvas(4, 4, QImage::Format_RGB32);
    QPainter painter(&canvas);
    DrawGraphicFit(&painter, 4, 4, nullptr);
    DrawGraphicFit(nullptr, 4, 4, nullptr);
}

TEST(OrviImageUtils, showing_an_image_list_image)
{
    plat::TImageList list(4, 3);
    QImage red(4, 3, QImage::Format_ARGB32);
    red.fill(0xFFFF0000);
    list.AddMasked(red, plat::clNone);
    QLabel label;
    label.setText(QStringLiteral("old"));

    ShowImageListImage(&label, &list, 0);
    EXPECT_TRUE(label.text().isEmpty());
    EXPECT_EQ(label.pixmap().size(), QSize(4, 3));
    EXPECT_EQ(label.pixmap().toImage().pixel(1, 1), 0xFFFF0000u);

    ShowImageListImage(&label, &list, 5);
    EXPECT_TRUE(label.pixmap().isNull());
    label.setText(QStringLiteral("kept"));
    ShowImageListImage(&label, nullptr, 0);
    ShowImageListImage(nullptr, &list, 0);
    EXPECT_EQ(label.text(), QStringLiteral("kept"));
}
