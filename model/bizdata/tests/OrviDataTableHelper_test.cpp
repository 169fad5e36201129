#include "OrviDataTableHelper.h"

#include "../../template/tests/TemplateFixture.h"
#include "OrviDataRow.h"
#include "OrviDataTable.h"
#include "OrviModelTest.h"
#include "OrviUserTemplate.h"

#include <gtest/gtest.h>

TEST(TOrviDataTableHelper, a_table_takes_the_data_fields_and_the_system_columns_it_lacks)
{
    TOrviUserTemplate templ;
    templ.ReadFromJson(templatetest::LoadFixture("sales_order.template.json"));
    TOrviDataTable plain;
    TOrviDataTable withClientId;
    withClientId.AddColumn(QStringLiteral("old"), lftString);

    TOrviDataTableHelper::GetTableBaseInfo(plain, *templ.GetMasterTableMap(), TOrviClientIdColumn::Omit);
    TOrviDataTableHelper::GetTableBaseInfo(withClientId, *templ.TableMaps().Items(1), TOrviClientIdColumn::Add);

    EXPECT_EQ(plain.GetTableCaption(), "销售订单");
    EXPECT_EQ(plain.GetFieldNameListJo()->AsJson(), R"(["f1","f2","f3","f4","f5","orviId","recOrder"])");
    EXPECT_EQ(plain.GetFieldListJo()->At(6)->GetInteger(QStringLiteral("fieldType")), lftFloat);
    EXPECT_EQ(withClientId.GetFieldNameListJo()->AsJson(), R"(["f1","f2","f3","f4","orviId","recOrder","orviClientId"])");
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
        FTable.AddColumn(QStringLiteral("name"), lftString);
        FTable.AddColumn(QStringLiteral("qty"), lftInteger);
        FTable.AddColumn(QStringLiteral("big"), lftBigInt);
        FTable.AddColumn(QStringLiteral("price"), lftFloat);
    }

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
    first->SetAsInt64(2, 5000000000);
    first->SetAsFloat(3, 1.25);
    AddRow(QString())->SetAsInt64(2, 5000000000);
    TOrviDataRow *third = AddRow(QString());
    third->SetNull(0);
    third->SetAsInt64(1, 3);
    third->SetAsFloat(3, 0.5);
    std::unique_ptr<TOrviDataRow> row;

    ASSERT_TRUE(TOrviDataTableHelper::ComposeDataTableAsOneRow(FTable, row, QStringLiteral(";")));

    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->Owner(), nullptr);
    EXPECT_EQ(row->GetAsString(0), "a;;");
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

    EXPECT_EQ(row->GetAsString(0), "a;");
    EXPECT_EQ(row->GetValueType(1), plat::TJsonKind::Integer);
    EXPECT_EQ(row->GetAsInt64(1), 0);
}

TEST_F(TOrviComposeOneRowTest, a_longer_delimiter_keeps_its_last_copy)
{
    AddRow(QStringLiteral("a"));
    AddRow(QStringLiteral("b"));
    std::unique_ptr<TOrviDataRow> row;

    ASSERT_TRUE(TOrviDataTableHelper::ComposeDataTableAsOneRow(FTable, row, QStringLiteral(", ")));

    EXPECT_EQ(row->GetAsString(0), "a, b, ");
}

TEST_F(TOrviComposeOneRowTest, a_table_without_rows_answers_false_and_leaves_the_row_alone)
{
    auto kept = std::make_unique<TOrviDataRow>();
    TOrviDataRow *before = kept.get();

    EXPECT_FALSE(TOrviDataTableHelper::ComposeDataTableAsOneRow(FTable, kept, QStringLiteral(",")));

    EXPECT_EQ(kept.get(), before);
}
