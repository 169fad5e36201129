/*
 * Drives a popup whose entries are the nodes of a tree, through key events handed straight to its
 * key handler, a mouse click and pixels read from the grid. SetUp builds the view, fills the tree
 * and shows the popup, so a test begins with it visible. The callbacks write into fixture members,
 * which the tests compare with the handler's result and the view's visibility. A result of true
 * means that the key was taken, false that it goes on.
 */
#include "OrviTreeDataMenuView.h"

#include "GxTree.h"
#include "GxTreeNode.h"
#include "OrviVornGridNaviTreeView.h"

#include <QtCore/QPointer>
#include <QtGui/QKeyEvent>
#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace {

// A shown popup whose tree holds AX, BX and CX (rows 1 to 3) unless a
// test empties it; the nodes chosen are recorded.
class TOrviTreeDataMenuViewTest : public testing::Test
{
protected:
    void SetUp() override
    {
        View = new TOrviTreeDataMenuView(nullptr, [this](TOrviTreeDataMenuView *, TOrviVornGridNaviTreeView *) {
            ++Inits;
        });
        View->OnSelect = [this](TOrviTreeDataMenuView *ASender, TGxTreeNode *ANode) {
            Chosen << ANode->Caption();
            // CanHide has to be read inside the callback, because it is false while the choice is
            // being handled and true again afterwards.
            CanHideWhileChoosing = ASender->CanHide();
        };
        View->UpdateData2([](TOrviTreeDataMenuView *, TOrviVornGridNaviTreeView *ATree) {
            for (const char *caption : {"AX", "BX", "CX"})
                ATree->Tree().AddNode(nullptr)->SetCaption(QString::fromLatin1(caption));
        });
        Show();
    }
    void TearDown() override { delete View.data(); }

    void Show() const
    {
        View->Popup([](TOrviPopupMenuView &APopup) { APopup.UpdatePopition(plat::TRect{100, 100, 300, 120}, 200, 120); });
    }
    bool Press(int AKey, Qt::KeyboardModifiers AModifiers = Qt::NoModifier) const
    {
        const QKeyEvent event(QEvent::KeyPress, AKey, AModifiers);
        return View->DoHandleKeyDown(event);
    }
    TOrviVornGridNaviTreeView &Tree() const { return View->TreeDataGrid(); }
    QRgb PixelOfRow(int ARow) const
    {
        const QImage picture = Tree().grab().toImage();
        return picture.pixel(Tree().CalcLeft(1) + 60, Tree().CalcTop(ARow) + 3);
    }

    // A QPointer becomes null if the view is destroyed early, and TearDown may then delete null
    // without effect.
    QPointer<TOrviTreeDataMenuView> View;
    int Inits = 0;
    QStringList Chosen;
    // Starts as true, so the false expected after a choice can come only from the selection
    // callback.
    bool CanHideWhileChoosing = true;
};

} // namespace

TEST_F(TOrviTreeDataMenuViewTest, the_tree_is_told_once_and_its_rows_are_25_high)
{
    EXPECT_EQ(Inits, 1);
    EXPECT_EQ(Tree().DefaultRowHeight(), 25);
    ASSERT_EQ(Tree().RowCount(), 4);
    // Row 0 holds no node and adds nothing to the height: 4 rows give 3 * 25 + 1 = 76.
    EXPECT_EQ(View->GetContentHeight(), 3 * 25 + 1);
}

TEST_F(TOrviTreeDataMenuViewTest, up_and_down_stay_within_the_nodes_and_are_taken)
{
    struct TCase
    {
        int From;
        int Key;
        int To;
    };
    // Rows 1 and 3 are the ends: Up at 1 and Down at 3 leave the row as it is, yet still return
    // true.
    for (const TCase &c : {TCase{1, Qt::Key_Up, 1}, TCase{1, Qt::Key_Down, 2}, TCase{3, Qt::Key_Down, 3},
                           TCase{3, Qt::Key_Up, 2}}) {
        SCOPED_TRACE(c.From * 100 + c.Key);
        Tree().SetCurRow(c.From);

        EXPECT_TRUE(Press(c.Key));

        EXPECT_EQ(Tree().CurRow(), c.To);
        EXPECT_EQ(Tree().CurCol(), 1);
    }
    EXPECT_TRUE(Chosen.isEmpty());
}

TEST_F(TOrviTreeDataMenuViewTest, enter_closes_then_chooses_the_current_node_once)
{
    Tree().SetCurRow(2);

    EXPECT_TRUE(Press(Qt::Key_Return));

    EXPECT_EQ(Chosen, QStringList{QStringLiteral("BX")});
    EXPECT_FALSE(View->isVisible());
    EXPECT_FALSE(CanHideWhileChoosing);
    EXPECT_TRUE(View->CanHide());
    EXPECT_FALSE(View->IsOnSelecting());
}

TEST_F(TOrviTreeDataMenuViewTest, enter_on_a_tree_without_nodes_is_taken_and_chooses_nothing)
{
    Tree().Tree().Clear();
    // Leaves row 0 alone, so there is no node row to move to or to choose.
    Tree().SetRowCount(1);

    EXPECT_TRUE(Press(Qt::Key_Return));
    EXPECT_TRUE(Press(Qt::Key_Down));

    EXPECT_TRUE(Chosen.isEmpty());
    EXPECT_TRUE(View->isVisible());
}

TEST_F(TOrviTreeDataMenuViewTest, alt_closes_and_shift_other_keys_or_a_hidden_popup_go_on)
{
    EXPECT_FALSE(Press(Qt::Key_Shift, Qt::ShiftModifier));
    EXPECT_FALSE(Press(Qt::Key_A));
    EXPECT_TRUE(View->isVisible());

    // Alt closes the popup but reports the key as not taken, so the Return below meets a hidden
    // popup.
    EXPECT_FALSE(Press(Qt::Key_Down, Qt::AltModifier));
    EXPECT_FALSE(View->isVisible());

    EXPECT_FALSE(Press(Qt::Key_Return));
    EXPECT_TRUE(Chosen.isEmpty());
}

TEST_F(TOrviTreeDataMenuViewTest, a_clicked_node_closes_the_popup_and_is_chosen_once)
{
    QTest::mouseClick(Tree().viewport(), Qt::LeftButton, {},
                      QPoint(Tree().CalcLeft(1) + 60, Tree().CalcTop(3) + 10));

    EXPECT_EQ(Chosen, QStringList{QStringLiteral("CX")});
    EXPECT_FALSE(View->isVisible());
}

TEST_F(TOrviTreeDataMenuViewTest, the_current_row_and_the_hot_row_have_their_colours)
{
    Tree().SetCurRow(1);
    // Makes row 2 the hot row without moving the pointer, while row 1 stays current.
    Tree().DoCellMouseEnter(Tree().GetCells(1, 2));

    EXPECT_EQ(PixelOfRow(1), qRgb(36, 104, 27));
    EXPECT_EQ(PixelOfRow(2), qRgb(20, 62, 14));
}
