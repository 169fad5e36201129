#include "NetTestFiles.h"
#include "OrviException.h"
#include "OrviPath.h"
#include "OrviTemporaryResourseDB.h"
#include "OrviWebKernelResourseDB.h"
#include "QuillTest.h"

#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QProcess>

#include <sqlite3.h>

namespace {

const char kWriterFolder[] = "QUILL_TEST_STORE_WRITER";

// The tables of a database file and their statements, read without our code.
QMap<QString, QString> TableStatements(const QString &AFileName)
{
    QMap<QString, QString> tables;
    sqlite3 *db = nullptr;
    sqlite3_open_v2(QFile::encodeName(AFileName).constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt *stmt = nullptr;
    sqlite3_prepare_v2(db, "SELECT name, sql FROM sqlite_master WHERE type='table'", -1, &stmt, nullptr);
    while (sqlite3_step(stmt) == SQLITE_ROW)
        tables.insert(QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0))),
                      QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 1))));
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return tables;
}

QString WithoutSemicolon(const QString &AStatement)
{
    return AStatement.chopped(1);
}

void InsertCacheRow(TOrviLocalResourseSQLiteDB &ADB, const QString &AUrl, const QByteArray &ABody)
{
    const auto query = ADB.CreateQuery(QStringLiteral(
        "INSERT INTO [cacheData] ([url],[etag],[last_modified],[max_age],[file_data],[file_Size],"
        "[file_create_time],[last_used],[use_count]) VALUES (:url,'\"e1\"','lm',60,:data,:size,:created,:used,3)"));
    query->BindText(":url", AUrl);
    query->BindBlob(":data", ABody);
    query->BindInt(":size", ABody.size());
    query->BindText(":created", QStringLiteral("2026-01-02 03:04:05.678"));
    query->BindText(":used", QStringLiteral("2026-01-02 03:04:06.000"));
    query->Exec();
}

} // namespace

TEST(TOrviLocalResourseDB, an_empty_folder_gets_both_private_files_with_the_tables_as_written)
{
    const QString folder = TOrviPath::GetPathObj().GetQuillgridTemporaryFilesPath();

    TOrviWebKernelResourseDB::GetKernelMode(QStringLiteral("http://h/"), 1);
    TOrviTemporaryResourseDBInstance::Instance();

    const QMap<QString, QString> website = TableStatements(folder + "websiteMode.data");
    EXPECT_EQ(website.keys(), QStringList{"websiteMode"});
    EXPECT_EQ(website.value("websiteMode"), WithoutSemicolon(TOrviWebKernelResourseDB::TableStatement));
    const QMap<QString, QString> temporary = TableStatements(folder + "temporaryFile.data");
    EXPECT_EQ(temporary.keys(), (QStringList{"bizTemplate", "cacheData"}));
    EXPECT_EQ(temporary.value("cacheData"), WithoutSemicolon(TOrviTemporaryResourseDB::CacheDataStatement));
    EXPECT_EQ(temporary.value("bizTemplate"), WithoutSemicolon(TOrviTemporaryResourseDB::BizTemplateStatement));
    EXPECT_TRUE(nettest::IsPrivateFolder(folder));
    EXPECT_TRUE(nettest::IsPrivateFile(folder + "websiteMode.data"));
    EXPECT_TRUE(nettest::IsPrivateFile(folder + "temporaryFile.data"));
}

TEST(TOrviLocalResourseDB, a_file_without_biz_template_gains_only_that_table_and_keeps_its_rows)
{
    const QString folder = quilltest::MakeEmptyTempDir(QStringLiteral("older"));
    {
        sqlite3 *db = nullptr;
        sqlite3_open(QFile::encodeName(folder + "temporaryFile.data").constData(), &db);
        sqlite3_exec(db, WithoutSemicolon(TOrviTemporaryResourseDB::CacheDataStatement).toUtf8().constData(), nullptr,
                     nullptr, nullptr);
        sqlite3_close(db);
        TOrviTemporaryResourseDB older(folder);
        InsertCacheRow(older, QStringLiteral("http://h/a.png"), "body");
    }

    TOrviTemporaryResourseDB store(folder);

    EXPECT_EQ(TableStatements(folder + "temporaryFile.data").keys(), (QStringList{"bizTemplate", "cacheData"}));
    TOrviTemporaryResourseData row;
    ASSERT_TRUE(store.GetTemporaryFileQuery(QStringLiteral("http://h/a.png"), row));
    EXPECT_EQ(row.FileData, QByteArray("body"));
}

TEST(TOrviLocalResourseDB, a_folder_that_cannot_hold_the_file_raises_sqlites_message)
{
    const QString folder = quilltest::MakeTempDir(QStringLiteral("blocked"));
    QDir().mkpath(folder + "temporaryFile.data");

    try {
        TOrviTemporaryResourseDB store(folder);
        FAIL() << "opened a folder as a database";
    } catch (const EOrviException &E) {
        EXPECT_FALSE(E.Message().isEmpty());
    }
}

TEST(TOrviWebKernelResourseDB, a_mode_belongs_to_host_and_port)
{
    TOrviWebKernelResourseDB::SetKernelMode(QStringLiteral("http://h:8080/a"), 2);

    EXPECT_EQ(TOrviWebKernelResourseDB::GetKernelMode(QStringLiteral("http://h:8080/b"), 1), 2);
    EXPECT_EQ(TOrviWebKernelResourseDB::GetKernelMode(QStringLiteral("http://h:8081/"), 1), 1);
    TOrviWebKernelResourseDB::SetKernelMode(QStringLiteral("http://h:8080/c?x=1"), 1);
    EXPECT_EQ(TOrviWebKernelResourseDB::GetKernelMode(QStringLiteral("http://h:8080/"), 2), 1);
}

TEST(TOrviTemporaryResourseDB, templates_are_found_by_id_and_version_and_replaced_by_a_newer_one)
{
    TOrviTemporaryResourseDB store(quilltest::MakeEmptyTempDir(QStringLiteral("templates")));
    const QString text = QStringLiteral(R"({"classInfo":{"name":"订单"}})");
    QString data;

    store.SaveBizTemplate("42", QStringLiteral("订单"), text, "3");

    EXPECT_FALSE(store.GetBizTemplate("42", "4", data));
    ASSERT_TRUE(store.GetBizTemplate("42", "3", data));
    EXPECT_EQ(data, text);
    store.SaveBizTemplate("42", QStringLiteral("订单"), QStringLiteral("v4"), "4");
    EXPECT_FALSE(store.GetBizTemplate("42", "3", data));
    EXPECT_TRUE(store.GetBizTemplate("42", "4", data));
    EXPECT_EQ(data, QStringLiteral("v4"));
    const auto count = store.CreateQuery(QStringLiteral("SELECT count(*) AS n FROM [bizTemplate]"));
    ASSERT_TRUE(count->Step());
    EXPECT_EQ(count->AsInteger("n"), 1);
    store.SaveBizTemplate("7", QStringLiteral("空"), QString(), "1");
    EXPECT_FALSE(store.GetBizTemplate("7", "1", data));
}

TEST(TOrviTemporaryResourseDB, a_cache_row_is_copied_out_and_deleted_by_address)
{
    TOrviTemporaryResourseDB store(quilltest::MakeTempDir(QStringLiteral("cache")));
    InsertCacheRow(store, QStringLiteral("http://h/p?t=1"), QByteArray("\0\1body", 6));
    TOrviTemporaryResourseData row;

    ASSERT_TRUE(store.GetTemporaryFileQuery(QStringLiteral("http://h/p?t=1"), row));

    EXPECT_EQ(row.Url, QStringLiteral("http://h/p?t=1"));
    EXPECT_EQ(row.ETag, QStringLiteral("\"e1\""));
    EXPECT_EQ(row.LastModified, QStringLiteral("lm"));
    EXPECT_EQ(row.MaxAge, 60);
    EXPECT_EQ(row.FileData, QByteArray("\0\1body", 6));
    EXPECT_EQ(row.FileSize, 6);
    EXPECT_EQ(TOrviLocalResourseSQLiteDB::DateTimeText(row.FileCreateTime), QStringLiteral("2026-01-02 03:04:05.678"));
    EXPECT_EQ(row.UseCount, 3);
    // Nothing stays open: a writer gets the file at once.
    store.DelTemporaryFile(QStringLiteral("http://h/p?t=1"));
    EXPECT_FALSE(store.GetTemporaryFileQuery(QStringLiteral("http://h/p?t=1"), row));
}

TEST(TOrviTemporaryResourseDBPeer, DISABLED_writer)
{
    // Another process of the client saving templates into the same file.
    TOrviTemporaryResourseDB store(qEnvironmentVariable(kWriterFolder));
    for (int i = 0; i < 400; ++i)
        store.SaveBizTemplate(QStringLiteral("peer%1").arg(i % 20), QStringLiteral("p"), QStringLiteral("x").repeated(500),
                              QString::number(i));
}

TEST(TOrviTemporaryResourseDB, two_processes_writing_at_once_wait_for_each_other)
{
    const QString folder = quilltest::MakeTempDir(QStringLiteral("shared"));
    TOrviTemporaryResourseDB store(folder);
    QProcess writer;
    auto environment = QProcessEnvironment::systemEnvironment();
    environment.insert(kWriterFolder, folder);
    writer.setProcessEnvironment(environment);
    writer.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    writer.start(QCoreApplication::applicationFilePath(),
                 {"--gtest_also_run_disabled_tests", "--gtest_filter=TOrviTemporaryResourseDBPeer.DISABLED_writer"});
    ASSERT_TRUE(writer.waitForStarted());

    QString data;
    bool running = true;
    for (int i = 0; running || i < 50; ++i) {
        running = running && !writer.waitForFinished(0);
        ASSERT_NO_THROW(store.SaveBizTemplate(QStringLiteral("own%1").arg(i % 20), "o", QStringLiteral("y"),
                                              QString::number(i)));
        ASSERT_NO_THROW(store.GetBizTemplate(QStringLiteral("peer1"), "1", data));
        ASSERT_NO_THROW(InsertCacheRow(store, QStringLiteral("http://h/%1").arg(i), "b"));
        ASSERT_NO_THROW(store.DelTemporaryFile(QStringLiteral("http://h/%1").arg(i)));
    }

    EXPECT_EQ(writer.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(writer.exitCode(), 0);
    EXPECT_TRUE(store.GetBizTemplate(QStringLiteral("peer19"), "399", data));
}
