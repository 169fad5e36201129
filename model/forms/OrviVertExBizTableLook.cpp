// The vertical table's row-select look, its column switches and the grid
// layout events it reports.

#include "OrviVertExBizTable.h"

#include "GxCanvas.h"
#include "GxCustomDataGrid.h"
#include "GxGridSelection.h"
#include "OrviBizColGridMap.h"

#include <QtGui/QColor>
#include <QtGui/QPainter>

namespace OrviVertExBizTableLook {

const QColor HotRowColor(229, 243, 255);
const QColor CurrentRowFrameColor(123, 195, 255);
const QColor SelectedRowFrameColor(165, 214, 255);

// The first and the last column that shows with a width above 0; -1 when
// none does.
void VisibleColumnBounds(TGxCustomDataGrid &AGrid, std::int32_t &AFirst, std::int32_t &ALast)
{
    AFirst = -1;
    ALast = -1;
    for (std::int32_t col = 0; col < AGrid.ColCount(); ++col) {
        if (!AGrid.GetColVisible(col) || AGrid.GetColWidths(col) <= 0)
            continue;
        // AFirst is taken once while ALast moves on with every match, so widths 0, 40, 60, 0 of
        // shown columns give 1 and 2.
        if (AFirst < 0)
            AFirst = col;
        ALast = col;
    }
}

} // namespace OrviVertExBizTableLook

// Switches one option for the whole grid, not for single columns, so it works only where
// IsOnlyMapedOneTable holds. Without a form grid, or with other tables mapped on it, the options
// stay as they are and the result is false.
bool TOrviVertExBizTable::SetGridColOption(TGridOption AOption, bool AValue)
{
    TGxCustomDataGrid *grid = FormDataGrid();
    if (!grid || !IsOnlyMapedOneTable())
        return false;
    TGridOptions options = grid->Options();
    if (AValue)
        options += TGridOptions{AOption};
    else
        options -= TGridOptions{AOption};
    grid->SetOptions(options);
    return true;
}

bool TOrviVertExBizTable::SetCanBizColMoved(bool AValue)
{
    // The check comes first for both values: when it fails, goColMoving keeps its present state
    // and false comes back, also when moving is to be switched off.
    return CheckAllowMoveCol() && SetGridColOption(goColMoving, AValue);
}

bool TOrviVertExBizTable::SetCanChangeBizColWidth(bool AValue)
{
    return SetGridColOption(goColSizing, AValue);
}

// FHotRow is a remembered index that can outlast its row, so it is held against the current row
// count before repainting; -1 stands for no hot row.
void TOrviVertExBizTable::InvalidateHotRow() const
{
    if (FHotRow >= 0 && FHotRow < FormDataGrid()->RowCount())
        FormDataGrid()->InvalidateRow(FHotRow, 1);
}

void TOrviVertExBizTable::DoCellMouseEnter(TGxCustomGrid *AGrid, std::int32_t, std::int32_t ARow)
{
    // Moving between cells of the hot row changes nothing and causes no repaint.
    if (!HasOption(uboRowSelect) || AGrid != FormDataGrid() || ARow == FHotRow)
        return;
    // Called on both sides of the change: going from row 4 to row 7, this call repaints 4 without
    // the highlight and the later one repaints 7 with it. Over a fixed row FHotRow becomes -1 and
    // the second call does nothing.
    InvalidateHotRow();
    FHotRow = ARow < AGrid->FixedRowCount() ? -1 : ARow;
    InvalidateHotRow();
}

void TOrviVertExBizTable::DoMouseLeave(TGxCustomGrid *AGrid, bool &AStop)
{
    if (!HasOption(uboRowSelect) || AGrid != FormDataGrid())
        return TOrviMultiBizObjectSet::DoMouseLeave(AGrid, AStop);
    AStop = true;
    InvalidateHotRow();
    FHotRow = -1;
}

// Runs per cell and in two stages: the hot fill goes under the cell's content before painting, the
// selection frame over it afterwards. The current row gets no hot fill, even under the mouse.
void TOrviVertExBizTable::DoRowSelectDraw(TGxCustomGrid *AGrid, TGxCanvas &ACanvas, const QRect &ARect,
                                          std::int32_t ACol, std::int32_t ARow, TGqCustomDrawStage AStage)
{
    auto *grid = dynamic_cast<TGxCustomDataGrid *>(AGrid);
    if (!grid || grid != FormDataGrid())
        return;
    QPainter &painter = ACanvas.Painter();
    if (AStage == cdPrePaint) {
        // The fill is the cell moved up one pixel and widened by one to the right: a cell from
        // (10,20) to (59,39) is filled from (10,19) to (60,38).
        if (ARow == FHotRow && ARow != grid->CurRow())
            painter.fillRect(QRect(QPoint(ARect.left(), ARect.top() - 1), QPoint(ARect.right() + 1, ARect.bottom() - 1)),
                             OrviVertExBizTableLook::HotRowColor);
        return;
    }
    if (AStage == cdPostPaint)
        DrawSelectFrame(*grid, painter, ARect, ACol, ARow);
}

// Each cell draws just its share of the frame. Only the rows of the selection count, not its
// columns, so the frame runs from the first to the last visible column.
void TOrviVertExBizTable::DrawSelectFrame(TGxCustomDataGrid &AGrid, QPainter &APainter, const QRect &ARect,
                                          std::int32_t ACol, std::int32_t ARow)
{
    const QRect selection = AGrid.Selection().Bounds();
    if (ARow < selection.top() || ARow > selection.bottom())
        return;
    std::int32_t first = -1;
    std::int32_t last = -1;
    OrviVertExBizTableLook::VisibleColumnBounds(AGrid, first, last);
    // The painter is the canvas's own, so the pen set here is put back before other drawing uses
    // it.
    APainter.save();
    APainter.setPen(ARow == AGrid.CurRow() ? OrviVertExBizTableLook::CurrentRowFrameColor
                                           : OrviVertExBizTableLook::SelectedRowFrameColor);
    if (ACol == first)
        APainter.drawLine(ARect.topLeft(), ARect.bottomLeft());
    if (ACol == last)
        APainter.drawLine(ARect.topRight(), ARect.bottomRight());
    // Every selected row draws its top line but only the last its bottom line, so neighbouring
    // rows share one line: a selection of rows 3 to 5 has lines above 3, 4 and 5 and below 5.
    APainter.drawLine(ARect.topLeft(), ARect.topRight());
    if (ARow == selection.bottom())
        APainter.drawLine(ARect.bottomLeft(), ARect.bottomRight());
    APainter.restore();
}

void TOrviVertExBizTable::DoColWidthChanged(TGxCustomGrid *AGrid, std::int32_t AColIndex, std::int32_t ASize)
{
    TOrviMultiBizObjectSet::DoColWidthChanged(AGrid, AColIndex, ASize);
    if (AGrid == FormDataGrid() && OnBizColWidthChanged)
        OnBizColWidthChanged(this, BizColMap().FindItemBySrcPos(AColIndex), ASize);
}

void TOrviVertExBizTable::DoColMoved(TGxCustomGrid *AGrid, std::int32_t AFromIndex, std::int32_t AToIndex)
{
    (void)AFromIndex;
    if (AGrid != FormDataGrid())
        return;
    Resize();
    // The column has already moved, so its map item is looked up at the target index.
    if (OnBizColMoved)
        OnBizColMoved(this, BizColMap().FindItemBySrcPos(AToIndex));
}

void TOrviVertExBizTable::DoScroll(TGxCustomGrid *AGrid, std::int32_t APos, std::int32_t AIsHorz)
{
    TOrviMultiBizObjectSet::DoScroll(AGrid, APos, AIsHorz);
    if (AGrid != FormDataGrid() || IsUpdating() || AIsHorz != 0 || !OnScrollToEnd)
        return;
    // Reports from one row before the last possible top row: with a maximum of 50, a top row of 49
    // is enough. Every further vertical scroll in that zone reports again, so a handler must bear
    // repeated calls.
    if (AGrid->TopRow() >= AGrid->GetMaxTopRow() - 1)
        OnScrollToEnd(this);
}
