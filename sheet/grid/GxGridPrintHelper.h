#pragma once
// Paints a range of grid cells onto a printer or preview page: contents of
// every cell first, then all borders, then the floating shapes. Page
// positions come from the caller; cells are never created for it.

#include "GxCustomGrid.h"
#include "GxPrintRangeData.h"

#include <QtCore/QPoint>
#include <QtCore/QRect>

#include <functional>
#include <vector>

class QPainter;
class TGxCanvas;
class TGxCell;

struct TGxGridPrintInfo
{
    QPainter *Canvas = nullptr;
    TGxPrintRangeData *PrintRange = nullptr;
    // Pixel positions on the page: entry i is the left (top) edge of page
    // column (row) i, entry i + 1 its right (bottom) edge.
    std::vector<std::int32_t> ColSizes;
    std::vector<std::int32_t> RowSizes;
    std::int32_t GridLineWidth = 0;
    std::int32_t ScreenPixelsPerInchX = 96;
    std::int32_t ReportPixelsPerInchX = 96;
    std::int32_t Zoom = 100;
    bool IsPreview = false;
    bool IsMonochrome = false;
};

// Answers whether the cell prints itself at this stage.
using TGxCustomDrawCellFunc = std::function<bool(TGxCanvas &, QRect &, QPoint &, TGqCustomDrawStage)>;

class TGxGridPrintHelper
{
public:
    using TGxPaintCellProc = std::function<void(TGxCanvas &, TGxCell &, const QRect &ACellRect, const QRect &AUnionRect)>;

    TGxGridPrintHelper(TGxCustomGrid &AGrid, TGxGridPrintInfo &APrintInfo);

    void Execute();
    // Every cell of the printed range, row by row; rectangles hold the
    // page pixels of the cell's grid lines (left(), right() are lines).
    void ForAll(const TGxPaintCellProc &AProc);
    // Every floating shape prints the printed range's part of itself.
    void PaintShapes();

    TGxCustomDrawCellFunc OnCustomDrawCell;

private:
    bool Printable(const TGxCell &ACell) const;
    void PrintCellContent(TGxCanvas &ACanvas, TGxCell &ACell, const QRect &AUnionRect);
    void PrintCellBorders(TGxCanvas &ACanvas, TGxCell &ACell, const QRect &AUnionRect);

    TGxCustomGrid &FGrid;
    TGxGridPrintInfo &FPrintInfo;
};
