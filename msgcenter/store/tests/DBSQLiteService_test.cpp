#include "DBSQLiteService.h"

#include "../../tests/JsonValues.h"
#include "spCustomDataObject.h"
#include "spException.h"
#include "spJsonObject.h"

#include <QuillTest.h>

#include <gtest/gtest.h>

#define SQLITE_HAS_CODEC 1
#include <sqlcipher/sqlite3.h>

namespace {

// {"a":"O'Neil","b":true,"c":1.5,"d":null}: the reader drops null members,
// so d is set to the null value by hand.
TspRef<IDataObject> ONeil()
{
    const TspRef<IDataObject> record = Obj(R"({"a":"O'Neil","b":true,"c":1.5})");
    record->SetData("d", spNew<TspCustomDataObject>());
    return record;
}

TDBKeys Keys(std::initializer_list<QByteArray> AKeys)
{
    return TDBKeys{std::vector<QByteArray>(AKeys)};
}

class TDBSQLiteServiceTest : public ::testing::Test
{
protected:
    TspRef<TDBSQLiteService> OpenStore(const TDBKeys &AKeys)
    {
        return spNew<TDBSQLiteService>(File, nullptr, AKeys);
    }

    // The error of running AWork, as "code|message|purpose".
    template <class F>
    QString Failure(TDBSQLiteService &AService, F &&AWork)
    {
        try {
            AWork();
        } catch (const spException &E) {
            return QString("%1|%2|%3").arg(E.ErrorCode()).arg(AService.GetLastErrorMsg(), AService.GetLastPurpose());
        }
        return "no failure";
    }

    QString File = quilltest::MakeTempDir("db") + QString::number(++Serial) + ".data";
    static inline int Serial = 0;
};

} // namespace

// Fields come in the record's own member order (for a, b, c, d: d, c, b, a).
TEST(TDBSQLiteService, statements_of_a_record)
{
    const TspRef<IDataObject> record = ONeil();
    const auto upsert = TDBSQLiteService::BuildUpsertSql("t", record.get(), {"", "a"});

    EXPECT_EQ(TDBSQLiteService::BuildInsertSql("t", record.get()),
              "INSERT INTO t (d, c, b, a) VALUES (NULL, 1.5, 1, 'O''Neil');");
    EXPECT_EQ(TDBSQLiteService::BuildUpdateSql("t", record.get(), {"a"}),
              "UPDATE t SET d = NULL, c = 1.5, b = 1 WHERE a = 'O''Neil';");
    EXPECT_EQ(TDBSQLiteService::BuildDeleteSql("t", record.get()),
              "DELETE FROM t WHERE d = NULL AND c = 1.5 AND b = 1 AND a = 'O''Neil';");
    ASSERT_TRUE(upsert);
    EXPECT_EQ(upsert->Probe, "SELECT a FROM t WHERE a = 'O''Neil';");
    EXPECT_EQ(upsert->Insert, TDBSQLiteService::BuildInsertSql("t", record.get()));
    EXPECT_EQ(upsert->Update, TDBSQLiteService::BuildUpdateSql("t", record.get(), {"a"}));
}

TEST(TDBSQLiteService, records_without_literals_or_keys_give_no_statement)
{
    const TspRef<IDataObject> dated = TspJsonSupport::CreateObject();
    dated->SetT("when", 45000.5);
    const TspRef<IDataObject> record = ONeil();

    EXPECT_EQ(TDBSQLiteService::BuildInsertSql("t", dated.get()), "");
    EXPECT_EQ(TDBSQLiteService::BuildUpdateSql("t", record.get(), {"x", "y"}), "");
    EXPECT_EQ(TDBSQLiteService::BuildUpdateSql("t", record.get(), {}), "");
    EXPECT_FALSE(TDBSQLiteService::BuildUpsertSql("t", record.get(), {"x"}));
    EXPECT_EQ(TDBSQLiteService::BuildUpdateSql("t", Obj(R"({"a":1})").get(), {"a"}), "");
}

TEST(TDBSQLiteService, bracketed_tags_are_stripped_and_data_sets_are_wrapped)
{
    EXPECT_EQ(TDBSQLiteService::GetFireDACError("[FireDAC][Phys][SQLite]no such table: x"), "no such table: x");
    EXPECT_EQ(TDBSQLiteService::GetFireDACError("[open tag"), "[open tag");
    EXPECT_EQ(TDBSQLiteService::CreateQuillgridDataSet("d", nullptr),
              R"({"quillgrid":{"version":1,"dataName":"d"},"dataSet":[]})");
    EXPECT_EQ(TDBSQLiteService::CreateQuillgridDataSet("d", TspJsonObject::ParseJsonStr(R"([{"x":1}])").get()),
              R"({"quillgrid":{"dataName":"d","version":1},"dataSet":[{"x":1}]})");
    EXPECT_EQ(
        TDBSQLiteService::CreateQuillgridDataSet("d", Obj(R"({"dataSet":[{"x":2}]})").get()),
        R"({"quillgrid":{"dataName":"d","version":1},"dataSet":[{"x":2}]})");
}

TEST_F(TDBSQLiteServiceTest, names_that_are_not_plain_identifiers_are_refused_with_the_purpose)
{
    const TspRef<TDBSQLiteService> db = OpenStore(Keys({"k"}));
    db->ExecSQL("CREATE TABLE t (a TEXT)");

    EXPECT_EQ(Failure(*db, [&] { db->AddRecord("t; x", Obj(R"({"a":"1"})").get()); }),
              "1|Invalid table or column name: t; x|SQLite add record [t; x].");
    EXPECT_EQ(Failure(*db, [&] { db->AddRecords("t", Obj(R"({"dataSet":[{"a) --":"1"}]})").get()); }),
              "1|Invalid table or column name: a) --|SQLite add records [t].");
    EXPECT_EQ(Failure(*db, [&] { db->DeleteTable("t x"); }), "1|Invalid table or column name: t x|SQLite delete table [t x].");
    EXPECT_EQ(db->QueryFromSQL("SELECT count(*) AS n FROM t")->GetO(0)->GetI("n"), 0);
}

// The first key field becomes the probe's column: as SQL it would turn the
// probe into a query of its own choice.
TEST_F(TDBSQLiteServiceTest, an_upsert_key_that_is_not_a_plain_identifier_is_refused)
{
    const TspRef<TDBSQLiteService> db = OpenStore(Keys({"k"}));
    db->ExecSQL("CREATE TABLE t (a TEXT)");
    const QString key = "1 FROM sqlite_master UNION SELECT a";
    const TspRef<IDataObject> record = Obj(R"({"a":"x"})");

    EXPECT_EQ(Failure(*db, [&] { db->UpdateOrAndRecord("t", record.get(), {key, "a"}); }),
              "1|Invalid table or column name: " + key + "|SQLite edit records [t].");
    EXPECT_EQ(Failure(*db, [&] { db->UpdateOrAndRecords("t", TspJsonObject::ParseJsonStr(R"([{"a":"x"}])").get(),
                                                        {"", key, "a"}); }),
              "1|Invalid table or column name: " + key + "|SQLite edit records [t].");
    EXPECT_FALSE(TDBSQLiteService::BuildUpsertSql("t", record.get(), {key, "a"}));
    EXPECT_EQ(db->QueryFromSQL("SELECT count(*) AS n FROM t")->GetO(0)->GetI("n"), 0);
}

TEST_F(TDBSQLiteServiceTest, record_operations_round_trip_through_a_real_file)
{
    const TspRef<TDBSQLiteService> db = OpenStore(Keys({"k"}));
    db->CreateTable("CREATE TABLE t (a VARCHAR(10), b BOOLEAN, c REAL, d INTEGER)");

    db->AddRecords("t", TspJsonObject::ParseJsonStr(R"([{"a":"O'Neil","b":true,"c":1.5},{"a":"x","d":5000000000}])").get());
    db->UpdateOrAndRecord("t", Obj(R"({"a":"x","c":2.5})").get(), {"a"});
    db->UpdateOrAndRecords("t", TspJsonObject::ParseJsonStr(R"([{"a":"y","d":7}])").get(), {"a"});
    db->DeleteRecord("t", Obj(R"({"a":"y"})").get());

    const TspRef<IDataArray> rows = db->Query("t", nullptr);
    ASSERT_EQ(rows->Length(), 2);
    EXPECT_EQ(rows->GetO(0)->AsJSON(), Obj(R"({"a":"O'Neil","b":true,"c":1.5})")->AsJSON());
    EXPECT_EQ(rows->GetO(1)->AsJSON(), Obj(R"({"a":"x","c":2.5,"d":5000000000})")->AsJSON());
    EXPECT_EQ(db->Query("t", Obj(R"({"a":"x"})").get())->Length(), 1);
}

TEST_F(TDBSQLiteServiceTest, fields_are_typed_by_their_declared_type)
{
    const TspRef<TDBSQLiteService> db = OpenStore(Keys({"k"}));
    db->ExecSQL("CREATE TABLE f (i INT, t TEXT, r DOUBLE, b BOOL, dt DATETIME, d DATE, tm TIME, n NUMERIC)");
    db->ExecSQL("INSERT INTO f VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                {qint64(1) << 40, "12", 0.25, true, "2024-02-03 04:05:06.007", "2024-02-03", "04:05:06", 9});

    const TspRef<IDataArray> rows = db->QueryFromSQL("SELECT f.*, 3 AS x, 'y' AS z FROM f");

    EXPECT_EQ(rows->GetO(0)->AsJSON(), Obj(R"({"i":1099511627776,"t":"12","r":0.25,"b":true,)"
                                           R"("dt":"2024-02-03 04:05:06.007","d":"2024-02-03","tm":"04:05:06",)"
                                           R"("x":3,"z":"y"})")
                                           ->AsJSON());
    EXPECT_FALSE(db->QueryFromSQL(""));
    EXPECT_FALSE(db->QueryFromSQL("UPDATE f SET i = 2"));
}

TEST_F(TDBSQLiteServiceTest, a_failing_statement_raises_sqlite_code_and_message_with_the_purpose)
{
    const TspRef<TDBSQLiteService> db = OpenStore(Keys({"k"}));

    EXPECT_EQ(Failure(*db, [&] { db->QueryFromSQL("SELECT * FROM x"); }),
              "1|no such table: x|SQLite query from [SELECT * FROM x].");
    EXPECT_EQ(Failure(*db, [&] { db->ExecSQL("INSERT INTO x VALUES (1)"); }),
              "1|no such table: x|SQLite execute [INSERT INTO x VALUES (1)].");
}

TEST_F(TDBSQLiteServiceTest, a_wrong_key_keeps_no_connection_and_reports_the_file)
{
    OpenStore(Keys({"right"}))->ExecSQL("CREATE TABLE t (a TEXT)");

    const TspRef<TDBSQLiteService> wrong = OpenStore(Keys({"wrong"}));

    EXPECT_FALSE(wrong->Connected());
    EXPECT_EQ(wrong->GetLastPurpose(), "Initialize DB [" + File + "].");
    EXPECT_EQ(wrong->GetLastErrorCode(), SQLITE_NOTADB);
    EXPECT_EQ(Failure(*wrong, [&] { wrong->CheckOpened(nullptr); }).section('|', 2), "Initialize DB [" + File + "].");
    sqlite3 *plain = nullptr;
    ASSERT_EQ(sqlite3_open(File.toUtf8().constData(), &plain), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(plain, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr), SQLITE_NOTADB);
    sqlite3_close(plain);
}

TEST_F(TDBSQLiteServiceTest, a_store_opened_with_an_older_key_is_rekeyed_to_the_first)
{
    OpenStore(Keys({"old"}))->ExecSQL("CREATE TABLE t (a TEXT)");

    const bool withBoth = OpenStore(Keys({"new", "old"}))->Connected();
    const bool withOld = OpenStore(Keys({"old"}))->Connected();
    const TspRef<TDBSQLiteService> withNew = OpenStore(Keys({"new"}));

    EXPECT_TRUE(withBoth);
    EXPECT_FALSE(withOld);
    ASSERT_TRUE(withNew->Connected());
    EXPECT_EQ(withNew->QueryFromSQL("SELECT name FROM sqlite_master")->GetO(0)->GetS("name"), "t");
}
