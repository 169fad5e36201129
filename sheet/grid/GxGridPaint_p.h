#pragma once
// The painting of one viewport paint event, step by step; a grid makes one
// per paint. Scratch cells and rows it makes for absent positions live as
// long as it does.

#include "Cells.h"
#include "GxCustomGrid.h"

#include <QtCore/QPoint>
#include <QtCore/QRect>
#include <QtGui/QRegion>

#include <functional>
#include <memory>
#include <vector>

class QPaintDevice;

// The cells painting and printing draw: stored ones, or scratch cells of
// the registered kind for absent positions, which live as long as this.
// In delayed-load mode client cells are made (loading needs them).
class TGxScratchCells
{
public:
    explicit TGxScratchCells(TGxCustomGrid &AGrid) : FGrid(AGrid) {}
    ~TGxScratchCells();
    TGxCell &At(std::int32_t ACol, std::int32_t ARow);

private:
    TGxCustomGrid &FGrid;
    std::vector<std::unique_ptr<TGqGridRow>> FRows;
    std::vector<std::unique_ptr<TGxCell>> FCells;
};

enum class TGxPaneKind { Client, HeaderRows, HeaderCols, Corner };

class TUnion;

// A merged region met by a pane, with its pixels measured in that pane.
struct TGxPaintRegion
{
    const TUnion *Union;
    QRect View; // from its left and top grid lines to the pixel before its right and bottom ones
};

struct TGxPane
{
    TGxPaneKind Kind = TGxPaneKind::Client;
    QRect Bounds;  // the pane's pixels, its right and bottom edges excluded
    QRect Pixels;  // the part painted: Bounds with its edges, within the update rectangle
    QRect Range;   // the cells under Pixels, inclusive
    std::vector<int> ColLefts; // the left pixel of each column of Range, then one past the last
    std::vector<int> RowTops;
    std::vector<TGxCell *> Cells; // by row, then column; null for hidden positions
    std::vector<TGxPaintRegion> Regions;
    QPoint Start, Base; // the first cell of the pane and its pixel
};

class TGxGridPainter
{
public:
    explicit TGxGridPainter(TGxCustomGrid &AGrid);
    ~TGxGridPainter();

    void Paint(QPaintDevice &ADevice, const QRegion &ARegion);

private:
    std::vector<QRect> UpdateRects(const QRegion &ARegion) const;
    QRect SnapRectToCells(const QRect &ARect) const;
    void PaintUpdateRect(TGxCanvas &ACanvas, const QRect &AUpdate);
    void PaintCellPanes(TGxCanvas &ACanvas);
    void PaintHeaderStrips(TGxCanvas &ACanvas);
    void PaintCorner(TGxCanvas &ACanvas);
    void PaintSurroundings(QPainter &APainter);
    void PaintPageFrame(QPainter &APainter);
    void DrawFrozenLine(QPainter &APainter, bool AHorz, int AFrom, int ATo);
    void PaintPane(TGxCanvas &ACanvas, TGxPaneKind AKind, const QRect &APane, const QPoint &AStart,
                   const QPoint &ABase);
    std::vector<int> Positions(bool ARows, int AFirst, int ALast, int AStart, int ABase) const;
    void CollectCells(TGxPane &APane);
    void CollectMergedRegions(TGxPane &APane) const;
    std::vector<QRect> MergedInteriors(const TGxPane &APane) const;
    void DrawMergedRegion(TGxCanvas &ACanvas, const TGxPane &APane, const TGxPaintRegion &ARegion);
    void DrawContent(TGxCanvas &ACanvas, TGxCell &ACell, const QRect &ARect, bool AClient);
    void PaintClientPane(TGxCanvas &ACanvas, const TGxPane &APane);
    void PaintHeaderPane(TGxCanvas &ACanvas, const TGxPane &APane);
    QRect CellRect(const TGxPane &APane, int ACol, int ARow) const;
    TColor BackgroundOf(const TGxCell &ACell, bool AMerged) const;
    void FillBackground(QPainter &APainter, const TGxCell &ACell, const QRect &ARect, bool AHeader, bool AMerged) const;
    void PaintHeaderBackground(QPainter &APainter, const TGxCell &ACell, const QRect &ARect) const;
    void DrawCellBackgrounds(QPainter &APainter, const TGxPane &APane);
    void DrawCellContents(TGxCanvas &ACanvas, const TGxPane &APane);
    static void DrawCommentMarker(QPainter &APainter, const QRect &ARect);
    void DrawCellBorders(QPainter &APainter, const TGxPane &APane, TColor ADefaultColor);
    int FontPixelsPerInch() const;
    // Every visible cell with the pixels between its grid lines; cells of
    // merged regions only with AWithMerged.
    void ForVisibleCells(const TGxPane &APane, const std::function<void(TGxCell &, const QRect &)> &AProc,
                         bool AWithMerged = false);
    void DrawGridLines(QPainter &APainter, const TGxPane &APane, TColor AColor);
    void DrawHeaderHighlightLines(QPainter &APainter, const TGxPane &APane);
    void DrawMovingBar(QPainter &APainter, const TGxPane &APane);

    TGxCustomGrid &FGrid;
    QRect FCells;   // the visible cell area
    QPoint FLock;   // where the frozen part ends
    QRect FClient;
    QRect FUpdate;
    TGxScratchCells FScratch{FGrid};
};
