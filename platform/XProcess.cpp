// The listening and the sending ends of the cross-process window messages.

#include "XProcess_p.h"

#include "ThreadCounter.h"
#include "Window_p.h"
#include "WindowWidget_p.h"

#include <QtCore/QFile>

#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <system_error>
#include <thread>
#include <unordered_set>

namespace plat::detail {
namespace {

using std::chrono::steady_clock;

// A peer that connected must deliver its request within this time.
constexpr auto kRequestTimeout = std::chrono::seconds(10);
// Posts and window lists are answered without waiting for a window.
constexpr int kQuickTimeoutMs = 5000;
// Connections served at once; more are closed at once, so that a flood of
// idle peers cannot use up the process's threads and descriptors.
constexpr std::size_t kMaxConnections = 128;
// The pause before accepting again when the process is out of descriptors or memory.
constexpr auto kAcceptBackoff = std::chrono::milliseconds(100);

class TSocket
{
public:
    explicit TSocket(int fd = -1) : FFd(fd) {}
    ~TSocket()
    {
        if (FFd >= 0)
            ::close(FFd);
    }
    TSocket(const TSocket &) = delete;
    TSocket &operator=(const TSocket &) = delete;

    int Fd() const { return FFd; }

private:
    int FFd;
};

std::optional<sockaddr_un> AddressOf(const QString &path)
{
    const QByteArray encoded = QFile::encodeName(path);
    sockaddr_un address = {};
    if (encoded.isEmpty() || encoded.size() >= qsizetype(sizeof address.sun_path))
        return std::nullopt;
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, encoded.constData(), encoded.size());
    return address;
}

LRESULT Dispatch(TXRequest &request, pid_t sender)
{
    COPYDATASTRUCT block{request.CopyKind, std::uint32_t(request.CopyBytes.size()), request.CopyBytes.constData()};
    // The block lives here; an lParam from another process points nowhere.
    if (request.Message.Msg == WM_COPYDATA)
        request.Message.LParam = request.HasCopyData ? reinterpret_cast<LPARAM>(&block) : 0;
    if (request.Operation == TXOperation::Post)
        return !request.HasCopyData && PostLocal(request.Target, request.Message, sender);
    return SendLocal(request.Target, request.Message, sender);
}

// Broadcasts reach enumerable windows only; a window of this process takes
// messages from others only when it was made for that.
bool AcceptsOtherProcesses(HWND target)
{
    if (target == HWND_BROADCAST)
        return true;
    const std::shared_ptr<TWindowEntry> window = TWindowTable::Instance().Find(target);
    return window && window->Kind != TWindowKind::MessageOnly;
}

QByteArray Answer(TXRequest &request, pid_t sender)
{
    if (request.Operation == TXOperation::Enum)
        return EncodeHandles(TWindowTable::Instance().Enumerable());
    const bool ours = WindowProcess(request.Target) == ::getpid() || request.Target == HWND_BROADCAST;
    const bool reachable = ours && AcceptsOtherProcesses(request.Target);
    if (request.Operation == TXOperation::Widget)
        return reachable && request.Target != HWND_BROADCAST ? AnswerWidgetCall(request.Target, request.WidgetCall)
                                                             : QByteArray();
    return EncodeResult(reachable ? Dispatch(request, sender) : 0);
}

void ServeConnection(int fd)
{
    pid_t sender = 0;
    if (!PeerIsSameUser(fd, &sender))
        return;
    const std::optional<QByteArray> body = ReadFrame(fd, steady_clock::now() + kRequestTimeout);
    std::optional<TXRequest> request = body ? DecodeRequest(*body) : std::nullopt;
    if (request)
        WriteFrame(fd, Answer(*request, sender));
}

// The connections being served, each on a thread of its own: their sockets,
// so that the listener's end can cut them short, and their threads, so that
// it can wait for them before the statics they use go.
class TConnections
{
public:
    // Takes the connection; false when it was refused.
    bool Serve(int fd)
    {
        {
            std::lock_guard guard(FLock);
            if (FEnding || FSockets.size() >= kMaxConnections)
                return false;
            FSockets.insert(fd);
        }
        FThreads.Enter();
        try {
            FThreads.Keep(std::thread([this, fd] { Run(fd); }));
            return true;
        } catch (const std::system_error &) {
            FThreads.Leave();
            Forget(fd);
            return false;
        }
    }

    // Refuses new connections and ends the served ones.
    void EndAll()
    {
        {
            std::lock_guard guard(FLock);
            FEnding = true;
            // Wakes the thread's reads and writes; the descriptor stays its own.
            for (const int fd : FSockets)
                ::shutdown(fd, SHUT_RDWR);
        }
        FThreads.WaitNone(kRequestTimeout);
        FThreads.JoinLeft();
    }

private:
    void Run(int fd)
    {
        ServeConnection(fd);
        // Forgotten before it is closed, so that a new connection given the
        // same number is never cut short for it.
        Forget(fd);
        ::close(fd);
        FThreads.Leave();
    }

    void Forget(int fd)
    {
        std::lock_guard guard(FLock);
        FSockets.erase(fd);
    }

    std::mutex FLock;
    std::unordered_set<int> FSockets;
    bool FEnding = false;
    TThreadCounter FThreads;
};

class TListener
{
public:
    TListener()
    {
        const QString path = SocketPath(::getpid());
        const std::optional<sockaddr_un> address = AddressOf(path);
        if (!address)
            return;
        FPath = QFile::encodeName(path);
        // A file of that name belongs to a dead process that had our number.
        ::unlink(FPath.constData());
        FFd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (FFd < 0 || ::bind(FFd, reinterpret_cast<const sockaddr *>(&*address), sizeof *address) != 0
            || ::chmod(FPath.constData(), 0600) != 0 || ::listen(FFd, 64) != 0) {
            qWarning("Window messages from other processes are off: cannot listen on %s", FPath.constData());
            return;
        }
        FThread = std::thread([this] { AcceptLoop(); });
    }

    ~TListener()
    {
        if (FFd < 0)
            return;
        // Wakes the blocked accept().
        FStopping = true;
        ::shutdown(FFd, SHUT_RDWR);
        if (FThread.joinable())
            FThread.join();
        FConnections.EndAll();
        ::close(FFd);
        ::unlink(FPath.constData());
    }

    TListener(const TListener &) = delete;
    TListener &operator=(const TListener &) = delete;

private:
    void AcceptLoop()
    {
        while (!FStopping) {
            const int fd = ::accept4(FFd, nullptr, nullptr, SOCK_CLOEXEC);
            if (fd >= 0) {
                if (!FConnections.Serve(fd))
                    ::close(fd);
            } else if (errno == EMFILE || errno == ENFILE || errno == ENOBUFS || errno == ENOMEM) {
                // Out of resources for now: other connections will end and free them.
                std::this_thread::sleep_for(kAcceptBackoff);
            } else if (errno != EINTR && errno != ECONNABORTED) {
                return;
            }
        }
    }

    std::atomic<bool> FStopping{false};
    QByteArray FPath;
    int FFd = -1;
    TConnections FConnections;
    std::thread FThread;
};

bool SetSendTimeout(int fd, std::chrono::microseconds timeout)
{
    const timeval value{time_t(timeout.count() / 1000000), suseconds_t(timeout.count() % 1000000)};
    return ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &value, sizeof value) == 0;
}

// Connects by the deadline; errno tells why not. A peer whose listen queue
// is full would hold a plain connect() until it takes a connection off it.
// A non-blocking connect to a Unix socket fails at once on a full queue and
// cannot be polled for, so the kernel's own wait for room is bounded with
// the send time-out, which the connect alone keeps.
bool ConnectBy(int fd, const sockaddr_un &address, steady_clock::time_point deadline)
{
    for (;;) {
        const auto left = std::chrono::ceil<std::chrono::microseconds>(deadline - steady_clock::now());
        if (left.count() <= 0) {
            errno = ETIMEDOUT;
            return false;
        }
        if (!SetSendTimeout(fd, left))
            return false;
        if (::connect(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0)
            return SetSendTimeout(fd, std::chrono::microseconds(0));
        if (errno != EINTR)
            return false;
    }
}

// The connect and the answer share the exchange's time-out.
std::optional<QByteArray> Exchange(pid_t pid, const QByteArray &request, int timeoutMs)
{
    const std::optional<sockaddr_un> address = AddressOf(SocketPath(pid));
    if (!address)
        return std::nullopt;
    const auto deadline = steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    const TSocket connection(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    const int fd = connection.Fd();
    pid_t peer = 0;
    if (fd < 0 || !ConnectBy(fd, *address, deadline)) {
        if (errno == ECONNREFUSED && ::kill(pid, 0) != 0 && errno == ESRCH)
            ::unlink(address->sun_path);
        return std::nullopt;
    }
    if (!PeerIsSameUser(fd, &peer) || peer != pid || !WriteFrame(fd, request))
        return std::nullopt;
    return ReadFrame(fd, deadline);
}

std::vector<pid_t> Recipients(HWND wnd)
{
    return wnd == HWND_BROADCAST ? PeerProcesses() : std::vector<pid_t>{WindowProcess(wnd)};
}

// The last recipient's answer; none when it gave none.
std::optional<LRESULT> Deliver(const std::vector<pid_t> &recipients, const QByteArray &request, int timeoutMs)
{
    std::optional<LRESULT> result;
    for (const pid_t pid : recipients) {
        const std::optional<QByteArray> reply = Exchange(pid, request, timeoutMs);
        result = reply ? DecodeResult(*reply) : std::nullopt;
    }
    return result;
}

// Runs the exchange beside this thread, which serves what is sent to its own
// windows meanwhile: the peer's handler may send back to them.
void ServeWhile(const std::function<void()> &exchange)
{
    const auto self = TThreadQueue::Current();
    const auto waiting = std::make_shared<TSentMessage>();
    std::thread beside([&, self, waiting] {
        exchange();
        self->Reply(*waiting, 0);
    });
    self->AwaitReply(*waiting);
    beside.join();
}

} // namespace

void TXProcessServer::Start()
{
    static std::once_flag started;
    std::call_once(started, [] {
        // Made first, so that it outlives the listener, whose connections use it.
        TWindowTable::Instance();
        static const TListener listener;
    });
}

std::optional<LRESULT> SendRemote(HWND wnd, const TMessage &message, int timeoutMs)
{
    const std::optional<TXRequest> request = MakeRequest(TXOperation::Send, wnd, message);
    if (!request)
        return std::nullopt;
    const QByteArray body = EncodeRequest(*request);
    std::optional<LRESULT> result;
    ServeWhile([&, recipients = Recipients(wnd)] { result = Deliver(recipients, body, timeoutMs); });
    return result;
}

bool PostRemote(HWND wnd, const TMessage &message)
{
    if (message.Msg == WM_COPYDATA)
        return false;
    const std::optional<TXRequest> request = MakeRequest(TXOperation::Post, wnd, message);
    return request && Deliver(Recipients(wnd), EncodeRequest(*request), kQuickTimeoutMs).value_or(0) != 0;
}

std::optional<QByteArray> WidgetRemote(HWND wnd, const QByteArray &call)
{
    const TXRequest request{TXOperation::Widget, wnd, {}, false, 0, {}, call};
    std::optional<QByteArray> reply;
    ServeWhile([&] { reply = Exchange(WindowProcess(wnd), EncodeRequest(request), kQuickTimeoutMs); });
    return reply;
}

std::vector<HWND> EnumRemote(pid_t pid)
{
    const TXRequest request{TXOperation::Enum, 0, {}, false, 0, {}, {}};
    const std::optional<QByteArray> reply = Exchange(pid, EncodeRequest(request), kQuickTimeoutMs);
    return reply ? DecodeHandles(*reply) : std::vector<HWND>{};
}

} // namespace plat::detail

namespace plat {

UINT RegisterWindowMessage(const QString &name)
{
    if (name.isEmpty())
        return 0;
    // FNV-1a over the folded UTF-16 code units: the same in every process.
    std::uint32_t hash = 2166136261u;
    for (const QChar unit : name.toCaseFolded())
        hash = (hash ^ unit.unicode()) * 16777619u;
    return 0xC000 + hash % 0x4000;
}

} // namespace plat
