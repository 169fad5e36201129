// How a cell draws itself: font, image, then text by its real styles.

#include "GxCanvas.h"
#include "GxCell.h"
#include "GxCustomGrid.h"
#include "GxDrawTextHelper.h"
#include "GxGridStyle.h"

#include <QtGui/QPainter>

QFont TGxCell::RealFont() const
{
    QFont font = GetRealStyle(uaFont).VclFont();
    Grid().DoCellGetFont(FCol, GetRow(), font);
    return font;
}

TColor TGxCell::GetColor() const
{
    TColor color = GetRealStyle(uaBackground).BgColor();
    Grid().DoCellGetColor(Coord(), color);
    return color;
}

bool TGxCell::IsCurrent() const
{
    return Coord() == Grid().CurColRow();
}

bool TGxCell::IsHotCell() const
{
    return Coord() == Grid().HotCoord();
}

bool TGxCell::IsWrapText(const TGxGridStyle *AStyle) const
{
    if (Grid().OptionsEx().Contains(goWrapText))
        return true;
    return (AStyle ? *AStyle : GetRealStyle(uaAlignment)).WrapText();
}

std::int32_t TGxCell::ScreenToReport(std::int32_t APixels) const
{
    const TGxCustomGrid &grid = Grid();
    const std::int32_t report = GxMulDiv(APixels, grid.ReportPixelsPerInchX(), grid.ScreenPixelsPerInchX());
    return GxMulDiv(report, grid.ReportPrintZoom(), 100);
}

void TGxCell::DrawOnCanvas(TGxCanvas &ACanvas, const QRect &ARect, const QPoint &ACoord)
{
    const TGxGridStyle &style = GetRealStyle(uaFont);
    ACanvas.Font = style.VclFont();
    ACanvas.FontColor = style.FontColor();
    Grid().DoCellGetFont(ACoord.x(), ACoord.y(), ACanvas.Font);
    DrawContent(ACanvas, ARect, ACoord);
}

void TGxCell::DrawContent(TGxCanvas &ACanvas, const QRect &ARect, const QPoint &ACoord)
{
    PaintImage(ACanvas, ARect);
    PaintText(ACanvas, ARect, ACoord);
}

void TGxCell::PaintText(TGxCanvas &ACanvas, const QRect &ARect, const QPoint &ACoord)
{
    TColor color = ACanvas.FontColor;
    const QString text = FormatDisplayText(true, color);
    ACanvas.FontColor = color;
    if (!Grid().DoDrawCellText(ACanvas, ARect, text, ACoord) || text.isEmpty())
        return;
    const TGxGridStyle &style = GetRealStyle(uaAlignment);
    TGxGridHorzAlign horz = style.HorzAlign();
    if (horz == haGeneral && IsNumberValue())
        horz = haRight;
    else if (horz == haGeneral && IsStringValue(*this))
        horz = haLeft;
    DrawCellText(ACanvas, ARect, text, horz, style.VertAlign(), IsWrapText(&style));
}

void TGxCell::DrawCellText(TGxCanvas &ACanvas, const QRect &ARect, const QString &AText, TGxGridHorzAlign AHorzAlign,
                           TGxGridVertAlign AVertAlign, bool AWordWrap)
{
    DrawTextHelper().DrawText(ACanvas, ARect, 0, 0, AText, AHorzAlign, AVertAlign, AWordWrap,
                              Grid().State() == gsPrinting, GetRealStyle(uaAlignment).ShrinkToFit(), false);
}

void TGxCell::Print(TGxCanvas &ACanvas, const QRect &ARect)
{
    if (ARect.width() > 0 && ARect.height() > 0)
        DrawOnCanvas(ACanvas, ARect, Coord());
}
