#pragma once
// The marks that show on the designer's sheets where the template's tables
// and fields are bound: red handles at the corners of each filled table's
// area (in its first and last visible columns and rows), a red handle in
// each cell of a single-record table's field, and a green triangle in the
// top-left corner of filled text-like cells inside a table area.
//
// The design view calls DoDrawCell from the cell-paint event of each of its
// design grids; the grid's own drawing stays on and the marks go over it.
// Each paint walks the template's tables and fields without allocating.

#include "OrviTableDrawInfoMap.h"
#include "Rect.h"

#include <QtCore/QPoint>
#include <QtCore/QRect>

#include <cstdint>

class QPainter;
class TGxCanvas;
class TGxCustomGrid;
enum TGqCustomDrawStage : std::uint8_t;
class TOrviFormGridManager;
class TOrviTableMap;
class TOrviUserTemplate;

class TOrviTableMarkPainter
{
public:
    // The template and the form's grids are borrowed.
    TOrviTableMarkPainter(const TOrviUserTemplate *ATemplate, const TOrviFormGridManager *AGridList);
    // Another template (or layout) in the same view.
    void Init(const TOrviUserTemplate *ATemplate, const TOrviFormGridManager *AGridList);

    // A grid's OnDrawCell: default drawing on, the marks after it.
    void DoDrawCell(TGxCustomGrid *Sender, TGxCanvas &ACanvas, const QRect &ARect, const QPoint &ACoord,
                    TGqCustomDrawStage AStage, bool &ADefaultDraw);
    void DrawCell(TGxCustomGrid &AGrid, QPainter &ACanvas, const QRect &ARect, const QPoint &ACoord);

    const TOrviTableDrawInfoMap &TableDrawInfoBuffer() const { return FTableDrawInfoBuffer; }

private:
    // A field of the single-record table at the cell, on this grid.
    void DrawFieldHandle(const TOrviTableMap &ATable, TGxCustomGrid &AGrid, QPainter &ACanvas, const QRect &ARect,
                         const QPoint &ACoord) const;
    void DrawArea(TGxCustomGrid &AGrid, QPainter &ACanvas, const QRect &ARect, const QPoint &ACoord,
                  const plat::TRect &AArea, TOrviDrawInfoItem *ADrawInfo) const;
    void DrawCrossTable(const TOrviTableMap &ATable, TGxCustomGrid &AGrid, QPainter &ACanvas, const QRect &ARect,
                        const QPoint &ACoord) const;

    const TOrviUserTemplate *FTemplate;
    const TOrviFormGridManager *FGridList;
    TOrviTableDrawInfoMap FTableDrawInfoBuffer;
};
