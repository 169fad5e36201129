#pragma once
// The node commands behind the form tree grid's popup menu. Each acts on the
// grid's current node and takes the menu item that was clicked.

#include "GxGridCommander.h"

class TGxCustomTreeGrid;

class TGxTreeGridCommander : public TGxGridCommander
{
public:
    explicit TGxTreeGridCommander(TGxCustomTreeGrid &AGrid);

    // The node menu's items, in their fixed order.
    void FillNodePopupMenu();

    // A sibling after the last sibling of the current node (a top-level
    // node without one).
    void AddNode(QAction *ASender);
    // A sibling before the current node (an appended top-level node without one).
    void InsertNode(QAction *ASender);
    // A last child of the current node (a top-level node without one).
    void AddChildNode(QAction *ASender);
    void DeleteNode(QAction *ASender);
    void DeleteChildNodes(QAction *ASender);
    // Sorts the selected columns, ascending and descending in turn; the
    // item's tag and caption tell which comes next.
    void SortTree(QAction *ASender);

private:
    TGxCustomTreeGrid &FTreeGrid;
};
