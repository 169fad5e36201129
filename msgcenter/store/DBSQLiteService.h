#pragma once
// A small record service over one SQLCipher database file: it opens the
// file with its key, lets a support object create the tables, turns typed
// records into INSERT, DELETE, UPDATE and update-or-insert statements, runs
// statements and returns query rows as arrays of typed records.
//
// One connection serves every thread; the service's lock is held around
// each locked operation, so statements never run concurrently. The
// unlocked forms are for a caller that holds the lock across several
// statements. Every failure records code, message and purpose as the last
// error and raises spException: SQLite's extended result code with its
// message, or code 1 with the failure's text.
//
// Table and column names go into statements as they come, so only plain
// identifiers ([A-Za-z_][A-Za-z0-9_]*) are accepted; values are written as
// SQL literals by the record operations and bound as parameters by the
// parameter forms of ExecSQL and QueryFromSQL.

#include "DataSupport.h"
#include "spLockCustom.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVariant>

#include <optional>
#include <vector>

struct sqlite3;
class IDBService;

// Values bound to the "?" of a statement, in order: texts, 64-bit integers,
// doubles, Booleans (1 or 0); an invalid or null variant binds NULL.
using TDBParams = QVariantList;

class IDBSupport : public virtual IInterface
{
public:
    // Creates what the existing table names lack.
    virtual void InitTables(IDBService *ADatabase, const QStringList &ATables) = 0;
};

// The lock is the service's own, held by the locked operations.
class IDBService : public virtual IInterface
{
public:
    virtual void Lock() = 0;
    virtual void Unlock() = 0;
    // Records: an array of objects, or an object whose "dataSet" is one.
    virtual void AddRecords(const QString &ATable, IDataSupport *ARecords) = 0;
    virtual void DeleteRecords(const QString &ATable, IDataSupport *ARecords) = 0;
    virtual void UpdateRecords(const QString &ATable, IDataSupport *ARecords, const QStringList &AKeyFields) = 0;
    virtual void UpdateOrAndRecords(const QString &ATable, IDataSupport *ARecords, const QStringList &AKeyFields) = 0;
    virtual void AddRecord(const QString &ATable, IDataObject *ARecord) = 0;
    virtual void DeleteRecord(const QString &ATable, IDataObject *ARecord) = 0;
    virtual void UpdateRecord(const QString &ATable, IDataObject *ARecord, const QStringList &AKeyFields) = 0;
    virtual void UpdateOrAndRecord(const QString &ATable, IDataObject *ARecord, const QStringList &AKeyFields) = 0;
    virtual void CreateTable(const QString &ASQL) = 0;
    virtual void DeleteTable(const QString &ATable) = 0;
    virtual void ExecSQL(const QString &ASQL, const TDBParams &AParams = {}) = 0;
    // Runs ASQLNotExists when the probe returns no row, else ASQLExists.
    virtual void ExecSQLEx(const QString &AProbeSQL, const QString &ASQLNotExists, const QString &ASQLExists) = 0;
    virtual TspRef<IDataArray> Query(const QString &ATable, IDataObject *ACondition) = 0;
    // None for an empty text or a statement without result columns.
    virtual TspRef<IDataArray> QueryFromSQL(const QString &ASQL, const TDBParams &AParams = {}) = 0;
};

// The keys a store is opened with, tried in order: a passphrase, or a raw
// key written as x'<64 hexadecimal digits>'.
struct TDBKeys
{
    std::vector<QByteArray> Keys;
};

class TDBSQLiteService : public TspLockCustom, public virtual IDBService
{
public:
    // Opens AFileName with the first key that fits and, when that was not
    // the first key, re-keys it with the first; then the support creates
    // the tables. A new file is created in UTF-8. On failure the service
    // keeps no connection and records the error: its creator reports it
    // with CheckOpened once the service is whole.
    TDBSQLiteService(const QString &AFileName, IDBSupport *ASupport, const TDBKeys &AKeys);
    ~TDBSQLiteService() override;

    bool Connected() const { return FConn != nullptr; }
    // Without a connection: hands the opening error to ASupport when it
    // takes errors, else raises it.
    void CheckOpened(IDBSupport *ASupport);

    void Lock() override { TspLockCustom::Lock(); }
    void Unlock() override { TspLockCustom::Unlock(); }

    void AddRecords(const QString &ATable, IDataSupport *ARecords) override;
    void DeleteRecords(const QString &ATable, IDataSupport *ARecords) override;
    void UpdateRecords(const QString &ATable, IDataSupport *ARecords, const QStringList &AKeyFields) override;
    void UpdateOrAndRecords(const QString &ATable, IDataSupport *ARecords, const QStringList &AKeyFields) override;
    void AddRecord(const QString &ATable, IDataObject *ARecord) override;
    void DeleteRecord(const QString &ATable, IDataObject *ARecord) override;
    void UpdateRecord(const QString &ATable, IDataObject *ARecord, const QStringList &AKeyFields) override;
    void UpdateOrAndRecord(const QString &ATable, IDataObject *ARecord, const QStringList &AKeyFields) override;
    void CreateTable(const QString &ASQL) override;
    void DeleteTable(const QString &ATable) override;
    void ExecSQL(const QString &ASQL, const TDBParams &AParams = {}) override;
    void ExecSQLEx(const QString &AProbeSQL, const QString &ASQLNotExists, const QString &ASQLExists) override;
    TspRef<IDataArray> Query(const QString &ATable, IDataObject *ACondition) override;
    TspRef<IDataArray> QueryFromSQL(const QString &ASQL, const TDBParams &AParams = {}) override;

    // For callers that hold the lock.
    void ExecSQLUnlocked(const QString &ASQL, const TDBParams &AParams = {});
    void ExecSQLExUnlocked(const QString &AProbeSQL, const QString &ASQLNotExists, const QString &ASQLExists);
    TspRef<IDataArray> QueryFromSQLUnlocked(const QString &ASQL, const TDBParams &AParams = {});

    // The statements of one record; empty when the record gives none.
    static QString BuildInsertSql(const QString &ATable, IDataObject *ARecord);
    static QString BuildDeleteSql(const QString &ATable, IDataObject *ARecord);
    static QString BuildUpdateSql(const QString &ATable, IDataObject *ARecord, const QStringList &AKeyFields);
    struct TUpsertSql
    {
        QString Probe;
        QString Insert;
        QString Update;
    };
    static std::optional<TUpsertSql> BuildUpsertSql(const QString &ATable, IDataObject *ARecord,
                                                    const QStringList &AKeyFields);
    // The value's SQL literal; none for dates, times, containers and streams.
    static std::optional<QString> RenderSqlLiteral(IDataSupport *AValue);
    static bool IsSqlName(const QString &AName);

    // The values of AField, one per row that is an object.
    static TspRef<IDataArray> GetField(IDataArray *ARows, const QString &AField);
    // AText without its leading bracketed tags.
    static QString GetFireDACError(const QString &AText);
    static QString CreateQuillgridDataSet(const QString &AName, IDataSupport *ADataSet);

private:
    void Open(const QString &AFileName, IDBSupport *ASupport, const TDBKeys &AKeys, const QString &APurpose);
    bool TryKey(const QString &AFileName, const QByteArray &AKey, bool ACreate, const QString &APurpose);
    void CloseConnection();
    void RunStatements(const QStringList &AStatements, const QString &APurposePrefix);
    void RunUpserts(const std::vector<TUpsertSql> &AUpserts);
    bool HasRow(const QString &AProbeSQL, const QString &APurpose);
    // Raises for a table or record name that is no plain identifier, and for
    // the first of AKeyFields, which an upsert selects.
    void CheckNames(const QString &ATable, IDataObject *ARecord, const QString &APurpose,
                    const QStringList &AKeyFields = {});
    [[noreturn]] void RaiseSqlite(const QString &APurpose);
    void Exec(const QString &ASQL, const TDBParams &AParams, const QString &APurpose);
    TspRef<IDataArray> Select(const QString &ASQL, const TDBParams &AParams, const QString &APurpose);

    sqlite3 *FConn = nullptr;
};
