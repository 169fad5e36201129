#pragma once
// The client's small local SQLite databases in its temporary-files folder.
// Every process of the client opens the same files: the connection is made
// in full-mutex mode (any thread may use it) and waits up to 5 s for another
// process's lock before a statement fails. The folder is private to the user
// (0700) and each file 0600 (the write-ahead log beside it takes the
// file's mode): they hold page bodies and addresses with tokens.
//
// A subclass names its file and creates its missing tables. Statements take
// their values only as bound parameters; DATETIME columns hold
// "yyyy-MM-dd HH:mm:ss.zzz" texts. Failures raise EOrviException with
// SQLite's message.

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <cstdint>
#include <memory>
#include <mutex>

QT_BEGIN_NAMESPACE
class QDateTime;
QT_END_NAMESPACE

struct sqlite3;
struct sqlite3_stmt;

// One prepared statement; finalised when it goes. Step and the column
// readers belong to one thread at a time.
class TOrviSQLiteQuery
{
public:
    TOrviSQLiteQuery(sqlite3 *ADB, const QString &ASQL);
    ~TOrviSQLiteQuery();
    TOrviSQLiteQuery(const TOrviSQLiteQuery &) = delete;
    TOrviSQLiteQuery &operator=(const TOrviSQLiteQuery &) = delete;

    // AName with its ":"; an unknown name raises.
    void BindText(const char *AName, const QString &AValue);
    void BindBlob(const char *AName, const QByteArray &AValue);
    void BindInt(const char *AName, std::int64_t AValue);

    // True while a row is there; false when the statement is done.
    bool Step();
    // Runs a statement that returns no rows.
    void Exec();

    // The current row's column by name (case-insensitive); a missing column raises.
    bool IsNull(const QString &AColumn) const;
    QString AsString(const QString &AColumn) const;
    QByteArray AsBytes(const QString &AColumn) const;
    std::int64_t AsInteger(const QString &AColumn) const;

private:
    int ParamIndex(const char *AName) const;
    int ColumnIndex(const QString &AColumn) const;
    [[noreturn]] void Raise() const;

    sqlite3 *FDB;
    sqlite3_stmt *FStmt = nullptr;
};

class TOrviLocalResourseSQLiteDB
{
public:
    virtual ~TOrviLocalResourseSQLiteDB();
    TOrviLocalResourseSQLiteDB(const TOrviLocalResourseSQLiteDB &) = delete;
    TOrviLocalResourseSQLiteDB &operator=(const TOrviLocalResourseSQLiteDB &) = delete;

    // A new statement on the connection; the caller owns it.
    std::unique_ptr<TOrviSQLiteQuery> CreateQuery(const QString &ASQL);

    // The date-time text of the DATETIME columns.
    static QString DateTimeText(const QDateTime &AValue);
    static QDateTime DateTimeFromText(const QString &AText);

protected:
    TOrviLocalResourseSQLiteDB() = default;
    // Opens the file (creating it) and creates the tables it lacks; the
    // subclass calls it from its constructor.
    void Open();
    virtual void CreateTables(const QStringList &AExisting) = 0;
    virtual QString GetDBFileName() const = 0;

    void ExecSQL(const QString &ASQL);

    std::recursive_mutex FLock;

private:
    sqlite3 *FConn = nullptr;
};
