/*
 * Stores flat records and turns them into grid nodes in two stages. AddItem only gathers; Build
 * first links the items through their positions in FFixers, then walks those links without
 * recursion and adds one node per item. Positions are kept instead of pointers because the vector
 * moves its items as it grows.
 */
#include "GxTreeGridBuilder.h"

#include "GxTreeNode.h"

#include <QtCore/QScopeGuard>

#include <tuple>
#include <utility>

std::unique_ptr<IGxTreeBuilder> TGxCustomTreeGrid::CreateTreeBuilder()
{
    return std::make_unique<TGxTreeGridTreeBuilder>(*this);
}

std::int32_t TGxTreeGridTreeBuilder::AddItem(const QString &AID, const QString &AParentID, const QString &AText,
                                             void *AData)
{
    const auto index = std::int32_t(FFixers.size());
    FFixers.push_back({AParentID, AText, AData});
    // With a repeated id the first item keeps the hash entry: the later one still gets its own
    // node, but children naming that id go under the first.
    if (!FIDHashList.contains(AID))
        FIDHashList.insert(AID, index);
    return index;
}

void TGxTreeGridTreeBuilder::Build()
{
    CopyTree(FixParents());
}

bool TGxTreeGridTreeBuilder::IsSelfOrDescendant(std::int32_t AItem, std::int32_t AOf) const
{
    // Ends because FixParents sets a Parent only after this test, so the links never form a cycle.
    for (std::int32_t item = AItem; item >= 0; item = FFixers[size_t(item)].Parent) {
        if (item == AOf)
            return true;
    }
    return false;
}

void TGxTreeGridTreeBuilder::Append(std::int32_t AItem, std::int32_t &AFirst, std::int32_t &ALast)
{
    (ALast < 0 ? AFirst : FFixers[size_t(ALast)].Next) = AItem;
    ALast = AItem;
}

std::int32_t TGxTreeGridTreeBuilder::FixParents()
{
    for (std::int32_t index = 0; index < std::int32_t(FFixers.size()); ++index) {
        TItem &item = FFixers[size_t(index)];
        const QString parentID = std::exchange(item.ParentID, QString());
        const auto found = parentID.isEmpty() ? FIDHashList.cend() : FIDHashList.constFind(parentID);
        // With A naming B and B naming A, A goes under B first; then the climb from A meets B, so
        // B stays top-level with A as its child.
        if (found == FIDHashList.cend() || IsSelfOrDescendant(*found, index))
            continue;
        item.Parent = *found;
        TItem &parent = FFixers[size_t(*found)];
        Append(index, parent.FirstChild, parent.LastChild);
    }
    std::int32_t first = -1, last = -1;
    for (std::int32_t index = 0; index < std::int32_t(FFixers.size()); ++index) {
        if (FFixers[size_t(index)].Parent < 0)
            Append(index, first, last);
    }
    return first;
}

// Depth-first, each node appended at the end of the grid tree's traversal
// list, so every add is a row at the end. One grid update holds the view
// still meanwhile (the current cell does not follow each new row) and
// repaints once.
void TGxTreeGridTreeBuilder::CopyTree(std::int32_t AFirstRoot)
{
    FTreeGrid.BeginUpdate();
    const auto endUpdate = qScopeGuard([this] { FTreeGrid.EndUpdate(); });
    TGxTree &tree = FTreeGrid.Tree();
    tree.Clear();
    // The items whose children are being copied, with their nodes' parents.
    std::vector<std::pair<std::int32_t, TGxTreeNode *>> open;
    TGxTreeNode *parent = nullptr;
    for (std::int32_t index = AFirstRoot; index >= 0;) {
        const TItem &item = FFixers[size_t(index)];
        TGxTreeNode *node = tree.AddNode(parent, -1);
        if (FTreeGrid.OnTreeLoadRow)
            FTreeGrid.OnTreeLoadRow(&FTreeGrid, node, item.Data, item.Text);
        if (item.FirstChild >= 0) {
            open.emplace_back(index, parent);
            parent = node;
            index = item.FirstChild;
            continue;
        }
        // Climbs out of finished child lists until an item with a next sibling is found. After the
        // last root's subtree, open is empty and Next is -1, which ends the outer loop.
        while (FFixers[size_t(index)].Next < 0 && !open.empty()) {
            std::tie(index, parent) = open.back();
            open.pop_back();
        }
        index = FFixers[size_t(index)].Next;
    }
}
