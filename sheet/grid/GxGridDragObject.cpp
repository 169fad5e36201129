/*
 * Paints the pictures that follow the pointer while a header column or rows are dragged. Each
 * DragImage sets the hot spot first, then returns the cached pixmap or paints one. Painting goes
 * to a QImage, with cell contents printed through a TGxCanvas on the same painter, and the result
 * is kept in FImage. Geometry is read from the grid on every call, but once a picture exists later
 * changes in the grid do not alter it.
 */
#include "GxGridDragObject.h"

#include "GxCanvas.h"
#include "GxCanvasHelper.h"
#include "GxCell.h"
#include "GxCustomGrid.h"
#include "GxFixedCellStyle.h"
#include "Screen.h"

#include <QtGui/QPainter>

namespace {

// The header background as the fixed cell style paints it unhighlighted.
void GxPaintHeaderBackground(QPainter &APainter, const QRect &ARect, const TGxFixedCellStyle &AStyle)
{
    if (!AStyle.ShowGradient())
        TGxCanvasHelper::FillRect(APainter, ARect, AStyle.GetBgColors(0));
    else if (AStyle.UseGradientColorValue())
        TGxCanvasHelper::PaintGradient(APainter, ARect, AStyle.GetGradientStartColors(0),
                                       AStyle.GetGradientStopColors(0));
    else
        TGxCanvasHelper::PaintGradient2(APainter, ARect, AStyle.GetBgColors(0), AStyle.GradientStart(),
                                        AStyle.GradientStop());
}

} // namespace

TGxGridColDragObject::TGxGridColDragObject(TGxCustomGrid &AGrid, std::int32_t AColIndex, const QPoint &AMouse)
    : TGxGridBaseDragObject(AGrid), FColIndex(AColIndex), FMouse(AMouse)
{
}

QPixmap TGxGridColDragObject::DragImage(QPoint &AHotSpot)
{
    TGxCustomGrid &grid = Grid();
    // The header row next to the client rows: with 2 fixed rows this is row 1.
    const std::int32_t row = grid.FixedRowCount() - 1;
    const QRect cell(grid.CalcLeft(FColIndex), grid.CalcTop(row), grid.GetViewColWidth(FColIndex),
                     grid.GetViewRowHeight(row));
    // Worked out before the cached return so that every call fills it. A press at (130, 15) on a
    // cell whose top left is (100, 0) gives (30, 15).
    AHotSpot = FMouse - cell.topLeft();
    // A column of zero width returns the null pixmap, so no painter is opened on an empty image.
    if (!FImage.isNull() || cell.isEmpty())
        return FImage;
    QImage image(cell.size(), QImage::Format_RGB32);
    QPainter painter(&image);
    const QRect bounds(QPoint(0, 0), cell.size());
    const TGxFixedCellStyle &style = grid.FixedCellStyle();
    GxPaintHeaderBackground(painter, bounds, style);
    painter.setPen(plat::ToQColor(style.GridLineColor()));
    painter.drawLine(bounds.topRight(), bounds.bottomRight());
    painter.drawLine(bounds.bottomLeft(), bounds.bottomRight());
    painter.setPen(QColor(0xFA, 0xFA, 0xFA));
    // Drawn after the grid-colour lines, so the light colour wins at the two corners they share.
    painter.drawLine(bounds.bottomLeft(), bounds.topLeft());
    painter.drawLine(bounds.topLeft(), bounds.topRight());
    TGxCanvas canvas(painter);
    grid.GetCells(FColIndex, row).Print(canvas, bounds.adjusted(1, 1, -1, -1));
    painter.end();
    FImage = QPixmap::fromImage(image);
    return FImage;
}

TGxGridRowDragObject::TGxGridRowDragObject(TGxCustomGrid &AGrid, std::int32_t ARowIndex, std::int32_t ACount)
    : TGxGridBaseDragObject(AGrid), FRowIndex(ARowIndex), FCount(ACount)
{
}

QPixmap TGxGridRowDragObject::DragImage(QPoint &AHotSpot)
{
    AHotSpot = QPoint(0, 0);
    TGxCustomGrid &grid = Grid();
    const int total = grid.CalcLeft(grid.ColCount() - 1) + grid.GetViewColWidth(grid.ColCount() - 1);
    // Only the row at FRowIndex is pictured, whatever FCount is.
    const QSize size(std::min(grid.ClientWidth(), total), grid.GetViewRowHeight(FRowIndex));
    if (!FImage.isNull() || size.isEmpty())
        return FImage;
    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setPen(Qt::black);
    painter.setBrush(QColor(0xFF, 0xEF, 0xC2));
    // The pen adds a pixel to the right and bottom, so 299 by 19 covers a 300 by 20 picture. The
    // fill also gives every pixel a value, as a new QImage starts uninitialised.
    painter.drawRect(QRect(QPoint(0, 0), size).adjusted(0, 0, -1, -1));
    TGxCanvas canvas(painter);
    int left = 0;
    for (std::int32_t col = 0; col < grid.ColCount() && left < size.width(); ++col) {
        const int width = grid.GetViewColWidth(col);
        if (width == 0)
            continue;
        // One pixel wider than the column, so neighbours share a border line: widths 50 and 60 put
        // lines at 0, 50 and 110.
        const QRect cell(left, 0, width + 1, size.height());
        // Set again for each cell because Print works on the same painter; a filled brush would
        // cover the row's background.
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(cell.adjusted(0, 0, -1, -1));
        grid.GetCells(col, FRowIndex).Print(canvas, cell.adjusted(1, 1, -1, -1));
        left += width;
    }
    painter.end();
    FImage = QPixmap::fromImage(image);
    return FImage;
}
