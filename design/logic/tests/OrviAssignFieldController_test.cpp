/*
 * Drives a helper that binds the rows of a grid to the fill items of a destination table, and
 * compares the cell text, the fill list and a change counter. The fixture builds the table, the
 * list spec and the grid, then hands them to the helper; a test types into cells and reads the
 * effect in the shared fill list, whose items point at the table's fields. Saved lists travel the
 * other way, from fill items to rows. Default items, the conversion of a spec to a template and
 * the assign type titles are checked apart from the grid.
 */
#include "OrviAssignFieldController.h"

#include "GxCell.h"
#include "GxCheckBoxCell.h"
#include "GxCustomDataGrid.h"
#include "GxDataGridColumn.h"
#include "GxGridRowColumn.h"
#include "OrviListDataSpecDefine.h"
#include "OrviStateFieldMap.h"
#include "OrviTableMap.h"
#include "OrviUserTemplate.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>

#include <gtest/gtest.h>

namespace assignfieldtest {

// Numbering starts at 1 because column 0 gets no name or cell type; the order must match the array
// in SetUp, which is read at col - 1.
enum TAssignCol { SrcExpress = 1, Opertion, FillField, Locked, Slient };

// The detail table 明细 (商品, 数量, 金额 and the state field 审核) filled
// from the list-select spec 商品列表 (编码, returned, and 名称).
class TOrviTableMapListAssignHelperTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Grid.SetColCount(6);
        const std::pair<const char *, TGxCellType> columns[] = {{"SrcExpress", cellEllipsisBtn},
                                                                {"Opertion", cellDefault},
                                                                {"FillField", cellDefault},
                                                                {"Locked", cellCheckBox},
                                                                {"Slient", cellCheckBox}};
        for (int col = 1; col <= 5; ++col) {
            Grid.Columns(col).ColName = QString::fromLatin1(columns[col - 1].first);
            Grid.Columns(col).SetCellType(columns[col - 1].second);
        }
        for (const char16_t *caption : {u"商品", u"数量", u"金额"}) {
            std::unique_ptr<TOrviFieldMap> field = Table.CreateDataField();
            field->SetCaption(QString::fromUtf16(caption));
            Table.Add(std::move(field));
        }
        // Added last, so the state field has index 3 while the three data fields have 0 to 2.
        std::unique_ptr<TOrviFieldMap> state = Table.CreateStateField();
        state->SetCaption(QStringLiteral("审核"));
        Table.Add(std::move(state));
        Spec.SetName(QStringLiteral("goods"));
        Spec.OwnerId = QStringLiteral("self");
        AddListField(QStringLiteral("编码"), true);
        AddListField(QStringLiteral("名称"), false);
        Helper.InitGrid(Grid, false);
        Helper.OnChanged = [this] { ++Changes; };
        Helper.UpdateAssignTableMap(&Table);
        Helper.UpdateSrcData(&Spec);
        Helper.UpdateCustomFillView(&Fill);
        // The calls above may already have raised OnChanged, so the counter starts again here and
        // a test counts just its own edits.
        Changes = 0;
    }

    // The caption is the part that follows 数据源. in an expression; IsReturnValue marks the field
    // that a default item reads from.
    void AddListField(const QString &ACaption, bool IsReturnValue)
    {
        TOrviListField *field = Spec.FieldList().AddField();
        field->SetCaption(ACaption);
        field->IsReturnValue = IsReturnValue;
    }
    void Type(int ACol, int ARow, const QString &AText) { Grid.GetCells(ACol, ARow).SetText(AText); }
    QString Text(int ACol, int ARow) { return Grid.GetCells(ACol, ARow).GetText(); }
    // Field indexes start at 0 and grid rows at 1, so before any row moves Field(0) is shown on
    // row 1.
    TOrviFieldMap &Field(int AIndex) { return *Table.Items(AIndex); }

    TVornDataGrid Grid;
    TOrviTableMap Table;
    TOrviListSelectDefine Spec;
    TOrviCustomFillManager Fill;
    // Declared after the grid, table, spec and fill list, so it is destroyed before these objects
    // it was given.
    TOrviTableMapListAssignHelper Helper;
    int Changes = 0;
};

TEST_F(TOrviTableMapListAssignHelperTest, every_field_but_the_state_fields_gets_a_locked_row)
{
    // One header row plus three data fields; the fourth field is the state field and adds nothing.
    ASSERT_EQ(Grid.RowCount(), 4);

    for (int row = 1; row <= 3; ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(Text(FillField, row), Field(row - 1).Caption());
        EXPECT_TRUE(Grid.GetCheckBoxCells(Locked, row).Checked());
        EXPECT_FALSE(Grid.GetCheckBoxCells(Slient, row).Checked());
        EXPECT_EQ(Text(Opertion, row), QStringLiteral("填入值"));
    }
    EXPECT_EQ(Helper.FindAssignFieldRow(&Field(3)), -1);
    EXPECT_EQ(Helper.FindAssignFieldRow(&Field(1)), 2);
}

TEST_F(TOrviTableMapListAssignHelperTest, an_expression_makes_an_item_and_removing_it_moves_the_row_down)
{
    Type(SrcExpress, 1, QStringLiteral("数据源.编码"));
    Type(SrcExpress, 2, QStringLiteral("数据源.名称"));
    // Typing an expression creates its item at once, without events having to run.
    ASSERT_EQ(Fill.Count(), 2);
    EXPECT_EQ(Fill.Items(0)->DestField, &Field(0));
    EXPECT_TRUE(Fill.Items(0)->DestLocked);
    EXPECT_EQ(Fill.Items(0)->AssignType, latValue);

    Type(SrcExpress, 1, QString());
    // The emptied row is checked after queued events have run, so work that the helper posts
    // during the cell edit is included.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();

    ASSERT_EQ(Fill.Count(), 1);
    EXPECT_EQ(Fill.Items(0)->SrcExpression, QStringLiteral("数据源.名称"));
    EXPECT_TRUE(Helper.HasCustomFillItem(1));
    // Rows 1 and 2 were bound to 商品 and 数量. With the first item gone, 数量 moves up to row 1 and 商品
    // joins the unbound rows.
    EXPECT_EQ(Text(FillField, 1), QStringLiteral("数量"));
    EXPECT_FALSE(Helper.HasCustomFillItem(3));
    EXPECT_EQ(Text(SrcExpress, 3), QString());
    // Two edits that added an item and one that removed it; moving the row raises no further
    // notification.
    EXPECT_EQ(Changes, 3);
}

TEST_F(TOrviTableMapListAssignHelperTest, matching_by_row_and_column_counts_only_on_rows_with_an_item)
{
    // Row 2 has no expression and therefore no item that could carry the assign type.
    Type(Opertion, 2, QStringLiteral("按行[列]匹配"));
    EXPECT_FALSE(Helper.HasMatchRowColSet());

    Type(SrcExpress, 1, QStringLiteral("数据源.编码"));
    Type(Opertion, 1, QStringLiteral("按行[列]匹配"));

    EXPECT_TRUE(Helper.HasMatchRowColSet());
    EXPECT_EQ(Fill.Items(0)->AssignType, latRowColMatch);
}

TEST_F(TOrviTableMapListAssignHelperTest, saved_items_follow_their_fields_and_lose_those_without_a_row)
{
    // The last two arguments come back as the Locked and Slient boxes: false and true here give an
    // unticked and a ticked one.
    Fill.AddCustomFillItem(QStringLiteral("数据源.名称"), &Field(2), latFormula, false, true);
    Fill.AddCustomFillItem(QStringLiteral("数据源.编码"), &Field(3), latValue, true, false);
    Fill.AddCustomFillItem(QStringLiteral("数据源.编码"), &Field(0), latValue, true, false);

    Helper.UpdateCustomFillView(&Fill);

    // The item for Field(3) leaves the list itself, since a state field has no row. The others
    // keep the list's order, so 金额 stands on row 1 before 商品, against the table's order.
    ASSERT_EQ(Fill.Count(), 2);
    EXPECT_EQ(Text(FillField, 1), QStringLiteral("金额"));
    EXPECT_EQ(Text(Opertion, 1), QStringLiteral("填入公式"));
    EXPECT_FALSE(Grid.GetCheckBoxCells(Locked, 1).Checked());
    EXPECT_TRUE(Grid.GetCheckBoxCells(Slient, 1).Checked());
    EXPECT_EQ(Text(FillField, 2), QStringLiteral("商品"));
}

TEST_F(TOrviTableMapListAssignHelperTest, pasting_into_the_grid_is_refused)
{
    // With text on the clipboard, an empty cell afterwards shows a refusal and not a lack of
    // anything to paste.
    QGuiApplication::clipboard()->setText(QStringLiteral("粘贴"));

    Grid.PasteFromClipboard(QRect(SrcExpress, 1, 1, 1));

    EXPECT_EQ(Text(SrcExpress, 1), QString());
    EXPECT_EQ(Fill.Count(), 0);
}

TEST_F(TOrviTableMapListAssignHelperTest, the_default_item_fills_the_return_field_once)
{
    TOrviFieldMap &field = Field(0);

    TOrviAssignFieldController::AddDefCustomFillItem(field, Spec);
    TOrviAssignFieldController::AddDefCustomFillItem(field, Spec);

    TOrviCustomFillManager &fill = field.SpecMap()->GetCustomFillManager();
    ASSERT_EQ(fill.Count(), 1);
    EXPECT_EQ(fill.Items(0)->SrcExpression, QStringLiteral("数据源.编码"));
    EXPECT_EQ(fill.Items(0)->DestField, &field);
    // Unlike an item made by typing into the grid, the default item is not locked.
    EXPECT_FALSE(fill.Items(0)->DestLocked);
    // This spec has no return field, so there is nothing to read from and no item is added.
    TOrviListSelectDefine noReturn;
    TOrviAssignFieldController::AddDefCustomFillItem(Field(1), noReturn);
    EXPECT_EQ(Field(1).SpecMap()->GetCustomFillManager().Count(), 0);
}

TEST_F(TOrviTableMapListAssignHelperTest, the_spec_becomes_a_template_once_until_it_is_dropped)
{
    TOrviListSelectTemplateConverter converter;

    TOrviUserTemplate *first = converter.ConvertToTemplate(&Spec);
    TOrviUserTemplate *again = converter.ConvertToTemplate(&Spec);

    EXPECT_EQ(first, again);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->GetName(), QStringLiteral("goods"));
    EXPECT_TRUE(first->GetMasterTableMap()->FindFieldMapByCaption(QStringLiteral("编码")));
    EXPECT_EQ(converter.ConvertToTemplate(nullptr), nullptr);
    converter.DeleItem(Spec);
    // Checked by its content, not against the first pointer, because a new object can get an old
    // address.
    TOrviUserTemplate *rebuilt = converter.ConvertToTemplate(&Spec);
    ASSERT_TRUE(rebuilt);
    EXPECT_TRUE(rebuilt->GetMasterTableMap()->FindFieldMapByCaption(QStringLiteral("名称")));
}

TEST_F(TOrviTableMapListAssignHelperTest, fill_lists_of_bare_names_are_written_against_the_spec)
{
    TOrviCustomFillManager old;
    // Without a version the expression is taken as a bare field name. The update rewrites it in
    // the caller's own list to 数据源.编码, sets HasVersion and reports one change.
    old.HasVersion = false;
    old.Version = 0;
    old.AddCustomFillItem(Spec.FieldList().Items(0)->Name(), &Field(0), latValue, true, false);

    Helper.UpdateCustomFillView(&old);

    ASSERT_EQ(old.Count(), 1);
    EXPECT_EQ(old.Items(0)->SrcExpression, QStringLiteral("数据源.编码"));
    EXPECT_TRUE(old.HasVersion);
    EXPECT_EQ(Changes, 1);
}

TEST(TOrviAssignTypeHelper, items_stand_for_the_assign_types_and_strangers_for_the_first)
{
    EXPECT_EQ(TOrviAssignTypeHelper::GetAssignTypeTitleList(),
              (QStringList{"填入值", "填入公式", "填入数字格式", "按行[列]匹配"}));
    EXPECT_EQ(TOrviAssignTypeHelper::GetAssignType(3), latRowColMatch);
    // Valid item indexes are 0 to 3; 4 and -1 lie just outside and fall back to latValue.
    EXPECT_EQ(TOrviAssignTypeHelper::GetAssignType(4), latValue);
    EXPECT_EQ(TOrviAssignTypeHelper::GetAssignType(-1), latValue);
    EXPECT_EQ(TOrviAssignTypeHelper::GetAssignTypeItemIndex(latFormatString), 2);
}

} // namespace assignfieldtest
