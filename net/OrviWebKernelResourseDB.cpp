#include "OrviWebKernelResourseDB.h"

#include "OrviPath.h"
#include "OrviProtocol.h"

const QString TOrviWebKernelResourseDB::TableStatement = QStringLiteral(
    "CREATE TABLE [websiteMode] ( [Domian] VARCHAR(256) NOT NULL,[Mode] INTEGER DEFAULT 0,"
    "CONSTRAINT [] PRIMARY KEY ([Domian]));");

TOrviWebKernelResourseDB::TOrviWebKernelResourseDB(const QString &AFolder) : FFolder(AFolder)
{
    Open();
}

TOrviWebKernelResourseDB &TOrviWebKernelResourseDB::Instance()
{
    static TOrviWebKernelResourseDB instance(TOrviPath::GetPathObj().GetQuillgridTemporaryFilesPath());
    return instance;
}

int TOrviWebKernelResourseDB::GetKernelMode(const QString &AUrl, int ADefMode)
{
    TOrviWebKernelResourseDB &db = Instance();
    std::lock_guard guard(db.FLock);
    const auto query = db.CreateQuery(QStringLiteral("SELECT [Mode] FROM [websiteMode] WHERE [Domian]=:domain"));
    query->BindText(":domain", TOrviProtocol::GetDomain(AUrl));
    return query->Step() ? int(query->AsInteger(QStringLiteral("Mode"))) : ADefMode;
}

void TOrviWebKernelResourseDB::SetKernelMode(const QString &AUrl, int AKernelMode)
{
    TOrviWebKernelResourseDB &db = Instance();
    std::lock_guard guard(db.FLock);
    const auto query = db.CreateQuery(
        QStringLiteral("INSERT INTO [websiteMode] ([Domian],[Mode]) VALUES (:domain,:mode) "
                       "ON CONFLICT([Domian]) DO UPDATE SET [Mode]=excluded.[Mode]"));
    query->BindText(":domain", TOrviProtocol::GetDomain(AUrl));
    query->BindInt(":mode", AKernelMode);
    query->Exec();
}

void TOrviWebKernelResourseDB::CreateTables(const QStringList &AExisting)
{
    if (!AExisting.contains(QStringLiteral("websiteMode"), Qt::CaseInsensitive))
        ExecSQL(TableStatement);
}

QString TOrviWebKernelResourseDB::GetDBFileName() const
{
    return FFolder + QStringLiteral("websiteMode.data");
}
