#pragma once
// A small sheet for the title dialogs and overlays: 5 columns (1 fixed),
// 8 rows of which ATitleRows are title rows; title cell (c, r) reads
// "t<c>.<r>" and data cell (c, r) "d<c>.<r>".

#include "GxCell.h"
#include "GxCustomDataGrid.h"
#include "SheetRegistration.h"

#include <QtCore/QString>

#include <memory>

namespace titletest {

inline QString CellText(TGxCustomGrid &AGrid, int ACol, int ARow)
{
    TGxCell *cell = nullptr;
    return AGrid.SeekCell(ACol, ARow, cell) ? cell->GetText() : QString();
}

inline std::unique_ptr<TVornDataGrid> MakeSheet(int ATitleRows = 2)
{
    RegisterSheetClasses();
    auto grid = std::make_unique<TVornDataGrid>();
    grid->SetColCount(5);
    grid->SetRowCount(8);
    grid->SetFixedRowCount(ATitleRows);
    grid->SetRowCount(8);
    for (int row = 0; row < grid->RowCount(); ++row)
        for (int col = 1; col < grid->ColCount(); ++col) {
            const bool title = row < ATitleRows;
            const QString kind = title ? QStringLiteral("t") : QStringLiteral("d");
            grid->GetCells(col, row).SetText(kind + QStringLiteral("%1.%2").arg(col).arg(row));
        }
    return grid;
}

} // namespace titletest
