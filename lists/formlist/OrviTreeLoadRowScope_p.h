#pragma once
// While a list filler builds a tree grid's tree, the grid's load-row event
// is the filler's: each new node gets the data row the builder was given
// for it. The event the grid had comes back when the scope ends, also when
// building raises.

#include "GxTreeGrid.h"

#include <functional>
#include <utility>

class TOrviDataRow;

class TOrviTreeLoadRowScope
{
public:
    using TLoadNode = std::function<void(TGxCustomTreeGrid &AGrid, TGxTreeNode &ANode, TOrviDataRow &ADataRow)>;

    TOrviTreeLoadRowScope(TGxCustomTreeGrid &AGrid, TLoadNode ALoadNode)
        : FGrid(AGrid), FPrevious(std::exchange(AGrid.OnTreeLoadRow, {}))
    {
        AGrid.OnTreeLoadRow = [load = std::move(ALoadNode)](TGxCustomTreeGrid *AGrid, TGxTreeNode *ANode, void *AData,
                                                            const QString &) {
            load(*AGrid, *ANode, *static_cast<TOrviDataRow *>(AData));
        };
    }
    ~TOrviTreeLoadRowScope() { FGrid.OnTreeLoadRow = std::move(FPrevious); }
    TOrviTreeLoadRowScope(const TOrviTreeLoadRowScope &) = delete;
    TOrviTreeLoadRowScope &operator=(const TOrviTreeLoadRowScope &) = delete;

private:
    TGxCustomTreeGrid &FGrid;
    TGxCustomTreeGrid::TLoadRowEvent FPrevious;
};
