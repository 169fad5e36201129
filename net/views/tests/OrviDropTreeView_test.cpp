#include "OrviDropTreeView.h"

#include "GxTree.h"
#include "GxTreeNode.h"
#include "QuillTest.h"
#include "VornTreeView.h"

#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QApplication>

#include <gtest/gtest.h>

namespace {

// Nodes "a" (note "A") with the child "a1" (note "B"), then "b" (note "B").
class TDropTree : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TGxTreeNode *a = Add(nullptr, "a", "A");
        Add(a, "a1", "B");
        a->Expand();
        Add(nullptr, "b", "B");
        FPopup.show();
    }
    TGxTreeNode *Add(TGxTreeNode *AParent, const QString &ACaption, const QString &ANote)
    {
        TGxTreeNode *node = Tree().Tree().AddNode(AParent);
        node->SetCaption(ACaption);
        node->SetNote(ANote);
        return node;
    }
    TVornTreeView &Tree() { return FPopup.TreeView(); }
    int RowOf(int ATreeIndex) { return Tree().TreeRow() + ATreeIndex; }
    void DoubleClick(int ARow)
    {
        const QPoint at(Tree().CalcLeft(1) + 20, Tree().CalcTop(ARow) + 5);
        QMouseEvent click(QEvent::MouseButtonDblClick, at, Tree().viewport()->mapToGlobal(at), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(Tree().viewport(), &click);
    }

    TOrviDropTreeView FPopup;
};

TEST_F(TDropTree, is_a_navy_framed_read_only_tree_under_its_title)
{
    EXPECT_EQ(FPopup.size(), QSize(201, 288));
    EXPECT_EQ(FPopup.palette().color(QPalette::Window), QColor(0, 0, 128));
    EXPECT_EQ(Tree().geometry(), QRect(1, 1, 199, 286));
    EXPECT_TRUE(FPopup.windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_TRUE(FPopup.AutoHide());
    EXPECT_FALSE(Tree().AllowEdit());
    EXPECT_FALSE(Tree().HotTrack());
    EXPECT_FALSE(Tree().ShowHeaderMenu());
    EXPECT_EQ(FPopup.TreeTitle(), "目录(双击确定)");
}

TEST_F(TDropTree, takes_a_new_title)
{
    FPopup.SetTreeTitle("分类");

    EXPECT_EQ(Tree().GetCells(1, 0).GetText(), "分类");
}

TEST_F(TDropTree, a_known_note_makes_its_first_node_current_and_others_leave_the_row)
{
    FPopup.SetDefId("B");
    EXPECT_EQ(Tree().CurRow(), RowOf(1));

    for (const char *note : {"", "X", "b"}) {
        SCOPED_TRACE(note);

        FPopup.SetDefId(note);

        EXPECT_EQ(Tree().CurRow(), RowOf(1));
    }
}

TEST_F(TDropTree, a_double_click_on_a_node_hands_it_over_and_hides)
{
    QStringList chosen;
    FPopup.OnSelectNode = [&](const QString &ACaption, const QString &AId) { chosen << ACaption + "|" + AId; };

    DoubleClick(RowOf(2));

    EXPECT_EQ(chosen, QStringList{"b|B"});
    EXPECT_FALSE(FPopup.isVisible());
}

TEST_F(TDropTree, a_double_click_outside_the_nodes_changes_nothing)
{
    int chosen = 0;
    FPopup.OnSelectNode = [&](const QString &, const QString &) { ++chosen; };
    const int nodes = Tree().Tree().Count();

    DoubleClick(0);
    DoubleClick(RowOf(5));

    EXPECT_EQ(chosen, 0);
    EXPECT_TRUE(FPopup.isVisible());
    EXPECT_EQ(Tree().Tree().Count(), nodes);
}

TEST_F(TDropTree, the_applications_escape_passes_it_by)
{
    QWidget other;
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);

    QApplication::sendEvent(&other, &press);

    EXPECT_TRUE(FPopup.isVisible());
}

} // namespace
