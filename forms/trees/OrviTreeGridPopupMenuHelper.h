#pragma once
// The default popup menu of tree grids: "展开节点至" with the levels 1 to 3
// and "展开所有", and "收拢节点". The expand item and the collapse item carry
// their grid as their tag, and the level items their level (-1: all), so a
// click reads the grid it acts on from its item.

class QAction;
class QMenu;
class TGxCustomDataGrid;

class TOrviTreeGridPopupMenuHelper
{
public:
    static TOrviTreeGridPopupMenuHelper &Instance();

    // A menu owned by the grid; it becomes the grid's popup menu only for
    // a TVornTreeGrid (tree views included).
    static QMenu *BuildDefPopMenu(TGxCustomDataGrid &ATreeGrid);
    // Refills both items for the grid (nil: nothing); a missing item is skipped.
    static void UpdateExplandMenu(TGxCustomDataGrid *ATreeGrid, QAction *AExpalndMenuItem,
                                  QAction *ACollapseMenuItem);

    void DoUpdateExplandMenu(TGxCustomDataGrid *ATreeGrid, QAction *AExpalndMenuItem, QAction *ACollapseMenuItem);

private:
    TOrviTreeGridPopupMenuHelper() = default;
};
