/*
 * Tests how a cross table is loaded from flat data tables, turned into a commit list and exported.
 * Loading groups records by their heading values, so one table row becomes one crossing and equal
 * headings share a row or column. Saving goes the other way through Commit, which collects the
 * changes and picks out the matrix. In the field lists f1 is the value, f2 the row heading and f3
 * the column heading. The last fixture sends the same data through a running platform server and
 * feeds its answer back into the sets.
 */
#include "CrossTableFixture.h"

#include "JsonNode.h"
#include "OrviCrossTableIO.h"
#include "OrviDataRow.h"
#include "OrviDataTable.h"
#include "OrviRangeForm.h"
#include "OrviSheetFormIO.h"
#include "OrviSheetFormIOSave.h"
#include "SaveRoute.h"

#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>

namespace OrviCrossTableIO_test {

using crosstabletest::FixtureBytes;
using crosstabletest::MessageOf;
using crosstabletest::TCrossTableTest;

const QString MatrixCaption = QStringLiteral("销售矩阵");

// Tests that need a small matrix call OneCrossing before Open, so that the smaller range is in
// place when the table is built.
class TOrviCrossTableIOTest : public TCrossTableTest
{
protected:
    // A matrix of one crossing in the template, grown by what is loaded.
    void OneCrossing() { CrossMap().GridRange = {2, 3, 2, 3}; }

    // The tables of a form's "dataTableList" into the sets.
    void Load(const plat::JsonPtr &ATables)
    {
        // The tables stay in FormData, a member, and are loaded into the sets from there.
        FormData.InitDataTableList(ATables);
        TOrviSheetFormIO::LoadFormData(*Manager, FormData);
    }
    // One table of the matrix, from its field list and rows.
    void LoadMatrix(const char *AFieldList, const char *ARows)
    {
        // Both texts go in with a single arg call, so a percent sign followed by a digit inside
        // the field list is not taken for a placeholder.
        Load(
            plat::TJsonNode::Parse(QStringLiteral(R"([{"tableCaption": "销售矩阵", "fieldList": %1, "valueList": %2}])")
                                       .arg(QString::fromUtf8(AFieldList), QString::fromUtf8(ARows))));
    }
    plat::JsonPtr FixtureTables() const
    {
        return plat::TJsonNode::ParseUtf8(FixtureBytes("region_sales.form.json"))->Get("dataTableList");
    }
    // The commit element of the matrix.
    plat::JsonPtr Commit()
    {
        // Collecting the changes is not a pure read: a saved crossing that was emptied is a new
        // record afterwards, so two calls in one test can differ.
        TOrviFormDataTableList deltas;
        TOrviSheetFormIO::SaveChangedData(*Manager, deltas);
        const plat::JsonPtr tables = deltas.ToCummitJSON();
        for (const plat::JsonPtr &table : tables->Elements())
            if (table->GetString("tableCaption") == MatrixCaption)
                return table;
        // A null pointer means the matrix is not in the list at all. A matrix without changes can
        // still be listed, with empty record lists.
        return {};
    }
    // A column's values over the rows of a commit list.
    static QStringList Column(const plat::JsonPtr &AElement, const char *AList, const QString &AColumn)
    {
        // Rows are plain arrays, so the position has to be looked up in fieldList first. AColumn
        // must be one of the names there.
        int index = -1;
        const auto &fields = AElement->Get("fieldList")->Elements();
        for (std::size_t i = 0; i < fields.size(); ++i)
            if (fields[i]->AsString() == AColumn)
                index = int(i);
        QStringList values;
        for (const plat::JsonPtr &row : AElement->Get(AList)->Elements())
            values << (row->At(index)->IsNull() ? QStringLiteral("-") : row->At(index)->AsString());
        return values;
    }
    static QStringList Texts(const plat::JsonPtr &AArray)
    {
        QStringList texts;
        for (const plat::JsonPtr &item : AArray->Elements())
            texts << item->AsString();
        return texts;
    }
    // Headings typed without extending the table.
    void Type(std::int32_t ACol, std::int32_t ARow, const QString &AText)
    {
        // Typing into the last heading would append another one and upset the expected counts. The
        // former setting comes back afterwards, so tests of the extension still see it.
        const bool vert = CrossMap().IsAllowExtendData();
        CrossMap().SetIsAllowExtendData(false);
        Grid.GetCells(ACol, ARow).SetText(AText);
        CrossMap().SetIsAllowExtendData(vert);
    }
    // 2 x 2 from an empty one-crossing template: 华东, 华北 by 一月, 二月.
    void TwoByTwo()
    {
        OneCrossing();
        Open();
        // Each insert goes after index 0, giving row headings in cells (1, 3) and (1, 4) and
        // column headings in (2, 2) and (3, 2).
        Rows().InsertObjects(0, false, 1);
        Cols().InsertObjects(0, false, 1);
        Type(1, 3, QStringLiteral("华东"));
        Type(1, 4, QStringLiteral("华北"));
        Type(2, 2, QStringLiteral("一月"));
        Type(3, 2, QStringLiteral("二月"));
    }

    TOrviFormDataTableList FormData;
};

TEST_F(TOrviCrossTableIOTest, the_fixture_form_loads_as_two_rows_by_three_months)
{
    Open();

    Load(FixtureTables());

    ASSERT_EQ(Rows().GetObjectCount(), 2);
    ASSERT_EQ(Cols().GetObjectCount(), 3);
    EXPECT_EQ(Grid.GetCells(1, 4).GetText(), QStringLiteral("华北"));
    EXPECT_EQ(Grid.GetCells(4, 2).GetText(), QStringLiteral("三月"));
    // Cell (4, 4) is At(1, 2), the last crossing, whose id is checked below.
    EXPECT_EQ(Grid.GetCells(4, 4).GetText(), QStringLiteral("60"));
    EXPECT_EQ(At(1, 2).GetObjectID(), QStringLiteral("7006"));
    EXPECT_EQ(At(1, 2).State(), ldsNone);
    EXPECT_DOUBLE_EQ(At(1, 0).GetRecOrder(), 4);
    // Loading writes into the same cells as a user does, yet it must not count as an edit or list
    // ids for deletion.
    EXPECT_FALSE(Cross().Changed());
    EXPECT_TRUE(Removed().isEmpty());
}

TEST_F(TOrviCrossTableIOTest, typing_into_a_crossing_of_the_last_loaded_row_appends_a_row_heading)
{
    Open();
    Load(FixtureTables());

    Grid.GetCells(3, 4).SetText(QStringLiteral("55"));

    EXPECT_EQ(Rows().GetObjectCount(), 3);
    EXPECT_EQ(Data().GetObjectCount(), 9);
    // The crossing was loaded with an id, so typing marks it as modified, not as new.
    EXPECT_EQ(At(1, 1).State(), ldsModify);
}

TEST_F(TOrviCrossTableIOTest, an_empty_row_is_deleted_by_the_next_save_but_one_with_unmapped_data_is_kept)
{
    OneCrossing();
    Open();

    // The second row holds only null and empty values. The third has a value in f9, which the
    // template does not map: it cannot be shown, but deleting it would lose data.
    LoadMatrix(R"(["f1", "f2", "f3", "f9", "orviId", "recOrder"])",
               R"([[10, "华东", "一月", null, "7001", 1], [null, null, "", null, "7002", 2],
                   [null, null, null, "备注", "7003", 3]])");

    EXPECT_EQ(Removed(), QStringList{QStringLiteral("7002")});
    EXPECT_EQ(Rows().GetObjectCount(), 1) << "a row with nothing the template shows is left out";
    EXPECT_EQ(Texts(Commit()->Get("deletedRecList")), QStringList{QStringLiteral("7002")}) << "and kept on the server";
}

TEST_F(TOrviCrossTableIOTest, rows_of_one_region_and_two_months_give_one_row_and_two_columns)
{
    OneCrossing();
    Open();

    LoadMatrix(R"(["f1", "f2", "f3", "orviId", "recOrder"])",
               R"([[10, "华东", "一月", "7001", 1], [20, "华东", "二月", "7002", 2]])");

    // Both records share 华东, so the second adds only a column heading and fills the crossing At(0,
    // 1).
    ASSERT_EQ(Rows().GetObjectCount(), 1);
    ASSERT_EQ(Cols().GetObjectCount(), 2);
    EXPECT_EQ(Grid.GetCells(2, 3).GetText(), QStringLiteral("10"));
    EXPECT_EQ(Grid.GetCells(3, 3).GetText(), QStringLiteral("20"));
    EXPECT_EQ(At(0, 1).GetObjectID(), QStringLiteral("7002"));
}

TEST_F(TOrviCrossTableIOTest, headings_match_without_regard_to_letter_case)
{
    OneCrossing();
    Open();

    LoadMatrix(R"(["f1", "f2", "f3", "orviId", "recOrder"])",
               R"([[1, "abc", "m1", "7001", 1], [2, "ABC", "m2", "7002", 2]])");

    // Were abc and ABC told apart, there would be two rows here.
    EXPECT_EQ(Rows().GetObjectCount(), 1);
    EXPECT_EQ(Cols().GetObjectCount(), 2);
}

TEST_F(TOrviCrossTableIOTest, a_crossing_no_row_filled_is_ordered_between_its_neighbours)
{
    OneCrossing();
    Open();

    // Three records span two regions and two months, so 华东 in 二月 has none. The records also arrive
    // out of order, 4 before 3.
    LoadMatrix(R"(["f1", "f2", "f3", "orviId", "recOrder"])",
               R"([[10, "华东", "一月", "7001", 1], [40, "华北", "二月", "7004", 4],
                   [30, "华北", "一月", "7003", 3]])");

    ASSERT_EQ(Data().GetObjectCount(), 4);
    EXPECT_EQ(At(0, 1).State(), ldsNew);
    // The gap lies between At(0, 0) with 1 and At(1, 0) with 3, and gets 2.
    EXPECT_DOUBLE_EQ(At(0, 1).GetRecOrder(), 2);
}

TEST_F(TOrviCrossTableIOTest, a_table_without_a_heading_column_is_refused)
{
    Open();

    // The field list lacks f2. The error must also end the loading state, which the next check
    // covers.
    EXPECT_EQ(MessageOf([&] { LoadMatrix(R"(["f1", "f3", "orviId", "recOrder"])", R"([[10, "一月", "7001", 1]])"); }),
              QStringLiteral("无法在数据表中找到数据项:地区"));
    EXPECT_FALSE(Cross().IsLoading());
}

TEST_F(TOrviCrossTableIOTest, saving_one_value_of_two_by_two_writes_placeholders_for_the_headings)
{
    TwoByTwo();
    // Cell (3, 4) is At(1, 1), an inner crossing, in neither the first row nor the first column.
    Type(3, 4, QStringLiteral("5"));

    const plat::JsonPtr commit = Commit();

    ASSERT_TRUE(commit);
    EXPECT_EQ(Column(commit, "insertRecList", QStringLiteral("f2")), (QStringList{"华东", "华东", "华北", "华北"}));
    EXPECT_EQ(Column(commit, "insertRecList", QStringLiteral("f3")), (QStringList{"一月", "二月", "一月", "二月"}));
    // Only the last record has a value. The other three lie in the first row or column and are
    // sent empty to carry their headings.
    EXPECT_EQ(Column(commit, "insertRecList", QStringLiteral("f1")), (QStringList{"-", "-", "-", "5"}));
    EXPECT_EQ(Column(commit, "insertRecList", QStringLiteral("orviClientId")).size(), 4);
    EXPECT_TRUE(commit->Get("updatedRecList")->Elements().empty());
}

TEST_F(TOrviCrossTableIOTest, placeholders_of_unchanged_saved_crossings_are_not_sent)
{
    TwoByTwo();
    Type(3, 4, QStringLiteral("5"));
    SaveAll();

    // Right after a save the empty placeholders are unchanged, so neither list may repeat them.
    const plat::JsonPtr unchanged = Commit();
    Type(3, 4, QStringLiteral("6"));
    const plat::JsonPtr changed = Commit();

    EXPECT_TRUE(unchanged->Get("insertRecList")->Elements().empty());
    EXPECT_TRUE(unchanged->Get("updatedRecList")->Elements().empty());
    // Only the crossing typed into is sent; its unchanged neighbours stay out.
    EXPECT_EQ(Column(changed, "updatedRecList", QStringLiteral("orviId")), QStringList{QStringLiteral("d11")});
}

TEST_F(TOrviCrossTableIOTest, emptying_a_saved_inner_crossing_deletes_it_and_makes_it_new)
{
    TwoByTwo();
    Type(3, 4, QStringLiteral("5"));
    SaveAll();
    Grid.GetCells(3, 4).SetValue(QVariant());

    const plat::JsonPtr commit = Commit();

    // An inner crossing without a value has nothing to store, so its record is deleted on the
    // server while the crossing stays in the grid as a new one.
    EXPECT_EQ(Texts(commit->Get("deletedRecList")), QStringList{QStringLiteral("d11")});
    EXPECT_TRUE(At(1, 1).IsNew());
    EXPECT_EQ(At(1, 1).State(), ldsNew);
}

TEST_F(TOrviCrossTableIOTest, emptying_a_row_heading_deletes_the_crossings_of_its_row)
{
    TwoByTwo();
    SaveAll();
    // The crossings of this row have no values either, so without the heading nothing is left in
    // them.
    Type(1, 4, QString());

    const plat::JsonPtr commit = Commit();

    QStringList deleted = Texts(commit->Get("deletedRecList"));
    deleted.sort();
    EXPECT_EQ(deleted, (QStringList{"d10", "d11"}));
}

TEST_F(TOrviCrossTableIOTest, a_failing_write_names_the_cross_table)
{
    TwoByTwo();
    // As a date field the crossing cannot take the text typed next, which makes the write fail.
    FieldMap(u"销量").SetFieldType(lftDate);
    Grid.GetCells(3, 4).SetText(QStringLiteral("不是日期"));

    const QString message = MessageOf([&] { Commit(); });

    // Only the beginning is compared, because the cause of the failure follows it.
    EXPECT_TRUE(message.startsWith(QStringLiteral("保存交叉表[销售矩阵]时出错"))) << message.toStdString();
}

TEST_F(TOrviCrossTableIOTest, the_full_data_table_holds_each_crossing_that_is_not_wholly_empty)
{
    TwoByTwo();
    // Clears the heading of row 1 and of column 1. At(0, 1) and At(1, 0) keep one heading each,
    // and At(1, 1) keeps none.
    Type(1, 4, QString());
    Type(3, 2, QString());

    const std::unique_ptr<TOrviDataTable> table =
        OrviSheetFormIOSave::TOrviUserFormObjectDataBuilder::BuildDataTable(Cross(), false);

    ASSERT_EQ(table->GetDataRowCount(), 3) << "the crossing of the two emptied headings holds nothing";
    const int region = table->FindDataColumnIndex(QStringLiteral("f2"));
    const int month = table->FindDataColumnIndex(QStringLiteral("f3"));
    QStringList rows;
    for (int i = 0; i < 3; ++i)
        rows << table->DataRows(i)->GetAsString(region) + u'/' + table->DataRows(i)->GetAsString(month);
    // The rows come as At(0, 0), At(1, 0), At(0, 1), thus down the columns, whereas the commit
    // list above runs along the rows.
    EXPECT_EQ(rows, (QStringList{"华东/一月", "/一月", "华东/"}));
    EXPECT_EQ(table->GetTableCaption(), MatrixCaption);
}

TEST_F(TOrviCrossTableIOTest, save_to_excel_picks_the_format_by_the_name)
{
    Open();
    QTemporaryDir dir;
    struct TCase
    {
        const char *Name;
        const char *Written;
        const char *Magic;
    };
    // An existing xls or xlsx ending is kept whatever its letter case; other names get .xls added,
    // even after another ending. The first bytes show which format was really written.
    const TCase cases[] = {{"out", "out.xls", "\xD0\xCF\x11\xE0"},
                           {"OUT.XLSX", "OUT.XLSX", "PK"},
                           {"a.txt", "a.txt.xls", "\xD0\xCF\x11\xE0"},
                           {"b.xls", "b.xls", "\xD0\xCF\x11\xE0"}};
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);

        Cross().SaveToExcel(dir.filePath(QString::fromUtf8(c.Name)), QStringLiteral("销售矩阵"), 0, nullptr);

        QFile file(dir.filePath(QString::fromUtf8(c.Written)));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_TRUE(file.read(4).startsWith(c.Magic));
    }
}

// Against the local platform server.
class TOrviCrossTableServerTest : public TOrviCrossTableIOTest
{
protected:
    void OpenForm()
    {
        Open();
        // Drops the tables of an earlier load, as one test opens the form twice.
        FormData.Clear();
        Load(Server.Get(Path())->Get("dataTableList"));
    }
    static QString Path() { return sheetformtest::FormPath(QStringLiteral("区域销售"), QStringLiteral("6001")); }
    void Save()
    {
        TOrviFormDataTableList deltas;
        TOrviSheetFormIO::SaveChangedData(*Manager, deltas);
        plat::JsonPtr commit = plat::TJsonNode::Object();
        commit->Set("dataTableList", deltas.ToCummitJSON());
        const sheetformtest::TSaveAnswer answer = sheetformtest::PostSave(Server, Path(), commit);
        // A failed assertion leaves only this helper, not the test that called it; the answer is
        // then not applied.
        ASSERT_EQ(answer.Status, 200);
        TOrviFormDataTableList tables;
        tables.UpdateDataTableList(answer.Body->Get("dataTableList"));
        // Carries the server's answer back into the records, which gives new ones their ids and
        // clears the changed state.
        TOrviSheetFormIO::UpdateByDeltaData(*Manager, tables);
    }

    quilltest::TPlatformServer Server;
};

TEST_F(TOrviCrossTableServerTest, an_edited_crossing_saved_and_reopened_shows_its_value)
{
    OpenForm();
    ASSERT_EQ(Data().GetObjectCount(), 6);

    Grid.GetCells(3, 3).SetText(QStringLiteral("25"));
    Save();
    // A new manager holds none of the edited records, so the value checked below can only come
    // from the server.
    Manager = std::make_unique<TOrviUserFormBizTableManager>(&GridParent);
    OpenForm();

    EXPECT_EQ(Grid.GetCells(3, 3).GetText(), QStringLiteral("25"));
    EXPECT_EQ(At(0, 1).GetObjectID(), QStringLiteral("7002"));
}

TEST_F(TOrviCrossTableServerTest, placeholders_of_a_new_heading_come_back_with_ids)
{
    OpenForm();
    Rows().InsertObjects(1, false, 1);
    Type(1, 5, QStringLiteral("华南"));
    // Cell (4, 5) is At(2, 2), the last crossing of the new row, so At(2, 0) is sent just as a
    // placeholder and At(2, 1) not at all.
    Type(4, 5, QStringLiteral("70"));

    Save();

    EXPECT_FALSE(At(2, 0).IsNew()) << "the row's placeholder";
    EXPECT_FALSE(At(2, 2).IsNew());
    EXPECT_EQ(At(2, 0).State(), ldsNone);
    EXPECT_TRUE(At(2, 1).IsNew()) << "an empty inner crossing is not sent";
    EXPECT_FALSE(Cross().Changed());
    EXPECT_TRUE(Removed().isEmpty());
}

} // namespace OrviCrossTableIO_test
