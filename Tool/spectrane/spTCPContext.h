#pragma once
// One client link: a connected socket, optionally with TLS over it, that
// sends and receives raw bytes or whole buffers.
//
// The socket is non-blocking; every wait is a poll on it, with the caller's
// time-out or, for a time-out of 0 or less, the socket time-out of 15000 ms.
// Sends on one link are serialised by a lock of their own; TLS calls take
// the TLS lock, so a TLS read and a TLS write never run at once. Disconnect
// shuts the socket down at once and closes the descriptor only when the
// context goes, so that no other thread ever uses a reused descriptor.

#include "TCPSupport.h"
#include "spCustomObject.h"
#include "spRefSlot.h"
#include "spTCPClientLink.h"

#include <atomic>
#include <memory>
#include <mutex>

class IClientServiceSupport;
struct ssl_st;
struct ssl_ctx_st;

enum class TspTransferKind { Send, Recv };

// The socket error number the system reports for an errno value: the
// Windows numbers for time-out (10060), refusal (10061), reset (10054),
// closing by the peer (10064), a bad socket (10038) and a network that is
// down (10050); other values pass through.
int spSocketErrorCode(int AErrno);

class TspTCPCustomContext : public TspCustomObject, public virtual ITCPContext
{
public:
    static constexpr int kSocketTimeOut = 15000;
    static constexpr int kKeepAliveTime = 10000;
    static constexpr int kBufferTimeOut = 30000;

    ~TspTCPCustomContext() override;

    void Disconnect() override;
    bool IsConnected() override { return FClient.load() >= 0; }
    QString RemoteHost() override { return FRemoteHost; }
    std::uint16_t RemotePort() override { return FRemotePort; }
    int SendData(const void *AData, int ASize, int ATimeout) override;
    void SendBuffer(IBufferSupport *ABuffer) override;
    int RecvData(void *ABuffer, int ALength, int ATimeout) override;
    void RecvBuffer(IBufferSupport *ABuffer) override;

    // Starts TLS (1.2 at least) and verifies the server's chain and its name
    // against AHost, or the remote host when AHost is empty. On failure the
    // error (1028) goes to AErrorReceiver and the context is disconnected.
    bool StartSSL(const QString &AHost, IInterface *AErrorReceiver);
    bool IsSSL();
    // Takes a freshly connected socket in place of the current one.
    void ReplaceSocket(int ASocket, const QString &AHost, std::uint16_t APort);
    // Runs one buffer transfer as a pool task would, on the calling thread.
    void Transfer(TspTransferKind AKind, IBufferSupport *ABuffer, ITaskService *ATaskService);

    static void SetKeepAlive(int ASocket, int ATime);
    static bool SetRecvTimeOut(int ASocket, int ATimeout);
    static bool SetSendTimeOut(int ASocket, int ATimeout);
    static bool WaitRecv(int ASocket, int ATimeout);
    static bool WaitSend(int ASocket, int ATimeout);
    static bool CheckError(int ASocket, int ATimeout);
    static QString GetRemoteHost(int ASocket, std::uint16_t &APort);

protected:
    // APort 0 asks the socket for the peer's address and port.
    TspTCPCustomContext(ITaskService *ATaskService, int ASocket, const QString &AHost, std::uint16_t APort);

    // Called at the end of every disconnect.
    virtual void DoDisconnected() = 0;

private:
    struct TSSLDeleter
    {
        void operator()(ssl_st *ASSL) const;
        void operator()(ssl_ctx_st *AContext) const;
    };
    using TSSLPtr = std::unique_ptr<ssl_st, TSSLDeleter>;
    using TSSLContextPtr = std::unique_ptr<ssl_ctx_st, TSSLDeleter>;

    void TakeSocket(int ASocket, const QString &AHost, std::uint16_t APort);
    void RunBuffer(TspTransferKind AKind, IBufferSupport *ABuffer);
    int PlainSend(int ASocket, const char *AData, int ASize, int ATimeout);
    int PlainRecv(int ASocket, void *ABuffer, int ALength, int ATimeout);
    int SSLCall(int ASocket, TspTransferKind AKind, void *AData, int ASize, int ATimeout);
    int SSLSend(int ASocket, const char *AData, int ASize, int ATimeout);
    void Handshake(ssl_st *ASSL, int ASocket);
    TspRef<ITaskService> TaskService();

    std::mutex FStateLock;
    TspRef<ITaskService> FTaskService;
    std::atomic<int> FClient{-1};
    int FDescriptor = -1;
    std::mutex FSSLLock;
    TSSLContextPtr FSSLContext;
    TSSLPtr FSSLSocket;
    std::mutex FSendLock;
    QString FRemoteHost;
    std::uint16_t FRemotePort = 0;
};

class TspTCPCustomClientContext : public TspTCPCustomContext
{
public:
    void SetService(IClientServiceSupport *AService);
    TspRef<IClientServiceSupport> Service();

protected:
    using TspTCPCustomContext::TspTCPCustomContext;
    // Leaves the service's list.
    void DoDisconnected() override;

private:
    TspRefSlot<IClientServiceSupport> FService;
};

class TspTCPClientContext : public TspTCPNotifyingClientContext<TspTCPCustomClientContext>
{
public:
    TspTCPClientContext(ITaskService *ATaskService, int ASocket, const QString &AHost, std::uint16_t APort)
        : TspTCPNotifyingClientContext(ATaskService, ASocket, AHost, APort)
    {
    }
};
