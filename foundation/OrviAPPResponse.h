#pragma once
// The buffers that carry the local application link's messages. Each one
// holds the message it sends and, when the send completed, reads the answer
// on the same connection (on a pool thread) and decides what comes next:
// opening a session (TOrviAPPUpgradeBuffer, then TOrviAPPGetProtocol),
// reading a session's events (TOrviAPPEvent), or answering one request
// (TOrviAPPResponse).

#include "APPSupport.h"
#include "OrviAPPRequestBuffer.h"
#include "spRefSlot.h"

// Errors handed to the buffer go on to the caller's notify object.
class TOrviAPPCustomResponse : public TOrviAPPRequestBuffer, public IErrorSupport
{
public:
    explicit TOrviAPPCustomResponse(IInterface *ANotify) { FNotify.Set(ANotify); }
    void OnError(IErrorObject *AErrObj, std::int32_t ACode, const QString &AMsg) override;

protected:
    TspRefSlot<IInterface> FNotify;
};

// One request, command or list query and its answer.
class TOrviAPPResponse : public TOrviAPPRequestBuffer, public ITCPSyncNotifySupport
{
public:
    // AHead holds the session's header lines and the kind.
    TOrviAPPResponse(const QString &AHead, const QString &APayload, IInterface *ANotify);
    void OnTransferred(ITaskService *ATaskService, ITCPContext *AContext, int ACount) override;

private:
    TspRef<IInterface> FNotify;
};

// Reads the events of a session, one message after another.
class TOrviAPPEvent : public TOrviAPPCustomResponse, public ITCPSyncNotifySupport
{
public:
    explicit TOrviAPPEvent(IInterface *ANotify);
    void OnTransferred(ITaskService *ATaskService, ITCPContext *AContext, int ACount) override;
};

// The "connecte" message that asks for a session.
class TOrviAPPUpgradeBuffer : public TOrviAPPCustomResponse, public ITCPSyncNotifySupport
{
public:
    TOrviAPPUpgradeBuffer(const QString &AApplication, IInterface *ANotify);
    void OnTransferred(ITaskService *ATaskService, ITCPContext *AContext, int ACount) override;
};

// The "protocol" message that agrees the session's version.
class TOrviAPPGetProtocol : public TOrviAPPCustomResponse, public ITCPSyncNotifySupport
{
public:
    TOrviAPPGetProtocol(const QString &ASession, IAPPClientSupport *AContext, IInterface *ANotify);
    void OnTransferred(ITaskService *ATaskService, ITCPContext *AContext, int ACount) override;

private:
    TspRef<IAPPClientSupport> FContext;
    QString FSessionID;
};
