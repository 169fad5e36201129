#include "OrviLocalResourseDB.h"

#include "OrviException.h"

#include <QtCore/QDateTime>
#include <QtCore/QFileInfo>

#include <sqlite3.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace OrviLocalResourseDB {

constexpr int kBusyTimeoutMs = 5000;
const QString kDateTimeFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz");

QString Message(sqlite3 *ADB)
{
    return ADB ? QString::fromUtf8(sqlite3_errmsg(ADB)) : QStringLiteral("out of memory");
}

// The folder and the file are the user's alone, also when an older run made them open to others.
void MakePrivate(const QString &AFileName)
{
    const QByteArray file = QFile::encodeName(AFileName);
    const QByteArray folder = QFile::encodeName(QFileInfo(AFileName).absolutePath());
    ::chmod(folder.constData(), 0700);
    const int fd = ::open(file.constData(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd >= 0) {
        ::fchmod(fd, 0600);
        ::close(fd);
    }
}

} // namespace OrviLocalResourseDB

TOrviSQLiteQuery::TOrviSQLiteQuery(sqlite3 *ADB, const QString &ASQL) : FDB(ADB)
{
    const QByteArray sql = ASQL.toUtf8();
    sqlite3_mutex_enter(sqlite3_db_mutex(FDB));
    const int rc = sqlite3_prepare_v2(FDB, sql.constData(), int(sql.size()), &FStmt, nullptr);
    const QString message = rc == SQLITE_OK ? QString() : OrviLocalResourseDB::Message(FDB);
    sqlite3_mutex_leave(sqlite3_db_mutex(FDB));
    if (rc != SQLITE_OK)
        throw EOrviException(message);
}

TOrviSQLiteQuery::~TOrviSQLiteQuery()
{
    sqlite3_finalize(FStmt);
}

void TOrviSQLiteQuery::BindText(const char *AName, const QString &AValue)
{
    const QByteArray text = AValue.toUtf8();
    if (sqlite3_bind_text(FStmt, ParamIndex(AName), text.constData(), int(text.size()), SQLITE_TRANSIENT) != SQLITE_OK)
        Raise();
}

void TOrviSQLiteQuery::BindBlob(const char *AName, const QByteArray &AValue)
{
    // A zero-length blob, not NULL: the columns are NOT NULL.
    if (sqlite3_bind_blob64(FStmt, ParamIndex(AName), AValue.constData() ? AValue.constData() : "",
                            sqlite3_uint64(AValue.size()), SQLITE_TRANSIENT) != SQLITE_OK)
        Raise();
}

void TOrviSQLiteQuery::BindInt(const char *AName, std::int64_t AValue)
{
    if (sqlite3_bind_int64(FStmt, ParamIndex(AName), AValue) != SQLITE_OK)
        Raise();
}

bool TOrviSQLiteQuery::Step()
{
    // The connection's mutex spans the step and the message, so another
    // thread's statement cannot replace the message in between.
    sqlite3_mutex_enter(sqlite3_db_mutex(FDB));
    const int rc = sqlite3_step(FStmt);
    const QString message = rc == SQLITE_ROW || rc == SQLITE_DONE ? QString() : OrviLocalResourseDB::Message(FDB);
    sqlite3_mutex_leave(sqlite3_db_mutex(FDB));
    if (!message.isNull())
        throw EOrviException(message);
    return rc == SQLITE_ROW;
}

void TOrviSQLiteQuery::Exec()
{
    while (Step()) {
    }
}

bool TOrviSQLiteQuery::IsNull(const QString &AColumn) const
{
    return sqlite3_column_type(FStmt, ColumnIndex(AColumn)) == SQLITE_NULL;
}

QString TOrviSQLiteQuery::AsString(const QString &AColumn) const
{
    const int column = ColumnIndex(AColumn);
    const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(FStmt, column));
    return QString::fromUtf8(text, sqlite3_column_bytes(FStmt, column));
}

QByteArray TOrviSQLiteQuery::AsBytes(const QString &AColumn) const
{
    const int column = ColumnIndex(AColumn);
    const auto *bytes = static_cast<const char *>(sqlite3_column_blob(FStmt, column));
    return QByteArray(bytes, sqlite3_column_bytes(FStmt, column));
}

std::int64_t TOrviSQLiteQuery::AsInteger(const QString &AColumn) const
{
    return sqlite3_column_int64(FStmt, ColumnIndex(AColumn));
}

int TOrviSQLiteQuery::ParamIndex(const char *AName) const
{
    const int index = sqlite3_bind_parameter_index(FStmt, AName);
    if (index == 0)
        throw EOrviException(QStringLiteral("unknown parameter %1").arg(QLatin1StringView(AName)));
    return index;
}

int TOrviSQLiteQuery::ColumnIndex(const QString &AColumn) const
{
    for (int i = 0, count = sqlite3_column_count(FStmt); i < count; ++i)
        if (AColumn.compare(QString::fromUtf8(sqlite3_column_name(FStmt, i)), Qt::CaseInsensitive) == 0)
            return i;
    throw EOrviException(QStringLiteral("Field '%1' not found").arg(AColumn));
}

void TOrviSQLiteQuery::Raise() const
{
    throw EOrviException(OrviLocalResourseDB::Message(FDB));
}

TOrviLocalResourseSQLiteDB::~TOrviLocalResourseSQLiteDB()
{
    std::lock_guard guard(FLock);
    sqlite3_close_v2(FConn);
}

std::unique_ptr<TOrviSQLiteQuery> TOrviLocalResourseSQLiteDB::CreateQuery(const QString &ASQL)
{
    return std::make_unique<TOrviSQLiteQuery>(FConn, ASQL);
}

QString TOrviLocalResourseSQLiteDB::DateTimeText(const QDateTime &AValue)
{
    return AValue.toString(OrviLocalResourseDB::kDateTimeFormat);
}

QDateTime TOrviLocalResourseSQLiteDB::DateTimeFromText(const QString &AText)
{
    return QDateTime::fromString(AText, OrviLocalResourseDB::kDateTimeFormat);
}

void TOrviLocalResourseSQLiteDB::Open()
{
    const QString fileName = GetDBFileName();
    OrviLocalResourseDB::MakePrivate(fileName);
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX;
    if (sqlite3_open_v2(QFile::encodeName(fileName).constData(), &FConn, flags, nullptr) != SQLITE_OK) {
        const QString message = OrviLocalResourseDB::Message(FConn);
        sqlite3_close_v2(FConn);
        FConn = nullptr;
        throw EOrviException(message);
    }
    sqlite3_busy_timeout(FConn, OrviLocalResourseDB::kBusyTimeoutMs);
    // Write-ahead logging: readers never wait for the writer of another
    // process, and a writer holds its lock only for a short append, so a
    // process writing in a loop cannot starve the others past the time-out.
    ExecSQL(QStringLiteral("PRAGMA journal_mode=WAL"));
    ExecSQL(QStringLiteral("PRAGMA synchronous=NORMAL"));
    QStringList tables;
    const auto query = CreateQuery(QStringLiteral("SELECT name FROM sqlite_master WHERE type='table'"));
    while (query->Step())
        tables << query->AsString(QStringLiteral("name"));
    CreateTables(tables);
}

void TOrviLocalResourseSQLiteDB::ExecSQL(const QString &ASQL)
{
    CreateQuery(ASQL)->Exec();
}
