/*
 * Decodes images from files and streams into premultiplied canvas bitmaps, and encodes such
 * bitmaps back, through the flat GDI+ API. A load wraps its source in a stream, decodes it and
 * turns away an image without pixels; then the pixels are either copied one to one (CopyPixels) or
 * drawn, scaled or rotated, straight into the bitmap's memory (DrawInto). Either way the bitmap
 * gets its final size before its pixels are written and is marked as changed afterwards. A save
 * finds the encoder by MIME type and gives it a straight-alpha copy, with a quality only where one
 * applies. The methods keep no state between calls.
 */
#include "OrviFilterGdiPlus.h"

#include "Exception.h"
#include "GdipStream.h"
#include "MyStreamAdapter.h"
#include "OrviBitmap.h"
#include "spOnlyReadStream.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace OrviFilterGdiPlusImpl {

using namespace gdip;

constexpr GUID EncoderQuality{0x1d5be4b5, 0xfa4a, 0x452d, {0x9c, 0xdd, 0x5d, 0xb3, 0x51, 0x05, 0xe7, 0xeb}};
constexpr std::uint32_t EncoderParameterValueTypeLong = 4;

// The file opened for reading behind an adapter that does not own it.
// Raises EFOpenError when it cannot be opened.
struct TFileInput
{
    explicit TFileInput(const QString &AFileName) : File(AFileName)
    {
        if (!File.open(QIODevice::ReadOnly))
            throw EFOpenError(QStringLiteral("Cannot open file \"%1\". %2")
                                  .arg(QFileInfo(AFileName).absoluteFilePath(), File.errorString()));
        Stream = spNew<TMyStreamAdapter>(&File, soReference);
    }

    // The stream refers to this file without owning it. Members are destroyed in reverse order, so
    // the stream goes first and the file closes after it; swapping the two would leave the stream
    // with a dead file.
    QFile File;
    TspRef<TMyStreamAdapter> Stream;
};

QSize ImageSize(GpImage *AImage)
{
    // The status of both queries is ignored, so these zeros are the answer when a query fails
    // without writing a value.
    std::uint32_t w = 0, h = 0;
    Api().GdipGetImageWidth(AImage, &w);
    Api().GdipGetImageHeight(AImage, &h);
    return {int(w), int(h)};
}

bool HasPixels(GpImage *AImage)
{
    const QSize size = ImageSize(AImage);
    // The product is taken in 64 bits: a 65536 x 65536 image would wrap to 0 in 32 bits and pass
    // for an empty one.
    return AImage && qint64(size.width()) * size.height() != 0;
}

// Copies the image's pixels into the bitmap, sized to them. They are read
// straight and premultiplied here: libgdiplus hands out straight pixels
// whatever premultiplied format is asked for.
bool CopyPixels(GpImage *AImage, TOrviBitmap &ABitmap)
{
    const QSize size = ImageSize(AImage);
    ABitmap.SetSize(size.width(), size.height());
    // The locked area follows the bitmap's size after SetSize, so the loop below cannot write past
    // the rows the bitmap holds.
    const Rect rect{0, 0, ABitmap.Width(), ABitmap.Height()};
    BitmapData data{};
    if (Api().GdipBitmapLockBits(AImage, &rect, ImageLockModeRead, PixelFormat32bppARGB, &data) != Ok)
        return false;
    for (int y = 0; y < rect.Height; ++y) {
        // Source rows are Stride bytes apart, which may be more than Width * 4 and may be negative
        // for bottom-up data, so each row is addressed on its own. The destination rows are packed
        // without gaps.
        const auto *row = reinterpret_cast<const TOrviColor *>(static_cast<const char *>(data.Scan0) +
                                                                std::ptrdiff_t(y) * data.Stride);
        std::transform(row, row + rect.Width, ABitmap.StartLine() + std::ptrdiff_t(y) * rect.Width, OrviPremultiply);
    }
    Api().GdipBitmapUnlockBits(AImage, &data);
    // The pixels were written through StartLine, bypassing the bitmap's own methods, so the change
    // has to be reported by hand.
    ABitmap.SetNeedUpdate(true);
    return true;
}

// The class identifier of the last encoder for that MIME type.
std::optional<GUID> EncoderFor(const QString &AMimeType)
{
    std::uint32_t count = 0, size = 0;
    if (Api().GdipGetImageEncodersSize(&count, &size) != Ok || count == 0)
        return std::nullopt;
    // The size is in bytes and covers the records plus the strings they point to. 64-bit elements
    // give the alignment the pointers in ImageCodecInfo need; rounding up turns 100 bytes into 13
    // elements, or 104 bytes. The strings live in this buffer, so they are compared before it
    // goes, while the class identifier is copied out.
    std::vector<std::uint64_t> buffer((size + 7) / 8);
    auto *codecs = reinterpret_cast<ImageCodecInfo *>(buffer.data());
    if (Api().GdipGetImageEncoders(count, size, codecs) != Ok)
        return std::nullopt;
    std::optional<GUID> found;
    for (std::uint32_t i = 0; i < count; ++i)
        if (codecs[i].MimeType && QString::fromUtf16(codecs[i].MimeType) == AMimeType)
            found = codecs[i].Clsid;
    return found;
}

// A GDI+ bitmap with straight alpha over an unpremultiplied copy of the
// pixels, for the encoders.
struct TStraightCopy
{
    explicit TStraightCopy(const TOrviBitmap &ABitmap)
        : Pixels(ABitmap.StartLine(), ABitmap.StartLine() + std::size_t(ABitmap.Width()) * std::size_t(ABitmap.Height()))
    {
        for (TOrviColor &pixel : Pixels)
            pixel = OrviUnpremultiply(pixel);
        // GDI+ does not copy the memory given here: the image keeps reading Pixels, which must be
        // neither resized nor freed while Image exists.
        Image = Made<GpImagePtr>([&](GpImage **out) {
            return Api().GdipCreateBitmapFromScan0(ABitmap.Width(), ABitmap.Height(), ABitmap.Width() * 4,
                                                   PixelFormat32bppARGB, Pixels.data(), out);
        });
    }

    // Declared before Image so that it is destroyed after it.
    std::vector<TOrviColor> Pixels;
    GpImagePtr Image;
};

// Encodes ABitmap to AStream. False means that no encoder is installed for the type, which is
// found out before the pixels are copied. Without AQuality the encoder gets no parameters and uses
// its own default.
bool Save(IStream *AStream, const TOrviBitmap &ABitmap, const QString &AMimeType, std::optional<long> AQuality)
{
    const std::optional<GUID> encoder = EncoderFor(AMimeType);
    if (!encoder)
        return false;
    // The encoder reads a 32-bit value through a pointer, while long has 64 bits on some
    // platforms, hence the separate variable. It must stay alive until SaveImage returns.
    std::int32_t quality = std::int32_t(AQuality.value_or(0));
    EncoderParameters params{1, {{EncoderQuality, 1, EncoderParameterValueTypeLong, &quality}}};
    const TStraightCopy copy(ABitmap);
    SaveImage(copy.Image.get(), AStream, *encoder, AQuality ? &params : nullptr);
    return true;
}

// Goes by the last suffix in any case, so "a.b.PNG" gives image/png. An unknown suffix, or none,
// gives an empty string, which SaveToFile refuses; ico is among these, so it can be read but not
// written.
QString MimeTypeOf(const QString &AFileName)
{
    static const std::pair<const char *, const char *> types[] = {
        {"jpg", "image/jpeg"}, {"jpeg", "image/jpeg"}, {"bmp", "image/bmp"}, {"png", "image/png"},
        {"tif", "image/tiff"}, {"tiff", "image/tiff"}, {"gif", "image/gif"}};
    const QString suffix = QFileInfo(AFileName).suffix().toLower();
    for (const auto &[extension, mime] : types)
        if (suffix == QLatin1String(extension))
            return QString::fromLatin1(mime);
    return {};
}

// The last "quality=<integer>" item of a blank-separated list.
std::optional<long> QualityOf(const QString &AParams)
{
    std::optional<long> quality;
    // Splitting comes first, so blanks around the equals sign are not allowed: "quality= 90"
    // becomes "quality=" and "90", and the empty value of the first item raises the error. Items
    // with other names are skipped, and "quality=80 Quality=90" gives 90.
    for (const QString &item : AParams.split(u' ', Qt::SkipEmptyParts)) {
        const qsizetype equals = item.indexOf(u'=');
        if (equals < 0 || item.left(equals).compare(QLatin1String("quality"), Qt::CaseInsensitive) != 0)
            continue;
        bool ok = false;
        const QString value = item.mid(equals + 1);
        quality = value.trimmed().toInt(&ok);
        if (!ok)
            throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(value));
    }
    return quality;
}

// A second decoding of the same file turned by a right angle.
bool LoadTurned(TFileInput &AInput, float ARotate, const QSize &ASize, TOrviBitmap &ABitmap)
{
    // Full turns drop out, so 450 becomes 90. The caller passes only multiples of 90, which makes
    // the conversion to int exact.
    const int turn = int(std::fmod(ARotate, 360.0f));
    const bool sideways = turn == 90 || turn == 270;
    ABitmap.SetSize(sideways ? ASize.height() : ASize.width(), sideways ? ASize.width() : ASize.height());
    // The first decoding has moved the stream, so it must be rewound before the file is decoded
    // again.
    AInput.Stream->Seek(0, STREAM_SEEK_SET, nullptr);
    const GpImagePtr turned = LoadImage(AInput.Stream.get());
    if (!turned)
        return false;
    // The quotients 1, 2 and 3 are the GDI+ codes for clockwise turns by 90, 180 and 270 degrees
    // without a flip. A quarter turn swaps the image's width and height.
    if (turn == 90 || turn == 180 || turn == 270)
        Api().GdipImageRotateFlip(turned.get(), turn / 90);
    return CopyPixels(turned.get(), ABitmap);
}

// Draws AImage through a graphics over the bitmap's pixels with AMatrix.
void DrawInto(GpImage *AImage, TOrviBitmap &ABitmap, const TOrviMatrixData *AMatrix, const RectF &ADst)
{
    // The target is a view of the bitmap's own premultiplied pixels, so drawing lands there with
    // no copy back. The bitmap must already have its size and must not be resized while the target
    // lives.
    const auto target = Made<GpImagePtr>([&](GpImage **out) {
        return Api().GdipCreateBitmapFromScan0(ABitmap.Width(), ABitmap.Height(), ABitmap.Width() * 4,
                                               PixelFormat32bppPARGB, ABitmap.StartLine(), out);
    });
    // Declared after the target, so it is released before the image it draws on.
    const auto graphics = Made<GpGraphicsPtr>(
        [&target](GpGraphics **out) { return Api().GdipGetImageGraphicsContext(target.get(), out); });
    // Without a matrix the graphics keeps its identity transform and ADst is in bitmap pixels.
    // GDI+ copies the matrix, so it may be freed at the end of this block.
    if (AMatrix) {
        const auto matrix = Made<GpMatrixPtr>([AMatrix](GpMatrix **out) {
            return Api().GdipCreateMatrix2(AMatrix->m11, AMatrix->m12, AMatrix->m21, AMatrix->m22, AMatrix->m31,
                                           AMatrix->m32, out);
        });
        Api().GdipSetWorldTransform(graphics.get(), matrix.get());
    }
    Api().GdipDrawImageRect(graphics.get(), AImage, ADst.X, ADst.Y, ADst.Width, ADst.Height);
    ABitmap.SetNeedUpdate(true);
}

} // namespace OrviFilterGdiPlusImpl

// The record is built on the first call and lasts until the program ends, so callers may keep the
// reference.
const TOrviFilterClass &TOrviFilterGdiPlus::Class()
{
    static const TOrviFilterClass record{
        []() -> std::unique_ptr<TOrviFilter> { return std::make_unique<TOrviFilterGdiPlus>(); },
        &TOrviFilterGdiPlus::GetFileTypes, &TOrviFilterGdiPlus::GetImageSize};
    return record;
}

QString TOrviFilterGdiPlus::GetFileTypes()
{
    return QStringLiteral("*.bmp;*.jpg;*.jpeg;*.png;*.tif;*.tiff;*.gif;*.ico");
}

TOrviPoint TOrviFilterGdiPlus::GetImageSize(const QString &AFileName)
{
    using namespace OrviFilterGdiPlusImpl;
    TFileInput input(AFileName);
    const gdip::GpImagePtr image = gdip::LoadImage(input.Stream.get());
    if (!image)
        return {};
    const QSize size = ImageSize(image.get());
    return {float(size.width()), float(size.height())};
}

bool TOrviFilterGdiPlus::LoadFromFile(const QString &AFileName, float ARotate, TOrviBitmap &ABitmap)
{
    using namespace OrviFilterGdiPlusImpl;
    TFileInput input(AFileName);
    const gdip::GpImagePtr image = gdip::LoadImage(input.Stream.get());
    if (!HasPixels(image.get()))
        return false;
    const QSize size = ImageSize(image.get());
    // Multiples of 90, zero included, take the path that moves whole pixels without resampling.
    // Other angles are drawn through a matrix.
    if (ARotate == std::trunc(ARotate) && std::fmod(ARotate, 90.0f) == 0)
        return LoadTurned(input, ARotate, size, ABitmap);
    const float w = float(size.width()), h = float(size.height());
    // The image centre is moved to the origin first, because the rotation turns about the origin.
    TOrviMatrixData m = OrviTranslationMatrix({-w / 2, -h / 2});
    m = OrviMatrixMultiply(m, OrviRotationMatrix(ARotate * OrviDegToRad));
    TOrviPoint corners[4];
    const TOrviPoint source[4] = {{0, 0}, {w, 0}, {w, h}, {0, h}};
    for (int i = 0; i < 4; ++i)
        corners[i] = OrviMatrixTransformPoint(m, source[i]);
    // The 3 is the index of the last corner, not a count.
    const TOrviRect box = OrviPointsRect(corners, 3);
    // The rotated box is centred on the origin, so half its size brings its top left corner to (0,
    // 0). A 100 x 100 image turned by 45 degrees has a box about 141.4 wide; it is shifted by 70.7
    // and lands in a 141 x 141 bitmap.
    m = OrviMatrixMultiply(m, OrviTranslationMatrix({OrviRectWidth(box) / 2, OrviRectHeight(box) / 2}));
    ABitmap.SetSize(OrviRound(OrviRectWidth(box)), OrviRound(OrviRectHeight(box)));
    DrawInto(image.get(), ABitmap, &m, {0, 0, w, h});
    return true;
}

bool TOrviFilterGdiPlus::LoadThumbnailFromFile(const QString &AFileName, float AFitWidth, float AFitHeight,
                                               bool AUseEmbedded, TOrviBitmap &ABitmap)
{
    using namespace OrviFilterGdiPlusImpl;
    TFileInput input(AFileName);
    const gdip::GpImagePtr image = gdip::LoadImage(input.Stream.get());
    if (!HasPixels(image.get()))
        return false;
    const QSize size = ImageSize(image.get());
    TOrviRect fitted{0, 0, float(size.width()), float(size.height())};
    // The ratio is image size over box size. A 400 x 200 image in a 100 x 100 box gives 4 and a
    // fitted rectangle of 100 x 50; an image smaller than the box keeps its size.
    float ratio = OrviRectFit(fitted, {0, 0, AFitWidth, AFitHeight});
    if (ratio == 0)
        ratio = 0.001f;
    // The divisor is never below 1, so the requested thumbnail is never larger than the image.
    const float c = ratio >= 1 ? ratio : 1;
    if (AUseEmbedded) {
        const auto thumbnail = Made<gdip::GpImagePtr>([&](gdip::GpImage **out) {
            return Api().GdipGetImageThumbnail(image.get(), std::uint32_t(OrviRound(float(size.width()) / c)),
                                               std::uint32_t(OrviRound(float(size.height()) / c)), out, nullptr,
                                               nullptr);
        });
        if (thumbnail) {
            // A thumbnail stored in the file can differ from the requested size, so the bitmap
            // takes the size it really has.
            const QSize own = ImageSize(thumbnail.get());
            ABitmap.SetSize(own.width(), own.height());
            DrawInto(thumbnail.get(), ABitmap, nullptr, {0, 0, float(own.width()), float(own.height())});
        }
        return true;
    }
    // Drawing uses the rounded bitmap size, not the fitted one, so the image fills the last row
    // and column: 300 x 200 in a 100 x 100 box fits as 100 x 66.7 and is drawn over 67 rows.
    ABitmap.SetSize(OrviRound(OrviRectWidth(fitted)), OrviRound(OrviRectHeight(fitted)));
    DrawInto(image.get(), ABitmap, nullptr, {0, 0, float(ABitmap.Width()), float(ABitmap.Height())});
    return true;
}

bool TOrviFilterGdiPlus::SaveToFile(const QString &AFileName, TOrviBitmap &ABitmap, const QString &AParams)
{
    using namespace OrviFilterGdiPlusImpl;
    // Type, quality and encoder are checked before the file is opened, because opening truncates
    // it. An unknown suffix or a bad quality therefore leaves an existing file as it was.
    const QString mime = MimeTypeOf(AFileName);
    const std::optional<long> quality = QualityOf(AParams);
    if (mime.isEmpty() || !EncoderFor(mime))
        return false;
    QFile file(AFileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return true;
    const auto stream = spNew<TMyStreamAdapter>(&file, soReference);
    return Save(stream.get(), ABitmap, mime, AParams.isEmpty() ? std::nullopt : quality);
}

// Nothing here is specific to JPEG: GDI+ recognises the format from the data, which is why LoadPng
// can call this. The pixel test comes first, so a failed decoding leaves the bitmap untouched.
bool TOrviFilterGdiPlus::LoadJpeg(IStream *AStream, TOrviBitmap &ABitmap)
{
    using namespace OrviFilterGdiPlusImpl;
    const gdip::GpImagePtr image = gdip::LoadImage(AStream);
    return HasPixels(image.get()) && CopyPixels(image.get(), ABitmap);
}

bool TOrviFilterGdiPlus::LoadPng(IStream *AStream, TOrviBitmap &ABitmap)
{
    return LoadJpeg(AStream, ABitmap);
}

bool TOrviFilterGdiPlus::SaveJpeg(IStream *AStream, TOrviBitmap &ABitmap)
{
    // The highest quality is asked for explicitly, since the encoder's default is lower.
    return OrviFilterGdiPlusImpl::Save(AStream, ABitmap, QStringLiteral("image/jpeg"), 100);
}

bool TOrviFilterGdiPlus::SavePng(IStream *AStream, TOrviBitmap &ABitmap)
{
    // PNG is lossless, so no quality is passed.
    return OrviFilterGdiPlusImpl::Save(AStream, ABitmap, QStringLiteral("image/png"), std::nullopt);
}
