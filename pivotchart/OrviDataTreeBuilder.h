#pragma once
// Groups the rows of a pivot source into a tree: one level per field, a
// node per distinct display text under its parent, children in the order
// their texts first appear (texts compare exactly; the empty text is a
// group of its own). Empty rows are skipped. The node of the previous row
// at each level is kept, so runs of equal texts cost no lookup; other
// texts are found through the parent's hash index.

#include <QtCore/QStringList>

#include <vector>

class IOrviDataRow;
class IOrviDataTable;
class TGxTree;
class TOrviPivotTreeNode;

class TOrviDataTreeBuilder
{
public:
    TOrviDataTreeBuilder() = delete;

    // Clears ATree (whose nodes are TOrviPivotTreeNode) and builds it from
    // every row of ADataTable by the columns of the field captions. With
    // ARowNodes, each row's node (null for a skipped row, or without
    // fields) is listed by row index.
    static void Execute(const IOrviDataTable &ADataTable, TGxTree &ATree, const QStringList &AFields,
                        std::vector<TOrviPivotTreeNode *> *ARowNodes = nullptr);
    // The node of the row's texts in the columns, from the root; null when
    // a level has no such child or the list is empty.
    static TOrviPivotTreeNode *FindNode(const TGxTree &ATree, const IOrviDataRow &ADataRow,
                                        const std::vector<int> &AFieldIndexs);
};
