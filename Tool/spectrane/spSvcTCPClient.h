#pragma once
// The client side of TCP: resolves a host, connects a socket (within the
// given time-out), optionally starts TLS on it and keeps the live contexts
// in a list guarded by the service's lock. Failures are never raised: they
// go to the caller's IErrorSupport and the result is none.

#include "TCPSupport.h"
#include "spCustomTask.h"
#include "spLockCustom.h"
#include "spTaskService.h"

#include "spTCPContext.h"

#include <deque>


class TspSvcTCPCustomTask : public TspCustomTask, public IErrorSupport, public IThreadSuspendTask
{
public:
    TspSvcTCPCustomTask(TspTCPCustomContext *AContext, IBufferSupport *ABuffer);
    ~TspSvcTCPCustomTask() override;

    // Stores the error object and passes the error on to the buffer.
    void OnError(IErrorObject *AErrObj, std::int32_t ACode, const QString &AMsg) override;
    TspRef<IErrorObject> GetInnerError() override { return FErrObj; }

protected:
    void Run(TspTransferKind AKind, ITaskService *ATaskService);

private:
    TspRef<TspTCPCustomContext> FContext;
    TspRef<IBufferSupport> FBuffer;
    TspRef<IErrorObject> FErrObj;
};

class TspSvcTCPTaskSend : public TspSvcTCPCustomTask
{
public:
    using TspSvcTCPCustomTask::TspSvcTCPCustomTask;
    void Execute(ITaskService *ATaskService) override { Run(TspTransferKind::Send, ATaskService); }
};

class TspSvcTCPTaskRecv : public TspSvcTCPCustomTask
{
public:
    using TspSvcTCPCustomTask::TspSvcTCPCustomTask;
    void Execute(ITaskService *ATaskService) override { Run(TspTransferKind::Recv, ATaskService); }
};

class TspSvcTCPClient : public TspLockCustom, public IClientServiceSupport, public ITCPClient
{
public:
    // AErrorReceiver is not kept.
    TspSvcTCPClient(ITaskService *ATaskService, IInterface *AErrorReceiver);
    ~TspSvcTCPClient() override;

    TspRef<ITCPContext> NewContext(const QString &AURL, int ATimeout, IInterface *ANotify) override;
    void DisconnectAll() override;
    void Stop() override;
    TspRef<ITCPContext> NewTCPContext(const QString &AHost, std::uint16_t APort, int ATimeout,
                                      IInterface *ANotify) override;

    void PushTask(IInterface *ATask, std::int32_t AFlag) override;
    void RemoveContext(TspTCPCustomClientContext *AContext) override;
    TspRef<TspTCPCustomClientContext> ConnectContext(const TspContextFactory &AFactory, const QString &AHost,
                                                     IInterface *AErrorReceiver, int ATimeout, TspTLSMode ATLS,
                                                     std::uint16_t APort) override;
    bool ReconnectContext(TspTCPCustomClientContext *AContext, const QString &AHost, IInterface *AErrorReceiver,
                          int ATimeout, TspTLSMode ATLS, std::uint16_t APort) override;

    bool IsRunning();
    int ContextCount();

protected:
    // Called for a URL with a scheme; this class knows none (error 1027).
    virtual void ConnectByScheme(const QString &AScheme, const QString &AHost, TspRef<ITCPContext> &AContext,
                                 IInterface *ANotify, int ATimeout, std::uint16_t APort, const QString &APath);
    // Reports 1002 (stopped) or 1021 (port 0) to ANotify; true when neither applies.
    bool CheckConnect(std::uint16_t APort, IInterface *ANotify);
    TspRef<ITaskService> TaskService();

private:
    // Resolves AHost and connects within ATimeout; the socket or -1 after
    // reporting AFailCode (1021 connect, 1022 reconnect) or 1018.
    int OpenSocket(const QString &AHost, std::uint16_t APort, int ATimeout, IInterface *AErrorReceiver,
                   std::int32_t AFailCode);
    std::deque<TspRef<TspTCPCustomClientContext>> TakeClients();

    TspRef<ITaskService> FTaskService;
    std::deque<TspRef<TspTCPCustomClientContext>> FClients;
};
