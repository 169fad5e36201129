/*
 * Serves a file from a local database row when it can and otherwise fetches it and keeps what the
 * server sends. TOrviGetFileCmd::Execute answers from a fresh row or issues a GET, made
 * conditional when the row has both validators. A normal answer goes through CheckNeedRetry, which
 * stores it; a not-modified answer arrives as an exception in CheckError, which serves the row in
 * FKept. FKept thus carries the row from the request to its answer, and database work runs in
 * Guarded so that its errors are logged.
 */
#include "OrviHttpFileCache.h"

#include "FileLog.h"
#include "JsonNode.h"
#include "OrviHttp.h"
#include "OrviHttpException.h"
#include "OrviNetResponse.h"
#include "OrviResponseCheck.h"
#include "OrviTemporaryResourseDB.h"

#include <QtCore/QIODevice>

namespace OrviHttpFileCache {

const QString IfModifiedSince = QStringLiteral("If-Modified-Since");
const QString IfNoneMatch = QStringLiteral("If-None-Match");

// Runs AWork, logging a failure under AFormat (%1 the reason).
template <class TWork>
void Guarded(const QString &AFormat, TWork AWork)
{
    // Only types derived from std::exception are caught; anything else passes through. An
    // Exception gives its own message, others the what() text read in the local encoding.
    try {
        AWork();
    } catch (const std::exception &E) {
        const auto *root = dynamic_cast<const Exception *>(&E);
        WriteLog(AFormat.arg(root ? root->Message() : QString::fromLocal8Bit(E.what())), TLogLevel::Error);
    }
}

std::optional<TOrviTemporaryResourseData> FindRow(const QString &AUrl)
{
    TOrviTemporaryResourseData data;
    // A row without bytes counts as no row, so an empty file is not served from here but fetched
    // anew.
    if (!TOrviTemporaryResourseDBInstance::Instance().GetTemporaryFileQuery(AUrl, data) || data.FileData.isEmpty())
        return std::nullopt;
    return data;
}

void PutConditionalHeaders(TOrviHttpRequest &AHttpRequest, const TOrviTemporaryResourseData &AData)
{
    // Both values are required: a row with an ETag and a max-age but no Last-Modified is kept by
    // SaveTemporaryFile, yet once stale it leads to a plain GET.
    if (AData.ETag.isEmpty() || AData.LastModified.isEmpty())
        return;
    AHttpRequest.GetHeaderList().SetValue(IfModifiedSince, AData.LastModified);
    AHttpRequest.GetHeaderList().SetValue(IfNoneMatch, AData.ETag);
}

void CountUse(const QString &AUrl, bool ARenew)
{
    auto &db = TOrviTemporaryResourseDBInstance::Instance();
    // Renewing also resets file_create_time, from which the max-age is counted, so a file
    // confirmed by the server is fresh for a full period again.
    const auto query = db.CreateQuery(
        ARenew ? QStringLiteral("UPDATE [cacheData] SET use_count=use_count+1, last_used=:now, file_create_time=:now "
                                "WHERE url=:url")
               : QStringLiteral("UPDATE [cacheData] SET use_count=use_count+1, last_used=:now WHERE url=:url"));
    query->BindText(":now", TOrviLocalResourseSQLiteDB::DateTimeText(QDateTime::currentDateTime()));
    query->BindText(":url", AUrl);
    query->Exec();
}

} // namespace OrviHttpFileCache

bool TOrviHttpTemporaryResourse::LoadTemporaryResourseByMaxAge(TOrviHttpRequest &AHttpRequest, QIODevice &AContent,
                                                               std::optional<TOrviTemporaryResourseData> &AKept)
{
    bool served = false;
    OrviHttpFileCache::Guarded(QStringLiteral("更新Http缓存信息时出错:%1"), [&] {
        AKept = OrviHttpFileCache::FindRow(AHttpRequest.Url());
        if (!AKept)
            return;
        // Example: created at 10:00:00 with MaxAge 600, the file is served up to and including
        // 10:10:00; from 10:10:01 on a request goes out. A MaxAge of 0 or an invalid time also
        // leads to a request.
        if (AKept->FileCreateTime.isValid() && AKept->MaxAge > 0 &&
            QDateTime::currentDateTime() <= AKept->FileCreateTime.addSecs(AKept->MaxAge)) {
            AContent.write(AKept->FileData);
            served = true;
            return;
        }
        OrviHttpFileCache::PutConditionalHeaders(AHttpRequest, *AKept);
    });
    return served;
}

void TOrviHttpTemporaryResourse::UpdateHttpRequest(TOrviHttpRequest &AHttpRequest,
                                                   std::optional<TOrviTemporaryResourseData> &AKept)
{
    // The two-argument arg call puts the address at %1 and the text "%1" at %2, which leaves a
    // marker for the reason that Guarded fills in.
    OrviHttpFileCache::Guarded(QStringLiteral("更新缓存信息到http[%1]请求头时出错:%2").arg(AHttpRequest.Url(), "%1"), [&] {
        AKept = OrviHttpFileCache::FindRow(AHttpRequest.Url());
        if (AKept)
            OrviHttpFileCache::PutConditionalHeaders(AHttpRequest, *AKept);
    });
}

bool TOrviHttpTemporaryResourse::LoadTemporaryResourse(TOrviHttpRequest &AHttpRequest, QIODevice &AContent,
                                                       std::optional<TOrviTemporaryResourseData> &AKept,
                                                       bool IsUpdateDataCreateTime)
{
    if (!AKept) {
        DelTemporaryResourseUseInfo(AHttpRequest, AKept);
        return false;
    }
    AContent.write(AKept->FileData);
    OrviHttpFileCache::Guarded(QStringLiteral("更新Http缓存信息时出错:%1"),
                               [&] { OrviHttpFileCache::CountUse(AHttpRequest.Url(), IsUpdateDataCreateTime); });
    AKept.reset();
    return true;
}

void TOrviHttpTemporaryResourse::SaveTemporaryFile(TOrviHttpRequest &AHttpRequest, TOrviStreamResponse &AResponse,
                                                   QIODevice &AContent)
{
    const QString etag = AResponse.GetETag(), lastModified = AResponse.GetLastModify();
    const QString maxAgeText = AResponse.GetMaxAge();
    if (etag.isEmpty() || (maxAgeText.isEmpty() && lastModified.isEmpty()))
        return;
    bool isNumber = false;
    const std::int64_t maxAge = maxAgeText.toLongLong(&isNumber);
    OrviHttpFileCache::Guarded(QStringLiteral("更新Http缓存信息时出错:%1"), [&] {
        // The body has just been written to this device, so the position must go back to the start
        // before reading.
        AContent.seek(0);
        const QByteArray bytes = AContent.readAll();
        const QString now = TOrviLocalResourseSQLiteDB::DateTimeText(QDateTime::currentDateTime());
        // One statement covers both cases: a new address starts with use_count 1, a known one has
        // its values replaced and its count raised. This relies on url being unique in the table.
        const auto query = TOrviTemporaryResourseDBInstance::Instance().CreateQuery(QStringLiteral(
            "INSERT INTO [cacheData] (url, etag, last_modified, max_age, file_data, file_Size, file_create_time, "
            "last_used, use_count) VALUES (:url, :etag, :lm, :age, :data, :size, :now, :now, 1) "
            "ON CONFLICT(url) DO UPDATE SET etag=:etag, last_modified=:lm, max_age=:age, file_data=:data, "
            "file_Size=:size, file_create_time=:now, last_used=:now, use_count=use_count+1"));
        query->BindText(":url", AHttpRequest.Url());
        query->BindText(":etag", etag);
        query->BindText(":lm", lastModified);
        // A missing or non-numeric max-age becomes 3600 seconds, so a file with just ETag and
        // Last-Modified is served for an hour without a request.
        query->BindInt(":age", isNumber ? maxAge : 3600);
        query->BindBlob(":data", bytes);
        query->BindInt(":size", bytes.size());
        query->BindText(":now", now);
        query->Exec();
    });
}

void TOrviHttpTemporaryResourse::DelTemporaryResourseUseInfo(TOrviHttpRequest &AHttpRequest,
                                                             std::optional<TOrviTemporaryResourseData> &AKept)
{
    AHttpRequest.GetHeaderList().Remove(OrviHttpFileCache::IfModifiedSince);
    AHttpRequest.GetHeaderList().Remove(OrviHttpFileCache::IfNoneMatch);
    AKept.reset();
    OrviHttpFileCache::Guarded(QStringLiteral("删除[%1]缓存信息时出错:%2").arg(AHttpRequest.Url(), "%1"),
                               [&] { TOrviTemporaryResourseDBInstance::Instance().DelTemporaryFile(AHttpRequest.Url()); });
}

TOrviGetFileCmd::TOrviGetFileCmd(const QString &AFullUrl, TOrviHttpRequest &AHttpRequest,
                                 TOrviStreamResponse &AResponse, QIODevice &AContent)
    : TOrviHttpCmd(AFullUrl, AHttpRequest), FResponse(AResponse), FContent(AContent)
{
    // The cache row is the request's address.
    if (AHttpRequest.Url() != AFullUrl)
        AHttpRequest.SetUrl(AFullUrl);
}

TOrviGetFileCmd::~TOrviGetFileCmd() = default;

void TOrviGetFileCmd::Execute()
{
    // Execute may run again for a retry, so the result of an earlier run is cleared first.
    FServedFromCache = false;
    switch (FHttpRequest.DataAccessType) {
    case datF5: TOrviHttpTemporaryResourse::UpdateHttpRequest(FHttpRequest, FKept); break;
    case datF5AndCtrl: break;
    default:
        FServedFromCache = TOrviHttpTemporaryResourse::LoadTemporaryResourseByMaxAge(FHttpRequest, FContent, FKept);
        if (FServedFromCache)
            return;
    }
    TOrviHttp::GetHttp().GetFile(FUrl, FHttpRequest, &FResponse);
}

bool TOrviGetFileCmd::CheckNeedRetry(TOrviErrorAnswer &AErrorAnswer)
{
    // Nothing came from the server, so there is no answer to check or store.
    if (FServedFromCache)
        return false;
    if (!IsErrorAnswerType(FResponse.ContentType())) {
        TOrviHttpTemporaryResourse::SaveTemporaryFile(FHttpRequest, FResponse, FContent);
        return false;
    }
    // An error answer arrives as JSON in place of the file; it is handed to AErrorAnswer, which
    // decides on the retry, and is not cached.
    FContent.seek(0);
    bool retry = false;
    AErrorAnswer.Handle(plat::TJsonNode::ParseUtf8(FContent.readAll()), retry);
    return retry;
}

void TOrviGetFileCmd::CheckError(std::exception &E, TOrviErrorAnswer &AErrorAnswer, bool &AIsNeedRetry)
{
    if (!dynamic_cast<EOrviResourceNoModifyException *>(&E)) {
        TOrviHttpCmd::CheckError(E, AErrorAnswer, AIsNeedRetry);
        return;
    }
    // A 304 without a kept file is repeated once as a plain GET.
    AIsNeedRetry = !TOrviHttpTemporaryResourse::LoadTemporaryResourse(FHttpRequest, FContent, FKept, true);
    // exchange returns the old flag and sets it: the first miss reads false and allows the repeat,
    // a second reads true and raises the exception again. The flag is not reset, so a command gets
    // a single repeat.
    if (AIsNeedRetry && std::exchange(FRepeatedAfterMiss, true))
        static_cast<EOrviResourceNoModifyException &>(E).Raise();
}
