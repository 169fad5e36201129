#pragma once
// A row or column group of a pivot: a tree node that finds its children by
// caption through a hash index (children keep the order in which their
// texts first appeared), and remembers the grid row or column the last
// layout gave it (-1 for none).

#include "GxTreeNode.h"

#include <QtCore/QHash>

class TOrviPivotTreeNode : public TGxTreeNode
{
public:
    using TGxTreeNode::TGxTreeNode;

    // The child of exactly that caption; null when none.
    TOrviPivotTreeNode *FindChild(const QString &ACaption) const { return FChildIndex.value(ACaption); }
    // A new last child of that caption.
    TOrviPivotTreeNode *AddNamedChild(const QString &ACaption);
    // Both keep the index in step.
    std::unique_ptr<TGxTreeNode> Delete(bool AFree) override;
    std::vector<std::unique_ptr<TGxTreeNode>> DeleteChildren(bool AFree) override;

    int GridPos = -1;

private:
    QHash<QString, TOrviPivotTreeNode *> FChildIndex;
};
