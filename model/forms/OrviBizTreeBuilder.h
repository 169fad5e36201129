#pragma once
// Builds a tree table's records from data: pairs of key and parent key go
// to the tree grid's builder, which links them apart from the grid and then
// adds the nodes depth first; every node added gets a new record, bound to
// its row with the table's top template line. Main thread only.

#include "OrviVertExBizTable.h"

#include <memory>

class IGxTreeBuilder;

class TOrviBizTreeByParentBuilder
{
public:
    // Hooks the tree grid's row-load event for its lifetime.
    TOrviBizTreeByParentBuilder(TOrviVertExBizTable &AOwnerSet, TOrviTreeNodeBizObjectLoadEvent AOnLoadTreeNode);
    ~TOrviBizTreeByParentBuilder();
    TOrviBizTreeByParentBuilder(const TOrviBizTreeByParentBuilder &) = delete;
    TOrviBizTreeByParentBuilder &operator=(const TOrviBizTreeByParentBuilder &) = delete;

    // Raises "构建树中,出现关键节点与父节点值[<key>]相同记录，请联系设计人员检查!"
    // for a record that names itself as its parent.
    void Add(const QString &AKey, const QString &AParentKey, void *AParam);
    void BuildTree();

private:
    TOrviVertExBizTable &FOwnerSet;
    bool FHasStyle;
    TOrviTreeNodeBizObjectLoadEvent FOnLoadTreeNode;
    std::unique_ptr<IGxTreeBuilder> FTreeBuilder;
};
