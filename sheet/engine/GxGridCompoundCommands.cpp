/*
 * The paste and drag commands keep a grid's selection in step with undo and redo, using
 * IsFirstExec() to tell the first run, which records or copies, from later ones, which restore or
 * replay.
 */
#include "GxGridCompoundCommands.h"

#include "GxCustomGrid.h"

TGxBaseGridCompoundCommand::TGxBaseGridCompoundCommand(TGxCustomGrid &AGrid, const QString &ADescription)
    : TGxCompoundCommand(ADescription), FGrid(AGrid)
{
}

bool TGxBaseGridCompoundCommand::IsSupported() const
{
    return FGrid.SupportCommand();
}

TGxGridEndGridCopyCommand::TGxGridEndGridCopyCommand(TGxCustomGrid &AGrid)
    : TGxBaseGridCompoundCommand(AGrid, QStringLiteral("粘贴"))
{
}

void TGxGridEndGridCopyCommand::AfterExec()
{
    TGxGridSelection &selection = Grid().Selection();
    // The two corners are kept unsorted: current cell (5, 7) with selection end (2, 3) gives left
    // 5 and right 2, and topLeft() still returns (5, 7).
    if (IsFirstExec())
        FSelectRange = QRect(selection.Current(), selection.EndSel());
    else
        RestoreSelection();
}

void TGxGridEndGridCopyCommand::AfterUndo()
{
    RestoreSelection();
}

void TGxGridEndGridCopyCommand::RestoreSelection()
{
    TGxGridSelection &selection = Grid().Selection();
    selection.MoveCurrent(FSelectRange.topLeft(), true, false);
    selection.MoveEndSel(FSelectRange.bottomRight(), false);
}

TGxGridDragDropCommand::TGxGridDragDropCommand(TGxCustomGrid &AGrid, TGxCustomGrid &ASource,
                                               const QRect &ASourceRange, const QRect &ADestRange,
                                               TGxGridPasteMode APasteMode, bool ACutSource)
    : TGxBaseGridCompoundCommand(AGrid, QStringLiteral("拖放")), FSourceGrid(ASource), FSourceRange(ASourceRange),
      FDestRange(ADestRange), FPasteMode(APasteMode), FCutSource(ACutSource)
{
}

void TGxGridDragDropCommand::Exec()
{
    // Only the first run copies through CopyCells; a redo goes to the base class's Exec instead,
    // and both then select the destination.
    if (IsFirstExec())
        Grid().CopyCells(FSourceGrid, FSourceRange, FDestRange, FPasteMode, FCutSource);
    else
        TGxCompoundCommand::Exec();
    Grid().Selection().Select(FDestRange, false);
}

void TGxGridDragDropCommand::AfterUndo()
{
    Grid().Selection().Select(FSourceRange, false);
}
