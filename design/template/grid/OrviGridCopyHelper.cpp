/*
 * Moves cells between the two grids with one routine, CopyRange, run in either direction. SetGrid
 * remembers the sheet grid and copies from it into the dialog's grid; SaveDesign copies back, and
 * like AdjustColTitles it does nothing until SetGrid has run. CopyRange first sizes the target,
 * then takes over the columns, then each row followed by its cells through CopyCell.
 */
#include "OrviGridCopyHelper.h"

#include "GxCell.h"
#include "GxCustomDataGrid.h"
#include "GxDataGridColumn.h"
#include "GxGridRowColumn.h"
#include "GxGridStyle.h"
#include "Unions.h"

namespace {

// Remembers the target's automatic row height and opens its update bracket;
// both are undone however the copy ends.
class TOrviCopyTargetScope
{
public:
    explicit TOrviCopyTargetScope(TGxCustomGrid &AGrid) : FGrid(AGrid), FAutoRowHeight(AGrid.AutoRowHeight())
    {
        // Switched off so that the copied row heights are not replaced by fitted ones; the
        // initializer has already read the old setting.
        FGrid.SetAutoRowHeight(false);
        FGrid.BeginUpdate();
    }
    ~TOrviCopyTargetScope()
    {
        // Undone in reverse order, so the automatic height returns only after the update bracket
        // has closed.
        FGrid.EndUpdate();
        FGrid.SetAutoRowHeight(FAutoRowHeight);
    }
    // A copy would close the same bracket a second time.
    TOrviCopyTargetScope(const TOrviCopyTargetScope &) = delete;
    TOrviCopyTargetScope &operator=(const TOrviCopyTargetScope &) = delete;

private:
    TGxCustomGrid &FGrid;
    bool FAutoRowHeight;
};

// A count below the fixed count grows the fixed part, any other the whole.
void SizeGridCopyTarget(TGxCustomGrid &ATarget, std::int32_t AStart, std::int32_t ACount, bool AIsCol)
{
    // The counts are set, not just raised, so the target can also shrink. Writing 2 title rows at
    // row 0 of a sheet with 2 fixed rows sets the fixed rows to 0 + 2; writing 4 columns at column
    // 2 behind 2 fixed columns sets the column count to 2 + 4 = 6.
    if (AIsCol) {
        if (AStart < ATarget.FixedColCount())
            ATarget.SetFixedColCount(AStart + ACount);
        else
            ATarget.SetColCount(AStart + ACount);
    } else if (AStart < ATarget.FixedRowCount()) {
        ATarget.SetFixedRowCount(AStart + ACount);
    } else {
        ATarget.SetRowCount(AStart + ACount);
    }
}

void CopyGridHandleStyle(TGxStyledHandle &ASource, TGxStyledHandle &ATarget)
{
    // A source without its own style leaves the target's style as it is.
    if (ASource.HasOwnStyle())
        ATarget.SetStyle(ASource.Style());
}

} // namespace

void TOrviGridCopyHelper::SetGrid(TGxCustomDataGrid &AGrid, const QRect &ARange)
{
    FDsgnGrid = &AGrid;
    CopyRange(AGrid, ARange, FSrcGrid, 1, 1);
}

void TOrviGridCopyHelper::SaveDesign(const QRect &ARange)
{
    if (FDsgnGrid)
        CopyRange(FSrcGrid, FSrcGrid.GetClientRange(), *FDsgnGrid, ARange.left(), ARange.top());
}

void TOrviGridCopyHelper::AdjustColTitles()
{
    if (!FDsgnGrid || FSrcGrid.RowCount() <= FSrcGrid.FixedRowCount())
        return;
    const std::int32_t titleRow = FSrcGrid.RowCount() - 1;
    std::int32_t srcCol = FSrcGrid.FixedColCount();
    for (std::int32_t col = FDsgnGrid->FixedColCount(); col < FDsgnGrid->ColCount(); ++col, ++srcCol) {
        TGxCell *cell = nullptr;
        // A dialog column without a cell in the title row gives its sheet column an empty title.
        const QString title = FSrcGrid.SeekCell(srcCol, titleRow, cell) ? cell->GetText() : QString();
        FDsgnGrid->Columns(col).SetTitle(title);
    }
}

void TOrviGridCopyHelper::CopyRange(TGxCustomGrid &ASource, const QRect &ARange, TGxCustomGrid &ATarget,
                                    std::int32_t ACol, std::int32_t ARow)
{
    // Tested before the scope and the sizing, so an empty range leaves the target's counts alone.
    // QRect is inclusive: columns 2 to 5 have width 4, and a bottom one less than the top gives
    // height 0.
    if (ARange.width() <= 0 || ARange.height() <= 0)
        return;
    TOrviCopyTargetScope scope(ATarget);
    SizeGridCopyTarget(ATarget, ACol, ARange.width(), true);
    SizeGridCopyTarget(ATarget, ARow, ARange.height(), false);
    for (std::int32_t col = ARange.left(); col <= ARange.right(); ++col) {
        // Shifts by the distance from the range's left edge: for a range from column 2 copied to
        // column 1, source column 4 goes to 1 + 4 - 2 = 3.
        const std::int32_t target = ACol + col - ARange.left();
        ATarget.SetColWidths(target, ASource.GetColWidths(col));
        CopyGridHandleStyle(ASource.GetColumns(col), ATarget.GetColumns(target));
    }
    for (std::int32_t row = ARange.top(); row <= ARange.bottom(); ++row) {
        const std::int32_t target = ARow + row - ARange.top();
        ATarget.SetRowHeights(target, ASource.GetRowHeights(row));
        CopyGridHandleStyle(ASource.GetRowObject(row), ATarget.GetRowObject(target));
        for (std::int32_t col = ARange.left(); col <= ARange.right(); ++col) {
            TGxCell *cell = nullptr;
            // The pointer stays null where the source has no cell, which CopyCell takes as a
            // request to clear.
            ASource.SeekCell(col, row, cell);
            CopyCell(cell, ATarget, ACol + col - ARange.left(), target);
        }
    }
}

void TOrviGridCopyHelper::CopyCell(TGxCell *ASource, TGxCustomGrid &ATarget, std::int32_t ACol, std::int32_t ARow)
{
    TGxCell *existing = nullptr;
    if (!ASource) {
        // Only a cell the target already has is reset, its span first and then its content.
        if (ATarget.SeekCell(ACol, ARow, existing)) {
            existing->SetUnionRange(QRect(0, 0, 1, 1));
            existing->Clear(false, true);
        }
        return;
    }
    TGxCell &target = ATarget.GetCells(ACol, ARow);
    target.Assign(*ASource);
    target.SetText(ASource->GetEditText());
    // A covered cell takes no span: its region comes with its main cell.
    if (!ASource->United())
        target.SetUnionRange(QRect(0, 0, 1, 1));
    else if (&ASource->Union()->MainCell() == ASource)
        target.SetUnionRange(ASource->Union()->RangeRect());
    target.SetText(ASource->GetDisplayText(true));
    target.CopyStyle(*ASource);
}
