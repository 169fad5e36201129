#include "OrviDataTable.h"

#include "OrviDataRow.h"
#include "OrviDataTableProxy.h"
#include "OrviModelTest.h"
#include "QuillTest.h"

#include <gtest/gtest.h>

using modeltest::Json;
using modeltest::MessageOf;

namespace {

const char *const DetailJson = R"({"tableCaption":"明细","valueList":[[1,"a"],null,[2]],)"
                               R"("metaList":[{"fieldName":"n","fieldCaption":"数量","fieldType":1},{"fieldName":"s"}]})";

// A text table of the given values in column 0 (caption "c").
void FillTexts(TOrviDataTable &ATable, std::initializer_list<const char *> ATexts)
{
    ATable.AddColumn(QStringLiteral("c"), lftString);
    for (const char *text : ATexts)
        ATable.AddDataRow()->SetAsString(0, QString::fromUtf8(text));
}

} // namespace

TEST(TOrviDataTable, server_form_reads_rows_as_the_documents_own_arrays)
{
    const plat::JsonPtr document = Json(DetailJson);
    TOrviDataTable table;

    table.InitDataTable(document);
    table.DataRows(0)->SetAsString(1, QStringLiteral("x"));

    EXPECT_EQ(table.GetTableCaption(), QStringLiteral("明细"));
    ASSERT_EQ(table.GetDataRowCount(), 2);
    ASSERT_EQ(table.GetDataColumnCount(), 2);
    EXPECT_EQ(table.DataColumns(1)->FieldType(), lftString);
    EXPECT_EQ(table.DataColumns(1)->FieldCaption(), QString());
    EXPECT_EQ(table.DataColumns(0)->FieldType(), lftInteger);
    EXPECT_TRUE(table.DataRows(1)->IsNull(1));
    EXPECT_EQ(document->AsJson(), QStringLiteral(R"({"tableCaption":"明细","valueList":[[1,"x"],null,[2]],)"
                                                 R"("metaList":[{"fieldName":"n","fieldCaption":"数量","fieldType":1},)"
                                                 R"({"fieldName":"s"}]})"));
    table.DataRows(1)->AutoLength();
    EXPECT_EQ(table.DataRows(1)->SaveToJsonStr(), QStringLiteral("[2,null]"));
}

TEST(TOrviDataTable, column_lists_come_from_meta_list_else_field_list)
{
    struct TCase
    {
        const char *Json;
        int Columns;
    };
    const TCase cases[] = {
        {R"({"metaList":[],"fieldList":["a","b"]})", 0},
        {R"({"fieldList":["a","b"]})", 2},
        {R"({"tableCaption":"t"})", 0},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Json);
        TOrviDataTable table;
        table.AddColumn(QStringLiteral("old"), lftString);

        table.InitDataTable(Json(c.Json));

        EXPECT_EQ(table.GetDataColumnCount(), c.Columns);
    }
}

TEST(TOrviDataTable, a_row_list_that_is_no_array_raises_after_taking_the_caption)
{
    struct TCase
    {
        const char *Json;
    };
    const TCase cases[] = {
        {R"({"tableCaption":"t","valueList":{}})"},
        {R"({"tableCaption":"t","valueList":[[1],5]})"},
        {R"({"tableCaption":"t","valueList":"x"})"},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Json);
        TOrviDataTable table;
        table.AddDataRow();

        const QString message = MessageOf([&] { table.InitDataTable(Json(c.Json)); });

        EXPECT_EQ(message, QStringLiteral("返回的数据集格式不正确，请联系软件开发员检查!"));
        EXPECT_EQ(table.GetTableCaption(), QStringLiteral("t"));
        EXPECT_EQ(table.GetDataRowCount(), 0);
    }
}

TEST(TOrviDataTable, caption_lookups_follow_column_changes_and_name_the_table_when_missing)
{
    TOrviDataTable table;
    table.InitDataTable(Json(DetailJson));
    EXPECT_EQ(table.GetDataColumnIndexByFieldCaption(QStringLiteral("数量")), 0);

    table.AddColumn(QStringLiteral("p"), QStringLiteral("Price"), lftFloat);

    EXPECT_EQ(table.GetDataColumnIndexByFieldCaption(QStringLiteral("price")), 2);
    EXPECT_EQ(table.FindDataColumnIndexByFieldCaption(QString()), -1);
    EXPECT_EQ(table.FindDataColumn(QStringLiteral("N")), table.DataColumns(0));
    EXPECT_EQ(MessageOf([&] { table.GetDataColumnByFieldCaption(QStringLiteral("x")); }),
              QStringLiteral("数据表[明细]中数据列[x]未找到，请联系设计人员!"));
    EXPECT_EQ(MessageOf([&] { table.GetDataColumnIndex(QStringLiteral("y")); }),
              QStringLiteral("数据表[明细]中数据列[y]未找到，请联系设计人员!"));
}

TEST(TOrviDataTable, rows_answer_expressions_through_row_numbers_columns_and_table_values)
{
    TOrviDataTable table;
    table.InitDataTable(Json(R"({"tableCaption":"明细","valueList":[[1],[2],[3]],)"
                             R"("metaList":[{"fieldName":"n","fieldCaption":"数量","fieldType":1}]})"));
    table.AddPropValue(QStringLiteral("_pageCount"), 7);
    TOrviDataRow &third = *table.DataRows(2);
    TGxFormulaValue rowNo;
    TGxFormulaValue columns;
    TGxFormulaValue column;
    TGxFormulaValue pages;
    TGxFormulaValue quantity;

    third.GetPropValue(QStringLiteral("_ROWNO"), rowNo);
    third.GetPropValue(QStringLiteral("SYS数据项"), columns);
    dynamic_cast<TOrviScriptObject *>(columns.VObject)->GetPropValue(QStringLiteral("数量"), column);
    third.GetPropValue(QStringLiteral("_PAGECOUNT"), pages);
    third.GetPropValue(QStringLiteral("数量"), quantity);

    EXPECT_EQ(rowNo.VNumber, 3);
    auto *array = dynamic_cast<TOrviScriptArray *>(column.VObject);
    ASSERT_NE(array, nullptr);
    EXPECT_EQ(array->Count(), 3);
    EXPECT_EQ(array->GetItemStr(1), QStringLiteral("2"));
    EXPECT_EQ(pages.VNumber, 7);
    EXPECT_EQ(quantity.VNumber, 3);
}

TEST(TOrviDataTable, owning_tables_free_rows_and_borrowing_lists_leave_them)
{
    TOrviDataTable table;
    FillTexts(table, {"a", "b", "c", "d"});
    TOrviDataTableDataList list(table);

    list.AddRemove(2);
    list.AddRemove(0);
    list.AddRemove(2);
    list.ExecuteRemove();
    table.Move(3, 0);
    table.Delete(1);

    ASSERT_EQ(list.GetDataRowCount(), 2);
    EXPECT_EQ(list.DataRows(0)->GetAsString(0), QStringLiteral("b"));
    EXPECT_EQ(list.DataRows(1)->GetAsString(0), QStringLiteral("d"));
    EXPECT_EQ(table.GetDataRowCount(), 3);
    EXPECT_EQ(table.DataRows(0)->GetAsString(0), QStringLiteral("d"));
    EXPECT_EQ(MessageOf([&] { list.SetOwnsRows(true); }),
              QStringLiteral("DataTable类被重载了，无法设置OwnsRows属性, 请联系开发人员检查！"));
}

TEST(TOrviDataTable, client_column_lists_and_system_columns)
{
    TOrviFormDataTable table;

    table.InitDataTable(Json(R"({"metaList":[{"fieldName":"ORVIID","fieldType":6},{"fieldName":"a","fieldType":2}]})"));
    table.CheckLockedField();

    EXPECT_EQ(table.GetDataColumnCount(), 3);
    EXPECT_EQ(table.GetLockedColIndex(), 2);
    EXPECT_EQ(table.GetFieldNameListJo()->AsJson(), QStringLiteral(R"(["ORVIID","a","orviLocked"])"));
    EXPECT_EQ(table.GetFieldListJo()->AsJson(),
              QStringLiteral(R"([{"fieldName":"ORVIID","fieldType":6},{"fieldName":"a","fieldType":2},)"
                             R"({"fieldName":"orviLocked","fieldType":3}])"));
    EXPECT_EQ(MessageOf([&] { table.ToCummitJSON(); }),
              QStringLiteral("DataTable对象的ToCummitJSON接口未实现, 请联系开发人员检查！"));
}

TEST(TOrviUniqueDataRows, keeps_rows_that_differ_on_the_listed_columns)
{
    TOrviDataTable table;
    FillTexts(table, {"a", "A", "b"});
    TOrviUniqueDataRows unique(&table);

    unique.ExecuteUnique({0});
    ASSERT_EQ(unique.GetDataRowCount(), 2);
    EXPECT_EQ(unique.DataRows(0), table.DataRows(0));
    EXPECT_EQ(unique.DataRows(1), table.DataRows(2));

    unique.ExecuteUnique({});
    EXPECT_EQ(unique.GetDataRowCount(), 1);
}

TEST(TOrviDataTableProxy, proxies_refuse_changes_and_answer_from_the_source)
{
    TOrviDataTable table;
    FillTexts(table, {"a", "b", "c", "d", "e"});
    table.SetTableCaption(QStringLiteral("T"));
    TOrviDataTableProxy proxy(&table);
    TOrviSingleRowProxy single(&table);
    TOrviDataRow row;

    EXPECT_EQ(MessageOf([&] { proxy.Add(&row); }), QStringLiteral("数据表代理不能调用Add, 请联系开发人员检查！"));
    EXPECT_THROW(proxy.SetTableCaption(QStringLiteral("x")), EDataProxyMethodDisable);
    EXPECT_THROW(proxy.AddDataRow(), EDataProxyMethodDisable);
    EXPECT_THROW(proxy.ClearColumn(), EDataProxyMethodDisable);
    EXPECT_EQ(proxy.GetDataRowCount(), 5);
    EXPECT_EQ(proxy.GetTableCaption(), QStringLiteral("T"));
    EXPECT_EQ(proxy.GetDataColumnIndexByFieldCaption(QStringLiteral("C")), 0);
    EXPECT_EQ(single.GetDataRowCount(), 1);
    EXPECT_EQ(TOrviDataTableProxy(nullptr).GetDataRowCount(), 0);
}

TEST(TOrviAssignValueDataSrcProxy, without_a_source_has_one_row_without_properties)
{
    TOrviDataTable table;
    TOrviAssignValueDataSrcProxy withSource(&table);
    TOrviAssignValueDataSrcProxy alone(nullptr);
    TGxFormulaValue value;

    withSource.SetTableCaption(QStringLiteral("源"));
    alone.SetTableCaption(QStringLiteral("虚"));

    EXPECT_EQ(table.GetTableCaption(), QStringLiteral("源"));
    EXPECT_EQ(alone.GetTableCaption(), QStringLiteral("虚"));
    ASSERT_EQ(alone.GetDataRowCount(), 1);
    EXPECT_EQ(MessageOf([&] { alone.DataRows(0)->GetPropValue(QStringLiteral("x"), value); }),
              QStringLiteral("属性x不存在"));
}

TEST(TOrviDataTableList, finds_tables_by_caption_ignoring_case)
{
    TOrviDataTableList list(TOrviDataTableList::TOwnership::Own);
    auto *table = new TOrviDataTable();
    table->SetTableCaption(QStringLiteral("Detail"));

    list.Add(table);

    EXPECT_EQ(list.Find(QStringLiteral("DETAIL")), table);
    EXPECT_EQ(list.Find(QStringLiteral("x")), nullptr);
}
