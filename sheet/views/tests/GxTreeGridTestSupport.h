#pragma once
// Shared by the tree grid's tests: a fixture with the platform pinned (96
// ppi, no themes) and the check of the rows against the tree that every
// test runs after each operation.

#include "GxCanvasHelper.h"
#include "GxCell.h"
#include "GxTree.h"
#include "GxTreeGrid.h"
#include "GxTreeNode.h"
#include "QuillTest.h"
#include "Screen.h"
#include "SheetRegistration.h"
#include "../../grid/tests/GxPinnedScreenTest.h"

#include <QtCore/QString>

#include <gtest/gtest.h>

#include <initializer_list>

// Row TreeRow + i shows node i (a captioned node's text is in its row's
// tree cell), a row is hidden exactly when its node is invisible, and every
// row from TreeRow on has exactly one node.
inline void ExpectRowsFollowTree(TGxCustomTreeGrid &AGrid)
{
    const TGxTree &tree = AGrid.Tree();
    EXPECT_EQ(tree.Count(), AGrid.RowCount() - AGrid.TreeRow()) << "rows and nodes differ in number";
    for (int index = 0; index < tree.Count(); ++index) {
        const TGxTreeNode &node = *tree.FindItem(index);
        const std::int32_t row = AGrid.TreeRow() + index;
        SCOPED_TRACE(QStringLiteral("node %1 \"%2\"").arg(index).arg(node.Caption()).toStdString());
        EXPECT_EQ(node.RowIndex(), row);
        EXPECT_EQ(AGrid.GetRowVisible(row), node.Visible());
        TGxCell *cell = nullptr;
        if (!node.Caption().isEmpty() && AGrid.SeekCell(AGrid.TreeColumn(), row, cell)) {
            EXPECT_EQ(cell->GetAsString(), node.Caption());
        }
    }
}

class TGxTreeGridTestBase : public TGxPinnedScreenTest
{
protected:
    // A captioned node (nil parent: top level), appended or at AIndex.
    static TGxTreeNode *Add(TGxTree &ATree, TGxTreeNode *AParent, const QString &ACaption, int AIndex = -1)
    {
        TGxTreeNode *node = ATree.AddNode(AParent, AIndex);
        node->SetCaption(ACaption);
        return node;
    }
    static QString Captions(const TGxTree &ATree)
    {
        QString text;
        for (int index = 0; index < ATree.Count(); ++index) {
            const TGxTreeNode &node = *ATree.FindItem(index);
            text += QString(node.Level(), u' ') + (node.Caption().isEmpty() ? QStringLiteral("-") : node.Caption()) + u'\n';
        }
        return text;
    }
};
