// The painting helpers of the control: colours of fill and stroke, framed
// rectangles, text in its box, pictures in their image styles and the
// nine-part frame image.

#include "OrviCustomControl.h"

#include "OrviBitmap.h"
#include "OrviBrush.h"
#include "OrviCanvas.h"
#include "OrviFontRecord.h"
#include "OrviDragMoveCustomJitTool.h"
#include "OrviPtyEditors.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace OrviCustomControlPaint {

constexpr int InterpolationHighQuality = 2;

TOrviTextAlign AlignCode(TOrviAlignment AValue)
{
    switch (AValue) {
    case ovCenter: return ovTextAlignCenter;
    case ovRight: return ovTextAlignFar;
    case ovLeft:
    case ovAuto: break;
    }
    return ovTextAlignNear;
}

TOrviTextAlign AlignCode(TOrviVAlignment AValue)
{
    switch (AValue) {
    case lvaCenter: return ovTextAlignCenter;
    case lvaBottom: return ovTextAlignFar;
    case lvaTop: break;
    }
    return ovTextAlignNear;
}

bool IsVisible(TOrviColor AColor)
{
    return (AColor >> 24) != 0;
}

bool HasArea(const TOrviRect &ARect)
{
    return OrviRectWidth(ARect) > 0 && OrviRectHeight(ARect) > 0;
}

// A grey copy for the grey tone, else the bitmap itself.
TOrviBitmap *InTone(TOrviBitmap *ABitmap, TOrviPictureTone ATone, std::unique_ptr<TOrviBitmap> &ACopy)
{
    if (ATone == TOrviPictureTone::Colour)
        return ABitmap;
    ACopy = std::make_unique<TOrviBitmap>(ABitmap->Width(), ABitmap->Height());
    ACopy->Assign(*ABitmap);
    GrayBitmap(ACopy.get());
    return ACopy.get();
}

// The part of the bitmap inside its pixels, copied into a bitmap of the part's size.
std::unique_ptr<TOrviBitmap> CopyPart(TOrviBitmap *ABitmap, const TOrviRect &ASource)
{
    const int left = OrviRound(ASource.Left), top = OrviRound(ASource.Top);
    const int width = OrviRound(ASource.Right) - left, height = OrviRound(ASource.Bottom) - top;
    auto part = std::make_unique<TOrviBitmap>(width, height);
    part->Clear(0);
    const int fromX = std::max(left, 0), toX = std::min(left + width, ABitmap->Width());
    for (int y = std::max(top, 0); y < std::min(top + height, ABitmap->Height()) && fromX < toX; ++y)
        std::memcpy(part->StartLine() + std::size_t(y - top) * std::size_t(part->Width()) + (fromX - left),
                    ABitmap->StartLine() + std::size_t(y) * std::size_t(ABitmap->Width()) + fromX,
                    std::size_t(toX - fromX) * sizeof(TOrviColor));
    part->BitmapChanged();
    return part;
}

// One axis of the nine-part picture: the slice before the inner part, the
// one along it and the one after it, in the bitmap and on the canvas.
struct TSlice
{
    float SourceFrom, SourceTo, TargetFrom, TargetTo;
};

std::array<TSlice, 3> Slices(float ABefore, float AAfter, float ASize, float AInnerFrom, float AInnerTo)
{
    return {{{0, ABefore, AInnerFrom - ABefore, AInnerFrom},
             {ABefore, ASize - AAfter, AInnerFrom, AInnerTo},
             {ASize - AAfter, ASize, AInnerTo, AInnerTo + AAfter}}};
}

TOrviRect SourceOf(const TSlice &AColumn, const TSlice &ARow)
{
    return OrviRect(AColumn.SourceFrom, ARow.SourceFrom, AColumn.SourceTo, ARow.SourceTo);
}

TOrviRect TargetOf(const TSlice &AColumn, const TSlice &ARow)
{
    return OrviRect(AColumn.TargetFrom, ARow.TargetFrom, AColumn.TargetTo, ARow.TargetTo);
}

void DrawPiece(TOrviCanvas *ACanvas, TOrviBitmap *ABitmap, const TSlice &AColumn, const TSlice &ARow)
{
    const TOrviRect source = SourceOf(AColumn, ARow);
    if (HasArea(source))
        ACanvas->DrawBitmap(ABitmap, source, TargetOf(AColumn, ARow), 1, InterpolationHighQuality);
}

} // namespace OrviCustomControlPaint

using namespace OrviCustomControlPaint;

void TOrviCustomControl::DoPaint(TOrviCanvas *ACanvas)
{
    if (!Loading())
        PaintControl(ACanvas);
}

void TOrviCustomControl::CreateScrollTool(TJitToolRef &ATool)
{
    ATool = spNew<TOrviScrollJitTool>(this);
}

float TOrviCustomControl::PixelsToWorld(float APixels)
{
    const float scale = GetGraphicContext() ? GetGraphicContext()->GetViewScale().X : 1;
    return scale != 0 ? APixels / scale : APixels;
}

TOrviRect TOrviCustomControl::CanvasRect(const TOrviBounds &ABounds)
{
    return GetGraphicContext() ? GetGraphicContext()->BoundsToRect(ABounds) : OrviBoundsToRect(ABounds);
}

// ---- colours and brushes

bool TOrviCustomControl::SetFillColor(TOrviCanvas *ACanvas, TOrviColor AColor)
{
    if (!IsVisible(AColor))
        return false;
    ACanvas->Fill()->SetStyle(ovBrushSolid);
    ACanvas->Fill()->SetColor(AColor);
    return true;
}

bool TOrviCustomControl::SetStroke(TOrviCanvas *ACanvas, TOrviColor AColor, TOrviStrokeCap ACap, float AThickness,
                                   TOrviStrokeDash ADash)
{
    if (AThickness == 0 || !IsVisible(AColor))
        return false;
    ACanvas->Stroke()->SetStyle(ovBrushSolid);
    ACanvas->Stroke()->SetColor(AColor);
    ACanvas->SetStrokeDash(ADash);
    ACanvas->SetStrokeCap(ACap);
    ACanvas->SetStrokeThickness(PixelsToWorld(AThickness));
    return true;
}

bool TOrviCustomControl::SetRadialGradient(TOrviCanvas *ACanvas, TOrviPoint ACenter,
                                           const std::vector<TOrviColor> &AColors)
{
    if (AColors.size() < 2)
        return false;
    TOrviGradient *gradient = ACanvas->Fill()->Gradient();
    gradient->SetStyle(ovRadialGradient);
    gradient->RadialTransform()->SetRotateAngle(0);
    gradient->RadialTransform()->RotateCenter()->SetPoint(ACenter);
    gradient->Points()->Clear();
    for (std::size_t i = 0; i < AColors.size(); ++i)
        gradient->Points()->Add(AColors[i], float(i) / float(AColors.size() - 1));
    ACanvas->Fill()->SetStyle(ovBrushGradient);
    return true;
}

bool TOrviCustomControl::SetBitmapBrush(TOrviCanvas *ACanvas, TOrviBitmap *ABitmap, const TOrviRect &ASource)
{
    if (!ABitmap)
        return false;
    TOrviBrushBitmap *brush = ACanvas->Fill()->Bitmap();
    brush->SetWrapMode(ovWrapTile);
    brush->SetBitmap(CopyPart(ABitmap, ASource));
    ACanvas->Fill()->SetStyle(ovBrushBitmap);
    return true;
}

// ---- framed rectangles

void TOrviCustomControl::FrameRect(TOrviCanvas *ACanvas, const TOrviBounds &ABounds, const TOrviFrameStyle &AStyle)
{
    const TOrviRect rect = CanvasRect(ABounds);
    if (!HasArea(rect))
        return;
    if (SetFillColor(ACanvas, AStyle.Fill))
        ACanvas->FillRect(rect, AStyle.Radius, AStyle.Radius, AStyle.Corners, 1);
    FrameOutline(ACanvas, ABounds, AStyle);
}

void TOrviCustomControl::FrameRect(TOrviCanvas *ACanvas, const TOrviFrameStyle &AStyle)
{
    FrameRect(ACanvas, GetContentRect(), AStyle);
}

void TOrviCustomControl::FrameOutline(TOrviCanvas *ACanvas, const TOrviBounds &ABounds,
                                      const TOrviFrameStyle &AStyle)
{
    const TOrviRect rect = CanvasRect(ABounds);
    if (HasArea(rect) && SetStroke(ACanvas, AStyle.Stroke, AStyle.Cap, AStyle.Thickness, AStyle.Dash))
        ACanvas->DrawRect(rect, AStyle.Radius, AStyle.Radius, AStyle.Corners, 1);
}

void TOrviCustomControl::FrameOutline(TOrviCanvas *ACanvas, const TOrviFrameStyle &AStyle)
{
    FrameOutline(ACanvas, GetContentRect(), AStyle);
}

// ---- text

TOrviSize TOrviCustomControl::MeasureText(TOrviCanvas *ACanvas, const QString &AText)
{
    TOrviRect rect = OrviRect(0, 0, 10000, 1000);
    ACanvas->MeasureText(rect, rect, AText, true, ovTextAlignNear, ovTextAlignNear);
    return {OrviRectWidth(rect), OrviRectHeight(rect)};
}

std::optional<float> TOrviCustomControl::MeasureTextWidth(const TOrviFontRecord &AFont, const QString &AText)
{
    GxNewShapeIntfs::IGraphicContext *context = GetGraphicContext();
    if (!context)
        return std::nullopt;
    TOrviFont font;
    font.SetFamily(AFont.Name);
    font.SetSize(float(AFont.Size()));
    font.SetStyle(OrviCanvasFontStyle(AFont));
    return context->MeasureTextRect(AText, &font, 10000).Width;
}

void TOrviCustomControl::DrawText(TOrviCanvas *ACanvas, const TOrviBounds &ABounds, const TOrviTextStyle &AStyle,
                                  const TOrviFontRecord &AFont, const QString &AText)
{
    ACanvas->Fill()->SetStyle(ovBrushSolid);
    ACanvas->Fill()->SetColor(AStyle.Color != 0 ? AStyle.Color : ColorToAlphaColor(AFont.Color));
    ACanvas->Font()->SetFamily(AFont.Name);
    ACanvas->Font()->SetSize(float(AFont.Size()));
    ACanvas->Font()->SetStyle(OrviCanvasFontStyle(AFont));
    TOrviBounds box = ABounds;
    if (AStyle.Alignment == ovAuto) {
        const TOrviSize measured = MeasureText(ACanvas, AText);
        if (FAlign != alsClient && (measured.Width != ABounds.Width || measured.Height != ABounds.Height))
            SetSize(measured.Width + GetWidth() + HorzInsets() - ABounds.Width,
                    measured.Height + GetHeight() + VertInsets() - ABounds.Height);
        box = {ABounds.X + FFrame.Left + FPadding.Left, ABounds.Y + FFrame.Top + FPadding.Top, measured.Width,
               measured.Height};
    }
    const TOrviRect rect = CanvasRect(box);
    ACanvas->FillText(rect, rect, AText, AStyle.WordWrap == TOrviWordWrap::Yes, 1, AlignCode(AStyle.Alignment),
                      AlignCode(AStyle.VAlignment), false);
}

void TOrviCustomControl::DrawText(TOrviCanvas *ACanvas, const TOrviTextStyle &AStyle, const TOrviFontRecord &AFont,
                                  const QString &AText)
{
    DrawText(ACanvas, GetContentRect(), AStyle, AFont, AText);
}

// ---- pictures

void TOrviCustomControl::SizeToContent(TOrviSize AContent)
{
    const TOrviBounds box = GetContentRect();
    if (FAlign != alsClient && (box.Width != AContent.Width || box.Height != AContent.Height))
        SetSize(AContent.Width + HorzInsets(), AContent.Height + VertInsets());
}

// A fill tiled with the source part from the target's top left, the
// canvas matrix moved there meanwhile.
void TOrviCustomControl::TileStrip(TOrviCanvas *ACanvas, TOrviBitmap *ABitmap, const TOrviRect &ASource,
                                   const TOrviRect &ATarget)
{
    if (!HasArea(ASource) || !HasArea(ATarget) || !SetBitmapBrush(ACanvas, ABitmap, ASource))
        return;
    const TOrviMatrixData saved = ACanvas->Matrix();
    ACanvas->SetMatrix(OrviMatrixMultiply(OrviTranslationMatrix(ATarget.TopLeft()), saved));
    ACanvas->FillRect(OrviRect(0, 0, OrviRectWidth(ATarget), OrviRectHeight(ATarget)), 0, 0, 0, 1);
    ACanvas->SetMatrix(saved);
}

void TOrviCustomControl::DrawPicture(TOrviCanvas *ACanvas, const TOrviBounds &ABounds, TOrviPictureTone ATone,
                                     TOrviImageStyle AStyle, const TOrviRect &ASource, TOrviBitmap *ABitmap)
{
    const TOrviRect rect = CanvasRect(ABounds);
    if (!ABitmap || AStyle == isColor || !HasArea(rect) || !HasArea(ASource))
        return;
    std::unique_ptr<TOrviBitmap> grey;
    TOrviBitmap *bitmap = InTone(ABitmap, ATone, grey);
    if (AStyle == isTile) {
        TileStrip(ACanvas, bitmap, ASource, rect);
        return;
    }
    if (AStyle == isAuto)
        SizeToContent({OrviRectWidth(ASource), OrviRectHeight(ASource)});
    const TOrviPicturePlacement placement = OrviPlacePicture(AStyle, rect, ASource);
    ACanvas->DrawBitmap(bitmap, placement.Source, placement.Target, 1, InterpolationHighQuality);
}

void TOrviCustomControl::DrawPicture(TOrviCanvas *ACanvas, TOrviPictureTone ATone, TOrviImageStyle AStyle,
                                     TOrviBitmap *ABitmap)
{
    if (ABitmap)
        DrawPicture(ACanvas, GetContentRect(), ATone, AStyle,
                    OrviRect(0, 0, float(ABitmap->Width()), float(ABitmap->Height())), ABitmap);
}

void TOrviCustomControl::DrawFrameImage(TOrviCanvas *ACanvas, TOrviBitmap *ABitmap, TOrviPictureTone ATone)
{
    if (!ABitmap)
        return;
    std::unique_ptr<TOrviBitmap> grey;
    TOrviBitmap *bitmap = InTone(ABitmap, ATone, grey);
    const float left = FFrame.Left + FShadow.Left, top = FFrame.Top + FShadow.Top;
    const float right = FFrame.Right + FShadow.Right, bottom = FFrame.Bottom + FShadow.Bottom;
    const float w = float(bitmap->Width()), h = float(bitmap->Height());
    const TOrviRect inner = CanvasRect({FFrame.Left, FFrame.Top, GetWidth() - FFrame.Left - FFrame.Right,
                                        GetHeight() - FFrame.Top - FFrame.Bottom});
    const std::array<TSlice, 3> columns = Slices(left, right, w, inner.Left, inner.Right);
    const std::array<TSlice, 3> rows = Slices(top, bottom, h, inner.Top, inner.Bottom);
    for (const std::size_t row : {std::size_t(0), std::size_t(2)}) {
        if ((row == 0 ? top : bottom) < 0)
            continue;
        if (left >= 0)
            DrawPiece(ACanvas, bitmap, columns[0], rows[row]);
        if (right >= 0)
            DrawPiece(ACanvas, bitmap, columns[2], rows[row]);
        if (OrviRectWidth(inner) != 0 && left < w - right)
            TileStrip(ACanvas, bitmap, SourceOf(columns[1], rows[row]), TargetOf(columns[1], rows[row]));
    }
    if (OrviRectHeight(inner) == 0 || top >= h - bottom)
        return;
    TileStrip(ACanvas, bitmap, SourceOf(columns[0], rows[1]), TargetOf(columns[0], rows[1]));
    TileStrip(ACanvas, bitmap, SourceOf(columns[2], rows[1]), TargetOf(columns[2], rows[1]));
}

void TOrviCustomControl::PaintFrameImage(TOrviCanvas *ACanvas)
{
    if (!HasFrame() && !HasShadow())
        return;
    if (const TspRef<IStream> content = FrameImage())
        DrawFrameImage(ACanvas, CachedBitmap(FFrameCache, content, {}),
                       FEnabled ? TOrviPictureTone::Colour : TOrviPictureTone::Grey);
}

TOrviBitmap *TOrviCustomControl::CachedBitmap(TOrviPictureCache &ACache, const TspRef<IStream> &AStream,
                                              const QString &AResName)
{
    if (!ACache.Holds(AStream.get(), AResName))
        ACache.Store(AStream, AResName, LoadBitmap(AStream.get(), AResName));
    return ACache.Bitmap();
}
