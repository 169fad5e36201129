/*
 * Turns the clipboard's picture into a TGxGraphic of the bitmap kind. Both entry points start from
 * PictureData(); GetPicture then tries the image formats in the order offered. HasPicture decodes
 * nothing, so it can answer true for a picture that GetPicture fails to read.
 */
#include "OrviClipboardBitmapGettor.h"

#include "GxImageRecord.h"

#include <QtCore/QBuffer>
#include <QtCore/QMimeData>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtGui/QImageReader>

namespace OrviClipboardPicture {

// The clipboard keeps ownership of the data, so use the pointer at once and do not store it.
const QMimeData *PictureData()
{
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    return data && data->hasImage() ? data : nullptr;
}

QImage Decode(const QByteArray &ABytes)
{
    // The limit is a static setting of QImageReader, in megabytes, and stays in force for later
    // readers too.
    QImageReader::setAllocationLimit(TGxImageRecord::AllocationLimitMB);
    QBuffer buffer;
    buffer.setData(ABytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    QImage image;
    reader.read(&image);
    return image;
}

// Another program's picture comes as the bytes of an image type; one this
// process put there is already an image.
QImage ClipboardImage(const QMimeData &AData)
{
    bool offered = false;
    for (const QString &format : AData.formats()) {
        if (!format.startsWith(u"image/"))
            continue;
        offered = true;
        if (QImage image = Decode(AData.data(format)); !image.isNull())
            return image;
    }
    // Bytes that were offered but did not decode end as an empty image; imageData() is asked only
    // when there was no image format to decode.
    return offered ? QImage() : qvariant_cast<QImage>(AData.imageData());
}

} // namespace OrviClipboardPicture

bool TOrviClipboardBitmapGettor::HasPicture()
{
    return OrviClipboardPicture::PictureData() != nullptr;
}

bool TOrviClipboardBitmapGettor::GetPicture(std::unique_ptr<TGxGraphic> &APicture)
{
    APicture.reset();
    const QMimeData *data = OrviClipboardPicture::PictureData();
    if (!data)
        return false;
    QImage image = OrviClipboardPicture::ClipboardImage(*data);
    if (image.isNull())
        return false;
    APicture = std::make_unique<TGxGraphic>(TGxGraphic{ikBitmap, std::move(image), {}});
    return true;
}
