#pragma once
// A data table whose rows also form a tree: each node of the table's own
// row tree carries one row of the table as its data. Tree-list JSON:
//   {"tableCaption", "metaList": [{"fieldName", "fieldCaption", "fieldType"}],
//    "treeList": [{"valueRec": row, "childList": [nodes]}]}
// with "childList" written for every node, empty for a leaf. The rows are
// in tree pre-order; the table owns rows and tree alike.

#include "OrviDataTable.h"

#include <memory>

class TGxTree;
class TGxTreeNode;

class TOrviTreeDataTable : public TOrviDataTable
{
public:
    TOrviTreeDataTable();
    ~TOrviTreeDataTable() override;

    TGxTree &Tree() const { return *FTree; }
    // The row a node carries.
    static TOrviDataRow *RowOf(const TGxTreeNode &ANode);

    // The rows and the tree.
    void Clear() override;
    // Nothing without a value; "metaList" only when present.
    void InitDataTable(const plat::JsonPtr &AJson) override;
    plat::JsonPtr ToCummitJSON() override;

private:
    void ReadNodes(TGxTreeNode *AParent, const plat::JsonPtr &ANodesJo);
    plat::JsonPtr NodesJo(const TGxTreeNode &AParent) const;
    plat::JsonPtr MetaListJo() const;

    std::unique_ptr<TGxTree> FTree;
};
