// How a cell draws itself: font, image, then text by its real styles.

#include "GxCanvas.h"
#include "GxCell.h"
#include "GxCustomGrid.h"
#include "GxDrawTextHelper.h"
#include "GxGridStyle.h"
#include "GxImageRecord.h"
#include "GxStdCells.h"

#include <QtGui/QPainter>

namespace GxCellPaintImage {

// The start of a picture of ASize between AStart and AEnd (end-exclusive):
// at the start, centred or at the end.
int AlignedStart(int AStart, int AEnd, int ASize, int APlace)
{
    // For a span from 10 to 110 and a size of 40 the start is 10, 40 or 70. A picture larger than
    // the span starts before AStart when centred or placed at the end, and the caller's clip cuts
    // it.
    switch (APlace) {
    case 0: return AStart;
    case 1: return (AStart + AEnd - ASize) / 2;
    default: return AEnd - ASize;
    }
}

// iaTopLeft to iaBottomRight: three columns by three rows.
QPoint AlignedPos(const QRect &ARect, const QSize &ASize, TGxCellImageAlign AAlign)
{
    // Needs the nine alignments numbered consecutively, row by row: v = 5 gives column 2 and row
    // 1, so right-aligned and vertically centred. The ends are computed as start plus size because
    // QRect::right() and bottom() are one less.
    const int v = AAlign - iaTopLeft;
    return {AlignedStart(ARect.left(), ARect.left() + ARect.width(), ASize.width(), v % 3),
            AlignedStart(ARect.top(), ARect.top() + ARect.height(), ASize.height(), v / 3)};
}

// The full height when the picture is then narrower than the rectangle,
// else the full width; centred the other way.
QRect UniformStretchRect(const QRect &ARect, const QSize &APicture)
{
    const int left = ARect.left(), top = ARect.top(), right = left + ARect.width(), bottom = top + ARect.height();
    // A 50 x 100 picture in a 100 x 100 rectangle gets width 50 and is centred with 25 pixels on
    // each side. A 200 x 100 one would need width 200, so it takes the full width at height 50
    // instead. The picture's width and height are divisors and must not be zero.
    const int width = GxMulDiv(APicture.width(), ARect.height(), APicture.height());
    if (width < ARect.width())
        return QRect((left + right - width) / 2, top, width, ARect.height());
    const int height = GxMulDiv(APicture.height(), ARect.width(), APicture.width());
    return QRect(left, (top + bottom - height) / 2, ARect.width(), height);
}

void DrawTiles(QPainter &APainter, const QRect &ARect, const QImage &AImage, const QSize &ASize)
{
    // Tiles start at the top left corner and may overrun the right and bottom edges, where the
    // caller's clip cuts them. ASize must not be empty, or the loops would not advance.
    for (int y = ARect.top(); y <= ARect.bottom(); y += ASize.height())
        for (int x = ARect.left(); x <= ARect.right(); x += ASize.width())
            APainter.drawImage(QRect(QPoint(x, y), ASize), AImage);
}

} // namespace GxCellPaintImage

QFont TGxCell::RealFont() const
{
    const TGxGridStyle &style = GetRealStyle(uaFont);
    QFont font = style.VclFont();
    TColor color = style.FontColor();
    // The hook may change the colour too, but only the font is returned.
    Grid().DoCellGetFont(FCol, GetRow(), font, color);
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
    // The grid option wins over any style. Passing AStyle spares a caller that already has the
    // alignment style a second lookup.
    if (Grid().OptionsEx().Contains(goWrapText))
        return true;
    return (AStyle ? *AStyle : GetRealStyle(uaAlignment)).WrapText();
}

std::int32_t TGxCell::ScreenToReport(std::int32_t APixels) const
{
    const TGxCustomGrid &grid = Grid();
    // Resolution first, then zoom: 96 pixels at 96 per inch become 600 on a 600 per inch printer,
    // and 300 at a zoom of 50.
    const std::int32_t report = GxMulDiv(APixels, grid.ReportPixelsPerInchX(), grid.ScreenPixelsPerInchX());
    return GxMulDiv(report, grid.ReportPrintZoom(), 100);
}

// iaNone counts as iaCenterCenter. A metafile draws nothing.
void TGxCell::PaintImage(TGxCanvas &ACanvas, const QRect &ARect)
{
    const TGxGraphic *graphic = Grid().GetImages(GetImageIndex());
    if (!graphic || graphic->Image.isNull() || ARect.isEmpty())
        return;
    const QImage &image = graphic->Image;
    TGxCellImageAlign align = GetRealStyle(uaBackground).ImageAlign();
    if (align == iaNone)
        align = iaCenterCenter;
    // Only the aligned and tiled modes use this size; both stretch modes work from the rectangle
    // and the picture's own proportions.
    const QSize viewSize(GxCellPixels(*this, image.width()), GxCellPixels(*this, image.height()));
    QPainter &painter = ACanvas.Painter();
    painter.save();
    // Intersecting keeps a clip the painter already has; restore() brings that one back.
    painter.setClipRect(ARect, Qt::IntersectClip);
    // A tile whose view size is empty matches none of these branches and draws nothing.
    if (align == iaStretch)
        painter.drawImage(ARect, image);
    else if (align == iaUniformStretch)
        painter.drawImage(GxCellPaintImage::UniformStretchRect(ARect, image.size()), image);
    else if (align == iaTile && !viewSize.isEmpty())
        GxCellPaintImage::DrawTiles(painter, ARect, image, viewSize);
    else if (align != iaTile)
        painter.drawImage(QRect(GxCellPaintImage::AlignedPos(ARect, viewSize, align), viewSize), image);
    painter.restore();
}

void TGxCell::DrawOnCanvas(TGxCanvas &ACanvas, const QRect &ARect, const QPoint &ACoord)
{
    // The font and colour stay on the canvas for DrawContent to use, so this must run before
    // PaintText. The hook gets ACoord from the caller, not the cell's own position.
    const TGxGridStyle &style = GetRealStyle(uaFont);
    ACanvas.Font = style.VclFont();
    ACanvas.FontColor = style.FontColor();
    Grid().DoCellGetFont(ACoord.x(), ACoord.y(), ACanvas.Font, ACanvas.FontColor);
    DrawContent(ACanvas, ARect, ACoord);
}

void TGxCell::DrawContent(TGxCanvas &ACanvas, const QRect &ARect, const QPoint &ACoord)
{
    // The image goes first so that the text lies on top of it.
    PaintImage(ACanvas, ARect);
    PaintText(ACanvas, ARect, ACoord);
}

void TGxCell::PaintText(TGxCanvas &ACanvas, const QRect &ARect, const QPoint &ACoord)
{
    // Formatting may replace the colour, so it is put back on the canvas before the grid's hook
    // and the text drawing see it.
    TColor color = ACanvas.FontColor;
    const QString text = FormatDisplayText(true, color);
    ACanvas.FontColor = color;
    // The hook is asked first, so it also runs for empty text; when it answers false, the cell's
    // own text drawing is skipped.
    if (!Grid().DoDrawCellText(ACanvas, ARect, text, ACoord) || text.isEmpty())
        return;
    const TGxGridStyle &style = GetRealStyle(uaAlignment);
    // General alignment puts numbers right and text left; a value that is neither passes on as
    // haGeneral.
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
    // Alignment and wrapping come from the caller, while shrink-to-fit is read here from the real
    // alignment style.
    DrawTextHelper().DrawText(ACanvas, ARect, 0, 0, AText, AHorzAlign, AVertAlign, AWordWrap,
                              Grid().State() == gsPrinting, GetRealStyle(uaAlignment).ShrinkToFit(), false);
}

void TGxCell::Print(TGxCanvas &ACanvas, const QRect &ARect)
{
    if (ARect.width() > 0 && ARect.height() > 0)
        DrawOnCanvas(ACanvas, ARect, Coord());
}
