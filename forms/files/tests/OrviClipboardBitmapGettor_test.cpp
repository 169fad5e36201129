/*
 * Puts a text, a picture of this process and pictures offered as by another program on the
 * application's clipboard, and checks what HasPicture and GetPicture make of them. GetPicture
 * answers twice, by its result and by the pointer, which must be null after a refusal.
 * TOutsidePicture counts the requests that reach the platform's decoding, and that count must stay
 * 0. The clipboard is cleared after each test, so no content carries over.
 */
#include "OrviClipboardBitmapGettor.h"

#include "GxImageRecord.h"

#include <QtCore/QBuffer>
#include <QtCore/QMimeData>
#include <QtCore/QtEndian>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>

#include <gtest/gtest.h>

namespace {

// A picture as another program offers it: the bytes of an image type, with
// the platform's own decoding (which the reader must not use) behind
// "application/x-qt-image".
class TOutsidePicture : public QMimeData
{
public:
    explicit TOutsidePicture(QByteArray ABmp) : FBmp(std::move(ABmp)) {}
    QStringList formats() const override { return {QStringLiteral("image/bmp")}; }
    bool hasFormat(const QString &AType) const override
    {
        // QMimeData::hasImage asks for the second type, so Qt sees an image here although
        // formats() lists only the first.
        return AType == u"image/bmp" || AType == u"application/x-qt-image";
    }

protected:
    QVariant retrieveData(const QString &AType, QMetaType) const override
    {
        if (AType == u"image/bmp")
            return FBmp;
        // Reached for a type other than "image/bmp", so a reader that takes the ready image
        // instead of the bytes leaves a trace.
        ++PlatformDecodes;
        return QImage::fromData(FBmp);
    }

public:
    // Static because retrieveData is const and the clipboard owns the object; a test that reads
    // the count sets it to 0 first.
    static inline int PlatformDecodes = 0;

private:
    QByteArray FBmp;
};

QByteArray Bmp(const QImage &AImage)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    AImage.save(&buffer, "BMP");
    return bytes;
}

// A BMP header announcing 40,000 × 40,000 pixels of 32 bits, and no pixels.
QByteArray HugeBmp()
{
    // 14 bytes of file header and 40 of info header make 54, written both as file size and as
    // pixel offset: the file ends where its pixels would begin. Decoded, they would take 40,000 *
    // 40,000 * 4 = 6,400,000,000 bytes.
    QByteArray bytes(54, '\0');
    bytes[0] = 'B';
    bytes[1] = 'M';
    // BMP numbers are little-endian on any machine: 40000, 0x9C40, is stored as 40 9C 00 00.
    const auto put32 = [&bytes](int AAt, std::uint32_t AValue) { qToLittleEndian(AValue, bytes.data() + AAt); };
    put32(2, 54);
    put32(10, 54);
    put32(14, 40);
    put32(18, 40000);
    put32(22, 40000);
    qToLittleEndian<std::uint16_t>(1, bytes.data() + 26);
    qToLittleEndian<std::uint16_t>(32, bytes.data() + 28);
    return bytes;
}

class TOrviClipboardBitmapGettorTest : public ::testing::Test
{
protected:
    void TearDown() override { QGuiApplication::clipboard()->clear(); }

    // Not null at the start, so a null afterwards shows that GetPicture reset it.
    std::unique_ptr<TGxGraphic> Picture = std::make_unique<TGxGraphic>();
};

} // namespace

TEST_F(TOrviClipboardBitmapGettorTest, text_is_no_picture_and_empties_the_out_value)
{
    QGuiApplication::clipboard()->setText(QStringLiteral("text"));

    EXPECT_FALSE(TOrviClipboardBitmapGettor::HasPicture());
    EXPECT_FALSE(TOrviClipboardBitmapGettor::GetPicture(Picture));
    EXPECT_EQ(Picture, nullptr);
}

TEST_F(TOrviClipboardBitmapGettorTest, a_picture_of_this_process_is_taken_as_it_is)
{
    QImage image(3, 2, QImage::Format_RGB32);
    image.fill(qRgb(10, 20, 30));
    QGuiApplication::clipboard()->setImage(image);

    EXPECT_TRUE(TOrviClipboardBitmapGettor::HasPicture());
    ASSERT_TRUE(TOrviClipboardBitmapGettor::GetPicture(Picture));
    EXPECT_EQ(Picture->Kind, ikBitmap);
    EXPECT_EQ(Picture->Image.size(), QSize(3, 2));
    EXPECT_EQ(Picture->Image.pixel(1, 1), qRgb(10, 20, 30));
}

TEST_F(TOrviClipboardBitmapGettorTest, another_programs_picture_is_decoded_from_its_bytes_within_the_limit)
{
    QImage image(5, 4, QImage::Format_RGB32);
    image.fill(qRgb(200, 100, 0));
    TOutsidePicture::PlatformDecodes = 0;
    // The clipboard takes ownership of the object, so the test must not delete it.
    QGuiApplication::clipboard()->setMimeData(new TOutsidePicture(Bmp(image)));

    ASSERT_TRUE(TOrviClipboardBitmapGettor::GetPicture(Picture));
    EXPECT_EQ(Picture->Image.size(), QSize(5, 4));
    EXPECT_EQ(Picture->Image.pixel(0, 0), qRgb(200, 100, 0));

    QGuiApplication::clipboard()->setMimeData(new TOutsidePicture(HugeBmp()));

    // HasPicture answers for the offer alone: it is true even for a picture that GetPicture then
    // refuses.
    EXPECT_TRUE(TOrviClipboardBitmapGettor::HasPicture());
    // Picture still holds the 5 by 4 image here, so the refusal must also discard an earlier
    // result.
    EXPECT_FALSE(TOrviClipboardBitmapGettor::GetPicture(Picture));
    EXPECT_EQ(Picture, nullptr);
    EXPECT_EQ(TOutsidePicture::PlatformDecodes, 0);
}
