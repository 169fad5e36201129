#pragma once
// The row handle and the row height list of the tree grid. The handle reads
// and writes its row's node; the height list sums and scans pixel positions
// over the tree, passing a collapsed or hidden subtree in one step through
// the child lists, so that a conversion costs the visible rows, not the nodes.

#include "GxGridRowColumn.h"

#include <cstdint>

class TGxCustomTreeGrid;
class TGxTreeNode;

class TGxTreeGridRow : public TGxGridRow
{
public:
    using TGxGridRow::TGxGridRow;

    // -1 without a node.
    std::int32_t GetLevel() const override;
    void SetLevel(std::int32_t AValue);
    // True without a node.
    bool GetExpanded() const;
    void SetExpanded(bool AValue);
    // Loaded row options (roHidden, roCollapsed) and outline level give the
    // row's node its state back, and the row the node's visibility.
    void InitOptions(std::uint8_t AOptions, std::int32_t ALevel) override;

private:
    TGxCustomTreeGrid *TreeGrid() const;
    TGxTreeNode *Node() const;
};

class TGxTreeGridRowHeights : public TGxRowHeights
{
public:
    TGxTreeGridRowHeights(TGxCustomTreeGrid &AGrid, TCells &ACells);

    std::int32_t SummTo(std::int32_t AFromIndex, std::int32_t ATo) const override;
    std::int32_t ScanIndex(std::int32_t AFromIndex, std::int32_t &ASumm, std::int32_t ABaseSumm) const override;

private:
    bool CanSkip() const;
    std::int32_t SummTree(std::int32_t AFrom, std::int32_t ATo) const;

    TGxCustomTreeGrid &FGrid;
};
