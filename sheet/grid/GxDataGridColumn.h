#pragma once
// The data grid's column handle: a cell kind for the whole column, list
// items for its list cells, a column formula and a sort marker. The title is
// the text of the column's header cell in the last header row.

#include "GxCellTypes.h"
#include "GxGridRowColumn.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <cstdint>
#include <memory>

class TGxCustomDataGrid;
class TGxGridFormulaItem;

enum TGxColumnSortType : std::uint8_t { cstNone, cstAscending, cstDescending };

class TGxDataGridColumn : public TGxGridColumn
{
public:
    TGxDataGridColumn(TGxCustomDataGrid &AGrid, std::int32_t AColIndex);

    TGxCustomDataGrid &DataGrid() const;
    // The number format a kind brings to a style without one; empty for
    // kinds that bring none.
    static QString DefaultFormatOf(TGxCellType AType);

    TGxCellType CellType() const { return FCellType; }
    // Nothing unless the grid allows the kind for the column; the kind's
    // class then makes the column's cells, and the default formats apply.
    void SetCellType(TGxCellType AValue);
    QString CellTypeName() const { return TGxCellTypeManager::CellTypeName(FCellType); }
    void SetCellTypeName(const QString &AValue) { SetCellType(TGxCellTypeManager::CellTypeByName(AValue)); }
    // Made empty on first read; writing null drops the list.
    QStringList &CellItems();
    void SetCellItems(const QStringList *AValue);
    bool HasCellItems() const { return FCellItems && !FCellItems->isEmpty(); }

    // The header cell of the last header row (its merged region's main cell).
    QString Title() const;
    void SetTitle(const QString &AValue);

    TGxColumnSortType SortType() const { return FSortType; }
    // Every other sorted column loses its marker and its header repaints.
    void SetSortType(TGxColumnSortType AValue);

    QString GetFormula() const override { return FFormula; }
    // A changed text marks the column formulas for rebuilding.
    void SetFormula(const QString &AValue) override;
    bool GetHasFormula() const override { return FFormulaCode != nullptr; }
    TGxGridFormulaItem *FormulaCode() const { return FFormulaCode; }
    void BindFormulaCode(TGxGridFormulaItem *ACode) { FFormulaCode = ACode; }

private:
    TGxCellType FCellType = cellDefault;
    std::unique_ptr<QStringList> FCellItems;
    QString FFormula;
    TGxColumnSortType FSortType = cstNone;
    TGxGridFormulaItem *FFormulaCode = nullptr;
};
