#include "OrviExcelXlsxHelper.h"

#include "Exception.h"

#include <QtCore/QIODevice>
#include <QtCore/QtEndian>

#include <array>
#include <cstdint>

namespace OrviExcelXlsxHelper {

struct TPicSignature
{
    std::uint16_t Word;
    const char *Format;
};

constexpr std::array<TPicSignature, 9> kPicSignatures{{
    {0x4D42, "BMP"},
    {0xD8FF, "JPEG"},
    {0x4947, "GIF"},
    {0x050A, "PCX"},
    {0x5089, "PNG"},
    {0x4238, "PSD"},
    {0xA659, "RAS"},
    {0xDA01, "SGI"},
    {0x4949, "TIFF"},
}};

// The first ACount bytes (fewer when the stream is shorter), then back to the start.
QByteArray PeekStart(QIODevice &AStream, qint64 ACount)
{
    AStream.seek(0);
    const QByteArray head = AStream.read(ACount);
    AStream.seek(0);
    return head;
}

std::uint16_t WordAt(const QByteArray &AHead, qsizetype AOffset)
{
    return AHead.size() >= AOffset + 2 ? qFromLittleEndian<std::uint16_t>(AHead.constData() + AOffset) : 0;
}

bool IsMetafile(const QByteArray &AHead)
{
    const bool emf = AHead.size() >= 44 && WordAt(AHead, 0) == 1 && WordAt(AHead, 2) == 0 &&
                     AHead.mid(40, 4) == QByteArrayLiteral(" EMF");
    const bool placeable = AHead.startsWith(QByteArrayLiteral("\xD7\xCD\xC6\x9A"));
    const bool wmf = (WordAt(AHead, 0) == 1 || WordAt(AHead, 0) == 2) && WordAt(AHead, 2) == 9;
    return emf || placeable || wmf;
}

[[noreturn]] void RaisePicError(const QString &AReason)
{
    throw Exception(QStringLiteral("读取图片流信息时出错:") + AReason);
}

} // namespace OrviExcelXlsxHelper

QString TOrviExcelXlsxHelper::GetPicFormat(QIODevice *AStream)
{
    using namespace OrviExcelXlsxHelper;
    if (!AStream)
        RaisePicError(QStringLiteral("Stream Obj is null"));
    if (AStream->size() == 0)
        RaisePicError(QStringLiteral("图片流大小为0，请检查!"));
    const QByteArray head = PeekStart(*AStream, 2);
    for (const TPicSignature &signature : kPicSignatures)
        if (head.size() == 2 && WordAt(head, 0) == signature.Word)
            return QString::fromLatin1(signature.Format);
    RaisePicError(QStringLiteral("图片类型无法识别，请检查!"));
}

TOrviGraphicClass TOrviExcelXlsxHelper::GetGraphicClass(QIODevice *AStream)
{
    using namespace OrviExcelXlsxHelper;
    if (!AStream)
        return TOrviGraphicClass::None;
    const QByteArray head = PeekStart(*AStream, 44);
    if (head.size() < 4)
        return TOrviGraphicClass::None;
    const std::uint16_t first = WordAt(head, 0);
    const std::uint16_t second = WordAt(head, 2);
    if (first == 0x4D42)
        return TOrviGraphicClass::Bitmap;
    if (first == 0x5089 && second == 0x474E)
        return TOrviGraphicClass::Png;
    if (first == 0xD8FF)
        return TOrviGraphicClass::Jpeg;
    if (first == 0x4949)
        return TOrviGraphicClass::Tiff;
    if (IsMetafile(head))
        return TOrviGraphicClass::Metafile;
    return second == 0 || second == 1 ? TOrviGraphicClass::Icon : TOrviGraphicClass::None;
}
