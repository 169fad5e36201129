#include "GxTreeGridRows.h"

#include "Cells.h"
#include "GxTreeGrid.h"
#include "GxTreeNode.h"

#include <algorithm>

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

std::int32_t TGxTreeGridRowHeights::SkipHidden(std::int32_t AIndex) const
{
    TGxTreeNode *outer = FGrid.Tree().FindItem(AIndex);
    for (TGxTreeNode *node = outer->Parent(); node; node = node->Parent()) {
        if (!node->GetExpanded())
            outer = node;
    }
    return outer->LastPosterityMajorIndex() + 1;
}

// Heights of the tree rows AFrom .. ATo - 1 (traversal indexes).
std::int32_t TGxTreeGridRowHeights::SummTree(std::int32_t AFrom, std::int32_t ATo) const
{
    const TGxTree &tree = FGrid.Tree();
    const std::int32_t offset = FGrid.TreeRow();
    std::int32_t sum = 0;
    for (std::int32_t index = AFrom; index < ATo;) {
        if (tree.FindItem(index)->Visible()) {
            sum += GetViewHeight(offset + index);
            ++index;
        } else {
            index = SkipHidden(index);
        }
    }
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

// Forwards, hidden subtrees are passed in one step (their rows are 0 high);
// backwards and past the tree the plain walk runs.
std::int32_t TGxTreeGridRowHeights::ScanIndex(std::int32_t AFromIndex, std::int32_t &ASumm,
                                              std::int32_t ABaseSumm) const
{
    if (ABaseSumm > ASumm || !CanSkip())
        return TGxRowHeights::ScanIndex(AFromIndex, ASumm, ABaseSumm);
    const TGxTree &tree = FGrid.Tree();
    const std::int32_t treeTop = FGrid.TreeRow();
    std::int32_t row = AFromIndex, top = ABaseSumm;
    while (row < treeTop + tree.Count()) {
        if (row >= treeTop && !tree.FindItem(row - treeTop)->Visible()) {
            row = treeTop + SkipHidden(row - treeTop);
            continue;
        }
        const std::int32_t height = GetViewHeight(row);
        if (top + height > ASumm) {
            ASumm = top;
            return row;
        }
        top += height;
        ++row;
    }
    return TGxRowHeights::ScanIndex(row, ASumm, top);
}
