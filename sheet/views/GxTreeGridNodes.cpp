// What the tree grid does with its nodes: expanding by level, node-aware
// row inserts and deletes, the Ctrl keys, node dragging, sorting the tree,
// the node formula functions and the form grid's node menu.

#include "GxTreeGrid.h"

#include "GxDataGridColumn.h"
#include "GxFormulaFunction.h"
#include "GxGridFormulas.h"
#include "GxTreeGridCommander.h"
#include "GxTreeNode.h"

#include <QtCore/QScopeGuard>
#include <QtWidgets/QApplication>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

// Walked on an explicit stack: a chain of any depth expands.
void TGxCustomTreeGrid::Expand(std::int32_t ALevel)
{
    BeginUpdate();
    const auto end = qScopeGuard([this] { EndUpdate(); });
    struct TVisit
    {
        TGxTreeNode *Node;
        std::int32_t Budget;
    };
    std::vector<TVisit> pending;
    // Children are pushed last to first, so the first child is popped first. Leaves are left out,
    // having nothing to expand or collapse.
    const auto pushChildren = [&pending](const TGxTreeNode &AParent, std::int32_t ABudget) {
        for (int i = AParent.ChildCount() - 1; i >= 0; --i) {
            if (TGxTreeNode *child = AParent.FindItem(i); child->HasChildren())
                pending.push_back({child, ABudget});
        }
    };
    const TGxTreeNode &root = *FTree->VirtualRoot();
    for (int i = 0; i < root.ChildCount(); ++i)
        SetRowVisible(root.FindItem(i)->RowIndex(), true);
    // A negative level counts as 0. Level 0 gives the top nodes budget -1, so they collapse; level
    // 1 gives them 0, so they expand and their children, at -1, collapse.
    pushChildren(root, std::max(ALevel, 0) - 1);
    while (!pending.empty()) {
        const TVisit visit = pending.back();
        pending.pop_back();
        if (visit.Budget < 0) {
            // The walk does not go below a collapsed node, so its descendants are not visited.
            visit.Node->Collapse();
            continue;
        }
        visit.Node->Expand();
        pushChildren(*visit.Node, visit.Budget - 1);
    }
}

void TGxCustomTreeGrid::ExpandAll()
{
    // The budget drops by one per level, so from the largest int32 it stays above zero at every
    // depth a tree can reach in practice.
    Expand(std::numeric_limits<std::int32_t>::max());
}

void TGxCustomTreeGrid::InsertRow(std::int32_t AIndex, std::int32_t ACount, bool AInsertAfter)
{
    if (FTreeColumn == -1) {
        TGxCustomDataGrid::InsertRow(AIndex, ACount, AInsertAfter);
        return;
    }
    // The row just behind the last node still counts as the tree's, which lets an empty tree take
    // its first node here.
    if (AIndex < FTreeRow || AIndex > FTreeRow + FTree->Count()) {
        DoInsertRow(AIndex, AInsertAfter, ACount);
        return;
    }
    const TGxTreeNode *reference = FTree->FindItem(AIndex - FTreeRow);
    TGxTreeNode *parent = reference ? reference->Parent() : nullptr;
    // The position is among the siblings, not the rows: after a node with MinorIndex 2, two new
    // nodes go to positions 3 and 4 under the same parent.
    const int position = reference ? reference->MinorIndex() + (AInsertAfter ? 1 : 0) : 0;
    for (int i = 0; i < ACount; ++i)
        FTree->AddNode(parent, position + i);
}

void TGxCustomTreeGrid::DeleteRow(std::int32_t AIndex, std::int32_t ACount)
{
    const std::int32_t count = FTree->Count();
    if (AIndex < FTreeRow || AIndex >= FTreeRow + count) {
        DoDeleteRow(AIndex, ACount);
        return;
    }
    // Hides the selection while nodes go; the guard restores its former state, so one hidden
    // before the call stays hidden.
    const bool shown = Selection().Visible();
    Selection().SetVisible(false);
    const auto show = qScopeGuard([this, shown] { Selection().SetVisible(shown); });
    // Runs backwards so that a removal does not shift the indexes still to come, and starts no
    // later than the last node: with FTreeRow 1, five nodes, AIndex 4 and ACount 5, the start is
    // min(7, 4) = 4, so indexes 4 and 3 go and rows below the tree stay.
    for (std::int32_t index = std::min(AIndex + ACount - FTreeRow - 1, count - 1); index >= AIndex - FTreeRow; --index)
        FTree->Delete(index);
}

// Keys ------------------------------------------------------------------------------

void TGxCustomTreeGrid::KeyDown(int &AKey, plat::TShiftState AShift)
{
    if (!AShift.testFlag(plat::ssCtrl)) {
        TGxCustomDataGrid::KeyDown(AKey, AShift);
        return;
    }
    // While editing is not allowed, Ctrl combinations end here and do not reach the base class
    // either.
    if (!AllowEdit())
        return;
    switch (AKey) {
    case plat::VK_LEFT:
    case plat::VK_UP:
    case plat::VK_RIGHT:
    case plat::VK_DOWN:
    case plat::VK_INSERT:
    case plat::VK_DELETE: ControlKey(AKey); break;
    default: TGxCustomDataGrid::KeyDown(AKey, AShift); break;
    }
}

// A key whose option is off does nothing, as does an arrow on a row
// without a node.
void TGxCustomTreeGrid::ControlKey(int AKey)
{
    const auto allowed = [this](TGxTreeGridOption AOption) { return FTreeOptions.Contains(AOption); };
    // Insert and Delete come before the node test since they work by row: InsertRow and DeleteRow
    // also handle rows outside the tree.
    if (AKey == plat::VK_INSERT) {
        if (allowed(gtoAllowInsert))
            InsertRow(CurRow(), 1, false);
        return;
    }
    if (AKey == plat::VK_DELETE) {
        if (allowed(gtoAllowDelete))
            DeleteRow(CurRow(), 1);
        return;
    }
    TGxTreeNode *node = CurNode();
    if (!node)
        return;
    if (AKey == plat::VK_LEFT && allowed(gtoAllowUpLevel))
        node->UpLevel();
    else if (AKey == plat::VK_RIGHT && allowed(gtoAllowDownLevel))
        node->DownLevel();
    else if (AKey == plat::VK_UP && allowed(gtoAllowUpMove))
        MoveNodeKey(*node, true);
    else if (AKey == plat::VK_DOWN && allowed(gtoAllowDownMove))
        MoveNodeKey(*node, false);
}

// The current cell follows the node, also when the node could not move.
void TGxCustomTreeGrid::MoveNodeKey(TGxTreeNode &ANode, bool AUp)
{
    // Both columns are read before the move and the row after it, once the inner block has closed
    // its update, so RowIndex() is asked for the node's new place. Both ends of the selection are
    // put on that row with their columns kept.
    const std::int32_t curCol = CurCol(), endCol = Selection().EndSel().x();
    {
        BeginUpdate();
        const auto end = qScopeGuard([this] { EndUpdate(); });
        if (AUp)
            ANode.UpMove();
        else
            ANode.DownMove();
    }
    Selection().MoveCurrent(QPoint(curCol, ANode.RowIndex()), false);
    Selection().MoveEndSel(QPoint(endCol, ANode.RowIndex()));
}

// Dragging nodes ----------------------------------------------------------------------

bool TGxCustomTreeGrid::CanStartDrag() const
{
    return FIsWantDragNode || State() == gsColMoving || State() == gsRowMoving;
}

// A press on a tree cell's caption asks for a node drag; it begins once
// the pointer has moved far enough.
void TGxCustomTreeGrid::MouseDown(Qt::MouseButton AButton, plat::TShiftState AShift, int X, int Y)
{
    // The base class handles the press first; CanStartDrag then judges the state it leaves.
    TGxCustomDataGrid::MouseDown(AButton, AShift, X, Y);
    if (AButton != Qt::LeftButton)
        FIsWantDragNode = false;
    else if (CanStartDrag() && !plat::TDragSession::Active())
        BeginDrag(QPoint(X, Y), false);
}

std::unique_ptr<plat::TDragObject> TGxCustomTreeGrid::DoStartDrag(const QPoint &AMouse)
{
    std::unique_ptr<plat::TDragObject> object = TGxCustomDataGrid::DoStartDrag(AMouse);
    // A drag object from the base class wins; the node drag is made only without one. The wish is
    // cleared on use, so it serves a single drag.
    if (!object && FIsWantDragNode) {
        object = std::make_unique<TGxTreeNodeDragObject>(*this, CurNode());
        FIsWantDragNode = false;
    }
    return object;
}

// A node drag ends without the release reaching the grid: the selection
// stops selecting here.
void TGxCustomTreeGrid::DoEndDrag()
{
    TGxCustomDataGrid::DoEndDrag();
    FIsWantDragNode = false;
    if (Selection().Selecting())
        Selection().SetSelecting(false);
}

TGxTreeNode *TGxCustomTreeGrid::DropTarget(TGxTreeNode &ASource, std::int32_t ARow)
{
    TGxTreeNode *target = GetRowNode(ARow);
    // Climbs from the target to its top-level node: meeting the source means the drop would put a
    // node onto itself or into its own subtree, so there is no target. A row without a node also
    // gives null.
    for (const TGxTreeNode *node = target; node; node = node->Parent()) {
        if (node == &ASource)
            return nullptr;
    }
    return target;
}

bool TGxCustomTreeGrid::DragOver(plat::TDragObject &ASource, const QPoint &APos, plat::TDragState AState)
{
    const auto *object = dynamic_cast<TGxTreeNodeDragObject *>(&ASource);
    if (!object)
        return TGxCustomDataGrid::DragOver(ASource, APos, AState);
    TGxTreeNode *source = object->Node();
    if (AState == plat::TDragState::Leave || !source)
        return false;
    const QPoint coord = PtToCoord(viewport()->mapFrom(this, APos));
    if (coord.x() != FTreeColumn || coord.x() < FixedColCount() || coord.y() < FixedRowCount())
        return false;
    TGxTreeNode *target = DropTarget(*source, coord.y());
    if (!target)
        return false;
    // Without a handler a valid target is accepted; a handler can refuse it by clearing the flag.
    bool accept = true;
    if (OnTreeNodeDragOver)
        OnTreeNodeDragOver(this, source, target, accept);
    return accept;
}

// The handler moves what it wants; the grid itself moves nothing.
void TGxCustomTreeGrid::DragDrop(plat::TDragObject &ASource, const QPoint &APos)
{
    const auto *object = dynamic_cast<TGxTreeNodeDragObject *>(&ASource);
    if (!object) {
        TGxCustomDataGrid::DragDrop(ASource, APos);
        return;
    }
    TGxTreeNode *source = object->Node();
    // The target is worked out again from the release point, and the handler runs only when both
    // nodes exist.
    TGxTreeNode *target = source ? DropTarget(*source, PtToCoord(viewport()->mapFrom(this, APos)).y()) : nullptr;
    bool handled = false;
    if (target && OnTreeNodeDragDrop)
        OnTreeNodeDragDrop(this, source, target, handled);
}

// Sorting ----------------------------------------------------------------------------

void TGxCustomTreeGrid::SortRow(std::int32_t ACol1, std::int32_t ACol2, bool Ascending)
{
    // Qt stacks override cursors, so each one set needs one restore; the guard does it also when
    // the sort throws.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const auto restore = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
    SortTree(ACol1, ACol2, Ascending);
    Columns(ACol1).SetSortType(Ascending ? cstAscending : cstDescending);
}

void TGxCustomTreeGrid::SortTree(std::int32_t ACol1, std::int32_t ACol2, bool Ascending)
{
    // ACol1 to ACol2 in order, whichever is the larger.
    std::vector<std::int32_t> columns(std::size_t(std::abs(ACol2 - ACol1)) + 1);
    // Columns 5 to 3 give {5, 4, 3}, so the column named first stays first.
    const std::int32_t step = ACol1 <= ACol2 ? 1 : -1;
    for (std::size_t i = 0; i < columns.size(); ++i)
        columns[i] = ACol1 + std::int32_t(i) * step;
    SortTree(columns, Ascending);
}

// The rows follow the tree's exchanges one by one.
void TGxCustomTreeGrid::SortTree(const std::vector<std::int32_t> &AColumns, bool Ascending)
{
    const std::int32_t lastRow = FTreeRow + FTree->Count() - 1;
    // A true result ends the sort here: neither the tree sort nor DoAfterSortRow runs.
    if (DoSortRow(AColumns, FTreeRow, lastRow, Ascending))
        return;
    {
        BeginUpdate();
        const auto end = qScopeGuard([this] { EndUpdate(); });
        const QList<int> columns(AColumns.begin(), AColumns.end());
        FTree->Sort(columns,
                    [this, &AColumns](const QList<int> &, int ARow1, int ARow2, bool AAscending) {
                        // The comparison uses AColumns from the enclosing call; the column list
                        // that Sort hands in is ignored.
                        return CompareRows(AColumns, ARow1, ARow2, AAscending);
                    },
                    Ascending);
    }
    DoAfterSortRow(AColumns, FTreeRow, lastRow, Ascending);
}

// Formula functions ----------------------------------------------------------------

long double TGxCustomTreeGrid::SumTopLevelNodes(std::int32_t ACol) const
{
    long double sum = 0;
    const TGxTreeNode &root = *FTree->VirtualRoot();
    for (int i = 0; i < root.ChildCount(); ++i) {
        long double value = 0;
        // A cell that yields no number adds nothing to the sum.
        if (TryCellValue(ACol, root.FindItem(i)->RowIndex(), value))
            sum += value;
    }
    return sum;
}

// SumNodes(parent, column) and AvgNodes(parent, column): only the top level
// (parent 0) is summed; anything else, or an average of no node, is 0.
void TGxCustomTreeGrid::RegisterGridFunctions()
{
    const auto define = [this](const QString &AName, bool AAverage) {
        Formulas().UserFunctions()->Add(
            AName, {ptNumber, ptNumber}, ptNumber, 2, 2,
            [this, AAverage](TGxFormulaFunctionCaller &, std::span<const TGxFormulaValue> AParams) {
                long double result = 0;
                const int nodes = FTree->RootItemCount();
                // Both parameters are rounded to a whole number, so a parent of 0.3 counts as 0.
                // The node test keeps AvgNodes from dividing by zero. Nodes without a number still
                // count in the average: 10, 20 and a cell without a value give 30 / 3 = 10.
                if (std::nearbyint(AParams[0].VNumber) == 0 && !(AAverage && nodes == 0)) {
                    result = SumTopLevelNodes(std::int32_t(std::nearbyint(AParams[1].VNumber)));
                    if (AAverage)
                        result /= nodes;
                }
                TGxFormulaValue value;
                SetFormulaNumber(value, result);
                return value;
            });
    };
    define(QStringLiteral("SumNodes"), false);
    define(QStringLiteral("AvgNodes"), true);
}

// TVornTreeGrid ------------------------------------------------------------------------

TVornTreeGrid::TVornTreeGrid(QWidget *AParent) : TGxCustomTreeGrid(AParent)
{
    SetOptions(TGridOptions::FromBits(15385));
    SetOptionsEx(TGridOptionsEx::FromBits(3840));
    CreateDefaultPopupMenu();
}

void TVornTreeGrid::CreateDefaultPopupMenu()
{
    auto commander = std::make_unique<TGxTreeGridCommander>(*this);
    // The reference is taken before the move empties the pointer. Menu handlers bind to the
    // commander's address, so the one filled must be the one given to the grid.
    TGxTreeGridCommander &nodes = *commander;
    SetCommander(std::move(commander));
    nodes.FillNodePopupMenu();
}
