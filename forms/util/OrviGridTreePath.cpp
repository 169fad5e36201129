// Tree paths, expanding and hit tests of the grid utilities.

#include "OrviGridHelper.h"

#include "Exception.h"
#include "GxCustomDataGrid.h"
#include "GxCustomGrid.h"
#include "GxTreeCell.h"
#include "GxTreeGrid.h"
#include "GxTreeNode.h"
#include "VornTreeView.h"

#include <QtCore/QStringList>

namespace {

// The class name a refusal reports, most derived first.
QString TreePathGridClassName(TGxCustomGrid &AGrid)
{
    if (dynamic_cast<TVornDataGrid *>(&AGrid))
        return QStringLiteral("TVornDataGrid");
    if (dynamic_cast<TVornTreeGrid *>(&AGrid))
        return QStringLiteral("TVornTreeGrid");
    if (dynamic_cast<TGxCustomTreeGrid *>(&AGrid))
        return QStringLiteral("TGxCustomTreeGrid");
    if (dynamic_cast<TGxCustomDataGrid *>(&AGrid))
        return QStringLiteral("TGxCustomDataGrid");
    return QStringLiteral("TGxCustomGrid");
}

TGxTreeNode *ChildByCaption(const TGxTreeNode &AParent, const QString &ACaption)
{
    for (int i = 0; i < AParent.ChildCount(); ++i) {
        TGxTreeNode *child = AParent.Items(i);
        if (child->Caption().compare(ACaption, Qt::CaseInsensitive) == 0)
            return child;
    }
    return nullptr;
}

} // namespace

std::int32_t TGridBaseImp::LocateTo1stFisrtNode(TVornTreeGrid &AGrid)
{
    AGrid.SetCurRow(1);
    const TGxTree &tree = AGrid.Tree();
    for (int i = 0; i < tree.RootItemCount(); ++i) {
        const TGxTreeNode *parent = tree.RootItems(i);
        if (!parent->HasChildren())
            continue;
        AGrid.SetCurRow(parent->FirstChild()->MajorIndex() + 1);
        AGrid.SetCurCol(AGrid.ClientColCount() < 3 ? 1 : 2);
        break;
    }
    return AGrid.CurRow();
}

void TOrviGridHelper::ExplandNode(TGxTreeNode &ANode)
{
    for (TGxTreeNode *node = &ANode; node && node != node->Owner()->VirtualRoot(); node = node->Parent())
        node->Expand();
}

QString TOrviGridHelper::GetNodePath(const TGxTreeNode &ANode)
{
    QStringList captions;
    for (const TGxTreeNode *node = &ANode; node && node != node->Owner()->VirtualRoot(); node = node->Parent())
        captions.prepend(node->Caption());
    return captions.join(u'.');
}

void TOrviGridHelper::LocateNodeByPath(TGxCustomGrid &AGrid, const QString &ANodePath)
{
    auto *treeGrid = dynamic_cast<TGxCustomTreeGrid *>(&AGrid);
    if (!dynamic_cast<TVornTreeView *>(&AGrid) && !dynamic_cast<TGxTreeGrid *>(&AGrid))
        throw Exception(QStringLiteral("not support %1 in LoadNodePath").arg(TreePathGridClassName(AGrid)));
    if (ANodePath.isEmpty())
        return;
    TGxTreeNode *node = treeGrid->TreeVirtualRoot();
    for (const QString &step : ANodePath.split(u'.')) {
        node = ChildByCaption(*node, step);
        if (!node)
            return;
    }
    treeGrid->SetCurRow(treeGrid->TreeRow() + node->MajorIndex());
}

TGxTreeNode *TTreeGridHelper::GetTreeColumnNode(TGxCustomTreeGrid &ATreeGrid, int X, int Y, bool IsSelectNode,
                                                bool &IsPtInBox)
{
    IsPtInBox = false;
    const QPoint coord = ATreeGrid.PtToCoord(QPoint(X, Y));
    if (coord.y() < 0 || coord.y() >= ATreeGrid.RowCount() || coord.x() != ATreeGrid.TreeColumn())
        return nullptr;
    auto *treeCell = dynamic_cast<TGxTreeCell *>(&ATreeGrid.GetCells(coord.x(), coord.y()));
    if (!treeCell)
        return nullptr;
    TGxTreeNode *node = ATreeGrid.GetRowNode(coord.y());
    if (!node)
        return nullptr;
    IsPtInBox = treeCell->PtInBox(X, Y);
    if (IsSelectNode)
        ATreeGrid.SetCurRow(coord.y());
    return node;
}
