/*
 * Checks how the pivot controller groups table rows into a tree, aggregates them and writes
 * titles, headers and figures into a grid. Tests add rows of text, set options and field lists,
 * then call Refresh, which computes and writes; expanding or collapsing a node later updates the
 * grid without another Refresh. In compact form all levels of row titles share one indented column
 * with foldable cells, otherwise each row field has a column of its own. Expected cells follow
 * from the start position, the number of title columns and the number of header rows.
 */
#include "OrviPivotTableControler.h"

#include "GxCell.h"
#include "GxCustomDataGrid.h"
#include "GxGridStyle.h"
#include "GxPivotLabelCell.h"
#include "GxTreeNode.h"
#include "OrviPivotTableConfig.h"
#include "OrviPivotTreeNode.h"
#include "PivotTestKit.h"
#include "QuillTest.h"

#include <QtGui/QColor>
#include <QtGui/QImage>
#include <QtGui/QPixmap>

#include <gtest/gtest.h>

namespace pivottest::pivotcontrolertest {

// A pivot over 区域, 城市, 月份, 金额, 数量, 单价 on a fresh grid; the pivot
// starts at column 1, row 1 (the grid's first client cell).
class TPivotControlerTest : public ::testing::Test
{
protected:
    // The grid starts smaller than some of the pivots, so the controller has to enlarge it: two
    // values under two months reach column 5.
    void SetUp() override
    {
        Grid.SetColCount(4);
        Grid.SetRowCount(4);
    }

    // Values go in the order of the captions given to Table below, as text even for the numeric
    // fields.
    void AddRow(const QStringList &AValues) { Table.AddRow(AValues); }
    // Sets which fields are used and nothing more; the grid shows them after Refresh. AFront and
    // ABack are aggregated per row and stand left and right of the AData columns.
    void Fields(const QStringList &ARows, const QStringList &ACols, const TDataFieldList &AData,
                const TDataFieldList &AFront = {}, const TDataFieldList &ABack = {})
    {
        Controler.UpdateFieldSet(ARows, ACols, AData, AFront, ABack);
    }
    void Options(bool ACompact, bool ASubtotal, bool AMerge = false)
    {
        Controler.SetIsCompactRowTitle(ACompact);
        Controler.SetIsShowRowSubtotal(ASubtotal);
        Controler.SetIsMergeRowTitleCells(AMerge);
    }
    // Builds a list and not a map, so one field may appear several times with different
    // aggregations.
    static TDataFieldList Values(std::initializer_list<std::pair<const char16_t *, TPivotStatType>> AFields)
    {
        TDataFieldList list;
        for (const auto &[name, type] : AFields)
            list.Add(QString::fromUtf16(name), type);
        return list;
    }
    // A cell that SeekCell does not find reads as an empty string, so cleared areas can be checked
    // the same way as filled ones.
    QString Text(int ACol, int ARow)
    {
        TGxCell *cell = nullptr;
        return Grid.SeekCell(ACol, ARow, cell) ? cell->GetAsString() : QString();
    }
    double Number(int ACol, int ARow) { return double(Grid.GetCells(ACol, ARow).GetAsFloat()); }
    // The captions of column ACol from row AFrom, ATo inclusive.
    QStringList Column(int ACol, int AFrom, int ATo)
    {
        QStringList texts;
        for (int row = AFrom; row <= ATo; ++row)
            texts << Text(ACol, row);
        return texts;
    }
    // Needs a Refresh first, since the nodes come from it. The cast is unchecked and relies on the
    // row tree being built of pivot nodes.
    TOrviPivotTreeNode &RowNode(int AIndex) const
    {
        return static_cast<TOrviPivotTreeNode &>(*Controler.RowTree()->Items(AIndex));
    }

    TVornDataGrid Grid;
    TTextTable Table{{QStringLiteral("区域"), QStringLiteral("城市"), QStringLiteral("月份"), QStringLiteral("金额"),
                      QStringLiteral("数量"), QStringLiteral("单价")}};
    // Declared last because it is built on Grid and Table, and so it is also destroyed before
    // them.
    TOrviPivotTableControler Controler{Grid, Table};
};


TEST_F(TPivotControlerTest, groups_keep_the_order_of_first_appearance_and_compare_exactly)
{
    AddRow({"A", "x", "M1", "1", "1", "1"});
    AddRow({"B", "y", "M1", "2", "1", "1"});
    AddRow({"A", "z", "M1", "3", "1", "1"});
    // Lower-case "a" must form a third group, not join "A".
    AddRow({"a", "x", "M1", "4", "1", "1"});
    Fields({QStringLiteral("区域"), QStringLiteral("城市")}, {}, Values({{u"金额", pstSum}}));

    Controler.Refresh();

    // The top groups hang under a virtual root, which is itself not a group.
    const TGxTreeNode &root = *Controler.RowTree()->VirtualRoot();
    ASSERT_EQ(root.ChildCount(), 3);
    EXPECT_EQ(root.Items(0)->Caption(), QStringLiteral("A"));
    EXPECT_EQ(root.Items(1)->Caption(), QStringLiteral("B"));
    EXPECT_EQ(root.Items(2)->Caption(), QStringLiteral("a"));
    // The rows of A are separated by one of B, yet x and z still end up under the same node.
    ASSERT_EQ(root.Items(0)->ChildCount(), 2);
    EXPECT_EQ(root.Items(0)->Items(0)->Caption(), QStringLiteral("x"));
    EXPECT_EQ(root.Items(0)->Items(1)->Caption(), QStringLiteral("z"));
    EXPECT_EQ(root.Items(1)->Items(0)->Caption(), QStringLiteral("y"));
}

TEST_F(TPivotControlerTest, one_value_without_column_fields_takes_one_header_row)
{
    AddRow({"A", "x", "M1", "2", "1", "1"});
    AddRow({"B", "x", "M1", "4", "1", "1"});
    AddRow({"A", "x", "M1", "9", "1", "1"});
    Options(false, false);
    Fields({QStringLiteral("区域")}, {}, Values({{u"金额", pstSum}}));

    Controler.Refresh();

    // L = 1, W = 1, T = 1, H = 1: the value column is 2, groups from row 2.
    EXPECT_EQ(Text(2, 1), QStringLiteral("金额"));
    EXPECT_EQ(Text(1, 1), QStringLiteral("区域"));
    EXPECT_EQ(Column(1, 2, 4), (QStringList{"A", "B", "汇总"}));
    // A sums its first and third rows, 2 + 9 = 11. With 4 for B the total row gives 15.
    EXPECT_EQ(Number(2, 2), 11);
    EXPECT_EQ(Number(2, 3), 4);
    EXPECT_EQ(Number(2, 4), 15);
    // Both corners are inclusive: one title column and one value column, by a header row, two
    // groups and the total.
    EXPECT_EQ(Controler.GetPivotRange(), QRect(QPoint(1, 1), QPoint(2, 4)));
}

TEST_F(TPivotControlerTest, two_values_under_one_column_field_take_two_header_rows)
{
    AddRow({"A", "x", "M1", "2", "3", "1"});
    AddRow({"A", "x", "M2", "4", "5", "1"});
    Options(false, false);
    Fields({QStringLiteral("区域")}, {QStringLiteral("月份")}, Values({{u"金额", pstSum}, {u"数量", pstSum}}));

    Controler.Refresh();

    // Each month spans as many columns as there are values, so M1 takes columns 2 and 3 and M2
    // starts at 2 + 2 = 4.
    EXPECT_EQ(Text(2, 1), QStringLiteral("M1"));
    EXPECT_EQ(Text(4, 1), QStringLiteral("M2"));
    // The month header is one merged cell above its two value captions.
    EXPECT_EQ(Grid.GetCellBounds(Grid.GetCells(2, 1)), QRect(QPoint(2, 1), QPoint(3, 1)));
    EXPECT_EQ((QStringList{Text(2, 2), Text(3, 2), Text(4, 2), Text(5, 2)}),
              (QStringList{"金额", "数量", "金额", "数量"}));
    // Rows 1 and 2 hold the months and the value captions, so the first group comes in row 3.
    EXPECT_EQ(Text(1, 3), QStringLiteral("A"));
    EXPECT_EQ(Number(2, 3), 2);
    EXPECT_EQ(Number(3, 3), 3);
    EXPECT_EQ(Number(4, 3), 4);
    EXPECT_EQ(Number(5, 3), 5);
}

TEST_F(TPivotControlerTest, compact_titles_without_columns_or_values_start_on_the_top_row)
{
    AddRow({"A", "x", "M1", "2", "3", "1"});
    Options(true, true);
    Fields({QStringLiteral("区域")}, {}, {});

    Controler.Refresh();

    // With neither columns nor values there is no header row, so the first group takes the pivot's
    // own first row and the total follows directly.
    EXPECT_EQ(Text(1, 1), QStringLiteral("A"));
    EXPECT_EQ(Text(1, 2), QStringLiteral("汇总"));
    // Compact titles use the tree kind of label cell, the one that can draw its level.
    EXPECT_NE(dynamic_cast<TGxPivotTreeLabelCell *>(&Grid.GetCells(1, 1)), nullptr);
}

TEST_F(TPivotControlerTest, headers_below_the_fixed_rows_are_filled_and_framed)
{
    AddRow({"A", "x", "M1", "2", "3", "1"});
    Options(false, false);
    Fields({QStringLiteral("区域")}, {QStringLiteral("月份")}, Values({{u"金额", pstSum}}));

    Controler.Refresh();

    const TGxGridStyle &style = Grid.GetCells(2, 1).GetStyle();
    // The shifts bind tighter than the bitwise or, so the three channels are packed with the first
    // one in the lowest byte.
    EXPECT_EQ(style.BgColor(), TColor(219 | 229 << 8 | 241 << 16));
    EXPECT_EQ(style.GetBorderColor(gbTop), TColor(149 | 179 << 8 | 215 << 16));
    EXPECT_EQ(style.GetBorderStyle(gbBottom), gbsThin);
}

TEST_F(TPivotControlerTest, headers_above_the_fixed_rows_become_fixed_rows)
{
    AddRow({"A", "x", "M1", "2", "3", "1"});
    Options(false, false);
    Fields({QStringLiteral("区域")}, {QStringLiteral("月份")}, Values({{u"金额", pstSum}, {u"数量", pstSum}}));
    // Moves the start up to row 0, so that the header begins inside the grid's fixed rows.
    Controler.UpdatePosition(1, 0);

    Controler.Refresh();

    // The fixed area grows to cover both header rows, 0 and 1, and the groups begin in row 2.
    EXPECT_EQ(Grid.FixedRowCount(), 2);
    EXPECT_EQ(Text(2, 0), QStringLiteral("M1"));
    EXPECT_EQ(Text(1, 2), QStringLiteral("A"));
}

TEST_F(TPivotControlerTest, aggregations_average_count_max_and_min)
{
    // The quantities are all negative, so a maximum that wrongly started from 0 would show.
    AddRow({"A", "x", "M1", "2", "-3", "1"});
    AddRow({"A", "x", "M1", "4", "-8", "1"});
    AddRow({"A", "x", "M1", "9", "-5", "1"});
    Options(false, false);
    Fields({QStringLiteral("区域")}, {},
           Values({{u"金额", pstAverage}, {u"金额", pstCount}, {u"数量", pstMax}, {u"数量", pstMin}, {u"金额", pstSum}}));

    Controler.Refresh();

    // Two or more values without column fields: still one header row.
    EXPECT_EQ(Text(1, 2), QStringLiteral("A"));
    // The average of 2, 4 and 9 is 15 / 3 = 5.
    EXPECT_EQ(Number(2, 2), 5);
    // A count is stored as an integer cell, not as a floating-point one.
    EXPECT_EQ(Grid.GetCells(3, 2).ValueType(), zvtInteger);
    EXPECT_EQ(Grid.GetCells(3, 2).GetAsInteger(), 3);
    // Of -3, -8 and -5 the largest is -3 and the smallest is -8.
    EXPECT_EQ(Number(4, 2), -3);
    EXPECT_EQ(Number(5, 2), -8);
    EXPECT_EQ(Number(6, 2), 15);
}

TEST_F(TPivotControlerTest, subtotal_rows_follow_their_children_and_the_grand_total_ends)
{
    AddRow({"A", "x", "M1", "1", "1", "1"});
    AddRow({"A", "y", "M1", "2", "1", "1"});
    AddRow({"B", "z", "M1", "4", "1", "1"});
    Options(false, true);
    Fields({QStringLiteral("区域"), QStringLiteral("城市")}, {}, Values({{u"金额", pstSum}}));

    Controler.Refresh();

    // W = 2: titles in columns 1 and 2, values in 3, groups from row 2.
    EXPECT_EQ(Column(1, 2, 7), (QStringList{"A", "A", "A", "B", "B", "汇总"}));
    EXPECT_EQ(Column(2, 2, 7), (QStringList{"x", "y", "小计", "z", "小计", ""}));
    EXPECT_EQ(Number(3, 2), 1);
    EXPECT_EQ(Number(3, 3), 2);
    // The subtotal of A is 1 + 2 = 3. The total in row 7 is 3 + 4 = 7, so the leaf rows are not
    // counted a second time through their subtotals.
    EXPECT_EQ(Number(3, 4), 3);
    EXPECT_EQ(Number(3, 6), 4);
    EXPECT_EQ(Number(3, 7), 7);
    EXPECT_TRUE(Grid.GetCells(3, 4).GetStyle().FontStyle().Contains(fsBold));
    EXPECT_FALSE(Grid.GetCells(3, 2).GetStyle().FontStyle().Contains(fsBold));
}

TEST_F(TPivotControlerTest, merged_titles_without_subtotals_span_their_children)
{
    AddRow({"A", "x", "M1", "1", "1", "1"});
    AddRow({"A", "y", "M1", "2", "1", "1"});
    Options(false, false, true);
    Fields({QStringLiteral("区域"), QStringLiteral("城市")}, {}, Values({{u"金额", pstSum}}));

    Controler.Refresh();

    // With merging on, A is a single cell over rows 2 and 3, one for each of its children.
    EXPECT_EQ(Grid.GetCellBounds(Grid.GetCells(1, 2)), QRect(QPoint(1, 2), QPoint(1, 3)));
    EXPECT_EQ(Column(2, 2, 3), (QStringList{"x", "y"}));
}

TEST_F(TPivotControlerTest, front_and_back_values_hold_each_rows_aggregate)
{
    AddRow({"A", "x", "M1", "10", "2", "5"});
    AddRow({"A", "x", "M1", "20", "3", "7"});
    AddRow({"B", "x", "M1", "30", "4", "6"});
    Options(false, false);
    Fields({QStringLiteral("区域")}, {}, Values({{u"金额", pstSum}}), Values({{u"数量", pstSum}}),
           Values({{u"单价", pstMax}}));

    Controler.Refresh();

    // The order is front values, normal values, back values, whatever their order in the table.
    EXPECT_EQ((QStringList{Text(2, 1), Text(3, 1), Text(4, 1)}), (QStringList{"数量", "金额", "单价"}));
    // For A these are 2 + 3 = 5, 10 + 20 = 30 and the larger of 5 and 7.
    EXPECT_EQ((std::vector<double>{Number(2, 2), Number(3, 2), Number(4, 2)}), (std::vector<double>{5, 30, 7}));
    EXPECT_EQ((std::vector<double>{Number(2, 3), Number(3, 3), Number(4, 3)}), (std::vector<double>{4, 30, 6}));
    // The total row applies each aggregation to all the records. The maximum is therefore 7, not
    // the sum 7 + 6 of the group results.
    EXPECT_EQ((std::vector<double>{Number(2, 4), Number(3, 4), Number(4, 4)}), (std::vector<double>{9, 60, 7}));
}

TEST_F(TPivotControlerTest, without_row_fields_no_value_is_computed)
{
    AddRow({"A", "x", "M1", "10", "2", "5"});
    // Both forms run on the same controller and grid, so the second pass also has to replace the
    // layout of the first.
    for (const bool compact : {true, false}) {
        SCOPED_TRACE(compact);
        Options(compact, false);
        Fields({}, {QStringLiteral("月份")}, Values({{u"金额", pstSum}}));

        Controler.Refresh();

        // Compact form keeps its title column even without row fields, which pushes the values to
        // column 2. Otherwise there is no title column and they start in column 1.
        const int valueCol = compact ? 2 : 1;
        EXPECT_EQ(Text(valueCol, 1), QStringLiteral("M1"));
        EXPECT_EQ(Text(1, 2), QStringLiteral("汇总"));
        // In compact form this is where the total 10 would stand, but without row fields nothing
        // is written there.
        EXPECT_TRUE(Grid.GetCells(2, 2).IsEmpty());
    }
}

TEST_F(TPivotControlerTest, unknown_words_and_captions_raise_before_the_grid_changes)
{
    TFieldSet fields({QStringLiteral("金额")});
    TOrviPivotTableConfig config;
    auto label = std::make_unique<TOrviPivotTableLabel>();
    label->Field = &fields[0];
    // Aggregation words are matched with regard to case, so "Sum" is refused, and already when the
    // field set is updated from the configuration.
    label->SubtotalConfig.AggFunc = QStringLiteral("Sum");
    label->SubtotalConfig.SubtotalType = dstRowColData;
    config.DataLabelList().Add(std::move(label));
    EXPECT_EQ(MessageOf([&] { Controler.UpdateFieldSet(config); }), QStringLiteral("暂时不支持数值计算方式:Sum"));

    AddRow({"A", "x", "M1", "10", "2", "5"});
    // A marker in the pivot's first cell, which Refresh would overwrite if it began writing before
    // checking the fields.
    Grid.GetCells(1, 1).SetAsString(QStringLiteral("kept"));
    // An unknown caption is accepted at this point; Refresh is what looks the fields up and
    // raises.
    Fields({QStringLiteral("区域")}, {}, Values({{u"利润", pstSum}}));
    EXPECT_EQ(MessageOf([&] { Controler.Refresh(); }), QStringLiteral("透视表字段[利润]在数据中不存在"));
    EXPECT_EQ(Text(1, 1), QStringLiteral("kept"));
}

TEST_F(TPivotControlerTest, moving_the_pivot_clears_the_old_area)
{
    AddRow({"A", "x", "M1", "10", "2", "5"});
    Options(false, false);
    Fields({QStringLiteral("区域")}, {}, Values({{u"金额", pstSum}}));
    Controler.Refresh();

    // The old area, columns 1 and 2 by rows 1 to 3, must be empty straight after the move, before
    // Refresh writes the new one.
    Controler.UpdatePosition(3, 5);
    for (int row = 1; row <= 3; ++row)
        for (int col = 1; col <= 2; ++col)
            EXPECT_EQ(Text(col, row), QString()) << col << "," << row;
    Controler.Refresh();

    // The header now sits in row 5, so A comes in row 6 with its figure in column 4, next to the
    // title column.
    EXPECT_EQ(Text(3, 6), QStringLiteral("A"));
    EXPECT_EQ(Number(4, 6), 10);
}

TEST_F(TPivotControlerTest, collapsing_a_compact_node_hides_its_descendants_and_keeps_their_total)
{
    AddRow({"A", "x", "M1", "1", "1", "1"});
    AddRow({"A", "x", "M2", "2", "1", "1"});
    AddRow({"A", "y", "M1", "4", "1", "1"});
    AddRow({"B", "z", "M1", "8", "1", "1"});
    Options(true, false);
    Fields({QStringLiteral("区域"), QStringLiteral("城市"), QStringLiteral("月份")}, {}, Values({{u"金额", pstSum}}));
    Controler.Refresh();
    // Three levels share column 1 in depth-first order, with each parent above its children.
    ASSERT_EQ(Column(1, 2, 10), (QStringList{"A", "x", "M1", "M2", "y", "M1", "B", "z", "M1"}));

    RowNode(0).Collapse();

    EXPECT_EQ(Column(1, 2, 6), (QStringList{"A", "B", "z", "M1", "汇总"}));
    // A still shows 1 + 2 + 4 = 7 although its rows are hidden. The total also counts them: 7 + 8
    // = 15.
    EXPECT_EQ(Number(2, 2), 7);
    EXPECT_EQ(Number(2, 3), 8);
    EXPECT_EQ(Number(2, 6), 15);
    // The shorter pivot ends in row 6, so the rows it used before must have been cleared.
    EXPECT_EQ(Text(1, 7), QString());
    EXPECT_TRUE(Grid.GetCells(2, 1).GetAsString() == QStringLiteral("金额"));
}

TEST_F(TPivotControlerTest, the_label_cell_keys_expand_collapse_and_climb)
{
    AddRow({"A", "x", "M1", "1", "1", "1"});
    AddRow({"B", "y", "M1", "2", "1", "1"});
    Options(true, true);
    Fields({QStringLiteral("区域"), QStringLiteral("城市")}, {}, Values({{u"金额", pstSum}}));
    Controler.Refresh();
    // The reference to top is used again after collapsing, so its cell must survive the rewriting
    // of the rows below it.
    auto &top = dynamic_cast<TGxPivotLabelCell &>(Grid.GetCells(1, 2));
    auto &leaf = dynamic_cast<TGxPivotLabelCell &>(Grid.GetCells(1, 3));
    // Each level adds 20 to the indent: 20 for the top level and 40 for its child.
    EXPECT_EQ(top.CalcTextIndent(), 20);
    EXPECT_EQ(leaf.CalcTextIndent(), 40);
    EXPECT_TRUE(top.WantSpecialKey(Qt::Key_Left));

    int key = Qt::Key_Left;
    // A leaf has nothing to collapse, so Left moves the cursor up to its parent in row 2. The key
    // is left unconsumed.
    leaf.KeyDown(key, Qt::NoModifier);
    EXPECT_EQ(key, int(Qt::Key_Left));
    EXPECT_EQ(Grid.CurRow(), 2);

    // The key is passed by reference and may be set to 0, so it has to be loaded again before each
    // call.
    key = Qt::Key_Left;
    // On an expanded node Left collapses it, and setting the key to 0 marks it as consumed.
    top.KeyDown(key, Qt::NoModifier);
    EXPECT_EQ(key, 0);
    EXPECT_EQ(Column(1, 2, 3), (QStringList{"A", "B"}));
    key = Qt::Key_Left;
    // Already collapsed and with no parent to climb to, the top node leaves the cursor where it
    // is.
    top.KeyDown(key, Qt::NoModifier);
    EXPECT_EQ(Grid.CurRow(), 2);

    key = Qt::Key_Right;
    top.KeyDown(key, Qt::NoModifier);
    EXPECT_EQ(key, 0);
    EXPECT_EQ(Column(1, 2, 4), (QStringList{"A", "x", "B"}));
}

TEST_F(TPivotControlerTest, a_press_on_the_expand_box_toggles_the_node)
{
    AddRow({"A", "x", "M1", "1", "1", "1"});
    Options(true, true);
    Fields({QStringLiteral("区域"), QStringLiteral("城市")}, {}, Values({{u"金额", pstSum}}));
    Controler.Refresh();
    // Gives the grid a definite size, since the press positions are worked out from the cell's
    // rectangle on screen.
    Grid.resize(400, 300);
    auto &top = dynamic_cast<TGxPivotLabelCell &>(Grid.GetCells(1, 2));
    const QRect view = top.GetViewRect();
    // QRect::bottom is the last row inside the rectangle, so 1 is added to halve the true height.
    const int middle = (view.top() + view.bottom() + 1) / 2;

    // 17 from the left edge is outside the box. The press still returns true, but the node stays
    // expanded and x remains in row 3.
    EXPECT_TRUE(top.MouseDown(Qt::LeftButton, {}, view.left() + 17, middle));
    EXPECT_EQ(Text(1, 3), QStringLiteral("x"));
    // 8 across and 2 below the middle is inside the box, so this press collapses the node and the
    // total moves up to row 3.
    EXPECT_TRUE(top.MouseDown(Qt::LeftButton, {}, view.left() + 8, middle + 2));

    EXPECT_FALSE(RowNode(0).GetExpanded());
    EXPECT_EQ(Text(1, 3), QStringLiteral("汇总"));
}

TEST_F(TPivotControlerTest, a_node_with_children_draws_a_minus_box_and_a_collapsed_one_a_plus)
{
    AddRow({"A", "x", "M1", "1", "1", "1"});
    Options(true, true);
    Fields({QStringLiteral("区域"), QStringLiteral("城市")}, {}, Values({{u"金额", pstSum}}));
    Controler.Refresh();
    Grid.resize(400, 300);
    // The grid is shown so that it has a painted picture to grab.
    Grid.show();
    const QRect view = Grid.GetCells(1, 2).GetViewRect();
    // The middle of the box lies 10 from the left edge, half of the first level's indent of 20.
    const int x = view.left() + 10, y = (view.top() + view.bottom() + 1) / 2;
    // The black pixels inside the box: 5 for the minus, 4 more for a plus.
    const auto blackInBox = [&] {
        const QImage image = Grid.viewport()->grab().toImage();
        int count = 0;
        // The window runs from 3 before to 4 after the middle in both directions, 8 by 8 pixels,
        // small enough to leave the title text out of the count.
        for (int px = x - 3; px <= x + 4; ++px)
            for (int py = y - 3; py <= y + 4; ++py)
                count += image.pixelColor(px, py) == QColor(Qt::black) ? 1 : 0;
        return count;
    };

    EXPECT_EQ(blackInBox(), 5);
    RowNode(0).Collapse();
    // The upright stroke is also 5 long but shares the middle pixel with the bar: 5 + 5 - 1 = 9.
    EXPECT_EQ(blackInBox(), 9);
}

TEST_F(TPivotControlerTest, a_compact_title_in_the_fixed_rows_is_refused)
{
    AddRow({"A", "x", "M1", "1", "1", "1"});
    Options(true, true);
    Fields({QStringLiteral("区域"), QStringLiteral("城市")}, {}, Values({{u"金额", pstSum}}));
    Controler.Refresh();
    // Fixes rows 0 to 3 once the pivot is in place, so the titles in rows 2 and 3 now lie in fixed
    // rows. Refresh has already succeeded, and it is the rewriting done by Collapse that is
    // refused.
    Grid.SetFixedRowCount(4);

    EXPECT_EQ(MessageOf([&] { RowNode(0).Collapse(); }), QStringLiteral("行标不能显示在表格的固定单元格上"));
}

} // namespace pivottest::pivotcontrolertest
