/*
 * Drives the helper's insertion and deletion of rows and columns and checks what becomes of the
 * tables and fields mapped onto the grid. Cells are given as column, then row, counted from 0;
 * ranges as left, top, right, bottom. A test selects a cell, queues an answer where a question
 * needs a yes, and runs the edit. ExpectRoundTrip leaves the edit done, so a test that wants the
 * earlier state calls History.Undo once more.
 */
#include "OrviUserTemplateCommandHelper.h"

#include "DesignerCmdKit.h"

#include "GxCheckBoxCell.h"
#include "GxGridStyle.h"

#include <QtCore/QRect>

#include <vector>

namespace {

using designercmdtest::TDesignerCmdTest;

using TOrviRowColTest = TDesignerCmdTest;

std::vector<QString> Questions(std::initializer_list<const char *> ATexts)
{
    std::vector<QString> texts;
    for (const char *text : ATexts)
        texts.push_back(QString::fromUtf8(text));
    return texts;
}

// No answer is queued and the deletion counts as declined. The step is still recorded, with
// nothing in it, and the changed flag is set.
TEST_F(TOrviRowColTest, a_declined_row_deletion_leaves_one_empty_step_and_the_view_changed)
{
    Select(2, 6, 2, 6);
    const auto before = Snapshot();

    Helper.DelRow(Grid);

    EXPECT_EQ(Reporter.Questions(), Questions({"删除指定行，将会调整表信息,确定删除吗"}));
    EXPECT_EQ(UndoList(), QStringList{QStringLiteral("删除行")});
    EXPECT_TRUE(Snapshot() == before);
    EXPECT_TRUE(IsChanged);
}

TEST_F(TOrviRowColTest, deleting_a_column_without_table_fields_asks_nothing)
{
    // Column 9 lies right of both tables (columns 1 to 4 and 2 to 6), so no field is lost and the
    // count just goes from 12 to 11.
    Select(9, 3, 9, 3);

    ExpectRoundTrip([&] { Helper.DelCol(Grid); });

    EXPECT_TRUE(Reporter.Questions().empty());
    EXPECT_EQ(Grid->ColCount(), 11);
    EXPECT_EQ(UndoList(), QStringList{QStringLiteral("删除列")});
}

TEST_F(TOrviRowColTest, inserting_right_of_a_current_cell_merged_to_the_last_column_only_grows_the_grid)
{
    // The merge covers columns 9 to 11, the last one. Inserting to the right has to go past the
    // whole merged cell, to column 12, not to column 10 inside it.
    Grid->Merge(QRect(QPoint(9, 3), QPoint(11, 3)));
    Select(9, 3, 9, 3);
    const plat::TRect plan = Table("收款计划")->GridRange;

    Helper.InsertCol(Grid, true);

    EXPECT_EQ(Grid->ColCount(), 13);
    EXPECT_TRUE(Reporter.Questions().empty());
    EXPECT_EQ(Table("收款计划")->GridRange, plan);
    EXPECT_EQ(UndoList(), QStringList{QStringLiteral("向右插入列")});
}

TEST_F(TOrviRowColTest, inserting_right_of_a_horizontal_table_widens_it_with_its_neighbours_cells)
{
    // Column 6 is the table's right edge. It gets a cell type, a colour and a width of its own, so
    // that a copy in the new column 7 can be told from a default cell.
    Grid->SetCellTypes(6, 11, cellCheckBox);
    Grid->GetCells(6, 12).GetStyle().SetBgColor(0x00FF00);
    Grid->SetColWidths(6, 140);
    Select(6, 11, 6, 11);
    Reporter.QueueAnswer(TOrviAnswer::Yes);

    ExpectRoundTrip([&] { Helper.InsertCol(Grid, true); });

    EXPECT_EQ(Reporter.Questions(), Questions({"是否将插入的列扩展到表[收款计划]的填报区域中"}));
    EXPECT_EQ(Table("收款计划")->GridRange, (plat::TRect{2, 11, 7, 12}));
    EXPECT_NE(dynamic_cast<TGxCheckBoxCell *>(&Grid->GetCells(7, 11)), nullptr);
    EXPECT_EQ(Grid->GetCells(7, 12).GetStyle().BgColor(), TColor(0x00FF00));
    EXPECT_EQ(Grid->GetColWidths(7), 140);
    EXPECT_EQ(Grid->ColCount(), 13);
}

TEST_F(TOrviRowColTest, inserting_a_column_inside_a_vertical_table_moves_the_fields_right_of_it)
{
    // The new column takes place 2, so 商品 in column 1 stays. The detail table contains that place
    // and grows from columns 1-4 to 1-5; the plan table starts there and shifts from 2-6 to 3-7.
    Select(2, 6, 2, 6);

    ExpectRoundTrip([&] { Helper.InsertCol(Grid, false); });

    EXPECT_EQ(Table("订单明细")->GridRange, (plat::TRect{1, 5, 5, 9}));
    EXPECT_EQ(Field("订单明细", "数量")->Col, 3);
    EXPECT_EQ(Field("订单明细", "商品")->Col, 1);
    EXPECT_EQ(Field("销售订单", "客户")->Col, 3);
    EXPECT_EQ(Table("收款计划")->GridRange, (plat::TRect{3, 11, 7, 12}));
}

TEST_F(TOrviRowColTest, deleting_the_only_column_of_a_vertical_table_deletes_it_and_undo_brings_it_back)
{
    TOrviTableMap *detail = Table("订单明细");
    // Leaves 商品 as the single field and the range one column wide, so deleting column 1 leaves the
    // table nothing.
    for (const char *caption : {"数量", "单价", "金额"})
        detail->Remove(detail->FindFieldMapByCaption(QString::fromUtf8(caption)));
    detail->GridRange = {1, 5, 1, 9};
    const int index = Template->TableMaps().IndexOf(detail);
    Select(1, 6, 1, 6);
    Reporter.QueueAnswer(TOrviAnswer::Yes);

    ExpectRoundTrip([&] { Helper.DelCol(Grid); });
    History.Undo();

    ASSERT_NE(Table("订单明细"), nullptr);
    EXPECT_EQ(Template->TableMaps().IndexOf(Table("订单明细")), index);
    EXPECT_EQ(Table("订单明细")->GridName, QStringLiteral("sheet1"));
    History.Redo();
    EXPECT_EQ(Table("订单明细"), nullptr);
    EXPECT_GT(UpdateCount, 0);
}

TEST_F(TOrviRowColTest, deleting_a_tree_key_column_used_by_a_custom_fill_restores_both_on_undo)
{
    // The custom fill is planted in the saved JSON and read back: 商品 then fills 单价, the field
    // about to be deleted.
    const plat::JsonPtr document = Template->SaveToJson();
    for (const plat::JsonPtr &table : document->Get(QStringLiteral("tableMapList"))->Elements())
        for (const plat::JsonPtr &field : table->Get(QStringLiteral("fieldMapList"))->Elements())
            if (field->GetString(QStringLiteral("caption")) == QStringLiteral("商品"))
                field->Set(QStringLiteral("dataSpec"),
                           plat::TJsonNode::Parse(QStringLiteral(
                               R"({"id":"goods","fillConfig":{"customFillList":[{"srcExpression":"price","destFieldCaption":"单价"}]}})")));
    Template->ReadFromJson(document);
    TOrviUserTemplateDesignHelper::FixedupTemplateTableMapedGrid(*Template, &Layout.GridManager());
    // Set after the read, which replaces the fields; pointers taken before it would be stale.
    Table("订单明细")->TreeKeyField = Field("订单明细", "单价");
    Table("订单明细")->TreeParentKeyField = Field("订单明细", "数量");
    ASSERT_TRUE(Field("订单明细", "商品")->SpecMap()->GetCustomFillManager().HasFillField(Field("订单明细", "单价")));
    Select(3, 6, 3, 6);
    Reporter.QueueAnswer(TOrviAnswer::Yes);

    ExpectRoundTrip([&] { Helper.DelCol(Grid); });
    History.Undo();

    EXPECT_EQ(Table("订单明细")->TreeKeyField, Field("订单明细", "单价"));
    EXPECT_TRUE(Field("订单明细", "商品")->SpecMap()->GetCustomFillManager().HasFillField(Field("订单明细", "单价")));
    History.Redo();
    EXPECT_EQ(Field("订单明细", "单价"), nullptr);
    EXPECT_EQ(Field("订单明细", "金额")->Col, 3);
    EXPECT_EQ(Table("订单明细")->GridRange, (plat::TRect{1, 5, 3, 9}));
}

TEST_F(TOrviRowColTest, deleting_a_row_inside_a_horizontal_table_deletes_that_rows_field)
{
    // Here a field sits in a row, so deleting row 12 takes 收款金额 along and the range shrinks from
    // rows 11-12 to row 11.
    Select(3, 12, 3, 12);
    Reporter.QueueAnswer(TOrviAnswer::Yes);

    ExpectRoundTrip([&] { Helper.DelRow(Grid); });

    EXPECT_EQ(Field("收款计划", "收款金额"), nullptr);
    EXPECT_EQ(Table("收款计划")->GridRange, (plat::TRect{2, 11, 6, 11}));
    History.Undo();
    EXPECT_EQ(Field("收款计划", "收款金额")->Row, 12);
    EXPECT_EQ(Table("收款计划")->GridRange, (plat::TRect{2, 11, 6, 12}));
}

TEST_F(TOrviRowColTest, deleting_the_rows_below_moves_nothing_above)
{
    Select(1, 13, 1, 13);

    Helper.DelBottomAllRow(Grid);

    // Rows 0 to 13 remain: the selected row 13 is kept, the rows below it go.
    EXPECT_EQ(Grid->RowCount(), 14);
    EXPECT_EQ(UndoList(), QStringList{QStringLiteral("删除下边的所有行")});
    EXPECT_EQ(Table("收款计划")->GridRange, (plat::TRect{2, 11, 6, 12}));
}

TEST_F(TOrviRowColTest, inserting_a_row_above_the_master_fields_moves_them_down)
{
    Select(5, 1, 5, 1);

    ExpectRoundTrip([&] { Helper.InsertRow(Grid, true); });

    // Everything from row 1 on shifts by one: the detail table from rows 5-9 to 6-10, 期数 from row
    // 11 to 12.
    EXPECT_EQ(Field("销售订单", "订单编号")->Row, 2);
    EXPECT_EQ(Table("订单明细")->GridRange, (plat::TRect{1, 6, 4, 10}));
    EXPECT_EQ(Field("收款计划", "期数")->Row, 12);
    EXPECT_EQ(UndoList(), QStringList{QStringLiteral("向上插入行")});
}

} // namespace
