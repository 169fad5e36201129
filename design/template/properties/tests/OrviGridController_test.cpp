/*
 * Exercises the row controllers, which bind list items to grid rows through the Data pointer of
 * the row objects, on a data grid and on a tree grid. Tests typically hand a list to
 * InitObjManager, let UpdateGrid lay out the rows, perform one operation and compare RowIds, what
 * the rows show, with ListIds, what the list holds. Row 0 is the fixed header, so list index i
 * starts out in row i + 1. Where a removal asks a question, a TQuestionWatch created beforehand
 * gives the answer.
 */
#include "OrviGridController.h"

#include "DesignFormWatch.h"
#include "GxCustomDataGrid.h"
#include "GxGridRowColumn.h"
#include "GxGridStyle.h"
#include "GxTree.h"
#include "GxTreeGrid.h"
#include "GxTreeNode.h"
#include "QuillTest.h"

#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>

#include <deque>
#include <vector>

namespace {

struct TBoundRowItem
{
    int Id = 0;
};

using TBoundItemList = TOrviList<TBoundRowItem>;

// A data grid of a header row and 3 columns, with items of ids 1, 2, 3...
class OrviGridControllerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Grid.SetColCount(3);
        Grid.SetRowCount(1);
    }

    std::shared_ptr<TBoundItemList> MakeList(int ACount)
    {
        auto list = std::make_shared<TBoundItemList>();
        for (int id = 1; id <= ACount; ++id)
            list->Add(std::make_unique<TBoundRowItem>(TBoundRowItem{id}));
        return list;
    }

    // Row r shows the id its item has, 0 for an empty row.
    std::vector<int> RowIds()
    {
        std::vector<int> ids;
        for (int row = 1; row < Grid.RowCount(); ++row) {
            // The cast holds because these tests bind nothing but TBoundRowItem objects to rows.
            const auto *item = static_cast<const TBoundRowItem *>(Grid.GetRowObject(row).Data);
            ids.push_back(item ? item->Id : 0);
        }
        return ids;
    }

    static std::vector<int> ListIds(const IOrviList<TBoundRowItem> &AList)
    {
        std::vector<int> ids;
        for (int i = 0; i < AList.GetCount(); ++i)
            ids.push_back(AList.GetItem(i)->Id);
        return ids;
    }

    // Binds the pattern's rows: an id binds a fresh item, 0 leaves the row empty.
    void BindRows(const std::vector<int> &APattern)
    {
        // One more row than the pattern has entries, for the header; entry i lands in row i + 1.
        Grid.SetRowCount(int(APattern.size()) + 1);
        for (std::size_t i = 0; i < APattern.size(); ++i)
            if (APattern[i])
                Grid.GetRowObject(int(i) + 1).Data = &Loose.emplace_back(TBoundRowItem{APattern[i]});
    }

    // Columns 1 to 2, leaving out the fixed column 0.
    void SelectRows(int ATop, int ABottom) { Grid.SelectRange(1, ATop, 2, ABottom); }

    TVornDataGrid Grid;
    // Owns the items of BindRows, which belong to no list. Rows keep raw pointers to them, and a
    // deque does not move its elements when it grows at the end, whereas a vector would leave
    // those pointers dangling.
    std::deque<TBoundRowItem> Loose;
};

} // namespace

TEST_F(OrviGridControllerTest, update_grid_fills_one_row_per_item_and_one_empty_row_with_auto_extension)
{
    for (const bool autoExtend : {false, true}) {
        SCOPED_TRACE(autoExtend ? "auto-extension" : "no auto-extension");
        TOrviGridController<TBoundRowItem> controller(&Grid, autoExtend);
        controller.InitObjManager(MakeList(3));
        std::vector<int> filled;
        // Packs row and id into one number: 22 is row 2 with item 2. The extra empty row of
        // auto-extension must not show up here.
        controller.OnUpdateRowData = [&](int ARow, TBoundRowItem *AItem) { filled.push_back(ARow * 10 + AItem->Id); };
        // More rows than needed, so UpdateGrid has to shrink the grid, to 4 rows or to 5 with
        // auto-extension.
        Grid.SetRowCount(9);

        controller.UpdateGrid();

        EXPECT_EQ(filled, (std::vector<int>{11, 22, 33}));
        EXPECT_EQ(RowIds(), (autoExtend ? std::vector<int>{1, 2, 3, 0} : std::vector<int>{1, 2, 3}));
        EXPECT_EQ(Grid.CurRow(), 1);
        // The header row and the row just past the end both answer null instead of failing.
        EXPECT_EQ(controller.FindBindData(0), nullptr);
        EXPECT_EQ(controller.FindBindData(Grid.RowCount()), nullptr);
    }
}

TEST_F(OrviGridControllerTest, update_grid_without_a_list_keeps_only_the_fixed_rows)
{
    // InitObjManager is not called, so there is no list; auto-extension then adds no empty row
    // either.
    TOrviGridController<TBoundRowItem> controller(&Grid, true);
    Grid.SetRowCount(5);

    controller.UpdateGrid();

    EXPECT_EQ(Grid.RowCount(), Grid.FixedRowCount());
}

TEST_F(OrviGridControllerTest, the_add_row_message_moves_a_row_typed_below_empty_rows_up)
{
    TOrviGridController<TBoundRowItem> controller(&Grid, false);
    BindRows({1, 2, 0, 4, 0, 6, 7, 0});

    // Row 1 has no empty row above it and stays. Row 7 goes to the first empty row, 3, and the
    // rows 3 to 6 in between move down by one.
    controller.AdjustAddRowByMsg(1);
    controller.AdjustAddRowByMsg(7);

    // The message is only posted by the call; the rows change once the event loop runs, which
    // WaitFor lets happen.
    EXPECT_EQ(RowIds(), (std::vector<int>{1, 2, 0, 4, 0, 6, 7, 0})) << "moved before the loop ran";
    ASSERT_TRUE(quilltest::WaitFor([&] { return RowIds()[2] == 7; }));
    EXPECT_EQ(RowIds(), (std::vector<int>{1, 2, 7, 0, 4, 0, 6, 0}));
}

TEST_F(OrviGridControllerTest, adjust_data_row_answers_where_the_row_went)
{
    TOrviGridController<TBoundRowItem> controller(&Grid, false);
    BindRows({1, 0, 3, 0});
    int adjusted = 0;

    // Row 1 is bound with nothing empty above it, so there is nowhere to move it.
    EXPECT_FALSE(controller.AdjustDataRow(1, adjusted));
    EXPECT_FALSE(controller.AdjustDataRow(4, adjusted)) << "an empty last row stays";
    EXPECT_TRUE(controller.AdjustDataRow(2, adjusted)) << "an empty row above a bound one goes down";

    // The empty row 2 went to the bottom, row 4, and item 3 moved up in its place.
    EXPECT_EQ(adjusted, 4);
    EXPECT_EQ(RowIds(), (std::vector<int>{1, 3, 0, 0}));
}

TEST_F(OrviGridControllerTest, the_after_delete_message_moves_every_empty_row_above_data_to_the_bottom)
{
    TOrviGridController<TBoundRowItem> controller(&Grid, false);
    BindRows({0, 2, 0, 0, 5, 0, 7, 0});

    controller.AdjustRowAfterDelByMsg();

    ASSERT_TRUE(quilltest::WaitFor([&] { return RowIds()[0] == 2; }));
    // The bound rows close up without changing their order among themselves.
    EXPECT_EQ(RowIds(), (std::vector<int>{2, 5, 7, 0, 0, 0, 0, 0}));
}

TEST_F(OrviGridControllerTest, removing_over_unbound_rows_asks_nothing)
{
    TOrviGridController<TBoundRowItem> controller(&Grid, false);
    controller.InitObjManager(MakeList(2));
    controller.UpdateGrid();
    // Rows 3 to 5 are new and unbound, so the selection holds nothing to remove.
    Grid.SetRowCount(6);
    SelectRows(3, 5);
    designtest::TQuestionWatch watch("Yes");

    controller.RemoveSelectRowData(false);
    // Gives a question that was posted rather than asked at once the chance to appear and be
    // counted.
    QCoreApplication::processEvents();

    EXPECT_EQ(watch.Asked(), 0);
    EXPECT_EQ(ListIds(*controller.Manager()), (std::vector<int>{1, 2}));
}

TEST_F(OrviGridControllerTest, removing_with_yes_unbinds_the_rows_and_removes_their_items)
{
    TOrviGridController<TBoundRowItem> controller(&Grid, false);
    controller.InitObjManager(MakeList(4));
    controller.UpdateGrid();
    std::vector<int> removed;
    int changes = 0;
    // The callback gets the row alone, without the item.
    controller.OnRemoveRowData = [&](int ARow) { removed.push_back(ARow); };
    controller.OnChanged = [&] { ++changes; };
    SelectRows(2, 3);
    designtest::TQuestionWatch watch("Yes");

    controller.RemoveSelectRowData(false);

    EXPECT_EQ(watch.Texts(), QStringList{"是否要删除选中项?"});
    EXPECT_EQ(watch.Captions(), QStringList{"询问"});
    // Rows are removed from the bottom up, and OnChanged is called once per removed item.
    EXPECT_EQ(removed, (std::vector<int>{3, 2}));
    EXPECT_EQ(changes, 2);
    // With false as argument the emptied rows stay where they are, between the bound ones.
    EXPECT_EQ(RowIds(), (std::vector<int>{1, 0, 0, 4}));
    EXPECT_EQ(ListIds(*controller.Manager()), (std::vector<int>{1, 4}));
}

TEST_F(OrviGridControllerTest, removing_with_no_keeps_everything_and_still_adjusts_when_asked)
{
    TOrviGridController<TBoundRowItem> controller(&Grid, false);
    controller.InitObjManager(MakeList(2));
    controller.UpdateGrid();
    Grid.SetRowCount(4);
    // Moves item 2 from row 2 to row 3, which makes the rows 1, 0, 2 and leaves a gap for the
    // adjustment to close.
    Grid.GetRowObject(3).Data = Grid.GetRowObject(2).Data;
    Grid.GetRowObject(2).Data = nullptr;
    SelectRows(1, 1);
    designtest::TQuestionWatch watch("No");

    controller.RemoveSelectRowData(true);

    EXPECT_EQ(watch.Asked(), 1);
    // The gap is closed although the answer was no, and directly within the call, without the
    // event loop.
    EXPECT_EQ(RowIds(), (std::vector<int>{1, 2, 0}));
    EXPECT_EQ(ListIds(*controller.Manager()), (std::vector<int>{1, 2}));
}

TEST_F(OrviGridControllerTest, the_row_controller_removes_in_ascending_order_and_adjusts)
{
    // This controller is given a plain pointer and the list stays with the test, so it is declared
    // first in order to outlive the controller.
    TBoundItemList list;
    for (int id = 1; id <= 4; ++id)
        list.Add(std::make_unique<TBoundRowItem>(TBoundRowItem{id}));
    TOrviGridRowController<TBoundRowItem> controller(&Grid);
    controller.InitObjManager(&list);
    controller.UpdateGrid();
    std::vector<int> removed;
    controller.OnRemoveRowData = [&](int ARow) { removed.push_back(ARow); };
    SelectRows(1, 2);
    designtest::TQuestionWatch watch("Yes");

    controller.RemoveSelectRowData();

    // From the top down, unlike TOrviGridController, which reports the lower row first.
    EXPECT_EQ(removed, (std::vector<int>{1, 2}));
    // The emptied rows sink to the bottom without being asked for; the row count stays the same.
    EXPECT_EQ(RowIds(), (std::vector<int>{3, 4, 0, 0}));
    EXPECT_EQ(ListIds(list), (std::vector<int>{3, 4}));
}

TEST_F(OrviGridControllerTest, deleting_rows_removes_them_and_puts_the_current_row_back)
{
    struct TCase
    {
        const char *Name;
        int SelTop, SelBottom, Current;
        std::vector<int> WantRows;
        int WantCurrent;
    };
    const TCase cases[] = {
        {"current row still in the grid", 3, 4, 2, {1, 2, 5}, 2},
        {"current row past the shorter grid", 4, 5, 5, {1, 2, 3}, 3},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        TOrviGridController<TBoundRowItem> controller(&Grid, false);
        controller.InitObjManager(MakeList(5));
        controller.UpdateGrid();
        std::vector<int> deleting;
        int changes = 0;
        controller.OnDeletingRowData = [&](int ARow, TBoundRowItem *AItem) { deleting.push_back(ARow * 10 + AItem->Id); };
        controller.OnChanged = [&] { ++changes; };
        SelectRows(c.SelTop, c.SelBottom);
        // Comes after the selection because current row and selection are separate here: in the
        // first case row 2 is current while rows 3 to 4 are selected and deleted.
        Grid.ChangeCurrent(QPoint(1, c.Current), false, false);
        designtest::TQuestionWatch watch("Yes");

        controller.DelSelectRow();

        // Row and id are equal before the deletion, so row 4 with item 4 packs to 44, that is 4 *
        // 11. The lower row comes first.
        EXPECT_EQ(deleting, (std::vector<int>{c.SelBottom * 11, c.SelTop * 11}));
        EXPECT_EQ(changes, 2);
        EXPECT_EQ(RowIds(), c.WantRows);
        EXPECT_EQ(ListIds(*controller.Manager()), c.WantRows);
        EXPECT_EQ(Grid.CurRow(), c.WantCurrent);
    }
}

TEST_F(OrviGridControllerTest, bound_cells_are_painted_except_a_locked_first_column)
{
    TOrviGridController<TBoundRowItem> controller(&Grid, true);
    controller.InitObjManager(MakeList(1));
    controller.UpdateGrid();
    controller.AutoGridGetColorWithBind(true);
    const auto colorAt = [&](int ACol, int ARow) {
        // A colour the controller does not use; getting it back means that the cell was not
        // painted.
        TColor color = 0x123456;
        Grid.DoCellGetColor(QPoint(ACol, ARow), color);
        return color;
    };

    Grid.GetColumns(1).Style().SetLocked(false);
    EXPECT_EQ(colorAt(1, 1), TColor(16772846));
    // Red 238, green 238 and blue 255 in this byte order: 238 + 60928 + 16711680 = 16772846.
    EXPECT_EQ(TColor(16772846), TColor(238 | 238 << 8 | 255 << 16));
    EXPECT_EQ(colorAt(2, 1), TColor(16772846));
    EXPECT_EQ(colorAt(2, 2), TColor(0x123456)) << "the empty row";
    EXPECT_EQ(colorAt(0, 1), TColor(0x123456)) << "the fixed column";
    // Locking column 1 takes the colour from that column alone; column 2 of the same row keeps it.
    Grid.GetColumns(1).Style().SetLocked(true);
    EXPECT_EQ(colorAt(1, 1), TColor(0x123456));
    EXPECT_EQ(colorAt(2, 1), TColor(16772846));

    controller.AutoGridGetColorWithBind(false);
    EXPECT_EQ(colorAt(2, 1), TColor(0x123456));
}

TEST_F(OrviGridControllerTest, moves_that_cannot_happen_do_nothing)
{
    TOrviGridController<TBoundRowItem> controller(&Grid, false);
    controller.InitObjManager(MakeList(3));
    controller.UpdateGrid();
    int changes = 0;
    controller.OnChanged = [&] { ++changes; };

    Grid.SetCurRow(1);
    controller.MoveUpSelectRow();
    EXPECT_EQ(RowIds(), (std::vector<int>{1, 2, 3}));
    Grid.SetCurRow(3);
    controller.MoveDownSelectRow();
    EXPECT_EQ(RowIds(), (std::vector<int>{1, 2, 3}));

    controller.InitObjManager(MakeList(1));
    controller.UpdateGrid();
    // With a single row there is nothing to swap with in either direction.
    controller.MoveDownSelectRow();
    EXPECT_EQ(RowIds(), (std::vector<int>{1}));
    // Covers the three refused moves together: none may report a change.
    EXPECT_EQ(changes, 0);
}

TEST_F(OrviGridControllerTest, moves_carry_the_item_in_the_list)
{
    TOrviGridController<TBoundRowItem> controller(&Grid, true);
    controller.InitObjManager(MakeList(3));
    controller.UpdateGrid();
    int changes = 0;
    controller.OnChanged = [&] { ++changes; };

    Grid.SetCurRow(3);
    controller.MoveUpSelectRow();
    EXPECT_EQ(RowIds(), (std::vector<int>{1, 3, 2, 0}));
    EXPECT_EQ(ListIds(*controller.Manager()), (std::vector<int>{1, 3, 2}));
    // The current row follows the moved item, so a repeated move would carry on with the same one.
    EXPECT_EQ(Grid.CurRow(), 2);

    Grid.SetCurRow(1);
    controller.MoveDownSelectRow();
    EXPECT_EQ(RowIds(), (std::vector<int>{3, 1, 2, 0}));
    EXPECT_EQ(ListIds(*controller.Manager()), (std::vector<int>{3, 1, 2}));
    EXPECT_EQ(changes, 2);

    // Row 4 is the empty row of auto-extension. The swap alters the grid alone: the order of the
    // items in the list is the same as before, and OnChanged stays silent.
    Grid.SetCurRow(3);
    controller.MoveDownSelectRow();
    EXPECT_EQ(RowIds(), (std::vector<int>{3, 1, 0, 2})) << "an item and an empty row swap places";
    EXPECT_EQ(changes, 2);
}

TEST_F(OrviGridControllerTest, the_row_controller_moves_only_bound_rows_and_never_with_the_last_row)
{
    TBoundItemList list;
    for (int id = 1; id <= 3; ++id)
        list.Add(std::make_unique<TBoundRowItem>(TBoundRowItem{id}));
    TOrviGridRowController<TBoundRowItem> controller(&Grid);
    controller.InitObjManager(&list);
    controller.UpdateGrid();
    // Adds the empty row 4. This controller does not move into the last row, so without it the
    // first move, from row 2 to row 3, would be refused.
    Grid.SetRowCount(5);

    Grid.SetCurRow(2);
    controller.MoveDownSelectRow();
    EXPECT_EQ(RowIds(), (std::vector<int>{1, 3, 2, 0}));
    EXPECT_EQ(ListIds(list), (std::vector<int>{1, 3, 2}));

    Grid.SetCurRow(3);
    controller.MoveDownSelectRow();
    EXPECT_EQ(RowIds(), (std::vector<int>{1, 3, 2, 0})) << "the next row is the last";
    Grid.SetCurRow(4);
    controller.MoveUpSelectRow();
    EXPECT_EQ(RowIds(), (std::vector<int>{1, 3, 2, 0})) << "an unbound row";
    Grid.SetCurRow(3);
    controller.MoveUpSelectRow();
    // Moving up from row 3 undoes the first move, in the list as well as in the rows.
    EXPECT_EQ(ListIds(list), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(RowIds(), (std::vector<int>{1, 2, 3, 0}));
}

TEST_F(OrviGridControllerTest, replacing_row_data_keeps_the_list_in_row_order)
{
    TOrviGridController<TBoundRowItem> controller(&Grid, false);
    auto list = MakeList(2);
    controller.InitObjManager(list);
    controller.UpdateGrid();
    Grid.SetRowCount(6);
    // Makes the rows 1, 0, 0, 2, 0, so that list index and row number no longer match.
    Grid.GetRowObject(4).Data = Grid.GetRowObject(2).Data;
    Grid.GetRowObject(2).Data = nullptr;
    std::vector<int> updated;
    int changes = 0;
    controller.OnUpdateRowData = [&](int ARow, TBoundRowItem *AItem) { updated.push_back(ARow * 10 + AItem->Id); };
    controller.OnChanged = [&] { ++changes; };

    // Row 2 is empty with one bound row above it, so the new item enters the list at index 1,
    // giving 1, 7, 2. Row 5 then appends 8, and row 1 exchanges item 1 for 9. The test does not
    // delete the items, as they pass to the list.
    controller.ReplaceRowData(2, new TBoundRowItem{7}, true);
    controller.ReplaceRowData(5, new TBoundRowItem{8}, false);
    controller.ReplaceRowData(1, new TBoundRowItem{9}, true);

    EXPECT_EQ(ListIds(*list), (std::vector<int>{9, 7, 2, 8}));
    EXPECT_EQ(RowIds(), (std::vector<int>{9, 7, 0, 2, 8}));
    // Only the calls with true as last argument report an update, so row 5 is absent; OnChanged
    // counts all three.
    EXPECT_EQ(updated, (std::vector<int>{27, 19}));
    EXPECT_EQ(changes, 3);
    // The index is the number of bound rows above: rows 1 and 2 for row 3, none for row 1.
    EXPECT_EQ(controller.GetInsertIndex(3), 2);
    EXPECT_EQ(controller.GetInsertIndex(1), 0);
}

TEST_F(OrviGridControllerTest, replacing_with_nothing_removes_the_row_data)
{
    TOrviGridController<TBoundRowItem> controller(&Grid, false);
    controller.InitObjManager(MakeList(2));
    controller.UpdateGrid();
    std::vector<int> removed;
    controller.OnRemoveRowData = [&](int ARow) { removed.push_back(ARow); };

    controller.ReplaceRowData(1, nullptr, true);

    EXPECT_EQ(removed, std::vector<int>{1});
    // The row stays as an empty one, and item 2 does not move up.
    EXPECT_EQ(RowIds(), (std::vector<int>{0, 2}));
    EXPECT_EQ(ListIds(*controller.Manager()), std::vector<int>{2});
}

TEST_F(OrviGridControllerTest, the_append_controller_fills_a_new_last_row_without_listing_the_item)
{
    TOrviGridAppendController<TBoundRowItem> controller(&Grid, false);
    // A local object can serve as the new item because AppendRow does not put it in the list,
    // which would otherwise delete what it owns.
    TBoundRowItem made{42};
    controller.InitObjManager(MakeList(1), [&] { return &made; });
    controller.UpdateGrid();

    TBoundRowItem *item = controller.AppendRow();

    EXPECT_EQ(item, &made);
    EXPECT_EQ(RowIds(), (std::vector<int>{1, 42}));
    EXPECT_EQ(Grid.CurRow(), 2);
    EXPECT_EQ(ListIds(*controller.Manager()), std::vector<int>{1});
}

TEST_F(OrviGridControllerTest, auto_extension_adds_an_empty_row_below_a_bound_last_row)
{
    TOrviGridController<TBoundRowItem> controller(&Grid, true);
    controller.InitObjManager(MakeList(2));
    controller.UpdateGrid();
    // Index 1 is item 2. Together with the next line this turns the rows 1, 2, 0 into 1, 0, 2,
    // with the last row bound.
    controller.BindObjItem(3, controller.Manager()->GetItem(1));
    controller.BindObjItem(2, nullptr);

    // Row 2 is not the last row, so nothing is added; the call for row 3 finds a bound last row
    // and extends the grid.
    controller.AutoExtendEmptyRow(2);
    EXPECT_EQ(Grid.RowCount(), 4);
    controller.AutoExtendEmptyRow(3);

    EXPECT_EQ(RowIds(), (std::vector<int>{1, 0, 2, 0}));
    int first = 0;
    EXPECT_TRUE(controller.Find1stBindRow(first));
    EXPECT_EQ(first, 1);
}

TEST_F(OrviGridControllerTest, sorting_puts_rows_in_list_order)
{
    TOrviGridController<TBoundRowItem> controller(&Grid, false);
    auto list = MakeList(3);
    controller.InitObjManager(list);
    controller.UpdateGrid();
    // Changes the list to 3, 1, 2 behind the grid's back; the rows follow only when sorted.
    list->Move(2, 0);

    controller.SortGridByObjIndex();

    EXPECT_EQ(RowIds(), (std::vector<int>{3, 1, 2}));
    // Index 2 now holds item 2, which the sorting has put in row 3.
    controller.LocateRow(list->GetItem(2));
    EXPECT_EQ(Grid.CurRow(), 3);
}

TEST(OrviGridControllerTree, moves_in_a_tree_grid_move_the_node_with_its_item)
{
    TVornTreeGrid grid;
    grid.SetColCount(3);
    grid.SetExpandRowCount(0);
    std::vector<TGxTreeNode *> nodes;
    for (int i = 0; i < 3; ++i)
        nodes.push_back(grid.Tree().AddNode(nullptr, -1));
    auto list = std::make_shared<TOrviList<TBoundRowItem>>();
    TOrviGridController<TBoundRowItem> controller(&grid, false);
    controller.InitObjManager(list);
    // Add returns the stored item, which is bound to the row numbered like its id; the nodes above
    // must already exist to provide these rows.
    for (int id = 1; id <= 3; ++id)
        controller.BindObjItem(id, list->Add(std::make_unique<TBoundRowItem>(TBoundRowItem{id})));
    int changes = 0;
    controller.OnChanged = [&] { ++changes; };

    grid.SetCurRow(2);
    controller.MoveUpSelectRow();
    // The first row cannot go up, nor the last one down, so of the three moves only the first
    // counts as a change.
    grid.SetCurRow(1);
    controller.MoveUpSelectRow();
    grid.SetCurRow(3);
    controller.MoveDownSelectRow();

    // The node itself has to change its place; comparing the ids alone would also pass if just the
    // data were swapped.
    EXPECT_EQ(grid.GetRowNode(1), nodes[1]);
    EXPECT_EQ(controller.FindBindData(1)->Id, 2);
    EXPECT_EQ(controller.FindBindData(2)->Id, 1);
    EXPECT_EQ(list->GetItem(0)->Id, 2);
    EXPECT_EQ(changes, 1);
}

TEST(OrviGridControllerTree, the_row_controller_leaves_the_first_item_in_place)
{
    TVornTreeGrid grid;
    grid.SetColCount(3);
    grid.SetExpandRowCount(0);
    grid.Tree().AddNode(nullptr, -1);
    TGxTreeNode *second = grid.Tree().AddNode(nullptr, -1);
    TOrviList<TBoundRowItem> list;
    TOrviGridRowController<TBoundRowItem> controller(&grid);
    controller.InitObjManager(&list);
    // Binds the list's first item to the lower row and the second to the upper one, so that row
    // order and list order disagree.
    controller.BindObjItem(2, list.Add(std::make_unique<TBoundRowItem>(TBoundRowItem{1})));
    controller.BindObjItem(1, list.Add(std::make_unique<TBoundRowItem>(TBoundRowItem{2})));

    grid.SetCurRow(2);
    controller.MoveUpSelectRow();

    // There is a bound row above, but the item already stands at index 0 and cannot go further up
    // in the list, so the node stays too.
    EXPECT_EQ(grid.GetRowNode(2), second) << "its item is the list's first";
    EXPECT_EQ(controller.FindBindData(2)->Id, 1);
}
