/*
 * Loads, saves and rotates pictures, reporting failures as exceptions. Loading accepts four
 * formats as Qt recognises them; saving picks the writer by the file's extension, with Qt for
 * three formats and giflib for GIF. Both writers work on the QSaveFile that SavePictureFile opens
 * and commits, so a writer that throws leaves an existing target as it was. Rotation is separate
 * from the file code and computes each target pixel from the source in 16-bit fixed-point
 * arithmetic.
 */
#include "ImageShowBitmap.h"

#include "Exception.h"

#include <QtCore/QByteArrayList>
#include <QtCore/QFileInfo>
#include <QtCore/QSaveFile>
#include <QtCore/QString>
#include <QtGui/QImageReader>
#include <QtGui/QImageWriter>

#include <gif_lib.h>

#include <array>
#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

namespace ImageShowBitmapImpl {

// Enough for a picture of well over 60 million pixels.
constexpr int AllocationLimitMB = 256;
// What the viewer's JPEG pictures have always been saved with.
constexpr int JpegQuality = 90;
constexpr int GifColorCount = 256;
// A GIF file stores widths and heights in 16-bit fields.
constexpr int GifMaxSide = 0xFFFF;

// Format names as QImageReader reports them, thus "jpeg" and not "jpg".
const QByteArrayList &ReadableFormats()
{
    static const QByteArrayList formats{"bmp", "jpeg", "gif", "png"};
    return formats;
}

// Pairs an extension, with its dot, with the format name that selects the writer.
struct TSaveFormat
{
    QLatin1StringView Extension;
    const char *Format;
};

constexpr std::array<TSaveFormat, 4> SaveFormats{{
    {QLatin1StringView(".jpg"), "jpeg"},
    {QLatin1StringView(".png"), "png"},
    {QLatin1StringView(".gif"), "gif"},
    {QLatin1StringView(".bmp"), "bmp"},
}};

// Ignores case, so ".JPG" finds "jpeg". The pointer refers to the constant table and stays valid;
// an unknown extension gives null.
const TSaveFormat *SaveFormatOf(const QString &AExtension)
{
    for (const TSaveFormat &format : SaveFormats)
        if (AExtension.compare(format.Extension, Qt::CaseInsensitive) == 0)
            return &format;
    return nullptr;
}

// The output callback of giflib, which takes a count other than ALength as a failed write.
// UserData has to be exactly the QIODevice pointer passed to EGifOpen, since a void pointer keeps
// no type.
int WriteToDevice(GifFileType *AGif, const GifByteType *AData, int ALength)
{
    auto *device = static_cast<QIODevice *>(AGif->UserData);
    return int(device->write(reinterpret_cast<const char *>(AData), ALength));
}

// The colour planes giflib quantises from.
struct TColorPlanes
{
    explicit TColorPlanes(const QImage &AImage);
    std::vector<GifByteType> Red, Green, Blue;
};

// Pixels are read as QRgb, so the image must be in a 32-bit format; WriteGif converts it first.
// Pixel (x, y) lands at index y * width + x, the same layout the raster has.
TColorPlanes::TColorPlanes(const QImage &AImage)
{
    const std::size_t count = std::size_t(AImage.width()) * std::size_t(AImage.height());
    Red.resize(count);
    Green.resize(count);
    Blue.resize(count);
    std::size_t i = 0;
    for (int y = 0; y < AImage.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(AImage.constScanLine(y));
        for (int x = 0; x < AImage.width(); ++x, ++i) {
            Red[i] = GifByteType(qRed(line[x]));
            Green[i] = GifByteType(qGreen(line[x]));
            Blue[i] = GifByteType(qBlue(line[x]));
        }
    }
}

[[noreturn]] void RaiseGifError(int AError)
{
    throw EWriteError(QString::fromLatin1(GifErrorString(AError)));
}

// Maps made by giflib must be released by giflib; with this deleter that also happens when an
// exception leaves WriteGif.
struct TGifMapDeleter
{
    void operator()(ColorMapObject *AMap) const { GifFreeMapObject(AMap); }
};

// The order is fixed by the format: screen with the global colour map, image header, then the
// lines from top to bottom. The null map in the image header means the global one applies. ARaster
// must hold AWidth * AHeight indexes.
bool PutImage(GifFileType *AGif, const ColorMapObject *AMap, std::vector<GifByteType> &ARaster, int AWidth,
              int AHeight)
{
    if (EGifPutScreenDesc(AGif, AWidth, AHeight, 8, 0, AMap) == GIF_ERROR
        || EGifPutImageDesc(AGif, 0, 0, AWidth, AHeight, false, nullptr) == GIF_ERROR)
        return false;
    for (int y = 0; y < AHeight; ++y)
        if (EGifPutLine(AGif, ARaster.data() + std::size_t(y) * std::size_t(AWidth), AWidth) == GIF_ERROR)
            return false;
    return true;
}

// The picture reduced to 256 colours as one image with a global colour map.
// The screen, the image and its lines are put one by one: EGifSpew leaves
// the image list and the colour map it was given unfreed.
void WriteGif(const QImage &AImage, QIODevice &ADevice)
{
    const QImage image = AImage.convertToFormat(QImage::Format_RGB32);
    // A null image, which has no pixels to write, fails the conversion and is refused here too.
    if (image.isNull() || image.width() > GifMaxSide || image.height() > GifMaxSide)
        throw EWriteError(QStringLiteral("GIF pictures are 1 to 65535 pixels on each side"));
    TColorPlanes planes(image);
    std::vector<GifByteType> raster(planes.Red.size());
    int colorCount = GifColorCount;
    std::array<GifColorType, GifColorCount> colors{};
    // Fills the raster with colour indexes and the array with their colours. The call returns no
    // error code of its own, so a failure is raised as lack of memory.
    if (GifQuantizeBuffer(unsigned(image.width()), unsigned(image.height()), &colorCount, planes.Red.data(),
                          planes.Green.data(), planes.Blue.data(), raster.data(), colors.data())
        == GIF_ERROR)
        RaiseGifError(E_GIF_ERR_NOT_ENOUGH_MEM);
    // Made with all 256 entries, whatever count the quantiser left in colorCount, because giflib
    // accepts only powers of two here.
    const std::unique_ptr<ColorMapObject, TGifMapDeleter> map(GifMakeMapObject(GifColorCount, colors.data()));
    if (!map)
        throw EOutOfMemory();
    int error = 0;
    GifFileType *gif = EGifOpen(&ADevice, WriteToDevice, &error);
    if (!gif)
        RaiseGifError(error);
    bool written = PutImage(gif, map.get(), raster, image.width(), image.height());
    // Read before the close, which frees the gif object.
    if (!written)
        error = gif->Error;
    int closeError = 0;
    // Closing is needed after a failed write as well, to release the object. Its own error counts
    // only if writing had succeeded, so the first failure is the one raised.
    if (EGifCloseFile(gif, &closeError) == GIF_ERROR && written) {
        written = false;
        error = closeError;
    }
    if (!written)
        RaiseGifError(error);
}

void WriteWithQt(const QImage &AImage, QIODevice &ADevice, const char *AFormat)
{
    QImageWriter writer(&ADevice, AFormat);
    // Quality is set for JPEG alone; the other formats keep Qt's defaults.
    if (qstrcmp(AFormat, "jpeg") == 0)
        writer.setQuality(JpegQuality);
    if (!writer.write(AImage))
        throw EWriteError(writer.errorString());
}

// The angle brought into (-360, 360) by the fractional part of its turns.
double ReducedAngle(double AAngle)
{
    // Dropping the whole turns keeps the sign: 450 degrees are 1.25 turns and give 90, while -450
    // gives -90.
    const double turns = AAngle / 360;
    return (turns - std::trunc(turns)) * 360;
}

} // namespace ImageShowBitmapImpl

QImage LoadPictureFile(const QString &AFileName)
{
    // A static setting of Qt, so it applies to the image readers of the whole process from then
    // on.
    QImageReader::setAllocationLimit(ImageShowBitmapImpl::AllocationLimitMB);
    QImageReader reader(AFileName);
    // Qt reads icons and more; the viewer shows the four kinds it always showed.
    const QByteArray format = reader.format();
    // An empty format means Qt recognised nothing, perhaps because the file cannot be opened. That
    // case goes on to read(), whose error text tells the reason.
    if (!format.isEmpty() && !ImageShowBitmapImpl::ReadableFormats().contains(format))
        throw EReadError(
            QStringLiteral("%1: unsupported picture format %2").arg(AFileName, QString::fromLatin1(format)));
    QImage image;
    if (!reader.read(&image))
        throw EReadError(QStringLiteral("%1: %2").arg(AFileName, reader.errorString()));
    return image;
}

void SavePictureFile(const QImage &AImage, const QString &AFileName)
{
    using namespace ImageShowBitmapImpl;
    // Just the last suffix counts: "a.b.PNG" gives ".PNG". A name without one gives ".", which
    // matches no entry and is refused before any file is opened.
    const QString extension = QLatin1Char('.') + QFileInfo(AFileName).suffix();
    const TSaveFormat *format = SaveFormatOf(extension);
    if (!format)
        throw EPlainError(QStringLiteral("没有找到保存 %1 文件的存储器").arg(extension));
    // Writes go to a temporary file that replaces the target in commit(). When a writer throws,
    // the destructor discards it.
    QSaveFile file(AFileName);
    if (!file.open(QIODevice::WriteOnly))
        throw EWriteError(file.errorString());
    if (qstrcmp(format->Format, "gif") == 0)
        WriteGif(AImage, file);
    else
        WriteWithQt(AImage, file, format->Format);
    if (!file.commit())
        throw EWriteError(file.errorString());
}

// Turns the picture by AAngle degrees, counter-clockwise for a positive angle: at 90 the right
// column becomes the top row. The result is as large as the turned picture needs, and pixels with
// no source get AFillColor.
QImage RotateBitmap(const QImage &ASource, double AAngle, QRgb AFillColor)
{
    const double angle = ImageShowBitmapImpl::ReducedAngle(AAngle);
    const double r = -angle * std::numbers::pi / 180;
    // Sine and cosine scaled by 65536, so that the loops need integers only. They are 64 bits wide
    // because a coordinate times 65536 soon exceeds 32 bits.
    const qint64 s = qint64(std::trunc(std::sin(r) * 65536)), c = qint64(std::trunc(std::cos(r) * 65536));
    const QImage source = ASource.convertToFormat(QImage::Format_RGB32);
    const qint64 w = source.width(), h = source.height();
    // The bounding box of the turned picture, cut to whole pixels: 100 x 100 at 45 degrees gives
    // 9268000 >> 16, which is 141.
    const int width = int((std::abs(c) * w + std::abs(s) * h) >> 16);
    const int height = int((std::abs(s) * w + std::abs(c) * h) >> 16);
    QImage result(width, height, QImage::Format_RGB32);
    // A null result with positive sides means the allocation failed. A null source gives sides of
    // 0 and returns a null image without an exception.
    if (result.isNull() && width > 0 && height > 0)
        throw EOutOfMemory();
    // An even side has no middle pixel, so the start moves by one where the source index would
    // otherwise pass the end. At 0 degrees and width 4, x runs from 1 to -2 and the source columns
    // from 3 to 0; starting at 2 would ask for column 4.
    const qint64 startX = width / 2 - (width % 2 == 0 && (angle == 0 || angle == -90) ? 1 : 0);
    const qint64 startY = height / 2 - (height % 2 == 0 && (angle == 0 || angle == 90) ? 1 : 0);
    // Row k of a bottom-up bitmap is scan line height - 1 - k; rows and
    // pixels run from the last to the first.
    qint64 y = startY;
    for (int row = height - 1; row >= 0; --row, --y) {
        auto *line = reinterpret_cast<QRgb *>(result.scanLine(height - 1 - row));
        qint64 x = startX;
        for (int column = width - 1; column >= 0; --column, --x) {
            // Applies the inverse turn to the target position, measured from the centre, so each
            // target pixel gets exactly one value and no gaps arise. The shift rounds down for
            // negative values too, which keeps the steps even across the centre.
            const qint64 sourceRow = ((x * s + y * c) >> 16) + h / 2;
            const qint64 sourceColumn = ((x * c - y * s) >> 16) + w / 2;
            // Has to be tested before the source line is read: corners of the enlarged result fall
            // outside the source.
            const bool inside = sourceRow >= 0 && sourceRow < h && sourceColumn >= 0 && sourceColumn < w;
            line[column] = inside ? reinterpret_cast<const QRgb *>(
                                        source.constScanLine(int(h - 1 - sourceRow)))[sourceColumn]
                                  : AFillColor;
        }
    }
    return result;
}
