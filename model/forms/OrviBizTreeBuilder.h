#pragma once
// Builds a tree table's records from data, either from pairs of key and
// parent key, which the tree grid's builder links apart from the grid and
// then adds depth first, or by copying the row tree of a tree data table.
// Every node added gets a new record, bound to its row with the table's top
// template line, and the load event is fired with the node's data. Main
// thread only.

#include "OrviVertExBizTable.h"

#include <memory>

class IGxTreeBuilder;
class TOrviTreeDataTable;

class TOrviBizTreeBuilder
{
public:
    TOrviBizTreeBuilder(TOrviVertExBizTable &AOwnerSet, TOrviTreeNodeBizObjectLoadEvent AOnLoadTreeNode);
    virtual ~TOrviBizTreeBuilder() = default;
    TOrviBizTreeBuilder(const TOrviBizTreeBuilder &) = delete;
    TOrviBizTreeBuilder &operator=(const TOrviBizTreeBuilder &) = delete;

protected:
    // The node's record, then the load event with AParam.
    void LoadNode(TGxTreeNode &ANode, void *AParam);

    TOrviVertExBizTable &FOwnerSet;

private:
    bool FHasStyle;
    TOrviTreeNodeBizObjectLoadEvent FOnLoadTreeNode;
};

class TOrviBizTreeByParentBuilder : public TOrviBizTreeBuilder
{
public:
    // Hooks the tree grid's row-load event for its lifetime.
    TOrviBizTreeByParentBuilder(TOrviVertExBizTable &AOwnerSet, TOrviTreeNodeBizObjectLoadEvent AOnLoadTreeNode);
    ~TOrviBizTreeByParentBuilder() override;

    // Raises "构建树中,出现关键节点与父节点值[<key>]相同记录，请联系设计人员检查!"
    // for a record that names itself as its parent.
    void Add(const QString &AKey, const QString &AParentKey, void *AParam);
    void BuildTree();

private:
    std::unique_ptr<IGxTreeBuilder> FTreeBuilder;
};

// The load event's parameter is the row (TOrviDataRow) a source node
// carries. A source node without a row is left out with its subtree; a node
// copied from one with children no longer supposes children.
class TOrviBizTreeByTreeBuilder : public TOrviBizTreeBuilder
{
public:
    TOrviBizTreeByTreeBuilder(TOrviVertExBizTable &AOwnerSet, TOrviTreeNodeBizObjectLoadEvent AOnLoadTreeNode);

    // The table and its tree cleared, queueing no removed ids, then the
    // data table's whole tree.
    void BuildTree(TOrviTreeDataTable &ATreeDataTable);
    // The parent's children replaced by the data table's top-level nodes;
    // their records go without queueing their ids, as a reload only renews
    // what is shown. No parent builds the whole tree; a node of another
    // tree raises "ParentNode类型出错，请联系开发人员检查!".
    void BuildSubNodes(TGxTreeNode *AParentNode, TOrviTreeDataTable &ATreeDataTable);

private:
    void CopyChildren(const TGxTreeNode &ASource, TGxTreeNode *ATarget);

    TGxCustomTreeGrid &FTreeGrid;
};
