#include "OrviTaskHTTPRequests.h"

#include "OrviCenterSettings.h"
#include "OrviLoginState.h"
#include "OrviMsgDBService.h"
#include "OrviMsgDBTasks.h"
#include "OrviNotify.h"
#include "spCookieService.h"
#include "spHTTPRequest.h"
#include "spJsonObject.h"
#include "spProxyService.h"
#include "spRequestSign.h"
#include "spTaskService.h"

#include <JsonNode.h>

#include <utility>

namespace {

constexpr std::int32_t kSyncQueueUnique = spTaskType::UniqueTask;

TspRef<IDataObject> SyncObjectOf(const TspDataRef &AValue)
{
    return AValue && AValue->GetDataType() == dtObject ? AValue->AsObject() : nullptr;
}

TspRef<IDataObject> ParseSyncObject(const QString &AText)
{
    return SyncObjectOf(TspJsonObject::ParseJsonStr(AText));
}

// {"bookmark": ..., "filter": AFilter}, keys in this order (the typed
// objects of the data model keep their own order).
QString SyncBody(const QString &ABookmark, const plat::JsonPtr &AFilter)
{
    const plat::JsonPtr body = plat::TJsonNode::Object();
    body->SetString(QStringLiteral("bookmark"), ABookmark);
    body->Set(QStringLiteral("filter"), AFilter);
    return body->AsJson();
}

plat::JsonPtr SyncSessionFilter(const QString &ASessionID)
{
    const plat::JsonPtr expression = plat::TJsonNode::Object();
    expression->SetString(QStringLiteral("operator"), QStringLiteral("$e"));
    expression->SetBoolean(QStringLiteral("isAnd"), true);
    expression->SetString(QStringLiteral("value"), ASessionID);
    const plat::JsonPtr expressions = plat::TJsonNode::Array();
    expressions->Append(expression);
    const plat::JsonPtr filter = plat::TJsonNode::Object();
    filter->SetString(QStringLiteral("filterField"), QStringLiteral("sessionID"));
    filter->Set(QStringLiteral("expressionList"), expressions);
    const plat::JsonPtr filters = plat::TJsonNode::Array();
    filters->Append(filter);
    return filters;
}

// The message's content object, or none when it has no object content.
TspRef<IDataObject> SyncContentOf(IDataObject *AMsg)
{
    const TspDataRef content = AMsg->GetData(QStringLiteral("content"));
    if (content && content->GetDataType() == dtString)
        return ParseSyncObject(content->AsString());
    return SyncObjectOf(content);
}

} // namespace

// --- the queue

TOrviTaskHTTPRequests::TOrviTaskHTTPRequests(IMsgDBService *ADBService, IHTTPProxyService *AProxyService,
                                             ICookieService *ACookieService, const QString &AURL,
                                             const QString &AToken)
    : FDBService(ADBService), FCookieService(ACookieService), FProxyService(AProxyService), FToken(AToken),
      FOpenAPIURL((AURL.endsWith(QLatin1Char('/')) ? AURL : AURL + QLatin1Char('/')) + QStringLiteral("openapi/1.0/"))
{
}

void TOrviTaskHTTPRequests::SetToken(const QString &AToken)
{
    std::lock_guard guard(FTokenLock);
    FToken = AToken;
}

void TOrviTaskHTTPRequests::GetSessionMsgs(IOrviNotify *ANotify, IOrviLoginState *ALoginState, const QString &APath,
                                           const QString &ASessionID)
{
    const TspRef<IHTTPRequest> request = PrepareRequest();
    if (!request || ASessionID.isEmpty())
        return;
    PushTask(spNew<TOrviTaskGetSessionMsgs>(FOpenAPIURL + APath, request.get(), ANotify, ALoginState,
                                            FDBService.get(), FProxyService.get(), FCookieService.get(), ASessionID)
                 .get(),
             kSyncQueueUnique, -1);
}

void TOrviTaskHTTPRequests::GetSessionInfos(IOrviNotify *ANotify, IOrviLoginState *ALoginState)
{
    const TspRef<IHTTPRequest> request = PrepareRequest();
    if (!request)
        return;
    PushTask(spNew<TOrviTaskGetSessions>(FOpenAPIURL + QStringLiteral("userConversations/sync"), request.get(),
                                         ANotify, ALoginState, FDBService.get(), FProxyService.get(),
                                         FCookieService.get())
                 .get(),
             kSyncQueueUnique, -1);
}

// A multipart POST with the token and the application's name; none without a token.
TspRef<IHTTPRequest> TOrviTaskHTTPRequests::PrepareRequest()
{
    QString token;
    {
        std::lock_guard guard(FTokenLock);
        token = FToken;
    }
    if (token.isEmpty())
        return nullptr;
    const TspRef<TspHTTPParamRequest> request = spNew<TspHTTPParamRequest>(lrmPost);
    request->SetAccept(QStringLiteral("application/json"));
    request->SetUserAgent(QStringLiteral("Mozilla/5.0 (Windows NT 6.1; WOW64; rv:23.0) Gecko/20100101 quillGrid/"));
    request->SetCharSet(QStringLiteral("utf-8"));
    request->SetHeader(QStringLiteral("X-Quillgrid-Session-Token"), token);
    request->SetHeader(QStringLiteral("X-Quillgrid-Application-Name"), TOrviCenterSettings::Value(QStringLiteral("AppName")));
    request->SetConnectTimeout(18000);
    request->SetReadTimeout(12000);
    return request;
}

// --- the receiver

TOrviOpenAPINotify::TOrviOpenAPINotify(IOrviNotify *ANotify, IOrviLoginState *ALoginState)
    : FNotify(ANotify), FLoginState(ALoginState)
{
}

void TOrviOpenAPINotify::OnError(IErrorObject *AErrObj, std::int32_t ACode, const QString &AMsg)
{
    NotifyErrorSupport(FNotify.get(), AErrObj, ACode, AMsg);
    if (IsSessionExpired(ACode, AMsg) && FLoginState)
        FLoginState->Relogin();
}

bool TOrviOpenAPINotify::IsSessionExpired(std::int32_t ACode, const QString &AMsg)
{
    if (ACode != 500)
        return false;
    const TspRef<IDataObject> answer = ParseSyncObject(AMsg);
    const TspRef<IDataObject> exception = answer ? SyncObjectOf(answer->GetData(QStringLiteral("Exception"))) : nullptr;
    const TspDataRef code = exception ? exception->GetData(QStringLiteral("code")) : nullptr;
    return code && code->GetDataType() == dtInteger && code->AsInt() == 1;
}

// --- the requests

TOrviTaskSyncRequest::TOrviTaskSyncRequest(const QString &AURL, IHTTPRequest *ARequest, IOrviNotify *ANotify,
                                           IOrviLoginState *ALoginState, IMsgDBService *ADBService,
                                           IHTTPProxyService *AProxyService, ICookieService *ACookieService)
    : TspHTTPRequestTask(AURL, ARequest, spNew<TOrviOpenAPINotify>(ANotify, ALoginState).get(), AProxyService,
                         ACookieService),
      FDBService(ADBService), FNotify(ANotify), FLoginState(ALoginState)
{
}

void TOrviTaskSyncRequest::BeforeRequest(IHTTPRequest *ARequest, IHTTPNotifySupport *)
{
    auto *form = dynamic_cast<IHTTPRequestSupport4 *>(ARequest);
    auto *headers = dynamic_cast<IHTTPRequestSupport *>(ARequest);
    if (!form || !headers)
        return;
    const QString body = RequestBody();
    headers->SetHeader(QStringLiteral("X-Quillgrid-Request-Sign"),
                       BuildRequestSign(TOrviCenterSettings::Value(QStringLiteral("AppKey"))));
    form->ClearParams();
    form->AddParam(QStringLiteral("formJson"), body);
}

void TOrviTaskSyncRequest::DoResponse(ITaskService *ATaskService, IHTTPNotifySupport *ANotify,
                                      IHTTPResponse *AResponse)
{
    if (const TspRef<IDataObject> answer = ParseSyncObject(AResponse->ContentAsString());
        answer && answer->GetA(QStringLiteral("results")))
        HandleResponse(ATaskService, answer.get());
    TspHTTPRequestTask::DoResponse(ATaskService, ANotify, AResponse);
}

// The conversation list.

bool TOrviTaskGetSessions::IsSameObject(TspCustomObject *AObj)
{
    return dynamic_cast<TOrviTaskGetSessions *>(AObj) != nullptr;
}

QString TOrviTaskGetSessions::RequestBody()
{
    FBookmark = FDBService->GetListBookmark();
    return SyncBody(FBookmark, plat::TJsonNode::Array());
}

void TOrviTaskGetSessions::HandleResponse(ITaskService *, IDataObject *AAnswer)
{
    const TspRef<IDataArray> results = AAnswer->GetA(QStringLiteral("results"));
    FDBService->UpdateSessionInfos(AAnswer->GetS(QStringLiteral("bookmark")), results.get());
    std::lock_guard guard(FSessionsLock);
    FSessions = results;
}

void TOrviTaskGetSessions::SequentialDone(ITaskService *, ISequentialTask *ASequential)
{
    TspRef<IDataArray> sessions;
    {
        std::lock_guard guard(FSessionsLock);
        sessions.swap(FSessions);
    }
    auto *queue = dynamic_cast<IOrviHTTPTasks *>(ASequential);
    for (int i = sessions && queue ? sessions->Length() - 1 : -1; i >= 0; --i) {
        const TspRef<IDataObject> session = SyncObjectOf(sessions->GetItem(i));
        if (!session)
            continue;
        if (!FLoginState->IsLogined())
            return;
        queue->GetSessionMsgs(FNotify.get(), FLoginState.get(), QLatin1String(TOrviTaskHTTPRequests::SessionMsgsPath),
                              session->GetS(QStringLiteral("sessionID")));
    }
}

// The messages of one conversation.

TOrviTaskGetSessionMsgs::TOrviTaskGetSessionMsgs(const QString &AURL, IHTTPRequest *ARequest, IOrviNotify *ANotify,
                                                 IOrviLoginState *ALoginState, IMsgDBService *ADBService,
                                                 IHTTPProxyService *AProxyService, ICookieService *ACookieService,
                                                 QString ASessionID)
    : TOrviTaskSyncRequest(AURL, ARequest, ANotify, ALoginState, ADBService, AProxyService, ACookieService),
      FSessionID(std::move(ASessionID))
{
}

bool TOrviTaskGetSessionMsgs::IsSameObject(TspCustomObject *AObj)
{
    const auto *other = dynamic_cast<TOrviTaskGetSessionMsgs *>(AObj);
    return other && other->FSessionID == FSessionID;
}

QString TOrviTaskGetSessionMsgs::RequestBody()
{
    FBookmark = FDBService->GetBookmark(FSessionID);
    return SyncBody(FBookmark, SyncSessionFilter(FSessionID));
}

void TOrviTaskGetSessionMsgs::HandleResponse(ITaskService *ATaskService, IDataObject *AAnswer)
{
    const QString bookmark = AAnswer->GetS(QStringLiteral("bookmark"));
    const TspRef<IDataArray> msgs = StoredMsgs(AAnswer->GetA(QStringLiteral("results")).get());
    const TspRef<IDataObject> session = FDBService->UpdateMsgs(FSessionID, FBookmark, bookmark, msgs.get());
    if (session && ATaskService)
        ATaskService->PushTask(spNew<TOrviTaskSessionMsgs>(FNotify.get(), FDBService.get(), session.get()).get(),
                               spTaskType::Append);
    FHasMore = AAnswer->GetB(QStringLiteral("hasMore")) && !bookmark.isEmpty();
}

void TOrviTaskGetSessionMsgs::SequentialDone(ITaskService *, ISequentialTask *ASequential)
{
    if (FHasMore.exchange(false))
        ASequential->PushTask(this, kSyncQueueUnique, -1);
}

TspRef<IDataArray> TOrviTaskGetSessionMsgs::StoredMsgs(IDataArray *AResults)
{
    const TspRef<IDataArray> msgs = TspJsonSupport::CreateArray();
    for (int i = 0; AResults && i < AResults->Length(); ++i) {
        const TspRef<IDataObject> msg = SyncObjectOf(AResults->GetItem(i));
        const TspRef<IDataObject> content = msg ? SyncContentOf(msg.get()) : nullptr;
        if (!content)
            continue;
        content->SetS(QStringLiteral("type"), msg->GetS(QStringLiteral("type")));
        content->SetS(QStringLiteral("createdAt"), TOrviMsgDBService::LocalTimeText(msg->GetI(QStringLiteral("createdAt"))));
        msgs->Add(content);
    }
    return msgs;
}
