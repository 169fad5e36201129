#pragma once
// The interfaces through which the TCP client, its contexts, the buffers they
// transfer and the callers that own a link talk to each other.

#include "BufferSupport.h"

#include <QtCore/QString>

#include <cstdint>
#include <functional>

class ITaskService;
class TspTCPCustomClientContext;

class ITCPContext : public virtual IInterface
{
public:
    virtual void Disconnect() = 0;
    virtual bool IsConnected() = 0;
    virtual QString RemoteHost() = 0;
    virtual std::uint16_t RemotePort() = 0;
    // Bytes sent, 0 after an error (or when not connected), -1 on time-out.
    virtual int SendData(const void *AData, int ASize, int ATimeout) = 0;
    virtual void SendBuffer(IBufferSupport *ABuffer) = 0;
    // Bytes read (at least 1), 0 when the link ended or failed, -1 on time-out.
    virtual int RecvData(void *ABuffer, int ALength, int ATimeout) = 0;
    virtual void RecvBuffer(IBufferSupport *ABuffer) = 0;
};

// Optional on a buffer: its own time-out and what happens when it passes.
class ITCPTimeoutSupport : public virtual IInterface
{
public:
    virtual std::int32_t GetTimeout() = 0;
    virtual void OnTimeout(ITaskService *ATaskService, ITCPContext *AContext) = 0;
};

// Optional on a buffer: told how many bytes went; decides what comes next.
class ITCPSyncNotifySupport : public virtual IInterface
{
public:
    virtual void OnTransferred(ITaskService *ATaskService, ITCPContext *AContext, int ACount) = 0;
};

class ITCPNotifySupport : public virtual IInterface
{
public:
    virtual void OnConnected(ITCPContext *AContext) = 0;
    virtual void OnDisconnected(ITCPContext *AContext) = 0;
};

class IClientService : public virtual IInterface
{
public:
    virtual TspRef<ITCPContext> NewContext(const QString &AURL, int ATimeout, IInterface *ANotify) = 0;
    virtual void DisconnectAll() = 0;
    virtual void Stop() = 0;
};

class ITCPClient : public virtual IClientService
{
public:
    virtual TspRef<ITCPContext> NewTCPContext(const QString &AHost, std::uint16_t APort, int ATimeout,
                                              IInterface *ANotify) = 0;
};

enum class TspTLSMode { Plain, TLS };

// Makes a context of some class over a connected socket (the class's
// virtual constructor).
using TspContextFactory = std::function<TspRef<TspTCPCustomClientContext>(
    ITaskService *ATaskService, int ASocket, const QString &AHost, std::uint16_t APort)>;

// The service as its contexts see it.
class IClientServiceSupport : public virtual IInterface
{
public:
    virtual void PushTask(IInterface *ATask, std::int32_t AFlag) = 0;
    virtual void RemoveContext(TspTCPCustomClientContext *AContext) = 0;
    virtual TspRef<TspTCPCustomClientContext> ConnectContext(const TspContextFactory &AFactory, const QString &AHost,
                                                             IInterface *AErrorReceiver, int ATimeout,
                                                             TspTLSMode ATLS, std::uint16_t APort) = 0;
    virtual bool ReconnectContext(TspTCPCustomClientContext *AContext, const QString &AHost,
                                  IInterface *AErrorReceiver, int ATimeout, TspTLSMode ATLS,
                                  std::uint16_t APort) = 0;
};
