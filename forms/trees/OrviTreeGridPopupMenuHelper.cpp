/*
 * Builds the expand and collapse items of a grid's menu and ties them to that grid.
 * BuildDefPopMenu creates the items and sends them through UpdateExplandMenu, which can also be
 * called alone to point existing items at another grid. The click handlers capture the item and
 * not the grid, so changing the item's tag is enough to change the target.
 */
#include "OrviTreeGridPopupMenuHelper.h"

#include "GxTreeGrid.h"
#include "OrviMenuItemConstructor.h"

#include <QtGui/QAction>
#include <QtWidgets/QMenu>

namespace {

// Has to be the property that TOrviMenuItemConstructor::Tag reads, or clicks would find no grid.
const char *const PopupMenuTagProp = "tag";

QVariant GridTag(TGxCustomDataGrid *AGrid)
{
    return QVariant::fromValue(static_cast<QObject *>(AGrid));
}

// Gives nil for an item without a grid tag or with a grid that is no tree grid; the click then
// does nothing.
TGxCustomTreeGrid *TaggedTreeGrid(const QAction &AItem)
{
    return dynamic_cast<TGxCustomTreeGrid *>(TOrviMenuItemConstructor::Tag(AItem).value<QObject *>());
}

void ExpandToLevel(QAction *AExpandItem, int ALevel)
{
    TGxCustomTreeGrid *grid = TaggedTreeGrid(*AExpandItem);
    if (!grid)
        return;
    if (ALevel < 0)
        grid->ExpandAll();
    else
        grid->Expand(ALevel);
}

void FillExpandItem(TGxCustomDataGrid &AGrid, QAction &AExpandItem)
{
    QMenu *levels = AExpandItem.menu();
    if (!levels) {
        // The grid is the parent because QAction::setMenu does not take ownership of the menu.
        levels = new QMenu(AExpandItem.text(), &AGrid);
        AExpandItem.setMenu(levels);
    }
    // The submenu is reused, so the old level items must go or each update would add four more.
    levels->clear();
    AExpandItem.setProperty(PopupMenuTagProp, GridTag(&AGrid));
    for (const int level : {1, 2, 3, -1}) {
        const QString caption = level < 0 ? QStringLiteral("展开所有") : QStringLiteral("第%1层").arg(level);
        TOrviMenuItemConstructor::NewMenuItem(*levels, caption, -1,
                                              [item = &AExpandItem, level](QAction *) { ExpandToLevel(item, level); },
                                              level);
    }
}

void BindCollapseItem(TGxCustomDataGrid &AGrid, QAction &ACollapseItem)
{
    ACollapseItem.setProperty(PopupMenuTagProp, GridTag(&AGrid));
    // Drops the earlier connection, otherwise a second update would make one click collapse twice.
    // It also removes handlers that others have connected to this item's triggered signal.
    QObject::disconnect(&ACollapseItem, &QAction::triggered, nullptr, nullptr);
    QObject::connect(&ACollapseItem, &QAction::triggered, &ACollapseItem, [item = &ACollapseItem] {
        if (TGxCustomTreeGrid *grid = TaggedTreeGrid(*item))
            grid->CollapseAll();
    });
}

} // namespace

TOrviTreeGridPopupMenuHelper &TOrviTreeGridPopupMenuHelper::Instance()
{
    static TOrviTreeGridPopupMenuHelper instance;
    return instance;
}

QMenu *TOrviTreeGridPopupMenuHelper::BuildDefPopMenu(TGxCustomDataGrid &ATreeGrid)
{
    auto *menu = new QMenu(&ATreeGrid);
    QAction *expand = menu->addMenu(QStringLiteral("展开节点至"))->menuAction();
    QAction *collapse = TOrviMenuItemConstructor::NewMenuItem(*menu, QStringLiteral("收拢节点"), TOrviMenuClick());
    UpdateExplandMenu(&ATreeGrid, expand, collapse);
    if (dynamic_cast<TVornTreeGrid *>(&ATreeGrid))
        ATreeGrid.SetPopupMenu(menu);
    return menu;
}

void TOrviTreeGridPopupMenuHelper::UpdateExplandMenu(TGxCustomDataGrid *ATreeGrid, QAction *AExpalndMenuItem,
                                                     QAction *ACollapseMenuItem)
{
    Instance().DoUpdateExplandMenu(ATreeGrid, AExpalndMenuItem, ACollapseMenuItem);
}

void TOrviTreeGridPopupMenuHelper::DoUpdateExplandMenu(TGxCustomDataGrid *ATreeGrid, QAction *AExpalndMenuItem,
                                                       QAction *ACollapseMenuItem)
{
    if (!ATreeGrid)
        return;
    if (AExpalndMenuItem)
        FillExpandItem(*ATreeGrid, *AExpalndMenuItem);
    if (ACollapseMenuItem)
        BindCollapseItem(*ATreeGrid, *ACollapseMenuItem);
}
