/*
 * Plays the grid's part in a drag and checks the target, the hints, the recorded step, the
 * template and the cells. The source is the grid's selection; Drag then sends the three events in
 * order, each working on the target the one before it left, and drops only on an accepted target.
 * Hints are collected in order: the first names what was picked up, the last says what the target
 * means. The fixture's base supplies the grid, the template, the command helper and the undo
 * history that the controller works on.
 */
#include "OrviUserTemplateDragControllor.h"

#include "DesignerCmdKit.h"

#include "GxGridSelection.h"
#include "GxGridStyle.h"
#include "OrviException.h"

#include <QtCore/QRect>

#include <functional>
#include <vector>

namespace {

using designercmdtest::TDesignerCmdTest;

// Both corners are included, as in the grid's own ranges: Range(2, 1, 3, 2) is two columns by two
// rows.
QRect Range(int ALeft, int ATop, int ARight, int ABottom)
{
    return QRect(QPoint(ALeft, ATop), QPoint(ARight, ABottom));
}

// What the grid learns from one drag: the target it draws, whether the
// target is accepted and whether the drop was done by the controller.
struct TDrop
{
    QRect Target;
    bool Accepted = false;
    bool Handled = false;
};

class TOrviDragTest : public TDesignerCmdTest
{
protected:
    void SetUp() override
    {
        TDesignerCmdTest::SetUp();
        Controller.OnHint = [this](const QString &AHint) { Hints << AHint; };
    }

    // As the grid does: the target is calculated while the mouse moves,
    // asked for, and dropped on when accepted.
    TDrop Drag(const QRect &ATarget)
    {
        // The target starts as the mouse gives it and is snapped in place by the first call, so a
        // test can read the final one from the result. Accepted starts as false, so acceptance has
        // to come from the controller.
        TDrop drop{ATarget};
        Controller.DoSelectionCalcDragDestRange(Grid, drop.Target);
        Controller.DoSelectionDragMove(Grid, drop.Target, drop.Accepted);
        // A refused target is never dropped on, which leaves Handled at false.
        if (drop.Accepted)
            Controller.DoSelectionDragDrop(Grid, drop.Target, drop.Handled);
        return drop;
    }
    TDrop DragFrom(const QRect &ASource, const QRect &ATarget)
    {
        // The events carry only the target; the controller learns the source from the grid's
        // selection.
        Select(ASource.left(), ASource.top(), ASource.right(), ASource.bottom());
        return Drag(ATarget);
    }
    void Text(int ACol, int ARow, const QString &AText) { Grid->GetCells(ACol, ARow).SetText(AText); }
    QString Text(int ACol, int ARow) const { return Grid->GetCells(ACol, ARow).GetText(); }
    QPoint Position(const QString &ATable, const QString &AField) const
    {
        const TOrviFieldMap *field = Field(ATable, AField);
        // (-2, -2) stands for a field that was not found and cannot be confused with the -1 of a
        // field without a place.
        return field ? QPoint(field->Col, field->Row) : QPoint(-2, -2);
    }
    bool IsMerged(const QRect &ARange) const
    {
        // Only an exact match counts; a larger merge that contains the range does not.
        for (int i = 0; i < Grid->GetMergedCellCount(); ++i)
            if (Grid->GetMergedRange(i) == ARange)
                return true;
        return false;
    }
    // A cross table beside the detail table: the value 数值 at (7, 5), the
    // row title 月份 at (7, 4) and the column title 产品 at (6, 5), over
    // the range (7, 5)-(9, 7).
    TOrviTableMap &AddCrossTable()
    {
        TOrviTableMap &table = *Template->AddNewTableMap(QStringLiteral("销量"));
        table.FillDirection = lfdCross;
        table.GridName = QStringLiteral("sheet1");
        // Only the values lie in this range. The titles sit one row above and one column to the
        // left, so the whole table with its titles is (6, 4) to (9, 7).
        table.GridRange = {7, 5, 9, 7};
        for (const auto &[caption, col, row] :
             std::vector<std::tuple<QString, int, int>>{{QStringLiteral("数值"), 7, 5},
                                                        {QStringLiteral("月份"), 7, 4},
                                                        {QStringLiteral("产品"), 6, 5}}) {
            std::unique_ptr<TOrviFieldMap> field = table.CreateDataField();
            field->SetCaption(caption);
            field->Col = col;
            field->Row = row;
            // The table takes ownership here, so caption and position are set beforehand.
            table.Add(std::move(field));
        }
        return table;
    }

    // Built together with the fixture, before SetUp runs, so the template, the layout and the
    // helper must already exist in the base class.
    TOrviUserTemplateDragControllor Controller{Template.get(), &Layout.ContentSheetInfoList(), &Helper};
    QStringList Hints;
};

TEST_F(TOrviDragTest, refused_drags_say_why_and_record_nothing)
{
    struct TCase
    {
        const char *Name;
        std::function<void()> Prepare;
        QRect Source;
        QRect Target;
        const char *Hint;
    };
    const auto none = [] {};
    // All cases share one grid, and what Prepare adds to the sheet stays, so the cases that add a
    // merge or a cross table come last. In the merge case the target starts at row 7 while the
    // merge covers rows 6 and 7, so the top edge would cut it.
    const std::vector<TCase> cases{
        {"two ranges", [this] { Grid->Selection().AddRange(Range(9, 9, 9, 9)); },
         Range(8, 3, 8, 3), Range(9, 3, 9, 3), "现在只允许拖动单个区域"},
        {"the source position", none, Range(2, 1, 2, 2), Range(2, 1, 2, 2), "拖动区域与原区域相同"},
        {"column 0", none, Range(8, 3, 8, 3), Range(0, 3, 0, 3), "超过表格的列区域"},
        {"row 0", none, Range(8, 3, 8, 3), Range(8, 0, 8, 0), "超过表格的行区域"},
        {"part of a detail table", none, Range(1, 6, 2, 7), Range(7, 6, 8, 7), "不能拖动"},
        {"two whole tables", none, Range(1, 5, 6, 12), Range(2, 4, 7, 11), "暂时不允许移动多个表"},
        {"part of a horizontal table", none, Range(2, 11, 6, 11), Range(2, 13, 6, 13), "不能拖动"},
        {"master fields onto a detail table's field", none, Range(2, 1, 6, 1), Range(2, 11, 6, 11),
         "只能拖动到基本数据项"},
        {"master fields into a detail table", none, Range(2, 1, 2, 1), Range(2, 6, 2, 6),
         "不能拖动到数据表【订单明细】的区域中"},
        {"master fields onto another master field", none, Range(2, 1, 2, 2), Range(2, 2, 2, 3),
         "无法拖动到目标区域"},
        {"blank cells onto a field", none, Range(8, 2, 8, 2), Range(2, 2, 2, 2),
         "目标区域不能在数据表或者数据项区域中"},
        {"a merge cut by the top edge", [this] { Grid->Merge(Range(8, 6, 8, 7)); },
         Range(10, 3, 10, 4), Range(8, 7, 8, 8), "目标区域顶边有合并单元格，无法拖动"},
        {"a cross table's field", [this] { AddCrossTable(); }, Range(7, 4, 9, 4),
         Range(7, 2, 9, 2), "交叉表现在不支持拖动"},
    };
    for (const TCase &example : cases) {
        SCOPED_TRACE(example.Name);
        // Runs before the source is selected: the range added by the first case is then joined by
        // the source, which makes two.
        example.Prepare();
        Hints.clear();

        const TDrop drop = DragFrom(example.Source, example.Target);

        EXPECT_FALSE(drop.Accepted);
        // The last hint is the reason for the refusal; an earlier one may only describe the
        // source.
        EXPECT_EQ(Hints.last(), QString::fromUtf8(example.Hint));
        EXPECT_TRUE(UndoList().isEmpty());
        // Clears the extra range and, with the call below, the drag itself, so the next case
        // chooses its area from a fresh selection.
        Grid->Selection().ClearRanges();
        Controller.CancelDrag();
    }
}

TEST_F(TOrviDragTest, detail_table_columns_are_dragged_along_the_table_only)
{
    Select(1, 5, 1, 9);
    QRect target = Range(1, 6, 1, 10);
    // This call chooses the drag area for the selected column and gives the first hint.
    Controller.DoSelectionCalcDragDestRange(Grid, target);
    // Starts as true, so the refusal must be written by the controller.
    bool accepted = true;

    // Passes the unsnapped range one row down rather than target. Snapping would bring it back to
    // the table's rows, and the vertical move would never be judged.
    Controller.DoSelectionDragMove(Grid, Range(1, 6, 1, 10), accepted);

    EXPECT_EQ(Hints.first(), QStringLiteral("选中了数据表[订单明细]的数据项【商品】"));
    EXPECT_FALSE(accepted);
    EXPECT_EQ(Hints.last(), QStringLiteral("只允许在数据表水平方向拖动"));
}

TEST_F(TOrviDragTest, two_whole_tables_are_named_together)
{
    // Covers 订单明细 at (1, 5) to (4, 9) and 收款计划 at (2, 11) to (6, 12) completely.
    Select(1, 5, 6, 12);
    QRect target = Range(2, 4, 7, 11);

    Controller.DoSelectionCalcDragDestRange(Grid, target);

    EXPECT_EQ(Hints.first(), QStringLiteral("选中了数据表[订单明细,收款计划]"));
}

TEST_F(TOrviDragTest, part_of_a_detail_table_without_a_field_column_takes_no_target)
{
    // Rows 6 and 7 lie inside the table but leave out row 5, where its fields are, so no column is
    // picked up. The target is then neither snapped nor accepted.
    Select(1, 6, 2, 7);
    QRect target = Range(7, 6, 8, 7);

    Controller.DoSelectionCalcDragDestRange(Grid, target);
    bool accepted = true;
    Controller.DoSelectionDragMove(Grid, target, accepted);

    EXPECT_EQ(target, Range(7, 6, 8, 7));
    EXPECT_FALSE(accepted);
}

TEST_F(TOrviDragTest, master_fields_move_to_blank_cells_with_their_cells_styles_and_merges)
{
    // Only row 1 is merged across columns 2 and 3. Row 2 keeps them apart, so the move has to
    // carry a merge inside the range and not just a wide column.
    Grid->Merge(Range(2, 1, 3, 1));
    Text(2, 1, QStringLiteral("SO-001"));
    Grid->GetCells(2, 1).GetStyle().SetBgColor(TColor(0x00FFFF));
    Grid->GetCells(2, 2).GetStyle().SetBorder(gbLeft, gbsThick, TColor(0x0000FF));
    Text(2, 2, QStringLiteral("客户甲"));
    Select(2, 1, 3, 2);
    TDrop drop;

    // The checks after this read the moved state, so the round trip ends with the drag done.
    ExpectRoundTrip([&] { drop = Drag(Range(7, 1, 8, 2)); });

    EXPECT_EQ(Hints.first(), QStringLiteral("选中了数据表[基本信息]的数据项【订单编号,客户】"));
    EXPECT_TRUE(drop.Accepted);
    EXPECT_TRUE(drop.Handled);
    EXPECT_EQ(UndoList(), QStringList{QStringLiteral("移动数据项")});
    EXPECT_EQ(Position(QStringLiteral("销售订单"), QStringLiteral("订单编号")), QPoint(7, 1));
    EXPECT_EQ(Position(QStringLiteral("销售订单"), QStringLiteral("客户")), QPoint(7, 2));
    EXPECT_TRUE(IsMerged(Range(7, 1, 8, 1)));
    EXPECT_FALSE(IsMerged(Range(2, 1, 3, 1)));
    EXPECT_EQ(Text(7, 1), QStringLiteral("SO-001"));
    EXPECT_EQ(Grid->GetCells(7, 1).GetRealStyle(uaBackground).BgColor(), TColor(0x00FFFF));
    EXPECT_EQ(Grid->GetCells(7, 2).GetRealStyle(uaBorder).GetBorderStyle(gbLeft), gbsThick);
    EXPECT_EQ(Text(7, 2), QStringLiteral("客户甲"));
    EXPECT_TRUE(Grid->GetCells(2, 1).IsEmpty());
    // The source loses its styles as well as its texts: the thick border is gone from the old
    // place.
    EXPECT_EQ(Grid->GetCells(2, 2).GetRealStyle(uaBorder).GetBorderStyle(gbLeft), gbsNone);
}

TEST_F(TOrviDragTest, master_fields_moved_down_over_themselves_take_the_rows_below)
{
    // Row 3 is the last row of the source and row 4 lies just below it, so the target rows 2 to 4
    // overlap the source and cover 备注.
    Text(2, 3, QStringLiteral("合计"));
    Text(2, 4, QStringLiteral("备注"));
    Select(2, 1, 2, 3);
    TDrop drop;

    ExpectRoundTrip([&] { drop = Drag(Range(2, 2, 2, 4)); });

    EXPECT_EQ(Hints.last(), QStringLiteral("将覆盖目标区域"));
    // An overlapping move is recorded under a different caption from the move to a separate place.
    EXPECT_EQ(UndoList(), QStringList{QStringLiteral("移动数据项列")});
    EXPECT_EQ(Position(QStringLiteral("销售订单"), QStringLiteral("订单编号")), QPoint(2, 2));
    EXPECT_EQ(Position(QStringLiteral("销售订单"), QStringLiteral("金额合计")), QPoint(2, 4));
    EXPECT_EQ(Text(2, 4), QStringLiteral("合计"));
    EXPECT_TRUE(Grid->GetCells(2, 1).IsEmpty());
    // Undoing must bring back the overwritten 备注, which belonged to no field.
    History.Undo();
    EXPECT_EQ(Text(2, 4), QStringLiteral("备注"));
}

TEST_F(TOrviDragTest, blank_cells_onto_blank_cells_are_left_to_the_grid)
{
    Text(8, 3, QStringLiteral("备注"));

    const TDrop drop = DragFrom(Range(8, 3, 8, 3), Range(9, 3, 9, 3));

    EXPECT_EQ(Hints.first(), QStringLiteral("选中了空白区域"));
    EXPECT_TRUE(drop.Accepted);
    // Accepted but not handled: the grid moves plain cells itself, so the controller records no
    // step.
    EXPECT_FALSE(drop.Handled);
    EXPECT_TRUE(UndoList().isEmpty());
}

TEST_F(TOrviDragTest, a_detail_column_dropped_on_another_column_of_its_table_moves_there)
{
    struct TCase
    {
        int From;
        int To;
        QStringList Order;
    };
    const QStringList titles{QStringLiteral("商品"), QStringLiteral("数量"), QStringLiteral("单价"),
                             QStringLiteral("金额")};
    for (int col = 1; col <= 4; ++col)
        Text(col, 5, titles[col - 1]);
    // Dragging column 1 to 3 puts 商品 third and moves 数量 and 单价 one column left. Dragging column 4
    // to 2 puts 金额 second and moves the same two one column right.
    for (const TCase &example : std::vector<TCase>{
             {1, 3, {QStringLiteral("数量"), QStringLiteral("单价"), QStringLiteral("商品"), QStringLiteral("金额")}},
             {4, 2, {QStringLiteral("商品"), QStringLiteral("金额"), QStringLiteral("数量"), QStringLiteral("单价")}}}) {
        SCOPED_TRACE(testing::Message() << example.From << " to " << example.To);
        Select(example.From, 5, example.From, 9);
        TDrop drop;

        // The target is given one row too low, at rows 6 to 10, and must be snapped back to the
        // table's rows 5 to 9.
        ExpectRoundTrip([&] { drop = Drag(Range(example.To, 6, example.To, 10)); });

        EXPECT_EQ(drop.Target, Range(example.To, 5, example.To, 9));
        EXPECT_EQ(UndoList().first(), QStringLiteral("移动数据项列"));
        for (int col = 1; col <= 4; ++col) {
            SCOPED_TRACE(col);
            EXPECT_EQ(Position(QStringLiteral("订单明细"), example.Order[col - 1]), QPoint(col, 5));
            EXPECT_EQ(Text(col, 5), example.Order[col - 1]);
        }
        // Changing the order within the table leaves its range as it was.
        EXPECT_EQ(Table(QStringLiteral("订单明细"))->GridRange, (plat::TRect{1, 5, 4, 9}));
        // Restores the original order, from which the next case starts.
        History.Undo();
    }
}

TEST_F(TOrviDragTest, a_detail_column_shifted_right_by_one_keeps_the_strip_beside_it)
{
    // Column 5 lies outside the table, so this text is what the shifted column 4 will cover.
    Text(5, 6, QStringLiteral("备注"));
    Text(4, 6, QStringLiteral("合计"));
    Select(3, 5, 4, 9);
    TDrop drop;

    // Columns 3 and 4 move to 4 and 5. The target reaches one column past the table, whose range
    // therefore grows from {1, 5, 4, 9} to {1, 5, 5, 9}.
    ExpectRoundTrip([&] { drop = Drag(Range(4, 5, 5, 9)); });

    EXPECT_TRUE(drop.Accepted);
    EXPECT_EQ(Hints.last(), QStringLiteral("水平微移动所选区域"));
    EXPECT_EQ(UndoList(), QStringList{QStringLiteral("移动数据项列")});
    EXPECT_EQ(Position(QStringLiteral("订单明细"), QStringLiteral("单价")), QPoint(4, 5));
    EXPECT_EQ(Position(QStringLiteral("订单明细"), QStringLiteral("金额")), QPoint(5, 5));
    EXPECT_EQ(Table(QStringLiteral("订单明细"))->GridRange, (plat::TRect{1, 5, 5, 9}));
    EXPECT_EQ(Text(5, 6), QStringLiteral("合计"));
    History.Undo();
    // The covered text outside the table comes back too.
    EXPECT_EQ(Text(5, 6), QStringLiteral("备注"));
}

TEST_F(TOrviDragTest, a_whole_detail_table_moves_with_its_range_and_fields)
{
    Text(1, 5, QStringLiteral("商品"));
    // Exactly the table's range, so it is picked up as a whole table and not as four field
    // columns; the hint and the caption differ accordingly.
    Select(1, 5, 4, 9);
    TDrop drop;

    ExpectRoundTrip([&] { drop = Drag(Range(7, 5, 10, 9)); });

    EXPECT_EQ(Hints.first(), QStringLiteral("选中了数据表数据[订单明细]"));
    EXPECT_EQ(UndoList(), QStringList{QStringLiteral("移动数据表")});
    // Range and fields all move by six columns: 1 becomes 7 and 4 becomes 10, with the rows
    // unchanged.
    EXPECT_EQ(Table(QStringLiteral("订单明细"))->GridRange, (plat::TRect{7, 5, 10, 9}));
    // The saved template must hold the new range as well, written as left, top, right and bottom.
    EXPECT_TRUE(Template->SaveToJson()->AsJson().contains(QStringLiteral(R"("gridRange":"7;5;10;9")")));
    const QStringList fields{QStringLiteral("商品"), QStringLiteral("数量"), QStringLiteral("单价"),
                             QStringLiteral("金额")};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(Position(QStringLiteral("订单明细"), fields[i]), QPoint(7 + i, 5));
    EXPECT_EQ(Text(7, 5), QStringLiteral("商品"));
    EXPECT_TRUE(Grid->GetCells(1, 5).IsEmpty());
}

TEST_F(TOrviDragTest, a_whole_horizontal_table_shifted_by_a_column_takes_its_range_along)
{
    Text(2, 11, QStringLiteral("期数"));
    Select(2, 11, 6, 12);
    TDrop drop;

    // Source columns 2 to 6 and target columns 3 to 7 overlap, yet this is still recorded as
    // moving a table, with range and fields shifted together.
    ExpectRoundTrip([&] { drop = Drag(Range(3, 11, 7, 12)); });

    EXPECT_EQ(UndoList(), QStringList{QStringLiteral("移动数据表")});
    EXPECT_EQ(Table(QStringLiteral("收款计划"))->GridRange, (plat::TRect{3, 11, 7, 12}));
    EXPECT_EQ(Position(QStringLiteral("收款计划"), QStringLiteral("期数")), QPoint(3, 11));
    EXPECT_EQ(Position(QStringLiteral("收款计划"), QStringLiteral("收款金额")), QPoint(3, 12));
    EXPECT_EQ(Text(3, 11), QStringLiteral("期数"));
}

TEST_F(TOrviDragTest, a_merged_master_field_far_down_the_sheet_moves_with_its_merge)
{
    Grid->SetRowCount(700);
    // The field is placed directly in the model, so its row must match the merged cell created
    // below.
    Field(QStringLiteral("销售订单"), QStringLiteral("订单编号"))->Row = 600;
    Grid->Merge(Range(2, 600, 2, 601));
    Text(2, 600, QStringLiteral("SO-001"));
    // Column 3 is included although it holds no field. Its single cells keep rows 600 and 601
    // apart, so the merge in column 2 has to be carried as a region over two rows.
    Select(2, 600, 3, 601);
    TDrop drop;

    ExpectRoundTrip([&] { drop = Drag(Range(2, 640, 3, 641)); });

    // The target has the source's shape and cuts no merge, so snapping leaves it alone.
    EXPECT_EQ(drop.Target, Range(2, 640, 3, 641));
    EXPECT_EQ(Position(QStringLiteral("销售订单"), QStringLiteral("订单编号")), QPoint(2, 640));
    EXPECT_TRUE(IsMerged(Range(2, 640, 2, 641)));
    EXPECT_EQ(Text(2, 640), QStringLiteral("SO-001"));
}

// The value field of a cross table cannot move: the drop raises before
// anything changed, and the drag is over.
TEST_F(TOrviDragTest, a_whole_cross_table_with_its_values_is_not_moved)
{
    AddCrossTable();
    // Titles and values together, so the table counts as whole; a single title row is refused
    // while still dragging.
    Select(6, 4, 9, 7);
    const auto before = Snapshot();
    QRect target = Range(8, 10, 11, 13);
    // The events are sent one by one because the same target is needed again after the drop has
    // raised.
    Controller.DoSelectionCalcDragDestRange(Grid, target);
    bool accepted = false;
    Controller.DoSelectionDragMove(Grid, target, accepted);
    // The move is accepted up to here; only the drop finds that the values cannot move.
    ASSERT_TRUE(accepted);
    bool handled = false;

    try {
        Controller.DoSelectionDragDrop(Grid, target, handled);
        FAIL() << "no exception";
    } catch (const EOrviException &AError) {
        EXPECT_EQ(AError.Message(), QStringLiteral("交叉表的数值区域还不能移动"));
    }

    EXPECT_TRUE(Snapshot() == before);
    EXPECT_TRUE(UndoList().isEmpty());
    // Accepted is still true from before. With the drag released there is nothing to accept, so
    // the controller must set it to false.
    Controller.DoSelectionDragMove(Grid, target, accepted);
    EXPECT_FALSE(accepted);
}

TEST_F(TOrviDragTest, a_field_outside_the_frame_fails_the_command_before_anything_changed)
{
    // The field loses its column while its table keeps its range, so looking up column -1 among
    // the source's columns raises when the table is moved.
    Field(QStringLiteral("订单明细"), QStringLiteral("金额"))->Col = -1;
    Select(1, 5, 4, 9);
    // Taken after the field was changed, so the comparison sees only what the failed drag does.
    const auto before = Snapshot();

    try {
        Drag(Range(7, 5, 10, 9));
        FAIL() << "no exception";
    } catch (const EOrviException &AError) {
        EXPECT_EQ(AError.Message(), QStringLiteral("grid pos-1不在列表中，不应该存存这种情况"));
    }

    EXPECT_TRUE(Snapshot() == before);
    EXPECT_TRUE(UndoList().isEmpty());
}

} // namespace
