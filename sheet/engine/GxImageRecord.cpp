/*
 * Turns pictures into workbook record payloads and back. Loading a file yields a graphic that
 * keeps the original bytes beside the decoded image; storing it writes kind, key and those bytes
 * into the payload, and reading it back decodes them by the stored kind. Decoding goes through one
 * helper, which raises EReadError on failure, while metafiles bypass it. References must be
 * counted before saving, because an unreferenced record drops its payload.
 */
#include "GxImageRecord.h"

#include "Exception.h"

#include <QtCore/QBuffer>
#include <QtCore/QFile>
#include <QtGui/QImageReader>
#include <QtGui/QImageWriter>

#include <algorithm>
#include <iterator>

namespace {

const char *FileFormat(TGxImageKind AKind)
{
    switch (AKind) {
    case ikBitmap: return "BMP";
    case ikJpeg: return "JPEG";
    case ikIcon: return "ICO";
    case ikPng: return "PNG";
    default: return nullptr;
    }
}

struct TGxImageFileKind
{
    const char *Format;
    TGxImageKind Kind;
};

// The names are spelled in lower case as QImageReader::format() reports them, and the comparison
// is case-sensitive.
const TGxImageFileKind GxImageFileKinds[] = {
    {"bmp", ikBitmap}, {"jpeg", ikJpeg}, {"png", ikPng}, {"ico", ikIcon}};

bool IsMetafileData(const QByteArray &AData)
{
    // Four bytes identify a placeable WMF, but an EMF starts with a plain little-endian 1, so its
    // signature at offset 40 must match too. Data too short for that fails the test, as mid() then
    // returns fewer bytes.
    static const QByteArray placeableWmf = QByteArray::fromHex("d7cdc69a");
    static const QByteArray emfHeader = QByteArray::fromHex("01000000");
    return AData.startsWith(placeableWmf) || (AData.startsWith(emfHeader) && AData.mid(40, 4) == " EMF");
}

QImage DecodeGraphicData(const QByteArray &AData, const char *AFormat, QByteArray *AFoundFormat = nullptr)
{
    // The limit is a static setting of QImageReader, in megabytes, so it holds for the whole
    // process.
    QImageReader::setAllocationLimit(TGxImageRecord::AllocationLimitMB);
    QBuffer buffer;
    buffer.setData(AData);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, AFormat);
    // Asked before read(), since a reader that has consumed its picture may no longer report a
    // format.
    if (AFoundFormat)
        *AFoundFormat = reader.format();
    QImage image;
    if (!reader.read(&image))
        throw EReadError(reader.errorString());
    return image;
}

} // namespace

QByteArray GxGraphicFileBytes(const TGxGraphic &AImage)
{
    if (!AImage.FileData.isEmpty())
        return AImage.FileData;
    const char *format = FileFormat(AImage.Kind);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (format && !AImage.Image.isNull())
        QImageWriter(&buffer, format).write(AImage.Image);
    return bytes;
}

std::unique_ptr<TGxGraphic> GxLoadGraphicFromFile(const QString &AFileName)
{
    QFile file(AFileName);
    if (!file.open(QIODevice::ReadOnly))
        throw EReadError(QStringLiteral("Cannot open file \"%1\". %2").arg(AFileName, file.errorString()));
    auto graph = std::make_unique<TGxGraphic>();
    graph->FileData = file.readAll();
    // Has to precede the decoding, which would raise for a metafile that no image plugin can read.
    if (IsMetafileData(graph->FileData)) {
        graph->Kind = ikMetafile;
        return graph;
    }
    QByteArray format;
    graph->Image = DecodeGraphicData(graph->FileData, nullptr, &format);
    const auto *kind = std::find_if(std::begin(GxImageFileKinds), std::end(GxImageFileKinds),
                                    [&format](const TGxImageFileKind &AKind) { return format == AKind.Format; });
    if (kind == std::end(GxImageFileKinds))
        throw EReadError(QStringLiteral("Unsupported picture format (%1)").arg(QString::fromLatin1(format)));
    graph->Kind = kind->Kind;
    return graph;
}

TGxImageRecord::TGxImageRecord(std::uint16_t AID, const QString &AKey, const TGxGraphic *AImage)
    : TGxDataRecord(AID, 0)
{
    SetImage(AKey, AImage);
}

void TGxImageRecord::Save(TGxWriter &AWriter)
{
    if (FRefCount == 0)
        Resize(0);
    TGxDataRecord::Save(AWriter);
}

void TGxImageRecord::SetImage(const QString &AKey, const TGxGraphic *AImage)
{
    const QByteArray picture = AImage ? GxGraphicFileBytes(*AImage) : QByteArray();
    const QByteArray key(reinterpret_cast<const char *>(AKey.utf16()), AKey.size() * 2);
    const int n = int(std::min<qsizetype>(AKey.size(), 0xFFFF));
    // With n = 3 and 100 picture bytes the payload is 107 bytes and the picture starts at 7.
    Resize(4 + n + int(picture.size()));
    WriteWord(0, AImage ? AImage->Kind : ikNone);
    WriteWord(2, std::uint16_t(n));
    Write(key.constData(), 4, n);
    Write(picture.constData(), 4 + n, int(picture.size()));
}

std::unique_ptr<TGxGraphic> TGxImageRecord::CreateGraph() const
{
    // Equals the payload size when the record was set without a picture, so that case returns none
    // below.
    const int start = 4 + ReadWord(2);
    if (DataSize() == 0 || start >= DataSize())
        return nullptr;
    auto graph = std::make_unique<TGxGraphic>();
    graph->Kind = TGxImageKind(ReadWord(0));
    graph->FileData = Data().mid(start);
    if (graph->Kind == ikMetafile)
        return graph;
    const char *format = FileFormat(graph->Kind);
    // A null format would make the reader guess from the content instead of following the stored
    // kind.
    if (!format)
        return nullptr;
    graph->Image = DecodeGraphicData(graph->FileData, format);
    return graph;
}

int TGxImageRecordList::AddImage(const QString &AKey, const TGxGraphic *AGraph)
{
    return Add(std::make_unique<TGxImageRecord>(AKey, AGraph));
}

int TGxShapeImageRecordList::AddImage(const QString &AKey, const TGxGraphic *AGraph)
{
    return Add(std::make_unique<TGxShapeImageRecord>(AKey, AGraph));
}
