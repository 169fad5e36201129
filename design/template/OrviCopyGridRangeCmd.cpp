#include "OrviCopyGridRangeCmd.h"

#include "GxCustomDataGrid.h"

namespace {

// The kind first, since it may replace the target cell; then its style and
// a formula's value.
void CopyGridRangeCell(TGxCustomDataGrid &AGrid, std::int32_t ASrcCol, std::int32_t ASrcRow, std::int32_t ADestCol,
                       std::int32_t ADestRow)
{
    TGxCell &source = AGrid.GetCells(ASrcCol, ASrcRow);
    AGrid.SetCellTypes(ADestCol, ADestRow, TGxCellType(source.GetCellType()));
    TGxCell &dest = AGrid.GetCells(ADestCol, ADestRow);
    dest.CopyStyle(source);
    if (source.IsFormula())
        dest.CopyCell(source, pmPasteValue, false);
}

} // namespace

TOrviCopyGridRowRangeCmd::TOrviCopyGridRowRangeCmd(TGxCustomDataGrid *AGrid, const plat::TRect &AGridRange,
                                                   std::int32_t ASrcRow, std::int32_t ADestRow)
    : FGrid(AGrid), FSrcRange(AGridRange), FSrcRow(ASrcRow), FDestRow(ADestRow)
{
}

void TOrviCopyGridRowRangeCmd::Exec()
{
    for (std::int32_t col = FSrcRange.Left; col <= FSrcRange.Right; ++col)
        CopyGridRangeCell(*FGrid, col, FSrcRow, col, FDestRow);
    FGrid->SetRowHeights(FDestRow, FGrid->GetRowHeights(FSrcRow));
}

TOrviCopyGridColRangeCmd::TOrviCopyGridColRangeCmd(TGxCustomDataGrid *AGrid, const plat::TRect &AGridRange,
                                                   std::int32_t ASrcCol, std::int32_t ADestCol)
    : FGrid(AGrid), FSrcRange(AGridRange), FSrcCol(ASrcCol), FDestCol(ADestCol)
{
}

void TOrviCopyGridColRangeCmd::Exec()
{
    for (std::int32_t row = FSrcRange.Top; row <= FSrcRange.Bottom; ++row)
        CopyGridRangeCell(*FGrid, FSrcCol, row, FDestCol, row);
    FGrid->SetColWidths(FDestCol, FGrid->GetColWidths(FSrcCol));
}
