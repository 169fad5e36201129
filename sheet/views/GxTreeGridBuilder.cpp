#include "GxTreeGridBuilder.h"

#include "GxTreeNode.h"

#include <utility>

std::unique_ptr<IGxTreeBuilder> TGxCustomTreeGrid::CreateTreeBuilder()
{
    return std::make_unique<TGxTreeGridTreeBuilder>(*this);
}

std::int32_t TGxTreeGridTreeBuilder::AddItem(const QString &AID, const QString &AParentID, const QString &AText,
                                             void *AData)
{
    const auto index = std::int32_t(FFixers.size());
    FFixers.push_back({AParentID, AText, AData, -1, {}});
    if (!FIDHashList.contains(AID))
        FIDHashList.insert(AID, index);
    return index;
}

void TGxTreeGridTreeBuilder::Build()
{
    FixParents();
    CopyTree();
}

bool TGxTreeGridTreeBuilder::IsSelfOrDescendant(std::int32_t AItem, std::int32_t AOf) const
{
    for (std::int32_t item = AItem; item >= 0; item = FFixers[size_t(item)].Parent) {
        if (item == AOf)
            return true;
    }
    return false;
}

void TGxTreeGridTreeBuilder::FixParents()
{
    for (std::int32_t index = 0; index < std::int32_t(FFixers.size()); ++index) {
        TItem &item = FFixers[size_t(index)];
        const QString parentID = std::exchange(item.ParentID, QString());
        if (parentID.isEmpty())
            continue;
        const auto found = FIDHashList.constFind(parentID);
        if (found == FIDHashList.cend() || IsSelfOrDescendant(*found, index))
            continue;
        item.Parent = *found;
        FFixers[size_t(*found)].Children.push_back(index);
    }
}

// Depth-first on an explicit stack; each node is appended at the end of the
// grid tree's traversal list, so every add is a row at the end.
void TGxTreeGridTreeBuilder::CopyTree()
{
    TGxTree &tree = FTreeGrid.Tree();
    tree.Clear();
    std::vector<std::pair<std::int32_t, TGxTreeNode *>> pending;
    for (std::int32_t index = std::int32_t(FFixers.size()) - 1; index >= 0; --index) {
        if (FFixers[size_t(index)].Parent < 0)
            pending.emplace_back(index, nullptr);
    }
    while (!pending.empty()) {
        const auto [index, parent] = pending.back();
        pending.pop_back();
        const TItem &item = FFixers[size_t(index)];
        TGxTreeNode *node = tree.AddNode(parent, -1);
        if (FTreeGrid.OnTreeLoadRow)
            FTreeGrid.OnTreeLoadRow(&FTreeGrid, node, item.Data, item.Text);
        for (auto child = item.Children.rbegin(); child != item.Children.rend(); ++child)
            pending.emplace_back(*child, node);
    }
}
