/*
 * Keeps the paint state and the optional back buffer that back ends build on, and reduces
 * convenience calls to a few virtual drawing operations. Polygons become paths for FillPath or
 * DrawPath, circles become ellipses, and text sizes come from MeasureText. One array owns the
 * buffer pixels, while the raw pointer and the QImage only view them, so the three are set and
 * dropped together. A null pixel pointer marks a canvas without buffer, on which clearing, saving
 * and flushing do nothing.
 */
#include "OrviCanvas.h"

#include "Exception.h"
#include "OrviBitmap.h"
#include "OrviPathData.h"

#include <QtGui/QPainter>

#include <algorithm>
#include <cstring>
#include <limits>
#include <new>

const TOrviCanvasClass *DefaultCanvasClass = nullptr;
const TOrviFilterClass *DefaultFilterClass = nullptr;
TOrviSmoothingMode DefaultSmoothingMode = ovSmoothingModeHighQuality;

namespace OrviCanvasImpl {

// The preset dash patterns, in multiples of the stroke width.
const std::vector<float> &DashPreset(TOrviStrokeDash ADash)
{
    // Rows are picked by the enum's numeric value, so their order must follow TOrviStrokeDash.
    // ovDashCustom has no row; SetStrokeDash returns before asking for it.
    static const std::vector<float> presets[] = {
        {}, {4, 2}, {2, 3}, {4, 2, 2, 2}, {4, 2, 2, 2, 2, 2}};
    return presets[ADash];
}

// A closed polygon ends in a close entry carrying the last point. The last
// point also keeps its line entry: a close entry adds no point to a drawn
// path nor to its bounds, so without it the last vertex would be lost.
std::unique_ptr<TOrviPathData> PolygonPath(const TOrviPolygon &APoints, bool AClosed)
{
    auto path = std::make_unique<TOrviPathData>();
    for (std::size_t i = 0; i < APoints.size(); ++i) {
        if (i == 0)
            path->MoveTo(APoints[i]);
        else
            path->LineTo(APoints[i]);
    }
    if (AClosed && !APoints.empty())
        path->PathData.push_back({ovPathPointClose, APoints.back(), {}, {}});
    return path;
}

// A square of diameter r about (x, y).
TOrviRect CircleSquare(float x, float y, float r)
{
    return {x - r / 2, y - r / 2, x + r / 2, y + r / 2};
}

// Draws AImage onto ADC replacing what is there, as a plain bit copy does.
void CopyImage(QPainter *ADC, QPoint AAt, const QImage &AImage, const QRect &ASource)
{
    // With source-over a half-transparent buffer pixel would mix with what the painter already
    // shows; Source overwrites it. The painter belongs to the caller, so its mode is put back.
    const QPainter::CompositionMode saved = ADC->compositionMode();
    ADC->setCompositionMode(QPainter::CompositionMode_Source);
    ADC->drawImage(AAt, AImage, ASource);
    ADC->setCompositionMode(saved);
}

} // namespace OrviCanvasImpl

TOrviCanvas::TOrviCanvas(int AWidth, int AHeight, TOrviBuffered ABuffered)
    : FBuffered(ABuffered == TOrviBuffered::Yes)
{
    CreatePaintState();
    // The base version is named because the derived part doesn't exist yet; a back end attaches
    // its own objects in its own constructor.
    TOrviCanvas::ResizeBuffer(AWidth, AHeight);
}

TOrviCanvas::TOrviCanvas(TOrviBitmap *ABitmap) : FWidth(ABitmap->Width()), FHeight(ABitmap->Height()), FBitmap(ABitmap)
{
    CreatePaintState();
}

TOrviCanvas::~TOrviCanvas()
{
    TOrviCanvas::FreeBuffer();
}

void TOrviCanvas::CreatePaintState()
{
    FSmoothingMode = DefaultSmoothingMode;
    FStroke = std::make_unique<TOrviBrush>(ovBrushSolid, 0xFF000000);
    FFill = std::make_unique<TOrviBrush>(ovBrushSolid, 0xFFFFFFFF);
    FFont = std::make_unique<TOrviFont>();
    FFont->OnChanged = [this] { FontChanged(); };
}

void TOrviCanvas::ChangeSceneDC(QPainter *DC, const QRegion &)
{
    if (FBufferBits && DC != FSceneDC)
        FSceneDC = DC;
}

void TOrviCanvas::FlushBuffer(int X, int Y, QPainter *DC)
{
    if (FBufferBits && DC)
        OrviCanvasImpl::CopyImage(DC, {X, Y}, FBufferImage, FBufferImage.rect());
}

void TOrviCanvas::FlushBufferRect(int X, int Y, QPainter *DC, const TOrviRect &ARect)
{
    if (!FBufferBits || !DC)
        return;
    const int l = OrviRound(ARect.Left);
    const int t = OrviRound(ARect.Top);
    // One extra column and row are copied: edges 0 and 10 give r = 11, thus pixels 0 to 10.
    const int r = OrviRound(ARect.Right) + 1;
    const int b = OrviRound(ARect.Bottom) + 1;
    OrviCanvasImpl::CopyImage(DC, {X + l, Y + t}, FBufferImage, QRect(l, t, r - l, b - t));
}

void TOrviCanvas::FreeBuffer()
{
    // The image refers to the pixel array without owning it, so it goes before the array is freed.
    FBufferImage = QImage();
    FBuffer.reset();
    FBufferBits = nullptr;
}

void TOrviCanvas::ResizeBuffer(int AWidth, int AHeight)
{
    TOrviCanvas::FreeBuffer();
    // Zero and negative sizes become 1, so a buffer has at least one pixel.
    FWidth = std::max(AWidth, 1);
    FHeight = std::max(AHeight, 1);
    FResized = true;
    if (!FBuffered)
        return;
    // A section bitmap is limited to 2 GiB, as is what Qt shows of it.
    const auto pixels = std::size_t(FWidth) * std::size_t(FHeight);
    // 2147483647 / 4 allows 536870911 pixels, so 32768 x 16384 is refused by one pixel. The cap
    // also keeps the int products FWidth * 4 and FWidth * FHeight from overflowing.
    if (pixels > std::size_t(std::numeric_limits<int>::max() / 4))
        throw EPlainError(QStringLiteral("Can't allocate the DIB handle"));
    // The trailing parentheses zero the pixels, so a new buffer starts fully transparent; nothrow
    // turns a failed allocation into the EPlainError below.
    FBuffer.reset(new (std::nothrow) TOrviColor[pixels]());
    if (!FBuffer)
        throw EPlainError(QStringLiteral("Can't allocate the DIB handle"));
    FBufferBits = FBuffer.get();
    FBufferImage = QImage(reinterpret_cast<uchar *>(FBufferBits), FWidth, FHeight, FWidth * 4,
                          QImage::Format_ARGB32_Premultiplied);
}

void TOrviCanvas::FillPolygon(const TOrviPolygon &APoints, float AOpacity)
{
    const auto path = OrviCanvasImpl::PolygonPath(APoints, true);
    // Using the path's own bounds as the target makes FillPath's stretch leave the points where
    // they are.
    FillPath(path.get(), path->GetBounds(), AOpacity);
}

void TOrviCanvas::DrawPolygon(const TOrviPolygon &APoints, float AOpacity)
{
    const auto path = OrviCanvasImpl::PolygonPath(APoints, false);
    DrawPath(path.get(), path->GetBounds(), AOpacity);
}

void TOrviCanvas::SaveToStream(IStream *AStream)
{
    if (!FBufferBits)
        return;
    TOrviBitmap bitmap(FWidth, FHeight);
    OrviMoveColors(FBufferBits, bitmap.StartLine(), FWidth * FHeight);
    bitmap.SaveToStream(AStream);
}

void TOrviCanvas::SaveToBits(void *ABits) const
{
    if (FBufferBits)
        std::memcpy(ABits, FBufferBits, std::size_t(FWidth) * std::size_t(FHeight) * sizeof(TOrviColor));
}

void TOrviCanvas::Clear(TOrviColor AColor)
{
    if (FBufferBits)
        std::fill_n(FBufferBits, std::size_t(FWidth) * std::size_t(FHeight), AColor);
}

void TOrviCanvas::ClearRect(const TOrviRect &ARect, TOrviColor AColor)
{
    if (!FBufferBits)
        return;
    // Right and bottom are exclusive: edges -5 and 10 clear columns 0 to 9. A rect wholly outside
    // the buffer ends up with l >= r or t >= b.
    const int l = std::max(OrviRound(ARect.Left), 0);
    const int t = std::max(OrviRound(ARect.Top), 0);
    const int r = std::min(OrviRound(ARect.Right), FWidth);
    const int b = std::min(OrviRound(ARect.Bottom), FHeight);
    if (l >= r || t >= b)
        return;
    OrviFillColorRect(FBufferBits, FWidth, FHeight, l, t, r, b, AColor);
}

void TOrviCanvas::DrawLine(float x1, float y1, float x2, float y2, float AOpacity)
{
    DrawLine(TOrviPoint{x1, y1}, TOrviPoint{x2, y2}, AOpacity);
}

void TOrviCanvas::DrawCircle(float x, float y, float r, float AOpacity)
{
    DrawEllipse(OrviCanvasImpl::CircleSquare(x, y, r), AOpacity);
}

void TOrviCanvas::FillCircle(float x, float y, float r, float AOpacity)
{
    FillEllipse(OrviCanvasImpl::CircleSquare(x, y, r), AOpacity);
}

void TOrviCanvas::DrawFillCircle(float x, float y, float r, float AOpacity)
{
    // The outline comes first, so the fill then covers the part of it that lies inside the circle.
    DrawCircle(x, y, r, AOpacity);
    FillCircle(x, y, r, AOpacity);
}

float TOrviCanvas::TextWidth(const QString &AText)
{
    TOrviRect r{0, 0, 10000, 20};
    MeasureText(r, r, AText, false, ovTextAlignNear, ovTextAlignCenter);
    return OrviRectWidth(r);
}

float TOrviCanvas::TextHeight(const QString &AText)
{
    TOrviRect r{0, 0, 10000, 10000};
    MeasureText(r, r, AText, false, ovTextAlignNear, ovTextAlignCenter);
    return OrviRectHeight(r);
}

void TOrviCanvas::SetStrokeDash(TOrviStrokeDash AValue)
{
    if (AValue == FStrokeDash)
        return;
    FStrokeDash = AValue;
    if (AValue == ovDashCustom)
        return;
    FDashOffset = 0;
    FDash = OrviCanvasImpl::DashPreset(AValue);
}

void TOrviCanvas::SetCustomDash(const std::vector<float> &AValues, float AOffset)
{
    // Marking the dash as custom makes a later SetStrokeDash with a preset differ from the current
    // value, so the preset is really loaded.
    FStrokeDash = ovDashCustom;
    FDash = AValues;
    FDashOffset = AOffset;
}
