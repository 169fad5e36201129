/*
 * Strokes one cell's borders in a single pass over the side numbers. Each side must have a line
 * style, belong to this cell within its merged region, and get a pen from the shared cache;
 * otherwise it is skipped. The surviving sides are turned into line end points and drawn in side
 * order, so a later side paints over an earlier one where they cross.
 */
#include "GxCellBorders.h"

#include "GxBorderPenManager.h"
#include "GxCanvasHelper.h"
#include "GxCell.h"
#include "GxGridStyle.h"
#include "Unions.h"

#include <QtGui/QPainter>
#include <QtGui/QPen>

namespace {

// A side's line: end points of the segment, end pixel left out.
QLine GxBorderLine(TGxGridBorderSide ASide, int L, int T, int R, int B)
{
    // Straight sides run one pixel further so that the corner is covered: with L = 10 and R = 30
    // the top line ends at 31 and paints 10 to 30. Diagonals stop at the corner itself, whose
    // pixel they leave out.
    switch (ASide) {
    case gbLeft: return QLine(L, T, L, B + 1);
    case gbTop: return QLine(L, T, R + 1, T);
    case gbRight: return QLine(R, T, R, B + 1);
    case gbBottom: return QLine(L, B, R + 1, B);
    case gbDiagonalDown: return QLine(L, T, R, B);
    case gbDiagonalUp: return QLine(L, B, R, T);
    case gbDiagonalDown1: return QLine(L, T, R, (T + B) / 2);
    case gbDiagonalDown2: return QLine(L, T, (L + R) / 2, B);
    case gbDiagonalUp1: return QLine(L, B, (L + R) / 2, T);
    case gbDiagonalUp2: return QLine(L, B, R, (T + B) / 2);
    }
    return {};
}

// A merged cell draws each outer side of its region only from the cells
// along that side, and the diagonals only from the main cell.
bool GxDrawsSide(const TGxCell &ACell, TGxGridBorderSide ASide)
{
    const TUnion *region = ACell.Union();
    if (!region)
        return true;
    // Right and Bottom are exclusive: a region over columns 2 to 4 has Right = 5, so column 4
    // draws the right side.
    const TGxBounds &bounds = region->BoundsRect();
    switch (ASide) {
    case gbLeft: return ACell.GetCol() == bounds.Left;
    case gbTop: return ACell.GetRow() == bounds.Top;
    case gbRight: return ACell.GetCol() == bounds.Right - 1;
    case gbBottom: return ACell.GetRow() == bounds.Bottom - 1;
    default: return &region->MainCell() == &ACell;
    }
}

} // namespace

void PaintCellBorders(QPainter &APainter, const TGxCell &ACell, const TGxGridStyle &AStyle, const QRect &ALines,
                      TColor ADefaultColor, int APixelsPerInch, bool ADiagonalsOnly)
{
    const TGxStyleRecord record = AStyle.Record();
    const QPen old = APainter.pen();
    // Starting at gbDiagonalDown relies on the diagonals being numbered after the four straight
    // sides.
    for (int side = ADiagonalsOnly ? gbDiagonalDown : gbLeft; side < GxBorderSideCount; ++side) {
        const TGxGridBorderStyle lineStyle = record.BorderStyle[side];
        if (lineStyle == gbsNone || !GxDrawsSide(ACell, TGxGridBorderSide(side)))
            continue;
        const TColor color = record.BorderColor[side] == clNone ? ADefaultColor : record.BorderColor[side];
        const QPen *pen = BorderPenCache().GetHPen(lineStyle, color, APixelsPerInch);
        if (!pen)
            continue;
        APainter.setPen(*pen);
        const QLine line = GxBorderLine(TGxGridBorderSide(side), ALines.left(), ALines.top(), ALines.right(),
                                        ALines.bottom());
        TGxCanvasHelper::DrawGdiLine(APainter, line.x1(), line.y1(), line.x2(), line.y2());
    }
    APainter.setPen(old);
}
