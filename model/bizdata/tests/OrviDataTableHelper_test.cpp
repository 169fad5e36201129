/*
 * Tests the helper that builds table columns from a template, looks columns up, folds the rows of
 * a table into one, maps JSON values to field types and compares grid cells with row or formula
 * values. The template tests read a sales order fixture and check the resulting column names. The
 * folding tests share a table of four typed columns, and the cell tests share a single grid cell
 * and a one-value row.
 */
#include "OrviDataTableHelper.h"

#include "../../template/tests/TemplateFixture.h"
#include "GxCell.h"
#include "GxCustomGrid.h"
#include "GxFormulaValue.h"
#include "OrviCellValue.h"
#include "OrviDataRow.h"
#include "OrviDataTable.h"
#include "OrviModelExceptions.h"
#include "OrviModelTest.h"
#include "OrviUserTemplate.h"
#include "QuillTest.h"

#include <gtest/gtest.h>

TEST(TOrviDataTableHelper, a_table_takes_the_data_fields_and_the_system_columns_it_lacks)
{
    TOrviUserTemplate templ;
    templ.ReadFromJson(templatetest::LoadFixture("sales_order.template.json"));
    TOrviDataTable plain;
    TOrviDataTable withClientId;
    // This column is missing from the names checked below: the columns taken from the template
    // replace what the table had.
    withClientId.AddColumn(QStringLiteral("old"), lftString);

    // The two calls differ in the client id setting: Omit ends the columns with recOrder, and Add
    // puts orviClientId after it.
    TOrviDataTableHelper::GetTableBaseInfo(plain, *templ.GetMasterTableMap(), TOrviClientIdColumn::Omit);
    TOrviDataTableHelper::GetTableBaseInfo(withClientId, *templ.TableMaps().Items(1), TOrviClientIdColumn::Add);

    EXPECT_EQ(plain.GetTableCaption(), "销售订单");
    EXPECT_EQ(plain.GetFieldNameListJo()->AsJson(), R"(["f1","f2","f3","f4","f5","orviId","recOrder"])");
    // Index 6 is recOrder, a float column.
    EXPECT_EQ(plain.GetFieldListJo()->At(6)->GetInteger(QStringLiteral("fieldType")), lftFloat);
    EXPECT_EQ(withClientId.GetFieldNameListJo()->AsJson(), R"(["f1","f2","f3","f4","orviId","recOrder","orviClientId"])");
    // For a missing column, Answer gives -1, while Raise throws an error that names the table's
    // caption and the field.
    EXPECT_EQ(TOrviDataTableHelper::GetColIndex(plain, *templ.GetMasterTableMap(), TOrviMissingColumn::Answer,
                                                QStringLiteral("x")),
              -1);
    EXPECT_EQ(modeltest::MessageOf([&] {
                  TOrviDataTableHelper::GetColIndex(plain, *templ.GetMasterTableMap(), TOrviMissingColumn::Raise,
                                                    QStringLiteral("x"));
              }),
              "数据表销售订单中字段x值未找到，请联系开人员检查!");
}

namespace {

// Two or three rows over a text, an integer, a big integer and a float column.
class TOrviComposeOneRowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The tests address these by index: name 0, qty 1, big 2 and price 3.
        FTable.AddColumn(QStringLiteral("name"), lftString);
        FTable.AddColumn(QStringLiteral("qty"), lftInteger);
        FTable.AddColumn(QStringLiteral("big"), lftBigInt);
        FTable.AddColumn(QStringLiteral("price"), lftFloat);
    }

    // Fills only the name; what a test does not set in the other columns stays without a value.
    TOrviDataRow *AddRow(const QString &AName)
    {
        TOrviDataRow *row = FTable.AddDataRow();
        row->SetAsString(0, AName);
        return row;
    }

    TOrviDataTable FTable;
};

} // namespace

TEST_F(TOrviComposeOneRowTest, sums_number_columns_and_joins_texts_dropping_one_trailing_delimiter)
{
    TOrviDataRow *first = AddRow(QStringLiteral("a"));
    first->SetAsInt64(1, 2);
    // Two of these make 10000000000, far beyond 32 bits, so the sum has to be kept in 64 bits.
    first->SetAsInt64(2, 5000000000);
    first->SetAsFloat(3, 1.25);
    AddRow(QString())->SetAsInt64(2, 5000000000);
    TOrviDataRow *third = AddRow(QString());
    // A null text still adds its delimiter: "a;", ";" and ";" make "a;;;", and dropping one at the
    // end leaves "a;;".
    third->SetNull(0);
    third->SetAsInt64(1, 3);
    third->SetAsFloat(3, 0.5);
    std::unique_ptr<TOrviDataRow> row;

    ASSERT_TRUE(TOrviDataTableHelper::ComposeDataTableAsOneRow(FTable, row, QStringLiteral(";")));

    ASSERT_NE(row, nullptr);
    // The folded row stands alone and belongs to no table.
    EXPECT_EQ(row->Owner(), nullptr);
    EXPECT_EQ(row->GetAsString(0), "a;;");
    // Rows without a value add nothing: 2 + 3 = 5 for the integers and 1.25 + 0.5 = 1.75 for the
    // floats.
    EXPECT_EQ(row->GetAsInt64(1), 5);
    EXPECT_EQ(row->GetAsInt64(2), 10000000000);
    EXPECT_DOUBLE_EQ(row->GetAsFloat(3), 1.75);
}

TEST_F(TOrviComposeOneRowTest, a_text_and_an_empty_value_give_the_text_and_one_delimiter)
{
    AddRow(QStringLiteral("a"));
    AddRow(QString());
    std::unique_ptr<TOrviDataRow> row;

    ASSERT_TRUE(TOrviDataTableHelper::ComposeDataTableAsOneRow(FTable, row, QStringLiteral(";")));

    // The rows give "a;" and ";", and only one delimiter is cut from "a;;".
    EXPECT_EQ(row->GetAsString(0), "a;");
    // A number column without any value sums to an integer 0, not to null.
    EXPECT_EQ(row->GetValueType(1), plat::TJsonKind::Integer);
    EXPECT_EQ(row->GetAsInt64(1), 0);
}

TEST_F(TOrviComposeOneRowTest, a_longer_delimiter_keeps_its_last_copy)
{
    AddRow(QStringLiteral("a"));
    AddRow(QStringLiteral("b"));
    std::unique_ptr<TOrviDataRow> row;

    ASSERT_TRUE(TOrviDataTableHelper::ComposeDataTableAsOneRow(FTable, row, QStringLiteral(", ")));

    // The cut at the end applies to the one-character delimiter of the other tests; this
    // two-character one stays whole after the last text.
    EXPECT_EQ(row->GetAsString(0), "a, b, ");
}

TEST_F(TOrviComposeOneRowTest, a_table_without_rows_answers_false_and_leaves_the_row_alone)
{
    // The row passed in already holds an object, so the test can tell whether a table without rows
    // replaces or frees it.
    auto kept = std::make_unique<TOrviDataRow>();
    TOrviDataRow *before = kept.get();

    EXPECT_FALSE(TOrviDataTableHelper::ComposeDataTableAsOneRow(FTable, kept, QStringLiteral(",")));

    EXPECT_EQ(kept.get(), before);
}

TEST(TOrviDataTableHelper, a_second_name_stands_in_for_a_missing_first_and_errors_name_the_first)
{
    TOrviUserTemplate templ;
    templ.ReadFromJson(templatetest::LoadFixture("sales_order.template.json"));
    const TOrviTableMap &map = *templ.GetMasterTableMap();
    TOrviDataTable table;
    table.AddColumn(QStringLiteral("a"), lftString);
    table.AddColumn(QStringLiteral("b"), lftString);

    // x is not there, so the second name decides and gives the index of b.
    EXPECT_EQ(TOrviDataTableHelper::GetColIndex(table, map, TOrviMissingColumn::Raise, QStringLiteral("x"),
                                                QStringLiteral("b")),
              1);
    EXPECT_EQ(TOrviDataTableHelper::GetColIndex(table, map, TOrviMissingColumn::Answer, QStringLiteral("x"),
                                                QStringLiteral("y")),
              -1);
    // When both names are missing, the message mentions x, the first one, and not y.
    EXPECT_EQ(modeltest::MessageOf([&] {
                  TOrviDataTableHelper::GetColIndex(table, map, TOrviMissingColumn::Raise, QStringLiteral("x"),
                                                    QStringLiteral("y"));
              }),
              "数据表销售订单中字段x值未找到，请联系开人员检查!");
    // This form takes the caption for the message directly instead of a table map, and raises when
    // the column is missing.
    EXPECT_EQ(TOrviDataTableHelper::GetColIndex(table, QStringLiteral("a"), QStringLiteral("明细")), 0);
    EXPECT_EQ(modeltest::MessageOf([&] {
                  TOrviDataTableHelper::GetColIndex(table, QStringLiteral("z"), QStringLiteral("明细"));
              }),
              "明细, z值未找到，请联系开人员检查!");
}

TEST(TOrviDataTableHelper, a_cross_table_has_both_client_id_columns)
{
    TOrviUserTemplate templ;
    templ.ReadFromJson(templatetest::LoadFixture("sales_order.template.json"));
    TOrviDataTable table;

    // Adds the usual system columns and then two client ids. They differ in type: the first is a
    // big integer, the second a plain integer.
    TOrviDataTableHelper::GetCrossTableBaseInfo(table, *templ.GetMasterTableMap());

    EXPECT_EQ(table.GetFieldNameListJo()->AsJson(),
              R"(["f1","f2","f3","f4","f5","orviId","recOrder","orviClientId","orviClientId2"])");
    EXPECT_EQ(table.DataColumns(7)->FieldType(), lftBigInt);
    EXPECT_EQ(table.DataColumns(8)->FieldType(), lftInteger);
}

TEST(TOrviDataTableHelper, json_values_map_to_field_types_and_other_kinds_raise_the_conversion_error)
{
    // The JSON kind decides, not the content: 2 is an integer, but the text "2" stays a string.
    EXPECT_EQ(TOrviDataTableHelper::ConvertFieldType("x", modeltest::Json("1.5")), lftFloat);
    EXPECT_EQ(TOrviDataTableHelper::ConvertFieldType("x", modeltest::Json("2")), lftInteger);
    EXPECT_EQ(TOrviDataTableHelper::ConvertFieldType("x", modeltest::Json("\"2\"")), lftString);
    EXPECT_EQ(TOrviDataTableHelper::ConvertFieldType("x", modeltest::Json("true")), lftBoolean);
    // An absent node is reported with the same message as a JSON null.
    const struct
    {
        plat::JsonPtr Value;
        const char *Message;
    } faults[] = {
        {modeltest::Json("[1]"), "转换x的Json类型到数据项类型时出错: 不支持数组"},
        {modeltest::Json("{}"), "转换x的Json类型到数据项类型时出错: 不支持对象"},
        {modeltest::Json("null"), "转换x的Json类型到数据项类型时出错: json值为空"},
        {plat::JsonPtr(), "转换x的Json类型到数据项类型时出错: json值为空"},
    };
    for (const auto &fault : faults) {
        SCOPED_TRACE(fault.Message);
        EXPECT_EQ(quilltest::RaisedMessage<EOrviFiledTypeConvertException>(
                      [&] { TOrviDataTableHelper::ConvertFieldType("x", fault.Value); }),
                  QString::fromUtf8(fault.Message));
    }
}

namespace {

// One cell of a plain grid against one value of a one-column row.
class TOrviCellSameValueTest : public ::testing::Test
{
protected:
    // Both comparison helpers use this one cell, which stays empty until a test fills it.
    TGxCell &Cell() { return FGrid.GetCells(1, 1); }
    // Compares with column 0 of the row; SameAs compares with a formula value. The two follow
    // partly different rules, which the tests set side by side.
    bool SameAsRow(TOrviFieldType AType) { return TOrviDataTableHelper::IsSameValue(Cell(), AType, FRow, 0); }
    bool SameAs(TOrviFieldType AType, const TGxFormulaValue &AValue)
    {
        return TOrviDataTableHelper::IsSameValue(Cell(), AType, AValue);
    }

    TGxCustomGrid FGrid;
    TOrviDataRow FRow;
};

} // namespace

TEST_F(TOrviCellSameValueTest, big_integers_compare_whole)
{
    // 5000000000 does not fit in 32 bits, so reading it back whole shows that the cell keeps all
    // of it.
    TOrviCellValue::SetAsInt64(Cell(), 5000000000);
    FRow.SetAsInt64(0, 5000000000);

    EXPECT_EQ(TOrviCellValue::AsInt64(Cell()), 5000000000);
    EXPECT_TRUE(SameAsRow(lftBigInt));
    // A difference of one in ten digits must count; big integers get no tolerance as floats do.
    FRow.SetAsInt64(0, 5000000001);
    EXPECT_FALSE(SameAsRow(lftBigInt));
    EXPECT_TRUE(SameAs(lftBigInt, NumberValue(fvNumber, 5000000000)));
}

TEST_F(TOrviCellSameValueTest, empty_cells_against_null_and_empty_values)
{
    // The cell is never filled in this test, so every check compares an empty cell.
    FRow.SetNull(0);

    EXPECT_TRUE(SameAsRow(lftInteger));
    EXPECT_TRUE(SameAsRow(lftBoolean));
    EXPECT_TRUE(SameAs(lftInteger, TGxFormulaValue()));
    // An empty text as a formula value matches an empty integer cell, but the same text in the
    // row, checked at the end, does not. Zero never matches an empty cell.
    EXPECT_TRUE(SameAs(lftInteger, TextValue(QString())));
    EXPECT_FALSE(SameAs(lftInteger, NumberValue(fvNumber, 0)));
    FRow.SetAsString(0, QString());
    EXPECT_TRUE(SameAsRow(lftString));
    // In a row, an empty text equals an empty cell only when compared as a string.
    EXPECT_FALSE(SameAsRow(lftInteger));
}

TEST_F(TOrviCellSameValueTest, texts_ignore_case_and_tags_compare_exactly_against_rows)
{
    Cell().SetText(QStringLiteral("Abc"));
    // For lftImage the note is compared and not the visible text, so "Abc" plays no part in the
    // last two checks.
    Cell().SetNote(QStringLiteral("Key"));
    FRow.SetAsString(0, QStringLiteral("aBC"));

    EXPECT_TRUE(SameAsRow(lftString));
    EXPECT_TRUE(SameAs(lftMemo, TextValue(QStringLiteral("ABC"))));
    FRow.SetAsString(0, QStringLiteral("key"));
    // Against the row the note must match exactly, so "Key" and "key" differ; against a formula
    // value case is ignored.
    EXPECT_FALSE(SameAsRow(lftImage));
    EXPECT_TRUE(SameAs(lftImage, TextValue(QStringLiteral("KEY"))));
}

TEST_F(TOrviCellSameValueTest, floats_and_moments_keep_their_tolerances)
{
    // The gap to 1.0 is 5e-9. That is still the same against the row as lftFloat, but too much
    // against a formula value as lftDouble, where the gap of 5e-10 passes.
    Cell().SetAsFloat(1.000000005L);
    FRow.SetAsFloat(0, 1.0);

    EXPECT_TRUE(SameAsRow(lftFloat));
    EXPECT_FALSE(SameAs(lftDouble, NumberValue(fvNumber, 1.0)));
    EXPECT_TRUE(SameAs(lftDouble, NumberValue(fvNumber, 1.0000000045L)));
    // Serial 45000 is 2023-03-15 and .25 is 06:00. The day matches the row's text, but as a
    // timestamp the six hours count.
    Cell().SetAsFloat(45000.25L);
    FRow.SetAsString(0, QStringLiteral("2023-03-15"));
    EXPECT_TRUE(SameAsRow(lftDate));
    EXPECT_FALSE(SameAsRow(lftTimestamp));
    // The offset is 0.4 milliseconds written as a fraction of a day, and still counts as the same
    // moment.
    EXPECT_TRUE(SameAs(lftTimestamp, NumberValue(fvDateTime, 45000.25 + 0.0004 / 86400)));
    Cell().SetText(QStringLiteral("abc"));
    // A cell text that is neither a number nor a date makes the comparison answer false rather
    // than raise.
    EXPECT_FALSE(SameAsRow(lftInteger));
    EXPECT_FALSE(SameAsRow(lftDate));
}
