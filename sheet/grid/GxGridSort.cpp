// Sorting rows in place by key columns, and exchanging rows and cells.

#include "CellClassManager.h"
#include "Cells.h"
#include "Exception.h"
#include "GxCell.h"
#include "GxCustomGrid.h"
#include "GxQuickSort_p.h"
#include "Unions.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace GxGridSort {

const QString MergedCellsRefused = QStringLiteral("该操作不允许有合并单元格");

// Rows with a non-empty key come first, then existing empty cells, then
// rows without a cell, whatever the direction (the sort multiplies by ASign).
std::int32_t CompareKeyCells(const TGxCell *ACell1, const TGxCell *ACell2, std::int32_t ASign)
{
    // The result is multiplied by the direction later, so the empty cases multiply by it here to
    // cancel that out. Descending with ACell1 empty and ACell2 filled: this answers -1, the sort
    // makes it 1, and the empty row still goes last.
    if (ACell1 && ACell2) {
        const bool empty1 = ACell1->IsEmpty(), empty2 = ACell2->IsEmpty();
        if (empty1 && empty2)
            return 0;
        if (empty1)
            return ASign;
        if (empty2)
            return -ASign;
        // Plain ascending order; the sort applies the direction.
        return ACell1->Compare(*ACell2);
    }
    if (ACell2)
        return ASign;
    return ACell1 ? -ASign : 0;
}

} // namespace GxGridSort

void TGxCustomGrid::SortRow(std::int32_t ACol1, std::int32_t ACol2, bool Ascending)
{
    SortRow(ACol1, ACol2, FFixedRowCount, FRowCount - 1, Ascending);
}

void TGxCustomGrid::SortRow(std::int32_t ACol1, std::int32_t ACol2, std::int32_t ARow1, std::int32_t ARow2,
                            bool Ascending)
{
    std::vector<std::int32_t> columns;
    // The columns are taken in the given order, the first being the strongest key: 5 to 3 gives
    // the keys 5, 4, 3. Testing after the push makes equal ends give one key.
    const std::int32_t step = ACol1 <= ACol2 ? 1 : -1;
    for (std::int32_t col = ACol1;; col += step) {
        columns.push_back(col);
        if (col == ACol2)
            break;
    }
    SortRow(columns, ARow1, ARow2, Ascending);
}

void TGxCustomGrid::SortRow(const std::vector<std::int32_t> &AColumns, bool Ascending)
{
    SortRow(AColumns, FFixedRowCount, FRowCount - 1, Ascending);
}

void TGxCustomGrid::SortRow(const std::vector<std::int32_t> &AColumns, std::int32_t ARow1, std::int32_t ARow2,
                            bool Ascending)
{
    // The copy keeps the keys fixed even if an event handler changes the caller's vector during
    // the sort.
    const std::vector<std::int32_t> columns = AColumns;
    if (ARow1 > ARow2)
        std::swap(ARow1, ARow2);
    // Fixed rows never take part. Clamping can leave the range empty: rows 0 to 0 with one fixed
    // row become 1 to 0. Then nothing is exchanged, but the events and the repaint still run.
    ARow1 = std::max(ARow1, FFixedRowCount);
    ARow2 = std::min(ARow2, FRowCount - 1);
    // Whole rows move, so a merged region in any non-fixed column refuses the sort, not just one
    // in a key column. This comes before OnSortRow and before any change.
    if (ARow1 <= ARow2 && FUnions->HasUnion(QRect(QPoint(FFixedColCount, ARow1), QPoint(FColCount - 1, ARow2))))
        throw EPlainError(GxGridSort::MergedCellsRefused);
    // A handler that reports the sort as handled replaces all that follows, including the repaint
    // and OnAfterSortRow.
    if (DoSortRow(columns, ARow1, ARow2, Ascending))
        return;
    // Shared by the normal and the failing path, so BeginUpdate is matched either way. The fixed
    // cells above the key columns are invalidated separately.
    const auto repaint = [&] {
        EndUpdate(false);
        InvalidateClientRange();
        for (std::int32_t col : columns)
            InvalidateRange(QRect(QPoint(col, 0), QPoint(col, FFixedRowCount - 1)));
    };
    // While updating, ExchangeRow does not invalidate the view for each swap.
    BeginUpdate();
    try {
        if (ARow1 < ARow2)
            GxQuickSort(
                ARow1, ARow2, Ascending ? 1 : -1,
                [&](std::int32_t A, std::int32_t B) { return CompareRows(columns, A, B, Ascending); },
                [this](std::int32_t A, std::int32_t B) { ExchangeRow(A, B); });
    } catch (...) {
        // Rows exchanged before the exception stay exchanged, so the view is refreshed before it
        // is passed on. OnAfterSortRow is not called.
        repaint();
        throw;
    }
    repaint();
    DoAfterSortRow(columns, ARow1, ARow2, Ascending);
}

// Rows are compared at their present positions, since the sort moves them as it goes. The first
// key with a difference decides. An OnSortRowCompare handler replaces the cell comparison
// altogether, and its answer is subject to the sort direction as well.
std::int32_t TGxCustomGrid::CompareRows(const std::vector<std::int32_t> &AColumns, std::int32_t ARow1,
                                        std::int32_t ARow2, bool Ascending)
{
    for (std::int32_t col : AColumns) {
        std::int32_t result = 0;
        if (OnSortRowCompare) {
            result = OnSortRowCompare(this, ARow1, ARow2, col);
        } else {
            TGxCell *cell1 = nullptr, *cell2 = nullptr;
            SeekCell(col, ARow1, cell1);
            SeekCell(col, ARow2, cell2);
            result = GxGridSort::CompareKeyCells(cell1, cell2, Ascending ? 1 : -1);
        }
        if (result != 0)
            return result;
    }
    return 0;
}

bool TGxCustomGrid::DoSortRow(const std::vector<std::int32_t> &AColumns, std::int32_t ARow1, std::int32_t ARow2,
                              bool Ascending)
{
    bool handled = false;
    if (OnSortRow)
        OnSortRow(this, AColumns, ARow1, ARow2, Ascending, handled);
    return handled;
}

void TGxCustomGrid::DoAfterSortRow(const std::vector<std::int32_t> &AColumns, std::int32_t ARow1, std::int32_t ARow2,
                                   bool Ascending)
{
    if (OnAfterSortRow)
        OnAfterSortRow(this, AColumns, ARow1, ARow2, Ascending);
}

void TGxCustomGrid::ExchangeRow(std::int32_t ARow1, std::int32_t ARow2)
{
    if (ARow1 == ARow2)
        return;
    // The cells and the cell classes are both kept by row index and must be exchanged together;
    // otherwise a row would end up with the classes of the other.
    FCells->ExchangeRow(ARow1, ARow2);
    FCellClass->ExchangeRow(ARow1, ARow2);
    HiddenRowsChanged();
    if (!IsUpdating())
        InvalidateView();
}

void TGxCustomGrid::ExchangeCell(std::int32_t ACol1, std::int32_t ARow1, std::int32_t ACol2, std::int32_t ARow2)
{
    TGqGridRow &row1 = FCells->Row(ARow1);
    TGqGridRow &row2 = FCells->Row(ARow2);
    const TGxCell *cell1 = row1.Cell(ACol1), *cell2 = row2.Cell(ACol2);
    // Tested before either cell is taken out, so a refusal leaves both in place.
    if ((cell1 && cell1->United()) || (cell2 && cell2->United()))
        throw EPlainError(GxGridSort::MergedCellsRefused);
    // Both cells are taken out before either is put back, so neither is overwritten while it is
    // still needed.
    std::unique_ptr<TGxCell> taken1 = row1.TakeCell(ACol1);
    std::unique_ptr<TGxCell> taken2 = row2.TakeCell(ACol2);
    row1.SetCell(ACol1, std::move(taken2));
    row2.SetCell(ACol2, std::move(taken1));
    InvalidateCell(ACol1, ARow1);
    InvalidateCell(ACol2, ARow2);
}
