/*
 * Keeps an image as one heap block of premultiplied ARGB pixels and does the resizing, copying,
 * masking, turning and loading on it. Size changes go through RecreateBitmap, which drops the
 * canvas, lets the back end release its handle and then allocates zeroed pixels. Work on single
 * pixels runs directly on that block, while scaled or rotated drawing goes through a canvas and
 * file formats through a filter, both created from replaceable default classes. The update flag
 * marks pixels that the back end has yet to pick up, and OnChange tells the owner that the picture
 * is different.
 */
#include "OrviBitmap.h"

#include "OrviCanvas.h"
#include "OrviFilter.h"
#include "OrviImageUtils.h"
#include "OrviStream.h"

#include <QtGui/QImage>
#include <QtGui/QPainter>

#include <algorithm>
#include <span>

namespace OrviBitmapImpl {

void Fire(const TOrviNotify &AEvent)
{
    // Calling an empty std::function throws, so an event without a handler is skipped.
    if (AEvent)
        AEvent();
}

// Marks the untouched pixels of the scratch image in DrawGraphic. The top byte is 0 because
// comparisons mask the alpha away.
constexpr QRgb KeyMagenta = 0x00FF00FF;

// The 0x00RRGGBB of a 0x00BBGGRR platform colour.
TOrviColor PlatformRgb(plat::TColor AColor)
{
    // Swaps the outer two bytes and keeps green: 0x00112233 (blue 11, green 22, red 33) becomes
    // 0x00332211.
    return ((AColor & 0xFF) << 16) | (AColor & 0xFF00) | ((AColor >> 16) & 0xFF);
}

} // namespace OrviBitmapImpl

TOrviBitmap::TOrviBitmap(int AWidth, int AHeight, bool /*APremulAlpha*/) : FHeight(AHeight), FWidth(AWidth)
{
    RecreateBitmap();
}

// The result is never null. A failed load is not reported to the caller; the bitmap starts out as
// one transparent pixel.
std::unique_ptr<TOrviBitmap> TOrviBitmap::CreateFromStream(IStream *AStream)
{
    auto bitmap = std::make_unique<TOrviBitmap>();
    bitmap->LoadFromStream(AStream);
    return bitmap;
}

TOrviBitmap::~TOrviBitmap()
{
    // The canvas may still use the image object behind the handle, so it goes before the handle is
    // released. The pixels are a member and outlive both.
    FCanvas.reset();
    ReleaseHandle();
}

void TOrviBitmap::ReleaseHandle()
{
    // The handler must run while Handle() still returns the old value, because this class only
    // forgets the pointer and does not free the object. The event fires even when no handle was
    // set.
    OrviBitmapImpl::Fire(OnDestroyHandle);
    FHandle = nullptr;
}

void TOrviBitmap::SetSize(int AWidth, int AHeight)
{
    // An equal size keeps pixels, canvas and handle. A request for 0 never matches, since the
    // stored sizes are at least 1, so it always gives fresh pixels.
    if (AWidth == FWidth && AHeight == FHeight)
        return;
    FBits.reset();
    FWidth = AWidth;
    FHeight = AHeight;
    RecreateBitmap();
}

void TOrviBitmap::SetWidth(int AValue)
{
    if (AValue == FWidth)
        return;
    FWidth = AValue;
    RecreateBitmap();
}

void TOrviBitmap::SetHeight(int AValue)
{
    if (AValue == FHeight)
        return;
    FHeight = AValue;
    RecreateBitmap();
}

void TOrviBitmap::RecreateBitmap()
{
    OrviBitmapImpl::Fire(OnBitmapDestroy);
    // The canvas draws through the image object: it goes first.
    FCanvas.reset();
    ReleaseHandle();
    FBits.reset();
    // Raised before PixelCount() is used, so that StartLine() has at least one pixel to point at.
    FWidth = std::max(FWidth, 1);
    FHeight = std::max(FHeight, 1);
    // The trailing () zeroes the array, which makes every pixel fully transparent.
    FBits.reset(new TOrviColor[PixelCount()]());
    FNeedUpdate = true;
    OrviBitmapImpl::Fire(OnBitmapCreate);
}

TOrviCanvas *TOrviBitmap::Canvas()
{
    // Recreating the pixels resets FCanvas, so the next call builds a new canvas with a fresh
    // matrix; matrix settings made on the old one are lost.
    if (!FCanvas && DefaultCanvasClass) {
        FCanvas = DefaultCanvasClass->CreateFromBitmap(this);
        FCanvas->SetMatrix(OrviIdentityMatrix());
    }
    return FCanvas.get();
}

POrviColorArray TOrviBitmap::GetScanline(int y)
{
    return DefaultCanvasClass ? DefaultCanvasClass->GetBitmapScanline(this, y) : nullptr;
}

void TOrviBitmap::Clear(TOrviColor AColor)
{
    // Callers pass straight colours and the block holds premultiplied ones: half-transparent red
    // 0x80FF0000 is stored as about 0x80800000. OnChange is left to the caller, through
    // BitmapChanged().
    std::fill_n(FBits.get(), PixelCount(), OrviPremultiply(AColor));
    FNeedUpdate = true;
}

void TOrviBitmap::ClearRect(const TOrviRect &ARect, TOrviColor AColor)
{
    // The rectangle is rounded and clipped to the image, with right and bottom exclusive. In a
    // bitmap 10 wide, -2.4 to 3.6 fills columns 0 to 3. A rectangle wholly outside gives l >= r or
    // t >= b and fills nothing.
    const int l = std::max(OrviRound(ARect.Left), 0);
    const int t = std::max(OrviRound(ARect.Top), 0);
    const int r = std::min(OrviRound(ARect.Right), FWidth);
    const int b = std::min(OrviRound(ARect.Bottom), FHeight);
    if (l < r && t < b)
        OrviFillColorRect(FBits.get(), FWidth, FHeight, l, t, r, b, OrviPremultiply(AColor));
    FNeedUpdate = true;
}

void TOrviBitmap::BitmapChanged()
{
    OrviBitmapImpl::Fire(OnChange);
}

void TOrviBitmap::Changed()
{
    FNeedUpdate = true;
    BitmapChanged();
}

// Copies size and pixels only; the events, canvas and handle of each bitmap stay its own.
void TOrviBitmap::Assign(const TOrviBitmap &ASource)
{
    if (&ASource == this)
        return;
    SetSize(ASource.FWidth, ASource.FHeight);
    std::copy_n(ASource.FBits.get(), PixelCount(), FBits.get());
    Changed();
}

void TOrviBitmap::Assign(const TOrviGraphic &ASource, std::optional<plat::TColor> ATransparentColor)
{
    const QImage &image = ASource.Image;
    if (ASource.Kind == TOrviGraphicKind::Bitmap) {
        SetSize(image.width(), image.height());
        AssignPixels(image, ATransparentColor, !image.hasAlphaChannel());
        Changed();
        return;
    }
    SetSize(image.width(), image.height());
    DrawGraphic(ASource, QRect(0, 0, FWidth, FHeight));
    // Forces every byte of alpha to 255, also for pixels that DrawGraphic skipped.
    OrviSetAlphaBytes(FBits.get(), int(PixelCount()), 255);
    Changed();
}

// The 32-bit case copies the pixels as they are, the 24-bit case makes them
// opaque; both turn the transparent colour into 0.
void TOrviBitmap::AssignPixels(const QImage &AImage, std::optional<plat::TColor> ATransparentColor, bool AOpaque)
{
    const bool raw32 =
        AImage.format() == QImage::Format_ARGB32 || AImage.format() == QImage::Format_ARGB32_Premultiplied;
    const QImage source = AOpaque ? AImage.convertToFormat(QImage::Format_RGB32)
                          : raw32 ? AImage
                                  : AImage.convertToFormat(QImage::Format_ARGB32);
    // The smaller size bounds the loop: an empty image makes this bitmap 1 x 1 but has no row to
    // read.
    const int width = std::min(FWidth, source.width());
    const int height = std::min(FHeight, source.height());
    for (int y = 0; y < height; ++y) {
        const auto *row = reinterpret_cast<const TOrviColor *>(source.constScanLine(y));
        TOrviColor *target = FBits.get() + std::ptrdiff_t(y) * FWidth;
        for (int x = 0; x < width; ++x) {
            const TOrviColor pixel = AOpaque ? (row[x] | 0xFF000000) : row[x];
            // The key colour is compared without alpha, so a pixel matches whatever its
            // transparency.
            const bool keyed =
                ATransparentColor && (pixel & 0x00FFFFFF) == OrviBitmapImpl::PlatformRgb(*ATransparentColor);
            target[x] = keyed ? 0 : pixel;
        }
    }
}

void TOrviBitmap::DrawGraphic(const TOrviGraphic &AGraphic, const QRect &ADstRect)
{
    QImage scratch(FWidth, FHeight, QImage::Format_RGB32);
    scratch.fill(OrviBitmapImpl::KeyMagenta);
    {
        // The inner scope ends the painter before the scratch pixels are read.
        QPainter painter(&scratch);
        painter.drawImage(ADstRect, AGraphic.Image);
    }
    // Only pixels that differ from the key are copied. A pixel that the graphic itself paints in
    // exactly this magenta counts as untouched too.
    for (int y = 0; y < FHeight; ++y) {
        const auto *row = reinterpret_cast<const TOrviColor *>(scratch.constScanLine(y));
        TOrviColor *target = FBits.get() + std::ptrdiff_t(y) * FWidth;
        for (int x = 0; x < FWidth; ++x)
            if ((row[x] & 0x00FFFFFF) != OrviBitmapImpl::KeyMagenta)
                target[x] = row[x];
    }
}

void TOrviBitmap::Rotate(float AAngle)
{
    // Without a canvas class Canvas() gives null, and the code below uses its result unchecked.
    if (AAngle == 0 || !DefaultCanvasClass)
        return;
    const float width = float(FWidth);
    const float height = float(FHeight);
    // Matrices apply from left to right: move the centre to the origin, turn, then shift by half
    // the new bounds so the result starts at (0, 0). A 100 x 50 image turned by 90 degrees gets
    // bounds of 50 x 100.
    TOrviMatrixData m = OrviTranslationMatrix({-width / 2, -height / 2});
    m = OrviMatrixMultiply(m, OrviRotationMatrix(AAngle * OrviDegToRad));
    TOrviPoint corners[4];
    const TOrviPoint source[4] = {{0, 0}, {width, 0}, {width, height}, {0, height}};
    for (int i = 0; i < 4; ++i) {
        const TOrviVector v = OrviVectorTransform({source[i].X, source[i].Y, 1}, m);
        corners[i] = {v.X, v.Y};
    }
    const TOrviRect bounds = OrviPointsRect(corners, 3);
    m = OrviMatrixMultiply(m, OrviTranslationMatrix({OrviRectWidth(bounds) / 2, OrviRectHeight(bounds) / 2}));
    TOrviBitmap turned(OrviRound(OrviRectWidth(bounds)), OrviRound(OrviRectHeight(bounds)));
    TOrviCanvas *canvas = turned.Canvas();
    canvas->SetMatrix(m);
    const TOrviRect all{0, 0, width, height};
    canvas->DrawBitmap(this, all, all, 1, 3);
    // The turned image is drawn into a separate bitmap because this one is the source of the
    // drawing; its pixels are copied back only afterwards.
    Assign(turned);
    BitmapChanged();
}

void TOrviBitmap::FlipHorizontal()
{
    // Swaps rows pairwise from the outside in; with an odd height the middle row stays where it
    // is.
    for (int top = 0, bottom = FHeight - 1; top < bottom; ++top, --bottom)
        std::swap_ranges(FBits.get() + std::ptrdiff_t(top) * FWidth, FBits.get() + std::ptrdiff_t(top + 1) * FWidth,
                         FBits.get() + std::ptrdiff_t(bottom) * FWidth);
    BitmapChanged();
}

void TOrviBitmap::FlipVertical()
{
    for (int y = 0; y < FHeight; ++y)
        std::reverse(FBits.get() + std::ptrdiff_t(y) * FWidth, FBits.get() + std::ptrdiff_t(y + 1) * FWidth);
    BitmapChanged();
}

void TOrviBitmap::InvertAlpha()
{
    for (TOrviColor &pixel : std::span(FBits.get(), PixelCount())) {
        // The stored colour is scaled by the old alpha, so it has to be made straight before the
        // new alpha is applied. Alpha 64 becomes 191.
        const TOrviColor straight = OrviUnpremultiply(pixel);
        pixel = OrviPremultiply((straight & 0x00FFFFFF) | ((255 - (straight >> 24)) << 24));
    }
    BitmapChanged();
}

void TOrviBitmap::FillColor(TOrviColor AColor)
{
    for (TOrviColor &pixel : std::span(FBits.get(), PixelCount())) {
        const TOrviColor alpha = pixel >> 24;
        // Keeps the shape of the image: each visible pixel takes the new colour with its own alpha
        // as opacity, and fully transparent ones stay as they are.
        if (alpha > 0)
            pixel = OrviPremultiply(OrviColorWithOpacity(AColor, float(alpha) / 255.0f));
    }
    Changed();
}

std::vector<std::uint8_t> TOrviBitmap::CreateMask() const
{
    std::vector<std::uint8_t> mask(PixelCount());
    std::transform(FBits.get(), FBits.get() + PixelCount(), mask.begin(),
                   [](TOrviColor pixel) { return std::uint8_t(pixel >> 24); });
    return mask;
}

// Uses the mask as an eraser: 0 leaves a pixel alone, 255 gives it opacity 0, and 51 gives (255 -
// 51) / 255 = 0.8. The mask has no size of its own and is read with this bitmap's width as its row
// length, as CreateMask lays it out.
void TOrviBitmap::ApplyMask(const std::vector<std::uint8_t> &AMask, int ADstX, int ADstY)
{
    // Starts at the first row inside the bitmap: with ADstY = -3 row 0 takes mask row 3. The
    // second condition ends the loop once the mask has no more rows.
    for (int y = std::max(ADstY, 0); y < FHeight && y - ADstY < FHeight; ++y) {
        for (int x = std::max(ADstX, 0); x < FWidth && x - ADstX < FWidth; ++x) {
            const std::size_t index = std::size_t(y - ADstY) * std::size_t(FWidth) + std::size_t(x - ADstX);
            // A mask that is too short counts as 0 beyond its end, which leaves those pixels
            // unchanged.
            const std::uint8_t m = index < AMask.size() ? AMask[index] : 0;
            if (m == 0)
                continue;
            TOrviColor &pixel = FBits[std::size_t(y) * std::size_t(FWidth) + std::size_t(x)];
            pixel = OrviPremultiply(OrviColorWithOpacity(OrviUnpremultiply(pixel), float(255 - m) / 255.0f));
        }
    }
    Changed();
}

std::unique_ptr<TOrviBitmap> TOrviBitmap::CreateThumbnail(int AWidth, int AHeight)
{
    auto thumbnail = std::make_unique<TOrviBitmap>(AWidth, AHeight);
    // Without a canvas class the thumbnail is returned with its transparent pixels.
    if (TOrviCanvas *canvas = thumbnail->Canvas())
        canvas->DrawThumbnail(this, float(AWidth), float(AHeight));
    return thumbnail;
}

void TOrviBitmap::LoadFromFile(const QString &AFileName, float ARotate)
{
    if (!DefaultFilterClass)
        return;
    // The filter writes into this bitmap, and OnChange fires only when it reports success.
    if (DefaultFilterClass->Create()->LoadFromFile(AFileName, ARotate, *this))
        BitmapChanged();
}

void TOrviBitmap::LoadThumbnailFromFile(const QString &AFileName, float AFitWidth, float AFitHeight,
                                        bool AUseEmbedded)
{
    if (!DefaultFilterClass)
        return;
    if (DefaultFilterClass->Create()->LoadThumbnailFromFile(AFileName, AFitWidth, AFitHeight, AUseEmbedded, *this))
        BitmapChanged();
}

void TOrviBitmap::SaveToFile(const QString &AFileName, const QString &AParams)
{
    if (DefaultFilterClass)
        DefaultFilterClass->Create()->SaveToFile(AFileName, *this, AParams);
}

void TOrviBitmap::LoadFromStream(IStream *AStream)
{
    if (!DefaultFilterClass || !AStream)
        return;
    std::uint8_t first = 0;
    std::uint32_t count = 0;
    // Peeks at one byte to choose the format and steps back, so the stream must be seekable. JPEG
    // data starts with 0xFF, PNG data with 0x89. On an empty stream nothing is stepped back and
    // the PNG reader gets it.
    AStream->Read(&first, 1, &count);
    if (count == 1)
        AStream->Seek(-1, STREAM_SEEK_CUR, nullptr);
    const auto filter = DefaultFilterClass->Create();
    const bool loaded = first == 0xFF ? filter->LoadJpeg(AStream, *this) : filter->LoadPng(AStream, *this);
    if (loaded)
        BitmapChanged();
}

void TOrviBitmap::SaveToStream(IStream *AStream)
{
    if (!DefaultFilterClass)
        return;
    // JPEG has no alpha channel, so a single pixel below 255 is enough to choose PNG.
    const bool transparent =
        std::any_of(FBits.get(), FBits.get() + PixelCount(), [](TOrviColor pixel) { return (pixel >> 24) < 255; });
    const auto filter = DefaultFilterClass->Create();
    if (transparent)
        filter->SavePng(AStream, *this);
    else
        filter->SaveJpeg(AStream, *this);
}
