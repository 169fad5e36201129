/*
 * Covers the two cell kinds that lay out several marked items in columns: the radio box, whose
 * value is one item's index, and the multi check box, whose value is a comma-separated text of the
 * checked items. Items are added first, then the tests click at places taken from MarkRect, send
 * digit keys or write values directly. The last test checks which typed grid accessors accept
 * which kind.
 */
#include "GxMultiColumnCell.h"

#include "Exception.h"
#include "GxComboBoxCell.h"
#include "GxKindTestGrid.h"

namespace {

class TGxRadioBoxCellTest : public TGxKindTestGrid
{
protected:
    // Makes the radio box at (2, 2) and fills it in list order, so an item's position in AItems is
    // its index.
    TGxRadioBoxCell &Radio(std::initializer_list<const char *> AItems)
    {
        auto &cell = Make<TGxRadioBoxCell>(2, 2, cellRadioBox);
        for (const char *item : AItems)
            cell.AddItem(item);
        return cell;
    }
};

using TGxMultiCheckBoxCellTest = TGxKindTestGrid;

} // namespace

TEST_F(TGxRadioBoxCellTest, items_fill_the_columns_top_to_bottom)
{
    TGxRadioBoxCell &cell = Radio({"0", "1", "2", "3", "4", "5", "6"});
    cell.SetColumnCount(3);
    const QRect rect(10, 20, 200, 60);

    // Seven items in three columns need three rows, the quotient rounded up. Item 5 then sits in
    // column 5 / 3 = 1, row 5 % 3 = 2.
    EXPECT_EQ(cell.ColumnItemCount(), 3);
    // Item 4 is column 1, row 1: 15 + 63 = 78 and 23 + 20 = 43, the same point the loop's formula
    // gives.
    EXPECT_EQ(cell.MarkRect(rect, 4).topLeft(), QPoint(10 + 68, 20 + 23));
    const struct
    {
        int Item, Col, Row;
    } cases[] = {{0, 0, 0}, {2, 0, 2}, {3, 1, 0}, {5, 1, 2}, {6, 2, 0}};
    for (const auto &entry : cases) {
        SCOPED_TRACE(entry.Item);
        EXPECT_EQ(cell.MarkRect(rect, entry.Item).topLeft(), QPoint(15 + 63 * entry.Col, 23 + 20 * entry.Row));
    }
}

TEST_F(TGxRadioBoxCellTest, a_click_within_five_pixels_of_a_mark_counts_a_click_on_the_text_not)
{
    TGxRadioBoxCell &cell = Radio({"a", "b", "c"});
    Grid.SetColWidths(2, 200);
    Grid.SetRowHeights(2, 60);
    Current(2, 2);
    const QRect mark = cell.MarkRect(cell.GetViewRect(), 1);

    // bottomRight is the last pixel inside the mark, so this click lands four pixels outside it on
    // both axes.
    Click(mark.bottomRight() + QPoint(4, 4));
    EXPECT_EQ(cell.GetAsInteger(), 1);
    // Forty pixels right of the centre is beyond the margin, so the value stays at item 1.
    Click(cell.MarkRect(cell.GetViewRect(), 2).center() + QPoint(40, 0));

    EXPECT_EQ(cell.GetAsInteger(), 1);
    EXPECT_EQ(cell.GetAsString(), "b");
}

TEST_F(TGxRadioBoxCellTest, digits_choose_items_that_exist)
{
    TGxRadioBoxCell &cell = Radio({"a", "b", "c", "d"});
    Current(2, 2);

    // Digits count from one while indexes count from zero: 5 names a fifth item that is not there,
    // and 2 picks index 1.
    GridKey(Qt::Key_5, "5");
    EXPECT_TRUE(cell.IsEmpty());
    GridKey(Qt::Key_2, "2");

    EXPECT_EQ(cell.GetAsInteger(), 1);
}

TEST_F(TGxRadioBoxCellTest, a_value_that_is_no_number_reads_minus_one)
{
    TGxRadioBoxCell &cell = Radio({"a"});
    EXPECT_EQ(cell.GetAsInteger(), -1);

    // The qualified call stores the text as the base class does, leaving a value that names no
    // index.
    cell.TGxCell::SetAsString("x");

    EXPECT_EQ(cell.GetAsInteger(), -1);
    EXPECT_EQ(cell.GetAsFloat(), -1);
    EXPECT_EQ(cell.ActiveItem(), "");
}

TEST_F(TGxRadioBoxCellTest, the_active_item_is_found_trimmed_and_ignoring_case)
{
    TGxRadioBoxCell &cell = Radio({"A", "B"});

    cell.SetActiveItem(" b ");
    EXPECT_EQ(cell.GetAsInteger(), 1);
    EXPECT_EQ(cell.ActiveItem(), "B");
    // A text that matches no item empties the cell instead of keeping the earlier choice.
    cell.SetText("z");

    EXPECT_TRUE(cell.IsEmpty());
}

TEST_F(TGxRadioBoxCellTest, column_counts_below_one_and_bad_indexes_raise)
{
    TGxRadioBoxCell &cell = Radio({"a"});

    // The message is compared as well as the type, hence try and catch; FAIL ends the test if
    // nothing was thrown.
    try {
        cell.SetColumnCount(0);
        FAIL();
    } catch (const EPlainError &AError) {
        EXPECT_EQ(AError.Message(), "单选框列数必须大于0");
    }
    try {
        cell.GetItem(3);
        FAIL();
    } catch (const EListError &AError) {
        EXPECT_EQ(AError.Message(), "List index out of bounds (3)");
    }
    EXPECT_EQ(cell.ColumnCount(), 1);
}

TEST_F(TGxMultiCheckBoxCellTest, a_written_text_checks_the_named_items_in_item_order)
{
    auto &cell = Make<TGxMultiCheckBoxCell>(2, 2, cellMultiCheckBox);
    cell.AddItem("A");
    cell.AddItem("B");
    const struct
    {
        // Unknown names are dropped and the rest follow item order, so "X,B,A" is stored as "A,B".
        // An empty entry ends the reading: "A,,B" leaves B unchecked.
        const char *Written, *Stored;
    } cases[] = {{"X,B,A", "A,B"}, {"A,,B", "A"}, {"", ""}, {"B", "B"}};
    for (const auto &entry : cases) {
        SCOPED_TRACE(entry.Written);
        cell.SetText(entry.Written);
        EXPECT_EQ(cell.GetAsString(), entry.Stored);
    }
    // The last text written was "B"; the A checked by earlier rows is gone, as a write replaces
    // the whole set.
    EXPECT_TRUE(cell.GetChecked(1));
    EXPECT_FALSE(cell.GetChecked(0));
}

TEST_F(TGxMultiCheckBoxCellTest, while_loading_the_text_is_kept_as_it_is)
{
    auto &cell = Make<TGxMultiCheckBoxCell>(2, 2, cellMultiCheckBox);
    cell.AddItem("A");

    Grid.BeginLoading();
    cell.SetAsString("X,A");
    Grid.EndLoading();

    // The unknown X survives, and A stays unchecked even after loading has ended.
    EXPECT_EQ(cell.GetAsString(), "X,A");
    EXPECT_FALSE(cell.GetChecked(0));
}

TEST_F(TGxMultiCheckBoxCellTest, a_click_on_a_mark_toggles_its_item)
{
    auto &cell = Make<TGxMultiCheckBoxCell>(2, 2, cellMultiCheckBox);
    cell.AddItem("A");
    cell.AddItem("B");
    cell.SetColumnCount(2);
    Grid.SetColWidths(2, 200);
    Current(2, 2);

    Click(cell.MarkRect(cell.GetViewRect(), 1).center());
    EXPECT_EQ(cell.GetAsString(), "B");
    Click(cell.MarkRect(cell.GetViewRect(), 1).center());

    EXPECT_EQ(cell.GetAsString(), "");
}

TEST_F(TGxMultiCheckBoxCellTest, typed_access_by_family)
{
    Make<TGxMultiCheckBoxCell>(2, 2, cellMultiCheckBox);
    Make<TGxRadioBoxCell>(3, 2, cellRadioBox);
    Make<TGxDropDownListCell>(4, 2, cellDropDownList);

    // The multi-column accessor takes both kinds of this family, while the accessors for a single
    // kind reject a cell of another kind.
    EXPECT_NO_THROW(Grid.GetMultiColumnCells(2, 2));
    EXPECT_NO_THROW(Grid.GetMultiColumnCells(3, 2));
    EXPECT_NO_THROW(Grid.GetComboBoxCells(4, 2));
    EXPECT_THROW(Grid.GetRadioBoxCells(2, 2), EInvalidCast);
    EXPECT_THROW(Grid.GetMultiCheckBoxCells(4, 2), EInvalidCast);
}
