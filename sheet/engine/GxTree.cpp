#include "GxTree.h"

#include "GxTreeNode.h"

#include <QtCore/QScopeGuard>

#include <algorithm>
#include <utility>

// Orders siblings for TGxTree::Sort by the grid rows they stand on.
class TGxTreeSortHelper
{
public:
    TGxTreeSortHelper(const QList<int> &AColumns, const TGxTreeSortCompare &ACompare, bool AAscending)
        : FColumns(AColumns), FCompare(ACompare), FAscending(AAscending)
    {
    }

    int Compare(const TGxTreeNode &A, const TGxTreeNode &B) const
    {
        const int result = FCompare(FColumns, A.RowIndex(), B.RowIndex(), FAscending);
        return FAscending ? result : -result;
    }

    // The classic middle-pivot quicksort, the pivot followed through exchanges.
    template <class TList>
    void QuickSort(TList &AList, int L, int R) const
    {
        int i = L;
        do {
            i = L;
            int j = R, p = (L + R) / 2;
            do {
                while (Compare(*AList[size_t(i)], *AList[size_t(p)]) < 0)
                    ++i;
                while (Compare(*AList[size_t(j)], *AList[size_t(p)]) > 0)
                    --j;
                if (i <= j) {
                    std::swap(AList[size_t(i)], AList[size_t(j)]);
                    p = p == i ? j : p == j ? i : p;
                    ++i;
                    --j;
                }
            } while (i <= j);
            if (L < j)
                QuickSort(AList, L, j);
            L = i;
        } while (i < R);
    }

private:
    QList<int> FColumns;
    TGxTreeSortCompare FCompare;
    bool FAscending;
};

void TGxTreeListenerManager::Add(IGxTreeListener *AListener)
{
    if (std::find(FList.begin(), FList.end(), AListener) == FList.end())
        FList.push_back(AListener);
}

void TGxTreeListenerManager::Remove(IGxTreeListener *AListener)
{
    FList.erase(std::remove(FList.begin(), FList.end(), AListener), FList.end());
}

void TGxTreeListenerManager::Notify(TGxTree *ATree, int AKind, int AFlag, int ACount, int AIndex) const
{
    // A copy, so that a listener may register or leave while it is told.
    const std::vector<IGxTreeListener *> listeners = FList;
    for (IGxTreeListener *listener : listeners) {
        if (listener != FExcludeListener)
            listener->TreeNotify(ATree, AKind, AFlag, ACount, AIndex);
    }
}

TGxTree::TGxTree(TGxTreeNodeClass AItemClass, TGxTreeTraversingOrder ATraversingOrder)
    : FItemClass(std::move(AItemClass)), FTraversingOrder(ATraversingOrder)
{
    FVirtualRoot = CreateNode();
    FVirtualRoot->FMajorIndex = FTraversingOrder == ztoPreOrder ? -1 : 0;
    FVirtualRoot->FExpanded = true;
    FVirtualRoot->FVisible = true;
}

TGxTree::~TGxTree() = default;

std::unique_ptr<TGxTreeNode> TGxTree::CreateNode()
{
    return FItemClass ? FItemClass(this) : std::make_unique<TGxTreeNode>(this);
}

void TGxTree::Notify(int AKind, int AIndex, int AFlag, int ACount)
{
    FListeners.Notify(this, AKind, AFlag, ACount, AIndex);
    if (!IsUpdating())
        FModified = true;
}

void TGxTree::Renumber(int AFrom, int ATo)
{
    const int last = ATo < 0 ? Count() - 1 : std::min(ATo, Count() - 1);
    for (int i = std::max(AFrom, 0); i <= last; ++i)
        FMajorList[size_t(i)]->FMajorIndex = i;
    if (FTraversingOrder == ztoPostOrder)
        FVirtualRoot->FMajorIndex = Count();
}

void TGxTree::AppendSubtree(TGxTreeNode *ANode, std::vector<TGxTreeNode *> &AList) const
{
    if (FTraversingOrder == ztoPreOrder)
        AList.push_back(ANode);
    for (auto &child : ANode->FChildList)
        AppendSubtree(child.get(), AList);
    if (FTraversingOrder == ztoPostOrder)
        AList.push_back(ANode);
}

void TGxTree::RebuildMajorList()
{
    std::vector<TGxTreeNode *> list;
    list.reserve(FMajorList.size());
    for (auto &child : FVirtualRoot->FChildList)
        AppendSubtree(child.get(), list);
    FMajorList = std::move(list);
    Renumber(0);
}

// Level changes keep the flat order of a pre-order tree as it is; a
// post-order tree's parents move behind their new children.
void TGxTree::KeepTraversalOrder()
{
    if (FTraversingOrder == ztoPostOrder)
        RebuildMajorList();
}

void TGxTree::MoveEntry(int AFrom, int ATo)
{
    const auto list = FMajorList.begin();
    if (AFrom < ATo)
        std::rotate(list + AFrom, list + AFrom + 1, list + ATo + 1);
    else
        std::rotate(list + ATo, list + AFrom, list + AFrom + 1);
}

void TGxTree::Clear()
{
    FVirtualRoot->DeleteChildren(true);
}

TGxTreeNode *TGxTree::AddNode(TGxTreeNode *AParent, int AIndex)
{
    return (AParent ? AParent : VirtualRoot())->InsertChild(AIndex, CreateNode());
}

TGxTreeNode *TGxTree::AddSibling(TGxTreeNode *ANode, bool ABefore)
{
    if (!ANode)
        return VirtualRoot()->InsertChild(-1, CreateNode());
    TGxTreeNode *container = ANode->Container();
    return container->InsertChild(ABefore ? ANode->MinorIndex() : -1, CreateNode());
}

void TGxTree::Delete(int I)
{
    if (TGxTreeNode *node = FindItem(I))
        node->Delete(true);
}

TGxTreeNode *TGxTree::Items(int I) const
{
    TGxTreeNode *node = FindItem(I);
    if (!node)
        throw EGxTree(QStringLiteral("Index out of Bounds (%1)").arg(I));
    return node;
}

TGxTreeNode *TGxTree::FindItem(int I) const
{
    return I >= 0 && I < Count() ? FMajorList[size_t(I)] : nullptr;
}

bool TGxTree::FindItem(int I, TGxTreeNode *&AItem) const
{
    AItem = FindItem(I);
    return AItem != nullptr;
}

TGxTreeNode *TGxTree::RootItems(int I) const
{
    return FVirtualRoot->Items(I);
}

int TGxTree::RootItemCount() const
{
    return FVirtualRoot->ChildCount();
}

namespace {

void CollapseBottomUp(TGxTreeNode &ANode)
{
    for (int i = 0; i < ANode.ChildCount(); ++i)
        CollapseBottomUp(*ANode.FindItem(i));
    ANode.SetExpanded(false);
}

void CopyChildren(const TGxTreeNode &ASource, TGxTreeNode &ATarget)
{
    for (int i = 0; i < ASource.ChildCount(); ++i) {
        const TGxTreeNode &source = *ASource.FindItem(i);
        TGxTreeNode &copy = *ATarget.AddChild();
        if (source.HasChildren())
            CopyChildren(source, copy);
        else
            copy.Assign(source);
    }
}

void CopyEmptyChildren(const TGxTreeNode &ASource, TGxTreeNode &ATarget)
{
    for (int i = 0; i < ASource.ChildCount(); ++i)
        CopyEmptyChildren(*ASource.FindItem(i), *ATarget.AddChild());
}

} // namespace

void TGxTree::CollapseAll()
{
    for (int i = 0; i < RootItemCount(); ++i)
        CollapseBottomUp(*RootItems(i));
}

void TGxTree::SortChildren(TGxTreeNode &ANode, const TGxTreeSortHelper &AHelper)
{
    if (ANode.ChildCount() > 1)
        AHelper.QuickSort(ANode.FChildList, 0, ANode.ChildCount() - 1);
    for (auto &child : ANode.FChildList) {
        if (child->HasChildren())
            SortChildren(*child, AHelper);
    }
}

void TGxTree::Sort(const QList<int> &AColumns, const TGxTreeSortCompare &ACompare, bool AAscending)
{
    SortChildren(*FVirtualRoot, TGxTreeSortHelper(AColumns, ACompare, AAscending));
    // Each node learns its new place first, then the flat list follows by
    // exchanges that the listeners hear one by one.
    std::vector<TGxTreeNode *> order;
    order.reserve(FMajorList.size());
    for (auto &child : FVirtualRoot->FChildList)
        AppendSubtree(child.get(), order);
    for (int i = 0; i < int(order.size()); ++i)
        order[size_t(i)]->FMajorIndex = i;
    for (int i = 0; i < Count(); ++i) {
        while (FMajorList[size_t(i)]->FMajorIndex != i) {
            const int target = FMajorList[size_t(i)]->FMajorIndex;
            std::swap(FMajorList[size_t(i)], FMajorList[size_t(target)]);
            Notify(17, target, 0, i - target);
        }
    }
}

void TGxTree::Assign(const TGxTree &Source)
{
    if (&Source == this)
        return;
    BeginUpdate();
    const auto endUpdate = qScopeGuard([this] { EndUpdate(); });
    Clear();
    CopyChildren(*Source.VirtualRoot(), *FVirtualRoot);
}

void TGxTree::SetIsLoading(bool Value)
{
    FIsLoading = Value;
    if (!Value)
        Renumber(0);
}

void TGxTree::TreeNotify(TGxTree *ATree, int AKind, int AFlag, int, int AIndex)
{
    if (!ATree || ATree == this)
        return;
    IGxTreeListener *const saved = FListeners.FExcludeListener;
    FListeners.FExcludeListener = ATree;
    const auto restore = qScopeGuard([this, saved] { FListeners.FExcludeListener = saved; });
    TGxTreeNode *node = FindItem(AIndex);
    const TGxTreeNode *source = ATree->FindItem(AIndex);
    switch (AKind) {
    case 0:
        MirrorInsert(*ATree, AIndex);
        break;
    case 1:
        Delete(AIndex);
        break;
    case 3:
        if (node && source)
            node->SetLevel(source->Level());
        break;
    case 5:
        MirrorRebuild(*ATree);
        break;
    case 6:
        if (node && AFlag == -1)
            node->UpMove();
        else if (node)
            node->DownMove();
        break;
    default:
        break;
    }
}

void TGxTree::MirrorInsert(TGxTree &ASource, int AIndex)
{
    if (AIndex <= 0) {
        VirtualRoot()->InsertChild(-1, CreateNode());
        return;
    }
    TGxTreeNode *previous = FindItem(AIndex - 1);
    if (!previous)
        return;
    TGxTreeNode *added = previous->Container()->InsertChild(previous->MinorIndex() + 1, CreateNode());
    if (const TGxTreeNode *source = ASource.FindItem(AIndex))
        added->SetLevel(source->Level());
}

void TGxTree::MirrorRebuild(TGxTree &ASource)
{
    Clear();
    if (ASource.Count() == 0)
        return;
    CopyEmptyChildren(*ASource.FirstNode(), *VirtualRoot()->AddChild());
}
