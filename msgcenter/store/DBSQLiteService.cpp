/*
 * Keeps records in an encrypted SQLite file and trades them as JSON-like data objects. The
 * constructor opens the file, trying the given keys in turn, and lets the support object set up
 * its tables. Writes turn each record into SQL text: names are checked, a Build method renders the
 * statement, and RunStatements or RunUpserts executes it under the lock. Reads go through Select,
 * which converts each row by the declared types of its columns. Exec and Select take no lock
 * themselves; the public methods do so before they get there. SQLite failures are raised through
 * RaiseSqlite.
 */
#include "DBSQLiteService.h"

#include "OrviLocked.h"
#include "spCustomDataObject.h"
#include "spException.h"
#include "spJsonObject.h"

#include <QtCore/QDateTime>
#include <QtCore/QFile>
#include <QtCore/QRegularExpression>

#include <vector>

#include <fcntl.h>
#include <unistd.h>

// Must stand before the include: the header declares sqlite3_key and sqlite3_rekey only when this
// is defined.
#define SQLITE_HAS_CODEC 1
#include <sqlcipher/sqlite3.h>

namespace {

// A prepared statement, finalised when it goes.
class TDBStatement
{
public:
    TDBStatement() = default;
    // Finalising a null statement does nothing, so a failed prepare needs no special case.
    ~TDBStatement() { sqlite3_finalize(FStmt); }
    TDBStatement(const TDBStatement &) = delete;
    TDBStatement &operator=(const TDBStatement &) = delete;

    sqlite3_stmt **Out() { return &FStmt; }
    sqlite3_stmt *get() const { return FStmt; }

private:
    sqlite3_stmt *FStmt = nullptr;
};

// Collects the terms of one record's statements. Fields named in the key
// list (every field when there is none) form the conditions; the others
// form the SET part. Fields without a literal are left out of everything.
class TDBRecordTerms final : public TspInterfacedObject, public IDataObjEnumerator
{
public:
    enum class TKeys { AllFields, Listed };

    TDBRecordTerms(IDataObject *ARecord, TKeys AKeys, QStringList AKeyFields = {})
        : FKeys(AKeys), FKeyFields(std::move(AKeyFields))
    {
        // The lists are filled during construction, so the object can be read as soon as it
        // exists.
        if (ARecord)
            ARecord->EnumData(this);
    }

    void EnumItem(const QString &AName, IDataSupport *AData, bool &) override
    {
        const std::optional<QString> literal = TDBSQLiteService::RenderSqlLiteral(AData);
        if (!literal)
            return;
        // Only the first bad name is kept, and collecting goes on. CheckNames reports it before
        // any statement is run.
        if (BadName.isNull() && !TDBSQLiteService::IsSqlName(AName))
            BadName = AName;
        // With "ID" as the listed key, a record of ID "1" and title "it's" gives the condition ID
        // = '1' and the set term title = 'it''s'. Columns and Values get both fields, in the same
        // order, for the INSERT.
        const QString term = AName + QStringLiteral(" = ") + *literal;
        Columns.append(AName);
        Values.append(*literal);
        if (FKeys == TKeys::AllFields || FKeyFields.contains(AName))
            Conditions.append(term);
        else
            Sets.append(term);
    }

    QStringList Columns;
    QStringList Values;
    QStringList Conditions;
    QStringList Sets;
    QString BadName;

private:
    TKeys FKeys;
    QStringList FKeyFields;
};

// Drops empty names, so a list holding only empty strings counts as no key at all.
QStringList KeyFieldsOf(const QStringList &AKeyFields)
{
    QStringList keys;
    for (const QString &key : AKeyFields)
        if (!key.isEmpty())
            keys.append(key);
    return keys;
}

// An array of records, or the "dataSet" array of an object.
TspRef<IDataArray> RecordsOf(IDataSupport *ARecords)
{
    if (!ARecords)
        return nullptr;
    if (ARecords->GetDataType() == dtArray)
        return ARecords->AsArray();
    if (ARecords->GetDataType() == dtObject)
        return ARecords->AsObject()->GetA(QStringLiteral("dataSet"));
    return nullptr;
}

// Items that are not objects are skipped, and null or unsuitable input gives an empty list, so the
// callers then simply run nothing.
std::vector<TspRef<IDataObject>> RecordObjects(IDataSupport *ARecords)
{
    std::vector<TspRef<IDataObject>> records;
    const TspRef<IDataArray> array = RecordsOf(ARecords);
    for (int i = 0; array && i < array->Length(); ++i)
        if (const TspDataRef item = array->GetItem(i); item && item->GetDataType() == dtObject)
            records.push_back(item->AsObject());
    return records;
}

// Parameters are bound by position, and SQLite counts them from 1. Types without a case of their
// own are bound as their text.
void BindParams(sqlite3_stmt *AStmt, const TDBParams &AParams)
{
    for (int i = 0; i < AParams.size(); ++i) {
        const QVariant &value = AParams[i];
        const int index = i + 1;
        switch (value.isNull() ? QMetaType::UnknownType : value.typeId()) {
        case QMetaType::UnknownType:
            sqlite3_bind_null(AStmt, index);
            break;
        case QMetaType::Bool:
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
            sqlite3_bind_int64(AStmt, index, value.toLongLong());
            break;
        case QMetaType::Double:
            sqlite3_bind_double(AStmt, index, value.toDouble());
            break;
        default: {
            const QByteArray text = value.toString().toUtf8();
            // SQLITE_TRANSIENT makes SQLite copy the bytes, which is needed because text is gone
            // before the statement is stepped.
            sqlite3_bind_text(AStmt, index, text.constData(), int(text.size()), SQLITE_TRANSIENT);
        }
        }
    }
}

enum class TDBFieldKind { DateTime, Date, Time, Integer, Text, Float, Boolean, ByStorage, Other };

// The field's kind by its declared type; longer names are tested first.
TDBFieldKind FieldKindOf(const char *ADeclType)
{
    // Expressions such as count(*) have no declared type; their values are read by how each one is
    // stored.
    if (!ADeclType || !*ADeclType)
        return TDBFieldKind::ByStorage;
    const QByteArray type = QByteArray(ADeclType).toUpper();
    // The first name contained in the type wins, so the order matters: DATETIME also contains DATE
    // and TIME, and TIMESTAMP contains TIME. VARCHAR(20) is found through CHAR and BIGINT through
    // INT; BLOB matches nothing and becomes Other.
    static const std::pair<const char *, TDBFieldKind> kinds[] = {
        {"DATETIME", TDBFieldKind::DateTime}, {"TIMESTAMP", TDBFieldKind::DateTime}, {"DATE", TDBFieldKind::Date},
        {"TIME", TDBFieldKind::Time},         {"INT", TDBFieldKind::Integer},        {"CHAR", TDBFieldKind::Text},
        {"TEXT", TDBFieldKind::Text},         {"CLOB", TDBFieldKind::Text},          {"REAL", TDBFieldKind::Float},
        {"FLOA", TDBFieldKind::Float},        {"DOUB", TDBFieldKind::Float},         {"BOOL", TDBFieldKind::Boolean},
    };
    for (const auto &[name, kind] : kinds)
        if (type.contains(name))
            return kind;
    return TDBFieldKind::Other;
}

QString ColumnText(sqlite3_stmt *AStmt, int AColumn)
{
    // The text is fetched before its length is asked for: sqlite3_column_text may convert the
    // value to UTF-8, and the byte count must be that of the converted text.
    const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(AStmt, AColumn));
    return QString::fromUtf8(text, sqlite3_column_bytes(AStmt, AColumn));
}

// A stored date or time text read back; invalid when it is none.
QDateTime StoredDateTime(const QString &AText)
{
    for (const char *format : {"yyyy-MM-dd hh:mm:ss.zzz", "yyyy-MM-dd hh:mm:ss", "yyyy-MM-ddThh:mm:ss.zzz",
                               "yyyy-MM-ddThh:mm:ss", "yyyy-MM-dd"}) {
        const QDateTime value = QDateTime::fromString(AText, QLatin1String(format));
        if (value.isValid())
            return value;
    }
    // A time alone is placed on 1899-12-30, day zero of Delphi's date type, so "10:05:00" in a
    // DATETIME column reads as 1899-12-30 10:05:00.000.
    const QTime time = QTime::fromString(AText, QStringLiteral("hh:mm:ss"));
    return time.isValid() ? QDateTime(QDate(1899, 12, 30), time) : QDateTime();
}

// Whether AText already has the shape of AFormat's output (digits where it
// has letters), as every time the store writes does.
bool HasDateTimeShape(const QString &AText, QLatin1String AFormat)
{
    // "2024-05-15 08:30:12.345" has the 23 characters of the full format and is taken over
    // unparsed. "2024-05-15 08:30:12" has only 19, so it is parsed and written again with ".000".
    if (AText.size() != AFormat.size())
        return false;
    for (qsizetype i = 0; i < AText.size(); ++i) {
        const bool digit = AText[i].isDigit();
        if (QChar(AFormat[i]).isLetter() ? !digit : AText[i] != QChar(AFormat[i]))
            return false;
    }
    return true;
}

void SetDateTimeField(IDataObject *ARow, const QString &AName, const QString &AText, const char *AFormat)
{
    if (HasDateTimeShape(AText, QLatin1String(AFormat)))
        return ARow->SetS(AName, AText);
    const QDateTime value = StoredDateTime(AText);
    // Text that is no date or time leaves the field out of the row, as NULL does.
    if (value.isValid())
        ARow->SetS(AName, value.toString(QLatin1String(AFormat)));
}

void SetByStorage(IDataObject *ARow, const QString &AName, sqlite3_stmt *AStmt, int AColumn)
{
    switch (sqlite3_column_type(AStmt, AColumn)) {
    case SQLITE_INTEGER:
        ARow->SetI(AName, sqlite3_column_int64(AStmt, AColumn));
        break;
    case SQLITE_FLOAT:
        ARow->SetD(AName, sqlite3_column_double(AStmt, AColumn));
        break;
    case SQLITE_TEXT:
        ARow->SetS(AName, ColumnText(AStmt, AColumn));
        break;
    // Blobs are left out.
    default:
        break;
    }
}

// How the fields of a statement's rows are read: names and kinds, found once per statement.
struct TDBColumn
{
    QString Name;
    TDBFieldKind Kind;
};

// Both lists are indexed by column number, so a column of any kind keeps its place here, even one
// that FieldToValue will skip.
std::vector<TDBColumn> ColumnsOf(sqlite3_stmt *AStmt)
{
    std::vector<TDBColumn> columns;
    for (int i = 0; i < sqlite3_column_count(AStmt); ++i)
        columns.push_back({QString::fromUtf8(sqlite3_column_name(AStmt, i)),
                           FieldKindOf(sqlite3_column_decltype(AStmt, i))});
    return columns;
}

// One field of the current row into ARow, by its declared type; NULL
// values and other types are left out.
void FieldToValue(IDataObject *ARow, sqlite3_stmt *AStmt, int AColumn, const TDBColumn &AField)
{
    // Asked before any value is read, because SQLite leaves the column type undefined once a read
    // has converted the value.
    if (sqlite3_column_type(AStmt, AColumn) == SQLITE_NULL)
        return;
    const QString &name = AField.Name;
    switch (AField.Kind) {
    case TDBFieldKind::DateTime:
        return SetDateTimeField(ARow, name, ColumnText(AStmt, AColumn), "yyyy-MM-dd hh:mm:ss.zzz");
    case TDBFieldKind::Date:
        return SetDateTimeField(ARow, name, ColumnText(AStmt, AColumn), "yyyy-MM-dd");
    case TDBFieldKind::Time:
        return SetDateTimeField(ARow, name, ColumnText(AStmt, AColumn), "hh:mm:ss");
    case TDBFieldKind::Integer:
        return ARow->SetI(name, sqlite3_column_int64(AStmt, AColumn));
    case TDBFieldKind::Text:
        return ARow->SetS(name, ColumnText(AStmt, AColumn));
    case TDBFieldKind::Float:
        return ARow->SetD(name, sqlite3_column_double(AStmt, AColumn));
    case TDBFieldKind::Boolean:
        return ARow->SetB(name, sqlite3_column_int64(AStmt, AColumn) != 0);
    case TDBFieldKind::ByStorage:
        return SetByStorage(ARow, name, AStmt, AColumn);
    case TDBFieldKind::Other:
        return;
    }
}

QString InitializePurpose(const QString &AFileName)
{
    return QStringLiteral("Initialize DB [") + AFileName + QStringLiteral("].");
}

// Each prefix opens a bracket that Purpose closes. What stands between is a table name or the SQL
// text, depending on the caller.
const QString kAddRecords = QStringLiteral("SQLite add records [");
const QString kDeleteRecords = QStringLiteral("SQLite delete records [");
const QString kUpdateRecords = QStringLiteral("SQLite update records [");
const QString kEditRecords = QStringLiteral("SQLite edit records [");
const QString kAddRecord = QStringLiteral("SQLite add record [");
const QString kDeleteRecord = QStringLiteral("SQLite delete record [");
const QString kUpdateRecord = QStringLiteral("SQLite update record [");
const QString kExecute = QStringLiteral("SQLite execute [");
const QString kQueryFrom = QStringLiteral("SQLite query from [");
const QString kQuery = QStringLiteral("SQLite query[");
const QString kDeleteTable = QStringLiteral("SQLite delete table [");

QString Purpose(const QString &APrefix, const QString &AText)
{
    return APrefix + AText + QStringLiteral("].");
}

} // namespace

// A failed open does not throw out of here: the object is left without a connection, and the error
// is kept for CheckOpened to report. Whoever creates the service has to call that before relying
// on it.
TDBSQLiteService::TDBSQLiteService(const QString &AFileName, IDBSupport *ASupport, const TDBKeys &AKeys)
{
    const QString purpose = InitializePurpose(AFileName);
    try {
        Open(AFileName, ASupport, AKeys, purpose);
    } catch (const spException &) {
        CloseConnection();
    } catch (const std::exception &E) {
        CloseConnection();
        SetLastError(1, QString::fromUtf8(E.what()), purpose);
    }
}

TDBSQLiteService::~TDBSQLiteService()
{
    TOrviLocked locked(*this);
    CloseConnection();
}

void TDBSQLiteService::CheckOpened(IDBSupport *ASupport)
{
    if (Connected())
        return;
    // A support object that also takes errors gets the failure as a call; without one, or with a
    // null ASupport, it is raised as an exception.
    if (auto *receiver = dynamic_cast<IErrorSupport *>(ASupport))
        receiver->OnError(this, GetLastErrorCode(), GetLastErrorMsg());
    else
        RaiseSpException(this, GetLastErrorCode(), GetLastErrorMsg());
}

void TDBSQLiteService::Open(const QString &AFileName, IDBSupport *ASupport, const TDBKeys &AKeys,
                            const QString &APurpose)
{
    // Read before the file is made below, since afterwards it always exists. The flag also tells
    // TryKey to set up a new database.
    const bool create = !QFile::exists(AFileName);
    if (create) {
        // Readable by the user alone, as are the journal files SQLite makes beside it.
        const int file = ::open(QFile::encodeName(AFileName).constData(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0600);
        if (file >= 0)
            ::close(file);
    }
    // Ends as the index of the key that fitted. With two keys and a file still under the second,
    // the first attempt fails, used becomes 1, and the file is re-encrypted with Keys[0] so that
    // the next open fits at once.
    std::size_t used = 0;
    while (used < AKeys.Keys.size() && !TryKey(AFileName, AKeys.Keys[used], create, APurpose))
        ++used;
    // No connection means that no key fitted or that none was given.
    if (!FConn)
        RaiseLastError(SQLITE_NOTADB, QStringLiteral("file is encrypted or is not a database"), APurpose);
    if (used > 0 && sqlite3_rekey(FConn, AKeys.Keys[0].constData(), int(AKeys.Keys[0].size())) != SQLITE_OK)
        RaiseSqlite(APurpose);
    Exec(QStringLiteral("PRAGMA journal_mode = WAL"), {}, APurpose);
    Exec(QStringLiteral("PRAGMA synchronous = NORMAL"), {}, APurpose);
    // Every page read is decrypted: a cache of 16 MiB keeps a busy account's
    // working set decrypted once.
    Exec(QStringLiteral("PRAGMA cache_size = -16384"), {}, APurpose);
    if (ASupport) {
        const TspRef<IDataArray> rows =
            Select(QStringLiteral("SELECT name FROM sqlite_master where type='table' order by name"), {}, APurpose);
        QStringList names;
        const TspRef<IDataArray> values = GetField(rows.get(), QStringLiteral("name"));
        for (int i = 0; values && i < values->Length(); ++i)
            names.append(values->GetS(i));
        ASupport->InitTables(this, names);
    }
}

// Opens the file with AKey; false, with no connection, when the key does not fit.
bool TDBSQLiteService::TryKey(const QString &AFileName, const QByteArray &AKey, bool ACreate, const QString &APurpose)
{
    // Without the create flag, a file that has vanished in the meantime is an error and not
    // silently replaced by an empty database.
    const int flags = SQLITE_OPEN_READWRITE | (ACreate ? SQLITE_OPEN_CREATE : 0);
    if (sqlite3_open_v2(AFileName.toUtf8().constData(), &FConn, flags, nullptr) != SQLITE_OK)
        RaiseSqlite(APurpose);
    // This only sets the key and does not tell whether it is right; that shows at the first read,
    // the probe below.
    if (sqlite3_key(FConn, AKey.constData(), int(AKey.size())) != SQLITE_OK)
        RaiseSqlite(APurpose);
    // The encoding can be chosen only while the database is still empty, so this comes before any
    // table is made.
    if (ACreate)
        Exec(QStringLiteral("PRAGMA encoding = 'UTF-8'"), {}, APurpose);
    const int probe = sqlite3_exec(FConn, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
    if (probe == SQLITE_OK)
        return true;
    // Only SQLITE_NOTADB means a wrong key. Any other failure, such as a locked file, is raised at
    // once instead of moving on to the next key.
    if (probe != SQLITE_NOTADB)
        RaiseSqlite(APurpose);
    CloseConnection();
    return false;
}

void TDBSQLiteService::CloseConnection()
{
    // FConn is cleared in the same step, so closing twice is harmless and later calls report that
    // the database is not open.
    sqlite3_close_v2(std::exchange(FConn, nullptr));
}

// All records are checked and rendered before the first statement runs, so a bad name in the last
// record stops the whole call with nothing written. Records without a usable field are skipped.
void TDBSQLiteService::AddRecords(const QString &ATable, IDataSupport *ARecords)
{
    QStringList statements;
    for (const TspRef<IDataObject> &record : RecordObjects(ARecords)) {
        CheckNames(ATable, record.get(), Purpose(kAddRecords, ATable));
        if (const QString sql = BuildInsertSql(ATable, record.get()); !sql.isEmpty())
            statements.append(sql);
    }
    RunStatements(statements, kAddRecords);
}

// Each record is a pattern: rows are deleted that equal it in all its rendered fields, so ID "1"
// alone deletes by ID only.
void TDBSQLiteService::DeleteRecords(const QString &ATable, IDataSupport *ARecords)
{
    QStringList statements;
    for (const TspRef<IDataObject> &record : RecordObjects(ARecords)) {
        CheckNames(ATable, record.get(), Purpose(kDeleteRecords, ATable));
        if (const QString sql = BuildDeleteSql(ATable, record.get()); !sql.isEmpty())
            statements.append(sql);
    }
    RunStatements(statements, kDeleteRecords);
}

void TDBSQLiteService::UpdateRecords(const QString &ATable, IDataSupport *ARecords, const QStringList &AKeyFields)
{
    // Without a key there is no condition to find rows by, so nothing is done, and the names are
    // not checked either.
    if (KeyFieldsOf(AKeyFields).isEmpty())
        return;
    QStringList statements;
    for (const TspRef<IDataObject> &record : RecordObjects(ARecords)) {
        CheckNames(ATable, record.get(), Purpose(kUpdateRecords, ATable));
        if (const QString sql = BuildUpdateSql(ATable, record.get(), AKeyFields); !sql.isEmpty())
            statements.append(sql);
    }
    RunStatements(statements, kUpdateRecords);
}

void TDBSQLiteService::UpdateOrAndRecords(const QString &ATable, IDataSupport *ARecords,
                                          const QStringList &AKeyFields)
{
    if (KeyFieldsOf(AKeyFields).isEmpty())
        return;
    std::vector<TUpsertSql> upserts;
    for (const TspRef<IDataObject> &record : RecordObjects(ARecords)) {
        // The key fields are passed along because the first of them stands in the probe statement
        // by name, whether or not the record has it.
        CheckNames(ATable, record.get(), Purpose(kEditRecords, ATable), AKeyFields);
        if (auto upsert = BuildUpsertSql(ATable, record.get(), AKeyFields))
            upserts.push_back(std::move(*upsert));
    }
    RunUpserts(upserts);
}

void TDBSQLiteService::AddRecord(const QString &ATable, IDataObject *ARecord)
{
    CheckNames(ATable, ARecord, Purpose(kAddRecord, ATable));
    if (const QString sql = BuildInsertSql(ATable, ARecord); !sql.isEmpty())
        RunStatements({sql}, kAddRecord);
}

void TDBSQLiteService::DeleteRecord(const QString &ATable, IDataObject *ARecord)
{
    CheckNames(ATable, ARecord, Purpose(kDeleteRecord, ATable));
    if (const QString sql = BuildDeleteSql(ATable, ARecord); !sql.isEmpty())
        RunStatements({sql}, kDeleteRecord);
}

void TDBSQLiteService::UpdateRecord(const QString &ATable, IDataObject *ARecord, const QStringList &AKeyFields)
{
    // With no key fields BuildUpdateSql returns an empty text and nothing runs, but unlike in
    // UpdateRecords the names are still checked first.
    CheckNames(ATable, ARecord, Purpose(kUpdateRecord, ATable));
    if (const QString sql = BuildUpdateSql(ATable, ARecord, AKeyFields); !sql.isEmpty())
        RunStatements({sql}, kUpdateRecord);
}

void TDBSQLiteService::UpdateOrAndRecord(const QString &ATable, IDataObject *ARecord, const QStringList &AKeyFields)
{
    CheckNames(ATable, ARecord, Purpose(kEditRecords, ATable), AKeyFields);
    if (auto upsert = BuildUpsertSql(ATable, ARecord, AKeyFields))
        RunUpserts({std::move(*upsert)});
}

void TDBSQLiteService::CreateTable(const QString &ASQL)
{
    ExecSQL(ASQL);
}

void TDBSQLiteService::DeleteTable(const QString &ATable)
{
    const QString purpose = Purpose(kDeleteTable, ATable);
    // A table name cannot be bound as a parameter and goes into the SQL as it is, so it has to
    // pass the check first.
    CheckNames(ATable, nullptr, purpose);
    TOrviLocked locked(*this);
    Exec(QStringLiteral("DROP TABLE ") + ATable, {}, purpose);
}

void TDBSQLiteService::ExecSQL(const QString &ASQL, const TDBParams &AParams)
{
    TOrviLocked locked(*this);
    ExecSQLUnlocked(ASQL, AParams);
}

void TDBSQLiteService::ExecSQLEx(const QString &AProbeSQL, const QString &ASQLNotExists, const QString &ASQLExists)
{
    // One lock covers both the probe and the statement chosen by it, so no other user of the lock
    // can change the answer in between.
    TOrviLocked locked(*this);
    ExecSQLExUnlocked(AProbeSQL, ASQLNotExists, ASQLExists);
}

TspRef<IDataArray> TDBSQLiteService::Query(const QString &ATable, IDataObject *ACondition)
{
    // Every rendered field must match; a null or empty condition selects the whole table.
    const TDBRecordTerms terms(ACondition, TDBRecordTerms::TKeys::AllFields);
    QString sql = QStringLiteral("SELECT * FROM ") + ATable;
    if (!terms.Conditions.isEmpty())
        sql += QStringLiteral(" WHERE ") + terms.Conditions.join(QStringLiteral(" AND "));
    const QString purpose = Purpose(kQuery, sql);
    // The SQL is already built here because the purpose quotes it, but it does not run until the
    // names have passed.
    CheckNames(ATable, ACondition, purpose);
    TOrviLocked locked(*this);
    return Select(sql, {}, purpose);
}

TspRef<IDataArray> TDBSQLiteService::QueryFromSQL(const QString &ASQL, const TDBParams &AParams)
{
    TOrviLocked locked(*this);
    return QueryFromSQLUnlocked(ASQL, AParams);
}

// The Unlocked methods are for callers that already hold the lock, as the methods above do when
// they call them.
void TDBSQLiteService::ExecSQLUnlocked(const QString &ASQL, const TDBParams &AParams)
{
    Exec(ASQL, AParams, Purpose(kExecute, ASQL));
}

void TDBSQLiteService::ExecSQLExUnlocked(const QString &AProbeSQL, const QString &ASQLNotExists,
                                         const QString &ASQLExists)
{
    const bool exists = HasRow(AProbeSQL, Purpose(kExecute, AProbeSQL));
    ExecSQLUnlocked(exists ? ASQLExists : ASQLNotExists);
}

// Null means there was no result set: empty SQL, or a statement that returns no columns. A query
// that finds nothing gives an empty array.
TspRef<IDataArray> TDBSQLiteService::QueryFromSQLUnlocked(const QString &ASQL, const TDBParams &AParams)
{
    if (ASQL.isEmpty())
        return nullptr;
    return Select(ASQL, AParams, Purpose(kQueryFrom, ASQL));
}

QString TDBSQLiteService::BuildInsertSql(const QString &ATable, IDataObject *ARecord)
{
    const TDBRecordTerms terms(ARecord, TDBRecordTerms::TKeys::AllFields);
    if (terms.Columns.isEmpty())
        return {};
    const QString comma = QStringLiteral(", ");
    // All three texts go into one arg call, which replaces the markers in a single pass. With
    // chained calls, a "%2" inside a stored value would be taken for a marker.
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3);")
        .arg(ATable, terms.Columns.join(comma), terms.Values.join(comma));
}

QString TDBSQLiteService::BuildDeleteSql(const QString &ATable, IDataObject *ARecord)
{
    const TDBRecordTerms terms(ARecord, TDBRecordTerms::TKeys::AllFields);
    // A record without usable fields gives no statement, so a DELETE without a WHERE, which would
    // empty the table, cannot arise.
    if (terms.Conditions.isEmpty())
        return {};
    return QStringLiteral("DELETE FROM %1 WHERE %2;").arg(ATable, terms.Conditions.join(QStringLiteral(" AND ")));
}

QString TDBSQLiteService::BuildUpdateSql(const QString &ATable, IDataObject *ARecord, const QStringList &AKeyFields)
{
    const TDBRecordTerms terms(ARecord, TDBRecordTerms::TKeys::Listed, KeyFieldsOf(AKeyFields));
    // Without anything to set the statement would not even parse.
    if (terms.Conditions.isEmpty() || terms.Sets.isEmpty())
        return {};
    return QStringLiteral("UPDATE %1 SET %2 WHERE %3;")
        .arg(ATable, terms.Sets.join(QStringLiteral(", ")), terms.Conditions.join(QStringLiteral(" AND ")));
}

std::optional<TDBSQLiteService::TUpsertSql> TDBSQLiteService::BuildUpsertSql(const QString &ATable,
                                                                           IDataObject *ARecord,
                                                                           const QStringList &AKeyFields)
{
    const QStringList keys = KeyFieldsOf(AKeyFields);
    const TDBRecordTerms terms(ARecord, TDBRecordTerms::TKeys::Listed, keys);
    // The first key is the probe's column: a name, never a piece of SQL.
    if (keys.isEmpty() || !IsSqlName(keys.first()) || terms.Conditions.isEmpty())
        return std::nullopt;
    const QString conditions = terms.Conditions.join(QStringLiteral(" AND "));
    // For key ID and a record of ID "1" and title "t", the probe selects ID where ID = '1', the
    // insert writes both fields, and the update sets only the title. A record made of key fields
    // alone has an empty update, so an existing row stays as it is.
    return TUpsertSql{QStringLiteral("SELECT %1 FROM %2 WHERE %3;").arg(keys.first(), ATable, conditions),
                      BuildInsertSql(ATable, ARecord), BuildUpdateSql(ATable, ARecord, keys)};
}

// Null and text become NULL and a quoted literal with inner quotes doubled, booleans become 1 or
// 0, and numbers stand as their text. Anything else, such as a nested object or array, has no
// literal, and its field is dropped from the statement.
std::optional<QString> TDBSQLiteService::RenderSqlLiteral(IDataSupport *AValue)
{
    if (!AValue)
        return QStringLiteral("NULL");
    switch (AValue->GetDataType()) {
    case dtNull:
        return QStringLiteral("NULL");
    case dtString: {
        QString text = AValue->AsString();
        return QLatin1Char('\'') + text.replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
    }
    case dtBoolean:
        return AValue->AsBoolean() ? QStringLiteral("1") : QStringLiteral("0");
    case dtFloat:
    case dtCurrency:
    case dtInteger:
        return AValue->AsString();
    default:
        return std::nullopt;
    }
}

bool TDBSQLiteService::IsSqlName(const QString &AName)
{
    // \z matches only at the very end, whereas $ would also accept a name followed by a line
    // break.
    static const QRegularExpression name(QStringLiteral("\\A[A-Za-z_][A-Za-z0-9_]*\\z"));
    return name.match(AName).hasMatch();
}

TspRef<IDataArray> TDBSQLiteService::GetField(IDataArray *ARows, const QString &AField)
{
    if (!ARows || AField.isEmpty())
        return nullptr;
    const TspRef<IDataArray> values = TspJsonSupport::CreateArray();
    // Rows that are not objects add no value, so an index in the result need not match the index
    // in ARows.
    for (int i = 0; i < ARows->Length(); ++i)
        if (const TspDataRef row = ARows->GetItem(i); row && row->GetDataType() == dtObject)
            values->Add(row->AsObject()->GetData(AField));
    return values;
}

QString TDBSQLiteService::GetFireDACError(const QString &AText)
{
    QString text = AText;
    // "[A][B]text" becomes "text". Brackets further inside the message stay, and so does an
    // opening one that is never closed.
    while (text.startsWith(QLatin1Char('['))) {
        const qsizetype close = text.indexOf(QLatin1Char(']'));
        if (close < 0)
            break;
        text.remove(0, close + 1);
    }
    return text;
}

QString TDBSQLiteService::CreateQuillgridDataSet(const QString &AName, IDataSupport *ADataSet)
{
    const TspRef<IDataArray> rows = RecordsOf(ADataSet);
    // Only missing rows take this path; an existing array, even an empty one, is put into objects
    // below. The name goes through AsJSON because the text around it supplies no quotes.
    if (!rows) {
        // This form is written as text: "version" stands before "dataName".
        return QStringLiteral(R"({"quillgrid":{"version":1,"dataName":)")
               + TspJsonSupport::CreateObject(QVariant(AName))->AsJSON() + QStringLiteral(R"(},"dataSet":[]})");
    }
    const TspRef<IDataObject> header = TspJsonSupport::CreateObject();
    header->SetS(QStringLiteral("dataName"), AName);
    header->SetI(QStringLiteral("version"), 1);
    const TspRef<IDataObject> result = TspJsonSupport::CreateObject();
    result->SetO(QStringLiteral("quillgrid"), header);
    result->SetA(QStringLiteral("dataSet"), rows);
    return result->AsJSON();
}

// The lock is held for the whole batch. No transaction is started here: statements run one by one,
// and the first failure is raised and skips the rest.
void TDBSQLiteService::RunStatements(const QStringList &AStatements, const QString &APurposePrefix)
{
    TOrviLocked locked(*this);
    for (const QString &sql : AStatements)
        Exec(sql, {}, Purpose(APurposePrefix, sql));
}

void TDBSQLiteService::RunUpserts(const std::vector<TUpsertSql> &AUpserts)
{
    TOrviLocked locked(*this);
    for (const TUpsertSql &upsert : AUpserts) {
        // Probed just before its own statement, not for all records in advance: when two records
        // share a new key, the first inserts the row and the second finds and updates it.
        const bool exists = HasRow(upsert.Probe, Purpose(kEditRecords, upsert.Probe));
        const QString &sql = exists ? upsert.Update : upsert.Insert;
        if (!sql.isEmpty())
            Exec(sql, {}, Purpose(kEditRecords, sql));
    }
}

bool TDBSQLiteService::HasRow(const QString &AProbeSQL, const QString &APurpose)
{
    const TspRef<IDataArray> rows = Select(AProbeSQL, {}, APurpose);
    return rows && rows->Length() > 0;
}

void TDBSQLiteService::CheckNames(const QString &ATable, IDataObject *ARecord, const QString &APurpose,
                                  const QStringList &AKeyFields)
{
    const TDBRecordTerms terms(ARecord, TDBRecordTerms::TKeys::AllFields);
    const QString probe = KeyFieldsOf(AKeyFields).value(0);
    // The table is reported first, then the first key field, then the record's first bad field.
    // Other key fields need no check of their own, since they reach the SQL only as fields of the
    // record.
    const QString bad = !IsSqlName(ATable)                      ? ATable
                        : !probe.isEmpty() && !IsSqlName(probe) ? probe
                                                                : terms.BadName;
    if (!bad.isNull())
        RaiseLastError(1, QStringLiteral("Invalid table or column name: ") + bad, APurpose);
}

void TDBSQLiteService::RaiseSqlite(const QString &APurpose)
{
    // The code and message are those of the latest call on the connection, so this must be called
    // right after the failure and before the connection is closed.
    RaiseLastError(sqlite3_extended_errcode(FConn), GetFireDACError(QString::fromUtf8(sqlite3_errmsg(FConn))),
                   APurpose);
}

void TDBSQLiteService::Exec(const QString &ASQL, const TDBParams &AParams, const QString &APurpose)
{
    if (!FConn)
        RaiseLastError(1, QStringLiteral("The database is not open."), APurpose);
    TDBStatement statement;
    // ASQL should hold a single statement, because SQLite compiles only the first one in the text.
    if (sqlite3_prepare_v2(FConn, ASQL.toUtf8().constData(), -1, statement.Out(), nullptr) != SQLITE_OK)
        RaiseSqlite(APurpose);
    BindParams(statement.get(), AParams);
    int step = SQLITE_ROW;
    while (statement.get() && (step = sqlite3_step(statement.get())) == SQLITE_ROW) {
    }
    if (step != SQLITE_DONE)
        RaiseSqlite(APurpose);
}

TspRef<IDataArray> TDBSQLiteService::Select(const QString &ASQL, const TDBParams &AParams, const QString &APurpose)
{
    if (!FConn)
        RaiseLastError(1, QStringLiteral("The database is not open."), APurpose);
    TDBStatement statement;
    if (sqlite3_prepare_v2(FConn, ASQL.toUtf8().constData(), -1, statement.Out(), nullptr) != SQLITE_OK)
        RaiseSqlite(APurpose);
    const int columns = statement.get() ? sqlite3_column_count(statement.get()) : 0;
    // A statement without result columns, such as an INSERT, is passed to Exec to be run there; it
    // has only been prepared so far, so it does not run twice.
    if (columns == 0) {
        Exec(ASQL, AParams, APurpose);
        return nullptr;
    }
    BindParams(statement.get(), AParams);
    const std::vector<TDBColumn> fields = ColumnsOf(statement.get());
    const TspRef<IDataArray> rows = TspJsonSupport::CreateArray();
    int step;
    while ((step = sqlite3_step(statement.get())) == SQLITE_ROW) {
        const TspRef<IDataObject> row = TspJsonSupport::CreateObject();
        for (int i = 0; i < columns; ++i)
            FieldToValue(row.get(), statement.get(), i, fields[std::size_t(i)]);
        rows->Add(row);
    }
    // Any end other than SQLITE_DONE is an error, and the rows read so far are discarded instead
    // of being returned as a shortened result.
    if (step != SQLITE_DONE)
        RaiseSqlite(APurpose);
    return rows;
}
