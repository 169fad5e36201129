#include "GxTreeGridRows.h"

#include "Cells.h"
#include "GxTreeGrid.h"
#include "GxTreeNode.h"

#include <algorithm>
#include <utility>
#include <vector>

TGxCustomTreeGrid *TGxTreeGridRow::TreeGrid() const
{
    return dynamic_cast<TGxCustomTreeGrid *>(&Grid());
}

TGxTreeNode *TGxTreeGridRow::Node() const
{
    TGxCustomTreeGrid *grid = TreeGrid();
    return grid ? grid->GetRowNode(RowIndex()) : nullptr;
}

std::int32_t TGxTreeGridRow::GetLevel() const
{
    const TGxTreeNode *node = Node();
    return node ? node->Level() : -1;
}

void TGxTreeGridRow::SetLevel(std::int32_t AValue)
{
    if (TGxTreeNode *node = Node())
        node->SetLevel(AValue);
}

bool TGxTreeGridRow::GetExpanded() const
{
    const TGxTreeNode *node = Node();
    return !node || node->GetExpanded();
}

void TGxTreeGridRow::SetExpanded(bool AValue)
{
    if (TGxTreeNode *node = Node())
        node->SetExpanded(AValue);
}

void TGxTreeGridRow::InitOptions(std::uint8_t AOptions, std::int32_t ALevel)
{
    for (std::uint8_t option = 0; option < 8; ++option)
        SetOption(TGxGridRowOption(option), (AOptions >> option) & 1u);
    TGxTreeNode *node = Node();
    if (!node)
        return;
    node->LoadState(!HasOption(roHidden), !HasOption(roCollapsed), ALevel);
    Grid().SetRowVisible(RowIndex(), node->Visible());
}

TGxTreeGridRowHeights::TGxTreeGridRowHeights(TGxCustomTreeGrid &AGrid, TCells &ACells)
    : TGxRowHeights(AGrid, ACells), FGrid(AGrid)
{
}

// A post-order tree keeps a subtree before its node: the jumps need the
// pre-order layout, so other trees are walked row by row.
bool TGxTreeGridRowHeights::CanSkip() const
{
    return FGrid.Tree().TraversingOrder() == ztoPreOrder;
}

namespace GxTreeGridRows {

// The visible nodes from a traversal index on, in order, found through the
// child lists: a hidden or collapsed node's subtree is passed without
// visiting a node of it. Pre-order trees only.
class TShownWalk
{
public:
    TShownWalk(const TGxTree &ATree, std::int32_t AFrom) : FNode(ATree.FindItem(AFrom))
    {
        for (const TGxTreeNode *node = FNode; node; node = node->Parent())
            FPath.emplace_back(node->Parent() ? node->Parent() : ATree.VirtualRoot(), node->MinorIndex() + 1);
        std::reverse(FPath.begin(), FPath.end());
    }

    // Nil past the tree's end.
    const TGxTreeNode *Next()
    {
        while (const TGxTreeNode *node = FNode) {
            Advance(*node);
            if (node->Visible())
                return node;
        }
        return nullptr;
    }

private:
    void Advance(const TGxTreeNode &ANode)
    {
        if (ANode.Visible() && ANode.HasChildren() && ANode.GetExpanded())
            FPath.emplace_back(&ANode, 0);
        FNode = nullptr;
        while (!FNode && !FPath.empty()) {
            auto &[container, next] = FPath.back();
            FNode = container->FindItem(next++);
            if (!FNode)
                FPath.pop_back();
        }
    }

    const TGxTreeNode *FNode;
    // Each open child list with the position of its next child.
    std::vector<std::pair<const TGxTreeNode *, int>> FPath;
};

} // namespace GxTreeGridRows

// Heights of the tree rows AFrom .. ATo - 1 (traversal indexes).
std::int32_t TGxTreeGridRowHeights::SummTree(std::int32_t AFrom, std::int32_t ATo) const
{
    if (AFrom >= ATo)
        return 0;
    const std::int32_t offset = FGrid.TreeRow();
    std::int32_t sum = 0;
    GxTreeGridRows::TShownWalk walk(FGrid.Tree(), AFrom);
    for (const TGxTreeNode *node = walk.Next(); node && node->MajorIndex() < ATo; node = walk.Next())
        sum += GetViewHeight(offset + node->MajorIndex());
    return sum;
}

std::int32_t TGxTreeGridRowHeights::SummTo(std::int32_t AFromIndex, std::int32_t ATo) const
{
    if (ATo < AFromIndex)
        return -SummTo(ATo, AFromIndex);
    if (!CanSkip())
        return TGxRowHeights::SummTo(AFromIndex, ATo);
    const std::int32_t treeTop = FGrid.TreeRow();
    const std::int32_t treeEnd = treeTop + FGrid.Tree().Count();
    const std::int32_t from = std::clamp(AFromIndex, treeTop, treeEnd);
    const std::int32_t to = std::clamp(ATo, treeTop, treeEnd);
    std::int32_t sum = SummTree(from - treeTop, to - treeTop);
    if (AFromIndex < treeTop)
        sum += TGxRowHeights::SummTo(AFromIndex, std::min(ATo, treeTop));
    if (ATo > treeEnd)
        sum += TGxRowHeights::SummTo(std::max(AFromIndex, treeEnd), ATo);
    return sum;
}

// Forwards, only the visible nodes' rows are visited (the others are 0
// high); backwards and past the tree the plain walk runs.
std::int32_t TGxTreeGridRowHeights::ScanIndex(std::int32_t AFromIndex, std::int32_t &ASumm,
                                              std::int32_t ABaseSumm) const
{
    if (ABaseSumm > ASumm || !CanSkip())
        return TGxRowHeights::ScanIndex(AFromIndex, ASumm, ABaseSumm);
    const TGxTree &tree = FGrid.Tree();
    const std::int32_t treeTop = FGrid.TreeRow(), treeEnd = treeTop + tree.Count();
    std::int32_t row = AFromIndex, top = ABaseSumm;
    const auto reached = [&](std::int32_t ARow) {
        const std::int32_t height = GetViewHeight(ARow);
        if (top + height > ASumm)
            return true;
        top += height;
        return false;
    };
    for (; row < std::min(treeTop, treeEnd); ++row) {
        if (reached(row)) {
            ASumm = top;
            return row;
        }
    }
    if (row < treeEnd) {
        GxTreeGridRows::TShownWalk walk(tree, row - treeTop);
        for (const TGxTreeNode *node = walk.Next(); node; node = walk.Next()) {
            if (reached(treeTop + node->MajorIndex())) {
                ASumm = top;
                return treeTop + node->MajorIndex();
            }
        }
        row = treeEnd;
    }
    return TGxRowHeights::ScanIndex(row, ASumm, top);
}
