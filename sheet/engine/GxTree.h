#pragma once

#include "GxObject.h"
#include "GxRuntimeError.h"

#include <QtCore/QList>

#include <functional>
#include <memory>
#include <vector>

class TGxTree;
class TGxTreeNode;
class TGxTreeSortHelper;

enum TGxTreeTraversingOrder { ztoPreOrder, ztoPostOrder };

// The error of row trees.
class EGxTree : public EGxRuntimeError
{
public:
    using EGxRuntimeError::EGxRuntimeError;
};

// Hears every change of a tree by kind (see TGxTree::Notify).
class IGxTreeListener
{
public:
    virtual ~IGxTreeListener() = default;
    virtual void TreeNotify(TGxTree *ATree, int AKind, int AFlag, int ACount, int AIndex) = 0;
};

// The listeners of one tree, in registration order. It does not own them: a
// listener removes itself before it goes away.
class TGxTreeListenerManager
{
public:
    void Add(IGxTreeListener *AListener);
    void Remove(IGxTreeListener *AListener);
    void Notify(TGxTree *ATree, int AKind, int AFlag, int ACount, int AIndex) const;

private:
    friend class TGxTree;

    IGxTreeListener *FExcludeListener = nullptr;
    std::vector<IGxTreeListener *> FList;
};

using TGxTreeNodeClass = std::function<std::unique_ptr<TGxTreeNode>(TGxTree *AOwner)>;
// Compares two grid rows by the given columns.
using TGxTreeSortCompare =
    std::function<int(const QList<int> &AColumns, int ARowIndex1, int ARowIndex2, bool Ascending)>;

// A hierarchy shown as consecutive grid rows (tree grids, catalogue trees,
// pivot headers). An invisible root holds the top-level nodes; beside the
// hierarchy the tree keeps one flat list of all nodes in traversal order
// (parents first, or children first for totals after their group), so that a
// node's place in it plus OrgRowIndex is its grid row. Every change reaches the
// listeners by kind, so that a grid can follow it row by row.
//
// Invariants after every public operation: each node except the root is once
// in the flat list and once in its parent's child list, its MajorIndex is its
// flat position, and a subtree's entries are contiguous, after (pre-order) or
// before (post-order) the subtree's own node.
class TGxTree : public TGxObject, public IGxTreeListener
{
public:
    explicit TGxTree(TGxTreeNodeClass AItemClass = {}, TGxTreeTraversingOrder ATraversingOrder = ztoPreOrder);
    ~TGxTree() override;
    TGxTree(const TGxTree &) = delete;
    TGxTree &operator=(const TGxTree &) = delete;

    virtual std::unique_ptr<TGxTreeNode> CreateNode();
    // Tells every listener, and marks the tree modified unless it is updating.
    virtual void Notify(int AKind, int AIndex, int AFlag, int ACount);
    // Mirrors the changes of a source tree that this tree listens to.
    void TreeNotify(TGxTree *ATree, int AKind, int AFlag, int ACount, int AIndex) override;

    virtual void Clear();
    // A new node under AParent (the root when nil) at child index AIndex (-1 appends).
    virtual TGxTreeNode *AddNode(TGxTreeNode *AParent, int AIndex = -1);
    // Nil ANode appends a top-level node; otherwise a sibling before ANode
    // (ABefore) or after its last sibling.
    virtual TGxTreeNode *AddSibling(TGxTreeNode *ANode, bool ABefore);
    // Deletes and frees the node at flat index I; nothing when out of range.
    void Delete(int I);

    // Raises EGxTree for a missing index; FindItem answers nil instead.
    TGxTreeNode *Items(int I) const;
    TGxTreeNode *FindItem(int I) const;
    bool FindItem(int I, TGxTreeNode *&AItem) const;
    TGxTreeNode *RootItems(int I) const;

    void BeginUpdate() { ++FUpdateLock; }
    void EndUpdate() { FUpdateLock = FUpdateLock > 0 ? FUpdateLock - 1 : 0; }
    bool IsUpdating() const { return FUpdateLock > 0; }

    void CollapseAll();
    // Sorts every child list by ACompare over the rows as they stand, then
    // moves the flat entries into the new order.
    void Sort(const QList<int> &AColumns, const TGxTreeSortCompare &ACompare, bool AAscending);
    // Asks the listeners to rebuild.
    void SyncNotify() { Notify(5, 0, 0, 0); }
    void Assign(const TGxTree &Source);

    bool IsLoading() const { return FIsLoading; }
    // Clearing the flag renumbers the whole flat list.
    void SetIsLoading(bool Value);

    int OrgRowIndex() const { return FRowOffset; }
    void SetOrgRowIndex(int Value) { FRowOffset = Value; }
    int Count() const { return int(FMajorList.size()); }
    int RootItemCount() const;
    TGxTreeNode *FirstNode() const { return FindItem(0); }
    TGxTreeNode *LastNode() const { return FindItem(Count() - 1); }
    TGxTreeListenerManager &Listeners() { return FListeners; }
    bool AutoExpand() const { return FAutoExpand; }
    void SetAutoExpand(bool Value) { FAutoExpand = Value; }
    bool CascadeChecks() const { return FCascadeChecks; }
    void SetCascadeChecks(bool Value) { FCascadeChecks = Value; }
    bool ShowNotFindValueError() const { return FShowNotFindValueError; }
    void SetShowNotFindValueError(bool Value) { FShowNotFindValueError = Value; }
    bool Modified() const { return FModified; }
    void SetModified(bool Value) { FModified = Value; }
    TGxTreeNode *VirtualRoot() const { return FVirtualRoot.get(); }
    TGxTreeTraversingOrder TraversingOrder() const { return FTraversingOrder; }

private:
    friend class TGxTreeNode;

    void Renumber(int AFrom, int ATo = -1);
    void RebuildMajorList();
    void KeepTraversalOrder();
    void MoveEntry(int AFrom, int ATo);
    void SortChildren(TGxTreeNode &ANode, const TGxTreeSortHelper &AHelper);
    void AppendSubtree(TGxTreeNode *ANode, std::vector<TGxTreeNode *> &AList) const;
    void MirrorInsert(TGxTree &ASource, int AIndex);
    void MirrorRebuild(TGxTree &ASource);

    int FUpdateLock = 0;
    std::vector<TGxTreeNode *> FMajorList;
    std::unique_ptr<TGxTreeNode> FVirtualRoot;
    TGxTreeListenerManager FListeners;
    bool FAutoExpand = true;
    bool FCascadeChecks = true;
    TGxTreeNodeClass FItemClass;
    bool FShowNotFindValueError = true;
    bool FModified = false;
    int FRowOffset = 0;
    TGxTreeTraversingOrder FTraversingOrder;
    bool FIsLoading = false;
};
