/*
 * Checks the helper that turns mouse clicks and changes of the current row in a tree grid into one
 * call of an action. Init binds the helper to a grid, with flags for toggling the node, for acting
 * on the expand box and for logging. DoMouseDown sets a flag that DoMouseUp clears, and while it
 * is set a change of the current row does not act. Some tests send real clicks to the shown grid,
 * others call the handlers directly to reach one state.
 */
#include "OrviTreeNodeActionHelper.h"

#include "../../../sheet/grid/tests/GxPinnedScreenTest.h"
#include "GxTree.h"
#include "GxTreeGrid.h"
#include "GxTreeNode.h"
#include "ProcessLog.h"

#include <QtCore/QStringList>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <optional>

namespace {

// A shown tree grid, tree column 1: rows 1 "p" (expanded, child "c" in
// row 2) and 3 "q". Actions record what they see.
class TOrviTreeNodeActionHelperTest : public TGxPinnedScreenTest
{
protected:
    void SetUp() override
    {
        TGxPinnedScreenTest::SetUp();
        Grid.SetExpandRowCount(0);
        Grid.SetColCount(3);
        Grid.SetTreeColumn(1);
        Grid.SetDefaultRowHeight(20);
        Grid.SetDefaultColWidth(150);
        P = Grid.Tree().AddNode(nullptr);
        P->SetCaption(QStringLiteral("p"));
        Grid.Tree().AddNode(P)->SetCaption(QStringLiteral("c"));
        Q = Grid.Tree().AddNode(nullptr);
        Q->SetCaption(QStringLiteral("q"));
        // Has to follow the adding of "c". With "p" open, "c" takes row 2 and pushes "q" to row 3,
        // which the row numbers in the tests rely on.
        P->Expand();
        Grid.resize(500, 300);
        Grid.show();
    }

    TGxGridTreeNodeEvent Record()
    {
        // A call without a node is recorded as "-", so it shows up in the list instead of failing
        // on a null pointer.
        return [this](TGxCustomTreeGrid *, TGxTreeNode *ANode) { Acted << (ANode ? ANode->Caption() : "-"); };
    }
    // On the caption, well right of the expand box.
    QPoint CaptionOf(std::int32_t ARow) const
    {
        return QPoint(Grid.CalcLeft(1) + 100, Grid.CalcTop(ARow) + 10);
    }
    void Click(std::int32_t ARow, Qt::MouseButton AButton = Qt::LeftButton)
    {
        QTest::mouseClick(Grid.viewport(), AButton, {}, CaptionOf(ARow));
    }

    TGxTreeGrid Grid;
    TGxTreeNode *P = nullptr, *Q = nullptr;
    QStringList Acted;
    // Declared after the grid and therefore destroyed before it.
    TOrviTreeNodeActionHelper Helper;
};

} // namespace

TEST_F(TOrviTreeNodeActionHelperTest, a_click_toggles_the_node_and_acts_once_and_logs_its_handlers)
{
    // Created before Init and the click, so that it is there when the handlers log.
    const quilltest::TProcessLog log(2);
    Helper.Init(Grid, Record(), true, false, true);

    Click(1);

    EXPECT_FALSE(P->GetExpanded());
    EXPECT_EQ(Acted, QStringList{QStringLiteral("p")});
    EXPECT_FALSE(Helper.IsMouseDown());
    const QString text = quilltest::TProcessLog::Text();
    EXPECT_TRUE(text.contains(QStringLiteral("DoMouseDown")));
    EXPECT_TRUE(text.contains(QStringLiteral("DoMouseUp")));
}

TEST_F(TOrviTreeNodeActionHelperTest, a_right_click_stops_when_the_menu_action_sets_is_continue)
{
    for (const bool stop : {true, false}) {
        SCOPED_TRACE(stop);
        TOrviTreeNodeActionHelper helper;
        Acted.clear();
        // The round with false collapses "p", so each round opens it again to start from the same
        // state.
        P->Expand();
        QStringList menu;
        helper.Init(Grid, Record(),
                    [&](TGxTreeNode *ANode, int, int, bool &IsContinue) {
                        menu << ANode->Caption();
                        // Despite its name, true ends the handling: "p" stays open and nothing
                        // acts. With false the right click goes on like a left one, toggling "p"
                        // and acting once.
                        IsContinue = stop;
                    },
                    true, false, false);

        Click(1, Qt::RightButton);

        EXPECT_EQ(menu, QStringList{QStringLiteral("p")});
        EXPECT_EQ(P->GetExpanded(), stop);
        EXPECT_EQ(Acted.size(), stop ? 0 : 1);
    }
}

TEST_F(TOrviTreeNodeActionHelperTest, a_mouse_up_at_x_zero_only_resets_the_mouse_down_flag)
{
    Helper.Init(Grid, Record(), true, true, false);
    Helper.DoMouseDown(&Grid, Qt::LeftButton, 5, 5);
    ASSERT_TRUE(Helper.IsMouseDown());

    // The height is that of row 1, where a release on the caption would act, so it is x = 0 alone
    // that stops it.
    Helper.DoMouseUp(&Grid, Qt::LeftButton, 0, CaptionOf(1).y());

    EXPECT_FALSE(Helper.IsMouseDown());
    EXPECT_TRUE(Acted.isEmpty());
    EXPECT_TRUE(P->GetExpanded());
}

TEST_F(TOrviTreeNodeActionHelperTest, binding_a_grid_twice_keeps_the_first_actions_and_takes_the_second_flags)
{
    QStringList second;
    Helper.Init(Grid, Record(), false, false, false);
    // The same grid again: the action given here is never called, but its first flag, now true,
    // counts, as the click on row 1 shows by closing "p".
    Helper.Init(Grid, [&](TGxCustomTreeGrid *, TGxTreeNode *ANode) { second << ANode->Caption(); }, true, false,
                false);

    Click(3);

    EXPECT_EQ(Acted, QStringList{QStringLiteral("q")});
    EXPECT_TRUE(second.isEmpty());
    Click(1);
    EXPECT_FALSE(P->GetExpanded());
}

TEST_F(TOrviTreeNodeActionHelperTest, a_click_on_the_expand_box_acts_only_when_asked)
{
    const int indent = Grid.TreeIndent();
    // Half an indent from the column's left edge is where the box of a top node lies, and the
    // height is midway between the tops of rows 1 and 2.
    const QPoint box(Grid.CalcLeft(1) + indent / 2, (Grid.CalcTop(1) + Grid.CalcTop(2) - 1 + 1) / 2);
    for (const bool trigger : {false, true}) {
        SCOPED_TRACE(trigger);
        TOrviTreeNodeActionHelper helper;
        Acted.clear();
        helper.Init(Grid, Record(), true, trigger, false);

        // Sent without a mouse down, since the release is what decides whether to act.
        helper.DoMouseUp(&Grid, Qt::LeftButton, box.x(), box.y());

        EXPECT_EQ(Acted.size(), trigger ? 1 : 0);
    }
}

TEST_F(TOrviTreeNodeActionHelperTest, a_current_row_change_acts_only_while_no_button_is_down)
{
    const quilltest::TProcessLog log(2);
    // Moves to a known row before binding, so that the next change, to row 3, is a real one.
    Grid.ChangeCurrent(QPoint(1, 2), true, true);
    Helper.Init(Grid, Record(), false, false, true);
    // Drops anything recorded during the binding, leaving just the changes below to count.
    Acted.clear();

    Grid.ChangeCurrent(QPoint(1, 3), true, true);
    Helper.DoMouseDown(&Grid, Qt::LeftButton, 5, 5);
    // The button counts as down, so reaching "p" in row 1 adds nothing and "q" stays the one
    // entry.
    Grid.ChangeCurrent(QPoint(1, 1), true, true);

    EXPECT_EQ(Acted, QStringList{QStringLiteral("q")});
    EXPECT_TRUE(quilltest::TProcessLog::Text().contains(QStringLiteral("DoTreeCurrentChanged")));
}

// A tree made again over a freed one sits at the freed one's address (as a
// view's groups do when it lays them out again): the actions of its own Init
// answer, never those left by the freed tree.
TEST_F(TOrviTreeNodeActionHelperTest, a_grid_made_where_a_freed_one_was_acts_with_its_own_actions)
{
    std::optional<TGxTreeGrid> tree(std::in_place);
    QStringList freed;
    Helper.Init(*tree, [&freed](TGxCustomTreeGrid *, TGxTreeNode *) { freed << QStringLiteral("freed"); }, true,
                false, true);
    TGxTreeGrid *const address = &*tree;
    tree.reset();
    // An optional keeps its value in its own storage, so the new grid takes the address of the
    // destroyed one. The assertion below makes sure of it, as the test would prove nothing
    // otherwise.
    tree.emplace();
    ASSERT_EQ(&*tree, address);
    QStringList own;
    Helper.Init(*tree, [&own](TGxCustomTreeGrid *, TGxTreeNode *) { own << QStringLiteral("own"); }, true, false,
                true);

    // Called directly, so the answer depends on which actions the helper holds for this address
    // and not on a real row change.
    Helper.DoTreeCurrentChanged(&*tree);

    EXPECT_TRUE(freed.isEmpty());
    EXPECT_EQ(own, QStringList{QStringLiteral("own")});
}
