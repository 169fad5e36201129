/*
 * Routes the mouse and current-row events of tree grids to the actions bound to the sending grid.
 * Init installs handlers that capture this helper, so it must outlive their use by the grid.
 * DoMouseDown raises a flag and DoMouseUp lowers it; in between, DoTreeCurrentChanged stays
 * silent, which leaves the click to DoMouseUp.
 */
#include "OrviTreeNodeActionHelper.h"

#include "FileLog.h"
#include "GxTreeGrid.h"
#include "GxTreeNode.h"
#include "OrviGridHelper.h"

void TOrviTreeNodeActionHelper::Init(TGxCustomTreeGrid &ATreeGrid, const TGxGridTreeNodeEvent &ANodeAction,
                                     bool IsAutoExpland, bool IsTriigerClickWhenHitInBox, bool IsCurChangedAsClick)
{
    // With an empty menu action a right click is handled like any other click and reaches the node
    // action.
    Init(ATreeGrid, ANodeAction, {}, IsAutoExpland, IsTriigerClickWhenHitInBox, IsCurChangedAsClick);
}

void TOrviTreeNodeActionHelper::Init(TGxCustomTreeGrid &ATreeGrid, const TGxGridTreeNodeEvent &ANodeAction,
                                     const TOrviPopopUpMenuNodeEvent &AMenuAction, bool IsAutoExpland,
                                     bool IsTriigerClickWhenHitInBox, bool IsCurChangedAsClick)
{
    FIsAutoExpland = IsAutoExpland;
    FIsTriigerClickWhenHitInBox = IsTriigerClickWhenHitInBox;
    if (IsCurChangedAsClick)
        ATreeGrid.SetOnCurrentChanged(
            [this](TGxCustomGrid *Sender, std::int32_t, std::int32_t) { DoTreeCurrentChanged(Sender); });
    ATreeGrid.OnMouseDown = [this](TGxCustomGrid *Sender, Qt::MouseButton AButton, plat::TShiftState, int X, int Y) {
        DoMouseDown(Sender, AButton, X, Y);
    };
    ATreeGrid.OnMouseUp = [this](TGxCustomGrid *Sender, Qt::MouseButton AButton, plat::TShiftState, int X, int Y) {
        DoMouseUp(Sender, AButton, X, Y);
    };
    const auto [bound, isNew] = FActionList.try_emplace(&ATreeGrid, TOrviActionSet{ANodeAction, AMenuAction, &ATreeGrid});
    // An entry with a null FGrid belonged to a freed grid at the same address, so it is replaced.
    if (!isNew && !bound->second.FGrid)
        bound->second = TOrviActionSet{ANodeAction, AMenuAction, &ATreeGrid};
}

const TOrviActionSet *TOrviTreeNodeActionHelper::ActionsOf(TGxCustomGrid *AGrid) const
{
    // A sender that is no tree grid becomes a null key, which Init never adds, so the result is
    // nil.
    const auto found = FActionList.find(dynamic_cast<TGxCustomTreeGrid *>(AGrid));
    return found == FActionList.end() || !found->second.FGrid ? nullptr : &found->second;
}

void TOrviTreeNodeActionHelper::DoMouseDown(TGxCustomGrid *, Qt::MouseButton, int X, int Y)
{
    WriteLog(QStringLiteral("DoMouseDown"), TLogLevel::Info);
    if (X != 0 && Y != 0)
        FIsMouseDown = true;
}

void TOrviTreeNodeActionHelper::DoMouseUp(TGxCustomGrid *Sender, Qt::MouseButton AButton, int X, int Y)
{
    WriteLog(QStringLiteral("DoMouseUp"), TLogLevel::Info);
    // Cleared before the early return, or a release at X or Y 0 would leave current-row changes
    // blocked.
    FIsMouseDown = false;
    auto *grid = dynamic_cast<TGxCustomTreeGrid *>(Sender);
    const TOrviActionSet *actions = ActionsOf(Sender);
    if (X == 0 || Y == 0 || !grid || !actions)
        return;
    bool inBox = false;
    TGxTreeNode *node = TTreeGridHelper::GetTreeColumnNode(*grid, X, Y, true, inBox);
    if (AButton == Qt::RightButton && actions->FNodeMenuAction) {
        bool isContinue = false;
        // Runs before the nil check below, so the menu action must accept a nil node.
        actions->FNodeMenuAction(node, X, Y, isContinue);
        if (isContinue)
            return;
    }
    if (!node)
        return;
    // With auto-expand on and box clicks off, a click beside the box toggles the node and then
    // acts, while a click in the box does neither here.
    if (!inBox && FIsAutoExpland)
        node->SetExpanded(!node->GetExpanded());
    if ((!inBox || FIsTriigerClickWhenHitInBox) && actions->FNodeAction)
        actions->FNodeAction(grid, node);
}

void TOrviTreeNodeActionHelper::DoTreeCurrentChanged(TGxCustomGrid *Sender)
{
    WriteLog(QStringLiteral("DoTreeCurrentChanged"), TLogLevel::Info);
    auto *grid = dynamic_cast<TGxCustomTreeGrid *>(Sender);
    const TOrviActionSet *actions = ActionsOf(Sender);
    if (FIsMouseDown || !grid || !actions || !actions->FNodeAction)
        return;
    actions->FNodeAction(grid, grid->CurNode());
}
