#pragma once
// The connections of a local application session: the first one
// (TOrviAPPContext) opens the session and then carries its events; each
// request, command or list query opens a TOrviAPPRequestContext of its own
// that ends with the answer. A command is a JSON object whose members are
// its arguments.

#include "APPSupport.h"
#include "spDataObjectObj.h"
#include "spIocpClient.h"
#include "spRefSlot.h"

#include <mutex>

class TOrviAPPCustomContext : public Orvi::Spectrane::Net::TCP::Client::TspTCPCustomClientContext,
                              public IAPPContext
{
public:
    using TspTCPCustomClientContext::TspTCPCustomClientContext;

    void Disconnect() override { TspTCPCustomClientContext::Disconnect(); }
    bool APPIsConnected() override;
    QString GetSessionID() override;
    TspRef<IAPPCommand> NewCommand(const QString &ACommand) override;
    void Request(const QString &AContent, int ATimeout, IInterface *ANotify) override;
    void GetEvents(int ATimeout, IInterface *ANotify) override;
    void GetCommands(int ATimeout, IInterface *ANotify) override;

    // Sends a message of AKind on a new connection of the session. Before the
    // session is established ANotify gets 6 "Connecte timeout." (dropped
    // when ADropTimeout and ANotify cannot hear errors).
    void SendRequest(const QString &AKind, const QString &APayload, int ATimeout, IInterface *ANotify,
                     bool ADropTimeout = false);

protected:
    // The agreed version line and the session line, each ended by a line
    // feed; empty until the session is established.
    QString Header();
    void SetSession(const QString &ASessionID, const QString &AHeader);

private:
    std::mutex FSessionLock;
    QString FSessionID;
    QString FHeader;
};

class TOrviAPPContext : public TOrviAPPCustomContext, public IAPPClientSupport
{
public:
    using TOrviAPPCustomContext::TOrviAPPCustomContext;

    void RequestEx(IBufferSupport *ABuffer, int ATimeout) override;
    void Establish(const QString &AHeader, const QString &ASession, IInterface *ANotify) override;

protected:
    void DoDisconnected() override;

private:
    TspRefSlot<IAPPNotifySupport> FNotify;
};

class TOrviAPPRequestContext : public TOrviAPPCustomContext
{
public:
    using TOrviAPPCustomContext::TOrviAPPCustomContext;

    // Takes the session's header and tells ANotify of the connection.
    void Open(const QString &ASessionID, const QString &AHeader, IInterface *ANotify);

protected:
    void DoDisconnected() override;

private:
    TspRefSlot<IAPPRequestNotifySupport> FNotify;
};

class TOrviAPPCommand : public TspDataObjectObj, public IAPPCommand
{
public:
    TOrviAPPCommand(TOrviAPPCustomContext *AContext, const QString &ACommand);
    void Execute(int ATimeout, IInterface *ANotify) override;

private:
    TspRef<TOrviAPPCustomContext> FAPPContext;
    QString FCommand;
};
