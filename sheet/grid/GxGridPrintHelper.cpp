/*
 * Prints one range of grid cells onto a page and then the floating shapes over it. PaintForPrint
 * puts the grid in its printing state, hooks the grid's own custom drawing into a helper and runs
 * Execute, which walks the range twice through ForAll, first for contents and then for borders.
 * Grid indexes pick the cells while page indexes pick the pixel edges, so both must describe the
 * same range.
 */
#include "GxGridPrintHelper.h"

#include "GxCanvas.h"
#include "GxCell.h"
#include "GxCellBorders.h"
#include "GxGridPaint_p.h"
#include "GxGridShapes.h"
#include "GxGridStyle.h"
#include "Screen.h"

#include <QtGui/QPainter>
#include <QtGui/QPen>

TGxGridPrintHelper::TGxGridPrintHelper(TGxCustomGrid &AGrid, TGxGridPrintInfo &APrintInfo)
    : FGrid(AGrid), FPrintInfo(APrintInfo)
{
}

void TGxGridPrintHelper::Execute()
{
    // A cell's fill starts on its left and top grid lines, which it shares with its neighbours.
    // Borders drawn in this pass would be painted over by the next cell's fill, hence a second
    // pass.
    ForAll([this](TGxCanvas &ACanvas, TGxCell &ACell, const QRect &, const QRect &AUnion) {
        PrintCellContent(ACanvas, ACell, AUnion);
    });
    ForAll([this](TGxCanvas &ACanvas, TGxCell &ACell, const QRect &, const QRect &AUnion) {
        PrintCellBorders(ACanvas, ACell, AUnion);
    });
    PaintShapes();
}

void TGxGridPrintHelper::ForAll(const TGxPaintCellProc &AProc)
{
    const TGxPrintRangeData &range = *FPrintInfo.PrintRange;
    TGxCanvas canvas(*FPrintInfo.Canvas);
    // Fonts carry the zoom in their resolution: 600 dpi at 50 percent gives 300.
    canvas.FontPixelsPerInch = GxMulDiv(FPrintInfo.ReportPixelsPerInchX, FPrintInfo.Zoom, 100);
    // Scratch cells die with this object at the end of the pass, so AProc must not keep a
    // reference to one.
    TGxScratchCells cells(FGrid);
    const auto &cols = FPrintInfo.ColSizes;
    const auto &rows = FPrintInfo.RowSizes;
    for (std::int32_t r = range.PageRow; r < range.PageRow + range.RowCount; ++r)
        for (std::int32_t c = range.PageCol; c < range.PageCol + range.ColCount; ++c) {
            // Both indexes advance together: with GridCol 5 and PageCol 1, page column 2 shows
            // grid column 6.
            TGxCell &cell = cells.At(range.GridCol + c - range.PageCol, range.GridRow + r - range.PageRow);
            const QRect rect(QPoint(cols[std::size_t(c)], rows[std::size_t(r)]),
                             QPoint(cols[std::size_t(c) + 1], rows[std::size_t(r) + 1]));
            AProc(canvas, cell, rect, rect);
        }
}

void TGxGridPrintHelper::PaintShapes()
{
    const TGxPrintRangeData &range = *FPrintInfo.PrintRange;
    const auto &cols = FPrintInfo.ColSizes;
    const auto &rows = FPrintInfo.RowSizes;
    // The same range in grid pixels and then in page pixels, each up to its closing line. That
    // line is entry PageCol + ColCount, so the size lists need one entry more than there are
    // columns or rows.
    const QRect grid(QPoint(FGrid.CalcLeft(range.GridCol), FGrid.CalcTop(range.GridRow)),
                     QPoint(FGrid.CalcLeft(range.GridCol + range.ColCount), FGrid.CalcTop(range.GridRow + range.RowCount)));
    const QRect page(QPoint(cols[std::size_t(range.PageCol)], rows[std::size_t(range.PageRow)]),
                     QPoint(cols[std::size_t(range.PageCol + range.ColCount)], rows[std::size_t(range.PageRow + range.RowCount)]));
    for (std::int32_t i = 0; i < FGrid.ShapeCount(); ++i)
        if (const auto shape = FGrid.GetShapes(i))
            shape->Print(*FPrintInfo.Canvas, grid, page);
}

bool TGxGridPrintHelper::Printable(const TGxCell &ACell) const
{
    return FPrintInfo.IsPreview || !ACell.GetRealStyle(uaOptions).NotPrint();
}

void TGxGridPrintHelper::PrintCellContent(TGxCanvas &ACanvas, TGxCell &ACell, const QRect &AUnionRect)
{
    if (!Printable(ACell))
        return;
    QPainter &painter = ACanvas.Painter();
    const TColor color = ACell.GetColor();
    // With lines at 0 and 80 the fill covers pixels 0 to 79, because right() is inclusive.
    if (color != FGrid.Color() && !FPrintInfo.IsMonochrome)
        painter.fillRect(AUnionRect.adjusted(0, 0, -1, -1), plat::ToQColor(color));
    if (FPrintInfo.GridLineWidth > 0) {
        painter.setPen(QPen(Qt::black, FPrintInfo.GridLineWidth));
        painter.setBrush(Qt::NoBrush);
        // drawRect strokes one pixel beyond right() and bottom(), so the shrunk rectangle lands on
        // the lines themselves.
        painter.drawRect(AUnionRect.adjusted(0, 0, -1, -1));
    }
    const std::int32_t inset = FPrintInfo.ReportPixelsPerInchX == FPrintInfo.ScreenPixelsPerInchX
                                   ? 1
                                   : GxMulDiv(1, FPrintInfo.ReportPixelsPerInchX, FPrintInfo.ScreenPixelsPerInchX);
    QRect rect(QPoint(AUnionRect.left() + inset, AUnionRect.top() + inset),
               QPoint(AUnionRect.right() - 1, AUnionRect.bottom() - 1));
    QPoint coord = ACell.Coord();
    // The handler gets rect by reference, so a change it makes here reaches Print and the later
    // stage.
    if (!OnCustomDrawCell || OnCustomDrawCell(ACanvas, rect, coord, cdPrePaint))
        ACell.Print(ACanvas, rect);
    if (OnCustomDrawCell)
        OnCustomDrawCell(ACanvas, rect, coord, cdPostPaint);
}

void TGxGridPrintHelper::PrintCellBorders(TGxCanvas &ACanvas, TGxCell &ACell, const QRect &AUnionRect)
{
    if (Printable(ACell))
        PaintCellBorders(ACanvas.Painter(), ACell, ACell.GetRealStyle(uaBorder), AUnionRect, FGrid.GridLineColor(),
                         ACanvas.FontPixelsPerInch);
}

void TGxCustomGrid::PaintForPrint(TGxGridPrintInfo &AInfo)
{
    const TGridState oldState = FGridState;
    FGridState = gsPrinting;
    FReportPixelsPerInchX = AInfo.ReportPixelsPerInchX;
    FScreenPixelsPerInchX = AInfo.ScreenPixelsPerInchX;
    FReportPrintZoom = AInfo.Zoom;
    TGxGridPrintHelper helper(*this, AInfo);
    helper.OnCustomDrawCell = [this](TGxCanvas &ACanvas, QRect &ARect, QPoint &ACoord, TGqCustomDrawStage AStage) {
        return DoDrawCell(ACanvas, ARect, AStage, ACoord);
    };
    try {
        helper.Execute();
    } catch (...) {
        // The state must be put back on a throw too, or the grid would stay in gsPrinting.
        FGridState = oldState;
        throw;
    }
    FGridState = oldState;
}
