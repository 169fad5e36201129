/*
 * Drives tree grids through keys, row and column operations, sorting, dragging, files and menu
 * commands, and checks that rows and nodes stay in step. Tests mostly change the grid or the tree,
 * then compare the indented caption dump and run the row-by-row check from the support header. The
 * first fixture starts from a fixed sample tree; the second starts from an untouched TVornTreeGrid
 * to check its defaults and commands. Asking for the node of a tail row can itself create nodes,
 * so the order of calls matters in both.
 */
#include "GxTreeGridTestSupport.h"

#include "GxCellTypes.h"
#include "GxDataGridColumn.h"
#include "GxStdCells.h"
#include "GxTreeCell.h"
#include "GxTreeGridCommander.h"

#include <QtCore/QScopeGuard>
#include <QtCore/QTemporaryDir>
#include <QtGui/QKeyEvent>
#include <QtGui/QAction>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMenu>

#include <vector>

using namespace Qt::StringLiterals;

namespace {

// A tree grid (one header row and column, 4 columns) over
//   A / A1 / A11, A12 / A2, B / B1, C
// with two empty top-level nodes below for the extra rows.
class TGxCustomTreeGridTest : public TGxTreeGridTestBase
{
protected:
    // With the header in row 0 the nodes sit in rows 1 to 10: A 1, A1 2, A11 3, A12 4, A2 5, B 6,
    // B1 7, C 8 and the two empty ones 9 and 10. Tests use these numbers directly, so a change to
    // the sample tree moves them.
    void SetUp() override
    {
        TGxTreeGridTestBase::SetUp();
        Grid.SetColCount(4);
        TGxTree &tree = Grid.Tree();
        A = Add(tree, nullptr, QStringLiteral("A"));
        A1 = Add(tree, A, QStringLiteral("A1"));
        A11 = Add(tree, A1, QStringLiteral("A11"));
        A12 = Add(tree, A1, QStringLiteral("A12"));
        A2 = Add(tree, A, QStringLiteral("A2"));
        B = Add(tree, nullptr, QStringLiteral("B"));
        B1 = Add(tree, B, QStringLiteral("B1"));
        C = Add(tree, nullptr, QStringLiteral("C"));
        Grid.SetExpandRowCount(2);
        Grid.GetRowNode(Grid.RowCount() - 1); // the shrunk grid's last rows get their nodes
    }

    void Press(int AKey, Qt::KeyboardModifiers AModifiers = Qt::ControlModifier)
    {
        QKeyEvent event(QEvent::KeyPress, AKey, AModifiers);
        // sendEvent delivers the key before it returns, so a test can check the result on the next
        // line.
        QApplication::sendEvent(&Grid, &event);
    }
    // The point is column first, then row; column 1 is the tree column. The row is looked up at
    // the time of the call because earlier edits may have moved the node.
    void SelectNode(const TGxTreeNode *ANode) { Grid.Selection().SetCurrent(QPoint(1, ANode->RowIndex())); }

    TGxTreeGrid Grid;
    TGxTreeNode *A = nullptr, *A1 = nullptr, *A11 = nullptr, *A12 = nullptr, *A2 = nullptr;
    TGxTreeNode *B = nullptr, *B1 = nullptr, *C = nullptr;
};

// One leading space stands for one level, and the two dashes at the end are the nodes of the extra
// rows.
const QString SampleCaptions = QStringLiteral("A\n A1\n  A11\n  A12\n A2\nB\n B1\nC\n-\n-\n");

} // namespace

TEST_F(TGxCustomTreeGridTest, rows_show_the_nodes_in_traversal_order_with_the_extra_rows_below)
{
    EXPECT_EQ(Captions(Grid.Tree()), SampleCaptions);
    EXPECT_EQ(Grid.RowCount(), 1 + 8 + 2);
    EXPECT_EQ(Grid.GetRowNode(3), A11);
    EXPECT_EQ(Grid.GetCells(1, 3).GetAsString(), QStringLiteral("A11"));
    ExpectRowsFollowTree(Grid);
}

TEST_F(TGxCustomTreeGridTest, ctrl_delete_fires_deleting_for_the_whole_subtree_before_any_row_goes)
{
    std::vector<QString> deleting;
    Grid.OnTreeNodeDeleting = [&](TGxCustomTreeGrid *, TGxTreeNode *ANode) {
        deleting.push_back(ANode->Caption());
        // The full count of 11 in each call shows that the events for A1, A11 and A12 are fired
        // before the first row is removed, so a handler can still read the whole subtree.
        EXPECT_EQ(Grid.RowCount(), 11);
    };
    SelectNode(A1);

    Press(Qt::Key_Delete);

    EXPECT_EQ(deleting, (std::vector<QString>{QStringLiteral("A1"), QStringLiteral("A11"), QStringLiteral("A12")}));
    EXPECT_EQ(Captions(Grid.Tree()), QStringLiteral("A\n A2\nB\n B1\nC\n-\n-\n"));
    ExpectRowsFollowTree(Grid);
}

TEST_F(TGxCustomTreeGridTest, deleting_rows_past_the_tree_end_deletes_only_the_last_node)
{
    // The start is row 1 + 10 - 1 = 10, the last one. Five rows are asked for but one exists, so
    // the count is cut to it, and the lost extra row is not replaced.
    Grid.DeleteRow(Grid.TreeRow() + Grid.Tree().Count() - 1, 5);

    EXPECT_EQ(Captions(Grid.Tree()), QStringLiteral("A\n A1\n  A11\n  A12\n A2\nB\n B1\nC\n-\n"));
    ExpectRowsFollowTree(Grid);
}

TEST_F(TGxCustomTreeGridTest, inserting_rows_adds_sibling_nodes)
{
    int added = 0;
    Grid.OnTreeNodeAdded = [&](TGxCustomTreeGrid *, TGxTreeNode *ANode) {
        ++added;
        // Node and row counts already match inside the handler, so it may use the new node's row.
        EXPECT_EQ(Grid.TreeRow() + Grid.Tree().Count(), Grid.RowCount() - 0) << "the row exists";
        EXPECT_LT(ANode->RowIndex(), Grid.RowCount());
    };

    // Row 11 lies past the last node. The new node then becomes the first one at the top level,
    // which is why row 1 can be captioned N while A keeps its caption one row further down.
    Grid.InsertRow(Grid.TreeRow() + Grid.Tree().Count(), 1, false);
    Grid.GetRowNode(1)->SetCaption(QStringLiteral("N"));
    // With false the new node goes before A12 as its sibling under A1. With true, below, it goes
    // after B as a sibling, so it lands behind B's child B1 and not in the row right under B.
    Grid.InsertRow(A12->RowIndex(), 1, false);
    Grid.InsertRow(B->RowIndex(), 1, true);

    EXPECT_EQ(added, 3);
    EXPECT_EQ(Captions(Grid.Tree()), QStringLiteral("N\nA\n A1\n  A11\n  -\n  A12\n A2\nB\n B1\n-\nC\n-\n-\n"));
    ExpectRowsFollowTree(Grid);
}

TEST_F(TGxCustomTreeGridTest, rows_inserted_or_deleted_above_the_tree_move_it)
{
    Grid.SetTreeRow(2); // row 1 becomes a plain row above the tree
    ASSERT_EQ(Grid.GetRowNode(1), nullptr);

    // Inserting above the tree moves its first row from 2 to 3, and the two deletions bring it
    // back to 1. The nodes themselves are untouched, so A is again in row 1 at the end.
    Grid.InsertRow(1, 1, false);
    EXPECT_EQ(Grid.TreeRow(), 3);
    Grid.DeleteRow(1, 1);
    Grid.DeleteRow(1, 1);
    EXPECT_EQ(Grid.TreeRow(), 1);
    Grid.SetTreeRow(0);
    EXPECT_EQ(Grid.TreeRow(), 1) << "never above the header rows' end";

    EXPECT_EQ(Grid.GetRowNode(1), A);
    EXPECT_EQ(A->RowIndex(), 1);
}

TEST_F(TGxCustomTreeGridTest, collapsing_hides_exactly_the_descendants)
{
    std::vector<QString> events;
    Grid.OnTreeNodeCollapsing = [&](TGxCustomTreeGrid *, TGxTreeNode *ANode) { events.push_back(QStringLiteral("-") + ANode->Caption()); };
    Grid.OnTreeNodeCollapsed = [&](TGxCustomTreeGrid *, TGxTreeNode *ANode) { events.push_back(QStringLiteral("=") + ANode->Caption()); };

    A1->Collapse();
    ExpectRowsFollowTree(Grid);
    A->Collapse();
    ExpectRowsFollowTree(Grid);
    // C has no children, so this fires neither event and the list ends with A's pair.
    C->SetExpanded(false);
    A->Expand();

    ExpectRowsFollowTree(Grid);
    EXPECT_EQ(events, (std::vector<QString>{u"-A1"_s, u"=A1"_s, u"-A"_s, u"=A"_s}));
    // Expanding A brings back A1 but not A11, because A1 was collapsed on its own before and keeps
    // that state.
    EXPECT_FALSE(Grid.GetRowVisible(A11->RowIndex()));
    EXPECT_TRUE(Grid.GetRowVisible(A1->RowIndex()));
    EXPECT_TRUE(Grid.GetRowObject(A1->RowIndex()).HasOption(roCollapsed));
    EXPECT_FALSE(Grid.GetRowObject(A->RowIndex()).HasOption(roCollapsed));
}

TEST_F(TGxCustomTreeGridTest, expand_by_level)
{
    struct TCase
    {
        int Level;
        bool A, A1, B;
    };
    // A node ends up expanded when its own level is below the number: with 1 that is A and B at
    // level 0 but not A1 at level 1. Zero and negative numbers collapse the tree, and numbers
    // beyond its depth expand it fully. The cases run on one grid, so 2 has to open what -3
    // closed.
    const TCase cases[] = {{1, true, false, true}, {0, false, false, false}, {-3, false, false, false},
                           {2, true, true, true}, {1000, true, true, true}};
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Level);
        Grid.Expand(c.Level);

        EXPECT_EQ(A->GetExpanded(), c.A);
        EXPECT_EQ(A1->GetExpanded(), c.A1);
        EXPECT_EQ(B->GetExpanded(), c.B);
        ExpectRowsFollowTree(Grid);
    }
}

TEST_F(TGxCustomTreeGridTest, expanding_a_supposed_parent_loads_its_children_under_the_hourglass)
{
    C->SetSupposeHasChildren(true);
    int loads = 0;
    Grid.OnTreeNodeDelayLoad = [&](TGxCustomTreeGrid *, TGxTreeNode *ANode) {
        ++loads;
        // A failed ASSERT leaves just this handler, not the test; it keeps the next line from
        // reading a null cursor.
        ASSERT_NE(QApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
        Add(Grid.Tree(), ANode, QStringLiteral("C1"));
        Add(Grid.Tree(), ANode, QStringLiteral("C2"));
    };

    C->Expand();
    C->Collapse();
    C->Expand();

    // The second Expand finds C1 and C2 already there and does not ask for them again. The null
    // cursor after it shows that the wait cursor was taken off again.
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(Captions(Grid.Tree()), QStringLiteral("A\n A1\n  A11\n  A12\n A2\nB\n B1\nC\n C1\n C2\n-\n-\n"));
    ExpectRowsFollowTree(Grid);
}

TEST_F(TGxCustomTreeGridTest, a_chain_of_100000_levels_collapses_and_expands)
{
    TGxTreeNode *node = C;
    // Each node is the child of the one before, so code that called itself once per level would
    // need 100000 nested calls and could exhaust the stack. Collapsing and expanding have to cope
    // with that depth.
    for (int i = 0; i < 100000; ++i)
        node = node->AddChild();

    Grid.CollapseAll();
    EXPECT_FALSE(Grid.GetRowVisible(C->RowIndex() + 1));
    Grid.ExpandAll();

    EXPECT_TRUE(node->Visible());
    EXPECT_TRUE(Grid.GetRowVisible(node->RowIndex()));
    EXPECT_EQ(Grid.RowCount(), 11 + 100000);
}

TEST_F(TGxCustomTreeGridTest, ctrl_arrows_move_and_relevel_the_current_node)
{
    SelectNode(A11);
    Press(Qt::Key_Up);
    EXPECT_EQ(Grid.CurRow(), A11->RowIndex()) << "a first sibling stays, the current cell goes to its row";

    SelectNode(A12);
    Press(Qt::Key_Up);
    EXPECT_EQ(Captions(Grid.Tree()), QStringLiteral("A\n A1\n  A12\n  A11\n A2\nB\n B1\nC\n-\n-\n"));
    EXPECT_EQ(Grid.CurRow(), A12->RowIndex());
    ExpectRowsFollowTree(Grid);

    SelectNode(A2);
    // Right makes A2 the last child of its previous sibling A1, and Left puts it back under A. The
    // second key needs no new selection because the current cell has followed the node to its row.
    Press(Qt::Key_Right);
    EXPECT_EQ(A2->Parent(), A1);
    EXPECT_EQ(A1->LastChild(), A2);
    Press(Qt::Key_Left);
    EXPECT_EQ(A2->Parent(), A);
    ExpectRowsFollowTree(Grid);
}

TEST_F(TGxCustomTreeGridTest, ctrl_keys_do_nothing_when_not_allowed)
{
    SelectNode(B);
    Grid.SetTreeOptions(Grid.TreeOptions() - TGxTreeGridOptions{gtoAllowInsert});
    Press(Qt::Key_Insert);
    // Insertion is allowed again before editing is switched off, so the keys that follow are
    // stopped by AllowEdit alone.
    Grid.SetTreeOptions(Grid.TreeOptions() + TGxTreeGridOptions{gtoAllowInsert});
    Grid.SetAllowEdit(false);
    Press(Qt::Key_Insert);
    Press(Qt::Key_Delete);
    Press(Qt::Key_Down);

    EXPECT_EQ(Captions(Grid.Tree()), SampleCaptions);
    Grid.SetAllowEdit(true);
    // The same key now works and puts an empty node in front of B, which proves that the earlier
    // presses were refused and not merely lost.
    Press(Qt::Key_Insert);
    EXPECT_EQ(Captions(Grid.Tree()), QStringLiteral("A\n A1\n  A11\n  A12\n A2\n-\nB\n B1\nC\n-\n-\n"));
    ExpectRowsFollowTree(Grid);
}

TEST_F(TGxCustomTreeGridTest, the_tree_loads_while_the_grid_loads)
{
    // The grid passes its loading state on to the tree, and returning to gsNormal has to end it
    // there too.
    Grid.SetGridState(gsLoading);
    EXPECT_TRUE(Grid.Tree().IsLoading());
    Grid.SetGridState(gsNormal);
    EXPECT_FALSE(Grid.Tree().IsLoading());
}

TEST_F(TGxCustomTreeGridTest, a_file_loaded_into_a_grid_with_a_tree_replaces_the_old_nodes)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("tree.vgd"));
    // Collapsed before saving, so the file also has to carry the hidden state of A11 and A12 to
    // the other grid.
    A1->Collapse();
    Grid.SaveToFile(path, true);
    TGxTreeGrid other;
    other.SetColCount(4);
    TGxTreeNode *x = Add(other.Tree(), nullptr, QStringLiteral("X"));
    Add(other.Tree(), x, QStringLiteral("X1"));
    Add(other.Tree(), nullptr, QStringLiteral("Y"));

    other.LoadFromFile(path, false);

    EXPECT_EQ(other.Tree().Count(), Grid.Tree().Count());
    EXPECT_EQ(other.RowCount(), Grid.RowCount());
    EXPECT_EQ(other.GetCells(1, 1).GetAsString(), QStringLiteral("A"));
    // The row number comes from the first grid; it fits the second one because both hold the same
    // nodes in the same order after loading.
    EXPECT_FALSE(other.GetRowVisible(A11->RowIndex()));
    ExpectRowsFollowTree(other);
}

TEST_F(TGxCustomTreeGridTest, node_functions_sum_the_top_level_rows)
{
    const std::pair<TGxTreeNode *, int> values[] = {{A, 1}, {A1, 10}, {B, 2}, {B1, 20}, {C, 4}};
    for (const auto &[node, value] : values)
        Grid.GetCells(2, node->RowIndex()).SetAsFloat(value);
    // Every call overwrites the formula of the same cell, which is in column 3 and so outside the
    // summed column 2. The cast to double lets the result be compared with the plain literals
    // below.
    const auto eval = [this](const QString &AFormula) {
        TGxCell &cell = Grid.GetCells(3, 1);
        cell.SetFormula(AFormula);
        return double(cell.GetAsFloat());
    };

    // The top-level rows give 1 + 2 + 4 = 7. The 10 and 20 of A1 and B1 are left out here, and a
    // first argument of 1 does not reach them either.
    EXPECT_EQ(eval(QStringLiteral("=SumNodes(0,2)")), 7.0);
    EXPECT_EQ(eval(QStringLiteral("=SumNodes(1,2)")), 0.0);
    EXPECT_NEAR(eval(QStringLiteral("=AvgNodes(0,2)")), 7.0 / 5, 1e-12); // five top-level nodes, two empty
}

TEST_F(TGxCustomTreeGridTest, the_node_average_of_an_empty_tree_is_0)
{
    TGxTreeGrid grid;
    // Row 1 becomes a plain row above the tree, so there is a cell for the formula while the tree
    // has no node. The average over no nodes has to come out as 0 and not as a division by zero.
    grid.SetTreeRow(2);
    TGxCell &cell = grid.GetCells(2, 1);

    cell.SetFormula(QStringLiteral("=AvgNodes(0,1)"));

    EXPECT_EQ(grid.Tree().Count(), 0);
    EXPECT_EQ(cell.GetAsFloat(), 0.0L);
}

TEST_F(TGxCustomTreeGridTest, sorting_sorts_every_child_list_and_marks_the_column)
{
    // The keys are chosen so that each child list changes its order: C 1, B 2, A 3 at the top, A2
    // 1 before A1 2, and A12 1 before A11 9. The two nodes without a key stay at the end.
    const std::pair<TGxTreeNode *, int> keys[] = {{A, 3}, {A1, 2}, {A11, 9}, {A12, 1}, {A2, 1}, {B, 2}, {B1, 5}, {C, 1}};
    for (const auto &[node, key] : keys)
        Grid.GetCells(2, node->RowIndex()).SetAsFloat(key);

    Grid.SortRow(2, 2, true);

    EXPECT_EQ(Captions(Grid.Tree()), QStringLiteral("C\nB\n B1\nA\n A2\n A1\n  A12\n  A11\n-\n-\n"));
    EXPECT_EQ(Grid.Columns(2).SortType(), cstAscending);
    // A11 is in another row now, and its 9 has to have moved with it.
    EXPECT_EQ(Grid.GetCells(2, A11->RowIndex()).GetAsFloat(), 9.0L);
    ExpectRowsFollowTree(Grid);
}

TEST_F(TGxCustomTreeGridTest, a_sort_handled_by_the_event_leaves_the_tree)
{
    Grid.GetCells(2, A->RowIndex()).SetAsFloat(5);
    // The event gets the tree's full row range, 1 to 10. Setting AHandled tells the grid that the
    // sort is done, so the nodes stay in their order.
    Grid.OnSortRow = [](TGxCustomGrid *, const std::vector<std::int32_t> &, std::int32_t ARow1, std::int32_t ARow2,
                        bool, bool &AHandled) {
        EXPECT_EQ(ARow1, 1);
        EXPECT_EQ(ARow2, 10);
        AHandled = true;
    };

    Grid.SortTree(2, 2, true);

    EXPECT_EQ(Captions(Grid.Tree()), SampleCaptions);
}

TEST_F(TGxCustomTreeGridTest, dropping_a_node_is_offered_only_outside_its_own_subtree)
{
    // The grid is shown and its pending events run first, so that the cells have positions on
    // screen to aim at.
    Grid.resize(400, 400);
    Grid.show();
    QApplication::processEvents();
    // View rectangles are relative to the viewport while the drag calls take points of the grid
    // widget, hence the mapping.
    const auto at = [this](int ACol, const TGxTreeNode *ANode) {
        return Grid.viewport()->mapTo(&Grid, Grid.GetCells(ACol, ANode->RowIndex()).GetViewRect().center());
    };
    std::vector<QString> drops;
    Grid.OnTreeNodeDragDrop = [&](TGxCustomTreeGrid *, TGxTreeNode *ASource, TGxTreeNode *ATarget, bool &) {
        drops.push_back(ASource->Caption() + u'>' + ATarget->Caption());
    };
    TGxTreeNodeDragObject drag(Grid, A1);

    EXPECT_FALSE(Grid.DragOver(drag, at(1, A1), plat::TDragState::Move));
    EXPECT_FALSE(Grid.DragOver(drag, at(1, A11), plat::TDragState::Move));
    EXPECT_FALSE(Grid.DragOver(drag, at(2, B), plat::TDragState::Move)) << "not the tree column";
    EXPECT_TRUE(Grid.DragOver(drag, at(1, B), plat::TDragState::Move));
    Grid.OnTreeNodeDragOver = [](TGxCustomTreeGrid *, TGxTreeNode *, TGxTreeNode *, bool &AAccept) { AAccept = false; };
    EXPECT_FALSE(Grid.DragOver(drag, at(1, B), plat::TDragState::Move));
    // The first two drops, on a descendant and on the node itself, fire nothing. The third does,
    // though it is outside the tree column and the drag-over handler refuses: a drop checks
    // neither, so a handler cannot rely on an earlier DragOver.
    Grid.DragDrop(drag, at(1, A12));
    Grid.DragDrop(drag, at(1, A1));
    Grid.DragDrop(drag, at(2, B));

    EXPECT_EQ(drops, (std::vector<QString>{QStringLiteral("A1>B")}));
    EXPECT_EQ(Captions(Grid.Tree()), SampleCaptions) << "the grid moves nothing itself";
}

TEST_F(TGxCustomTreeGridTest, the_tree_column_keeps_its_cell_type)
{
    const TGxCellClass *previous = TGxCellTypeManager::CellClass(cellTextBox);
    TGxCellTypeManager::RegisterCellClass(cellTextBox, &TGxTextBoxCell::Class());
    // The cell class table is shared by the whole process. The guard puts the previous class back
    // however the test ends, so later tests don't see this one's entry.
    const auto restore = qScopeGuard([previous] { TGxCellTypeManager::RegisterCellClass(cellTextBox, previous); });

    // Both ways of setting a type, for one cell and for the whole column, are ignored in tree
    // column 1. The same call for column 2 takes effect.
    Grid.SetCellTypes(1, A->RowIndex(), cellTextBox);
    Grid.Columns(1).SetCellType(cellTextBox);
    Grid.SetCellTypes(2, A->RowIndex(), cellTextBox);

    EXPECT_NE(dynamic_cast<TGxTreeCell *>(&Grid.GetCells(1, A->RowIndex())), nullptr);
    EXPECT_EQ(Grid.Columns(1).CellType(), cellDefault);
    EXPECT_EQ(Grid.GetCellTypes(2, A->RowIndex()), cellTextBox);
}

TEST_F(TGxCustomTreeGridTest, the_tree_cells_follow_the_tree_column)
{
    Grid.SetTreeColumn(2);

    EXPECT_EQ(dynamic_cast<TGxTreeCell *>(&Grid.GetCells(1, B->RowIndex())), nullptr);
    auto *cell = dynamic_cast<TGxTreeCell *>(&Grid.GetCells(2, B->RowIndex()));
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->TreeNode(), B);
    // The tree column moves with the columns before it: one inserted takes it from 2 to 3, and
    // deleting columns 1 and 2 brings it down to 1.
    Grid.InsertCol(1, 1);
    EXPECT_EQ(Grid.TreeColumn(), 3);
    Grid.DeleteCol(0 + 1, 2);
    EXPECT_EQ(Grid.TreeColumn(), 1);
    EXPECT_NE(dynamic_cast<TGxTreeCell *>(&Grid.GetCells(1, B->RowIndex())), nullptr);
}

TEST_F(TGxCustomTreeGridTest, an_external_tree_is_followed_and_left_alive)
{
    // Declared outside the block so that it outlives the grid, which uses this tree but does not
    // own it.
    TGxTree external;
    external.AddNode(nullptr);
    {
        TGxTreeGrid grid;
        grid.SetTree(&external);
        EXPECT_EQ(external.Count(), 1 + 10) << "the extra rows get nodes";
        Add(external, external.FindItem(0), QStringLiteral("X1"));
        EXPECT_EQ(grid.GetCells(1, 2).GetAsString(), QStringLiteral("X1"));
        ExpectRowsFollowTree(grid);
        // A null tree puts the grid back on its own empty one. The external tree keeps its 12
        // nodes, 1 + 10 + X1, and the next SetTree adds ten more behind them, which makes 22.
        grid.SetTree(nullptr);
        EXPECT_EQ(grid.Tree().Count(), 0) << "the row count shrank: no node is added";
        grid.SetTree(&external);
        EXPECT_EQ(external.Count(), 12 + 10);
    }
    Add(external, nullptr, QStringLiteral("Y")); // no grid listens any more

    EXPECT_EQ(external.Count(), 23);
}

namespace {

class TVornTreeGridTest : public TGxTreeGridTestBase
{
protected:
    TVornTreeGrid Grid;
};

} // namespace

TEST_F(TVornTreeGridTest, a_new_grid_has_the_published_defaults)
{
    // The option sets are compared as whole bit masks, so a change to any one default flag fails
    // here.
    EXPECT_EQ(Grid.Options().Bits(), 15385u);
    EXPECT_EQ(Grid.OptionsEx().Bits(), 3840u);
    EXPECT_EQ(Grid.TreeRow(), 1);
    EXPECT_EQ(Grid.TreeColumn(), 1);
    EXPECT_EQ(Grid.ExpandRowCount(), 10);
    EXPECT_EQ(Grid.TreeOptions().Bits(), 63u);
    EXPECT_EQ(Grid.TreeIndent(), 20);
    EXPECT_TRUE(Grid.ShowTreeLine());
    EXPECT_TRUE(Grid.CascadeChecks());
    EXPECT_FALSE(Grid.AlwaysShowTreeCheckBox());
}

TEST_F(TVornTreeGridTest, tail_rows_get_empty_top_level_nodes)
{
    // The header row and the row number past the end have no node, and asking for them gives null.
    EXPECT_EQ(Grid.GetRowNode(0), nullptr);
    EXPECT_EQ(Grid.GetRowNode(Grid.RowCount()), nullptr);
    // Asking for the last row, 4, fills rows 1 to 4 with empty nodes. That is why A, added next,
    // comes fifth in the dump.
    TGxTreeNode *tail = Grid.GetRowNode(Grid.RowCount() - 1);
    ASSERT_NE(tail, nullptr);
    EXPECT_EQ(tail->Parent(), nullptr);
    EXPECT_EQ(Grid.RowCount(), 5);

    Add(Grid.Tree(), nullptr, QStringLiteral("A"));
    Grid.SetExpandRowCount(10);

    EXPECT_EQ(Grid.RowCount(), 5 + 1 + 10);
    EXPECT_EQ(Captions(Grid.Tree()), QStringLiteral("-\n-\n-\n-\nA\n") + QStringLiteral("-\n").repeated(10));
    ExpectRowsFollowTree(Grid);
}

TEST_F(TVornTreeGridTest, the_popup_menu_holds_the_node_commands)
{
    QStringList captions;
    for (const QAction *item : Grid.PopupMenu()->actions())
        captions << (item->isSeparator() ? QStringLiteral("-") : item->text());
    // The index counts the separator: five node commands at 0 to 4, the separator at 5, then this
    // entry, whose submenu is checked below.
    const QAction *showCol = Grid.PopupMenu()->actions().at(6);

    EXPECT_EQ(captions, (QStringList{u"添加节点"_s, u"插入节点"_s, u"添加子节点"_s, u"删除节点"_s, u"删除所有子节点"_s,
                                     u"-"_s, u"显示列"_s, u"冻结行列"_s}));
    ASSERT_NE(showCol->menu(), nullptr);
    EXPECT_EQ(showCol->menu()->actions().at(0)->text(), u"dump"_s);
}

TEST_F(TVornTreeGridTest, node_commands_act_on_the_current_node)
{
    Grid.SetExpandRowCount(0);
    TGxTreeNode *a = Add(Grid.Tree(), nullptr, QStringLiteral("A"));
    Add(Grid.Tree(), a, QStringLiteral("A1"));
    auto &commander = static_cast<TGxTreeGridCommander &>(*Grid.GridCommander());
    Grid.Selection().SetCurrent(QPoint(1, a->RowIndex()));

    // The steps build on each other: C goes under A behind A1, S follows C as its sibling, and the
    // inserted node lands before S. DeleteNode then removes that last, still empty node because it
    // is the current one.
    commander.AddChildNode(nullptr); // each new node becomes the current one
    Grid.CurNode()->SetCaption(QStringLiteral("C"));
    commander.AddNode(nullptr);
    Grid.CurNode()->SetCaption(QStringLiteral("S"));
    commander.InsertNode(nullptr);
    EXPECT_EQ(Captions(Grid.Tree()), QStringLiteral("A\n A1\n C\n -\n S\n"));
    commander.DeleteNode(nullptr);
    // A has to be made current again, since the children to be deleted are those of the current
    // node.
    Grid.Selection().SetCurrent(QPoint(1, a->RowIndex()));
    commander.DeleteChildNodes(nullptr);

    EXPECT_EQ(Captions(Grid.Tree()), QStringLiteral("A\n"));
    ExpectRowsFollowTree(Grid);
}

TEST_F(TVornTreeGridTest, sorting_from_the_menu_alternates_the_direction)
{
    Grid.SetColCount(4);
    Grid.SetExpandRowCount(0);
    for (int key : {2, 3, 1})
        Grid.GetCells(2, Add(Grid.Tree(), nullptr, QString::number(key))->RowIndex()).SetAsFloat(key);
    Grid.Selection().Select(QRect(QPoint(2, 1), QPoint(2, 1)), false);
    auto &commander = static_cast<TGxTreeGridCommander &>(*Grid.GridCommander());
    QAction item(QStringLiteral("sort"));
    // The item carries the direction of the next sort: 0 sorts ascending. Each run flips the data
    // and changes the text to the opposite direction, so after two runs the data is 0 again and
    // the text offers ascending order.
    item.setData(0);

    commander.SortTree(&item);
    EXPECT_EQ(Captions(Grid.Tree()), QStringLiteral("1\n2\n3\n"));
    EXPECT_EQ(item.text(), u"按照选中列降序排序"_s);
    commander.SortTree(&item);

    EXPECT_EQ(Captions(Grid.Tree()), QStringLiteral("3\n2\n1\n"));
    EXPECT_EQ(item.text(), u"按照选中列升序排序"_s);
    EXPECT_EQ(item.data().toInt(), 0);
}
