/*
 * Compares the row heights a tree grid keeps, where collapsed subtrees add nothing, with a plain
 * height list over the same cell storage, and checks row options restored while loading. Random
 * trees supply the mix of levels, collapsed parents, own heights and zoom that both lists have to
 * agree on.
 */
#include "GxTreeGridTestSupport.h"

#include "GxTreeGridRows.h"

#include <random>

namespace {

class TGxTreeGridRowHeightsTest : public TGxTreeGridTestBase
{
protected:
    // A random tree of 400 nodes below one plain row, a third of the
    // parents collapsed, some rows of their own height, at 150 % zoom.
    void BuildRandom(TGxTreeGrid &AGrid, unsigned ASeed)
    {
        // The raw engine values are reduced with a modulo and no library distribution, so a seed
        // gives the same tree on each platform.
        std::mt19937 random(ASeed);
        AGrid.SetTreeRow(2);
        std::vector<TGxTreeNode *> nodes;
        for (int i = 0; i < 400; ++i) {
            TGxTreeNode *parent = nodes.empty() || random() % 4 == 0 ? nullptr : nodes[random() % nodes.size()];
            nodes.push_back(AGrid.Tree().AddNode(parent, -1));
        }
        AGrid.SetExpandRowCount(5);
        // Own heights run from 10 to 22 and are set before the collapse, so rows hidden later can
        // have one too and must still add nothing.
        for (std::int32_t row = 0; row < AGrid.RowCount(); row += 7)
            AGrid.SetRowHeights(row, 10 + row % 13);
        for (TGxTreeNode *node : nodes) {
            if (node->HasChildren() && random() % 3 == 0)
                node->Collapse();
        }
        AGrid.SetViewZoom(150);
    }
};

} // namespace

TEST_F(TGxTreeGridRowHeightsTest, sums_and_scans_equal_a_row_by_row_walk)
{
    for (unsigned seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(seed);
        TGxTreeGrid grid;
        BuildRandom(grid, seed);
        ExpectRowsFollowTree(grid);
        const TGxRowHeights &tree = grid.RowHeights();
        // The reference reads the same grid but gets its default size, count and zoom by hand;
        // leaving one out would make the two differ for reasons unrelated to the tree.
        TGxRowHeights plain(grid, grid.CellStorage());
        plain.SetDefaultSize(tree.DefaultSize());
        plain.SetCount(tree.Count());
        plain.SetZoom(tree.Zoom());
        ASSERT_EQ(tree.Zoom(), 150);

        // Both bounds run past the last row and from also passes to, so overlong and reversed
        // ranges have to agree as well.
        for (std::int32_t from = 0; from < grid.RowCount() + 3; from += 3) {
            for (std::int32_t to = 0; to < grid.RowCount() + 5; to += 11)
                ASSERT_EQ(tree.SummTo(from, to), plain.SummTo(from, to)) << from << " " << to;
        }
        const std::int32_t total = plain.SummTo(0, grid.RowCount() + 5);
        for (std::int32_t from : {0, 1, 2, 17, 120}) {
            const std::int32_t base = plain.SummTo(0, from);
            for (std::int32_t pixel = 0; pixel < total; pixel += 5) {
                // ScanIndex changes its sum argument, so the two lists get separate copies of
                // pixel.
                std::int32_t treeSumm = pixel, plainSumm = pixel;
                ASSERT_EQ(tree.ScanIndex(from, treeSumm, base), plain.ScanIndex(from, plainSumm, base)) << from << " " << pixel;
                ASSERT_EQ(treeSumm, plainSumm);
            }
        }
    }
}

TEST_F(TGxTreeGridRowHeightsTest, rows_of_a_collapsed_subtree_add_nothing)
{
    TGxTreeGrid grid;
    grid.SetExpandRowCount(0);
    TGxTreeNode *a = grid.Tree().AddNode(nullptr);
    for (int i = 0; i < 50; ++i)
        a->AddChild();
    grid.Tree().AddNode(nullptr);

    a->Collapse();

    EXPECT_EQ(grid.RowHeights().SummTo(1, grid.RowCount()), 2 * grid.DefaultRowHeight());
    // Node a is in row 1, its hidden children in rows 2 to 51 and the last node in row 52. One
    // pixel past row 1 the scan lands in row 52 and leaves in pixel the height summed before that
    // row.
    std::int32_t pixel = grid.DefaultRowHeight() + 1;
    EXPECT_EQ(grid.RowHeights().ScanIndex(1, pixel, 0), 52);
    EXPECT_EQ(pixel, grid.DefaultRowHeight());
}

TEST_F(TGxTreeGridRowHeightsTest, loaded_row_options_give_the_node_its_state)
{
    TGxTreeGrid grid;
    grid.SetExpandRowCount(0);
    for (int i = 0; i < 3; ++i)
        grid.Tree().AddNode(nullptr);
    const auto row = [&grid](std::int32_t ARow) -> TGxTreeGridRow & {
        return static_cast<TGxTreeGridRow &>(grid.GetRowObject(ARow));
    };

    grid.SetGridState(gsLoading);
    row(1).InitOptions(1u << roCollapsed, 0);
    // Level 1 makes row 2 a child of row 1, so its hidden state agrees with its parent being
    // collapsed; row 3 is back at level 0 and stays visible.
    row(2).InitOptions(1u << roHidden, 1);
    row(3).InitOptions(0, 0);
    grid.SetGridState(gsNormal);

    TGxTreeGridRow &second = row(2);
    EXPECT_EQ(second.GetLevel(), 1);
    EXPECT_FALSE(row(1).GetExpanded());
    EXPECT_FALSE(grid.GetRowVisible(2));
    EXPECT_TRUE(grid.GetRowVisible(3));
    ExpectRowsFollowTree(grid);
}
