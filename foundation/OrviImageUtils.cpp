#include "OrviImageUtils.h"

#include "ImageList.h"
#include "OrviException.h"

#include <QtCore/QIODevice>
#include <QtGui/QImageReader>
#include <QtGui/QPainter>
#include <QtGui/QPixmap>
#include <QtWidgets/QLabel>

#include <array>

namespace {

struct TSignature
{
    unsigned char First, Second;
    const char *Type;
};

constexpr std::array<TSignature, 9> Signatures{{
    {0x42, 0x4D, "BMP"},
    {0xFF, 0xD8, "JPEG"},
    {0x47, 0x49, "GIF"},
    {0x0A, 0x05, "PCX"},
    {0x89, 0x50, "PNG"},
    {0x38, 0x42, "PSD"},
    {0x59, 0xA6, "RAS"},
    {0x01, 0xDA, "SGI"},
    {0x49, 0x49, "TIFF"},
}};

struct TKind
{
    const char *Type;
    TOrviGraphicKind Kind;
    const char *Extension;
};

constexpr std::array<TKind, 3> ShownKinds{{
    {"JPEG", TOrviGraphicKind::Jpeg, ".jpg"},
    {"BMP", TOrviGraphicKind::Bitmap, ".bmp"},
    {"PNG", TOrviGraphicKind::Png, ".png"},
}};

QString TypeOfHeader(QIODevice &AStream)
{
    AStream.seek(0);
    if (AStream.size() == 0)
        RaiseOrviError(QStringLiteral("图片流大小为0，请检查!"));
    const QByteArray head = AStream.read(2);
    if (head.size() < 2)
        RaiseOrviError(QStringLiteral("Stream read error"));
    for (const TSignature &s : Signatures) {
        if (static_cast<unsigned char>(head[0]) == s.First && static_cast<unsigned char>(head[1]) == s.Second)
            return QString::fromLatin1(s.Type);
    }
    RaiseOrviError(QStringLiteral("图片类型无法识别，请检查!"));
}

} // namespace

QString DetectImageType(QIODevice *AStream)
{
    if (!AStream)
        RaiseOrviError(QStringLiteral("Stream Obj is null"));
    try {
        return TypeOfHeader(*AStream);
    } catch (const Exception &E) {
        RaiseOrviError(QStringLiteral("读取图片流信息时出错:") + E.Message());
    }
}

std::unique_ptr<TOrviGraphic> CreateGraphicForStream(QIODevice *AStream)
{
    const QString type = DetectImageType(AStream);
    for (const TKind &kind : ShownKinds) {
        if (type != QLatin1StringView(kind.Type))
            continue;
        AStream->seek(0);
        QImageReader reader(AStream, kind.Type);
        QImage image = reader.read();
        if (image.isNull())
            RaiseOrviErrorFmt(QStringLiteral("读取%1图片时出错:%2"), type, reader.errorString());
        return std::make_unique<TOrviGraphic>(TOrviGraphic{kind.Kind, std::move(image)});
    }
    RaiseOrviError(type + QStringLiteral("格式图片暂不支持，请使用Png, bmp,jpg图片格式!"));
}

QString GraphicFileExt(const TOrviGraphic *AGraphic)
{
    for (const TKind &kind : ShownKinds) {
        if (AGraphic && AGraphic->Kind == kind.Kind)
            return QString::fromLatin1(kind.Extension);
    }
    return QStringLiteral(".bmp");
}

void DrawGraphicFit(QPainter *ACanvas, int ABoxHeight, int ABoxWidth, const TOrviGraphic *AGraphic)
{
    if (!ACanvas || !AGraphic || AGraphic->Image.isNull())
        return;
    const QSize picture = AGraphic->Image.size();
    const int fittedWidth = picture.width() * ABoxHeight / picture.height();
    QRect target;
    if (ABoxWidth < fittedWidth) {
        const int height = picture.height() * ABoxWidth / picture.width();
        target = QRect(0, (ABoxHeight - height) / 2, ABoxWidth, height);
    } else {
        target = QRect((ABoxWidth - fittedWidth) / 2, 0, fittedWidth, ABoxHeight);
    }
    // The picture covers left + 1 up to right - 2, as the box's frame needs.
    ACanvas->drawImage(target.adjusted(1, 1, -2, -2), AGraphic->Image);
}

void ShowImageListImage(QLabel *AImage, const plat::TImageList *AImageList, int AIndex)
{
    if (!AImage || !AImageList)
        return;
    AImage->clear();
    const QImage image = AImageList->Image(AIndex);
    if (!image.isNull())
        AImage->setPixmap(QPixmap::fromImage(image));
    AImage->repaint();
}
