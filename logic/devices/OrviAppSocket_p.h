#pragma once
// The blocking connections of the application link, shared by its client and
// server: a TCP connection with a read buffer whose reads stop at a time
// limit or at the end, and the framing of one message.

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <optional>

// AHead's lines, the payload's UTF-8 byte count and the payload.
inline QByteArray AppMessageBytes(const QString &AHead, const QString &APayload)
{
    const QByteArray payload = APayload.toUtf8();
    return AHead.toUtf8() + '\n' + QByteArray::number(payload.size()) + '\n' + payload;
}

// A blocking TCP connection with a read buffer. Shutdown may be called from
// another thread to end a blocked read.
class TOrviAppSocket
{
public:
    // A local peer gets no more than this into memory.
    static constexpr qsizetype MaxPayload = 16 * 1024 * 1024;

    TOrviAppSocket() = default;
    // An accepted connection.
    explicit TOrviAppSocket(int AHandle) : FHandle(AHandle) {}
    // No connection: the reads see ABytes, then the end.
    explicit TOrviAppSocket(const QByteArray &ABytes) : FBuffer(ABytes) {}
    TOrviAppSocket(const TOrviAppSocket &) = delete;
    TOrviAppSocket &operator=(const TOrviAppSocket &) = delete;
    ~TOrviAppSocket()
    {
        if (FHandle >= 0)
            ::close(FHandle);
    }

    bool Connect(const QString &AHost, std::uint16_t APort)
    {
        addrinfo hints{};
        hints.ai_family = AF_UNSPEC;
        hints.ai_socktype = SOCK_STREAM;
        addrinfo *found = nullptr;
        if (getaddrinfo(AHost.toUtf8().constData(), QByteArray::number(APort).constData(), &hints, &found) != 0)
            return false;
        for (addrinfo *address = found; address && FHandle < 0; address = address->ai_next) {
            FHandle = ::socket(address->ai_family, address->ai_socktype | SOCK_CLOEXEC, address->ai_protocol);
            if (FHandle >= 0 && !ConnectWithin(*address)) {
                ::close(FHandle);
                FHandle = -1;
            }
        }
        freeaddrinfo(found);
        return FHandle >= 0;
    }
    // Whether data (or the end) arrived within AMilliseconds; below 1 waits without limit.
    bool WaitReadable(int AMilliseconds)
    {
        FReadLimit = AMilliseconds;
        if (!FBuffer.isEmpty())
            return true;
        if (FHandle < 0)
            return false;
        pollfd wanted{FHandle, POLLIN, 0};
        return ::poll(&wanted, 1, AMilliseconds < 1 ? -1 : AMilliseconds) > 0;
    }
    // A line without its "\n"; none when the connection ended first.
    std::optional<QString> ReadLine()
    {
        qsizetype end;
        while ((end = FBuffer.indexOf('\n')) < 0)
            if (!Fill())
                return std::nullopt;
        const QByteArray line = FBuffer.left(end);
        FBuffer.remove(0, end + 1);
        return QString::fromUtf8(line);
    }
    std::optional<QByteArray> Read(qsizetype ASize)
    {
        while (FBuffer.size() < ASize)
            if (!Fill())
                return std::nullopt;
        const QByteArray bytes = FBuffer.left(ASize);
        FBuffer.remove(0, ASize);
        return bytes;
    }
    // A length line and that many bytes; none for no number, a length
    // beyond MaxPayload or a short payload.
    std::optional<QString> ReadPayload()
    {
        const std::optional<QString> line = ReadLine();
        bool isNumber = false;
        const qsizetype length = line ? line->toLongLong(&isNumber) : -1;
        if (!isNumber || length < 0 || length > MaxPayload)
            return std::nullopt;
        const std::optional<QByteArray> payload = Read(length);
        return payload ? std::optional<QString>(QString::fromUtf8(*payload)) : std::nullopt;
    }
    bool Write(const QByteArray &ABytes)
    {
        qsizetype sent = 0;
        while (sent < ABytes.size()) {
            const ssize_t count = ::send(FHandle, ABytes.constData() + sent, std::size_t(ABytes.size() - sent), MSG_NOSIGNAL);
            if (count <= 0)
                return false;
            sent += count;
        }
        return true;
    }
    int Handle() const { return FHandle; }
    // Whether the peer closed the connection: what it sent meanwhile is dropped.
    bool PeerClosed()
    {
        char chunk[512];
        const ssize_t count = ::recv(FHandle, chunk, sizeof chunk, MSG_DONTWAIT);
        return count == 0 || (count < 0 && errno != EAGAIN && errno != EWOULDBLOCK);
    }
    void Shutdown()
    {
        if (FHandle >= 0)
            ::shutdown(FHandle, SHUT_RDWR);
    }

private:
    // A host that does not answer cannot hold the caller longer than this.
    static constexpr int ConnectLimit = 5000;

    bool ConnectWithin(const addrinfo &AAddress)
    {
        const int flags = ::fcntl(FHandle, F_GETFL);
        ::fcntl(FHandle, F_SETFL, flags | O_NONBLOCK);
        bool connected = ::connect(FHandle, AAddress.ai_addr, AAddress.ai_addrlen) == 0;
        if (!connected && errno == EINPROGRESS) {
            pollfd wanted{FHandle, POLLOUT, 0};
            int error = 0;
            socklen_t size = sizeof error;
            connected = ::poll(&wanted, 1, ConnectLimit) > 0 &&
                        ::getsockopt(FHandle, SOL_SOCKET, SO_ERROR, &error, &size) == 0 && error == 0;
        }
        ::fcntl(FHandle, F_SETFL, flags);
        return connected;
    }
    // Each read waits at most the limit of the last WaitReadable.
    bool Fill()
    {
        if (FHandle < 0)
            return false;
        pollfd wanted{FHandle, POLLIN, 0};
        if (FReadLimit > 0 && ::poll(&wanted, 1, FReadLimit) <= 0)
            return false;
        char chunk[512];
        const ssize_t count = ::recv(FHandle, chunk, sizeof chunk, 0);
        if (count <= 0)
            return false;
        FBuffer.append(chunk, count);
        return true;
    }

    int FHandle = -1;
    int FReadLimit = 0;
    QByteArray FBuffer;
};


// A client's message as a server reads it: the kind line is split at its
// first ":" into the kind and the argument.
struct TAppMessage
{
    QString Version;
    std::uint64_t Session = 0;
    QString Kind;
    QString Argument;
    QString Payload;
};

// None when the first line is no "APP/1.0" or "APP/1.1", the session line
// no number, the length line no number (or too large) or the payload short.
inline std::optional<TAppMessage> ReadAppMessage(TOrviAppSocket &ASocket)
{
    TAppMessage message;
    const std::optional<QString> version = ASocket.ReadLine();
    const std::optional<QString> session = version ? ASocket.ReadLine() : std::nullopt;
    bool isNumber = false;
    message.Session = session ? session->toULongLong(&isNumber) : 0;
    if ((version != u"APP/1.0" && version != u"APP/1.1") || !isNumber)
        return std::nullopt;
    message.Version = *version;
    const std::optional<QString> kind = ASocket.ReadLine();
    const std::optional<QString> payload = kind ? ASocket.ReadPayload() : std::nullopt;
    if (!payload)
        return std::nullopt;
    message.Kind = kind->section(u':', 0, 0);
    message.Argument = kind->contains(u':') ? kind->section(u':', 1) : QString();
    message.Payload = *payload;
    return message;
}
