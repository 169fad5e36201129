#pragma once
// The tree grid: a data grid that shows a row tree in one column. Every node
// of the tree owns exactly one grid row, row TreeRow + i showing the node at
// traversal index i; collapsing a node hides the rows of its descendants.
// The grid listens to its tree and keeps its rows in step inside each
// notification, so callers change the tree and the rows follow. Rows below
// the tree get empty top-level nodes lazily (GetRowNode) or when the row
// count grows. Main thread only.

#include "GxCustomDataGrid.h"
#include "GxGridDragObject.h"
#include "GxSet.h"
#include "GxTree.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace plat {
class TImageList;
}
class TGxCellClass;
class TGxTreeNode;

enum TGxTreeGridOption : std::uint8_t {
    gtoAllowInsert, gtoAllowDelete, gtoAllowUpMove, gtoAllowDownMove, gtoAllowUpLevel, gtoAllowDownLevel,
    gtoHideRootExpandBox, gtoAllowDragNode
};
using TGxTreeGridOptions = TGxSet<TGxTreeGridOption>;

// Builds a grid's tree from flat records naming their parents by id.
class IGxTreeBuilder
{
public:
    virtual ~IGxTreeBuilder() = default;
    // Returns the item's index in the id list.
    virtual std::int32_t AddItem(const QString &AID, const QString &AParentID, const QString &AText, void *AData) = 0;
    virtual void Build() = 0;
};

// A node on its way to another row of a tree grid.
class TGxTreeNodeDragObject : public TGxGridBaseDragObject
{
public:
    TGxTreeNodeDragObject(TGxCustomGrid &AGrid, TGxTreeNode *ANode) : TGxGridBaseDragObject(AGrid), FNode(ANode) {}
    TGxTreeNode *Node() const { return FNode; }

private:
    TGxTreeNode *FNode;
};

class TGxCustomTreeGrid : public TGxCustomDataGrid, public IGxTreeListener
{
public:
    using TNodeEvent = std::function<void(TGxCustomTreeGrid *, TGxTreeNode *)>;
    using TLoadRowEvent = std::function<void(TGxCustomTreeGrid *, TGxTreeNode *, void *, const QString &)>;
    using TDragDropEvent = std::function<void(TGxCustomTreeGrid *, TGxTreeNode *, TGxTreeNode *, bool &)>;

    explicit TGxCustomTreeGrid(QWidget *AParent = nullptr);
    ~TGxCustomTreeGrid() override;

    // Nil above TreeRow and from RowCount on; a row past the tree's end gets
    // empty top-level nodes up to it first (no rows are inserted).
    TGxTreeNode *GetRowNode(std::int32_t ARow);
    TGxTreeNode *CurNode() { return GetRowNode(CurRow()); }
    TGxTree &Tree() const { return *FTree; }
    // An external tree is listened to and never freed; nil goes back to an
    // own tree.
    void SetTree(TGxTree *AValue);
    TGxTreeNode *GridTree() const { return FTree->VirtualRoot(); }
    TGxTreeNode *TreeVirtualRoot() const { return FTree->VirtualRoot(); }

    // The file's rows bring their own nodes: the old ones go first.
    void LoadFromFile(const QString &AFileName, std::int32_t ASheetIndex, bool AAutoCalcFormula) override;
    using TGxCustomDataGrid::LoadFromFile;

    bool ShowTreeLine() const { return Options().Contains(goShowTreeLine); }
    void SetShowTreeLine(bool AValue);
    std::int32_t TreeColumn() const { return FTreeColumn; }
    void SetTreeColumn(std::int32_t AValue);
    std::int32_t ExpandRowCount() const { return FExpandRowCount; }
    // Also sets RowCount to the nodes, the rows above the tree and the extra rows.
    void SetExpandRowCount(std::int32_t AValue);
    TGxTreeGridOptions TreeOptions() const { return FTreeOptions; }
    void SetTreeOptions(TGxTreeGridOptions AValue) { FTreeOptions = AValue; }
    std::int32_t TreeRow() const { return FTreeRow; }
    // Ignored below FixedRowCount.
    void SetTreeRow(std::int32_t AValue);
    // Borrowed; forgotten when it is destroyed.
    plat::TImageList *TreeImageList() const { return FTreeImageList; }
    void SetTreeImageList(plat::TImageList *AValue);
    bool UseGridImagesAsTreeImageList() const { return FUseGridImagesAsTreeImageList; }
    void SetUseGridImagesAsTreeImageList(bool AValue);
    bool AlwaysShowTreeCheckBox() const { return FAlwaysShowTreeCheckBox; }
    void SetAlwaysShowTreeCheckBox(bool AValue);
    std::int32_t TreeIndent() const { return FTreeIndent; }
    void SetTreeIndent(std::int32_t AValue);
    bool CascadeChecks() const { return FCascadeChecks; }
    void SetCascadeChecks(bool AValue);
    bool AllowDragTreeNode() const { return FTreeOptions.Contains(gtoAllowDragNode); }
    void SetAllowDragTreeNode(bool AValue);
    // Set by a press on a tree cell's caption: the next drag is a node drag.
    bool IsWantDragNode() const { return FIsWantDragNode; }
    void SetWantDragNode(bool AValue) { FIsWantDragNode = AValue; }

    // Nodes of depth 0 .. ALevel - 1 end expanded, those of depth ALevel
    // collapsed; deeper ones keep their state. Negative levels count as 0.
    void Expand(std::int32_t ALevel);
    void ExpandAll();
    void CollapseAll() { Expand(0); }

    // Sorts every child list by the columns; OnSortRow may take it over.
    void SortTree(const std::vector<std::int32_t> &AColumns, bool Ascending);
    void SortTree(std::int32_t ACol1, std::int32_t ACol2, bool Ascending);
    using TGxCustomDataGrid::SortRow;
    // Sorts the tree instead of the rows and marks column ACol1.
    void SortRow(std::int32_t ACol1, std::int32_t ACol2, bool Ascending) override;

    // Inside the tree, new nodes beside the row's node (sibling before, or
    // after with AInsertAfter); at the tree's end new first top-level nodes;
    // elsewhere plain rows.
    void InsertRow(std::int32_t AIndex, std::int32_t ACount, bool AInsertAfter) override;
    // Inside the tree, the rows' nodes with their subtrees; elsewhere plain rows.
    void DeleteRow(std::int32_t AIndex, std::int32_t ACount) override;

    std::unique_ptr<IGxTreeBuilder> CreateTreeBuilder();
    // The class made for the tree column's cells.
    const TGxCellClass &TreeCellClass() const;

    void TreeNotify(TGxTree *ATree, int AKind, int AFlag, int ACount, int AIndex) override;

    virtual std::int32_t GetNodeImageIndex(TGxTreeNode *ANode);
    // Registers the tree cell class for the column's cells.
    virtual void SetTreeColumnCellClass(std::int32_t ACol);

    bool CanSetCellType(std::int32_t ACol, std::int32_t ARow, TGxCellType ACellType) override;
    std::int32_t GetDataRowCount() const override;
    void DoInsertRow(std::int32_t AIndex, bool AInsertAfter, std::int32_t ACount) override;
    void DoDeleteRow(std::int32_t AIndex, std::int32_t ACount) override;
    void DoInsertCol(std::int32_t AIndex, std::int32_t ACount) override;
    void DoDeleteCol(std::int32_t AIndex, std::int32_t ACount) override;
    void Reset() override;
    void DoAfterLoad() override;

    std::unique_ptr<TGxGridRow> CreateRowObject(TGqGridRow &AOwner) override;
    std::unique_ptr<plat::TDragObject> DoStartDrag(const QPoint &AMouse) override;
    void DoEndDrag() override;
    bool DragOver(plat::TDragObject &ASource, const QPoint &APos, plat::TDragState AState) override;
    void DragDrop(plat::TDragObject &ASource, const QPoint &APos) override;
    // True while a node drag is wanted, or when the grid starts a drag anyway.
    bool CanStartDrag() const override;

    TNodeEvent OnTreeNodeExpand, OnTreeNodeExpanding, OnTreeNodeDelayLoad, OnTreeNodeAdded, OnTreeNodeCollapsed,
        OnTreeNodeCollapsing, OnTreeNodeDeleting, OnTreeNodeLevelChanged, OnTreeNodeCheckChanged;
    TLoadRowEvent OnTreeLoadRow;
    TDragDropEvent OnTreeNodeDragDrop;
    // Accept starts true.
    TDragDropEvent OnTreeNodeDragOver;

protected:
    virtual void InitTreeCellClass();
    virtual void DoTreeNodeDelayLoad(TGxTreeNode *ANode);
    virtual void DoTreeNodeExpand(TGxTreeNode *ANode);
    virtual void DoTreeNodeExpanding(TGxTreeNode *ANode);
    virtual void DoTreeNodeCheckChanged(TGxTreeNode *ANode);
    void Loaded() override;
    void GridStateChanged() override;
    void RowCountChanged(std::int32_t AOld, std::int32_t AValue) override;
    void KeyDown(int &AKey, plat::TShiftState AShift) override;
    void MouseDown(Qt::MouseButton AButton, plat::TShiftState AShift, int X, int Y) override;

    // The class made for tree-column cells; nil means TGxTreeCell.
    const TGxCellClass *FTreeCellClass = nullptr;

private:
    friend class TGxTreeGridNotifyGuard;

    void Fire(const TNodeEvent &AEvent, TGxTreeNode *ANode);
    void NodesAdded(int AIndex, int ACount);
    void NodesDeleting(int AIndex, int ACount);
    void NodesVisibilityChanged(int AIndex, int ACount);
    void NodeLevelChanged(TGxTreeNode *ANode);
    void NodeMoved(int ARow, int ACount);
    void NodesSelected(int ARow, int ACount);
    void NodeExpandEnded(TGxTreeNode *ANode, int ARow, bool ACollapsed);
    void NodeDelayLoad(TGxTreeNode *ANode);
    void InvalidateTreeColumn(std::int32_t AFromRow, std::int32_t AToRow);
    void InvalidateBelow(std::int32_t ARow);
    void ApplyNodeVisibility();
    void ControlKey(int AKey);
    void MoveNodeKey(TGxTreeNode &ANode, bool AUp);
    void RegisterGridFunctions();
    long double SumTopLevelNodes(std::int32_t ACol) const;
    // The row's node, when it is neither ASource nor one of its descendants.
    TGxTreeNode *DropTarget(TGxTreeNode &ASource, std::int32_t ARow);

    bool FIsWantDragNode = false;
    bool FAlwaysShowTreeCheckBox = false;
    TGxTree *FTree = nullptr;
    std::unique_ptr<TGxTree> FMyTree;
    std::int32_t FTreeColumn = -1;
    TGxTreeGridOptions FTreeOptions;
    std::int32_t FExpandRowCount = 10;
    std::int32_t FTreeRow = 1;
    plat::TImageList *FTreeImageList = nullptr;
    bool FCascadeChecks = true;
    std::int32_t FTreeIndent = 20;
    bool FDisableNotifyTree = false;
    bool FUseGridImagesAsTreeImageList = false;
};

// The tree grid with the common appearance and grid events.
class TGxTreeGrid : public TGxCustomTreeGrid
{
public:
    using TGxCustomTreeGrid::TGxCustomTreeGrid;
};

// The tree grid placed on forms: its popup menu holds the node commands.
class TVornTreeGrid : public TGxCustomTreeGrid
{
public:
    explicit TVornTreeGrid(QWidget *AParent = nullptr);

protected:
    void CreateDefaultPopupMenu();
};
