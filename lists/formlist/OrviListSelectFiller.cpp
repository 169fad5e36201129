#include "OrviListSelectFiller.h"

#include "GxCustomGrid.h"
#include "GxGridRowColumn.h"

TOrviDataRow *TOrviListSelectFiller::GetGridRowData(TGxCustomGrid &AGrid, std::int32_t AGridRow)
{
    if (AGridRow < AGrid.FixedRowCount() || AGridRow >= AGrid.RowCount())
        return nullptr;
    return static_cast<TOrviDataRow *>(AGrid.Rows().Items(AGridRow).Data);
}

void TOrviListSelectFiller::BindGridRow(TGxCustomGrid &AGrid, std::int32_t AGridRow, int, TOrviDataRow &ADataRow)
{
    AGrid.Rows().Items(AGridRow).Data = &ADataRow;
}
