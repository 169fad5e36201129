/*
 * Holds a picture of 32-bit ARGB pixels with a painter on it, and loads, recolours and saves it.
 * The pixels are made on demand: Resize only stores a size and drops the old buffer, Handle
 * allocates a new one filled with opaque white, and until then the routines built on ForEachPixel
 * do nothing. Pictures come from image files, a zlib-packed raw stream or image lists, and go out
 * as PNG, as that stream or into an image list. Image list entries are drawn on two canvases of
 * equal size, one for colour and one for opacity, which are then merged.
 */
#include "CacheCanvas.h"

#include "Exception.h"
#include "ImageList.h"

#include <QtCore/QFile>
#include <QtCore/QIODevice>
#include <QtCore/QtEndian>
#include <QtGui/QImageReader>
#include <QtGui/QPainter>

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <numeric>

namespace CacheCanvasImpl {

// Stated pixel data beyond this is refused before anything is allocated.
constexpr qint64 MaxRawBytes = qint64(256) << 20;
constexpr int ZChunk = 65536;

// Drops the alpha, so colours can be compared alone. The result has alpha 0 and needs the top byte
// put back before it is stored as a visible pixel.
QRgb Rgb(QRgb APixel) { return APixel & 0x00FFFFFF; }

// 0x00BBGGRR (or the image list's all-ones and 0xFF000000 values) as 0x00RRGGBB.
QRgb RgbOfColorRef(std::uint32_t AColor)
{
    // Swaps the outer bytes, so 0x00112233 becomes 0x00332211, and a second pass swaps them back.
    // The top byte is lost: 0xFF000000 turns into black and 0xFFFFFFFF into white.
    return ((AColor & 0xFF) << 16) | (AColor & 0xFF00) | ((AColor >> 16) & 0xFF);
}

QRgb RgbOfQuad(TRGBQuad AQuad)
{
    return qRgb(AQuad.rgbRed, AQuad.rgbGreen, AQuad.rgbBlue) & 0x00FFFFFF;
}

int Luminance(QRgb APixel)
{
    // The weights add up to 1000 and the 500 rounds to nearest: white gives 255, pure red 76.
    return (299 * qRed(APixel) + 587 * qGreen(APixel) + 114 * qBlue(APixel) + 500) / 1000;
}

// Deflates everything written to it into AStream as one zlib stream.
class TDeflater
{
public:
    explicit TDeflater(QIODevice *AStream) : FStream(AStream) { deflateInit(&FZ, Z_DEFAULT_COMPRESSION); }
    ~TDeflater() { deflateEnd(&FZ); }
    // A copy would end the same zlib state a second time in its destructor.
    TDeflater(const TDeflater &) = delete;
    TDeflater &operator=(const TDeflater &) = delete;

    void Write(const void *AData, std::size_t ASize) { Run(AData, ASize, Z_NO_FLUSH); }
    // Has to be called after the last Write. The destructor only frees the zlib state and does not
    // write what is still pending, nor the end of the stream.
    void Finish() { Run(nullptr, 0, Z_FINISH); }

private:
    // Feeds one piece of input to zlib and passes on all the output it yields. A short write to
    // the device throws EWriteError.
    void Run(const void *AData, std::size_t ASize, int AFlush)
    {
        // zlib only reads through next_in; the cast is needed for its non-const pointer type.
        FZ.next_in = static_cast<Bytef *>(const_cast<void *>(AData));
        FZ.avail_in = uInt(ASize);
        int status = Z_OK;
        do {
            FZ.next_out = FOut.data();
            FZ.avail_out = uInt(FOut.size());
            status = deflate(&FZ, AFlush);
            const auto produced = qint64(FOut.size() - FZ.avail_out);
            if (produced > 0 && FStream->write(reinterpret_cast<const char *>(FOut.data()), produced) != produced)
                throw EWriteError();
        } while (FZ.avail_out == 0 || (AFlush == Z_FINISH && status != Z_STREAM_END));
    }

    QIODevice *FStream;
    z_stream FZ{};
    std::array<Bytef, ZChunk> FOut{};
};

// Inflates one zlib stream from AStream, never producing more than
// AMaxBytes; what lies behind the zlib stream is left unread where the
// device can seek.
class TInflater
{
public:
    explicit TInflater(QIODevice *AStream) : FStream(AStream) { inflateInit(&FZ); }
    ~TInflater() { inflateEnd(&FZ); }
    TInflater(const TInflater &) = delete;
    TInflater &operator=(const TInflater &) = delete;

    // Up to ASize bytes; fewer only at the end of the data.
    QByteArray Read(qint64 ASize)
    {
        QByteArray out;
        std::array<char, ZChunk> chunk{};
        while (out.size() < ASize && !FEnded) {
            // The device ran dry before the zlib stream ended. The caller gets what there is and
            // has to check the size.
            if (FZ.avail_in == 0 && !Refill())
                break;
            FZ.next_out = reinterpret_cast<Bytef *>(chunk.data());
            // Asks for no more than is still missing, so the next Read carries on right behind
            // this one.
            FZ.avail_out = uInt(std::min<qint64>(ZChunk, ASize - out.size()));
            const uInt room = FZ.avail_out;
            const int status = inflate(&FZ, Z_NO_FLUSH);
            out.append(chunk.data(), qsizetype(room - FZ.avail_out));
            if (status == Z_STREAM_END)
                FEnded = true;
            else if (status != Z_OK && status != Z_BUF_ERROR)
                throw EReadError();
        }
        return out;
    }

    // Gives back the input read beyond the zlib stream.
    void Rewind()
    {
        // avail_in counts bytes taken from the device that inflate has not used: with 65536
        // fetched and 1000 used, the position goes back by 64536. Sequential devices cannot seek.
        if (FZ.avail_in > 0 && !FStream->isSequential())
            FStream->seek(FStream->pos() - FZ.avail_in);
    }

private:
    // To be called only when avail_in is 0, since it overwrites the input buffer. A read error
    // counts as the end of the input.
    bool Refill()
    {
        const qint64 got = FStream->read(FIn.data(), ZChunk);
        if (got <= 0)
            return false;
        FZ.next_in = reinterpret_cast<Bytef *>(FIn.data());
        FZ.avail_in = uInt(got);
        return true;
    }

    QIODevice *FStream;
    z_stream FZ{};
    std::array<char, ZChunk> FIn{};
    bool FEnded = false;
};

// Writes one PNG chunk: length, type, data, checksum. The length counts the data alone, while the
// checksum also covers the four type characters. Both numbers are big-endian.
void WriteChunk(QIODevice *AStream, const char *AType, const QByteArray &AData)
{
    QByteArray chunk;
    chunk.append(AType, 4);
    chunk.append(AData);
    uchar length[4];
    qToBigEndian<quint32>(quint32(AData.size()), length);
    uchar crc[4];
    qToBigEndian<quint32>(quint32(crc32(0, reinterpret_cast<const Bytef *>(chunk.constData()), uInt(chunk.size()))),
                          crc);
    AStream->write(reinterpret_cast<const char *>(length), 4);
    AStream->write(chunk);
    AStream->write(reinterpret_cast<const char *>(crc), 4);
}

QByteArray Compressed(const QByteArray &AData)
{
    // compressBound gives the largest size the result can have, so one call is enough. compress2
    // then puts the real length into size, and the array is cut to it.
    uLongf size = compressBound(uLong(AData.size()));
    QByteArray out(qsizetype(size), '\0');
    compress2(reinterpret_cast<Bytef *>(out.data()), &size, reinterpret_cast<const Bytef *>(AData.constData()),
              uLong(AData.size()), Z_DEFAULT_COMPRESSION);
    out.resize(qsizetype(size));
    return out;
}

} // namespace CacheCanvasImpl

using CacheCanvasImpl::Rgb;

std::uint32_t ImageListColor(plat::TColor AColor)
{
    // Both constants stand for special image list values, so they are caught before ColorToRGB
    // treats them as colours.
    if (AColor == plat::clNone)
        return 0xFFFFFFFF;
    if (AColor == plat::clDefault)
        return 0xFF000000;
    return plat::ColorToRGB(AColor);
}

TCacheCanvas::TCacheCanvas() = default;

TCacheCanvas::~TCacheCanvas()
{
    ReleaseBuffer();
}

// Returns null while the size is empty or when the buffer cannot be allocated. As long as the
// buffer exists, further calls give the same painter.
QPainter *TCacheCanvas::Handle()
{
    if (FBuffer.isNull() && FWidth > 0 && FHeight > 0) {
        FBuffer = QImage(FWidth, FHeight, QImage::Format_ARGB32);
        if (FBuffer.isNull())
            return nullptr;
        FBuffer.fill(0xFFFFFFFF);
        FPainter = std::make_unique<QPainter>(&FBuffer);
    }
    return FPainter.get();
}

void TCacheCanvas::ReleaseBuffer()
{
    // The painter works on FBuffer and must be gone before the image is replaced.
    FPainter.reset();
    FBuffer = QImage();
}

// Drops the picture even if the size stays the same; the new buffer is made by the next Handle
// call.
void TCacheCanvas::Resize(int AWidth, int AHeight)
{
    FWidth = AWidth;
    FHeight = AHeight;
    ReleaseBuffer();
}

QRect TCacheCanvas::Clipped(const plat::TRect &ARect) const
{
    // TRect's right and bottom lie just outside the area, QRect's corners inside it, hence the -
    // 1: 0 to 10 becomes 0 to 9. An empty TRect gives an empty QRect.
    return QRect(QPoint(ARect.Left, ARect.Top), QPoint(ARect.Right - 1, ARect.Bottom - 1)) & QRect(0, 0, FWidth, FHeight);
}

// Calls AVisit for each pixel of ARect that lies on the canvas, row by row. The pixel is passed by
// reference, so a visitor can change it in place. Without a buffer nothing is visited.
template <class F>
void TCacheCanvas::ForEachPixel(const QRect &ARect, F AVisit)
{
    if (FBuffer.isNull())
        return;
    const QRect area = ARect & QRect(0, 0, FWidth, FHeight);
    for (int y = area.top(); y <= area.bottom(); ++y) {
        QRgb *row = Row(y);
        for (int x = area.left(); x <= area.right(); ++x)
            AVisit(row[x], x, y);
    }
}

void TCacheCanvas::Thumbnail(const QImage &AGraphic, int AWidth, int AHeight)
{
    if (AWidth < 1 || AHeight < 1 || AGraphic.isNull())
        return;
    // The larger ratio makes the picture fit both ways: 400 × 200 into 100 × 100 gives r = 4 and a
    // canvas of 100 × 50. Smaller pictures have a ratio below 1 and are enlarged.
    const double r = std::max(double(AGraphic.width()) / AWidth, double(AGraphic.height()) / AHeight);
    Resize(int(std::nearbyint(AGraphic.width() / r)), int(std::nearbyint(AGraphic.height() / r)));
    if (QPainter *painter = Handle())
        painter->drawImage(QRect(0, 0, FWidth, FHeight), AGraphic);
    SetAlpha(255);
}

void TCacheCanvas::LoadFromFile(const QString &AFileName)
{
    QImageReader reader(AFileName);
    const QImage graphic = reader.read();
    // A file that cannot be read leaves the canvas as it was.
    if (graphic.isNull())
        return;
    Resize(graphic.width(), graphic.height());
    // Creates the buffer too, with transparent pixels. On the opaque white that Handle fills in,
    // the picture's own alpha would be lost in drawing.
    ClearColors(255, 255, 255, 0);
    Handle()->drawImage(0, 0, graphic);
    // Without an alpha channel, darkness becomes opacity: black ends up opaque, white transparent.
    if (!graphic.hasAlphaChannel())
        AlphaFromLuminance();
}

void TCacheCanvas::SaveToFile(const QString &AFileName)
{
    QFile file(AFileName);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        SaveToPNGStream(&file);
}

void TCacheCanvas::LoadFromStream(QIODevice *AStream)
{
    // The stream unpacks to width and height as little-endian 32-bit numbers, then the rows from
    // the top without gaps, 4 bytes a pixel.
    CacheCanvasImpl::TInflater inflater(AStream);
    const QByteArray header = inflater.Read(8);
    if (header.size() < 8)
        throw EReadError();
    const qint32 width = qFromLittleEndian<qint32>(header.constData());
    const qint32 height = qFromLittleEndian<qint32>(header.constData() + 4);
    // Checked before the pixels are read, in 64 bits so the product cannot overflow. The limit is
    // 67108864 pixels, so 8192 × 8192 is just accepted.
    if (width < 0 || height < 0 || qint64(width) * height > CacheCanvasImpl::MaxRawBytes / 4)
        throw EReadError();
    const qint64 bytes = qint64(width) * height * 4;
    const QByteArray pixels = inflater.Read(bytes);
    if (pixels.size() < bytes)
        throw EReadError();
    inflater.Rewind();
    // The canvas is touched only here, after all checks, so a stream that throws leaves the old
    // picture in place.
    Resize(width, height);
    // A width or height of 0 ends here, with an empty canvas.
    if (!Handle())
        return;
    for (int y = 0; y < height; ++y)
        std::memcpy(Row(y), pixels.constData() + qint64(y) * width * 4, std::size_t(width) * 4);
}

void TCacheCanvas::SaveToStream(QIODevice *AStream)
{
    if (FBuffer.isNull())
        return;
    CacheCanvasImpl::TDeflater deflater(AStream);
    uchar header[8];
    qToLittleEndian<qint32>(FWidth, header);
    qToLittleEndian<qint32>(FHeight, header + 4);
    deflater.Write(header, 8);
    for (int y = 0; y < FHeight; ++y)
        deflater.Write(Row(y), std::size_t(FWidth) * 4);
    deflater.Finish();
}

void TCacheCanvas::SaveToPNGStream(QIODevice *AStream)
{
    SaveToPNGStream(AStream, plat::TRect{0, 0, FWidth, FHeight});
}

void TCacheCanvas::SaveToPNGStream(QIODevice *AStream, const plat::TRect &AClipRect)
{
    if (FBuffer.isNull())
        return;
    const QRect area = Clipped(AClipRect);
    // The three bytes left at 0 select the standard compression and filter method and no
    // interlacing.
    QByteArray ihdr(13, '\0');
    qToBigEndian<quint32>(quint32(area.width()), ihdr.data());
    qToBigEndian<quint32>(quint32(area.height()), ihdr.data() + 4);
    ihdr[8] = 8; // bit depth
    ihdr[9] = 6; // RGBA
    QByteArray rows;
    rows.reserve(qsizetype(area.height()) * (1 + qsizetype(area.width()) * 4));
    for (int y = area.top(); y <= area.bottom(); ++y) {
        // Each PNG row begins with its filter type, 0 for unfiltered, so a row of 10 pixels takes
        // 41 bytes.
        rows.append('\0');
        const QRgb *row = Row(y);
        for (int x = area.left(); x <= area.right(); ++x) {
            // PNG wants the bytes in the order red, green, blue, alpha, while a QRgb packs them
            // into one number.
            const char rgba[4] = {char(qRed(row[x])), char(qGreen(row[x])), char(qBlue(row[x])), char(qAlpha(row[x]))};
            rows.append(rgba, 4);
        }
    }
    AStream->write("\x89PNG\r\n\x1a\n", 8);
    CacheCanvasImpl::WriteChunk(AStream, "IHDR", ihdr);
    CacheCanvasImpl::WriteChunk(AStream, "IDAT", CacheCanvasImpl::Compressed(rows));
    CacheCanvasImpl::WriteChunk(AStream, "IEND", {});
}

void TCacheCanvas::ReplaceColors(TRGBQuad AOldColor, TRGBQuad ANewColor)
{
    const QRgb from = CacheCanvasImpl::RgbOfQuad(AOldColor);
    const QRgb to = CacheCanvasImpl::RgbOfQuad(ANewColor);
    ForEachPixel([from, to](QRgb &APixel, int, int) {
        // Alpha plays no part in the comparison and is kept, so a half-transparent pixel changes
        // colour but stays half transparent.
        if (Rgb(APixel) == from)
            APixel = (APixel & 0xFF000000) | to;
    });
}

void TCacheCanvas::ReplaceColors(plat::TColor AOldColor, plat::TColor ANewColor)
{
    const QRgb from = CacheCanvasImpl::RgbOfColorRef(plat::ColorToRGB(AOldColor));
    const QRgb to = CacheCanvasImpl::RgbOfColorRef(plat::ColorToRGB(ANewColor));
    ReplaceColors(std::uint8_t(qRed(from)), std::uint8_t(qGreen(from)), std::uint8_t(qBlue(from)),
                  std::uint8_t(qRed(to)), std::uint8_t(qGreen(to)), std::uint8_t(qBlue(to)));
}

void TCacheCanvas::ReplaceColors(std::uint8_t AOldRed, std::uint8_t AOldGreen, std::uint8_t AOldBlue,
                                 std::uint8_t ANewRed, std::uint8_t ANewGreen, std::uint8_t ANewBlue)
{
    ReplaceColors(TRGBQuad{AOldBlue, AOldGreen, AOldRed, 0}, TRGBQuad{ANewBlue, ANewGreen, ANewRed, 0});
}

void TCacheCanvas::Monochrome(TRGBQuad AColor)
{
    const QRgb color = CacheCanvasImpl::RgbOfQuad(AColor);
    // Only the alpha survives, so the outline it describes is now filled with one colour.
    ForEachPixel([color](QRgb &APixel, int, int) { APixel = (APixel & 0xFF000000) | color; });
}

void TCacheCanvas::Monochrome(plat::TColor AColor)
{
    const QRgb color = CacheCanvasImpl::RgbOfColorRef(plat::ColorToRGB(AColor));
    Monochrome(std::uint8_t(qRed(color)), std::uint8_t(qGreen(color)), std::uint8_t(qBlue(color)));
}

void TCacheCanvas::Monochrome(std::uint8_t ARed, std::uint8_t AGreen, std::uint8_t ABlue)
{
    Monochrome(TRGBQuad{ABlue, AGreen, ARed, 0});
}

void TCacheCanvas::ClearColors(TRGBQuad AColor)
{
    // Makes the buffer if there is none; otherwise ForEachPixel would have nothing to clear.
    Handle();
    const QRgb color = qRgba(AColor.rgbRed, AColor.rgbGreen, AColor.rgbBlue, AColor.rgbReserved);
    ForEachPixel([color](QRgb &APixel, int, int) { APixel = color; });
}

void TCacheCanvas::ClearColors(plat::TColor AColor)
{
    const QRgb color = CacheCanvasImpl::RgbOfColorRef(plat::ColorToRGB(AColor));
    // The alpha comes from the top byte of AColor itself, because RgbOfColorRef drops it. A plain
    // colour with 0 there therefore clears to fully transparent.
    ClearColors(std::uint8_t(qRed(color)), std::uint8_t(qGreen(color)), std::uint8_t(qBlue(color)),
                std::uint8_t(AColor >> 24));
}

void TCacheCanvas::ClearColors(std::uint8_t ARed, std::uint8_t AGreen, std::uint8_t ABlue, std::uint8_t AAlpha)
{
    ClearColors(TRGBQuad{ABlue, AGreen, ARed, AAlpha});
}

void TCacheCanvas::SetAlpha(std::uint8_t AAlpha)
{
    SetAlpha(plat::TRect{0, 0, FWidth, FHeight}, AAlpha);
}

void TCacheCanvas::SetAlpha(const plat::TRect &ARect, std::uint8_t AAlpha)
{
    ForEachPixel(Clipped(ARect), [AAlpha](QRgb &APixel, int, int) { APixel = Rgb(APixel) | (QRgb(AAlpha) << 24); });
}

bool TCacheCanvas::IsWinServerVersion(int AMajorVersion, bool AServerEdition)
{
    return AMajorVersion == 5 || (AMajorVersion >= 6 && AServerEdition);
}

bool TCacheCanvas::IsWinServer()
{
    // With these arguments the result is false: 10 is not 5, and the edition is not a server.
    return IsWinServerVersion(10, false);
}

void TCacheCanvas::CopyAlphaFrom(const TCacheCanvas &AOther)
{
    // Both buffers are read at the same coordinates, so they must match in size; otherwise nothing
    // changes.
    if (AOther.FBuffer.size() != FBuffer.size())
        return;
    ForEachPixel([&AOther](QRgb &APixel, int x, int y) {
        APixel = Rgb(APixel) | (AOther.Row(y)[x] & 0xFF000000);
    });
}

void TCacheCanvas::AlphaFromLuminance()
{
    ForEachPixel([](QRgb &APixel, int, int) {
        // The colour stays. A grey of 128 has luminance 128 and gets alpha 127.
        APixel = Rgb(APixel) | (QRgb(255 - CacheCanvasImpl::Luminance(APixel)) << 24);
    });
}

// Dark places of AOther become opaque here and light ones transparent; the alpha of AOther is
// ignored.
void TCacheCanvas::AlphaFromMask(const TCacheCanvas &AOther)
{
    if (AOther.FBuffer.size() != FBuffer.size())
        return;
    ForEachPixel([&AOther](QRgb &APixel, int x, int y) {
        APixel = Rgb(APixel) | (QRgb(255 - CacheCanvasImpl::Luminance(AOther.Row(y)[x])) << 24);
    });
}

void TCacheCanvas::AlphaFromKeyColorRect(const QRect &ARect, QRgb AKey)
{
    ForEachPixel(ARect, [AKey](QRgb &APixel, int, int) {
        // There are only two outcomes: alpha 0 where the colour equals the key, 255 elsewhere. The
        // colour itself is kept.
        APixel = Rgb(APixel) | (Rgb(APixel) == Rgb(AKey) ? 0 : 0xFF000000);
    });
}

void TCacheCanvas::ClearAlphaRect(const QRect &ARect)
{
    ForEachPixel(ARect, [](QRgb &APixel, int, int) { APixel = Rgb(APixel); });
}

int TCacheCanvas::MaxAlphaInRect(const QRect &ARect) const
{
    int result = 0;
    // The cast only gives access to the shared loop; this visitor reads and changes nothing. With
    // no pixel to visit, the result is 0.
    const_cast<TCacheCanvas *>(this)->ForEachPixel(
        ARect, [&result](QRgb &APixel, int, int) { result = std::max(result, qAlpha(APixel)); });
    return result;
}

bool TCacheCanvas::IsUniformRect(const QRect &ARect) const
{
    if (FBuffer.isNull() || ARect.isEmpty())
        return true;
    // The first pixel is read without clipping, so ARect has to start inside the canvas.
    return IsColorRect(ARect, Row(ARect.top())[ARect.left()]);
}

bool TCacheCanvas::IsColorRect(const QRect &ARect, QRgb AColor) const
{
    // Stays true when there is no pixel to compare.
    bool same = true;
    const_cast<TCacheCanvas *>(this)->ForEachPixel(
        ARect, [&same, AColor](QRgb &APixel, int, int) { same = same && Rgb(APixel) == Rgb(AColor); });
    return same;
}

QImage TCacheCanvas::CopyRect(const QRect &ARect) const
{
    // The result is an image of its own; parts of ARect beyond the buffer come out transparent.
    return FBuffer.copy(ARect);
}

QImage TCacheCanvas::MakeBlendMask(const QRect &ARect, QRgb ABlendColor) const
{
    QImage mask = CopyRect(ARect);
    for (int y = 0; y < mask.height(); ++y) {
        auto *row = reinterpret_cast<QRgb *>(mask.scanLine(y));
        for (int x = 0; x < mask.width(); ++x) {
            // Fully opaque pixels become the blend colour. The others have each channel scaled by
            // their alpha and rounded: alpha 128 turns 200 into (25600 + 127) / 255 = 100. The
            // mask itself is opaque throughout.
            const int a = qAlpha(row[x]);
            const auto scale = [a](int c) { return (a * c + 127) / 255; };
            row[x] = a == 255 ? (Rgb(ABlendColor) | 0xFF000000)
                              : qRgba(scale(qRed(row[x])), scale(qGreen(row[x])), scale(qBlue(row[x])), 255);
        }
    }
    return mask;
}

QRgb TCacheCanvas::LeastOpaqueColor(const QRect &ARect) const
{
    QRgb found = 0;
    // 256 lies above any alpha, so even an opaque first pixel is taken. Of equal pixels the first
    // wins, and the search stops at alpha 0. ARect must lie inside the canvas, as the rows are
    // read directly.
    int least = 256;
    for (int y = ARect.top(); y <= ARect.bottom() && least > 0; ++y)
        for (int x = ARect.left(); x <= ARect.right() && least > 0; ++x)
            if (qAlpha(Row(y)[x]) < least)
                least = qAlpha(Row(y)[x]), found = Row(y)[x];
    return Rgb(found);
}

void TCacheCanvas::FillTransparentColorRect(const QRect &ARect, int ALimit, QRgb AColor)
{
    ForEachPixel(ARect, [ALimit, AColor](QRgb &APixel, int, int) {
        // The alpha is kept; with a limit of 0, only the colour behind fully transparent pixels
        // changes.
        if (qAlpha(APixel) <= ALimit)
            APixel = (APixel & 0xFF000000) | Rgb(AColor);
    });
}

// Only the alpha path (32-bit lists) and the path of other colour depths are
// built: the legacy path serves server editions, which IsWinServer() never
// reports here.
void TCacheCanvas::LoadTiles(plat::TImageList *AImageList, const std::vector<int> &AIndices)
{
    const int w = AImageList->Width();
    const int h = AImageList->Height();
    // The tiles stand side by side in the order of AIndices: three of 16 × 16 make a canvas of 48
    // × 16.
    Resize(w * int(AIndices.size()), h);
    TCacheCanvas second;
    second.Resize(FWidth, FHeight);
    if (!Handle() || !second.Handle())
        return;
    const bool alphaPath = AImageList->ColorDepth() == 32;
    for (std::size_t k = 0; k < AIndices.size(); ++k) {
        const QRect tile(int(k) * w, 0, w, h);
        if (alphaPath) {
            LoadAlphaTile(AImageList, AIndices[k], tile, second);
        } else if (AImageList->Draw(AIndices[k], FPainter.get(), tile.x(), 0, plat::ildImage)) {
            // If the mask cannot be drawn, the picture itself takes its place, and AlphaFromMask
            // then derives the opacity from its brightness.
            if (!AImageList->Draw(AIndices[k], second.FPainter.get(), tile.x(), 0, plat::ildImage | plat::ildMask))
                AImageList->Draw(AIndices[k], second.FPainter.get(), tile.x(), 0, plat::ildImage);
        }
    }
    if (!alphaPath) {
        AlphaFromMask(second);
        return;
    }
    // The alpha has to be final first, because the fill picks its pixels by alpha 0.
    CopyAlphaFrom(second);
    FillTransparentColorRect(QRect(0, 0, FWidth, FHeight), 0,
                             CacheCanvasImpl::RgbOfColorRef(ImageListColor(AImageList->BkColor())));
}

void TCacheCanvas::LoadAlphaTile(plat::TImageList *AImageList, int AIndex, const QRect &ATile, TCacheCanvas &ASecond)
{
    using namespace plat;
    if (AIndex < 0 || AIndex >= AImageList->Count()) {
        // The second canvas starts out opaque white. Without this, an invalid index would show as
        // a white tile instead of an empty one.
        ASecond.ClearAlphaRect(ATile);
        return;
    }
    const auto drawBoth = [&] {
        AImageList->Draw(AIndex, FPainter.get(), ATile.x(), 0, ildImage | ildTransparent);
        AImageList->Draw(AIndex, ASecond.FPainter.get(), ATile.x(), 0, ildImage | ildPreserveAlpha);
    };
    drawBoth();
    // A tile whose alpha reaches 32 anywhere is taken to have its own alpha, and the drawing just
    // done stands.
    if (ASecond.MaxAlphaInRect(ATile) >= 32)
        return;
    // The entry carries no real alpha channel: key it out by the background.
    const QRgb bk = CacheCanvasImpl::RgbOfColorRef(ImageListColor(AImageList->BkColor()));
    // White, or black when the background is white, so it always differs from bk.
    const QRgb alt = Rgb(bk) == 0xFFFFFF ? 0 : 0xFFFFFF;
    // When the tile shows nothing but the background colour, that colour cannot tell picture from
    // ground. The entry is drawn again over the other colour, which then serves as the key.
    if (IsColorRect(ATile, bk)) {
        const TColor saved = AImageList->BkColor();
        AImageList->SetBkColor(CacheCanvasImpl::RgbOfColorRef(alt));
        drawBoth();
        // The list belongs to the caller and gets its own background colour back.
        AImageList->SetBkColor(saved);
        ASecond.AlphaFromKeyColorRect(ATile, alt);
        return;
    }
    // Fills the tile first, so whatever the entry leaves unpainted has the background colour.
    FPainter->fillRect(ATile, QColor(QRgb(Rgb(bk) | 0xFF000000)));
    AImageList->Draw(AIndex, FPainter.get(), ATile.x(), 0, ildImage);
    ASecond.AlphaFromKeyColorRect(ATile, bk);
}

void TCacheCanvas::LoadFromImageListItem(plat::TImageList *AImageList, int AIndex)
{
    // An invalid index leaves the canvas unchanged here, whereas LoadFromImageListItems gives it
    // an empty tile for 32-bit lists.
    if (AImageList && AIndex >= 0 && AIndex < AImageList->Count())
        LoadTiles(AImageList, {AIndex});
}

void TCacheCanvas::LoadFromImageListItems(plat::TImageList *AImageList, const std::vector<int> &AIndices)
{
    if (AImageList)
        LoadTiles(AImageList, AIndices);
}

void TCacheCanvas::LoadFromImageList(plat::TImageList *AImageList)
{
    if (!AImageList)
        return;
    std::vector<int> all(std::size_t(AImageList->Count()));
    std::iota(all.begin(), all.end(), 0);
    LoadTiles(AImageList, all);
}

void TCacheCanvas::SaveToImageList(plat::TImageList *AImageList, int AStartIndex)
{
    const int w = AImageList ? AImageList->Width() : 0;
    const int h = AImageList ? AImageList->Height() : 0;
    // Also covers a null list, and guards the divisions below against 0.
    if (w <= 0 || h <= 0)
        return;
    AImageList->BeginUpdate();
    // A negative start replaces the whole list.
    if (AStartIndex < 0) {
        AImageList->Clear();
        AStartIndex = 0;
    }
    const int countAtStart = AImageList->Count();
    // Tiles overwrite entries from here on and are added once the old ones run out: with 5
    // entries, start 3 and four tiles, entries 3 and 4 are replaced and two are added. A start
    // beyond the end only adds.
    int index = std::min(AStartIndex, countAtStart);
    const QRgb blend = CacheCanvasImpl::RgbOfColorRef(ImageListColor(AImageList->BlendColor()));
    // Only whole tiles are saved: a canvas 50 wide holds three of 16, and the last 2 columns are
    // left out.
    for (int row = 0; row < FHeight / h; ++row) {
        for (int column = 0; column < FWidth / w; ++column) {
            const QRect tile(column * w, row * h, w, h);
            const QImage image = CopyRect(tile);
            const bool replace = index < countAtStart;
            if (AImageList->ColorDepth() == 32) {
                const QImage mask = MakeBlendMask(tile, blend);
                replace ? AImageList->Replace(index++, image, mask) : void(AImageList->Add(image, mask));
            } else {
                // Without an alpha channel in the list, one colour has to mark transparency: that
                // of the tile's least opaque pixel, swapped back into TColor's byte order.
                const plat::TColor key = CacheCanvasImpl::RgbOfColorRef(LeastOpaqueColor(tile));
                replace ? AImageList->ReplaceMasked(index++, image, key) : void(AImageList->AddMasked(image, key));
            }
        }
    }
    AImageList->EndUpdate();
}
