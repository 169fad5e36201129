/*
 * Checks how a field type decides the cell kind and the format string of grid columns and cells.
 * The same mapping is reached by several routes: the form list layout with its registered column
 * setup, a single column, a single cell, and a whole table map laid over a grid. A column keeps a
 * format it already has, while a cell has its format replaced, so the two routes must not be
 * merged without care. The last case checks how a column is matched to its field.
 */
#include "OrviFieldTypeToCellStyle.h"

#include "GxCell.h"
#include "GxCustomDataGrid.h"
#include "GxDataGridColumn.h"
#include "GxGridStyle.h"
#include "OrviFieldMap.h"
#include "OrviGridBindFieldHelper.h"
#include "OrviSession.h"
#include "OrviTableMap.h"
#include "OrviUserFormListHabit.h"
#include "QuillTest.h"

#include <spInterfacedObject.h>

#include <gtest/gtest.h>

namespace {

// The table owns the field once it is added. The plain pointer has to be taken before the move,
// which empties the local owner, and it is good for as long as the table keeps the field.
TOrviFieldMap *AddField(TOrviTableMap &ATable, const QString &ACaption, TOrviFieldType AType, int ACol)
{
    auto field = ATable.CreateDataField();
    field->BareSetCaption(ACaption);
    field->SetFieldType(AType);
    field->Col = ACol;
    TOrviFieldMap *added = field.get();
    ATable.Add(std::move(field));
    return added;
}

class TColumnHabitLogin final : public TspInterfacedObject, public IOrviSessionInfo
{
public:
    QString GetDomainPath() override { return QStringLiteral("http://columnhabits.example/"); }
    QString GetUserName() override { return QStringLiteral("carol"); }
    QString GetAccount() override { return QStringLiteral("carol"); }
};

} // namespace

TEST(TOrviFieldTypeToCellStyle, form_list_layouts_set_their_columns_up_by_field_type)
{
    // The column setup has to be registered before the layout is loaded, since the load itself is
    // what sets the columns up.
    TOrviFieldTypeToCellStyle::RegisterFormListColumns();
    TVornDataGrid grid;
    grid.SetFixedRowCount(1);
    grid.SetFixedColCount(1);
    grid.SetRowCount(2);
    TOrviTableMap table;
    TOrviFieldMap *date = AddField(table, QStringLiteral("日期"), lftDate, 1);
    AddField(table, QStringLiteral("完成"), lftBoolean, 2);
    TColumnHabitLogin login;

    TOrviUserFormListHabit::LoadFormListHabit(login, QStringLiteral("订单"), false, fhtFormList, grid, &table);
    // The registration is not tied to this test's objects, so an empty one is put back for the
    // tests that follow. It stands before the checks because a failing ASSERT leaves the function
    // at once.
    TOrviUserFormListHabit::InitConvertColumn({});

    // The fixed column and the two fields make three columns.
    ASSERT_EQ(grid.ColCount(), 3);
    EXPECT_EQ(grid.Columns(1).Data, date);
    EXPECT_EQ(grid.Columns(1).Style().FormatString(), "yyyy-MM-dd");
    EXPECT_EQ(grid.Columns(2).CellType(), cellCheckBox);
}

TEST(TOrviFieldTypeToCellStyle, columns_take_the_kind_and_default_format_of_their_type)
{
    TVornDataGrid grid;
    grid.SetColCount(8);
    // An empty field format means the default of the type applies: "@" for strings and
    // "yyyy-MM-dd" for dates. A format of the field's own wins over it, as with the timestamp.
    const struct
    {
        TOrviFieldType Type;
        const char *FieldFormat;
        TGxCellType Kind;
        const char *Format;
    } cases[] = {
        {lftString, "", cellDefault, "@"},
        {lftInteger, "", cellDefault, ""},
        {lftBoolean, "", cellCheckBox, ""},
        {lftDate, "", cellDefault, "yyyy-MM-dd"},
        {lftTimestamp, "yyyy/MM/dd", cellDefault, "yyyy/MM/dd"},
        {lftFloat, "0.00", cellDefault, "0.00"},
    };
    // Each case gets a fresh column, starting after column 0, because a format left by an earlier
    // case would be kept.
    int col = 1;
    for (const auto &item : cases) {
        SCOPED_TRACE(OrviFieldTypeName(item.Type).toStdString());
        TGxDataGridColumn &column = grid.Columns(col++);

        TOrviFieldTypeToCellStyle::FieldTypeToColumn(item.Type, QString::fromUtf8(item.FieldFormat), column);

        EXPECT_EQ(column.CellType(), item.Kind);
        EXPECT_EQ(column.Style().FormatString(), item.Format);
    }
}

TEST(TOrviFieldTypeToCellStyle, a_column_keeps_the_format_it_has)
{
    TVornDataGrid grid;
    grid.SetColCount(3);
    TGxDataGridColumn &column = grid.Columns(1);
    column.Style().SetFormatString(QStringLiteral("yyyy年M月d日"));

    TOrviFieldTypeToCellStyle::FieldTypeToColumn(lftDate, QStringLiteral("yyyy/MM/dd"), column);

    EXPECT_EQ(column.Style().FormatString(), "yyyy年M月d日");
}

TEST(TOrviFieldTypeToCellStyle, cells_take_the_kind_and_format_of_their_type)
{
    TVornDataGrid grid;
    grid.SetColCount(4);
    grid.SetRowCount(4);
    // This preset is there to be lost: converting the cell to an integer type empties the format,
    // where a column would have kept it.
    grid.GetCells(1, 1).GetStyle().SetFormatString(QStringLiteral("0.0"));

    // Cells also get other kinds than columns do: an integer cell becomes a text box, while an
    // integer column stays at the default kind.
    TGxCell &number = TOrviFieldTypeToCellStyle::ConvertCell(lftInteger, grid, grid.GetCells(1, 1));
    TGxCell &date = TOrviFieldTypeToCellStyle::ConvertCell(lftTime, grid, grid.GetCells(2, 1));
    TOrviFieldTypeToCellStyle::ConvertCell(lftMemo, grid, grid.GetCells(3, 1));

    EXPECT_EQ(grid.GetCellTypes(1, 1), cellTextBox);
    EXPECT_EQ(number.GetStyle().FormatString(), "");
    EXPECT_EQ(grid.GetCellTypes(2, 1), cellCalendar);
    EXPECT_EQ(date.GetStyle().FormatString(), "HH:mm:ss");
    EXPECT_EQ(grid.GetCellTypes(3, 1), cellDefault);
    // A type without a date or time format falls back to the text format.
    EXPECT_EQ(TOrviFieldTypeToCellStyle::GetDateTimeFormatStr(lftBoolean), "@");
}

TEST(TOrviFieldTypeToCellStyle, a_table_map_names_its_columns_and_drops_the_columns_no_field_holds)
{
    TOrviTableMap table;
    TOrviFieldMap *name = AddField(table, QStringLiteral("名称"), lftString, 1);
    name->SetFriendlyName(QStringLiteral("商品名称"));
    name->Width = 120;
    // No field sits on column 2, so that column is dropped and this field moves from column 3 to
    // column 2, taking its check box kind and its hidden state along.
    TOrviFieldMap *done = AddField(table, QStringLiteral("完成"), lftBoolean, 3);
    done->Visible = false;
    // The range has to reach the last field's column, here 3.
    table.GridRange.Right = 3;
    TVornDataGrid grid;
    grid.SetColCount(4);
    grid.Columns(2).ColName = QStringLiteral("old");

    TOrviFieldTypeToCellStyle::TableMapToGridColumn(table, grid);

    ASSERT_EQ(grid.ColCount(), 3);
    // The column name comes from the caption, while the title takes the friendly name.
    EXPECT_EQ(grid.Columns(1).ColName, "名称");
    EXPECT_EQ(grid.Columns(1).Title(), "商品名称");
    EXPECT_EQ(grid.Columns(1).Data, name);
    EXPECT_EQ(grid.Columns(1).Tag, "1");
    EXPECT_EQ(grid.GetColWidths(1), 120);
    EXPECT_EQ(grid.Columns(2).ColName, "完成");
    EXPECT_EQ(grid.Columns(2).CellType(), cellCheckBox);
    EXPECT_FALSE(grid.GetColVisible(2));
}

TEST(TOrviGridBindFieldHelper, a_column_names_its_field_by_name_else_by_title_exactly)
{
    TVornDataGrid grid;
    grid.SetColCount(3);
    TGxDataGridColumn &column = grid.Columns(1);
    column.SetTitle(QStringLiteral("数量"));

    // Without a column name the title names the field. Once a name is set it takes over, and it is
    // compared with regard to case.
    EXPECT_EQ(TOrviGridBindFieldHelper::GetColumnFieldCaption(column), "数量");
    column.ColName = QStringLiteral("Qty");
    EXPECT_TRUE(TOrviGridBindFieldHelper::IsFieldColumn(column, QStringLiteral("Qty")));
    EXPECT_FALSE(TOrviGridBindFieldHelper::IsFieldColumn(column, QStringLiteral("qty")));
}
