/*
 * Keeps a hash from caption to child in step with the tree's own child list, so that a child is
 * found without walking its siblings.
 */
#include "OrviPivotTreeNode.h"

#include "GxTree.h"

TOrviPivotTreeNode *TOrviPivotTreeNode::AddNamedChild(const QString &ACaption)
{
    auto *child = static_cast<TOrviPivotTreeNode *>(AddChild());
    child->SetCaption(ACaption);
    FChildIndex.insert(ACaption, child);
    return child;
}

std::unique_ptr<TGxTreeNode> TOrviPivotTreeNode::Delete(bool AFree)
{
    auto *parent = static_cast<TOrviPivotTreeNode *>(Parent() ? Parent() : (Owner() ? Owner()->VirtualRoot() : nullptr));
    // Of children sharing a caption the index holds the one added last, so the entry goes only
    // when it points at this very node.
    if (parent && parent->FChildIndex.value(Caption()) == this)
        parent->FChildIndex.remove(Caption());
    return TGxTreeNode::Delete(AFree);
}

std::vector<std::unique_ptr<TGxTreeNode>> TOrviPivotTreeNode::DeleteChildren(bool AFree)
{
    FChildIndex.clear();
    return TGxTreeNode::DeleteChildren(AFree);
}
