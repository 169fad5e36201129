#pragma once
// The TCP client of the local application link: sockets whose buffer
// transfers complete on one Asio io_context (the completion port), run by
// worker tasks of the task service. Each finished transfer is handed to its
// buffer as a further pool task, so a buffer may start its next transfer
// from OnTransferred without holding up a worker. No TLS here.
//
// The message centre's client bears the same class names; these live in a
// namespace named after their unit.

#include "TCPSupport.h"
#include "spCustomTask.h"
#include "spLockCustom.h"
#include "spRefSlot.h"
#include "spTCPClientLink.h"

#include <QtCore/QString>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>

class ITaskService;
struct sockaddr;
struct sockaddr_storage;

namespace Orvi::Spectrane::Net::TCP::Client {

class TspTCPCustomClientContext;
class IClientServiceSupport;
// The completion port: an io_context kept running until the service stops.
class TspIOCP;

enum class TspTransfer { Send = 1, Recv = 2 };
// The state of one of a context's two transfers (its send or its receive).
struct TspTCPContextOverlapped;

// Makes a context of some class over a connected socket (the class's virtual constructor).
using TspContextFactory = std::function<TspRef<TspTCPCustomClientContext>(
    IClientServiceSupport *AService, std::uint16_t APort, const QString &AHost, int ASocket)>;

class ITCPServiceSupport : public virtual IInterface
{
public:
    virtual void WorkerStarted() = 0;
    virtual void WorkerEnded() = 0;
    // Hands a finished transfer of AContext to ABuffer on a pool task.
    virtual void PostCompletion(ITCPContext *AContext, IBufferSupport *ABuffer, int ACount) = 0;
};

// The service as its contexts see it.
class IClientServiceSupport : public virtual ITCPServiceSupport
{
public:
    virtual void RemoveContext(TspTCPCustomClientContext *AContext) = 0;
    virtual TspRef<TspTCPCustomClientContext> ConnectContext(const TspContextFactory &AFactory,
                                                             const QString &AHost, IInterface *AErrorReceiver,
                                                             int ATimeout, std::uint16_t APort) = 0;
    virtual bool ReconnectContext(TspTCPCustomClientContext *AContext, const QString &AHost,
                                  IInterface *AErrorReceiver, int ATimeout, std::uint16_t APort) = 0;
};

// One socket with at most one buffer send and one buffer receive under way.
// Time-outs are in seconds.
class TspTCPCustomContextOverlapped : public TspCustomObject, public virtual ITCPContext
{
public:
    ~TspTCPCustomContextOverlapped() override;

    void Disconnect() override;
    bool IsConnected() override { return FClient.load() >= 0; }
    QString RemoteHost() override { return FRemoteHost; }
    std::uint16_t RemotePort() override { return FRemotePort; }
    int SendData(const void *AData, int ASize, int ATimeout) override;
    int RecvData(void *ABuffer, int ALength, int ATimeout) override;
    void SendBuffer(IBufferSupport *ABuffer) override;
    void RecvBuffer(IBufferSupport *ABuffer) override;

    // Closes the current socket and takes AClient (a connected socket) in its place.
    void TakeSocket(int AClient, const QString &AHost, std::uint16_t APort);

    static void SetKeepAlive(int ASocket, int ATime, int AInterval);
    static bool SetRecvTimeOut(int ASocket, int ATimeout);
    static bool SetSendTimeOut(int ASocket, int ATimeout);
    static bool WaitRecv(int ASocket, int ATimeout);
    static bool WaitSend(int ASocket, int ATimeout);
    // The pending socket error, 0 when none.
    static int CheckError(int ASocket);
    static QString GetRemoteHost(int ASocket, std::uint16_t &APort);
    static QString GetIP4Addr(const void *AAddress);
    // Eight lower-case groups, the first longest run of two or more zero groups as "::".
    static QString GetIP6Addr(const void *AAddress);
    static QString GetIPAddr(const sockaddr *AAddress);

protected:
    TspTCPCustomContextOverlapped(int ASocket, const QString &AHost, std::uint16_t APort);

    // Runs once per disconnect, after the socket closed.
    virtual void DoDisconnected() = 0;
    // Delivers a transfer that finished without the io_context.
    virtual void QueueCompletion(IBufferSupport *ABuffer, int ACount) = 0;
    // The io_context that the socket's transfers complete on, or none.
    virtual std::shared_ptr<TspIOCP> IOCP() = 0;

private:
    struct TSocket;

    bool Begin(IBufferSupport *ABuffer, TspTCPContextOverlapped &ARecord, const QString &ABusyText);
    void StartTransfer(TspTransfer AKind, TspTCPContextOverlapped &ARecord);
    void HandleCompletion(TspTCPContextOverlapped &ARecord, bool AFailed, int ACount);
    void ReportFailure(IBufferSupport *ABuffer, TspTCPContextOverlapped &ARecord, std::int32_t ACode, int AError);

    std::atomic<int> FClient{-1};
    std::mutex FSocketLock;
    std::unique_ptr<TSocket> FSocket;
    std::unique_ptr<TspTCPContextOverlapped> FSend;
    std::unique_ptr<TspTCPContextOverlapped> FRecv;
    QString FRemoteHost;
    std::uint16_t FRemotePort = 0;
};

class TspTCPCustomClientContext : public TspTCPCustomContextOverlapped
{
public:
    TspTCPCustomClientContext(IClientServiceSupport *AService, std::uint16_t APort, const QString &AHost,
                              int ASocket);

    // Takes the service away, so that a disconnect no longer calls back.
    void DetachService();
    // A new context made by AFactory to the same remote host and port.
    TspRef<TspTCPCustomClientContext> ConnectSibling(const TspContextFactory &AFactory,
                                                     IInterface *AErrorReceiver, int ATimeout);

protected:
    void DoDisconnected() override;
    void QueueCompletion(IBufferSupport *ABuffer, int ACount) override;
    std::shared_ptr<TspIOCP> IOCP() override;
    TspRef<IClientServiceSupport> Service();

private:
    TspRefSlot<IClientServiceSupport> FService;
    // Kept after the context left the service: a broken link is still
    // reported to the buffer that waited on it.
    TspRef<ITCPServiceSupport> FPoster;
};

// The factory of contexts of class T.
template <class T>
TspContextFactory ContextFactory()
{
    return [](IClientServiceSupport *AService, std::uint16_t APort, const QString &AHost, int ASocket) {
        return TspRef<TspTCPCustomClientContext>(spNew<T>(AService, APort, AHost, ASocket));
    };
}

class TspTCPClientContext : public TspTCPNotifyingClientContext<TspTCPCustomClientContext>
{
public:
    TspTCPClientContext(IClientServiceSupport *AService, std::uint16_t APort, const QString &AHost, int ASocket)
        : TspTCPNotifyingClientContext(AService, APort, AHost, ASocket)
    {
    }
};

// Tells a buffer on a pool thread how many bytes its transfer moved.
class TspSvcTCPEventTask : public TspCustomTask, public IErrorSupport
{
public:
    TspSvcTCPEventTask(ITCPContext *AContext, ITCPSyncNotifySupport *ANotify, int ASize);
    void Execute(ITaskService *ATaskService) override;
    void OnError(IErrorObject *AErrObj, std::int32_t ACode, const QString &AMsg) override;

private:
    TspRef<ITCPContext> FContext;
    TspRef<ITCPSyncNotifySupport> FNotify;
    int FSize;
};

// Connects sockets whose transfers complete on its io_context. The worker
// tasks run that io_context; completions reach their buffers as further
// pool tasks pushed so that the pool starts a thread when none is idle, so
// workers never starve the transfers. The workers hold the service until
// Stop, which its owner calls before letting it go.
class TspSvcTCPClient : public TspLockCustom, public IClientServiceSupport, public ITCPClient
{
public:
    TspSvcTCPClient(ITaskService *ATaskService, IInterface *AErrorReceiver, int AWorkerCount);
    ~TspSvcTCPClient() override;

    TspRef<ITCPContext> NewContext(const QString &AURL, int ATimeout, IInterface *ANotify) override;
    TspRef<ITCPContext> NewTCPContext(const QString &AHost, std::uint16_t APort, int ATimeout,
                                      IInterface *ANotify) override;
    void DisconnectAll() override;
    void Stop() override;

    void WorkerStarted() override;
    void WorkerEnded() override;
    void PostCompletion(ITCPContext *AContext, IBufferSupport *ABuffer, int ACount) override;
    void RemoveContext(TspTCPCustomClientContext *AContext) override;
    TspRef<TspTCPCustomClientContext> ConnectContext(const TspContextFactory &AFactory, const QString &AHost,
                                                     IInterface *AErrorReceiver, int ATimeout,
                                                     std::uint16_t APort) override;
    bool ReconnectContext(TspTCPCustomClientContext *AContext, const QString &AHost, IInterface *AErrorReceiver,
                          int ATimeout, std::uint16_t APort) override;

    bool IsRunning();
    int ContextCount();
    std::shared_ptr<TspIOCP> IOCP();
    // Runs the io_context until Stop; the body of a worker task.
    void RunWorker();

protected:
    // Called for a URL with a scheme; this class knows none (error 1027).
    virtual void ConnectByScheme(const QString &AScheme, const QString &AHost, TspRef<ITCPContext> &AContext,
                                 IInterface *ANotify, int ATimeout, std::uint16_t APort);
    // Reports 1002 (stopped) or 1021 (port 0); true when neither applies.
    bool CheckConnect(std::uint16_t APort, IInterface *ANotify);

private:
    int OpenSocket(const QString &AHost, std::uint16_t APort, int ATimeout, IInterface *AErrorReceiver,
                   std::int32_t AFailCode);

    TspRef<ITaskService> FTaskService;
    // Guards the port and the list of contexts.
    std::recursive_mutex FListLock;
    std::shared_ptr<TspIOCP> FIOCP;
    std::deque<TspRef<TspTCPCustomClientContext>> FClients;
    std::mutex FEventLock;
    std::condition_variable FEvent;
    std::atomic<int> FWorkerCount{0};
};

class TspIPPort
{
public:
    static bool IsPortUsed(std::uint16_t APort);
    static std::uint16_t GetIdlePort(std::uint16_t AStartPort);
    static QString GetHostIP();
    // The first address of AHost, AFamily first then the other; family 0 when none.
    static int GetHostAddr(const QString &AHost, int AFamily, ::sockaddr_storage &AAddress);
};

} // namespace Orvi::Spectrane::Net::TCP::Client
