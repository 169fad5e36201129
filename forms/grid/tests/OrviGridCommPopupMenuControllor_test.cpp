#include "OrviGridCommPopupMenuControllor.h"

#include "GxCell.h"
#include "GxGridRowColumn.h"
#include "OrviDataGrid.h"
#include "QuillTest.h"

#include <QtGui/QAction>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtWidgets/QMenu>

#include <gtest/gtest.h>

namespace {

// Caption and image index of every entry, separators as "-".
QStringList Entries(const QMenu &AMenu)
{
    QStringList result;
    for (const QAction *item : AMenu.actions())
        result << (item->isSeparator() ? QStringLiteral("-")
                                       : QStringLiteral("%1 %2").arg(item->text()).arg(
                                             TOrviMenuItemConstructor::ImageIndex(*item)));
    return result;
}

TEST(TOrviGridCommPopupMenuControllor, read_only_grids_get_copy_alone)
{
    TOrviDataGrid grid;
    QMenu menu;
    TOrviGridCommPopupMenuControllor controllor(menu);

    controllor.Update(grid, true);

    EXPECT_EQ(Entries(menu), QStringList({QStringLiteral("复制 25"), QStringLiteral("-")}));
}

TEST(TOrviGridCommPopupMenuControllor, editable_grids_get_cut_copy_and_paste_tagged_with_the_grid)
{
    TOrviDataGrid grid;
    QMenu menu;
    TOrviGridCommPopupMenuControllor controllor(menu);

    controllor.Update(grid, false);

    EXPECT_EQ(Entries(menu), QStringList({QStringLiteral("剪切 24"), QStringLiteral("复制 25"),
                                          QStringLiteral("粘贴 26"), QStringLiteral("-")}));
    EXPECT_EQ(TOrviMenuItemConstructor::Tag(*menu.actions().first()).value<QObject *>(), &grid);
}

TEST(TOrviGridCommPopupMenuControllor, paste_fills_the_selection_and_fits_the_pasted_rows)
{
    TOrviDataGrid grid;
    grid.SetColCount(4);
    grid.SetRowCount(4);
    grid.RowHeights().SetHeight(1, 60);
    grid.SelectRange(QRect(QPoint(1, 1), QPoint(1, 1)));
    QGuiApplication::clipboard()->setText(QStringLiteral("pasted"));
    QMenu menu;
    TOrviGridCommPopupMenuControllor(menu).Update(grid, false);

    menu.actions().at(2)->trigger();

    EXPECT_EQ(grid.GetCells(1, 1).GetAsString(), QStringLiteral("pasted"));
    EXPECT_LT(grid.RowHeights().GetHeight(1), 60);
    QGuiApplication::clipboard()->clear();
}

TEST(TOrviMenuItemConstructor, an_item_bound_to_an_action_shows_its_caption_and_runs_it)
{
    QMenu menu;
    QAction action(QStringLiteral("动作"));
    int runs = 0;
    QObject::connect(&action, &QAction::triggered, [&runs] { ++runs; });

    QAction *bound = TOrviMenuItemConstructor::NewMenuItem(menu, QStringLiteral("别名"), &action);
    QAction *plain = TOrviMenuItemConstructor::NewMenuItem(menu, QStringLiteral("别名"), nullptr);
    bound->trigger();

    EXPECT_EQ(bound->text(), QStringLiteral("动作"));
    EXPECT_EQ(plain->text(), QStringLiteral("别名"));
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(TOrviMenuItemConstructor::Tag(*plain).isValid());
    EXPECT_EQ(TOrviMenuItemConstructor::ImageIndex(*plain), -1);
}

} // namespace
