#include "GxGridRowColCommands.h"

#include "Cells.h"
#include "GxCell.h"
#include "GxCellValueHolder.h"
#include "GxCustomDataGrid.h"
#include "GxCustomGrid.h"
#include "GxGridRowColumn.h"
#include "GxGridStyle.h"
#include "VornSheetPageSetup.h"

#include <algorithm>

namespace GxRowCol {

std::unique_ptr<TGxGridStyle> CopyOwnStyle(TGxStyledHandle *AHandle)
{
    if (!AHandle || !AHandle->HasOwnStyle())
        return nullptr;
    return std::make_unique<TGxGridStyle>(AHandle->Style());
}

void HoldCell(TGxCustomGrid &AGrid, std::int32_t ACol, std::int32_t ARow, TGxGridColRowHolder &AHolder)
{
    TGxCell *cell = nullptr;
    std::unique_ptr<TGxCellValueHolder> holder;
    if (AGrid.SeekCell(ACol, ARow, cell) && TGxCellValueHolder::CheckCreateHolder(*cell, pmPasteNormal, holder))
        AHolder.CellHolderList.push_back(std::move(holder));
}

void RestoreCells(TGxCustomGrid &AGrid, const TGxGridColRowHolder &AHolder)
{
    for (const auto &holder : AHolder.CellHolderList)
        holder->SetCell(AGrid.GetCells(holder->SourceCol(), holder->SourceRow()));
}

// Only as many as exist from AIndex on.
std::int32_t ExistingCount(std::int32_t AIndex, std::int32_t ACount, std::int32_t ATotal)
{
    if (AIndex < 0 || AIndex >= ATotal || ACount <= 0)
        return 0;
    return std::min(ACount, ATotal - AIndex);
}

} // namespace GxRowCol

TGxGridModifyRowColBaseCommand::TGxGridModifyRowColBaseCommand(TGxCustomGrid &AGrid) : TGxGridBaseCommand(AGrid)
{
    if (const auto *dataGrid = dynamic_cast<const TGxCustomDataGrid *>(&AGrid)) {
        FOldPrintRange = std::make_unique<TGxPrintGridRange>();
        FOldPrintRange->Assign(dataGrid->PageSetup().PrintRange());
    }
}

TGxGridModifyRowColBaseCommand::~TGxGridModifyRowColBaseCommand() = default;

void TGxGridModifyRowColBaseCommand::AfterUndo()
{
    TGxGridBaseCommand::AfterUndo();
    if (FOldPrintRange)
        static_cast<TGxCustomDataGrid &>(Grid()).PageSetup().SetPrintRange(*FOldPrintRange);
}


TGxGridInsertRowCommand::TGxGridInsertRowCommand(TGxCustomGrid &AGrid, std::int32_t ARow, std::int32_t ACount,
                                                 bool AInsertAfter)
    : TGxGridModifyRowColBaseCommand(AGrid), FRow(ARow), FCount(ACount), FInsertAfter(AInsertAfter)
{
}

void TGxGridInsertRowCommand::Exec()
{
    Grid().DoInsertRow(FRow, FInsertAfter, FCount);
}

void TGxGridInsertRowCommand::Undo()
{
    Grid().DoDeleteRow(FInsertAfter ? FRow + 1 : FRow, FCount);
}

TGxGridDeleteRowCommand::TGxGridDeleteRowCommand(TGxCustomGrid &AGrid, std::int32_t ARow, std::int32_t ACount)
    : TGxGridModifyRowColBaseCommand(AGrid), FOldRow(ARow),
      FDeletedCount(GxRowCol::ExistingCount(ARow, ACount, AGrid.RowCount()))
{
    for (std::int32_t row = ARow; row < ARow + FDeletedCount; ++row) {
        TGxGridColRowHolder &holder = FOldRows.emplace_back();
        const TGqGridRow *storage = AGrid.CellStorage().RowIfAny(row);
        holder.Style = GxRowCol::CopyOwnStyle(storage ? storage->RowObjectIfAny() : nullptr);
        holder.Size = storage ? storage->SavedHeight() : AGrid.DefaultRowHeight();
        holder.Visible = AGrid.GetRowVisible(row);
        for (std::int32_t col = 0; col < AGrid.ColCount(); ++col)
            GxRowCol::HoldCell(AGrid, col, row, holder);
    }
}

TGxGridDeleteRowCommand::~TGxGridDeleteRowCommand() = default;

void TGxGridDeleteRowCommand::Exec()
{
    Grid().DoDeleteRow(FOldRow, FDeletedCount);
}

void TGxGridDeleteRowCommand::Undo()
{
    TGxCustomGrid &grid = Grid();
    grid.DoInsertRow(FOldRow, false, FDeletedCount);
    grid.BeginUpdate();
    std::int32_t row = FOldRow;
    for (const TGxGridColRowHolder &holder : FOldRows) {
        if (holder.Style)
            grid.GetRowObject(row).SetStyle(*holder.Style);
        grid.SetRowHeights(row, holder.Size);
        grid.SetRowVisible(row, holder.Visible);
        GxRowCol::RestoreCells(grid, holder);
        ++row;
    }
    grid.EndUpdate();
}

TGxGridInsertColCommand::TGxGridInsertColCommand(TGxCustomGrid &AGrid, std::int32_t ACol, std::int32_t ACount)
    : TGxGridModifyRowColBaseCommand(AGrid), FCol(ACol), FCount(ACount)
{
}

void TGxGridInsertColCommand::Exec()
{
    Grid().DoInsertCol(FCol, FCount);
}

void TGxGridInsertColCommand::Undo()
{
    Grid().DoDeleteCol(FCol, FCount);
}

TGxGridDeleteColCommand::TGxGridDeleteColCommand(TGxCustomGrid &AGrid, std::int32_t ACol, std::int32_t ACount)
    : TGxGridModifyRowColBaseCommand(AGrid), FCol(ACol), FCount(GxRowCol::ExistingCount(ACol, ACount, AGrid.ColCount()))
{
    for (std::int32_t col = ACol; col < ACol + FCount; ++col) {
        TGxGridColRowHolder &holder = FOldColList.emplace_back();
        TGxGridColumn *column = AGrid.ColumnIfAny(col);
        holder.Style = GxRowCol::CopyOwnStyle(column);
        holder.Visible = !column || column->Visible();
        holder.Size = AGrid.ColWidths().SavedWidth(col);
        if (column) {
            holder.Name = column->ColName;
            holder.Tag = column->Tag;
        }
        for (std::int32_t row = 0; row < AGrid.RowCount(); ++row)
            GxRowCol::HoldCell(AGrid, col, row, holder);
    }
}

TGxGridDeleteColCommand::~TGxGridDeleteColCommand() = default;

void TGxGridDeleteColCommand::Exec()
{
    Grid().DoDeleteCol(FCol, FCount);
}

void TGxGridDeleteColCommand::Undo()
{
    TGxCustomGrid &grid = Grid();
    grid.DoInsertCol(FCol, FCount);
    grid.BeginUpdate();
    std::int32_t col = FCol;
    for (const TGxGridColRowHolder &holder : FOldColList) {
        TGxGridColumn &column = grid.GetColumns(col);
        if (holder.Style)
            column.SetStyle(*holder.Style);
        grid.SetColWidths(col, holder.Size);
        grid.SetColVisible(col, holder.Visible);
        column.ColName = holder.Name;
        column.Tag = holder.Tag;
        GxRowCol::RestoreCells(grid, holder);
        ++col;
    }
    grid.EndUpdate();
}
