/*
 * Turns a data table into grid rows in two ways: a refill of the whole grid inside an update
 * bracket, and one row added below the last. Both build a field-to-column map first and pass it
 * with each row to FillGridRow, which binds the row and then writes its cells. Only the refill can
 * build the columns, so they must already stand in the grid before a row is appended.
 */
#include "OrviGridListFiller.h"

#include "GxCustomDataGrid.h"
#include "GxGridRowColumn.h"
#include "OrviBindRecInfo.h"
#include "OrviDataRow.h"
#include "OrviDataTable.h"
#include "OrviFieldTypeToCellStyle.h"
#include "OrviGridUpdateBracket.h"
#include "OrviTableMap.h"
#include "OrviUserFormListHabit.h"

#include <algorithm>

namespace {

constexpr double GridListRecOrder = 1.0;

} // namespace

// The order matters: the saved layout is laid over the columns made from the table map, and hiding
// comes last so that it acts on the columns as that layout leaves them.
void TOrviGridListFiller::InitGridColmuns(IOrviSessionInfo &ASessionInfo, const QString &AFileTag,
                                          TOrviTableMap &ATableMap, TGxCustomDataGrid &ALoadGrid,
                                          bool IgnoreHabitVisible)
{
    TOrviFieldTypeToCellStyle::TableMapToGridColumn(ATableMap, ALoadGrid);
    if (ALoadGrid.FixedRowCount() == 1)
        TOrviUserFormListHabit::LoadFormListHabit(ASessionInfo, AFileTag, IgnoreHabitVisible, fhtDataSpecList,
                                                  ALoadGrid, &ATableMap);
    TOrviFillerGridHelper::HideNoFilterColumn(ALoadGrid, ATableMap);
}

void TOrviGridListFiller::UpdateFillData(IOrviSessionInfo &ASessionInfo, const QString &AFileTag,
                                         TOrviTableMap &ATableMap, TOrviDataTable &ADataTable,
                                         TGxCustomDataGrid &ALoadGrid, bool IgnoreHabitVisible)
{
    const TOrviGridUpdateBracket bracket(ALoadGrid);
    TOrviFieldColumnMap map;
    BuildFieldColumnMap(ATableMap, map, ADataTable);
    if (FIsPraseColumn)
        InitGridColmuns(ASessionInfo, AFileTag, ATableMap, ALoadGrid, IgnoreHabitVisible);
    // Cutting back to the fixed rows first drops the old data rows, so the new count does not take
    // them over.
    ALoadGrid.SetRowCount(ALoadGrid.FixedRowCount());
    // With one fixed row, a top of -1 and 3 data rows, start is 1 and the count 4, so rows 1 to 3
    // are filled. The max keeps the fixed rows when the table is empty and the top is 0.
    const std::int32_t start = ATableMap.GridRange.Top < 0 ? ALoadGrid.FixedRowCount() : ATableMap.GridRange.Top;
    ALoadGrid.SetRowCount(std::max(start + ADataTable.GetDataRowCount(), ALoadGrid.FixedRowCount()));
    for (int i = 0; i < ADataTable.GetDataRowCount(); ++i)
        FillGridRow(ALoadGrid, start + i, ATableMap, ADataTable, *ADataTable.DataRows(i), map);
}

void TOrviGridListFiller::AppendRenderData(TOrviTableMap &ATableMap, TOrviDataTable &ADataTable, TOrviDataRow *ADataRow,
                                           TGxCustomDataGrid &ALoadGrid)
{
    if (!ADataRow || ADataTable.GetDataRowCount() == 0)
        return;
    TOrviFieldColumnMap map;
    BuildFieldColumnMap(ATableMap, map, ADataTable);
    // The count before growing is the index of the new row: a grid of rows 0 to 3 gets row 4.
    const std::int32_t row = ALoadGrid.RowCount();
    ALoadGrid.SetRowCount(row + 1);
    FillGridRow(ALoadGrid, row, ATableMap, ADataTable, *ADataRow, map);
}

void TOrviGridListFiller::FillGridRow(TGxCustomDataGrid &AGrid, std::int32_t AGridRow, TOrviTableMap &ATableMap,
                                      TOrviDataTable &ADataTable, TOrviDataRow &ADataRow,
                                      const TOrviFieldColumnMap &AMap)
{
    BindGridRow(AGrid, AGridRow, ADataTable.FindDataColumnIndex(ATableMap.ObjIdFieldName), ADataRow);
    FillRow(ADataRow, AGrid, AGridRow, AMap, true);
}

// Without a center the Data word is left as it is. A table without the object id column (negative
// index) still gets its rows bound, with an empty record id.
void TOrviGridListFiller::BindGridRow(TGxCustomGrid &AGrid, std::int32_t AGridRow, int AObjIdColIndex,
                                      TOrviDataRow &ADataRow)
{
    if (!FBindRecInfoCenter)
        return;
    const QString recID = AObjIdColIndex >= 0 ? ADataRow.GetAsString(AObjIdColIndex) : QString();
    AGrid.Rows().Items(AGridRow).Data = FBindRecInfoCenter->BuildBindRecInfo(recID, GridListRecOrder);
}
