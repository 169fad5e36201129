/*
 * Records selection and scroll position around a command's first run and puts them back on later
 * runs and after undo. The before state serves both undo and the start of a redo; the after state
 * serves the end of a redo. Commands inside a compound one skip all of this. Cell commands add a
 * column and row, resolved to a cell at each use.
 */
#include "GxGridBaseCommand.h"

#include "GxCell.h"
#include "GxCustomGrid.h"
#include "GxRefName.h"

TGxGridBaseCommand::TGxGridBaseCommand(TGxCustomGrid &AGrid) : FGrid(AGrid) {}

bool TGxGridBaseCommand::IsSupported() const
{
    return FGrid.SupportCommand();
}

QRect TGxGridBaseCommand::SelectionRect() const
{
    TGxGridSelection &selection = FGrid.Selection();
    // The rectangle only carries two points and is not normalized: with current (5,7) and end
    // (2,3), topLeft() still returns (5,7), so Restore keeps the selection's direction.
    return QRect(selection.Current(), selection.EndSel());
}

void TGxGridBaseCommand::Restore(const QRect &ASelection, const QPoint &ATopLeft)
{
    TGxGridSelection &selection = FGrid.Selection();
    selection.MoveCurrent(ASelection.topLeft(), true, false);
    selection.MoveEndSel(ASelection.bottomRight(), false);
    FGrid.SetTopLeftCoord(ATopLeft);
}

void TGxGridBaseCommand::BeforeExec()
{
    if (IsCompounded())
        return;
    if (IsFirstExec()) {
        FBeforeExecSelction = SelectionRect();
        FBeforeExecTopLeftCoord = FGrid.TopLeftCoord();
    } else {
        Restore(FBeforeExecSelction, FBeforeExecTopLeftCoord);
    }
}

void TGxGridBaseCommand::AfterExec()
{
    if (IsCompounded())
        return;
    if (IsFirstExec()) {
        FAfterExecSelction = SelectionRect();
        FAfterExecTopLeftCoord = FGrid.TopLeftCoord();
    } else {
        Restore(FAfterExecSelction, FAfterExecTopLeftCoord);
    }
}

void TGxGridBaseCommand::AfterUndo()
{
    // Relies on BeforeExec having stored its state in the first run.
    if (!IsCompounded())
        Restore(FBeforeExecSelction, FBeforeExecTopLeftCoord);
}

TGxGridCellBaseCommand::TGxGridCellBaseCommand(TGxCustomGrid &AGrid, std::int32_t ACol, std::int32_t ARow)
    : TGxGridBaseCommand(AGrid), FCol(ACol), FRow(ARow)
{
}

TGxGridCellBaseCommand::TGxGridCellBaseCommand(TGxCell &ACell)
    : TGxGridCellBaseCommand(ACell.Grid(), ACell.GetCol(), ACell.GetRow())
{
}

TGxCell &TGxGridCellBaseCommand::Cell() const
{
    return Grid().GetCells(FCol, FRow);
}

QString TGxGridCellBaseCommand::RefName() const
{
    return ColRowToRefName(FCol, FRow);
}
