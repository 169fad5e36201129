#include "OrviWebSocketNotify.h"

#include "OrviCenterSettings.h"
#include "OrviLoginState.h"
#include "OrviMsgDBService.h"
#include "OrviNotify.h"
#include "OrviTaskHTTPRequests.h"
#include "spCookieService.h"
#include "spJsonObject.h"
#include "spProxyService.h"

#include <QtCore/QUrl>

namespace {

TspRef<IDataObject> PushObjectOf(const TspDataRef &AValue)
{
    return AValue && AValue->GetDataType() == dtObject ? AValue->AsObject() : nullptr;
}

} // namespace

TOrviWebSocketNotify::TOrviWebSocketNotify(ITaskService *ATaskService, IOrviLoginState *ALoginState,
                                           IOrviNotify *ANotify, IMsgDBService *ADBService,
                                           IHTTPProxyService *AProxyService, ICookieService *ACookieService,
                                           const QString &AURL, const QString &AToken)
    : FNotify(ANotify), FLoginState(ALoginState),
      FHTTPTasks(spNew<TOrviTaskHTTPRequests>(ADBService, AProxyService, ACookieService, AURL, AToken)),
      FToken(AToken)
{
    if (ATaskService)
        ATaskService->PushTask(FHTTPTasks.get(), spTaskType::Append);
}

TOrviWebSocketNotify::~TOrviWebSocketNotify()
{
    FHTTPTasks->Terminate();
}

void TOrviWebSocketNotify::OnError(IErrorObject *AErrObj, std::int32_t ACode, const QString &AMsg)
{
    FHTTPTasks->Terminate();
    NotifyErrorSupport(FNotify.get(), AErrObj, ACode, AMsg);
}

QString TOrviWebSocketNotify::TokenFrame(const QString &AToken)
{
    const TspRef<IDataObject> frame = TspJsonSupport::CreateObject();
    frame->SetS(QStringLiteral("token"), AToken);
    return frame->AsJSON();
}

void TOrviWebSocketNotify::OnConnected(IWebSocketContext *AContext)
{
    {
        std::lock_guard guard(FContextLock);
        FContext = AContext;
    }
    AContext->SendText(TokenFrame(FToken), 0);
}

void TOrviWebSocketNotify::OnDisconnected(IWebSocketContext *)
{
    {
        std::lock_guard guard(FContextLock);
        FContext.reset();
    }
    FHTTPTasks->Terminate();
    if (!FRefused)
        FLoginState->Relogin();
}

void TOrviWebSocketNotify::OnIdle(IWebSocketContext *AContext)
{
    AContext->Ping();
}

void TOrviWebSocketNotify::OnText(IWebSocketContext *AContext, const QString &AText)
{
    if (AText == QLatin1String("{}"))
        return;
    const TspRef<IDataObject> frame = PushObjectOf(TspJsonObject::ParseJsonStr(AText));
    if (!frame)
        return;
    if (Account().isEmpty())
        HandleLoginReply(AContext, frame.get());
    else
        HandleNotice(frame.get());
}

void TOrviWebSocketNotify::Close()
{
    TspRef<IWebSocketContext> context;
    {
        std::lock_guard guard(FContextLock);
        context = FContext;
    }
    if (context)
        context->WSDisconnect();
}

QString TOrviWebSocketNotify::Account()
{
    std::lock_guard guard(FAccountLock);
    return FAccount;
}

QString TOrviWebSocketNotify::Nickname()
{
    std::lock_guard guard(FAccountLock);
    return FNickname;
}

void TOrviWebSocketNotify::HandleLoginReply(IWebSocketContext *AContext, IDataObject *AReply)
{
    if (AReply->HasData(QStringLiteral("Exception"))) {
        FHTTPTasks->Terminate();
        FRefused = true;
        AContext->WSDisconnect();
        const TspRef<IDataObject> error = PushObjectOf(AReply->GetData(QStringLiteral("Exception")));
        NotifyError(FNotify.get(), error ? std::int32_t(error->GetI(QStringLiteral("code"))) : -1,
                    error ? error->GetS(QStringLiteral("msg")) : QString(), QString());
        return;
    }
    const QString account = AReply->GetS(QStringLiteral("account"));
    {
        std::lock_guard guard(FAccountLock);
        FAccount = account;
        FNickname = AReply->GetS(QStringLiteral("nickname"));
    }
    if (account.isEmpty())
        NotifyError(FNotify.get(), -1, QStringLiteral("token登录后，服务器未返回账号"), QString());
    else
        FHTTPTasks->GetSessionInfos(FNotify.get(), FLoginState.get());
}

void TOrviWebSocketNotify::HandleNotice(IDataObject *ANotice)
{
    const TspRef<IDataObject> filter = PushObjectOf(ANotice->GetData(QStringLiteral("filter")));
    const QString sessionID = filter ? filter->GetS(QStringLiteral("sessionID")) : QString();
    if (sessionID.isEmpty())
        FHTTPTasks->GetSessionInfos(FNotify.get(), FLoginState.get());
    else
        FHTTPTasks->GetSessionMsgs(FNotify.get(), FLoginState.get(),
                                   QLatin1String(TOrviTaskHTTPRequests::SessionMsgsPath), sessionID);
}

TOrviTaskMsgWebSocket::TOrviTaskMsgWebSocket(IWebSocketClient *AWebSocketService, IWebSocketNotifySupport *ANotify)
    : FWebSocketService(AWebSocketService), FNotify(ANotify)
{
}

void TOrviTaskMsgWebSocket::Execute(ITaskService *)
{
    const QUrl push(QStringLiteral("wss://") + TOrviCenterSettings::Value(QStringLiteral("PushHost")));
    if (!push.isValid() || push.host().isEmpty()) {
        NotifyError(FNotify.get(), -1, QStringLiteral("没有设置消息推送服务器(PushHost)"), QString());
        return;
    }
    FWebSocketService->NewWSSContext(push.host(), QLatin1String(TOrviWebSocketNotify::PushPath),
                                     std::uint16_t(push.port(443)), 0, FNotify.get());
}
