#include "OrviTemporaryResourseDB.h"

#include "OrviPath.h"

const QString TOrviTemporaryResourseDB::CacheDataStatement = QStringLiteral(
    "CREATE TABLE [cacheData] ( [url] VARCHAR(1000) NOT NULL,[etag] VARCHAR(100)  NOT NULL,"
    "[last_modified] VARCHAR(100)  NOT NULL,[max_age] INTEGER DEFAULT 0,[file_data] BLOB  NOT NULL,"
    "[file_Size] INTEGER DEFAULT 0,[file_create_time] DATETIME NOT NULL,[last_used] DATETIME NOT NULL,"
    "[use_count] INTEGER DEFAULT 0,CONSTRAINT [] PRIMARY KEY ([url]));");

const QString TOrviTemporaryResourseDB::BizTemplateStatement = QStringLiteral(
    "CREATE TABLE [bizTemplate] ( [uuid] VARCHAR(200) NOT NULL,[data] BLOB  NOT NULL,"
    "[name] VARCHAR(100)  NOT NULL,[version] VARCHAR(100)  NOT NULL,CONSTRAINT [] PRIMARY KEY ([uuid]));");

TOrviTemporaryResourseDB::TOrviTemporaryResourseDB(const QString &AFolder) : FFolder(AFolder)
{
    Open();
}

TOrviTemporaryResourseDB &TOrviTemporaryResourseDBInstance::Instance()
{
    static TOrviTemporaryResourseDB instance(TOrviPath::GetPathObj().GetQuillgridTemporaryFilesPath());
    return instance;
}

bool TOrviTemporaryResourseDB::GetTemporaryFileQuery(const QString &AUrl, TOrviTemporaryResourseData &AData)
{
    const auto query = CreateQuery(QStringLiteral("SELECT * FROM [cacheData] WHERE [url]=:url"));
    query->BindText(":url", AUrl);
    if (!query->Step())
        return false;
    AData.Url = query->AsString(QStringLiteral("url"));
    AData.ETag = query->AsString(QStringLiteral("etag"));
    AData.LastModified = query->AsString(QStringLiteral("last_modified"));
    AData.MaxAge = query->AsInteger(QStringLiteral("max_age"));
    AData.FileData = query->AsBytes(QStringLiteral("file_data"));
    AData.FileSize = query->AsInteger(QStringLiteral("file_Size"));
    AData.FileCreateTime = DateTimeFromText(query->AsString(QStringLiteral("file_create_time")));
    AData.LastUsed = DateTimeFromText(query->AsString(QStringLiteral("last_used")));
    AData.UseCount = query->AsInteger(QStringLiteral("use_count"));
    return true;
}

void TOrviTemporaryResourseDB::DelTemporaryFile(const QString &AUrl)
{
    const auto query = CreateQuery(QStringLiteral("Delete FROM [cacheData] WHERE url=:url"));
    query->BindText(":url", AUrl);
    query->Exec();
}

bool TOrviTemporaryResourseDB::GetBizTemplate(const QString &AUuid, const QString &AVersion, QString &AData)
{
    const auto query =
        CreateQuery(QStringLiteral("SELECT * FROM [bizTemplate] WHERE [uuid]=:uuid and [version]=:version"));
    query->BindText(":uuid", AUuid);
    query->BindText(":version", AVersion);
    AData.clear();
    if (query->Step() && !query->IsNull(QStringLiteral("data")))
        AData = QString::fromUtf8(query->AsBytes(QStringLiteral("data")));
    return !AData.isEmpty();
}

void TOrviTemporaryResourseDB::SaveBizTemplate(const QString &AUuid, const QString &ATemplateName,
                                               const QString &ABizTemplateData, const QString &AVersion)
{
    // One statement: a second process saving the same id meanwhile cannot
    // slip a row in between a look-up and an insert.
    const auto query = CreateQuery(QStringLiteral(
        "INSERT INTO [bizTemplate] ([uuid],[data],[name],[version]) VALUES (:uuid,:data,:name,:version) "
        "ON CONFLICT([uuid]) DO UPDATE SET [data]=excluded.[data],[name]=excluded.[name],"
        "[version]=excluded.[version]"));
    query->BindText(":uuid", AUuid);
    query->BindBlob(":data", ABizTemplateData.toUtf8());
    query->BindText(":name", ATemplateName);
    query->BindText(":version", AVersion);
    query->Exec();
}

void TOrviTemporaryResourseDB::CreateTables(const QStringList &AExisting)
{
    if (!AExisting.contains(QStringLiteral("cacheData"), Qt::CaseInsensitive))
        ExecSQL(CacheDataStatement);
    if (!AExisting.contains(QStringLiteral("bizTemplate"), Qt::CaseInsensitive))
        ExecSQL(BizTemplateStatement);
}

QString TOrviTemporaryResourseDB::GetDBFileName() const
{
    return FFolder + QStringLiteral("temporaryFile.data");
}
