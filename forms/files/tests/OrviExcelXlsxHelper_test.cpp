#include "OrviExcelXlsxHelper.h"

#include "Exception.h"
#include "QuillTest.h"

#include <gtest/gtest.h>

#include <QtCore/QBuffer>

namespace {

QString PicFormatOf(const QByteArray &ABytes)
{
    QBuffer buffer;
    buffer.setData(ABytes);
    buffer.open(QIODevice::ReadOnly);
    buffer.seek(ABytes.size() / 2);
    QString format;
    try {
        format = TOrviExcelXlsxHelper::GetPicFormat(&buffer);
    } catch (const Exception &E) {
        format = E.Message();
    }
    EXPECT_EQ(buffer.pos(), 0);
    return format;
}

TOrviGraphicClass ClassOf(const QByteArray &ABytes)
{
    QBuffer buffer;
    buffer.setData(ABytes);
    buffer.open(QIODevice::ReadOnly);
    const TOrviGraphicClass kind = TOrviExcelXlsxHelper::GetGraphicClass(&buffer);
    EXPECT_EQ(buffer.pos(), 0);
    return kind;
}

QByteArray Emf()
{
    QByteArray header(88, '\0');
    header[0] = 1;
    header.replace(40, 4, " EMF");
    return header;
}

} // namespace

TEST(TOrviExcelXlsxHelper, picture_formats_by_their_first_bytes)
{
    const struct
    {
        QByteArray Bytes;
        QString Format;
    } cases[] = {
        {QByteArray("\x89PNG\r\n", 6), "PNG"},
        {QByteArray("\xFF\xD8\xFF\xE0", 4), "JPEG"},
        {QByteArray("GIF89a", 6), "GIF"},
        {QByteArray("II*\0", 4), "TIFF"},
        {QByteArray("BM", 2), "BMP"},
        {QByteArray("MM\0*", 4), QStringLiteral("读取图片流信息时出错:图片类型无法识别，请检查!")},
        {QByteArray(), QStringLiteral("读取图片流信息时出错:图片流大小为0，请检查!")},
        {QByteArray("\x89", 1), QStringLiteral("读取图片流信息时出错:图片类型无法识别，请检查!")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Format.toStdString());

        EXPECT_EQ(PicFormatOf(c.Bytes), c.Format);
    }
    try {
        TOrviExcelXlsxHelper::GetPicFormat(nullptr);
        FAIL();
    } catch (const Exception &E) {
        EXPECT_EQ(E.Message(), QStringLiteral("读取图片流信息时出错:Stream Obj is null"));
    }
}

TEST(TOrviExcelXlsxHelper, graphic_classes_tell_metafiles_from_icons)
{
    EXPECT_EQ(ClassOf(QByteArray("\0\0\1\0\1\0", 6)), TOrviGraphicClass::Icon);
    EXPECT_EQ(ClassOf(Emf()), TOrviGraphicClass::Metafile);
    EXPECT_EQ(ClassOf(QByteArray("\xD7\xCD\xC6\x9A\0\0", 6)), TOrviGraphicClass::Metafile);
    EXPECT_EQ(ClassOf(QByteArray("\1\0\x09\0\0\3", 6)), TOrviGraphicClass::Metafile);
    EXPECT_EQ(ClassOf(QByteArray("\x89PNG\r\n", 6)), TOrviGraphicClass::Png);
    EXPECT_EQ(ClassOf(QByteArray("\xFF\xD8\xFF\xE0", 4)), TOrviGraphicClass::Jpeg);
    EXPECT_EQ(ClassOf(QByteArray("BM\0\0", 4)), TOrviGraphicClass::Bitmap);
    EXPECT_EQ(ClassOf(QByteArray("II*\0", 4)), TOrviGraphicClass::Tiff);
    EXPECT_EQ(ClassOf(QByteArray("GIF89a", 6)), TOrviGraphicClass::None);
}
