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

const TGxGridStyle &TGxScannedCell::RealStyle(TGxCustomGrid &AGrid, TGxStyleUsedAttrib AAttrib) const
{
    if (Cell)
        return Cell->GetRealStyle(AAttrib);
    if (Decides(RowObject, AAttrib))
        return RowObject->Style();
    if (Decides(Column, AAttrib))
        return Column->Style();
    return AGrid.Style();
}

TGxScannedCell GxCellAt(TGxCustomGrid &AGrid, std::int32_t ACol, std::int32_t ARow)
{
    TGxScannedCell at{ACol, ARow, nullptr, nullptr, AGrid.ColumnIfAny(ACol)};
    if (const TGqGridRow *line = AGrid.CellStorage().RowIfAny(ARow)) {
        at.Cell = line->Cell(ACol);
        at.RowObject = line->RowObjectIfAny();
    }
    return at;
}

// The column handle is looked up once per column, the row storage once
// per position.
void GxScanCells(TGxCustomGrid &AGrid, const TGxIntList &ACols, const TGxIntList &ARows,
                 const std::function<bool(const TGxScannedCell &)> &AVisit)
{
    const bool single = ACols.Count() == 1 && ARows.Count() == 1;
    const TCells &storage = AGrid.CellStorage();
    for (int c = 0; c < ACols.Count(); ++c) {
        TGxScannedCell at{std::int32_t(ACols.Items(c)), 0, nullptr, nullptr, nullptr};
        at.Column = AGrid.ColumnIfAny(at.Col);
        for (int r = 0; r < ARows.Count(); ++r) {
            at.Row = std::int32_t(ARows.Items(r));
            const TGqGridRow *line = storage.RowIfAny(at.Row);
            at.Cell = line ? line->Cell(at.Col) : nullptr;
            at.RowObject = line ? line->RowObjectIfAny() : nullptr;
            const bool covered = at.Cell && at.Cell->United() && !AGrid.IsUnionMainCell(*at.Cell);
            if ((single || !covered) && !AVisit(at))
                return;
        }
    }
}
