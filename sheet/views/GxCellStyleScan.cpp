#include "GxCellStyleScan_p.h"

#include "Cells.h"
#include "GxCell.h"
#include "GxCustomGrid.h"
#include "GxGridRowColumn.h"
#include "GxGridSelection.h"
#include "GxGridStyle.h"
#include "GxIntList.h"

#include <unordered_set>

namespace {

// Adds ALow..AHigh not yet seen, in their order.
void AddLines(std::int32_t ALow, std::int32_t AHigh, std::unordered_set<std::int32_t> &ASeen, TGxIntList &AList)
{
    for (std::int32_t line = ALow; line <= AHigh; ++line)
        if (ASeen.insert(line).second)
            AList.Add(line);
}

bool Decides(TGxStyledHandle *AHandle, TGxStyleUsedAttrib AAttrib)
{
    return AHandle && AHandle->HasOwnStyle() && AHandle->Style().UseAttributes().Contains(AAttrib);
}

} // namespace

void GxCollectSelectedLines(TGxGridSelection &ASelection, TGxIntList &ACols, TGxIntList &ARows)
{
    std::unordered_set<std::int32_t> cols, rows;
    for (std::int32_t i = 0; i < ASelection.RangeCount(); ++i) {
        const TGxGridRange &range = ASelection.Ranges(i);
        AddLines(range.GetTop(), range.GetBottom(), rows, ARows);
        AddLines(range.GetLeft(), range.GetRight(), cols, ACols);
    }
    ARows.Sort();
    ACols.Sort();
}

const TGxGridStyle &GxRealStyleAt(TGxCustomGrid &AGrid, std::int32_t ACol, std::int32_t ARow, TGxCell *ACell,
                                  TGxStyleUsedAttrib AAttrib)
{
    if (ACell)
        return ACell->GetRealStyle(AAttrib);
    const TGqGridRow *line = AGrid.CellStorage().RowIfAny(ARow);
    if (TGxGridRow *row = line ? line->RowObjectIfAny() : nullptr; Decides(row, AAttrib))
        return row->Style();
    if (TGxGridColumn *column = AGrid.ColumnIfAny(ACol); Decides(column, AAttrib))
        return column->Style();
    return AGrid.Style();
}

void GxScanCells(TGxCustomGrid &AGrid, const TGxIntList &ACols, const TGxIntList &ARows,
                 const std::function<bool(const TGxScannedCell &)> &AVisit)
{
    const bool single = ACols.Count() == 1 && ARows.Count() == 1;
    for (int c = 0; c < ACols.Count(); ++c) {
        const auto col = std::int32_t(ACols.Items(c));
        for (int r = 0; r < ARows.Count(); ++r) {
            TGxScannedCell at{col, std::int32_t(ARows.Items(r)), nullptr};
            AGrid.SeekCell(at.Col, at.Row, at.Cell);
            const bool covered = at.Cell && at.Cell->United() && !AGrid.IsUnionMainCell(*at.Cell);
            if ((single || !covered) && !AVisit(at))
                return;
        }
    }
}
