/*
 * Carries bytes over one non-blocking socket, plain or through OpenSSL, and turns failures into
 * numbered errors for the buffer or receiver concerned. Whole buffers pass through RunBuffer:
 * without TLS a transfer becomes a pool task, with TLS it runs on the calling thread by way of
 * Transfer, which calls SendData or RecvData and tells the buffer the outcome. For real data those
 * two return a byte count, -1 for a time-out that leaves the link up, or 0 when the link has
 * ended. FClient is the shared switch: Disconnect swaps it to -1, and threads still at work read
 * that as the end. StartSSL needs a connected socket and publishes its session only after the
 * handshake, from when IsSSL sends traffic through TLS.
 */
#include "spTCPContext.h"

#include "spException.h"
#include "spSvcTCPClient.h"
#include "spTaskService.h"

#include <CertificatePins.h>
#include <TrustAnchors.h>

#include <openssl/err.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>

#include <QtNetwork/QHostAddress>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <deque>

namespace {

class ESocketError : public Exception
{
public:
    ESocketError(int ACode, const QString &AText) : Exception(AText), Code(ACode) {}
    int Code;
};

class ETLSError : public Exception
{
public:
    using Exception::Exception;
};

// The peer closed its side: reported with the number the system gives it.
constexpr int kClosedByPeer = 10064;
constexpr int kNotSocket = 10038;
constexpr int kTimedOut = 10060;

// Gives the ready events, 0 on time-out and -1 on failure. The transfer loops test for 0 alone, so
// after a failed poll they go back to the socket call, whose own error then decides.
int PollFor(int ASocket, short AEvents, int ATimeout)
{
    pollfd entry{ASocket, AEvents, 0};
    for (;;) {
        const int n = ::poll(&entry, 1, ATimeout);
        if (n >= 0 || errno != EINTR)
            return n > 0 ? entry.revents : n;
    }
}

// Milliseconds left until ADeadline, never negative.
int Remaining(std::chrono::steady_clock::time_point ADeadline)
{
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(ADeadline - std::chrono::steady_clock::now());
    // The floor of 0 matters because poll takes a negative time-out as endless. A deadline 5 ms in
    // the past gives 0, so poll looks once and returns.
    return int(std::max<std::int64_t>(0, left.count()));
}

// A fixed end point lets all waits of one call share a single allowance: with 15000 ms granted and
// 4000 ms used, the next poll gets 11000 ms.
std::chrono::steady_clock::time_point DeadlineAfter(int ATimeout)
{
    return std::chrono::steady_clock::now() + std::chrono::milliseconds(ATimeout > 0 ? ATimeout : TspTCPCustomContext::kSocketTimeOut);
}

[[noreturn]] void RaiseErrno(int AErrno)
{
    throw ESocketError(spSocketErrorCode(AErrno), QString::fromLocal8Bit(std::strerror(AErrno)));
}

// Empties this thread's OpenSSL error queue, oldest entry first, joined with semicolons. The text
// is empty when nothing was queued, so Handshake has a fallback message.
QString SSLErrorText()
{
    QString text;
    while (const unsigned long code = ERR_get_error()) {
        char buffer[256];
        ERR_error_string_n(code, buffer, sizeof buffer);
        text += (text.isEmpty() ? QString() : QStringLiteral("; ")) + QString::fromLatin1(buffer);
    }
    return text;
}

// OpenSSL writes to the socket with write(), which raises SIGPIPE when the
// peer has gone; while it runs the signal is held back on this thread and a
// pending one is taken off before the mask is restored.
class TSigPipeGuard
{
public:
    TSigPipeGuard()
    {
        sigset_t pipe;
        sigemptyset(&pipe);
        sigaddset(&pipe, SIGPIPE);
        pthread_sigmask(SIG_BLOCK, &pipe, &FOld);
    }
    ~TSigPipeGuard()
    {
        sigset_t pending;
        sigpending(&pending);
        // A signal still pending when the mask is restored would be delivered and by default end
        // the process. If the caller had SIGPIPE blocked already, the pending one may be the
        // caller's own and is left alone.
        if (sigismember(&pending, SIGPIPE) && !sigismember(&FOld, SIGPIPE)) {
            sigset_t pipe;
            sigemptyset(&pipe);
            sigaddset(&pipe, SIGPIPE);
            // A zero time-out makes sigtimedwait take the pending signal without waiting.
            const timespec none{0, 0};
            sigtimedwait(&pipe, nullptr, &none);
        }
        pthread_sigmask(SIG_SETMASK, &FOld, nullptr);
    }
    TSigPipeGuard(const TSigPipeGuard &) = delete;
    TSigPipeGuard &operator=(const TSigPipeGuard &) = delete;

private:
    sigset_t FOld;
};

// A transfer that asks for the next one from inside OnTransferred on the
// same thread is queued here and run after the current one returns, so the
// stack does not grow with the number of transfers.
struct TTransferQueue
{
    // Holds references to the context and the buffer, so both live until their turn comes, even if
    // the code that asked for the transfer has let go of them.
    struct TItem
    {
        TspRef<TspTCPCustomContext> Context;
        TspTransferKind Kind;
        TspRef<IBufferSupport> Buffer;
    };
    std::deque<TItem> Items;
};
// Points to the queue on the stack of the RunBuffer call now looping on this thread, and is null
// when there is none. Being per thread, it needs no lock.
thread_local TTransferQueue *gTransfers = nullptr;

} // namespace

int spSocketErrorCode(int AErrno)
{
    switch (AErrno) {
    case ETIMEDOUT:
        return 10060;
    case ECONNREFUSED:
        return 10061;
    case ECONNRESET:
        return 10054;
    case EPIPE:
        // A failed write to a closed link and an end of stream seen by PlainRecv thus reach the
        // receiver under the same number.
        return kClosedByPeer;
    case EBADF:
    case ENOTSOCK:
        return kNotSocket;
    case ENETDOWN:
        return 10050;
    default:
        return AErrno;
    }
}

void TspTCPCustomContext::TSSLDeleter::operator()(ssl_st *ASSL) const
{
    SSL_free(ASSL);
}

void TspTCPCustomContext::TSSLDeleter::operator()(ssl_ctx_st *AContext) const
{
    SSL_CTX_free(AContext);
}

// With a negative socket the context starts out disconnected: FClient stays -1, SendData and
// RecvData return 0, and RunBuffer reports 1023 for a buffer that is not empty.
TspTCPCustomContext::TspTCPCustomContext(ITaskService *ATaskService, int ASocket, const QString &AHost,
                                         std::uint16_t APort)
{
    if (ASocket < 0)
        return;
    FTaskService = ATaskService;
    TakeSocket(ASocket, AHost, APort);
}

TspTCPCustomContext::~TspTCPCustomContext()
{
    // The session goes while its descriptor is still open. SSL_set_fd leaves closing to the
    // caller, so SSL_free does not close the socket and the close below is needed even after a
    // Disconnect.
    FSSLSocket.reset();
    if (FDescriptor >= 0)
        ::close(FDescriptor);
}

void TspTCPCustomContext::TakeSocket(int ASocket, const QString &AHost, std::uint16_t APort)
{
    SetKeepAlive(ASocket, kKeepAliveTime);
    SetRecvTimeOut(ASocket, kSocketTimeOut);
    SetSendTimeOut(ASocket, kSocketTimeOut);
    ::fcntl(ASocket, F_SETFL, ::fcntl(ASocket, F_GETFL) | O_NONBLOCK);
    FRemoteHost = AHost;
    FRemotePort = APort;
    if (APort == 0)
        FRemoteHost = GetRemoteHost(ASocket, FRemotePort);
    FDescriptor = ASocket;
    // Stored last, because IsConnected turns true here and a thread that sees it may go on to read
    // the host and port set above.
    FClient = ASocket;
}

// Unlike Disconnect, this keeps FTaskService and does not call DoDisconnected, so the context
// stays in its service's list and can go on queuing transfers. TLS does not carry over: the new
// socket is plain until StartSSL runs again.
void TspTCPCustomContext::ReplaceSocket(int ASocket, const QString &AHost, std::uint16_t APort)
{
    const int old = FClient.exchange(-1);
    if (old >= 0)
        ::shutdown(old, SHUT_RDWR);
    {
        std::lock_guard guard(FSSLLock);
        FSSLSocket.reset();
        FSSLContext.reset();
    }
    if (FDescriptor >= 0)
        ::close(FDescriptor);
    TakeSocket(ASocket, AHost, APort);
}

void TspTCPCustomContext::Disconnect()
{
    // The exchange hands the descriptor to a single caller. Others get -1 and return, so
    // DoDisconnected runs once per link even when a failing send and a failing receive both arrive
    // here.
    const int socket = FClient.exchange(-1);
    if (socket < 0)
        return;
    {
        std::lock_guard guard(FStateLock);
        FTaskService.reset();
    }
    // Wakes any thread that waits on the socket; the descriptor stays valid.
    ::shutdown(socket, SHUT_RDWR);
    {
        // A transfer that was waiting in SSLCall takes this lock again before its next attempt,
        // finds the session gone and returns 0.
        std::lock_guard guard(FSSLLock);
        FSSLSocket.reset();
        FSSLContext.reset();
    }
    DoDisconnected();
}

TspRef<ITaskService> TspTCPCustomContext::TaskService()
{
    // The reference is copied under the lock, so the caller's service stays alive even if
    // Disconnect drops the member a moment later.
    std::lock_guard guard(FStateLock);
    return FTaskService;
}

bool TspTCPCustomContext::IsSSL()
{
    std::lock_guard guard(FSSLLock);
    return FSSLSocket != nullptr;
}

int TspTCPCustomContext::SendData(const void *AData, int ASize, int ATimeout)
{
    const int socket = FClient.load();
    if (socket < 0)
        return 0;
    // Without data the call only asks whether the socket can be written to: 0 if it can within
    // ATimeout, otherwise -1.
    if (!AData || ASize <= 0)
        return WaitSend(socket, ATimeout) ? 0 : -1;
    // Held until the whole block is out, so that the pieces of two concurrent sends cannot mix in
    // the stream.
    std::lock_guard guard(FSendLock);
    try {
        return IsSSL() ? SSLSend(socket, static_cast<const char *>(AData), ASize, ATimeout)
                       : PlainSend(socket, static_cast<const char *>(AData), ASize, ATimeout);
    } catch (const ESocketError &e) {
        // When another thread has already disconnected, its shutdown is the likely cause of the
        // failure, so no error is recorded.
        if (IsConnected())
            SetLastError(e.Code, e.Message(), QStringLiteral("Try to send data."));
    } catch (const Exception &e) {
        if (IsConnected())
            SetLastError(1025, e.Message(), QStringLiteral("Try to send data."));
    }
    Disconnect();
    return 0;
}

// Returns as soon as some bytes are there, so the count may be less than ALength and a caller that
// needs a full block must call again.
int TspTCPCustomContext::RecvData(void *ABuffer, int ALength, int ATimeout)
{
    const int socket = FClient.load();
    if (socket < 0)
        return 0;
    if (!ABuffer || ALength <= 0)
        return WaitRecv(socket, ATimeout) ? 0 : -1;
    try {
        return IsSSL() ? SSLCall(socket, TspTransferKind::Recv, ABuffer, ALength, ATimeout)
                       : PlainRecv(socket, ABuffer, ALength, ATimeout);
    } catch (const ESocketError &e) {
        if (e.Code == kTimedOut)
            return -1;
        if (e.Code != kNotSocket && IsConnected())
            SetLastError(e.Code, e.Message(), QStringLiteral("Try to receive data."));
    } catch (const Exception &e) {
        if (IsConnected())
            SetLastError(1026, e.Message(), QStringLiteral("Try to receive data."));
    }
    Disconnect();
    return 0;
}

int TspTCPCustomContext::PlainSend(int ASocket, const char *AData, int ASize, int ATimeout)
{
    const auto deadline = DeadlineAfter(ATimeout);
    int sent = 0;
    while (sent < ASize) {
        // MSG_NOSIGNAL makes a broken link show up as EPIPE instead of a signal, so no
        // TSigPipeGuard is needed here. If 60 of 100 bytes are accepted, the next round offers the
        // remaining 40.
        const ssize_t n = ::send(ASocket, AData + sent, size_t(ASize - sent), MSG_NOSIGNAL);
        if (n > 0) {
            sent += int(n);
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && errno != EAGAIN)
            RaiseErrno(errno);
        if (PollFor(ASocket, POLLOUT, Remaining(deadline)) == 0)
            return -1;
    }
    return sent;
}

int TspTCPCustomContext::PlainRecv(int ASocket, void *ABuffer, int ALength, int ATimeout)
{
    const auto deadline = DeadlineAfter(ATimeout);
    for (;;) {
        const ssize_t n = ::recv(ASocket, ABuffer, size_t(ALength), 0);
        if (n > 0)
            return int(n);
        // RecvData lets only positive lengths through, so 0 from recv can only mean that the peer
        // has closed its side. The exception makes RecvData record 10064 and disconnect.
        if (n == 0)
            throw ESocketError(kClosedByPeer, QStringLiteral("Connection closed gracefully."));
        if (errno == EINTR)
            continue;
        if (errno != EAGAIN)
            RaiseErrno(errno);
        if (PollFor(ASocket, POLLIN, Remaining(deadline)) == 0)
            return -1;
    }
}

// One TLS read or write with waits between its attempts; the TLS lock is held
// only while OpenSSL runs, never during a wait.
int TspTCPCustomContext::SSLCall(int ASocket, TspTransferKind AKind, void *AData, int ASize, int ATimeout)
{
    const auto deadline = DeadlineAfter(ATimeout);
    for (;;) {
        int result = 0;
        int error = 0;
        {
            std::lock_guard guard(FSSLLock);
            // Checked again on each attempt, since Disconnect or ReplaceSocket may have freed the
            // session during the wait.
            if (!FSSLSocket)
                return 0;
            const TSigPipeGuard noSignal;
            // SSL_get_error also looks at the thread's error queue, so an entry left by an earlier
            // call would distort its answer.
            ERR_clear_error();
            result = AKind == TspTransferKind::Send ? SSL_write(FSSLSocket.get(), AData, ASize)
                                                    : SSL_read(FSSLSocket.get(), AData, ASize);
            error = result > 0 ? SSL_ERROR_NONE : SSL_get_error(FSSLSocket.get(), result);
        }
        if (result > 0)
            return result;
        // The peer has ended the TLS stream in an orderly way.
        if (error == SSL_ERROR_ZERO_RETURN)
            return 0;
        if (error != SSL_ERROR_WANT_READ && error != SSL_ERROR_WANT_WRITE) {
            const char *call = AKind == TspTransferKind::Send ? "SSL_write return " : "SSL_read return ";
            throw ETLSError(QString::fromLatin1(call) + QString::number(result));
        }
        // The direction to wait for comes from OpenSSL and not from AKind, because a TLS read may
        // have to write first and a write may have to read. The retry passes the same buffer and
        // length, as OpenSSL expects.
        if (PollFor(ASocket, error == SSL_ERROR_WANT_READ ? POLLIN : POLLOUT, Remaining(deadline)) == 0)
            return -1;
    }
}

int TspTCPCustomContext::SSLSend(int ASocket, const char *AData, int ASize, int ATimeout)
{
    int sent = 0;
    while (sent < ASize) {
        // In its default mode SSL_write succeeds only once the whole block is written, so one pass
        // normally does; the loop also copes with a partial count.
        const int n = SSLCall(ASocket, TspTransferKind::Send, const_cast<char *>(AData + sent), ASize - sent, ATimeout);
        if (n <= 0)
            return n;
        sent += n;
    }
    return sent;
}

bool TspTCPCustomContext::StartSSL(const QString &AHost, IInterface *AErrorReceiver)
{
    const int socket = FClient.load();
    if (socket < 0)
        return false;
    if (IsSSL())
        return true;
    const QString host = AHost.isEmpty() ? FRemoteHost : AHost;
    QString purpose = QStringLiteral("Try to StartSSL.");
    try {
        // Context and session stay local until the handshake is done, so a failure frees them and
        // other threads do not see a half-made session.
        TSSLContextPtr context(SSL_CTX_new(TLS_client_method()));
        if (!context)
            throw ETLSError(SSLErrorText());
        SSL_CTX_set_min_proto_version(context.get(), TLS1_2_VERSION);
        plat::UseTrustAnchors(context.get());
        SSL_CTX_set_verify(context.get(), SSL_VERIFY_PEER, nullptr);
        plat::VerifyWithPins(context.get(), plat::ProcessCertificatePins());
        TSSLPtr ssl(SSL_new(context.get()));
        if (!ssl || SSL_set_fd(ssl.get(), socket) != 1)
            throw ETLSError(SSLErrorText());
        const QByteArray name = host.toUtf8();
        // A literal address is matched against the address entries of the certificate. A name is
        // also sent to the server, which may need it to choose its certificate, and is then
        // matched against the certificate's names.
        if (QHostAddress().setAddress(host)) {
            X509_VERIFY_PARAM_set1_ip_asc(SSL_get0_param(ssl.get()), name.constData());
        } else {
            SSL_set_tlsext_host_name(ssl.get(), name.constData());
            SSL_set1_host(ssl.get(), name.constData());
        }
        // The error text thus tells a failed set-up from a failed handshake.
        purpose = QStringLiteral("Try to connect SSL.");
        Handshake(ssl.get(), socket);
        std::lock_guard guard(FSSLLock);
        FSSLContext = std::move(context);
        FSSLSocket = std::move(ssl);
        return true;
    } catch (const Exception &e) {
        NotifyError(AErrorReceiver, 1028, e.Message(), purpose);
    }
    Disconnect();
    return false;
}

void TspTCPCustomContext::Handshake(ssl_st *ASSL, int ASocket)
{
    // One deadline of 15000 ms covers all round trips of the handshake, not each wait.
    const auto deadline = DeadlineAfter(kSocketTimeOut);
    for (;;) {
        const TSigPipeGuard noSignal;
        ERR_clear_error();
        const int result = SSL_connect(ASSL);
        if (result == 1)
            return;
        const int error = SSL_get_error(ASSL, result);
        if (error != SSL_ERROR_WANT_READ && error != SSL_ERROR_WANT_WRITE) {
            // If verification failed, its reason replaces the general OpenSSL text, as it says
            // what was wrong with the certificate.
            const long verify = SSL_get_verify_result(ASSL);
            QString text = SSLErrorText();
            if (verify != X509_V_OK)
                text = QString::fromLatin1(X509_verify_cert_error_string(verify));
            throw ETLSError(text.isEmpty() ? QStringLiteral("SSL_connect return ") + QString::number(result) : text);
        }
        if (PollFor(ASocket, error == SSL_ERROR_WANT_READ ? POLLIN : POLLOUT, Remaining(deadline)) == 0)
            throw ETLSError(QStringLiteral("TLS handshake timed out."));
    }
}

void TspTCPCustomContext::SendBuffer(IBufferSupport *ABuffer)
{
    RunBuffer(TspTransferKind::Send, ABuffer);
}

void TspTCPCustomContext::RecvBuffer(IBufferSupport *ABuffer)
{
    RunBuffer(TspTransferKind::Recv, ABuffer);
}

void TspTCPCustomContext::RunBuffer(TspTransferKind AKind, IBufferSupport *ABuffer)
{
    if (!ABuffer || ABuffer->GetBufferSize() == 0)
        return;
    const TspRef<ITaskService> service = TaskService();
    // The service is checked as well as the link, because Disconnect clears FClient before it
    // drops the service.
    if (!IsConnected() || !service) {
        NotifyReceiverError(ABuffer, this, 1023, QStringLiteral("Connection dropped."));
        return;
    }
    if (!IsSSL()) {
        TspRef<TspSvcTCPCustomTask> task = AKind == TspTransferKind::Send
                                               ? TspRef<TspSvcTCPCustomTask>(spNew<TspSvcTCPTaskSend>(this, ABuffer))
                                               : TspRef<TspSvcTCPCustomTask>(spNew<TspSvcTCPTaskRecv>(this, ABuffer));
        service->PushTask(task.get(), spTaskType::Append);
        return;
    }
    // This thread is already inside the loop below, called back from OnTransferred. The item is
    // left for that loop, which runs it once the current transfer has returned.
    if (gTransfers) {
        gTransfers->Items.push_back({this, AKind, ABuffer});
        return;
    }
    TTransferQueue queue;
    gTransfers = &queue;
    queue.Items.push_back({this, AKind, ABuffer});
    // Items run in the order they were asked for. If OnTransferred of a receive asks for a send
    // and another receive, both are queued and run here one after the other, at the same stack
    // depth.
    while (!queue.Items.empty()) {
        const TTransferQueue::TItem item = std::move(queue.Items.front());
        queue.Items.pop_front();
        item.Context->Transfer(item.Kind, item.Buffer.get(), service.get());
    }
    gTransfers = nullptr;
}

void TspTCPCustomContext::Transfer(TspTransferKind AKind, IBufferSupport *ABuffer, ITaskService *ATaskService)
{
    const bool send = AKind == TspTransferKind::Send;
    auto *timeouts = Supports<ITCPTimeoutSupport>(ABuffer);
    // The buffer may bring its own time-out; otherwise 30000 ms apply.
    const int timeout = timeouts ? timeouts->GetTimeout() : kBufferTimeOut;
    const int n = send ? SendData(ABuffer->GetBuffer(), int(ABuffer->GetBufferSize()), timeout)
                       : RecvData(ABuffer->GetBuffer(), int(ABuffer->GetBufferSize()), timeout);
    try {
        if (n >= 1) {
            if (auto *notify = Supports<ITCPSyncNotifySupport>(ABuffer))
                notify->OnTransferred(ATaskService, this, n);
        } else if (n == 0) {
            // SendData and RecvData have recorded the cause on this context, if there was one, and
            // it is passed on to the buffer.
            ForwardLastError(ABuffer, this);
        } else if (timeouts) {
            timeouts->OnTimeout(ATaskService, this);
        } else {
            NotifyReceiverError(ABuffer, this, kTimedOut,
                                send ? QStringLiteral("Send data timeout.") : QStringLiteral("Receive data timeout."));
        }
    } catch (const spException &e) {
        // An exception from one of the buffer's callbacks goes back to that buffer as an error. An
        // spException keeps its own object and code; others are reported with -1.
        NotifyErrorSupport(ABuffer, e.ErrorObject(), e.ErrorCode(), e.Message());
    } catch (const Exception &e) {
        NotifyReceiverError(ABuffer, this, -1, e.Message());
    }
}

void TspTCPCustomContext::SetKeepAlive(int ASocket, int ATime)
{
    const int on = 1;
    // The option counts whole seconds and refuses 0, hence the minimum: 10000 ms gives 10 s, 500
    // ms gives 1 s. Later probes follow 2 s apart.
    const int idle = std::max(1, ATime / 1000);
    const int interval = 2;
    ::setsockopt(ASocket, SOL_SOCKET, SO_KEEPALIVE, &on, sizeof on);
    ::setsockopt(ASocket, IPPROTO_TCP, TCP_KEEPIDLE, &idle, sizeof idle);
    ::setsockopt(ASocket, IPPROTO_TCP, TCP_KEEPINTVL, &interval, sizeof interval);
}

static bool SetTimeOption(int ASocket, int AOption, int ATimeout)
{
    // Splits milliseconds into seconds and microseconds: 1500 becomes 1 s and 500000 µs.
    const timeval value{ATimeout / 1000, (ATimeout % 1000) * 1000};
    return ::setsockopt(ASocket, SOL_SOCKET, AOption, &value, sizeof value) == 0;
}

bool TspTCPCustomContext::SetRecvTimeOut(int ASocket, int ATimeout)
{
    return SetTimeOption(ASocket, SO_RCVTIMEO, ATimeout);
}

bool TspTCPCustomContext::SetSendTimeOut(int ASocket, int ATimeout)
{
    return SetTimeOption(ASocket, SO_SNDTIMEO, ATimeout);
}

// Here a time-out of 0 or less means a single look without waiting, whereas the transfers take it
// as the default of 15000 ms.
bool TspTCPCustomContext::WaitRecv(int ASocket, int ATimeout)
{
    return PollFor(ASocket, POLLIN, std::max(0, ATimeout)) > 0;
}

bool TspTCPCustomContext::WaitSend(int ASocket, int ATimeout)
{
    return PollFor(ASocket, POLLOUT, std::max(0, ATimeout)) > 0;
}

bool TspTCPCustomContext::CheckError(int ASocket, int ATimeout)
{
    // poll reports POLLERR and POLLHUP without being asked for them. A failed poll gives -1, which
    // has all bits set and so also counts as an error.
    return (PollFor(ASocket, POLLPRI, std::max(0, ATimeout)) & (POLLERR | POLLHUP | POLLPRI)) != 0;
}

QString TspTCPCustomContext::GetRemoteHost(int ASocket, std::uint16_t &APort)
{
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    // On failure APort keeps the value it came in with.
    if (::getpeername(ASocket, reinterpret_cast<sockaddr *>(&address), &length) != 0)
        return {};
    QHostAddress host(reinterpret_cast<sockaddr *>(&address));
    const auto *v4 = reinterpret_cast<const sockaddr_in *>(&address);
    const auto *v6 = reinterpret_cast<const sockaddr_in6 *>(&address);
    // Both pointers view the same storage, and the address family decides which layout is read.
    // The port arrives in network byte order.
    APort = ntohs(address.ss_family == AF_INET6 ? v6->sin6_port : v4->sin_port);
    return host.toString();
}

void TspTCPCustomClientContext::SetService(IClientServiceSupport *AService)
{
    FService.Set(AService);
}

TspRef<IClientServiceSupport> TspTCPCustomClientContext::Service()
{
    return FService.Get();
}

// In TspTCPNotifyingClientContext this runs after the attached notify object has been told of the
// end.
void TspTCPCustomClientContext::DoDisconnected()
{
    LeaveClientService(FService, this);
}
