/*
 * Turns popup menu clicks into edits on the grid's tree. FillNodePopupMenu registers the entries
 * with handlers bound to this commander, which must therefore outlive their use. The node handlers
 * look up the current node at click time, so no node is remembered between clicks.
 */
#include "GxTreeGridCommander.h"

#include "GxTreeGrid.h"
#include "GxTreeNode.h"

#include <QtWidgets/QMenu>

TGxTreeGridCommander::TGxTreeGridCommander(TGxCustomTreeGrid &AGrid) : TGxGridCommander(AGrid), FTreeGrid(AGrid)
{
}

void TGxTreeGridCommander::FillNodePopupMenu()
{
    using TAction = void (TGxTreeGridCommander::*)(QAction *);
    const auto add = [this](const char16_t *APath, TAction AAction) {
        return FTreeGrid.AddPopupMenu(QString::fromUtf16(APath),
                                      AAction ? [this, AAction](QAction *AItem) { (this->*AAction)(AItem); }
                                              : std::function<void(QAction *)>(),
                                      0, false);
    };
    add(u"添加节点", &TGxTreeGridCommander::AddNode);
    add(u"插入节点", &TGxTreeGridCommander::InsertNode);
    add(u"添加子节点", &TGxTreeGridCommander::AddChildNode);
    add(u"删除节点", &TGxTreeGridCommander::DeleteNode);
    add(u"删除所有子节点", &TGxTreeGridCommander::DeleteChildNodes);
    add(u"-", nullptr);
    QAction *showCol = add(u"显示列", nullptr);
    add(u"显示列\\dump", nullptr);
    // showCol must have its menu by now, so the entry under its path is added first. ShowCol runs
    // anew each time that menu is about to open.
    QObject::connect(showCol->menu(), &QMenu::aboutToShow, showCol, [this, showCol] { ShowCol(showCol); });
    FTreeGrid.AddPopupMenu(QStringLiteral("冻结行列"), [this](QAction *AItem) { LockColRow(AItem); }, 0, false)
        ->setCheckable(true);
}

void TGxTreeGridCommander::AddNode(QAction *)
{
    FTreeGrid.Tree().AddSibling(FTreeGrid.CurNode(), false);
}

void TGxTreeGridCommander::InsertNode(QAction *)
{
    FTreeGrid.Tree().AddSibling(FTreeGrid.CurNode(), true);
}

void TGxTreeGridCommander::AddChildNode(QAction *)
{
    FTreeGrid.Tree().AddNode(FTreeGrid.CurNode(), -1);
}

void TGxTreeGridCommander::DeleteNode(QAction *)
{
    if (TGxTreeNode *node = FTreeGrid.CurNode())
        node->Delete(true);
}

void TGxTreeGridCommander::DeleteChildNodes(QAction *)
{
    if (TGxTreeNode *node = FTreeGrid.CurNode())
        node->DeleteChildren(true);
}

void TGxTreeGridCommander::SortTree(QAction *ASender)
{
    const QRect range = FTreeGrid.Selection().Bounds();
    // An item without data reads as 0, so the first click sorts ascending and stores 1 with the
    // descending caption; the second reads 1, sorts descending and stores 0.
    const bool ascending = ASender->data().toInt() == 0;
    FTreeGrid.SortTree(range.left(), range.right(), ascending);
    ASender->setData(ascending ? 1 : 0);
    ASender->setText(ascending ? QStringLiteral("按照选中列降序排序") : QStringLiteral("按照选中列升序排序"));
}
