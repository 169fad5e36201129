#pragma once
// What a drag of the grid carries: a header column or row on its way to
// another place, each with the picture shown under the pointer (built once
// for the drag), and the selection on its way to another grid, with the
// target the receiving grid computes. The grid makes them when a drag
// starts (DoStartDrag).

#include "DragSession.h"

#include <QtCore/QRect>

#include <cstdint>

class TGxCustomGrid;

class TGxGridBaseDragObject : public plat::TDragObject
{
public:
    explicit TGxGridBaseDragObject(TGxCustomGrid &AGrid) : FGrid(AGrid) {}
    TGxCustomGrid &Grid() const { return FGrid; }
    // A drop handler did the drop itself.
    bool Handled() const { return FHandled; }
    void SetHandled(bool AValue) { FHandled = AValue; }

private:
    TGxCustomGrid &FGrid;
    bool FHandled = false;
};

// The current column's header, dragged from the last header row.
class TGxGridColDragObject : public TGxGridBaseDragObject
{
public:
    // AMouse: the viewport point the drag started from.
    TGxGridColDragObject(TGxCustomGrid &AGrid, std::int32_t AColIndex, const QPoint &AMouse);
    std::int32_t ColIndex() const { return FColIndex; }
    // The header cell in the last header row at its view size; the pointer
    // holds it where it was pressed.
    QPixmap DragImage(QPoint &AHotSpot) override;

private:
    std::int32_t FColIndex;
    QPoint FMouse;
    QPixmap FImage;
};

// Whole rows dragged by their header.
class TGxGridRowDragObject : public TGxGridBaseDragObject
{
public:
    TGxGridRowDragObject(TGxCustomGrid &AGrid, std::int32_t ARowIndex, std::int32_t ACount);
    std::int32_t RowIndex() const { return FRowIndex; }
    std::int32_t Count() const { return FCount; }
    // The row's cells side by side as wide as the view, held at the top left.
    QPixmap DragImage(QPoint &AHotSpot) override;

private:
    std::int32_t FRowIndex;
    std::int32_t FCount;
    QPixmap FImage;
};

class TGxGridSelectionDragObject : public TGxGridBaseDragObject
{
public:
    TGxGridSelectionDragObject(TGxCustomGrid &AGrid, const QRect &ARange, const QRect &ADragBoundsOffset)
        : TGxGridBaseDragObject(AGrid), FRange(ARange), FDragBoundsOffset(ADragBoundsOffset)
    {
    }
    QRect RangeRect() const { return FRange; }
    QRect DragBoundsOffset() const { return FDragBoundsOffset; }
    QRect TargetRange() const { return FTargetRange; }
    void SetTargetRange(const QRect &AValue) { FTargetRange = AValue; }

private:
    QRect FRange;
    QRect FDragBoundsOffset;
    QRect FTargetRange;
};
