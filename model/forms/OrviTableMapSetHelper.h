#pragma once
// Keeps the placement of a template's tables and fields on the form's grids
// consistent while the template is designed. A table or field is bound to a
// grid by the grid's name: a filled table (any fill direction but none)
// carries the grid name and its fields none; in a table of direction none
// each placed field carries its own.

#include "Rect.h"

#include <QtCore/QString>

#include <cstdint>

class TGxCell;
class TGxCustomDataGrid;
class TGxCustomGrid;
class TOrviFieldMap;
class TOrviFormGridManager;
class TOrviTableMap;

class TOrviTableMapSetHelper
{
public:
    TOrviTableMapSetHelper() = delete;

    // Binds the table (filled) or its fields (direction none) to the
    // manager's grids by name; a name the manager has no grid for, or no
    // manager, leaves the grid name empty.
    static void FixedupTableMapGrid(TOrviTableMap &ATable, const TOrviFormGridManager *AGridList);
    // The grid name of the field's cell: empty when its column or row is -1;
    // the table's for a filled table, else the field's own.
    static QString FindFieldGridName(const TOrviTableMap &ATable, const TOrviFieldMap &AField);
    // The manager's grid of that name; none without a manager.
    static TGxCustomDataGrid *FindFieldGrid(const TOrviTableMap &ATable, const TOrviFieldMap &AField,
                                            const TOrviFormGridManager *AGridList);
    // The cell that shows a field of a non-cross table: (column, row) for a
    // single-record table, (column, range top) for a vertical one, (range
    // left, row) for a horizontal one; none for a cross table or a field
    // without a grid.
    static TGxCell *FindFieldMapedGridCell(const TOrviTableMap &ATable, const TOrviFieldMap &AField,
                                           const TOrviFormGridManager *AGridList);
    // "B3" of the field's own column and row, or of the given ones, on its
    // grid; empty without a grid or when both are -1.
    static QString GetCellRefName(const TOrviTableMap &ATable, const TOrviFieldMap &AField,
                                  const TOrviFormGridManager *AGridList);
    static QString GetCellRefName(const TOrviTableMap &ATable, const TOrviFieldMap &AField,
                                  const TOrviFormGridManager *AGridList, std::int32_t ARow, std::int32_t ACol);
    // Selects the cells the field fills on its grid: its cell (single
    // record), its column (vertical) or row (horizontal) across the range,
    // a cross table's title row or column across the range, or the whole
    // range for its value field. Nothing without a grid.
    static void SelectFieldArea(const TOrviTableMap &ATable, const TOrviFieldMap &AField,
                                const TOrviFormGridManager *AGridList);
    // Filled table: the table is on the grid; otherwise some field is.
    static bool IsMatchGrid(const TOrviTableMap &ATable, const QString &AGridName);
    static bool IsMatchGrid(const TOrviTableMap &ATable, const TOrviFieldMap &AField, const QString &AGridName);
    // Empty without a grid or for column -1.
    static QString GetColRefName(const TGxCustomGrid *AGrid, std::int32_t ACol);
    // The first non-fixed column whose reference name is ARefName (trimmed,
    // any case); -1 without a grid or name, or when no column has it.
    static std::int32_t GetRefNameCol(const TGxCustomGrid *AGrid, const QString &ARefName);
    // Recomputes a vertical or horizontal table's range from its visible
    // fields, widened over the merged cell at its far edge on AGrid.
    static void AjustTableMapGridArea(TOrviTableMap &ATable, const TGxCustomGrid *AGrid);
    // Snaps the placed fields of a non-cross table on AGrid to the main
    // cells of the merged regions they lie in (a vertical table's at its
    // range top; a single-record table's fields without a position lose
    // their grid), then recomputes the range. Nothing for a cross table.
    static void AjustFieldBindGridArea(TOrviTableMap &ATable, const TGxCustomGrid *AGrid);
    // A free column (row) for a new column (row) title of a cross table;
    // raise "数据表[<caption>]不是交叉表" for any other table.
    static std::int32_t GetCrossTableFreeTitleCol(const TOrviTableMap &ATable);
    static std::int32_t GetCrossTableFreeTitleRow(const TOrviTableMap &ATable);
};
