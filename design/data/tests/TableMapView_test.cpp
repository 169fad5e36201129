/*
 * Drives the field grid of one template table and checks what it writes back. A test may first
 * prepare the template's table, then calls Show with the table's caption, then works cells, tool
 * buttons or page controls. Edits land in a separate copy, reached through Copy and CopyField,
 * while Table still gives the template's own table. Grid row 0 is the header, so row n stands for
 * item n - 1 of the copy. Changes counts change notices, which tells an edit from a mere display.
 */
#include "TableMapViewKit.h"

#include "FieldPositionConfigView.h"
#include "OrviFieldTypeHelper.h"
#include "OrviQueryFuncDataSrc.h"

#include <QtCore/QCoreApplication>

using namespace tablemapviewtest;

TEST_F(TTableMapViewTest, a_table_shows_one_row_per_data_field_with_its_settings)
{
    Template->GetMasterTableMap()->FindFieldMapByCaption(QStringLiteral("联系人"))->ReadOnly = true;

    Show(QStringLiteral("销售订单"));

    ASSERT_EQ(Grid().RowCount(), 6);
    EXPECT_EQ(Text("FieldCaption", 1), QStringLiteral("订单编号"));
    EXPECT_EQ(Text("Position", 1), QStringLiteral("B1"));
    EXPECT_EQ(Text("grid", 1), QStringLiteral("表格1"));
    EXPECT_EQ(Text("Type", 4), QStringLiteral("日期"));
    EXPECT_TRUE(Checked("ReadOnly", 3));
    EXPECT_EQ(Grid().CurColRow(), QPoint(Col("FieldCaption"), 1));
    EXPECT_EQ(Changes, 0);
}

TEST_F(TTableMapViewTest, the_regulate_cell_shows_the_data_spec_caption_or_the_missing_spec)
{
    TOrviFieldMap &contact = *Template->GetMasterTableMap()->FindFieldMapByCaption(QStringLiteral("联系人"));
    // Template ID 0 points at the global specs, so func_singlelist1 is shown with the prefix 全局. A
    // spec of the template itself gets 本模板 instead, as row 1 shows.
    auto global = std::make_unique<TOrviDropListQueryDataSrc>();
    global->SetTemplateID(QStringLiteral("0"));
    global->DataSpecName = QStringLiteral("func_singlelist1");
    contact.InitSpecMap().SetDataSrc(std::move(global));
    TOrviFieldMap &date = *Template->GetMasterTableMap()->FindFieldMapByCaption(QStringLiteral("下单日期"));
    auto missing = std::make_unique<TOrviDropListQueryDataSrc>();
    missing->SetTemplateID(QStringLiteral("0"));
    missing->DataSpecName = QStringLiteral("func_gone");
    missing->DataSpecCaption = QStringLiteral("已删除");
    date.InitSpecMap().SetDataSrc(std::move(missing));

    Show(QStringLiteral("销售订单"));

    EXPECT_EQ(Text("Regulate", 1), QStringLiteral("本模板.订单编号规则"));
    EXPECT_EQ(Text("Regulate", 3), QStringLiteral("全局.付款方式"));
    EXPECT_TRUE(Text("Regulate", 4).startsWith(QStringLiteral("[Error]"))) << Text("Regulate", 4).toStdString();
    ASSERT_EQ(FReporter.Messages().size(), 1u);
    EXPECT_TRUE(FReporter.Messages()[0].Text.contains(QStringLiteral("加载数据项[下单日期]")));
    // Two fields refer to global specs, yet the spec list is fetched a single time for the whole
    // display.
    EXPECT_EQ(Paths().count(QStringLiteral("GET /app/数据规范/list")), 1);
}

TEST_F(TTableMapViewTest, a_typed_caption_is_stored_as_a_valid_name_and_shown_so)
{
    Show(QStringLiteral("订单明细"));

    // A name may not begin with a digit, so 1a becomes s_1a, both in the copy and in the cell.
    Type("FieldCaption", 1, QStringLiteral("1a"));

    EXPECT_EQ(CopyField(1).Caption(), QStringLiteral("s_1a"));
    EXPECT_EQ(Text("FieldCaption", 1), QStringLiteral("s_1a"));
    EXPECT_EQ(Table(QStringLiteral("订单明细")).Items(0)->Caption(), QStringLiteral("商品"));
    EXPECT_EQ(Changes, 1);
}

TEST_F(TTableMapViewTest, type_captions_choose_the_wider_types)
{
    // The caption 整数 covers two types: a stored lftInteger is displayed by it, but choosing it
    // stores lftBigInt. Display and input are therefore not exact inverses.
    Table(QStringLiteral("订单明细")).Items(1)->SetFieldType(lftInteger);
    Show(QStringLiteral("订单明细"));
    EXPECT_EQ(Text("Type", 2), QStringLiteral("整数"));
    // Gives the field a check for its old type, so the last expectation can show that a type
    // change empties the validation set.
    CopyField(1).InputValidateSet().GetFieldTypeValidateItem()->Value1 = QStringLiteral("1");

    Type("Type", 1, QStringLiteral("整数"));
    Type("Type", 3, QStringLiteral("小数"));

    EXPECT_EQ(CopyField(1).FieldType(), lftBigInt);
    EXPECT_EQ(CopyField(3).FieldType(), lftDouble);
    EXPECT_TRUE(CopyField(1).InputValidateSet().IsEmpty());
}

TEST_F(TTableMapViewTest, must_fill_and_read_only_exclude_each_other)
{
    // The two rows begin in opposite states to cover both directions: ticking one box has to clear
    // the other in the copy and in the grid.
    Table(QStringLiteral("订单明细")).Items(0)->ReadOnly = true;
    Table(QStringLiteral("订单明细")).Items(1)->MustFill = true;
    Show(QStringLiteral("订单明细"));

    Check("IsFilled", 1, true);
    Check("ReadOnly", 2, true);

    EXPECT_TRUE(CopyField(1).MustFill);
    EXPECT_FALSE(CopyField(1).ReadOnly);
    EXPECT_FALSE(Checked("ReadOnly", 1));
    EXPECT_TRUE(CopyField(2).ReadOnly);
    EXPECT_FALSE(CopyField(2).MustFill);
    EXPECT_FALSE(Checked("IsFilled", 2));
}

TEST_F(TTableMapViewTest, a_table_without_data_fields_shows_the_header_only_and_moves_nothing)
{
    TOrviTableMap &plan = Table(QStringLiteral("收款计划"));
    plan.Clear();
    Show(QStringLiteral("收款计划"));

    Click("btnMoveUp");
    Click("btnMoveDown");

    EXPECT_EQ(Grid().RowCount(), 1);
    EXPECT_EQ(Changes, 0);
}

TEST_F(TTableMapViewTest, moving_a_field_swaps_it_with_its_neighbour_in_grid_and_table)
{
    Show(QStringLiteral("订单明细"));
    // Starts on 数量 in row 2. The first click moves it to row 1; the second finds it at the top and
    // must leave it there. Were it to swap back, row 1 would read 商品 again.
    Grid().ChangeCurrent(QPoint(Col("FieldCaption"), 2), true, true);

    Click("btnMoveUp");
    Click("btnMoveUp");

    EXPECT_EQ(Text("FieldCaption", 1), QStringLiteral("数量"));
    EXPECT_EQ(Text("FieldCaption", 2), QStringLiteral("商品"));
    EXPECT_EQ(Copy().Items(0)->Caption(), QStringLiteral("数量"));
    EXPECT_EQ(Grid().CurRow(), 1);
}

TEST_F(TTableMapViewTest, deleting_keeps_a_cross_tables_value_field)
{
    TOrviTableMap &cross = *Template->TableMaps().Items(2);
    cross.FillDirection = lfdCross;
    // Left, top, right, bottom: columns 3 to 6 and rows 11 to 12, that is C11:F12. The item at
    // column 3, row 11 sits on the first corner, which makes it the value field.
    cross.GridRange = {3, 11, 6, 12};
    cross.Items(0)->Col = 3; // the value field at the range's corner
    cross.Items(0)->Row = 11;
    cross.Items(1)->Col = 3; // a row title
    cross.Items(1)->Row = 9;
    Show(QStringLiteral("收款计划"));
    Click("btnAddTitleCol");
    AnswerModal = mrYes;
    Grid().SelectRange(QRect(QPoint(1, 1), QPoint(1, 3)));

    Click("btnDelField");

    ASSERT_EQ(Grid().RowCount(), 2);
    EXPECT_EQ(Text("FieldCaption", 1), QStringLiteral("期数"));
    EXPECT_EQ(Copy().Count(), 1);
    // One yes covers the whole selection. Both titles go, the value field 期数 stays, and the notice
    // follows the question to say why.
    EXPECT_EQ(Shown, (QStringList{"询问|是否要删除选中数据项?", "提示|数值数据项不能被删除！"}));
}

TEST_F(TTableMapViewTest, a_cross_table_shows_title_marks_and_the_value_area)
{
    TOrviTableMap &cross = *Template->TableMaps().Items(2);
    cross.FillDirection = lfdCross;
    cross.GridRange = {3, 11, 6, 12};
    cross.Items(0)->Col = 3;
    cross.Items(0)->Row = 11;
    cross.Items(1)->Col = 3;
    cross.Items(1)->Row = 9;

    Show(QStringLiteral("收款计划"));
    Click("btnAddTitleCol");

    EXPECT_EQ(Control<QLabel>("lblTableType").text(), QStringLiteral("交叉表"));
    EXPECT_FALSE(ToolShown("btnAddField"));
    EXPECT_TRUE(ToolShown("btnAddTitleRow"));
    // The value field shows its area by two corners, PositionTitle holding the first cell and
    // Position the last: {3, 11, 6, 12} reads C11 and F12.
    EXPECT_EQ(QStringList({Text("PositionTitle", 1), Text("Position", 1)}), (QStringList{"C11", "F12"}));
    // A row title shows 行 and its row number, a column title 列 and its column letter. The added
    // title lands in B, directly left of the range's first column C.
    EXPECT_EQ(QStringList({Text("PositionTitle", 2), Text("Position", 2)}), (QStringList{"行", "9"}));
    EXPECT_EQ(QStringList({Text("PositionTitle", 3), Text("Position", 3)}), (QStringList{"列", "B"}));
    EXPECT_TRUE(Cell("PositionTitle", 2).GetRealStyle(uaProtection).Locked());
    EXPECT_FALSE(Cell("PositionTitle", 1).GetRealStyle(uaProtection).Locked());
}

TEST_F(TTableMapViewTest, positions_are_read_by_the_tables_fill_direction)
{
    Show(QStringLiteral("订单明细"));
    Type("Position", 1, QStringLiteral("f"));
    EXPECT_EQ(CopyField(1).Col, 6);
    Type("Position", 2, QString());
    EXPECT_EQ(CopyField(2).Col, -1);

    Show(QStringLiteral("销售订单"));
    // The master table takes a full cell address in either case: c9 gives column 3, row 9. 9c is
    // no address, so both numbers become -1 and the cell is emptied.
    Type("Position", 1, QStringLiteral("c9"));
    EXPECT_EQ(QPoint(CopyField(1).Col, CopyField(1).Row), QPoint(3, 9));
    Type("Position", 2, QStringLiteral("9c"));
    EXPECT_EQ(QPoint(CopyField(2).Col, CopyField(2).Row), QPoint(-1, -1));
    EXPECT_EQ(Text("Position", 2), QString());
    EXPECT_EQ(Sheet(0).Selection().Bounds(), QRect(3, 9, 1, 1));

    Show(QStringLiteral("收款计划"));
    // This table takes a row number. Unlike 9c above, text that is no number leaves the stored row
    // 11 in place, and the cell shows it again.
    Type("Position", 1, QStringLiteral("x"));
    EXPECT_EQ(CopyField(1).Row, 11);
    EXPECT_EQ(Text("Position", 1), QStringLiteral("11"));
}

TEST_F(TTableMapViewTest, the_property_page_follows_the_fill_direction)
{
    Show(QStringLiteral("订单明细"));
    EXPECT_EQ(Control<QLabel>("lblTableType").text(), QStringLiteral("明细表"));
    EXPECT_TRUE(Control<QLineEdit>("edtTableCaption").isEnabled());
    EXPECT_FALSE(Control<QComboBox>("cbbStartRow").isHidden());
    EXPECT_TRUE(Control<QComboBox>("cbbStartCol").isHidden());
    EXPECT_EQ(Control<QComboBox>("cbbStartRow").currentText(), QStringLiteral("5"));
    EXPECT_EQ(Control<QComboBox>("cbbGrid").currentText(), QStringLiteral("表格1"));
    EXPECT_FALSE(Control<QCheckBox>("chkShowAppAddBtn").isHidden());
    EXPECT_FALSE(ToolShown("btnAddTitleCol"));
    EXPECT_TRUE(ToolShown("btnAddField"));

    Show(QStringLiteral("收款计划"));
    EXPECT_EQ(Control<QComboBox>("cbbStartCol").currentText(), QStringLiteral("B"));
    EXPECT_TRUE(Control<QComboBox>("cbbStartRow").isHidden());
    EXPECT_TRUE(Grid().GetColWidths(Col("grid")) == 0 || !Grid().GetColVisible(Col("grid")));

    Show(QStringLiteral("销售订单"));
    EXPECT_EQ(Control<QLineEdit>("edtTableCaption").text(), QStringLiteral("基本信息"));
    EXPECT_FALSE(Control<QLineEdit>("edtTableCaption").isEnabled());
    EXPECT_TRUE(Control<QComboBox>("cbbGrid").isHidden());
    EXPECT_FALSE(Control<QComboBox>("cbbFormCodeField").isHidden());
}

TEST_F(TTableMapViewTest, a_start_row_that_is_no_number_is_put_back)
{
    Show(QStringLiteral("订单明细"));

    // A valid number goes first, so the value to be restored is 3 and cannot be mistaken for the
    // initial 5.
    Leave("cbbStartRow", QStringLiteral("3"));
    Leave("cbbStartRow", QStringLiteral("x"));
    // Runs queued events before the text is read, so that a correction posted to the event loop
    // has arrived.
    QCoreApplication::processEvents();

    EXPECT_EQ(Control<QComboBox>("cbbStartRow").currentText(), QStringLiteral("3"));
    EXPECT_EQ(Copy().GridRange.Top, 3);
}

TEST_F(TTableMapViewTest, the_layout_drop_down_edits_through_the_field_grid)
{
    Show(QStringLiteral("订单明细"));
    Click("btnFieldPosition");
    auto *dropDown = View->findChild<TFieldPositionConfigView *>();
    ASSERT_NE(dropDown, nullptr);
    TVornDataGrid &columns = dropDown->GridTable();

    // In the drop-down the fields are columns: column 2 is 数量, column 3 is 单价. Width and check box
    // are set before MoveCol, because the move renumbers the columns.
    columns.SetColWidths(2, 120);
    columns.GetCheckBoxCells(3, 1).SetChecked(true);
    // 商品 and 数量 trade places. The width of 120 travels with its field and is found in row 1
    // afterwards, while 单价 keeps row 3.
    columns.MoveCol(1, 2);

    EXPECT_EQ(Text("Width", 1), QStringLiteral("120")); // 数量, moved up
    EXPECT_EQ(Copy().FindFieldMapByCaption(QStringLiteral("数量"))->Width, 120);
    EXPECT_TRUE(Checked("Hide", 3));
    EXPECT_FALSE(Copy().FindFieldMapByCaption(QStringLiteral("单价"))->Visible);
    EXPECT_EQ(Text("FieldCaption", 1), QStringLiteral("数量"));
    EXPECT_EQ(Copy().Items(0)->Caption(), QStringLiteral("数量"));
    EXPECT_EQ(Copy().Items(1)->Caption(), QStringLiteral("商品"));
}

TEST_F(TTableMapViewTest, adding_a_field_appends_an_unplaced_row)
{
    Show(QStringLiteral("订单明细"));

    Click("btnAddField");

    ASSERT_EQ(Grid().RowCount(), 6);
    EXPECT_EQ(Text("FieldCaption", 5), QString());
    EXPECT_EQ(CopyField(5).Col, -1);
    EXPECT_EQ(Grid().CurRow(), 5);
    // The new field exists in the copy alone; the template's table still has four.
    EXPECT_EQ(Table(QStringLiteral("订单明细")).Count(), 4);
    EXPECT_EQ(Control<QComboBox>("cbbFormCodeField").count(), 6);
}

