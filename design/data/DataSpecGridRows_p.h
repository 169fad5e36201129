#pragma once
// Row commands that the data interface designers' grids share: row 0 holds
// the titles, rows from 1 on the items.

#include "GxCustomDataGrid.h"

#include <QtCore/QPoint>

#include <algorithm>
#include <functional>

namespace DataSpecGridRows {

// Deletes the current item row, keeping the current row within the grid.
inline void DeleteCurrentRow(TVornDataGrid &AGrid)
{
    const int row = AGrid.CurRow();
    if (row >= 1 && row < AGrid.RowCount())
        AGrid.DeleteRow(row, 1);
    if (AGrid.CurRow() >= AGrid.RowCount())
        AGrid.ChangeCurrent(QPoint(AGrid.CurCol(), AGrid.RowCount() - 1), true, true);
}

// ADelta -1 moves the current row up, 1 down; only among more than one item
// and not past either end.
inline void MoveCurrentRow(TVornDataGrid &AGrid, int ADelta)
{
    const int row = AGrid.CurRow();
    const int target = row + ADelta;
    if (AGrid.RowCount() <= 2 || row < 1 || target < 1 || target >= AGrid.RowCount())
        return;
    AGrid.ExchangeRow(row, target);
    AGrid.ChangeCurrent(QPoint(AGrid.CurCol(), target), true, true);
}

// Inserts an item row at the current one (at row 1 above the titles' row).
inline void InsertAtCurrentRow(TVornDataGrid &AGrid)
{
    AGrid.InsertRow(std::max(1, AGrid.CurRow()), 1, false);
}

// The item rows that AIsFlagged marks are painted in alternating colours:
// 16772846 on odd rows, 16768479 on even ones.
inline void PaintFlaggedRows(TVornDataGrid &AGrid, std::function<bool(int ARow)> AIsFlagged)
{
    AGrid.OnCellGetColor = [AIsFlagged](TGxCustomGrid *AOwner, const QPoint &ACoord, TColor &AColor) {
        if (ACoord.x() >= AOwner->FixedColCount() && ACoord.y() >= 1 && AIsFlagged(ACoord.y()))
            AColor = ACoord.y() % 2 ? 16772846 : 16768479;
    };
}

} // namespace DataSpecGridRows
