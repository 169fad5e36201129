/*
 * Checks the tree side of TOrviGridHelper: building a dotted path from a node, finding a node by
 * such a path, choosing a first node to stand on and expanding a node with its ancestors. The
 * fixture builds a small tree whose captions b and B differ only in case, and keeps the node
 * pointers for the tests to compare with. Each test makes its own grid, so those pointers refer to
 * nodes of that grid and are of use only while it lives.
 */
#include "OrviGridHelper.h"

#include "../../../sheet/grid/tests/GxPinnedScreenTest.h"
#include "Exception.h"
#include "GxCustomDataGrid.h"
#include "GxTree.h"
#include "GxTreeGrid.h"
#include "GxTreeNode.h"

#include <gtest/gtest.h>

namespace {

// Every test gets a fresh fixture, so the node pointers start null and stay so in tests that do
// not call BuildTree.
class TOrviGridTreePathTest : public TGxPinnedScreenTest
{
protected:
    static TGxTreeNode *Add(TGxCustomTreeGrid &AGrid, TGxTreeNode *AParent, const QString &ACaption)
    {
        TGxTreeNode *node = AGrid.Tree().AddNode(AParent);
        node->SetCaption(ACaption);
        return node;
    }
    // a (b, B), c (d): rows 1 to 5.
    void BuildTree(TGxCustomTreeGrid &AGrid)
    {
        // Set before nodes are added; the tests count on rows that follow the tree order alone: a
        // 1, b 2, B 3, c 4, d 5.
        AGrid.SetExpandRowCount(0);
        AGrid.SetColCount(4);
        AGrid.SetTreeColumn(1);
        A = Add(AGrid, nullptr, QStringLiteral("a"));
        LowerB = Add(AGrid, A, QStringLiteral("b"));
        UpperB = Add(AGrid, A, QStringLiteral("B"));
        C = Add(AGrid, nullptr, QStringLiteral("c"));
        D = Add(AGrid, C, QStringLiteral("d"));
    }

    TGxTreeNode *A = nullptr, *LowerB = nullptr, *UpperB = nullptr, *C = nullptr, *D = nullptr;
};

} // namespace

TEST_F(TOrviGridTreePathTest, a_path_joins_captions_from_the_top_level_down)
{
    TGxTreeGrid grid;
    BuildTree(grid);

    EXPECT_EQ(TOrviGridHelper::GetNodePath(*LowerB), QStringLiteral("a.b"));
    EXPECT_EQ(TOrviGridHelper::GetNodePath(*C), QStringLiteral("c"));
}

TEST_F(TOrviGridTreePathTest, locating_a_path_takes_the_first_caption_ignoring_case)
{
    TGxTreeGrid grid;
    BuildTree(grid);
    // Starts on d, away from the expected row 2, so a call that did nothing would fail the test.
    grid.SetCurRow(5);

    TOrviGridHelper::LocateNodeByPath(grid, QStringLiteral("A.b"));

    // "A" matches a, and "b" matches both children, of which the first, b, is taken although B
    // differs only in case.
    EXPECT_EQ(grid.CurRow(), grid.TreeRow() + LowerB->MajorIndex());
    EXPECT_EQ(grid.CurNode(), LowerB);
}

TEST_F(TOrviGridTreePathTest, a_missing_step_or_an_empty_path_leaves_the_current_row)
{
    TGxTreeGrid grid;
    BuildTree(grid);
    // Row 4 is c. Stopping at the part of a path that does match would move to a in row 1 or to d
    // in row 5, so an unchanged 4 shows that a partial match is not used.
    grid.SetCurRow(4);

    TOrviGridHelper::LocateNodeByPath(grid, QStringLiteral("a.x"));
    TOrviGridHelper::LocateNodeByPath(grid, QStringLiteral("c.d.e"));
    TOrviGridHelper::LocateNodeByPath(grid, QString());

    EXPECT_EQ(grid.CurRow(), 4);
}

TEST_F(TOrviGridTreePathTest, grids_that_are_no_tree_grids_are_refused_by_their_class)
{
    TVornDataGrid dataGrid;
    TVornTreeGrid vornTree;

    try {
        TOrviGridHelper::LocateNodeByPath(dataGrid, QStringLiteral("a"));
        // FAIL returns from the test rather than throwing, so the handler below sees only the
        // helper's own exception.
        FAIL() << "no refusal";
    } catch (const Exception &E) {
        EXPECT_EQ(E.Message(), QStringLiteral("not support TVornDataGrid in LoadNodePath"));
    }
    // Being a tree is not enough: TVornTreeGrid is refused here too, although LocateTo1stFisrtNode
    // accepts it.
    EXPECT_THROW(TOrviGridHelper::LocateNodeByPath(vornTree, QStringLiteral("a")), Exception);
}

TEST_F(TOrviGridTreePathTest, the_first_child_of_the_first_parent_becomes_current)
{
    TVornTreeGrid grid;
    grid.SetExpandRowCount(0);
    grid.SetColCount(4);
    Add(grid, nullptr, QStringLiteral("leaf"));
    TGxTreeNode *parent = Add(grid, nullptr, QStringLiteral("p"));
    TGxTreeNode *child = Add(grid, parent, QStringLiteral("child"));

    const std::int32_t row = TOrviGridHelper::LocateTo1stFisrtNode(grid);

    // The node leaf has no children and is passed over. The rows are leaf 1, p 2 and child 3, so
    // child's index of 2 gives row 3.
    EXPECT_EQ(row, child->MajorIndex() + 1);
    EXPECT_EQ(grid.CurNode(), child);
    EXPECT_EQ(grid.CurCol(), 2);
}

TEST_F(TOrviGridTreePathTest, without_a_parent_row_one_stays_current_and_few_columns_take_column_one)
{
    TVornTreeGrid leaves;
    leaves.SetExpandRowCount(0);
    leaves.SetColCount(4);
    leaves.SetCurRow(2);
    Add(leaves, nullptr, QStringLiteral("x"));
    Add(leaves, nullptr, QStringLiteral("y"));
    TVornTreeGrid narrow;
    narrow.SetExpandRowCount(0);
    narrow.SetColCount(3);
    // The inner Add runs first and its node p becomes the parent of c. With three columns the
    // current column becomes 1, while four columns give 2.
    Add(narrow, Add(narrow, nullptr, QStringLiteral("p")), QStringLiteral("c"));

    EXPECT_EQ(TOrviGridHelper::LocateTo1stFisrtNode(leaves), 1);
    TOrviGridHelper::LocateTo1stFisrtNode(narrow);
    EXPECT_EQ(narrow.CurCol(), 1);
}

TEST_F(TOrviGridTreePathTest, expanding_a_node_expands_its_ancestors)
{
    TGxTreeGrid grid;
    BuildTree(grid);
    TGxTreeNode *deep = Add(grid, D, QStringLiteral("e"));
    // Everything is closed first, so the expanded states below come from the helper alone; the
    // branch of a must stay closed.
    grid.CollapseAll();

    TOrviGridHelper::ExplandNode(*deep);

    EXPECT_TRUE(D->GetExpanded());
    EXPECT_TRUE(C->GetExpanded());
    EXPECT_FALSE(A->GetExpanded());
}
