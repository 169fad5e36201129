#pragma once
// The interfaces of the local application link: the client that opens a
// session to a local program, the session, its commands, and what callers
// implement to hear of them. Time-outs are in seconds. Notify objects also
// implement IErrorSupport to hear of failures; without it failures raise.

#include "DataSupport.h"
#include "TCPSupport.h"

#include <QtCore/QString>

class IAPPCommand;

class IAPPContext : public virtual IInterface
{
public:
    virtual void Disconnect() = 0;
    virtual bool APPIsConnected() = 0;
    virtual QString GetSessionID() = 0;
    virtual TspRef<IAPPCommand> NewCommand(const QString &ACommand) = 0;
    // Each request goes on a connection of its own; ANotify supports IAPPRequestNotifySupport.
    virtual void Request(const QString &AContent, int ATimeout, IInterface *ANotify) = 0;
    virtual void GetEvents(int ATimeout, IInterface *ANotify) = 0;
    virtual void GetCommands(int ATimeout, IInterface *ANotify) = 0;
};

// A command's members are its arguments.
class IAPPCommand : public virtual IDataObject
{
public:
    virtual void Execute(int ATimeout, IInterface *ANotify) = 0;
};

class IAPPClient : public virtual IClientService
{
public:
    // ANotify supports IAPPNotifySupport. None when the program had to be
    // started (StartApp) or the application is unknown.
    virtual TspRef<IAPPContext> ConnecteService(const QString &AName, int ATimeout, IInterface *ANotify) = 0;
};

// Called on pool threads.
class IAPPNotifySupport : public virtual IInterface
{
public:
    virtual void OnConnected(IAPPContext *AContext) = 0;
    virtual void OnDisconnected(IAPPContext *AContext) = 0;
    virtual void OnEvent(IAPPContext *AContext, const QString &AEvent) = 0;
    // The application is not running: the caller starts it and connects again later.
    virtual void StartApp(const QString &APath, const QString &AParameter) = 0;
};

// Called on pool threads.
class IAPPRequestNotifySupport : public virtual IInterface
{
public:
    virtual void OnConnected(IAPPContext *AContext) = 0;
    virtual void OnDisconnected(IAPPContext *AContext) = 0;
    virtual void OnResponse(IAPPContext *AContext, const QString &AResponse) = 0;
};

// A session's first connection as the opening steps see it.
class IAPPClientSupport : public virtual ITCPContext
{
public:
    // Sends ABuffer on a new connection to the same program.
    virtual void RequestEx(IBufferSupport *ABuffer, int ATimeout) = 0;
    virtual void Establish(const QString &AHeader, const QString &ASession, IInterface *ANotify) = 0;
};
