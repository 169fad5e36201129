// Fitting a row to its texts with merged cells shared over the rows they span.

#include "OrviGridHelper.h"
#include "OrviGridHelper_p.h"

#include "GxCell.h"
#include "GxCustomGrid.h"

namespace OrviGridRowHeight {

bool ShownCol(TGxCustomGrid &AGrid, std::int32_t ACol)
{
    return AGrid.GetColVisible(ACol) && AGrid.GetColWidths(ACol) > 1;
}

// The main cell of a region (or a plain cell) that starts in the row and column.
TGxCell *MainCellAt(TGxCustomGrid &AGrid, std::int32_t ACol, std::int32_t ARow)
{
    TGxCell *cell = nullptr;
    return AGrid.SeekCell(ACol, ARow, cell) && IsOwnMainCell(*cell) ? cell : nullptr;
}

// A hidden row is fitted only when one of its merged cells reaches a visible row.
bool ReachesVisibleRow(TGxCustomGrid &AGrid, std::int32_t ARow)
{
    std::int32_t examined = 1;
    for (std::int32_t col = AGrid.FixedColCount(); col < AGrid.ColCount(); ++col) {
        const TGxCell *cell = ShownCol(AGrid, col) ? MainCellAt(AGrid, col, ARow) : nullptr;
        const std::int32_t span = cell ? AGrid.GetCellBounds(*cell).height() : 0;
        for (; examined < span; ++examined)
            if (AGrid.GetRowVisible(ARow + examined))
                return true;
    }
    return false;
}

struct TNeeds
{
    bool AnyCell = false;
    std::int32_t Largest = 0;
    // Further rows spanned by the cell that set Largest.
    std::int32_t LargestSpan = 0;
    std::int32_t SingleRow = 0;
};

TNeeds MeasureRow(TGxCustomGrid &AGrid, std::int32_t ARow, std::int32_t AMinRowHeight)
{
    TNeeds needs;
    needs.SingleRow = AMinRowHeight;
    for (std::int32_t col = AGrid.FixedColCount(); col < AGrid.ColCount(); ++col) {
        if (!ShownCol(AGrid, col))
            continue;
        TGxCell *cell = nullptr;
        if (AGrid.SeekCell(col, ARow, cell))
            needs.AnyCell = true;
        if (!cell || !IsOwnMainCell(*cell))
            continue;
        const QString text = cell->GetDisplayText(true);
        const QRect bounds = AGrid.GetCellBounds(*cell);
        std::int32_t width = AGrid.GetColWidths(col) - 4;
        for (; col < bounds.right(); ++col)
            width += AGrid.GetColWidths(col + 1);
        if (text.isEmpty())
            continue;
        const QRect rect(0, 0, width, AGrid.GetRowHeights(ARow));
        const std::int32_t need = AGrid.CalcCellTextHeight(*cell, text, rect, cell->IsWrapText()) + 1;
        if (need > needs.Largest) {
            needs.Largest = need;
            needs.LargestSpan = bounds.height() - 1;
        }
        if (bounds.height() == 1)
            needs.SingleRow = std::max(needs.SingleRow, need);
    }
    needs.Largest = std::max(needs.Largest, AMinRowHeight);
    return needs;
}

void SetHeight(TGxCustomGrid &AGrid, std::int32_t ARow, std::int32_t AHeight, bool IsTrimSizeMode)
{
    if (IsTrimSizeMode || AHeight > AGrid.GetRowHeights(ARow))
        AGrid.SetRowHeights(ARow, AHeight);
}

// The visible rows below that a merged cell spans, at least 2 pixels high.
std::vector<std::int32_t> SpannedRows(TGxCustomGrid &AGrid, std::int32_t ARow, std::int32_t ASpan,
                                      std::int32_t &ASum)
{
    std::vector<std::int32_t> rows;
    ASum = 0;
    for (std::int32_t row = ARow + 1; row <= ARow + ASpan; ++row)
        if (AGrid.GetRowVisible(row) && AGrid.GetRowHeights(row) >= 2) {
            rows.push_back(row);
            ASum += AGrid.GetRowHeights(row);
        }
    return rows;
}

void ShareNeed(TGxCustomGrid &AGrid, std::int32_t ARow, const TNeeds &ANeeds, bool IsTrimSizeMode)
{
    std::int32_t sum = 0;
    const std::vector<std::int32_t> rows = SpannedRows(AGrid, ARow, ANeeds.LargestSpan, sum);
    if (rows.empty())
        return SetHeight(AGrid, ARow, ANeeds.Largest, IsTrimSizeMode);
    const std::int32_t height = AGrid.GetRowHeights(ARow);
    if (ANeeds.Largest < height + sum) {
        if (ANeeds.SingleRow > 0)
            SetHeight(AGrid, ARow, ANeeds.SingleRow, IsTrimSizeMode);
        return;
    }
    const std::int32_t own = std::max(height * ANeeds.Largest / (height + sum), ANeeds.SingleRow);
    if (own > 0)
        AGrid.SetRowHeights(ARow, own);
    const std::int32_t rest = ANeeds.Largest - AGrid.GetRowHeights(ARow);
    for (std::int32_t row : rows)
        AGrid.SetRowHeights(row, AGrid.GetRowHeights(row) * rest / sum);
}

} // namespace OrviGridRowHeight

void TOrviGridHelper::AdjustRowHeightEx(TGxCustomGrid &AGrid, std::int32_t ARow, std::int32_t AMinRowHeight,
                                        bool IsTrimSizeMode)
{
    if (AMinRowHeight < 0)
        AMinRowHeight = AGrid.DefaultRowHeight();
    if ((!AGrid.GetRowVisible(ARow) || AGrid.GetRowHeights(ARow) < 1) &&
        !OrviGridRowHeight::ReachesVisibleRow(AGrid, ARow))
        return;
    const OrviGridRowHeight::TNeeds needs = OrviGridRowHeight::MeasureRow(AGrid, ARow, AMinRowHeight);
    if (!needs.AnyCell)
        return;
    if (needs.SingleRow >= needs.Largest || needs.LargestSpan == 0)
        OrviGridRowHeight::SetHeight(AGrid, ARow, needs.Largest, IsTrimSizeMode);
    else
        OrviGridRowHeight::ShareNeed(AGrid, ARow, needs, IsTrimSizeMode);
}
