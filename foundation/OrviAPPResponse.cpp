#include "OrviAPPResponse.h"

#include "spException.h"

#include <QtCore/QScopeGuard>

namespace {

constexpr std::uint32_t kReceiveRegion = 32;
constexpr int kProtocolTimeout = 10;
const QString kPurpose = QStringLiteral("open application session.");

} // namespace

// ---- custom response -----------------------------------------------------

void TOrviAPPCustomResponse::OnError(IErrorObject *AErrObj, std::int32_t ACode, const QString &AMsg)
{
    const TspRef<IInterface> notify = FNotify.Get();
    auto *receiver = Supports<IErrorSupport>(notify);
    if (!receiver)
        RaiseSpException(AErrObj, ACode, AMsg);
    receiver->OnError(AErrObj, ACode, AMsg);
}

// ---- request answer ------------------------------------------------------

TOrviAPPResponse::TOrviAPPResponse(const QString &AHead, const QString &APayload, IInterface *ANotify)
    : FNotify(ANotify)
{
    WriteMessage(AHead, APayload);
    ResetBuffer();
}

void TOrviAPPResponse::OnTransferred(ITaskService *, ITCPContext *AContext, int)
{
    TspRef<IInterface> notify;
    notify.swap(FNotify);
    const auto close = qScopeGuard([&] { AContext->Disconnect(); });
    Clear(kReceiveRegion);
    const QString kind = ReadAPPLine(AContext, notify.get());
    if (kind == QStringLiteral("response")) {
        const std::optional<QString> answer = ReadAPPBody(AContext, notify.get());
        if (auto *request = Supports<IAPPRequestNotifySupport>(notify); answer && request)
            request->OnResponse(Supports<IAPPContext>(AContext), *answer);
    } else if (kind == QStringLiteral("APPErr")) {
        HandleError(notify.get(), 7, QStringLiteral("Invalid Session."), QStringLiteral("request application."));
    }
}

// ---- events --------------------------------------------------------------

TOrviAPPEvent::TOrviAPPEvent(IInterface *ANotify) : TOrviAPPCustomResponse(ANotify)
{
    Clear(kReceiveRegion);
}

void TOrviAPPEvent::OnTransferred(ITaskService *, ITCPContext *AContext, int ACount)
{
    OccupyBuffer(std::uint32_t(std::max(ACount, 0)));
    const TspRef<IInterface> notify = FNotify.Get();
    auto *events = Supports<IAPPNotifySupport>(notify);
    // Every message that arrived is read before the next receive; a message
    // cut short is waited for.
    do {
        // Without a receiver a missing line raises, with this buffer as the
        // error object, and the task's guard hands the error back to it.
        if (ReadAPPLine(AContext, nullptr) != QStringLiteral("event")) {
            AContext->Disconnect();
            return;
        }
        const std::optional<QString> event = ReadAPPBody(AContext, nullptr);
        if (!event)
            return;
        if (events && !event->isEmpty())
            events->OnEvent(Supports<IAPPContext>(AContext), *event);
    } while (HasUnread());
    if (!AContext->IsConnected())
        return;
    Clear(kReceiveRegion);
    AContext->RecvBuffer(this);
}

// ---- opening a session ---------------------------------------------------

TOrviAPPUpgradeBuffer::TOrviAPPUpgradeBuffer(const QString &AApplication, IInterface *ANotify)
    : TOrviAPPCustomResponse(ANotify)
{
    WriteMessage(QStringLiteral("APP/1.1\n0\nconnecte"), AApplication);
    ResetBuffer();
}

void TOrviAPPUpgradeBuffer::OnTransferred(ITaskService *, ITCPContext *AContext, int)
{
    const TspRef<IInterface> notify = FNotify.Take();
    Clear(kReceiveRegion);
    QString line = ReadAPPLine(AContext, notify.get());
    if (line == QStringLiteral("session")) {
        line = ReadAPPLine(AContext, notify.get());
        auto *client = Supports<IAPPClientSupport>(AContext);
        if (!line.isEmpty() && client) {
            const auto protocol = spNew<TOrviAPPGetProtocol>(line, client, notify.get());
            client->RequestEx(protocol.get(), kProtocolTimeout);
            return;
        }
    }
    AContext->Disconnect();
    if (!line.isEmpty())
        HandleError(notify.get(), 4, QStringLiteral("Invalid APP."), kPurpose);
}

TOrviAPPGetProtocol::TOrviAPPGetProtocol(const QString &ASession, IAPPClientSupport *AContext, IInterface *ANotify)
    : TOrviAPPCustomResponse(ANotify), FContext(AContext), FSessionID(ASession)
{
    WriteMessage(QStringLiteral("APP/1.1\n") + ASession + QStringLiteral("\nprotocol"), QStringLiteral("APP/1.1"));
    ResetBuffer();
}

void TOrviAPPGetProtocol::OnTransferred(ITaskService *, ITCPContext *AContext, int)
{
    const TspRef<IInterface> notify = FNotify.Take();
    TspRef<IAPPClientSupport> session;
    session.swap(FContext);
    bool established = false;
    // A session that could not be agreed is ended with the protocol link.
    const auto close = qScopeGuard([&] {
        AContext->Disconnect();
        if (!established)
            session->Disconnect();
    });
    Clear(kReceiveRegion);
    const QString kind = ReadAPPLine(AContext, notify.get());
    if (kind == QStringLiteral("response")) {
        const std::optional<QString> version = ReadAPPBody(AContext, notify.get());
        if (version && !version->isEmpty()) {
            established = true;
            session->Establish(*version + u'\n' + FSessionID + u'\n', FSessionID, notify.get());
        }
    } else if (kind == QStringLiteral("APPErr")) {
        HandleError(notify.get(), 7, QStringLiteral("Invalid Session."), kPurpose);
    }
}
