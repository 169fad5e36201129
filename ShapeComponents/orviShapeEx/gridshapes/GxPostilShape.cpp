#include "GxPostilShape.h"

#include "GxCell.h"
#include "GxCustomGrid.h"
#include "GxShapePixels_p.h"
#include "Screen.h"

#include <QtGui/QPainter>

#include <algorithm>

namespace GxShapeBases {

namespace {

constexpr int CBoxWidth = 200, CBoxHeight = 100;

} // namespace

TGxPostilShape::TGxPostilShape(TGxCell &ACell) : TGxGridShape(ACell.Grid()), FCell(ACell)
{
    const QRect cell = ACell.GetViewRect();
    FCellPos = QPoint(cell.right() + 1, cell.top());
    const QRect box = PlacedBox(cell);
    SetBounds(box.left(), box.top(), box.width(), box.height());
}

// Right of the cell and a little up, below the header rows; left of the
// cell when the grid is too narrow, else just right of the header columns;
// moved up when the grid is too low.
QRect TGxPostilShape::PlacedBox(const QRect &ACell) const
{
    const TGxCustomGrid &grid = Grid();
    int left = FCellPos.x() + 15, top = FCellPos.y() - 10;
    int right = left + CBoxWidth, bottom = top + CBoxHeight;
    top = std::max(top, grid.ClientViewTop());
    if (grid.ClientWidth() < right) {
        right = ACell.left() - 5;
        left = right - CBoxWidth;
    }
    if (left < 0) {
        left = grid.CalcLeft(grid.FixedColCount()) + 5;
        right = left + CBoxWidth;
    }
    if (grid.ClientHeight() < bottom) {
        bottom = grid.ClientHeight();
        top = bottom - CBoxHeight;
    }
    return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
}

bool TGxPostilShape::HitTest(std::int32_t X, std::int32_t Y) const
{
    return X >= FLeft && Y >= FTop && std::int64_t(X) < std::int64_t(FLeft) + FWidth &&
           std::int64_t(Y) < std::int64_t(FTop) + FHeight;
}

// The leader line starts on the corner's own pixel, which the span of box
// and corner therefore includes.
void TGxPostilShape::Invalidate()
{
    TGxCustomGrid &grid = Grid();
    if (grid.IsUpdating())
        return;
    const QPoint topLeft(std::min(FLeft, FCellPos.x()), std::min(FTop, FCellPos.y()));
    const QPoint bottomRight(std::max(FLeft + FWidth, FCellPos.x() + 1), std::max(FTop + FHeight, FCellPos.y() + 1));
    grid.InvalidateRect(QRect(topLeft, bottomRight - QPoint(1, 1)));
}

void TGxPostilShape::Draw(QPainter &ACanvas, const QRect &)
{
    ACanvas.setPen(QPen(Qt::black, 1));
    ACanvas.setBrush(Qt::black);
    GxRectangle(ACanvas, 2, 2, FWidth, FHeight);
    ACanvas.setBrush(plat::SysColor(plat::COLOR_INFOBK));
    GxRectangle(ACanvas, 0, 0, FWidth - 2, FHeight - 2);
    const QPoint cell = ScreenToClient(GetGraphicContext().ClientToScreen(FCellPos));
    ACanvas.drawLine(cell, cell.x() < 0 ? QPoint(0, 0) : QPoint(FWidth - 3, 0));
    const QRect text = GetClientRect().adjusted(2, 2, -2, -2);
    ACanvas.save();
    ACanvas.setClipRect(text, Qt::IntersectClip);
    ACanvas.setFont(Grid().font());
    ACanvas.drawText(text, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, FCell.Postil());
    ACanvas.restore();
}

} // namespace GxShapeBases
