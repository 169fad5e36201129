/*
 * Gives the property grid its tree shape by taking rows from tree nodes. Nodes are collapsed while
 * loading, as soon as their children are in, and the top-level ones are expanded at the very end.
 */
#include "OrviPropTreeEditor.h"

#include "GxTreeGrid.h"
#include "GxTreeNode.h"

namespace OrviPropTreeEditorImpl {

// Returns the grid so that the options are cleared within the initializer, before the base
// constructor sets up columns.
TGxCustomTreeGrid *ClearTreeOptions(TGxCustomTreeGrid *AGrid)
{
    AGrid->SetTreeOptions({});
    return AGrid;
}

} // namespace OrviPropTreeEditorImpl

TOrviPropTreeEditor::TOrviPropTreeEditor(TGxCustomTreeGrid *APropertyEditor)
    : TOrviPropGridEditor(OrviPropTreeEditorImpl::ClearTreeOptions(APropertyEditor)), FTreePropGrid(APropertyEditor)
{
}

TGxTreeNode *TOrviPropTreeEditor::AddPropRow(TGxTreeNode *AParent, int &ARow)
{
    TGxTreeNode *node = FTreePropGrid->Tree().AddNode(AParent);
    ARow = node->RowIndex();
    return node;
}

void TOrviPropTreeEditor::AfterLoadSubPropertys(TGxTreeNode *AItem, TOrviClassPty *)
{
    AItem->Collapse();
}

void TOrviPropTreeEditor::AfterLoadPropertys(TOrviClassInfo *)
{
    const TGxTreeNode *root = FTreePropGrid->TreeVirtualRoot();
    for (int i = 0; i < root->ChildCount(); ++i)
        root->FindItem(i)->Expand();
}
