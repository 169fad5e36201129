/*
 * Applies changes to a column's settings and carries their effects over to the owning data grid. A
 * new cell kind is checked with the grid, stored, entered in the grid's table of cell classes and
 * may bring a format to the column's style. Titles are not stored here but read from and written
 * to the header cell, while a changed formula only marks the grid's column formulas for a later
 * rebuild. Setting a sort type walks the grid's other columns so that one marker at most remains.
 */
#include "GxDataGridColumn.h"

#include "CellClassManager.h"
#include "FormatSettings.h"
#include "GxCell.h"
#include "GxCustomDataGrid.h"
#include "GxGridStyle.h"

TGxDataGridColumn::TGxDataGridColumn(TGxCustomDataGrid &AGrid, std::int32_t AColIndex) : TGxGridColumn(AGrid, AColIndex)
{
}

TGxCustomDataGrid &TGxDataGridColumn::DataGrid() const
{
    return static_cast<TGxCustomDataGrid &>(Grid());
}

void TGxDataGridColumn::SetCellType(TGxCellType AValue)
{
    TGxCustomDataGrid &grid = DataGrid();
    // Row -1 is passed because the question concerns the column as a whole, not one of its cells.
    if (!grid.CanSetCellType(ColIndex(), -1, AValue))
        return;
    // A kind without a registered class is refused before FCellType changes, so the field and the
    // grid's class table stay in step. cellDefault needs no class, as it clears the column's entry
    // instead.
    if (AValue != cellDefault && !TGxCellTypeManager::CellClass(AValue))
        return;
    FCellType = AValue;
    if (AValue == cellDefault) {
        grid.CellClass().ClearCol(ColIndex());
        return;
    }
    grid.CellClass().SetColCellClass(ColIndex(), *TGxCellTypeManager::CellClass(AValue));
    const QString format = DefaultFormatOf(AValue);
    // A format already present on the style wins over the kind's default.
    if (!format.isEmpty() && Style().FormatString().isEmpty())
        Style().SetFormatString(format);
}

QString TGxDataGridColumn::DefaultFormatOf(TGxCellType AType)
{
    if (AType == cellCalendar)
        return plat::FormatSettings::Current().ShortDateFormat;
    if (AType == cellCalendarTime)
        return QStringLiteral("yyyy-mm-dd hh:mm:ss");
    return {};
}

QStringList &TGxDataGridColumn::CellItems()
{
    if (!FCellItems)
        FCellItems = std::make_unique<QStringList>();
    return *FCellItems;
}

void TGxDataGridColumn::SetCellItems(const QStringList *AValue)
{
    if (!AValue)
        FCellItems.reset();
    else
        CellItems() = *AValue;
}

QString TGxDataGridColumn::Title() const
{
    TGxCustomDataGrid &grid = DataGrid();
    // Row indexes start at 0, so with two fixed rows the title sits in row 1.
    QPoint coord(ColIndex(), grid.FixedRowCount() - 1);
    grid.ReCalcCoord(coord);
    return grid.GetCells(coord.x(), coord.y()).GetText();
}

void TGxDataGridColumn::SetTitle(const QString &AValue)
{
    TGxCustomDataGrid &grid = DataGrid();
    grid.GetCells(ColIndex(), grid.FixedRowCount() - 1).SetText(AValue);
}

void TGxDataGridColumn::SetFormula(const QString &AValue)
{
    if (AValue == FFormula)
        return;
    FFormula = AValue;
    DataGrid().ColumnFormulaModified();
}

void TGxDataGridColumn::SetSortType(TGxColumnSortType AValue)
{
    if (AValue == FSortType)
        return;
    FSortType = AValue;
    TGxCustomDataGrid &grid = DataGrid();
    for (std::int32_t col = 0; col < grid.ColCount(); ++col) {
        auto *other = static_cast<TGxDataGridColumn *>(grid.ColumnIfAny(col));
        // ColumnIfAny can give null for a column without a handle, and such a column has no marker
        // to clear.
        if (!other || other == this || other->FSortType == cstNone)
            continue;
        other->FSortType = cstNone;
        // During a bulk update the marker is still cleared, but the repaint is not requested here.
        if (!grid.IsUpdating())
            grid.InvalidateCell(col, grid.FixedRowCount() - 1);
    }
}
