// The grid's drags: header columns and rows moved by dragging them onto
// another column or row, and the selection's cells moved or copied into
// another grid, through the in-process drag session.

#include "GxCustomGrid.h"

#include "GxGridCommand.h"
#include "GxGridCommandFactory.h"
#include "GxGridDragObject.h"
#include "VclKeys.h"

#include <utility>

std::unique_ptr<plat::TDragObject> TGxCustomGrid::DoStartDrag(const QPoint &AMouse)
{
    if (FGridState == gsColMoving)
        return std::make_unique<TGxGridColDragObject>(*this, CurCol(), AMouse);
    if (FGridState == gsRowMoving) {
        const QRect bounds = FSelection.Bounds();
        return std::make_unique<TGxGridRowDragObject>(*this, bounds.top(), bounds.height());
    }
    if (FSelection.Dragging())
        return std::make_unique<TGxGridSelectionDragObject>(*this, FSelection.Bounds(), FSelection.DragBoundsOffset());
    return nullptr;
}

void TGxCustomGrid::BeginDrag(const QPoint &AMouse, bool AImmediate)
{
    std::unique_ptr<plat::TDragObject> object = DoStartDrag(AMouse);
    if (!object)
        return;
    plat::TDragSession::Begin(std::move(object), viewport()->mapToGlobal(AMouse), AImmediate,
                              [this](plat::IDragTarget *, const QPoint &) { DoEndDrag(); });
}

void TGxCustomGrid::DoEndDrag()
{
    if (FGridState == gsRowMoving || FGridState == gsColMoving)
        FGridState = gsNormal;
    SetHotColRowIndex(-1);
    InvalidateView();
}

// The header line under the pointer becomes the drop line; the header
// strips of the old and the new one repaint.
void TGxCustomGrid::SetDropLine(std::int32_t AIndex, bool AIsRow)
{
    if (AIndex == FHotColRowIndex)
        return;
    const std::int32_t old = std::exchange(FHotColRowIndex, AIndex);
    for (const std::int32_t index : {old, AIndex}) {
        if (index < 0)
            continue;
        if (AIsRow)
            InvalidateRange(QRect(QPoint(0, index), QPoint(FFixedColCount - 1, index)));
        else
            InvalidateRange(QRect(QPoint(index, 0), QPoint(index, FFixedRowCount - 1)));
    }
}

bool TGxCustomGrid::DragOver(plat::TDragObject &ASource, const QPoint &APos, plat::TDragState AState)
{
    const QPoint at = viewport()->mapFrom(this, APos);
    const QPoint coord = PtToCoord(at);
    if (auto *selection = dynamic_cast<TGxGridSelectionDragObject *>(&ASource))
        return DragSelectionOver(*selection, coord, AState);
    if (AState == plat::TDragState::Leave)
        return false;
    if (dynamic_cast<TGxGridColDragObject *>(&ASource) && at.y() < ClientViewTop()) {
        const bool accept = coord.x() >= FFixedColCount && coord.x() < FColCount;
        if (accept)
            SetDropLine(coord.x(), false);
        return accept;
    }
    if (dynamic_cast<TGxGridRowDragObject *>(&ASource) && at.x() < ClientViewLeft()) {
        const bool accept = coord.y() >= FFixedRowCount && coord.y() < FRowCount;
        if (accept)
            SetDropLine(coord.y(), true);
        return accept;
    }
    return false;
}

// A header dropped on a client line of its own grid moves the current
// column (row) there and selects it.
void TGxCustomGrid::DragDrop(plat::TDragObject &ASource, const QPoint &APos)
{
    const QPoint coord = PtToCoord(viewport()->mapFrom(this, APos));
    if (auto *selection = dynamic_cast<TGxGridSelectionDragObject *>(&ASource)) {
        DropSelection(*selection);
        return;
    }
    auto *source = dynamic_cast<TGxGridBaseDragObject *>(&ASource);
    if (!source || &source->Grid() != this)
        return;
    if (dynamic_cast<TGxGridColDragObject *>(source) && coord.x() >= FFixedColCount && coord.x() < FColCount) {
        const bool wholeCol = FSelection.State() == ssFullCol;
        MoveCol(CurCol(), coord.x());
        if (wholeCol)
            FSelection.SelectCol(coord.x(), coord.x());
        else
            SetCurCol(coord.x());
    } else if (dynamic_cast<TGxGridRowDragObject *>(source) && coord.y() >= FFixedRowCount && coord.y() < FRowCount) {
        MoveRow(CurRow(), coord.y());
        InvalidateView();
        FSelection.SelectRow(coord.y(), coord.y());
    }
}

// The selection shows where the dragged cells would land; the object
// carries that target.
bool TGxCustomGrid::DragSelectionOver(TGxGridSelectionDragObject &ASource, const QPoint &ACoord,
                                      plat::TDragState AState)
{
    switch (AState) {
    case plat::TDragState::Enter: FSelection.DragOverEnter(ASource.DragBoundsOffset(), ACoord); break;
    case plat::TDragState::Move: FSelection.DragOverMove(ACoord); break;
    case plat::TDragState::Leave: FSelection.DragOverLeave(); return true;
    }
    ASource.SetTargetRange(FSelection.DragTargetRange());
    return true;
}

// The cells move onto the target (with Ctrl they are copied); the
// selection itself is the source when they come from this grid, and a
// drop onto its own place does nothing.
void TGxCustomGrid::DropSelection(TGxGridSelectionDragObject &ASource)
{
    const QRect dest = FSelection.DragTargetRange();
    FSelection.DragOverLeave();
    if (ASource.Handled())
        return;
    TGxCustomGrid &sourceGrid = ASource.Grid();
    QRect sourceRange = ASource.RangeRect();
    if (&sourceGrid == this) {
        if (dest == FSelection.Bounds())
            return;
        sourceRange = FSelection.Bounds();
    }
    const auto &entry = TGxGridCommandFactory::Instance().DragDropCommand;
    if (entry)
        ExecuteCommand(entry(*this, sourceGrid, sourceRange, dest, DefaultPasteMode(),
                             !plat::GetKeyboardShiftState().testFlag(plat::ssCtrl)));
}
