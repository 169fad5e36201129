#pragma once
// Fills a data grid with the rows of a data spec's data table (list-select
// dialogs and their chosen rows, query statistics): the columns from the
// table map in the user's saved layout of the list's file tag (habit kind
// "data spec list"), and each filled grid row bound in its Data word.
// Here a row holds a binding of the bind-info center given to the filler
// (record id the row's object id, order 1.0); kinds of the filler bind
// rows their own way. Main thread only.

#include "OrviGridFiller.h"

class IOrviSessionInfo;
class TOrviBindInfoCenter;

class TOrviGridListFiller : public TOrviGridFiller
{
public:
    // Borrowed; none binds no row.
    void InitFiller(TOrviBindInfoCenter *ABindRecInfoCenter) { FBindRecInfoCenter = ABindRecInfoCenter; }
    // True: UpdateFillData builds the columns first.
    bool IsPraseColumn() const { return FIsPraseColumn; }
    void SetIsPraseColumn(bool AValue) { FIsPraseColumn = AValue; }

    // The columns from the table map, in the user's layout of AFileTag for
    // a grid with one fixed row; the picture and file columns hidden.
    void InitGridColmuns(IOrviSessionInfo &ASessionInfo, const QString &AFileTag, TOrviTableMap &ATableMap,
                         TGxCustomDataGrid &ALoadGrid, bool IgnoreHabitVisible);
    // Replaces the grid's rows by the table's, from the table map's grid
    // range top (below the fixed rows when that is negative).
    void UpdateFillData(IOrviSessionInfo &ASessionInfo, const QString &AFileTag, TOrviTableMap &ATableMap,
                        TOrviDataTable &ADataTable, TGxCustomDataGrid &ALoadGrid, bool IgnoreHabitVisible);
    // One row after the grid's last, showing ADataRow of the table.
    // Nothing without a row or for a table without rows.
    void AppendRenderData(TOrviTableMap &ATableMap, TOrviDataTable &ADataTable, TOrviDataRow *ADataRow,
                          TGxCustomDataGrid &ALoadGrid);

protected:
    virtual void BindGridRow(TGxCustomGrid &AGrid, std::int32_t AGridRow, int AObjIdColIndex, TOrviDataRow &ADataRow);

private:
    void FillGridRow(TGxCustomDataGrid &AGrid, std::int32_t AGridRow, TOrviTableMap &ATableMap,
                     TOrviDataTable &ADataTable, TOrviDataRow &ADataRow, const TOrviFieldColumnMap &AMap);

    TOrviBindInfoCenter *FBindRecInfoCenter = nullptr;
    bool FIsPraseColumn = true;
};
