/*
 * Copies one row or column onto another cell by cell within a range, then takes over its height or
 * width. Source and destination lie in the same grid, and the destination must already exist.
 */
#include "OrviCopyGridRangeCmd.h"

#include "GxCustomDataGrid.h"

namespace {

// The kind first, since it may replace the target cell; then its style and
// a formula's value.
void CopyGridRangeCell(TGxCustomDataGrid &AGrid, const QPoint &ASource, const QPoint &ADest)
{
    TGxCell &source = AGrid.GetCells(ASource.x(), ASource.y());
    AGrid.SetCellTypes(ADest.x(), ADest.y(), TGxCellType(source.GetCellType()));
    // Fetched only after the kind is set; an earlier reference could point to the replaced cell.
    TGxCell &dest = AGrid.GetCells(ADest.x(), ADest.y());
    dest.CopyStyle(source);
    if (source.IsFormula())
        dest.CopyCell(source, pmPasteValue, false);
}

} // namespace

TOrviCopyGridLineRangeCmd::TOrviCopyGridLineRangeCmd(TLine ALine, TGxCustomDataGrid *AGrid,
                                                     const plat::TRect &AGridRange, std::int32_t ASrc,
                                                     std::int32_t ADest)
    : FLine(ALine), FGrid(AGrid), FSrcRange(AGridRange), FSrc(ASrc), FDest(ADest)
{
}

void TOrviCopyGridLineRangeCmd::Exec()
{
    if (FLine == TLine::Row) {
        // Both bounds are included: Left 2 and Right 4 copy columns 2, 3 and 4. The height applies
        // to the whole row, even outside the range.
        for (std::int32_t col = FSrcRange.Left; col <= FSrcRange.Right; ++col)
            CopyGridRangeCell(*FGrid, QPoint(col, FSrc), QPoint(col, FDest));
        FGrid->SetRowHeights(FDest, FGrid->GetRowHeights(FSrc));
    } else {
        for (std::int32_t row = FSrcRange.Top; row <= FSrcRange.Bottom; ++row)
            CopyGridRangeCell(*FGrid, QPoint(FSrc, row), QPoint(FDest, row));
        FGrid->SetColWidths(FDest, FGrid->GetColWidths(FSrc));
    }
}
