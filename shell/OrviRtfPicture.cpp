#include "OrviRtfPicture.h"

#include <QtCore/QBuffer>
#include <QtCore/QCryptographicHash>
#include <QtCore/QUrl>
#include <QtCore/QVariant>
#include <QtGui/QImage>
#include <QtGui/QImageReader>
#include <QtGui/QTextCursor>
#include <QtGui/QTextDocument>
#include <QtGui/QTextFormat>

namespace OrviRtfPictureImpl {

constexpr int AllocationLimitMB = 256;
constexpr int DataProperty = QTextFormat::UserProperty + 1;
constexpr int KindProperty = QTextFormat::UserProperty + 2;

const char *FormatOf(TOrviRtfPictureKind AKind)
{
    return AKind == TOrviRtfPictureKind::Jpeg ? "jpeg" : "png";
}

} // namespace OrviRtfPictureImpl

QImage DecodeRtfPicture(const TOrviRtfPicture &APicture)
{
    using namespace OrviRtfPictureImpl;
    QImageReader::setAllocationLimit(AllocationLimitMB);
    QBuffer buffer;
    buffer.setData(APicture.Data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, FormatOf(APicture.Kind));
    reader.setDecideFormatFromContent(false);
    return reader.read();
}

void InsertRtfPicture(QTextCursor &ACursor, const TOrviRtfPicture &APicture)
{
    using namespace OrviRtfPictureImpl;
    if (APicture.Image.isNull() || !ACursor.document())
        return;
    const QByteArray digest = QCryptographicHash::hash(APicture.Data, QCryptographicHash::Sha1).toHex();
    const QString name = QStringLiteral("rtfpict:") + QString::fromLatin1(digest);
    ACursor.document()->addResource(QTextDocument::ImageResource, QUrl(name), APicture.Image);
    QTextImageFormat format;
    format.setName(name);
    const QSize size = APicture.Size.isEmpty() ? APicture.Image.size() : APicture.Size;
    format.setWidth(size.width());
    format.setHeight(size.height());
    format.setVerticalAlignment(QTextCharFormat::AlignBaseline);
    format.setProperty(QTextFormat::ImageTitle, APicture.Name);
    format.setProperty(DataProperty, APicture.Data);
    format.setProperty(KindProperty, int(APicture.Kind));
    ACursor.insertImage(format);
}

TOrviRtfPicture RtfPictureOfImage(const QImage &AImage)
{
    TOrviRtfPicture picture;
    QBuffer buffer(&picture.Data);
    buffer.open(QIODevice::WriteOnly);
    AImage.save(&buffer, "png");
    picture.Image = AImage;
    return picture;
}

std::optional<TOrviRtfPicture> RtfPictureOf(const QTextDocument &ADocument, const QTextImageFormat &AFormat)
{
    using namespace OrviRtfPictureImpl;
    const QImage image = ADocument.resource(QTextDocument::ImageResource, QUrl(AFormat.name())).value<QImage>();
    if (image.isNull())
        return std::nullopt;
    TOrviRtfPicture picture;
    if (AFormat.hasProperty(DataProperty)) {
        picture.Data = AFormat.property(DataProperty).toByteArray();
        picture.Kind = TOrviRtfPictureKind(AFormat.intProperty(KindProperty));
        picture.Image = image;
    } else {
        picture = RtfPictureOfImage(image);
    }
    picture.Name = AFormat.stringProperty(QTextFormat::ImageTitle);
    picture.Size = QSize(AFormat.hasProperty(QTextFormat::ImageWidth) ? int(AFormat.width()) : image.width(),
                         AFormat.hasProperty(QTextFormat::ImageHeight) ? int(AFormat.height()) : image.height());
    return picture;
}
