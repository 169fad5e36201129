/*
 * Draws the canvas operations through the GDI+ flat API. A graphics object sits on an image that
 * shares the pixels of the back buffer or of a borrowed bitmap, so GDI+ writes straight into that
 * memory. A fill or stroke turns the current paint state into a fresh brush or pen with ApplyFill
 * or ApplyStroke and then issues the drawing call, with paths built on the way where a shape needs
 * one. Graphics, image and pixels must be released in that order. Rebuilding the graphics object
 * resets its transform, clip and modes, so these have to be set afterwards.
 */
#include "OrviCanvasGdiPlus.h"

#include "OrviBitmap.h"
#include "OrviPathData.h"

#include <QtGui/QRegion>

#include <algorithm>
#include <array>
#include <cmath>

using namespace gdip;

namespace OrviCanvasGdiPlusImpl {

constexpr int SmoothingModeDefault = 0;
constexpr int InterpolationModeHighQuality = 2;
constexpr int PixelOffsetModeNone = 3;
constexpr int PixelOffsetModeHalf = 4;
constexpr int TextRenderingHintSystemDefault = 0;
constexpr int WrapModeTileFlipX = 1;
constexpr int WrapModeTileFlipXY = 3;
constexpr int WrapModeClamp = 4;
constexpr int StringFormatFlagsMeasureTrailingSpaces = 0x0800;
constexpr int StringFormatFlagsNoWrap = 0x1000;
constexpr int StringFormatFlagsNoClip = 0x4000;
constexpr int StringTrimmingEllipsisCharacter = 3;
constexpr int ColorAdjustTypeDefault = 0;
constexpr std::uint8_t PathPointTypeCloseSubpath = 0x80;
constexpr int MaxStops = 101;
constexpr float Separator = 65535;

// GDI+ string alignment by canvas alignment: near 0, centre 1, far 2.
int Alignment(TOrviTextAlign AAlign)
{
    return AAlign == ovTextAlignNear ? 0 : AAlign == ovTextAlignCenter ? 1 : 2;
}

// GDI+ font styles in the order of TOrviFontStyle.
constexpr int FontStyles[] = {0, 1, 2, 3, 4, 8};


GpMatrixPtr MatrixOf(const TOrviMatrixData &M)
{
    auto matrix = Made<GpMatrixPtr>([&M](GpMatrix **out) {
        return Api().GdipCreateMatrix2(M.m11, M.m12, M.m21, M.m22, M.m31, M.m32, out);
    });
    if (matrix && (M.m13 != 0 || M.m23 != 0))
        Api().GdipShearMatrix(matrix.get(), M.m13, M.m23, MatrixOrderPrepend);
    return matrix;
}

GpBrushPtr SolidBrush(TOrviColor AColor)
{
    return Made<GpBrushPtr>([AColor](GpBrush **out) { return Api().GdipCreateSolidFill(AColor, out); });
}

// The image is a view, not a copy: GDI+ reads and writes ABits directly, so the pixels must
// outlive the image. Rows follow each other without padding, hence a stride of 4 bytes times the
// width.
GpImagePtr BitmapOver(TOrviColor *ABits, int AWidth, int AHeight)
{
    return Made<GpImagePtr>([=](GpImage **out) {
        return Api().GdipCreateBitmapFromScan0(AWidth, AHeight, AWidth * 4, PixelFormat32bppPARGB, ABits, out);
    });
}

// The graphics object draws into AImage without owning it, so the image must stay alive as long as
// the graphics does.
GpGraphicsPtr GraphicsOn(GpImage *AImage)
{
    return Made<GpGraphicsPtr>([AImage](GpGraphics **out) { return Api().GdipGetImageGraphicsContext(AImage, out); });
}

// The stops of a gradient with at least two points: its points with opacity,
// led by the first colour at 0 and closed by the last at 1 when AEnds asks
// and the points leave room; at most 101.
struct TStops
{
    std::array<ARGB, MaxStops> Colors{};
    std::array<REAL, MaxStops> Offsets{};
    int Count = 0;

    void Add(ARGB AColor, REAL AOffset)
    {
        // A stop beyond the capacity is dropped silently. The comma runs the colour assignment
        // first, so both arrays are written at the same index before Count grows.
        if (Count < MaxStops)
            Colors[std::size_t(Count)] = AColor, Offsets[std::size_t(Count++)] = AOffset;
    }
};

TStops Stops(const TOrviGradientPoints &APoints, float AOpacity, bool AEnds)
{
    TStops stops;
    const int last = APoints.Count() - 1;
    // GDI+ preset blends must start at 0 and end at 1. Points at 0.2 and 0.7 thus give four stops,
    // 0, 0.2, 0.7 and 1, with the outer colours repeated. The points are taken to be in ascending
    // order, since only the first and last are examined.
    if (AEnds && APoints[0].Offset > 0)
        stops.Add(OrviColorWithOpacity(APoints[0].Color, AOpacity), 0);
    for (int i = 0; i <= last; ++i)
        stops.Add(OrviColorWithOpacity(APoints[i].Color, AOpacity), APoints[i].Offset);
    if (AEnds && APoints[last].Offset < 1)
        stops.Add(OrviColorWithOpacity(APoints[last].Color, AOpacity), 1);
    return stops;
}

// The linear gradient's end points: fractions of the rect's size from its
// top-left corner.
GpBrushPtr LinearBrush(const TOrviGradient &AGradient, const TOrviRect &ARect, TOrviColor AColor, const TStops &AStops)
{
    const float w = OrviRectWidth(ARect), h = OrviRectHeight(ARect);
    // For a rect at (100, 50) sized 200 x 100, the fraction (0, 0.5) lands on (100, 100).
    const PointF start{ARect.Left + w * AGradient.StartPosition()->X(), ARect.Top + h * AGradient.StartPosition()->Y()};
    const PointF stop{ARect.Left + w * AGradient.StopPosition()->X(), ARect.Top + h * AGradient.StopPosition()->Y()};
    auto brush = Made<GpBrushPtr>([&](GpBrush **out) {
        return Api().GdipCreateLineBrush(&start, &stop, AColor, AColor, WrapModeTileFlipX, out);
    });
    if (brush)
        Api().GdipSetLinePresetBlend(brush.get(), AStops.Colors.data(), AStops.Offsets.data(), AStops.Count);
    return brush;
}

GpBrushPtr RadialBrush(const TOrviGradient &AGradient, const TOrviRect &ARect, const TStops &AStops)
{
    const TOrviCircle circle = OrviRectOuterCircle(ARect);
    const auto path = Made<GpPathPtr>([](GpPath **out) { return Api().GdipCreatePath(FillModeAlternate, out); });
    Api().GdipAddPathEllipse(path.get(), circle.X - circle.Radius, circle.Y - circle.Radius, circle.Radius * 2,
                             circle.Radius * 2);
    auto brush = Made<GpBrushPtr>([&path](GpBrush **out) { return Api().GdipCreatePathGradientFromPath(path.get(), out); });
    if (!brush)
        return brush;
    const TOrviPosition &center = *AGradient.RadialTransform()->RotateCenter();
    const PointF point{ARect.Left + OrviRectWidth(ARect) * center.X(), ARect.Top + OrviRectHeight(ARect) * center.Y()};
    Api().GdipSetPathGradientCenterPoint(brush.get(), &point);
    Api().GdipSetPathGradientWrapMode(brush.get(), WrapModeTileFlipXY);
    // In a path gradient position 0 lies on the outline and 1 at the centre point, so the first
    // stop colours the rim and the last one the centre.
    Api().GdipSetPathGradientPresetBlend(brush.get(), AStops.Colors.data(), AStops.Offsets.data(), AStops.Count);
    return brush;
}

// A texture brush over the brush bitmap, or nothing without a usable one.
GpBrushPtr TextureBrush(const TOrviBrushBitmap &ABrushBitmap, float AScaleX, float AScaleY)
{
    TOrviBitmap *bitmap = ABrushBitmap.Bitmap();
    if (!bitmap || bitmap->Width() <= 0 || bitmap->Height() <= 0)
        return nullptr;
    GpImage *image = TOrviCanvasGdiPlus::UpdateBitmapHandle(bitmap);
    const bool stretch = ABrushBitmap.WrapMode() == ovWrapTileStretch;
    // Apart from stretch, the wrap mode's number goes to GDI+ unchanged, so those enum values must
    // equal the GDI+ ones.
    const int wrap = stretch ? WrapModeClamp : int(ABrushBitmap.WrapMode());
    auto brush = Made<GpBrushPtr>([&](GpBrush **out) { return Api().GdipCreateTexture(image, wrap, out); });
    // Stretching scales the bitmap to the wanted size: a 50 pixel wide bitmap with AScaleX 200 is
    // scaled by 4. Clamp keeps it from repeating.
    if (brush && stretch)
        Api().GdipScaleTextureTransform(brush.get(), AScaleX / float(bitmap->Width()), AScaleY / float(bitmap->Height()),
                                        MatrixOrderPrepend);
    return brush;
}

// One corner of the rounded outline, clockwise. (cx, cy) is the rect's
// corner, (dx, dy) points from it into the rect.
void AddCorner(GpPath *APath, float cx, float cy, float dx, float dy, float rx, float ry, bool ARound,
               TOrviCornerType AType, bool AVerticalFirst)
{
    // The half radii place the inner points of each shape. For the top right corner (100, 0) with
    // dx = -1 and dy = 1, the offset (10, 0) means (90, 0) and (0, 10) means (100, 10), so one
    // table of offsets serves all four corners.
    const float hx = rx / 2, hy = ry / 2;
    // The corner's points in (along x, along y) offsets, from the vertical edge to the horizontal one.
    auto at = [&](float ox, float oy) { return PointF{cx + dx * ox, cy + dy * oy}; };
    std::vector<PointF> points;
    bool bezier = false;
    if (!ARound) {
        points = {at(0, ry), at(0, 0), at(rx, 0)};
    } else if (AType == ovCornerRound) {
        // The control points lie halfway between the curve's ends and the corner, which makes the
        // curve bulge outwards.
        points = {at(0, ry), at(0, hy), at(hx, 0), at(rx, 0)};
        bezier = true;
    } else if (AType == ovCornerBevel) {
        points = {at(0, ry), at(rx, 0)};
    } else if (AType == ovCornerInnerRound) {
        // Here the control points lie on the inner side, so the curve bends into the rect.
        points = {at(0, ry), at(hx, ry), at(rx, hy), at(rx, 0)};
        bezier = true;
    } else {
        points = {at(0, ry), at(hx, ry), at(rx, hy), at(rx, 0)};
    }
    // The outline runs clockwise: at the top left it comes up the left edge and leaves along the
    // top, as the lists are written, while at the top right it arrives along the top, so the list
    // is reversed.
    if (!AVerticalFirst)
        std::reverse(points.begin(), points.end());
    if (bezier) {
        Api().GdipAddPathBezier(APath, points[0].X, points[0].Y, points[1].X, points[1].Y, points[2].X, points[2].Y,
                                points[3].X, points[3].Y);
        return;
    }
    for (std::size_t i = 0; i + 1 < points.size(); ++i)
        Api().GdipAddPathLine(APath, points[i].X, points[i].Y, points[i + 1].X, points[i + 1].Y);
}

// When corners on both sides are rounded, each may take at most half the size; otherwise one may
// take all of it. With size 30, a radius of 20 becomes 15 for both sides but stays 20 for one, and
// 40 is cut to 30.
void LimitRadius(float &ARadius, float ASize, bool ABothSides)
{
    if (ASize - 2 * ARadius >= 0)
        return;
    if (ABothSides)
        ARadius = ASize / 2;
    else if (ARadius > ASize)
        ARadius = ASize;
}

GpPathPtr RoundRectPath(const TOrviRect &R, float rx, float ry, TOrviCorners ACorners, TOrviCornerType AType)
{
    const auto has = [ACorners](TOrviCorner c) { return (ACorners & OrviCornerBit(c)) != 0; };
    // A side counts as rounded if either of its corners is, so top left and bottom right together
    // already limit both radii to half.
    const bool left = has(ovCornerTopLeft) || has(ovCornerBottomLeft);
    const bool right = has(ovCornerTopRight) || has(ovCornerBottomRight);
    const bool top = has(ovCornerTopLeft) || has(ovCornerTopRight);
    const bool bottom = has(ovCornerBottomLeft) || has(ovCornerBottomRight);
    LimitRadius(rx, OrviRectWidth(R), left && right);
    LimitRadius(ry, OrviRectHeight(R), top && bottom);
    auto path = Made<GpPathPtr>([](GpPath **out) { return Api().GdipCreatePath(FillModeAlternate, out); });
    if (!path)
        return path;
    // Each sign pair points from the corner into the rect. GDI+ joins the end of one corner to the
    // start of the next with a straight line, which forms the top, right and bottom edges; closing
    // the figure adds the left one.
    AddCorner(path.get(), R.Left, R.Top, 1, 1, rx, ry, has(ovCornerTopLeft), AType, true);
    AddCorner(path.get(), R.Right, R.Top, -1, 1, rx, ry, has(ovCornerTopRight), AType, false);
    AddCorner(path.get(), R.Right, R.Bottom, -1, -1, rx, ry, has(ovCornerBottomRight), AType, true);
    AddCorner(path.get(), R.Left, R.Bottom, 1, -1, rx, ry, has(ovCornerBottomLeft), AType, false);
    Api().GdipClosePathFigure(path.get());
    return path;
}

// The flattened points of APath, each figure closed by its first point and
// followed, unless last, by the separator (65535, 65535).
void FlattenedPoints(GpPath *APath, REAL AFlatness, TOrviPolygon &APoints)
{
    // Flattening changes APath itself and leaves only line vertices, so no curve control points
    // reach APoints.
    Api().GdipFlattenPath(APath, nullptr, AFlatness);
    int count = 0;
    Api().GdipGetPointCount(APath, &count);
    std::vector<PointF> points(std::size_t(std::max(count, 0)));
    std::vector<std::uint8_t> types(points.size());
    Api().GdipGetPathPoints(APath, points.data(), count);
    Api().GdipGetPathTypes(APath, types.data(), count);
    APoints.clear();
    TOrviPoint first;
    for (int i = 0; i < count; ++i) {
        const TOrviPoint p{points[std::size_t(i)].X, points[std::size_t(i)].Y};
        // The low three bits hold the point type, where 0 marks the start of a figure.
        if ((types[std::size_t(i)] & 0x07) == 0)
            first = p;
        APoints.push_back(p);
        // Only the last point of a closed figure carries this flag. A triangle A, B, C followed by
        // another figure gives A, B, C, A, separator; a figure that isn't closed adds just its
        // points.
        if ((types[std::size_t(i)] & PathPointTypeCloseSubpath) == 0)
            continue;
        APoints.push_back(first);
        if (i + 1 < count)
            APoints.push_back({Separator, Separator});
    }
}

TOrviPoint PathSize(GpPath *APath)
{
    RectF bounds{};
    // Without a matrix and pen the bounds are those of the bare outline, neither transformed nor
    // widened by a stroke.
    Api().GdipGetPathWorldBounds(APath, &bounds, nullptr, nullptr);
    return {bounds.Width, bounds.Height};
}

std::u16string Utf16(const QString &AText)
{
    return AText.toStdU16String();
}

GpFontFamilyPtr &GenericSansSerif()
{
    // Created at the first call and then kept. The sans-serif family GDI+ hands out is its own
    // shared object, so it is cloned to give the smart pointer one it may delete.
    static GpFontFamilyPtr family = Made<GpFontFamilyPtr>([](GpFontFamily **out) {
        GpFontFamily *generic = nullptr;
        const GpStatus status = Api().GdipGetGenericFontFamilySansSerif(&generic);
        return status == Ok ? Api().GdipCloneFontFamily(generic, out) : status;
    });
    return family;
}

GpStringFormat *GenericTypographic()
{
    // One format shared by the whole program; callers must clone it before changing anything, as
    // CreateFormat does.
    static GpStringFormatPtr format =
        Made<GpStringFormatPtr>([](GpStringFormat **out) { return Api().GdipStringFormatGetGenericTypographic(out); });
    return format.get();
}

// The family of that name, or a copy of the generic sans-serif one when GDI+
// has none of that name (it substitutes another name).
GpFontFamilyPtr FamilyNamed(const QString &AName)
{
    const std::u16string name = Utf16(AName);
    auto family = Made<GpFontFamilyPtr>(
        [&name](GpFontFamily **out) { return Api().GdipCreateFontFamilyFromName(name.c_str(), nullptr, out); });
    if (family) {
        WCHAR found[32] = {};
        Api().GdipGetFamilyName(family.get(), found, 0);
        // Case doesn't matter, so "arial" accepts Arial. Another name means that GDI+ substituted
        // a family, which is dropped in favour of the generic one.
        if (QString::fromUtf16(found).compare(AName, Qt::CaseInsensitive) == 0)
            return family;
    }
    return Made<GpFontFamilyPtr>(
        [](GpFontFamily **out) { return Api().GdipCloneFontFamily(GenericSansSerif().get(), out); });
}

} // namespace OrviCanvasGdiPlusImpl

using namespace OrviCanvasGdiPlusImpl;

const TOrviCanvasClass &TOrviCanvasGdiPlus::Class()
{
    static const TOrviCanvasClass record{
        [](int AWidth, int AHeight) -> std::unique_ptr<TOrviCanvas> {
            return std::make_unique<TOrviCanvasGdiPlus>(AWidth, AHeight);
        },
        [](TOrviBitmap *ABitmap) -> std::unique_ptr<TOrviCanvas> {
            return std::make_unique<TOrviCanvasGdiPlus>(ABitmap);
        },
        &TOrviCanvasGdiPlus::GetBitmapScanline};
    return record;
}

// The base constructor allocates the pixels and throws if it can't. It doesn't reach this class's
// ResizeBuffer, so the graphics object is made here, once the pixels exist.
TOrviCanvasGdiPlus::TOrviCanvasGdiPlus(int AWidth, int AHeight) : TOrviCanvas(AWidth, AHeight, TOrviBuffered::Yes)
{
    CreateBufferGraphics();
    CreateDrawingObjects();
}

TOrviCanvasGdiPlus::TOrviCanvasGdiPlus(TOrviBitmap *ABitmap) : TOrviCanvas(ABitmap)
{
    // The image belongs to ABitmap, so FBufferImage stays empty and the bitmap must remain alive
    // while this canvas draws.
    FGraphics = GraphicsOn(UpdateBitmapHandle(ABitmap));
    if (FGraphics) {
        Api().GdipSetSmoothingMode(FGraphics.get(), SmoothingModeDefault);
        Api().GdipSetPixelOffsetMode(FGraphics.get(), PixelOffsetModeNone);
        Api().GdipSetTextRenderingHint(FGraphics.get(), TextRenderingHintSystemDefault);
    }
    CreateDrawingObjects();
}

TOrviCanvasGdiPlus::~TOrviCanvasGdiPlus()
{
    // The graphics goes before the image it draws on, and both before the base destructor frees
    // the pixels under them.
    FGraphics.reset();
    FBufferImage.reset();
}

void TOrviCanvasGdiPlus::CreateDrawingObjects()
{
    FGPPenBrush = SolidBrush(0xFF000000);
    // The pen is made from FGPPenBrush, so that brush has to exist first.
    FGPPen = Made<GpPenPtr>([this](GpPen **out) { return Api().GdipCreatePen2(FGPPenBrush.get(), 1, UnitPixel, out); });
    FGPBrush = SolidBrush(0xFFFFFFFF);
    const std::u16string arial = u"Arial";
    FGPFamily = Made<GpFontFamilyPtr>(
        [&arial](GpFontFamily **out) { return Api().GdipCreateFontFamilyFromName(arial.c_str(), nullptr, out); });
}

// Without pixels the canvas ends up with neither image nor graphics. A new graphics object starts
// with an identity transform and an unlimited clip, so earlier settings are lost. The smoothing
// mode is read here, which means that a later SetSmoothingMode shows only after the next rebuild.
void TOrviCanvasGdiPlus::CreateBufferGraphics()
{
    FGraphics.reset();
    FBufferImage.reset();
    if (!BufferBits())
        return;
    FBufferImage = BitmapOver(BufferBits(), Width(), Height());
    FGraphics = GraphicsOn(FBufferImage.get());
    if (!FGraphics)
        return;
    Api().GdipSetSmoothingMode(FGraphics.get(), int(SmoothingMode()));
    Api().GdipSetInterpolationMode(FGraphics.get(), InterpolationModeHighQuality);
    // The half offset puts pixel edges on whole coordinates, so a fill from 0 to 10 covers exactly
    // pixels 0 to 9.
    Api().GdipSetPixelOffsetMode(FGraphics.get(), PixelOffsetModeHalf);
    Api().GdipSetTextRenderingHint(FGraphics.get(), TextRenderingHintSystemDefault);
}

POrviColorArray TOrviCanvasGdiPlus::GetBitmapScanline(TOrviBitmap *ABitmap, int y)
{
    if (!ABitmap || !ABitmap->StartLine() || y < 0 || y >= ABitmap->Height())
        return nullptr;
    return ABitmap->StartLine() + std::ptrdiff_t(y) * ABitmap->Width();
}

// Returns the GDI+ image cached in the bitmap's handle, creating it when there is none. The image
// shares the bitmap's pixels, so nothing is copied between them. The bitmap keeps ownership and
// callers only borrow the result, which is null for a null bitmap.
GpImage *TOrviCanvasGdiPlus::UpdateBitmapHandle(TOrviBitmap *ABitmap)
{
    if (!ABitmap)
        return nullptr;
    auto *image = static_cast<GpImage *>(ABitmap->Handle());
    if (image) {
        std::uint32_t w = 0, h = 0;
        Api().GdipGetImageWidth(image, &w);
        Api().GdipGetImageHeight(image, &h);
        // A size mismatch means the image describes an older pixel layout, so it is disposed of
        // and rebuilt.
        if (int(w) != ABitmap->Width() || int(h) != ABitmap->Height()) {
            Api().GdipDisposeImage(image);
            image = nullptr;
        }
    }
    // release() hands the image over from the smart pointer to the bitmap's handle; the
    // OnDestroyHandle callback below disposes of it.
    if (!image)
        image = BitmapOver(ABitmap->StartLine(), ABitmap->Width(), ABitmap->Height()).release();
    ABitmap->SetHandle(image);
    ABitmap->SetNeedUpdate(false);
    ABitmap->OnDestroyHandle = [ABitmap] {
        Api().GdipDisposeImage(static_cast<GpImage *>(ABitmap->Handle()));
        ABitmap->SetHandle(nullptr);
    };
    return image;
}

// Only the family is rebuilt; CreateFont reads size and style anew for each text call.
void TOrviCanvasGdiPlus::FontChanged()
{
    FGPFamily = FamilyNamed(Font()->Family());
}

void TOrviCanvasGdiPlus::ChangeSceneDC(QPainter *DC, const QRegion &ARGN)
{
    // An unchanged painter keeps the current graphics with its transform and clip. Any change,
    // including to null at the end of a frame, rebuilds it, so SetMatrix has to come after this
    // call.
    if (!BufferBits() || DC == SceneDC())
        return;
    TOrviCanvas::ChangeSceneDC(DC, ARGN);
    CreateBufferGraphics();
    // An empty update region means no clipping, not that nothing is visible.
    if (!FGraphics || ARGN.isEmpty())
        return;
    auto region = Made<GpRegionPtr>([](GpRegion **out) { return Api().GdipCreateRegion(out); });
    // A new GDI+ region is infinite; unless emptied first, its union with the rects would stay
    // infinite and clip nothing.
    Api().GdipSetEmpty(region.get());
    for (const QRect &r : ARGN) {
        const RectF rect{REAL(r.x()), REAL(r.y()), REAL(r.width()), REAL(r.height())};
        Api().GdipCombineRegionRect(region.get(), &rect, CombineModeUnion);
    }
    Api().GdipSetClipRegion(FGraphics.get(), region.get(), CombineModeIntersect);
}

void TOrviCanvasGdiPlus::FreeBuffer()
{
    // A bitmap canvas keeps its graphics, which doesn't depend on the buffer. For a buffered one
    // the GDI+ objects go before the pixels they refer to.
    if (Buffered()) {
        FGraphics.reset();
        FBufferImage.reset();
    }
    TOrviCanvas::FreeBuffer();
}

void TOrviCanvasGdiPlus::ResizeBuffer(int AWidth, int AHeight)
{
    // The base version only frees the pixels, so the GDI+ objects over them are released first. If
    // the base then throws, a buffered canvas has neither buffer nor graphics.
    TOrviCanvasGdiPlus::FreeBuffer();
    TOrviCanvas::ResizeBuffer(AWidth, AHeight);
    CreateBufferGraphics();
}

void TOrviCanvasGdiPlus::SetMatrix(const TOrviMatrixData &M)
{
    TOrviCanvas::SetMatrix(M);
    const GpMatrixPtr matrix = MatrixOf(M);
    Api().GdipSetWorldTransform(FGraphics.get(), matrix.get());
}

void TOrviCanvasGdiPlus::MultyMatrix(const TOrviMatrixData &M)
{
    // Prepending makes M act on coordinates before the transform already set. Matrix() still
    // returns the value last given to SetMatrix.
    const GpMatrixPtr matrix = MatrixOf(M);
    Api().GdipMultiplyWorldTransform(FGraphics.get(), matrix.get(), MatrixOrderPrepend);
}

int TOrviCanvasGdiPlus::SaveCanvas()
{
    // The number names a GDI+ snapshot of transform, clip and modes, to be handed back to
    // RestoreCanvas. It stays 0 if saving fails.
    std::uint32_t state = 0;
    Api().GdipSaveGraphics(FGraphics.get(), &state);
    return int(state);
}

void TOrviCanvasGdiPlus::RestoreCanvas(int AState)
{
    Api().GdipRestoreGraphics(FGraphics.get(), std::uint32_t(AState));
}

void TOrviCanvasGdiPlus::SetClipRects(const std::vector<TOrviRect> &ARects)
{
    auto region = Made<GpRegionPtr>([](GpRegion **out) { return Api().GdipCreateRegion(out); });
    // Starting from an empty region makes the clip exactly the union of the rects; an empty list
    // therefore hides everything.
    Api().GdipSetEmpty(region.get());
    for (const TOrviRect &r : ARects) {
        const RectF rect{r.Left, r.Top, OrviRectWidth(r), OrviRectHeight(r)};
        Api().GdipCombineRegionRect(region.get(), &rect, CombineModeUnion);
    }
    Api().GdipSetClipRegion(FGraphics.get(), region.get(), CombineModeReplace);
}

void TOrviCanvasGdiPlus::IntersectClipRect(const TOrviRect &ARect)
{
    Api().GdipSetClipRect(FGraphics.get(), ARect.Left, ARect.Top, OrviRectWidth(ARect), OrviRectHeight(ARect), CombineModeIntersect);
}

void TOrviCanvasGdiPlus::ExcludeClipRect(const TOrviRect &ARect)
{
    Api().GdipSetClipRect(FGraphics.get(), ARect.Left, ARect.Top, OrviRectWidth(ARect), OrviRectHeight(ARect), CombineModeExclude);
}

void TOrviCanvasGdiPlus::ResetClipRect()
{
    Api().GdipResetClip(FGraphics.get());
}

bool TOrviCanvasGdiPlus::IsVisible(const TOrviRect &ARect)
{
    BOOL visible = 0;
    Api().GdipIsVisibleRect(FGraphics.get(), ARect.Left, ARect.Top, OrviRectWidth(ARect), OrviRectHeight(ARect), &visible);
    return visible != 0;
}

bool TOrviCanvasGdiPlus::IsVisibleClipEmpty()
{
    BOOL empty = 0;
    Api().GdipIsVisibleClipEmpty(FGraphics.get(), &empty);
    return empty != 0;
}

TOrviRect TOrviCanvasGdiPlus::GetClipRect()
{
    RectF r{};
    Api().GdipGetClipBounds(FGraphics.get(), &r);
    return {r.X, r.Y, r.X + r.Width, r.Y + r.Height};
}

// Leaves in FGPBrush a brush for the current fill, laid out over ARect. If no branch yields one, a
// transparent solid brush takes its place, so the drawing call runs but paints nothing; this is
// also what FillPath gets for ovBrushNone, which it doesn't test.
void TOrviCanvasGdiPlus::ApplyFill(const TOrviRect &ARect, float AOpacity)
{
    FGPBrush.reset();
    const TOrviBrush &fill = *Fill();
    const TOrviGradient &gradient = *fill.Gradient();
    // A gradient needs two points; with fewer it is painted as the plain fill colour. This also
    // meets the precondition of Stops.
    const bool solid = fill.Style() == ovBrushSolid || (fill.Style() == ovBrushGradient && gradient.Points()->Count() < 2);
    if (solid) {
        FGPBrush = SolidBrush(OrviColorWithOpacity(fill.Color(), AOpacity));
    } else if (fill.Style() == ovBrushGradient) {
        const TStops stops = Stops(*gradient.Points(), AOpacity, true);
        FGPBrush = gradient.Style() == ovRadialGradient ? RadialBrush(gradient, ARect, stops)
                                                        : LinearBrush(gradient, ARect, fill.Color(), stops);
        if (FGPBrush && gradient.Style() == ovLinearGradient)
            Api().GdipRotateLineTransform(FGPBrush.get(), gradient.RadialTransform()->RotateAngle(), MatrixOrderPrepend);
    } else if (fill.Style() == ovBrushBitmap) {
        // In stretch mode the bitmap covers slightly more than the rect: 100 x 50 with a stroke
        // thickness of 4 gives 102 x 52.
        const float half = StrokeThickness() / 2;
        FGPBrush = TextureBrush(*fill.Bitmap(), OrviRectWidth(ARect) + half, OrviRectHeight(ARect) + half);
    }
    if (!FGPBrush)
        FGPBrush = SolidBrush(0);
}

void TOrviCanvasGdiPlus::ApplyStroke(const TOrviRect &ARect, float AOpacity)
{
    FGPPen.reset();
    FGPPenBrush.reset();
    const TOrviBrush &stroke = *Stroke();
    const TOrviGradient &gradient = *stroke.Gradient();
    const bool solid =
        stroke.Style() == ovBrushSolid || (stroke.Style() == ovBrushGradient && gradient.Points()->Count() < 2);
    if (solid) {
        FGPPenBrush = SolidBrush(OrviColorWithOpacity(stroke.Color(), AOpacity));
    } else if (stroke.Style() == ovBrushGradient) {
        // Strokes get a linear brush even when the gradient's style is radial.
        FGPPenBrush = LinearBrush(gradient, ARect, stroke.Color(), Stops(*gradient.Points(), AOpacity, false));
        const float w = OrviRectWidth(ARect), h = OrviRectHeight(ARect);
        // True when the gradient runs at least as far across as down. From (0, 0) to (1, 0) it
        // does, and x is scaled by the width; from (0, 0) to (0, 1) it doesn't, and the two
        // factors swap.
        const bool wide = std::fabs(gradient.StartPosition()->X() - gradient.StopPosition()->X()) >=
                          std::fabs(gradient.StartPosition()->Y() - gradient.StopPosition()->Y());
        if (FGPPenBrush)
            Api().GdipScaleLineTransform(FGPPenBrush.get(), wide ? w : h, wide ? h : w, MatrixOrderPrepend);
    } else if (stroke.Style() == ovBrushBitmap) {
        FGPPenBrush = TextureBrush(*stroke.Bitmap(), OrviRectWidth(ARect), OrviRectHeight(ARect));
    }
    if (!FGPPenBrush)
        FGPPenBrush = SolidBrush(0);
    FGPPen = Made<GpPenPtr>([this](GpPen **out) { return Api().GdipCreatePen2(FGPPenBrush.get(), 1, UnitPixel, out); });
    GpPen *pen = FGPPen.get();
    // 2 is round and 0 flat, with the same numbers for line caps and the dash cap, so one value
    // fills all three arguments.
    const int cap = StrokeCap() == ovCapRound ? 2 : 0;
    Api().GdipSetPenLineCap197819(pen, cap, cap, cap);
    if (Dash().empty()) {
        Api().GdipSetPenDashStyle(pen, 0);
    } else {
        // GDI+ reads dash lengths and offset in multiples of the pen width: {4, 2} at thickness 3
        // draws 12 and skips 6.
        Api().GdipSetPenDashOffset(pen, DashOffset());
        Api().GdipSetPenDashArray(pen, Dash().data(), int(Dash().size()));
    }
    constexpr int joins[] = {0, 2, 1}; // miter, round, bevel
    Api().GdipSetPenLineJoin(pen, joins[StrokeJoin()]);
    Api().GdipSetPenWidth(pen, StrokeThickness());
}

void TOrviCanvasGdiPlus::DrawLine(TOrviPoint APt1, TOrviPoint APt2, float AOpacity)
{
    if (Stroke()->Style() == ovBrushNone)
        return;
    // The ends become the rect's corners unsorted, so gradient fractions count from APt1 also when
    // the line runs left or up.
    ApplyStroke({APt1.X, APt1.Y, APt2.X, APt2.Y}, AOpacity);
    Api().GdipDrawLine(FGraphics.get(), FGPPen.get(), APt1.X, APt1.Y, APt2.X, APt2.Y);
}

void TOrviCanvasGdiPlus::FillRect(const TOrviRect &ARect, float xRadius, float yRadius, TOrviCorners ACorners,
                                  float AOpacity, TOrviCornerType ACornerType)
{
    if (Fill()->Style() == ovBrushNone)
        return;
    ApplyFill(ARect, AOpacity);
    // Rounding is skipped when both radii are 0 or no corner is chosen; a single zero radius still
    // goes through the path.
    if ((xRadius == 0 && yRadius == 0) || ACorners == 0) {
        Api().GdipFillRectangle(FGraphics.get(), FGPBrush.get(), ARect.Left, ARect.Top, OrviRectWidth(ARect), OrviRectHeight(ARect));
        return;
    }
    const GpPathPtr path = RoundRectPath(ARect, xRadius, yRadius, ACorners, ACornerType);
    Api().GdipFillPath(FGraphics.get(), FGPBrush.get(), path.get());
}

void TOrviCanvasGdiPlus::DrawRect(const TOrviRect &ARect, float xRadius, float yRadius, TOrviCorners ACorners,
                                  float AOpacity, TOrviCornerType ACornerType)
{
    if (Stroke()->Style() == ovBrushNone)
        return;
    ApplyStroke(ARect, AOpacity);
    // Radii that are both below the threshold count as none. ACorners isn't checked here: with no
    // corner set, RoundRectPath gives square corners.
    if (xRadius < OrviInvertThreshold && yRadius < OrviInvertThreshold) {
        Api().GdipDrawRectangle(FGraphics.get(), FGPPen.get(), ARect.Left, ARect.Top, OrviRectWidth(ARect), OrviRectHeight(ARect));
        return;
    }
    const GpPathPtr path = RoundRectPath(ARect, xRadius, yRadius, ACorners, ACornerType);
    Api().GdipDrawPath(FGraphics.get(), FGPPen.get(), path.get());
}

void TOrviCanvasGdiPlus::FillEllipse(const TOrviRect &ARect, float AOpacity)
{
    if (Fill()->Style() == ovBrushNone)
        return;
    ApplyFill(ARect, AOpacity);
    Api().GdipFillEllipse(FGraphics.get(), FGPBrush.get(), ARect.Left, ARect.Top, OrviRectWidth(ARect), OrviRectHeight(ARect));
}

void TOrviCanvasGdiPlus::DrawEllipse(const TOrviRect &ARect, float AOpacity)
{
    if (Stroke()->Style() == ovBrushNone)
        return;
    ApplyStroke(ARect, AOpacity);
    Api().GdipDrawEllipse(FGraphics.get(), FGPPen.get(), ARect.Left, ARect.Top, OrviRectWidth(ARect), OrviRectHeight(ARect));
}

// The path mapped from its own bounds onto ARect; nothing for an empty path
// or one whose bounds have no area.
GpPathPtr TOrviCanvasGdiPlus::MappedPath(const TOrviPathData &APath, const TOrviRect &ARect) const
{
    const TOrviRect bounds = APath.GetBounds();
    if (APath.IsEmpty() || OrviRectWidth(bounds) * OrviRectHeight(bounds) == 0)
        return nullptr;
    // With bounds from 0 to 10 and ARect from 100 to 300, x = 5 maps to 100 + 200 * 5 / 10 = 200.
    // The area check above keeps the divisors from being 0.
    const auto map = [&](TOrviPoint p) {
        return PointF{ARect.Left + OrviRectWidth(ARect) * (p.X - bounds.Left) / OrviRectWidth(bounds),
                      ARect.Top + OrviRectHeight(ARect) * (p.Y - bounds.Top) / OrviRectHeight(bounds)};
    };
    auto path = Made<GpPathPtr>([](GpPath **out) { return Api().GdipCreatePath(FillModeAlternate, out); });
    // GDI+ line and curve calls take their start point explicitly, so the end of the previous
    // entry is carried along in mapped coordinates.
    PointF current{};
    for (const TOrviPathPoint &entry : APath.PathData) {
        switch (entry.Kind) {
        case ovPathPointMoveTo:
            // Starting a figure keeps the next line from being joined to the previous subpath.
            Api().GdipStartPathFigure(path.get());
            current = map(entry.StartPoint);
            break;
        case ovPathPointLineTo: {
            const PointF to = map(entry.StartPoint);
            Api().GdipAddPathLine(path.get(), current.X, current.Y, to.X, to.Y);
            current = to;
            break;
        }
        case ovPathPointCurveTo: {
            // In a curve entry StartPoint and ControlPoint hold the two control points; the curve
            // itself starts at current.
            const PointF c1 = map(entry.StartPoint), c2 = map(entry.ControlPoint), to = map(entry.EndPoint);
            Api().GdipAddPathBezier(path.get(), current.X, current.Y, c1.X, c1.Y, c2.X, c2.Y, to.X, to.Y);
            current = to;
            break;
        }
        case ovPathPointClose:
            Api().GdipClosePathFigure(path.get());
            break;
        }
    }
    return path;
}

bool TOrviCanvasGdiPlus::PtInPath(TOrviPoint APoint, const TOrviRect &ARect, TOrviPathData *APath)
{
    if (!APath || !APath->Handle())
        return false;
    const TOrviRect bounds = APath->GetBounds();
    if (OrviRectWidth(bounds) * OrviRectHeight(bounds) == 0 || !OrviPointInRect(APoint, bounds))
        return false;
    const GpPathPtr path = MappedPath(*APath, ARect);
    BOOL inside = 0;
    Api().GdipIsVisiblePathPoint(path.get(), APoint.X, APoint.Y, FGraphics.get(), &inside);
    return inside != 0;
}

void TOrviCanvasGdiPlus::FillPath(TOrviPathData *APath, const TOrviRect &ARect, float AOpacity)
{
    const GpPathPtr path = APath ? MappedPath(*APath, ARect) : nullptr;
    if (!path)
        return;
    ApplyFill(ARect, AOpacity);
    Api().GdipFillPath(FGraphics.get(), FGPBrush.get(), path.get());
}

void TOrviCanvasGdiPlus::DrawPath(TOrviPathData *APath, const TOrviRect &ARect, float AOpacity)
{
    const GpPathPtr path = APath ? MappedPath(*APath, ARect) : nullptr;
    if (!path)
        return;
    ApplyStroke(APath->GetBounds(), AOpacity);
    Api().GdipDrawPath(FGraphics.get(), FGPPen.get(), path.get());
}

void TOrviCanvasGdiPlus::DrawBitmap(TOrviBitmap *ABitmap, const TOrviRect &SrcRect, const TOrviRect &DstRect,
                                    float AOpacity, int InterpolationMode)
{
    // Set even when nothing is drawn, and it stays in force for later drawing on this graphics
    // object.
    Api().GdipSetInterpolationMode(FGraphics.get(), InterpolationMode);
    if (AOpacity == 0 || !ABitmap)
        return;
    GpImage *image = UpdateBitmapHandle(ABitmap);
    GpImageAttributesPtr attributes;
    if (AOpacity < 1) {
        attributes = Made<GpImageAttributesPtr>([](GpImageAttributes **out) { return Api().GdipCreateImageAttributes(out); });
        // An identity matrix with AOpacity on the alpha diagonal: colours stay, and with 0.5 an
        // alpha of 200 becomes 100.
        ColorMatrix matrix{};
        for (int i = 0; i < 5; ++i)
            matrix.m[i][i] = 1;
        matrix.m[3][3] = AOpacity;
        Api().GdipSetImageAttributesColorMatrix(attributes.get(), ColorAdjustTypeDefault, 1, &matrix, nullptr, 0);
    }
    Api().GdipDrawImageRectRect(FGraphics.get(), image, DstRect.Left, DstRect.Top, OrviRectWidth(DstRect), OrviRectHeight(DstRect),
                                SrcRect.Left, SrcRect.Top, OrviRectWidth(SrcRect), OrviRectHeight(SrcRect), UnitPixel,
                                attributes.get(), nullptr, nullptr);
}

void TOrviCanvasGdiPlus::DrawThumbnail(TOrviBitmap *ABitmap, float AWidth, float)
{
    GpImage *image = UpdateBitmapHandle(ABitmap);
    // Works only on a canvas made for a bitmap. A null ABitmap has already become a null image, so
    // the width below is read only from a real bitmap.
    if (!Bitmap() || !image)
        return;
    // The scale comes from the width alone, so proportions are kept: a 400 x 200 bitmap with
    // AWidth 100 is drawn 100 x 50. The scale remains in the graphics transform after the call.
    const float s = AWidth / float(ABitmap->Width());
    Api().GdipScaleWorldTransform(FGraphics.get(), s, s, MatrixOrderPrepend);
    Api().GdipDrawImageRect(FGraphics.get(), image, 0, 0, REAL(ABitmap->Width()), REAL(ABitmap->Height()));
}

GpFontPtr TOrviCanvasGdiPlus::CreateFont() const
{
    const int wanted = FontStyles[Font()->Style()];
    int style = wanted;
    BOOL available = 0;
    Api().GdipIsStyleAvailable(FGPFamily.get(), wanted, &available);
    // A family may lack the wanted style. The table is then tried from its start until a style
    // exists: a family with only style 1 gives 1 when 0 is wanted. If none exists, the wanted
    // style is kept.
    for (std::size_t i = 0; !available && i < std::size(FontStyles); ++i) {
        Api().GdipIsStyleAvailable(FGPFamily.get(), FontStyles[i], &available);
        style = available ? FontStyles[i] : wanted;
    }
    return Made<GpFontPtr>([&](GpFont **out) {
        return Api().GdipCreateFont(FGPFamily.get(), Font()->Size(), style, UnitPoint, out);
    });
}

GpStringFormatPtr TOrviCanvasGdiPlus::CreateFormat(bool WordWrap, bool ATrimming, TOrviTextAlign ATextAlign) const
{
    auto format = Made<GpStringFormatPtr>(
        [](GpStringFormat **out) { return Api().GdipCloneStringFormat(GenericTypographic(), out); });
    if (ATrimming)
        Api().GdipSetStringFormatTrimming(format.get(), StringTrimmingEllipsisCharacter);
    // Setting flags replaces those of the cloned format. Trailing spaces count in both cases, so
    // measured widths include them.
    const int flags = WordWrap ? StringFormatFlagsNoClip | StringFormatFlagsMeasureTrailingSpaces
                               : StringFormatFlagsNoWrap | StringFormatFlagsMeasureTrailingSpaces;
    Api().GdipSetStringFormatFlags(format.get(), flags);
    Api().GdipSetStringFormatAlign(format.get(), Alignment(ATextAlign));
    return format;
}

// Returns AText unchanged if it fits, otherwise the longest prefix that fits together with an
// ellipsis. The binary search assumes that a longer prefix is never narrower. AText must not be
// empty, which FillText has ruled out, since MeasureText leaves the box untouched for empty text.
QString TOrviCanvasGdiPlus::ElideText(const QString &AText, float AWidth, TOrviTextAlign ATextAlign)
{
    const auto width = [&](const QString &AText) {
        TOrviRect r{0, 0, 100000, 100000};
        MeasureText(r, r, AText, false, ATextAlign, ovTextAlignNear);
        return OrviRectWidth(r);
    };
    if (width(AText) <= AWidth)
        return AText;
    const QChar ellipsis(0x2026);
    qsizetype low = 0, high = AText.size();
    while (low < high) {
        // Rounding up is needed for the loop to end: with low = 3 and high = 4 the middle is 4,
        // whereas 3 could set low = 3 again for ever.
        const qsizetype middle = (low + high + 1) / 2;
        if (width(AText.left(middle) + ellipsis) <= AWidth)
            low = middle;
        else
            high = middle - 1;
    }
    // When not even one character fits, low is 0 and the bare ellipsis is returned, whatever its
    // width.
    return AText.left(low) + ellipsis;
}

void TOrviCanvasGdiPlus::FillText(const TOrviRect &ARect, const TOrviRect &, const QString &AText, bool WordWrap,
                                  float AOpacity, TOrviTextAlign ATextAlign, TOrviTextAlign AVTextAlign,
                                  bool ATrimming)
{
    if (Fill()->Style() == ovBrushNone || AText.isEmpty())
        return;
    // Single lines are shortened here by measured width; wrapped text is left to the GDI+ trimming
    // set up in CreateFormat.
    const QString shown = ATrimming && !WordWrap ? ElideText(AText, OrviRectWidth(ARect), ATextAlign) : AText;
    const GpStringFormatPtr format = CreateFormat(WordWrap, ATrimming, ATextAlign);
    const GpFontPtr font = CreateFont();
    RectF layout{ARect.Left, ARect.Top, OrviRectWidth(ARect), OrviRectHeight(ARect)};
    Api().GdipSetStringFormatLineAlign(format.get(), Alignment(AVTextAlign));
    if (AVTextAlign == ovTextAlignCenter) {
        // GDI+ centres the full line spacing, including the gap below the glyphs, which leaves
        // them too high. Half of that gap is added: spacing 2400, ascent 1800, descent 400, em
        // 2000 and size 20 give 200 * 20 / 4000 = 1.
        const int style = FontStyles[Font()->Style()];
        std::uint16_t spacing = 0, ascent = 0, descent = 0, em = 0;
        Api().GdipGetLineSpacing(FGPFamily.get(), style, &spacing);
        Api().GdipGetCellAscent(FGPFamily.get(), style, &ascent);
        Api().GdipGetCellDescent(FGPFamily.get(), style, &descent);
        Api().GdipGetEmHeight(FGPFamily.get(), style, &em);
        if (em > 0)
            layout.Y += (float(spacing) - float(ascent) - float(descent)) * Font()->Size() / (float(em) * 2);
    }
    // A gradient or bitmap fill is laid out over the whole rect, not over the glyphs.
    ApplyFill(ARect, AOpacity);
    const std::u16string text = Utf16(shown);
    Api().GdipDrawString(FGraphics.get(), text.c_str(), int(text.size()), font.get(), &layout, format.get(),
                         FGPBrush.get());
}

// ARect is the layout box going in and the text's bounds coming out. Empty text or a failed
// measurement leaves it unchanged.
void TOrviCanvasGdiPlus::MeasureText(TOrviRect &ARect, const TOrviRect &, const QString &AText, bool WordWrap,
                                     TOrviTextAlign ATextAlign, TOrviTextAlign AVTextAlign)
{
    if (AText.isEmpty())
        return;
    const GpStringFormatPtr format = CreateFormat(WordWrap, false, ATextAlign);
    Api().GdipSetStringFormatLineAlign(format.get(), Alignment(AVTextAlign));
    const GpFontPtr font = CreateFont();
    const std::u16string text = Utf16(AText);
    const CharacterRange range{0, int(text.size())};
    Api().GdipSetStringFormatMeasurableCharacterRanges(format.get(), 1, &range);
    const RectF layout{ARect.Left, ARect.Top, OrviRectWidth(ARect), OrviRectHeight(ARect)};
    auto region = Made<GpRegionPtr>([](GpRegion **out) { return Api().GdipCreateRegion(out); });
    // GDI+ fills regions supplied by the caller, so the region is created beforehand and stays
    // owned by its smart pointer.
    GpRegion *regions[] = {region.get()};
    if (Api().GdipMeasureCharacterRanges(FGraphics.get(), text.c_str(), int(text.size()), font.get(), &layout,
                                         format.get(), 1, regions) != Ok)
        return;
    RectF bounds{};
    Api().GdipGetRegionBounds(region.get(), FGraphics.get(), &bounds);
    ARect = {bounds.X, bounds.Y, bounds.X + bounds.Width, bounds.Y + bounds.Height};
}

void TOrviCanvasGdiPlus::SetTextRendering(TOrviTextRendering ATextRendering)
{
    // Indexed by TOrviTextRendering, so the order must match. The hint lasts until
    // CreateBufferGraphics makes a new graphics object with the system default.
    constexpr int hints[] = {4, 1, 5}; // anti-alias, single bit per pixel grid fit, ClearType grid fit
    Api().GdipSetTextRenderingHint(FGraphics.get(), hints[ATextRendering]);
}

TOrviPoint TOrviCanvasGdiPlus::GenTextPolygon(const QString &AText, TOrviPolygon &APoints)
{
    if (AText.isEmpty() || !FGPFamily)
        return {};
    auto path = Made<GpPathPtr>([](GpPath **out) { return Api().GdipCreatePath(FillModeAlternate, out); });
    const GpStringFormatPtr format = CreateFormat(true, false, ovTextAlignCenter);
    Api().GdipSetStringFormatLineAlign(format.get(), 0);
    const std::u16string text = Utf16(AText);
    const RectF origin{0, 0, 0, 0};
    // Only family and style come from the canvas font: the em size is fixed at 72, so the polygon
    // doesn't depend on the font's size.
    Api().GdipAddPathString(path.get(), text.c_str(), int(text.size()), FGPFamily.get(), FontStyles[Font()->Style()],
                            72, &origin, format.get());
    // Flattened before measuring, so that the size comes from points on the outline and not from
    // curve control points.
    Api().GdipFlattenPath(path.get(), nullptr, 0.25f);
    const TOrviPoint size = PathSize(path.get());
    FlattenedPoints(path.get(), 0.25f, APoints);
    return size;
}

TOrviPoint TOrviCanvasGdiPlus::GenPathPolygon(TOrviPathData *APath, TOrviPolygon &APoints)
{
    const GpPathPtr path = APath ? MappedPath(*APath, APath->GetBounds()) : nullptr;
    if (!path)
        return {};
    // Measured first, because the flatness depends on the size and FlattenedPoints alters the
    // path.
    const TOrviPoint size = PathSize(path.get());
    // The tolerance follows the smaller side, so small and large paths get similar detail: 100 x
    // 50 gives 50 / 500 = 0.1.
    FlattenedPoints(path.get(), std::min(size.X, size.Y) / 500, APoints);
    return size;
}
