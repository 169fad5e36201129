#pragma once
// The property grid on a tree grid: each property is a node, its
// sub-properties child nodes. After loading, the top-level nodes are
// expanded and every node below them collapsed.

#include "OrviPropGridEditor.h"

class TGxCustomTreeGrid;

class TOrviPropTreeEditor : public TOrviPropGridEditor
{
public:
    // Clears the grid's tree options.
    explicit TOrviPropTreeEditor(TGxCustomTreeGrid *APropertyEditor);

    TGxCustomTreeGrid *TreePropGrid() const { return FTreePropGrid; }

protected:
    TGxTreeNode *AddPropRow(TGxTreeNode *AParent, int &ARow) override;
    void AfterLoadSubPropertys(TGxTreeNode *AItem, TOrviClassPty *APty) override;
    void AfterLoadPropertys(TOrviClassInfo *AClassInfo) override;

private:
    TGxCustomTreeGrid *FTreePropGrid;
};
