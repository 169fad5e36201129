/*
 * Fills the navigation tree with one root node per event of a process formula. Each controller
 * gives its base a pointer to the formula and keeps a reference to the same object, so the formula
 * must outlive the controller. UpdateEventTree rebuilds the tree from scratch, and the enum value
 * given to each node identifies its event.
 */
#include "OrviProcessBizEventViewControllers.h"

#include "GxTree.h"
#include "OrviBizFormula.h"
#include "OrviVornGridNaviTreeView.h"

namespace OrviProcessBizEventViewControllersP {

// The node ids of the event trees.
enum TProcessEventNode { penBeforeComplete, penAfterComplete, penAfterUndo, penProcessStart };

} // namespace OrviProcessBizEventViewControllersP

using namespace OrviProcessBizEventViewControllersP;

TOrviTaskBizFormulaBizEventViewController::TOrviTaskBizFormulaBizEventViewController(
    TOrviProcessTaskBizFormula &ABizFormula)
    : TOrviBizEventViewController(&ABizFormula), FBizFormula(ABizFormula)
{
}

void TOrviTaskBizFormulaBizEventViewController::UpdateEventTree(TOrviVornGridNaviTreeView &ATreeView)
{
    TGxTree &tree = ATreeView.Tree();
    // Without this, every refresh would add the same nodes again.
    tree.Clear();
    // The condition is evaluated per rebuild: a handler that gains its first block shows up at the
    // next UpdateEventTree.
    if (TOrviBizEventHandler *before = FBizFormula.GetOnBeforeCompleteEvent(); before->Count() > 0)
        InitEventNode(*tree.AddNode(nullptr), QStringLiteral("任务完成前"), penBeforeComplete, before);
    InitEventNode(*tree.AddNode(nullptr), QStringLiteral("任务完成后"), penAfterComplete,
                  FBizFormula.GetOnAfterCompleteEvent());
    InitEventNode(*tree.AddNode(nullptr), QStringLiteral("撤销"), penAfterUndo, FBizFormula.GetOnAfterUndoEvent());
}

TOrviProcessEventBizFormulaViewController::TOrviProcessEventBizFormulaViewController(
    TOrviProcessEventBizFormula &ABizFormula)
    : TOrviBizEventViewController(&ABizFormula), FBizFormula(ABizFormula)
{
}

void TOrviProcessEventBizFormulaViewController::UpdateEventTree(TOrviVornGridNaviTreeView &ATreeView)
{
    TGxTree &tree = ATreeView.Tree();
    tree.Clear();
    InitEventNode(*tree.AddNode(nullptr), QStringLiteral("流程开始"), penProcessStart,
                  FBizFormula.GetOnProcessStartEvent());
}
