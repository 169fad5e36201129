#pragma once
// "temporaryFile.data": the HTTP cache of downloaded resources (cacheData,
// one row per address) and the cache of business templates (bizTemplate,
// one row per template id). The process's one instance is made on first
// use. A served cache row is copied out whole; no statement stays open,
// since an open read would hold the file's shared lock against the writers
// of the other processes.

#include "OrviLocalResourseDB.h"

#include <QtCore/QDateTime>

// A copy of one cacheData row: the request's cache record.
struct TOrviTemporaryResourseData
{
    QString Url;
    QString ETag;
    QString LastModified;
    std::int64_t MaxAge = 0;
    QByteArray FileData;
    std::int64_t FileSize = 0;
    QDateTime FileCreateTime;
    QDateTime LastUsed;
    std::int64_t UseCount = 0;
};

class TOrviTemporaryResourseDB : public TOrviLocalResourseSQLiteDB
{
public:
    // The file in AFolder (ending with "/"); the process's instance uses the
    // temporary-files folder. Raises EOrviException when it cannot be opened or created.
    explicit TOrviTemporaryResourseDB(const QString &AFolder);

    static const QString CacheDataStatement;
    static const QString BizTemplateStatement;

    // True with the row of AUrl copied into AData; false when there is none.
    bool GetTemporaryFileQuery(const QString &AUrl, TOrviTemporaryResourseData &AData);
    void DelTemporaryFile(const QString &AUrl);
    // True only when a row of that id and version holds a non-empty text.
    bool GetBizTemplate(const QString &AUuid, const QString &AVersion, QString &AData);
    // Inserts the row of AUuid or replaces its data, name and version.
    void SaveBizTemplate(const QString &AUuid, const QString &ATemplateName, const QString &ABizTemplateData,
                         const QString &AVersion);

protected:
    void CreateTables(const QStringList &AExisting) override;
    QString GetDBFileName() const override;

private:
    QString FFolder;
};

class TOrviTemporaryResourseDBInstance
{
public:
    // Raises EOrviException when the file cannot be opened or created.
    static TOrviTemporaryResourseDB &Instance();
};
