#include "OrviAPPContext.h"

#include "OrviAPPResponse.h"
#include "spException.h"

namespace TCP = Orvi::Spectrane::Net::TCP::Client;

// ---- session -------------------------------------------------------------

bool TOrviAPPCustomContext::APPIsConnected()
{
    return !Header().isEmpty() && IsConnected();
}

QString TOrviAPPCustomContext::GetSessionID()
{
    std::lock_guard guard(FSessionLock);
    return FSessionID;
}

QString TOrviAPPCustomContext::Header()
{
    std::lock_guard guard(FSessionLock);
    return FHeader;
}

void TOrviAPPCustomContext::SetSession(const QString &ASessionID, const QString &AHeader)
{
    std::lock_guard guard(FSessionLock);
    FSessionID = ASessionID;
    FHeader = AHeader;
}

TspRef<IAPPCommand> TOrviAPPCustomContext::NewCommand(const QString &ACommand)
{
    return spNew<TOrviAPPCommand>(this, ACommand);
}

void TOrviAPPCustomContext::Request(const QString &AContent, int ATimeout, IInterface *ANotify)
{
    SendRequest(QStringLiteral("request"), AContent, ATimeout, ANotify);
}

void TOrviAPPCustomContext::GetEvents(int ATimeout, IInterface *ANotify)
{
    SendRequest(QStringLiteral("getEvents"), QString(), ATimeout, ANotify);
}

void TOrviAPPCustomContext::GetCommands(int ATimeout, IInterface *ANotify)
{
    SendRequest(QStringLiteral("getCommands"), QString(), ATimeout, ANotify);
}

void TOrviAPPCustomContext::SendRequest(const QString &AKind, const QString &APayload, int ATimeout,
                                        IInterface *ANotify, bool ADropTimeout)
{
    const QString header = Header();
    if (header.isEmpty()) {
        if (!ADropTimeout || Supports<IErrorSupport>(ANotify))
            HandleError(ANotify, 6, QStringLiteral("Connecte timeout."), QStringLiteral("request application."));
        return;
    }
    const TspRef<TCP::TspTCPCustomClientContext> request = ConnectSibling(
        TCP::ContextFactory<TOrviAPPRequestContext>(),
        ANotify, ATimeout);
    if (!request)
        return;
    static_cast<TOrviAPPRequestContext *>(request.get())->Open(GetSessionID(), header, ANotify);
    request->SendBuffer(spNew<TOrviAPPResponse>(header + AKind, APayload, ANotify).get());
}

// ---- first connection ----------------------------------------------------

void TOrviAPPContext::RequestEx(IBufferSupport *ABuffer, int ATimeout)
{
    const TspRef<TCP::TspTCPCustomClientContext> sibling = ConnectSibling(
        TCP::ContextFactory<TCP::TspTCPClientContext>(),
        ABuffer, ATimeout);
    if (!sibling) {
        Disconnect();
        return;
    }
    sibling->SendBuffer(ABuffer);
}

void TOrviAPPContext::Establish(const QString &AHeader, const QString &ASession, IInterface *ANotify)
{
    auto *notify = Supports<IAPPNotifySupport>(ANotify);
    SetSession(ASession, AHeader);
    FNotify.Set(notify);
    if (notify)
        notify->OnConnected(this);
    RecvBuffer(spNew<TOrviAPPEvent>(ANotify).get());
}

void TOrviAPPContext::DoDisconnected()
{
    if (const TspRef<IAPPNotifySupport> notify = FNotify.Take())
        notify->OnDisconnected(this);
    TOrviAPPCustomContext::DoDisconnected();
}

// ---- request connection --------------------------------------------------

void TOrviAPPRequestContext::Open(const QString &ASessionID, const QString &AHeader, IInterface *ANotify)
{
    auto *notify = Supports<IAPPRequestNotifySupport>(ANotify);
    SetSession(ASessionID, AHeader);
    FNotify.Set(notify);
    if (notify)
        notify->OnConnected(this);
}

void TOrviAPPRequestContext::DoDisconnected()
{
    if (const TspRef<IAPPRequestNotifySupport> notify = FNotify.Take())
        notify->OnDisconnected(this);
    TOrviAPPCustomContext::DoDisconnected();
}

// ---- command -------------------------------------------------------------

TOrviAPPCommand::TOrviAPPCommand(TOrviAPPCustomContext *AContext, const QString &ACommand)
    : FAPPContext(AContext), FCommand(ACommand)
{
}

void TOrviAPPCommand::Execute(int ATimeout, IInterface *ANotify)
{
    FAPPContext->SendRequest(QStringLiteral("command:") + FCommand, AsJSON(), ATimeout, ANotify, true);
}
