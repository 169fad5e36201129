// The tree side of the vertical table: records as nodes of a tree grid.

#include "OrviVertExBizTable.h"

#include "GxTreeGrid.h"
#include "GxTreeNode.h"
#include "OrviBizField.h"
#include "OrviBizObjectManager.h"
#include "OrviBizTreeBuilder.h"
#include "OrviException.h"
#include "OrviExTypeCellCtrlManager.h"
#include "OrviFieldMap.h"
#include "OrviTableMap.h"
#include "OrviTreeParentKeyCell.h"

#include <algorithm>

namespace {

// Keeps only top-most nodes: a node under a listed one is ignored, listed
// nodes under a new one give way to it.
class TOrviTreeBizObjectDeleter
{
public:
    // The result does not depend on the order of calls: with B and C under A, adding B, C and then
    // A leaves A alone, and so does adding A first. Null and a node already listed are ignored.
    void Add(TGxTreeNode *ANode)
    {
        if (!ANode || std::ranges::any_of(FDeleteNodeList, [ANode](TGxTreeNode *AListed) { return IsUnder(ANode, AListed); }))
            return;
        auto first = std::ranges::find_if(FDeleteNodeList, [ANode](TGxTreeNode *AListed) { return IsUnder(AListed, ANode); });
        if (first == FDeleteNodeList.end()) {
            FDeleteNodeList.push_back(ANode);
            return;
        }
        *first = ANode;
        // The new node has taken the slot of the first listed node below it; the others below it
        // are dropped here. IsUnder also holds for a node and itself, so without the first test
        // the new entry would be erased too.
        std::erase_if(FDeleteNodeList, [ANode](TGxTreeNode *AListed) { return AListed != ANode && IsUnder(AListed, ANode); });
    }
    const std::vector<TGxTreeNode *> &Nodes() const { return FDeleteNodeList; }

private:
    // ANode is AOf or lies below it.
    static bool IsUnder(const TGxTreeNode *ANode, const TGxTreeNode *AOf)
    {
        for (const TGxTreeNode *node = ANode; node; node = node->Parent())
            if (node == AOf)
                return true;
        return false;
    }

    // No entry lies below another. Otherwise a record would be collected twice, and a node could
    // already be gone with its ancestor when its own turn to be deleted comes.
    std::vector<TGxTreeNode *> FDeleteNodeList;
};

// Goes depth first, a parent's record ahead of its children's. A node without a record adds
// nothing, but its children are still visited.
void CollectTreeRecords(const TOrviVertExBizTable &ATable, TGxTreeNode *ANode, std::vector<TOrviVertExBizObject *> &AList)
{
    if (TOrviVertExBizObject *record = ATable.NodeBizObject(ANode))
        AList.push_back(record);
    for (int i = 0; i < ANode->ChildCount(); ++i)
        CollectTreeRecords(ATable, ANode->Items(i), AList);
}

} // namespace

// Records.

TGxTreeNode *TOrviVertExBizObject::TreeNode() const
{
    TGxCustomTreeGrid *grid = FBizTable.IsTreeStruct() ? FBizTable.TreeGrid() : nullptr;
    // After ForgetGridLines there is no row to ask for, so a record taken out of the table has no
    // node.
    return grid && FSrcGridRow ? grid->GetRowNode(SrcPos()) : nullptr;
}

int TOrviVertExBizObject::GetChildCount() const
{
    const TGxTreeNode *node = TreeNode();
    return node ? node->ChildCount() : 0;
}

TOrviVertExBizObject *TOrviVertExBizObject::GetChild(int AIndex) const
{
    const TGxTreeNode *node = TreeNode();
    if (!node)
        throw EOrviException(QStringLiteral("当前不是树形结婚，无法访问GetChild方法"));
    return FBizTable.NodeBizObject(node->FindItem(AIndex));
}

bool TOrviVertExBizObject::HasChildren() const
{
    const TGxTreeNode *node = TreeNode();
    return node && node->HasChildren();
}

std::unique_ptr<TOrviBizCell> TOrviVertExBizObject::CreateCtrlBizCell(TOrviBizField *AField)
{
    // The null test matters on a table without a parent-key field: a null AField would otherwise
    // equal the null parent-key field.
    if (AField && AField == FBizTable.TreeParentKeyBizField() && FBizTable.GetIsTreeStruct() &&
        FBizTable.IsTreeParentKeyNotAllowInput())
        return std::make_unique<TOrviTreeParentKeyCell>(AField, FBizTable.TreeKeyBizField(), this);
    return TOrviDetailBizObject::CreateCtrlBizCell(AField);
}

TOrviVertExBizObject *TOrviVertExBizObject::Parent() const
{
    const TGxTreeNode *node = TreeNode();
    // At top level the node's parent is the virtual root, which NodeBizObject answers with null.
    return node ? FBizTable.NodeBizObject(node->Parent()) : nullptr;
}

// The table.

TGxCustomTreeGrid *TOrviVertExBizTable::TreeGrid() const
{
    return dynamic_cast<TGxCustomTreeGrid *>(FormDataGrid());
}

bool TOrviVertExBizTable::GetIsTreeStruct() const
{
    return TOrviMultiBizObjectSet::GetIsTreeStruct() && TreeGrid();
}

// Finds the record through the node's current row, so the record list and the grid rows must agree
// when this is called. Null and the virtual root have no record.
TOrviVertExBizObject *TOrviVertExBizTable::NodeBizObject(const TGxTreeNode *ANode) const
{
    if (!ANode || ANode == TreeGrid()->TreeVirtualRoot())
        return nullptr;
    return static_cast<TOrviVertExBizObject *>(FindBizObjectAtSrcPos(ANode->RowIndex()));
}

void TOrviVertExBizTable::InitGridColMap()
{
    // The base fills the column map first; the lookups below depend on it.
    TOrviMultiBizObjectSet::InitGridColMap();
    if (!IsTreeStruct())
        return;
    TGxCustomTreeGrid &grid = *TreeGrid();
    grid.SetTreeRow(TableGridRange().top());
    const TOrviFieldMap *treeColumn = TableMap()->TreeColumnField;
    const TOrviBizColGridMapItem *item = treeColumn ? BizColMap().FindItem(FieldList().Get(treeColumn)) : nullptr;
    // Without a tree column setting, or when that field has no column, the tree is drawn in the
    // first column after the fixed ones: with one fixed column that is column 1.
    grid.SetTreeColumn(item ? item->GetSrcPos() : grid.FixedColCount());
    FTreeParentKeyBizField = FindField(TableMap()->TreeParentKeyFieldName());
    if (TOrviBizColGridMapItem *parentItem = BizColMap().FindItem(FTreeParentKeyBizField))
        parentItem->UpdateVisible(false);
    FTreeKeyBizField = FindField(TableMap()->TreeKeyFieldName());
}

void TOrviVertExBizTable::CheckTree() const
{
    if (!IsTreeStruct())
        throw EOrviException(QStringLiteral("当前明细不是树型结构，请联系设计人员检查"));
}

TOrviVertExBizObject &TOrviVertExBizTable::AddNodeBizObject(TGxTreeNode &ANode, bool IsCopyStyle)
{
    auto made = CreateDetailObject();
    auto &record = static_cast<TOrviVertExBizObject &>(*made);
    // Binds the record to its row before it enters the list, because the search below and SrcPos
    // both go by that row.
    record.InitStyle(ANode.RowIndex(), GetTopStyleInfo(), GetTopStyleInfo(), false);
    // Trees are built in row order, so the place is found from the end.
    int index = GetObjectCount();
    // With records at rows 2, 3 and 6, a node at row 5 steps back once and goes in at index 2. A
    // node at the end needs a single comparison.
    while (index > 0 && GetDetailBizObject(index - 1)->SrcPos() > ANode.RowIndex())
        --index;
    BizObjectList().Insert(index, std::move(made));
    // The list owns the record now; the reference stays good because only the pointer to it was
    // moved.
    InitObjectStyle(record, record.SrcPos(), GetTopStyleInfo(), GetTopStyleInfo(), IsCopyStyle);
    return record;
}

// The order of steps counts: the node supplies the row that the record binds to, and the record
// order is taken from siblings, so the node must already be in its place.
void TOrviVertExBizTable::AddTreeNode(TGxTreeNode *AParent)
{
    TGxCustomTreeGrid &grid = *TreeGrid();
    TGxTreeNode *node = grid.Tree().AddNode(AParent, -1);
    TOrviVertExBizObject &record = AddNodeBizObject(*node, true);
    ExTypeCellCtrlManager().InitBizObject(&record);
    SetNodeRecOrder(record);
    grid.SetCurRow(record.SrcPos());
    SetChanged(true);
}

void TOrviVertExBizTable::AddChildNode()
{
    CheckTree();
    AddTreeNode(TreeGrid()->CurNode());
}

void TOrviVertExBizTable::AddSlibingNode()
{
    CheckTree();
    TGxTreeNode *node = TreeGrid()->CurNode();
    // With no current node, null is passed on as the parent.
    AddTreeNode(node ? node->Parent() : nullptr);
}

// Fits the record in without touching its siblings: between 2 and 4 it gets 3, in front of 2 alone
// it gets 1, behind 4 alone it gets 5, and an only child gets 0.
void TOrviVertExBizTable::SetNodeRecOrder(TOrviVertExBizObject &ABizObject)
{
    const TGxTreeNode *node = ABizObject.TreeNode();
    if (!HasRecOrderField() || !node)
        return;
    const TOrviVertExBizObject *prev = NodeBizObject(node->PrevSibling());
    const TOrviVertExBizObject *next = NodeBizObject(node->NextSibling());
    if (prev && next)
        ABizObject.SetRecOrder((prev->GetRecOrder() + next->GetRecOrder()) / 2);
    else if (next)
        ABizObject.SetRecOrder(next->GetRecOrder() - 1);
    else if (prev)
        ABizObject.SetRecOrder(prev->GetRecOrder() + 1);
    else
        ABizObject.SetRecOrder(0);
}

// Counts on from the order of the child before AFrom, or from 0 without one. With AFrom 2 and
// order 7 on child 1, children 2 and 3 get 8 and 9. A child without a record leaves a gap, as the
// number comes from its index.
void TOrviVertExBizTable::RenumberChildren(const TGxTreeNode &ANode, int AFrom)
{
    if (!HasRecOrderField())
        return;
    const TOrviVertExBizObject *before = AFrom > 0 ? NodeBizObject(ANode.FindItem(AFrom - 1)) : nullptr;
    const double base = before ? before->GetRecOrder() : 0;
    for (int i = std::max(AFrom, 0); i < ANode.ChildCount(); ++i)
        if (TOrviVertExBizObject *child = NodeBizObject(ANode.Items(i))) {
            child->SetState(ldsModify);
            child->SetRecOrder(base + (i - std::max(AFrom, 0) + 1));
        }
}

// Must run after the node has moved. The record list is first brought back into row order, then
// the record is found by its new row and numbered between its new siblings; those siblings keep
// their orders.
void TOrviVertExBizTable::NodeMoved(TGxTreeNode *ANode)
{
    SortObjectByGridPos();
    if (TOrviVertExBizObject *record = NodeBizObject(ANode)) {
        record->SetState(ldsModify);
        SetNodeRecOrder(*record);
    }
    SetChanged(true);
}

void TOrviVertExBizTable::UpMoveSelectNode()
{
    CheckTree();
    // A move that the tree refuses returns false and leaves the record and the changed state
    // alone.
    if (TGxTreeNode *node = TreeGrid()->CurNode(); node && node->UpMove())
        NodeMoved(node);
}

void TOrviVertExBizTable::DownMoveSelectNode()
{
    CheckTree();
    if (TGxTreeNode *node = TreeGrid()->CurNode(); node && node->DownMove())
        NodeMoved(node);
}

// The node can gain children by moving up, and these sit behind the ones it had. With 2 children
// before and 4 after, those at indexes 2 and 3 have a new parent and need saving too, so the count
// is taken before the move.
void TOrviVertExBizTable::UpSelectNodeLevel()
{
    CheckTree();
    TGxTreeNode *node = TreeGrid()->CurNode();
    if (!node)
        return;
    const int formerChildren = node->ChildCount();
    if (!node->UpLevel())
        return;
    NodeMoved(node);
    // RenumberChildren marks these records as well, but it returns at once without a record-order
    // field, and their parent has changed in that case too.
    for (int i = formerChildren; i < node->ChildCount(); ++i)
        if (TOrviVertExBizObject *child = NodeBizObject(node->Items(i)))
            child->SetState(ldsModify);
    RenumberChildren(*node, formerChildren);
}

void TOrviVertExBizTable::DownSelectNodeLevel()
{
    CheckTree();
    // Only the moved node's own record is marked here; its children are not renumbered.
    if (TGxTreeNode *node = TreeGrid()->CurNode(); node && node->DownLevel())
        NodeMoved(node);
}

void TOrviVertExBizTable::DeleteSelectNode()
{
    CheckTree();
    if (TGxTreeNode *node = TreeGrid()->CurNode())
        DeleteNodes({node});
}

std::vector<std::unique_ptr<TOrviDetailBizObject>>
TOrviVertExBizTable::ExtractNodeRecords(const std::vector<TGxTreeNode *> &ANodes, TOrviRemovedIdRecording ARecording)
{
    // All records are collected before the first one is extracted, while every node still has its
    // row and can be matched to its record. The nodes themselves stay in the grid; deleting them
    // is left to the caller.
    std::vector<TOrviVertExBizObject *> records;
    for (TGxTreeNode *node : ANodes)
        CollectTreeRecords(*this, node, records);
    std::vector<std::unique_ptr<TOrviDetailBizObject>> removed;
    for (TOrviVertExBizObject *record : records) {
        int former = -1;
        removed.push_back(BizObjectList().Extract(record, former, ARecording));
        // Drops the row handle, so that a later TreeNode call on the record gives null instead of
        // asking for a deleted row.
        removed.back()->ForgetGridLines();
    }
    return removed;
}

// Works in a fixed order: records out of the list, nodes out of the grid, then the notices. The
// removed records are owned here until the notices are done, so listeners get a live object that
// is no longer in the table.
void TOrviVertExBizTable::DeleteNodes(const std::vector<TGxTreeNode *> &ANodes)
{
    TOrviTreeBizObjectDeleter deleter;
    for (TGxTreeNode *node : ANodes)
        deleter.Add(node);
    BeginUpdate();
    try {
        const auto removed = ExtractNodeRecords(deleter.Nodes(), rirRecord);
        for (TGxTreeNode *node : deleter.Nodes())
            node->Delete(true);
        SetChanged(true);
        for (const auto &record : removed)
            NotifyRemoved(record.get());
    } catch (...) {
        // The update bracket must be closed on this path too, or the table would stay in its
        // updating state after the exception.
        Calculate();
        EndUpdate();
        throw;
    }
    // Calculates while the bracket is still open, after all records and rows are gone.
    Calculate();
    EndUpdate();
}

void TOrviVertExBizTable::ClearChildNodes(TGxTreeNode &AParentNode)
{
    // Only the children are listed, so the parent keeps its node and its record. Siblings never
    // lie below one another, so the list needs no reduction to top-most nodes.
    std::vector<TGxTreeNode *> children;
    for (int i = 0; i < AParentNode.ChildCount(); ++i)
        children.push_back(AParentNode.Items(i));
    BeginUpdate();
    try {
        // Unlike DeleteNodes, nothing here sets the changed state or recalculates; a caller that
        // needs either must do it.
        const auto removed = ExtractNodeRecords(children, rirForget);
        AParentNode.DeleteChildren(true);
        for (const auto &record : removed)
            NotifyRemoved(record.get());
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
}

// In a tree this can remove more than one record, since the node's descendants go too; indexes a
// caller kept from before no longer hold.
void TOrviVertExBizTable::DelObject(int AIndex)
{
    if (!IsTreeStruct())
        return TOrviMultiBizObjectSet::DelObject(AIndex);
    if (TOrviVertExBizObject *record = static_cast<TOrviVertExBizObject *>(GetDetailBizObject(AIndex)))
        DeleteNodes({record->TreeNode()});
}

void TOrviVertExBizTable::RemoveObject(TOrviBizObject *ABizObject)
{
    // Goes through DelObject, so in a tree the record's descendants are removed with it.
    DelObject(FindObjectIndex(ABizObject));
}

void TOrviVertExBizTable::Clear()
{
    if (!IsTreeStruct())
        return TOrviMultiBizObjectSet::Clear();
    // The base clears the records first; the tree's nodes follow.
    TOrviMultiBizObjectSet::Clear();
    TreeGrid()->Tree().Clear();
}

std::unique_ptr<TOrviBizTreeByParentBuilder>
TOrviVertExBizTable::CreateTreeByParentBuilder(TOrviTreeNodeBizObjectLoadEvent AOnLoad)
{
    // Raises on a plain table before a builder is made; the caller owns the builder it gets.
    CheckTree();
    return std::make_unique<TOrviBizTreeByParentBuilder>(*this, std::move(AOnLoad));
}

std::unique_ptr<TOrviBizTreeByTreeBuilder>
TOrviVertExBizTable::CreateTreeByTreeBuilder(TOrviTreeNodeBizObjectLoadEvent AOnLoad)
{
    CheckTree();
    return std::make_unique<TOrviBizTreeByTreeBuilder>(*this, std::move(AOnLoad));
}
