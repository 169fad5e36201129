#include "spIocpClient.h"

#include "spException.h"
#include "spTaskService.h"
#include "spURL.h"

#define ASIO_STANDALONE
#include <asio.hpp>

#include <arpa/inet.h>
#include <fcntl.h>
#include <ifaddrs.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QtCore/QFile>
#include <QtCore/QSet>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>
#include <net/if.h>
#include <chrono>
#include <thread>

namespace Orvi::Spectrane::Net::TCP::Client {

namespace {

constexpr int kKeepAliveTime = 10000;
constexpr int kKeepAliveInterval = 2000;
constexpr int kSocketTimeOut = 15000;
const QString kConnectPurpose = QStringLiteral("try to connect host.");

// The Windows socket error numbers the system reports for errno values.
int SocketError(int AErrno)
{
    switch (AErrno) {
    case ETIMEDOUT: return 10060;
    case ECONNREFUSED: return 10061;
    case ECONNRESET: return 10054;
    case EPIPE: return 10064;
    case EBADF:
    case ENOTSOCK: return 10038;
    case ENETDOWN:
    case ENETUNREACH: return 10050;
    default: return AErrno;
    }
}

QString ErrorText(int AError)
{
    return QStringLiteral("#%1").arg(AError);
}

bool PollFor(int ASocket, short AEvents, int ATimeoutMs)
{
    pollfd fd{ASocket, AEvents, 0};
    int result;
    do {
        result = ::poll(&fd, 1, ATimeoutMs);
    } while (result < 0 && errno == EINTR);
    return result > 0;
}

int Seconds(int ATimeout)
{
    return ATimeout < 1 ? 0 : ATimeout * 1000;
}

} // namespace

class TspIOCP
{
public:
    asio::io_context Context;
    asio::executor_work_guard<asio::io_context::executor_type> Work = asio::make_work_guard(Context);
};

struct TspTCPCustomContextOverlapped::TSocket
{
    std::shared_ptr<TspIOCP> IOCP;
    asio::ip::tcp::socket Socket;
};

struct TspTCPContextOverlapped
{
    explicit TspTCPContextOverlapped(TspTransfer AKind) : Kind(AKind) {}

    TspTransfer Kind;
    TspRef<IBufferSupport> Buffer;
    // Doubles as the busy mark: not 0 while a transfer is under way.
    std::atomic<std::uint32_t> Length{0};
};

// ---- context -------------------------------------------------------------

TspTCPCustomContextOverlapped::TspTCPCustomContextOverlapped(int ASocket, const QString &AHost,
                                                             std::uint16_t APort)
    : FSend(std::make_unique<TspTCPContextOverlapped>(TspTransfer::Send)),
      FRecv(std::make_unique<TspTCPContextOverlapped>(TspTransfer::Recv))
{
    if (ASocket >= 0)
        TakeSocket(ASocket, AHost, APort);
}

TspTCPCustomContextOverlapped::~TspTCPCustomContextOverlapped()
{
    const int socket = FClient.exchange(-1);
    if (FSocket)
        FSocket.reset();
    else if (socket >= 0)
        ::close(socket);
}

void TspTCPCustomContextOverlapped::TakeSocket(int AClient, const QString &AHost, std::uint16_t APort)
{
    SetKeepAlive(AClient, kKeepAliveTime, kKeepAliveInterval);
    SetRecvTimeOut(AClient, kSocketTimeOut);
    SetSendTimeOut(AClient, kSocketTimeOut);
    std::lock_guard guard(FSocketLock);
    const int old = FClient.exchange(AClient);
    if (FSocket)
        FSocket.reset();
    else if (old >= 0)
        ::close(old);
    FRemoteHost = APort == 0 ? GetRemoteHost(AClient, FRemotePort) : AHost;
    if (APort != 0)
        FRemotePort = APort;
}

void TspTCPCustomContextOverlapped::Disconnect()
{
    {
        std::lock_guard guard(FSocketLock);
        const int socket = FClient.exchange(-1);
        if (socket < 0)
            return;
        if (FSocket) {
            std::error_code ignored;
            FSocket->Socket.shutdown(asio::socket_base::shutdown_both, ignored);
            FSocket->Socket.close(ignored);
        } else {
            ::close(socket);
        }
    }
    DoDisconnected();
}

int TspTCPCustomContextOverlapped::SendData(const void *AData, int ASize, int ATimeout)
{
    const int socket = FClient.load();
    if (socket < 0)
        return 0;
    if (!AData || ASize <= 0)
        return WaitSend(socket, ATimeout) ? 0 : -1;
    if (ATimeout >= 1 && !WaitSend(socket, ATimeout))
        return -1;
    const ssize_t sent = ::send(socket, AData, size_t(ASize), MSG_NOSIGNAL);
    if (sent >= 0)
        return int(sent);
    SetLastError(1025, ErrorText(SocketError(errno)), QString());
    return -1;
}

int TspTCPCustomContextOverlapped::RecvData(void *ABuffer, int ALength, int ATimeout)
{
    const int socket = FClient.load();
    if (socket < 0)
        return 0;
    if (!ABuffer || ALength <= 0)
        return WaitRecv(socket, ATimeout) ? 0 : -1;
    if (ATimeout >= 1 && !WaitRecv(socket, ATimeout))
        return -1;
    const ssize_t received = ::recv(socket, ABuffer, size_t(ALength), 0);
    if (received >= 0)
        return int(received);
    SetLastError(1026, ErrorText(SocketError(errno)), QString());
    return -1;
}

bool TspTCPCustomContextOverlapped::Begin(IBufferSupport *ABuffer, TspTCPContextOverlapped &ARecord,
                                          const QString &ABusyText)
{
    if (!ABuffer || ABuffer->GetBufferSize() == 0)
        return false;
    if (!IsConnected()) {
        NotifyReceiverError(ABuffer, this, 1023, QStringLiteral("Connection dropped."));
        return false;
    }
    std::uint32_t idle = 0;
    if (!ARecord.Length.compare_exchange_strong(idle, ABuffer->GetBufferSize())) {
        NotifyReceiverError(ABuffer, this, 1024, ABusyText);
        return false;
    }
    ARecord.Buffer = ABuffer;
    return true;
}

void TspTCPCustomContextOverlapped::SendBuffer(IBufferSupport *ABuffer)
{
    // A full send buffer is waited for by the overlapped send itself, never
    // taken for a broken link.
    if (Begin(ABuffer, *FSend, QStringLiteral("Currently sending data.")))
        StartTransfer(TspTransfer::Send, *FSend);
}

void TspTCPCustomContextOverlapped::RecvBuffer(IBufferSupport *ABuffer)
{
    if (!Begin(ABuffer, *FRecv, QStringLiteral("Currently receiving data.")))
        return;
    const int socket = FClient.load();
    if (socket >= 0 && PollFor(socket, POLLIN, 0)) {
        const ssize_t received = ::recv(socket, ABuffer->GetBuffer(), ABuffer->GetBufferSize(), MSG_DONTWAIT);
        if (received > 0) {
            FRecv->Length = 0;
            FRecv->Buffer.reset();
            QueueCompletion(ABuffer, int(received));
            return;
        }
    }
    StartTransfer(TspTransfer::Recv, *FRecv);
}

void TspTCPCustomContextOverlapped::ReportFailure(IBufferSupport *ABuffer, TspTCPContextOverlapped &ARecord,
                                                  std::int32_t ACode, int AError)
{
    TspRef<IBufferSupport> buffer(ABuffer);
    ARecord.Buffer.reset();
    ARecord.Length = 0;
    Disconnect();
    NotifyReceiverError(buffer.get(), this, ACode, ErrorText(AError));
}

void TspTCPCustomContextOverlapped::StartTransfer(TspTransfer AKind, TspTCPContextOverlapped &ARecord)
{
    TspRef<IBufferSupport> buffer = ARecord.Buffer;
    const std::int32_t failCode = AKind == TspTransfer::Send ? 1025 : 1026;
    std::unique_lock guard(FSocketLock);
    const int socket = FClient.load();
    if (socket < 0) {
        guard.unlock();
        return ReportFailure(buffer.get(), ARecord, failCode, 10038);
    }
    if (!FSocket) {
        std::shared_ptr<TspIOCP> iocp = IOCP();
        if (!iocp) {
            guard.unlock();
            return ReportFailure(buffer.get(), ARecord, failCode, 10050);
        }
        const int family = GetRemoteHost(socket, FRemotePort).contains(u':') ? AF_INET6 : AF_INET;
        FSocket.reset(new TSocket{iocp, asio::ip::tcp::socket(iocp->Context)});
        std::error_code error;
        FSocket->Socket.assign(family == AF_INET6 ? asio::ip::tcp::v6() : asio::ip::tcp::v4(), socket, error);
    }
    TspRef<TspTCPCustomContextOverlapped> self(this);
    auto done = [self, &ARecord](const std::error_code &AError, std::size_t ACount) {
        self->HandleCompletion(ARecord, bool(AError), int(ACount));
    };
    asio::mutable_buffer region(buffer->GetBuffer(), buffer->GetBufferSize());
    if (AKind == TspTransfer::Send)
        asio::async_write(FSocket->Socket, region, done);
    else
        FSocket->Socket.async_read_some(region, done);
}

void TspTCPCustomContextOverlapped::HandleCompletion(TspTCPContextOverlapped &ARecord, bool AFailed, int ACount)
{
    TspRef<IBufferSupport> buffer;
    buffer.swap(ARecord.Buffer);
    ARecord.Length = 0;
    const bool alive = !AFailed && ACount > 0 && IsConnected();
    if (!alive)
        Disconnect();
    QueueCompletion(buffer.get(), alive ? ACount : 0);
}

void TspTCPCustomContextOverlapped::SetKeepAlive(int ASocket, int ATime, int AInterval)
{
    const int on = 1;
    const int idle = std::max(1, ATime / 1000);
    const int interval = std::max(1, AInterval / 1000);
    ::setsockopt(ASocket, SOL_SOCKET, SO_KEEPALIVE, &on, sizeof on);
    ::setsockopt(ASocket, IPPROTO_TCP, TCP_KEEPIDLE, &idle, sizeof idle);
    ::setsockopt(ASocket, IPPROTO_TCP, TCP_KEEPINTVL, &interval, sizeof interval);
}

static bool SetTimeOut(int ASocket, int AOption, int ATimeout)
{
    timeval value{ATimeout / 1000, (ATimeout % 1000) * 1000};
    return ::setsockopt(ASocket, SOL_SOCKET, AOption, &value, sizeof value) == 0;
}

bool TspTCPCustomContextOverlapped::SetRecvTimeOut(int ASocket, int ATimeout)
{
    return SetTimeOut(ASocket, SO_RCVTIMEO, ATimeout);
}

bool TspTCPCustomContextOverlapped::SetSendTimeOut(int ASocket, int ATimeout)
{
    return SetTimeOut(ASocket, SO_SNDTIMEO, ATimeout);
}

bool TspTCPCustomContextOverlapped::WaitRecv(int ASocket, int ATimeout)
{
    return PollFor(ASocket, POLLIN, Seconds(ATimeout));
}

bool TspTCPCustomContextOverlapped::WaitSend(int ASocket, int ATimeout)
{
    return PollFor(ASocket, POLLOUT, Seconds(ATimeout));
}

int TspTCPCustomContextOverlapped::CheckError(int ASocket)
{
    int error = 0;
    socklen_t length = sizeof error;
    if (::getsockopt(ASocket, SOL_SOCKET, SO_ERROR, &error, &length) != 0)
        return SocketError(errno);
    return error ? SocketError(error) : 0;
}

QString TspTCPCustomContextOverlapped::GetRemoteHost(int ASocket, std::uint16_t &APort)
{
    ::sockaddr_storage address{};
    socklen_t length = sizeof address;
    APort = 0;
    if (::getpeername(ASocket, reinterpret_cast<sockaddr *>(&address), &length) != 0)
        return QString();
    if (address.ss_family == AF_INET)
        APort = ntohs(reinterpret_cast<sockaddr_in &>(address).sin_port);
    else if (address.ss_family == AF_INET6)
        APort = ntohs(reinterpret_cast<sockaddr_in6 &>(address).sin6_port);
    return GetIPAddr(reinterpret_cast<sockaddr *>(&address));
}

QString TspTCPCustomContextOverlapped::GetIP4Addr(const void *AAddress)
{
    const auto *bytes = static_cast<const std::uint8_t *>(AAddress);
    return QStringLiteral("%1.%2.%3.%4").arg(bytes[0]).arg(bytes[1]).arg(bytes[2]).arg(bytes[3]);
}

QString TspTCPCustomContextOverlapped::GetIP6Addr(const void *AAddress)
{
    const auto *bytes = static_cast<const std::uint8_t *>(AAddress);
    std::uint16_t groups[8];
    for (int i = 0; i < 8; ++i)
        groups[i] = std::uint16_t(bytes[2 * i] << 8 | bytes[2 * i + 1]);
    int bestStart = -1, bestLength = 1;
    for (int i = 0; i < 8;) {
        int end = i;
        while (end < 8 && groups[end] == 0)
            ++end;
        if (end - i > bestLength) {
            bestStart = i;
            bestLength = end - i;
        }
        i = end == i ? i + 1 : end;
    }
    QStringList parts;
    for (int i = 0; i < 8; ++i) {
        if (i == bestStart) {
            parts << (i == 0 ? QStringLiteral(":") : QString());
            i += bestLength - 1;
            if (i == 7)
                parts << QString();
            continue;
        }
        parts << QString::number(groups[i], 16);
    }
    return parts.join(u':');
}

QString TspTCPCustomContextOverlapped::GetIPAddr(const sockaddr *AAddress)
{
    if (AAddress->sa_family == AF_INET)
        return GetIP4Addr(&reinterpret_cast<const sockaddr_in *>(AAddress)->sin_addr);
    if (AAddress->sa_family == AF_INET6)
        return GetIP6Addr(&reinterpret_cast<const sockaddr_in6 *>(AAddress)->sin6_addr);
    return QString();
}

// ---- client contexts -----------------------------------------------------

TspTCPCustomClientContext::TspTCPCustomClientContext(IClientServiceSupport *AService, std::uint16_t APort,
                                                     const QString &AHost, int ASocket)
    : TspTCPCustomContextOverlapped(ASocket, AHost, APort), FPoster(AService)
{
    FService.Set(AService);
}

TspRef<IClientServiceSupport> TspTCPCustomClientContext::Service()
{
    return FService.Get();
}

void TspTCPCustomClientContext::DetachService()
{
    FService.Take();
}

void TspTCPCustomClientContext::DoDisconnected()
{
    LeaveClientService(FService, this);
}

void TspTCPCustomClientContext::QueueCompletion(IBufferSupport *ABuffer, int ACount)
{
    FPoster->PostCompletion(this, ABuffer, ACount);
}

std::shared_ptr<TspIOCP> TspTCPCustomClientContext::IOCP()
{
    auto *client = dynamic_cast<TspSvcTCPClient *>(FPoster.get());
    return client ? client->IOCP() : nullptr;
}

TspRef<TspTCPCustomClientContext> TspTCPCustomClientContext::ConnectSibling(const TspContextFactory &AFactory,
                                                                           IInterface *AErrorReceiver, int ATimeout)
{
    TspRef<IClientServiceSupport> service = Service();
    if (!service) {
        HandleError(AErrorReceiver, 1023, QStringLiteral("Connection dropped."), kConnectPurpose);
        return nullptr;
    }
    return service->ConnectContext(AFactory, RemoteHost(), AErrorReceiver, ATimeout, RemotePort());
}

// ---- event task ----------------------------------------------------------

TspSvcTCPEventTask::TspSvcTCPEventTask(ITCPContext *AContext, ITCPSyncNotifySupport *ANotify, int ASize)
    : FContext(AContext), FNotify(ANotify), FSize(ASize)
{
}

void TspSvcTCPEventTask::Execute(ITaskService *ATaskService)
{
    FNotify->OnTransferred(ATaskService, FContext.get(), FSize);
}

void TspSvcTCPEventTask::OnError(IErrorObject *AErrObj, std::int32_t ACode, const QString &AMsg)
{
    if (auto *errors = Supports<IErrorSupport>(FNotify))
        errors->OnError(AErrObj, ACode, AMsg);
    else
        NotifyErrorSupport(AErrObj, AErrObj, ACode, AMsg);
}

// ---- service -------------------------------------------------------------

// One completion-port worker. It holds a pool thread for as long as the
// service runs, so the pool counts it as busy.
class TspSvcTCPClientTask : public TspCustomTask, public IThreadSuspendTask
{
public:
    explicit TspSvcTCPClientTask(TspSvcTCPClient *AService) : FService(AService) {}
    void Execute(ITaskService *) override
    {
        TspRef<TspSvcTCPClient> service;
        service.swap(FService);
        service->RunWorker();
    }

private:
    TspRef<TspSvcTCPClient> FService;
};

TspSvcTCPClient::TspSvcTCPClient(ITaskService *ATaskService, IInterface *AErrorReceiver, int AWorkerCount)
    : FTaskService(ATaskService)
{
    try {
        FIOCP = std::make_shared<TspIOCP>();
    } catch (const std::exception &) {
        HandleError(AErrorReceiver, 1017, QString(), QString());
        return;
    }
    // Workers start counted, so that Stop waits even for those not yet running.
    const int workers = std::max(1, AWorkerCount);
    FWorkerCount = workers;
    for (int i = 0; i < workers; ++i)
        FTaskService->PushTask(TspRef<TspSvcTCPClientTask>(spNew<TspSvcTCPClientTask>(this)).get(),
                               spTaskType::Urgent);
}

TspSvcTCPClient::~TspSvcTCPClient()
{
    Stop();
}

void TspSvcTCPClient::RunWorker()
{
    // Workers start while a derived class may still be under construction,
    // so they make no virtual call on the service.
    TspSvcTCPClient::WorkerStarted();
    if (std::shared_ptr<TspIOCP> iocp = IOCP())
        iocp->Context.run();
    TspSvcTCPClient::WorkerEnded();
}

void TspSvcTCPClient::WorkerStarted() {}

void TspSvcTCPClient::WorkerEnded()
{
    if (--FWorkerCount > 0)
        return;
    std::shared_ptr<TspIOCP> iocp;
    {
        std::lock_guard guard(FListLock);
        iocp.swap(FIOCP);
    }
    // The cancelled transfers of the links that Stop closed still hold their
    // contexts (which hold the io_context): let them finish so all is freed.
    if (iocp) {
        iocp->Context.restart();
        iocp->Context.poll();
    }
    std::lock_guard guard(FEventLock);
    FEvent.notify_all();
}

std::shared_ptr<TspIOCP> TspSvcTCPClient::IOCP()
{
    std::lock_guard guard(FListLock);
    return FIOCP;
}

bool TspSvcTCPClient::IsRunning()
{
    return IOCP() != nullptr;
}

int TspSvcTCPClient::ContextCount()
{
    std::lock_guard guard(FListLock);
    return int(FClients.size());
}

void TspSvcTCPClient::Stop()
{
    std::shared_ptr<TspIOCP> iocp = IOCP();
    if (!iocp)
        return;
    DisconnectAll();
    iocp->Work.reset();
    iocp->Context.stop();
    iocp.reset();
    std::unique_lock guard(FEventLock);
    FEvent.wait(guard, [this] { return FWorkerCount.load() <= 0; });
}

void TspSvcTCPClient::DisconnectAll()
{
    std::deque<TspRef<TspTCPCustomClientContext>> clients;
    {
        std::lock_guard guard(FListLock);
        clients.swap(FClients);
    }
    for (auto it = clients.rbegin(); it != clients.rend(); ++it) {
        (*it)->DetachService();
        (*it)->Disconnect();
    }
}

void TspSvcTCPClient::RemoveContext(TspTCPCustomClientContext *AContext)
{
    TspRef<TspTCPCustomClientContext> removed;
    std::lock_guard guard(FListLock);
    auto it = std::find_if(FClients.begin(), FClients.end(), [&](const auto &C) { return C.get() == AContext; });
    if (it == FClients.end())
        return;
    removed = *it;
    FClients.erase(it);
}

void TspSvcTCPClient::PostCompletion(ITCPContext *AContext, IBufferSupport *ABuffer, int ACount)
{
    auto *notify = Supports<ITCPSyncNotifySupport>(ABuffer);
    if (!notify)
        return;
    // Urgent: the pool starts a thread when the workers hold every one.
    TspRef<TspSvcTCPEventTask> task = spNew<TspSvcTCPEventTask>(AContext, notify, ACount);
    FTaskService->PushTask(task.get(), spTaskType::Urgent);
}

bool TspSvcTCPClient::CheckConnect(std::uint16_t APort, IInterface *ANotify)
{
    if (!IsRunning()) {
        HandleError(ANotify, 1002, QString(), QString());
        return false;
    }
    if (APort == 0) {
        HandleError(ANotify, 1021, QStringLiteral("Invalid port."), kConnectPurpose);
        return false;
    }
    return true;
}

TspRef<ITCPContext> TspSvcTCPClient::NewTCPContext(const QString &AHost, std::uint16_t APort, int ATimeout,
                                                  IInterface *ANotify)
{
    if (!CheckConnect(APort, ANotify))
        return nullptr;
    TspRef<TspTCPCustomClientContext> context =
        ConnectContext(ContextFactory<TspTCPClientContext>(), AHost, ANotify, ATimeout, APort);
    if (context)
        static_cast<TspTCPClientContext *>(context.get())->Attach(ANotify);
    return context;
}

TspRef<ITCPContext> TspSvcTCPClient::NewContext(const QString &AURL, int ATimeout, IInterface *ANotify)
{
    QString scheme;
    QString host;
    int port = 0;
    TspURL::GetURLInfo(AURL, scheme, host, port);
    if (!CheckConnect(std::uint16_t(port), ANotify))
        return nullptr;
    if (scheme.isEmpty())
        return NewTCPContext(host, std::uint16_t(port), ATimeout, ANotify);
    TspRef<ITCPContext> context;
    ConnectByScheme(scheme, host, context, ANotify, ATimeout, std::uint16_t(port));
    return context;
}

void TspSvcTCPClient::ConnectByScheme(const QString &AScheme, const QString &, TspRef<ITCPContext> &,
                                      IInterface *ANotify, int, std::uint16_t)
{
    HandleError(ANotify, 1027, AScheme + QStringLiteral(" protocol not supported."), kConnectPurpose);
}

static int ConnectWithTimeout(int ASocket, const ::sockaddr_storage &AAddress, int ATimeout)
{
    const socklen_t length = AAddress.ss_family == AF_INET6 ? sizeof(sockaddr_in6) : sizeof(sockaddr_in);
    const auto *address = reinterpret_cast<const sockaddr *>(&AAddress);
    if (ATimeout < 1)
        return ::connect(ASocket, address, length) == 0 ? 0 : SocketError(errno);
    const int flags = ::fcntl(ASocket, F_GETFL);
    ::fcntl(ASocket, F_SETFL, flags | O_NONBLOCK);
    int error = 0;
    if (::connect(ASocket, address, length) != 0) {
        error = errno == EINPROGRESS ? 0 : SocketError(errno);
        if (error == 0)
            error = PollFor(ASocket, POLLOUT, ATimeout * 1000) ? TspTCPCustomContextOverlapped::CheckError(ASocket)
                                                               : 10060;
    }
    ::fcntl(ASocket, F_SETFL, flags);
    return error;
}

int TspSvcTCPClient::OpenSocket(const QString &AHost, std::uint16_t APort, int ATimeout,
                                IInterface *AErrorReceiver, std::int32_t AFailCode)
{
    ::sockaddr_storage address{};
    const int family = TspIPPort::GetHostAddr(AHost, AF_INET, address);
    if (family == 0) {
        HandleError(AErrorReceiver, AFailCode, QStringLiteral("Host not found."), kConnectPurpose);
        return -1;
    }
    const int socket = ::socket(family, SOCK_STREAM | SOCK_CLOEXEC, IPPROTO_TCP);
    if (socket < 0) {
        HandleError(AErrorReceiver, 1018, ErrorText(SocketError(errno)), kConnectPurpose);
        return -1;
    }
    if (family == AF_INET)
        reinterpret_cast<sockaddr_in &>(address).sin_port = htons(APort);
    else
        reinterpret_cast<sockaddr_in6 &>(address).sin6_port = htons(APort);
    if (const int error = ConnectWithTimeout(socket, address, ATimeout)) {
        ::close(socket);
        HandleError(AErrorReceiver, AFailCode, ErrorText(error), kConnectPurpose);
        return -1;
    }
    return socket;
}

TspRef<TspTCPCustomClientContext> TspSvcTCPClient::ConnectContext(const TspContextFactory &AFactory,
                                                                  const QString &AHost, IInterface *AErrorReceiver,
                                                                  int ATimeout, std::uint16_t APort)
{
    if (!IsRunning()) {
        HandleError(AErrorReceiver, 1004, QString(), kConnectPurpose);
        return nullptr;
    }
    const int socket = OpenSocket(AHost, APort, ATimeout, AErrorReceiver, 1021);
    if (socket < 0)
        return nullptr;
    std::uint16_t peerPort = 0;
    const QString address = TspTCPCustomContextOverlapped::GetRemoteHost(socket, peerPort);
    TspRef<TspTCPCustomClientContext> context = AFactory(this, APort, address, socket);
    std::lock_guard guard(FListLock);
    FClients.push_back(context);
    return context;
}

bool TspSvcTCPClient::ReconnectContext(TspTCPCustomClientContext *AContext, const QString &AHost,
                                       IInterface *AErrorReceiver, int ATimeout, std::uint16_t APort)
{
    ::sockaddr_storage probe{};
    if (!IsRunning() || TspIPPort::GetHostAddr(AHost, AF_INET, probe) == 0) {
        AContext->Disconnect();
        HandleError(AErrorReceiver, IsRunning() ? 1022 : 1004, QString(), kConnectPurpose);
        return false;
    }
    const int socket = OpenSocket(AHost, APort, ATimeout, nullptr, 1022);
    if (socket < 0) {
        AContext->Disconnect();
        HandleError(AErrorReceiver, 1022, GetLastErrorMsg(), kConnectPurpose);
        return false;
    }
    AContext->TakeSocket(socket, AHost, APort);
    return true;
}

// ---- ports ---------------------------------------------------------------

namespace {

// The local ports of the system's TCP table; none when it cannot be read.
std::optional<QSet<std::uint16_t>> TcpTablePorts()
{
    QSet<std::uint16_t> ports;
    bool any = false;
    for (const char *table : {"/proc/net/tcp", "/proc/net/tcp6"}) {
        QFile file(QString::fromLatin1(table));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        any = true;
        file.readLine();
        while (!file.atEnd()) {
            const QList<QByteArray> fields = file.readLine().simplified().split(' ');
            if (fields.size() > 1)
                ports.insert(std::uint16_t(fields[1].split(':').value(1).toUInt(nullptr, 16)));
        }
    }
    if (!any)
        return std::nullopt;
    return ports;
}

bool BindFails(std::uint16_t APort)
{
    const int socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (socket < 0)
        return false;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(APort);
    const bool failed = ::bind(socket, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0;
    ::close(socket);
    return failed;
}

} // namespace

bool TspIPPort::IsPortUsed(std::uint16_t APort)
{
    if (APort == 0)
        return true;
    if (auto ports = TcpTablePorts())
        return ports->contains(APort);
    return BindFails(APort);
}

std::uint16_t TspIPPort::GetIdlePort(std::uint16_t AStartPort)
{
    const std::uint16_t start = AStartPort == 0 ? 1025 : AStartPort;
    const auto ports = TcpTablePorts();
    for (std::uint32_t port = start; port < 65535; ++port)
        if (ports ? !ports->contains(std::uint16_t(port)) : !BindFails(std::uint16_t(port)))
            return std::uint16_t(port);
    return 0;
}

QString TspIPPort::GetHostIP()
{
    QString result = QStringLiteral("localhost");
    ifaddrs *list = nullptr;
    if (::getifaddrs(&list) != 0)
        return result;
    for (ifaddrs *entry = list; entry; entry = entry->ifa_next) {
        if (!entry->ifa_addr || entry->ifa_addr->sa_family != AF_INET || (entry->ifa_flags & IFF_LOOPBACK))
            continue;
        const QString address = TspTCPCustomContextOverlapped::GetIPAddr(entry->ifa_addr);
        if (address != QStringLiteral("0.0.0.0") && !address.startsWith(QStringLiteral("169."))) {
            result = address;
            break;
        }
    }
    ::freeifaddrs(list);
    return result;
}

int TspIPPort::GetHostAddr(const QString &AHost, int AFamily, ::sockaddr_storage &AAddress)
{
    const QByteArray host = AHost.toUtf8();
    for (int family : {AFamily, AFamily == AF_INET ? AF_INET6 : AF_INET}) {
        addrinfo hints{};
        hints.ai_family = family;
        hints.ai_socktype = SOCK_STREAM;
        addrinfo *answer = nullptr;
        if (::getaddrinfo(host.constData(), nullptr, &hints, &answer) != 0 || !answer)
            continue;
        const int found = answer->ai_family;
        if (found == AF_INET || found == AF_INET6)
            std::memcpy(&AAddress, answer->ai_addr, answer->ai_addrlen);
        ::freeaddrinfo(answer);
        return found == AF_INET || found == AF_INET6 ? found : 0;
    }
    return 0;
}

} // namespace Orvi::Spectrane::Net::TCP::Client
