#pragma once
// Ranges of the designer's drag and drop: inclusive rectangles of cell
// indexes as the template model keeps them, the grid's merged regions read
// without making cells, and the grid's QRect ranges converted.

#include "GxCell.h"
#include "GxCustomGrid.h"
#include "Rect.h"
#include "Unions.h"

#include <QtCore/QRect>

#include <utility>

namespace orvidrag {

inline QRect ToQRect(const plat::TRect &ARange)
{
    return QRect(QPoint(ARange.Left, ARange.Top), QPoint(ARange.Right, ARange.Bottom));
}

inline plat::TRect ToRect(const QRect &ARange)
{
    return {ARange.left(), ARange.top(), ARange.right(), ARange.bottom()};
}

// Right below Left, or Bottom below Top, swapped.
inline plat::TRect Normalized(plat::TRect ARange)
{
    if (ARange.Right < ARange.Left)
        std::swap(ARange.Left, ARange.Right);
    if (ARange.Bottom < ARange.Top)
        std::swap(ARange.Top, ARange.Bottom);
    return ARange;
}

// The merged region that covers the cell, or the cell alone.
inline QRect CellArea(const TGxCustomGrid &AGrid, int ACol, int ARow)
{
    TGxCell *cell = nullptr;
    if (AGrid.SeekCell(ACol, ARow, cell) && cell->Union())
        return cell->Union()->RangeRect();
    return QRect(ACol, ARow, 1, 1);
}

// Splits every merged region lying inside the range.
inline void SplitInside(TGxCustomGrid &AGrid, const plat::TRect &ARange)
{
    for (const QRect &region : AGrid.Unions().GetRangeList(ToQRect(ARange), true))
        AGrid.Split(region);
}

inline bool IsMainCell(const TGxCustomGrid &AGrid, int ACol, int ARow)
{
    return CellArea(AGrid, ACol, ARow).topLeft() == QPoint(ACol, ARow);
}

} // namespace orvidrag
