/*
 * Checks the popup menu built for a grid: a submenu that expands nodes to a chosen level, and an
 * item that collapses them. BuildDefPopMenu returns the menu and makes it the popup menu of grids
 * of the fitting type. UpdateExplandMenu fills the submenu again. The tests trigger the actions
 * directly and read the result from the nodes' expanded state.
 */
#include "OrviTreeGridPopupMenuHelper.h"

#include "../../../sheet/grid/tests/GxPinnedScreenTest.h"
#include "GxTree.h"
#include "GxTreeGrid.h"
#include "GxTreeNode.h"
#include "OrviMenuItemConstructor.h"

#include <QtGui/QAction>
#include <QtWidgets/QMenu>

#include <gtest/gtest.h>

namespace {

class TOrviTreeGridPopupMenuHelperTest : public TGxPinnedScreenTest
{
protected:
    // Three levels: a > b > c.
    static TGxTreeNode *Chain(TGxCustomTreeGrid &AGrid)
    {
        // Two nodes with children are needed to tell level 1 from expanding all. Everything is
        // collapsed at the end, so an expanded node seen later was opened by a menu item.
        TGxTreeNode *a = AGrid.Tree().AddNode(nullptr);
        TGxTreeNode *b = AGrid.Tree().AddNode(a);
        AGrid.Tree().AddNode(b);
        AGrid.CollapseAll();
        return a;
    }
};

} // namespace

TEST_F(TOrviTreeGridPopupMenuHelperTest, the_default_menu_holds_the_levels_expand_all_and_collapse)
{
    TVornTreeGrid grid;

    QMenu *menu = TOrviTreeGridPopupMenuHelper::BuildDefPopMenu(grid);

    ASSERT_EQ(menu->actions().size(), 2);
    // As a child of the grid, the menu is deleted by Qt together with it.
    EXPECT_EQ(menu->parent(), &grid);
    QAction *expand = menu->actions().at(0);
    EXPECT_EQ(expand->text(), QStringLiteral("展开节点至"));
    EXPECT_EQ(menu->actions().at(1)->text(), QStringLiteral("收拢节点"));
    QStringList captions;
    QList<int> tags;
    for (QAction *item : expand->menu()->actions()) {
        captions << item->text();
        tags << TOrviMenuItemConstructor::Tag(*item).toInt();
    }
    EXPECT_EQ(captions, (QStringList{"第1层", "第2层", "第3层", "展开所有"}));
    // The tag is the level to expand to, and -1 stands for all levels.
    EXPECT_EQ(tags, (QList<int>{1, 2, 3, -1}));
    EXPECT_EQ(grid.PopupMenu(), menu);
}

TEST_F(TOrviTreeGridPopupMenuHelperTest, only_vorn_tree_grids_take_the_menu_as_their_popup_menu)
{
    TGxTreeGrid treeGrid;
    TVornDataGrid dataGrid;
    QMenu *before = dataGrid.PopupMenu();

    QMenu *built = TOrviTreeGridPopupMenuHelper::BuildDefPopMenu(treeGrid);
    TOrviTreeGridPopupMenuHelper::BuildDefPopMenu(dataGrid);

    // The menu is still built and returned for this grid; it is just not set as its popup menu.
    EXPECT_NE(treeGrid.PopupMenu(), built);
    EXPECT_EQ(dataGrid.PopupMenu(), before);
}

TEST_F(TOrviTreeGridPopupMenuHelperTest, the_items_expand_to_their_level_expand_all_and_collapse)
{
    TVornTreeGrid grid;
    TGxTreeNode *a = Chain(grid);
    QMenu *menu = TOrviTreeGridPopupMenuHelper::BuildDefPopMenu(grid);
    const QList<QAction *> levels = menu->actions().at(0)->menu()->actions();

    // Level 1 opens "a" but leaves its child "b" closed; index 3, the item for all levels, then
    // opens "b" too.
    levels.at(0)->trigger();
    EXPECT_TRUE(a->GetExpanded());
    EXPECT_FALSE(a->FirstChild()->GetExpanded());
    levels.at(3)->trigger();
    EXPECT_TRUE(a->FirstChild()->GetExpanded());
    menu->actions().at(1)->trigger();
    EXPECT_FALSE(a->GetExpanded());
}

TEST_F(TOrviTreeGridPopupMenuHelperTest, updating_without_a_grid_changes_nothing_and_refilling_keeps_four_levels)
{
    TVornTreeGrid grid;
    QMenu *menu = TOrviTreeGridPopupMenuHelper::BuildDefPopMenu(grid);
    QAction *expand = menu->actions().at(0);

    TOrviTreeGridPopupMenuHelper::UpdateExplandMenu(nullptr, expand, nullptr);
    // The submenu already has its 4 items from the build, so a refill that did not clear them
    // first would give 8.
    TOrviTreeGridPopupMenuHelper::UpdateExplandMenu(&grid, expand, nullptr);

    EXPECT_EQ(expand->menu()->actions().size(), 4);
}
