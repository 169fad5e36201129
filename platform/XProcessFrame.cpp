// Frames, the socket folder and the peer check of the cross-process messages.

#include "XProcess_p.h"

#include <QtCore/QDataStream>
#include <QtCore/QDir>
#include <QtCore/QStandardPaths>
#include <QtCore/QtEndian>

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace plat::detail {
namespace {

constexpr quint32 kMagic = 0x514D5731; // "QMW1"

QDataStream &Prepare(QDataStream &stream)
{
    stream.setByteOrder(QDataStream::LittleEndian);
    stream.setVersion(QDataStream::Qt_6_0);
    return stream;
}

// Makes the folder, or takes it when it exists, is ours and is private.
bool MakePrivateFolder(const QByteArray &path)
{
    if (::mkdir(path.constData(), 0700) != 0 && errno != EEXIST)
        return false;
    struct stat info = {};
    if (::lstat(path.constData(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::geteuid())
        return false;
    return (info.st_mode & 077) == 0 || ::chmod(path.constData(), 0700) == 0;
}

QString FindSocketFolder()
{
    QString base = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (base.isEmpty())
        base = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    const QString folder = base + QStringLiteral("/quillgrid-windows");
    if (base.isEmpty() || !MakePrivateFolder(QFile::encodeName(folder))) {
        qWarning("Window messages between processes are off: %s is not private", qUtf8Printable(folder));
        return {};
    }
    return folder + QLatin1Char('/');
}

} // namespace

std::optional<TXRequest> MakeRequest(TXOperation operation, HWND target, const TMessage &message)
{
    TXRequest request{operation, target, message, false, 0, {}, {}};
    if (message.Msg != WM_COPYDATA || message.LParam == 0)
        return request;
    const auto &block = *reinterpret_cast<const COPYDATASTRUCT *>(message.LParam);
    if (block.cbData > kMaxFrameBody - 1024)
        return std::nullopt;
    request.HasCopyData = true;
    request.CopyKind = block.dwData;
    if (block.lpData)
        request.CopyBytes = QByteArray(static_cast<const char *>(block.lpData), block.cbData);
    request.Message.LParam = 0;
    return request;
}

QByteArray EncodeRequest(const TXRequest &request)
{
    QByteArray body;
    QDataStream out(&body, QIODevice::WriteOnly);
    Prepare(out) << kMagic << quint8(request.Operation) << quint64(request.Target);
    if (request.Operation == TXOperation::Widget) {
        out << request.WidgetCall;
        return body;
    }
    out << request.Message.Msg << quint64(request.Message.WParam) << qint64(request.Message.LParam)
        << request.HasCopyData;
    if (request.HasCopyData)
        out << quint64(request.CopyKind) << request.CopyBytes;
    return body;
}

std::optional<TXRequest> DecodeRequest(const QByteArray &body)
{
    QDataStream in(body);
    quint32 magic = 0;
    quint8 operation = 0;
    quint8 hasCopyData = 0;
    quint64 target = 0, wParam = 0, kind = 0;
    qint64 lParam = 0;
    TXRequest request;
    Prepare(in) >> magic >> operation >> target;
    if (operation == quint8(TXOperation::Widget))
        in >> request.WidgetCall;
    else
        in >> request.Message.Msg >> wParam >> lParam >> hasCopyData;
    request.HasCopyData = hasCopyData == 1;
    if (request.HasCopyData)
        in >> kind >> request.CopyBytes;
    const bool known = operation >= quint8(TXOperation::Send) && operation <= quint8(TXOperation::Widget);
    if (in.status() != QDataStream::Ok || !in.atEnd() || magic != kMagic || !known || hasCopyData > 1)
        return std::nullopt;
    if (request.HasCopyData && request.Message.Msg != WM_COPYDATA)
        return std::nullopt;
    request.Operation = TXOperation(operation);
    request.Target = target;
    request.Message.WParam = wParam;
    request.Message.LParam = lParam;
    request.CopyKind = kind;
    return request;
}

QByteArray EncodeResult(LRESULT result)
{
    QByteArray body;
    QDataStream out(&body, QIODevice::WriteOnly);
    Prepare(out) << qint64(result);
    return body;
}

std::optional<LRESULT> DecodeResult(const QByteArray &body)
{
    QDataStream in(body);
    qint64 result = 0;
    Prepare(in) >> result;
    if (in.status() != QDataStream::Ok || !in.atEnd())
        return std::nullopt;
    return result;
}

QByteArray EncodeHandles(const std::vector<HWND> &handles)
{
    QByteArray body;
    QDataStream out(&body, QIODevice::WriteOnly);
    Prepare(out) << quint32(handles.size());
    for (const HWND handle : handles)
        out << quint64(handle);
    return body;
}

std::vector<HWND> DecodeHandles(const QByteArray &body)
{
    QDataStream in(body);
    quint32 count = 0;
    Prepare(in) >> count;
    if (in.status() != QDataStream::Ok || qsizetype(count) * 8 != body.size() - 4)
        return {};
    std::vector<HWND> handles(count);
    for (HWND &handle : handles) {
        quint64 value = 0;
        in >> value;
        handle = value;
    }
    return handles;
}

QString SocketFolder()
{
    static const QString folder = FindSocketFolder();
    return folder;
}

QString SocketPath(pid_t pid)
{
    const QString folder = SocketFolder();
    return folder.isEmpty() ? QString() : folder + QString::number(pid) + QStringLiteral(".sock");
}

std::vector<pid_t> PeerProcesses()
{
    std::vector<pid_t> peers;
    const QString folder = SocketFolder();
    if (folder.isEmpty())
        return peers;
    const QStringList names = QDir(folder).entryList({QStringLiteral("*.sock")}, QDir::System | QDir::Files);
    for (const QString &name : names) {
        bool ok = false;
        const pid_t pid = name.chopped(5).toInt(&ok);
        if (ok && pid > 0 && pid != ::getpid())
            peers.push_back(pid);
    }
    return peers;
}

bool PeerIsSameUser(int fd, pid_t *pid)
{
    ucred credentials = {};
    socklen_t size = sizeof credentials;
    if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &credentials, &size) != 0 || size != sizeof credentials)
        return false;
    *pid = credentials.pid;
    return credentials.uid == ::geteuid();
}

bool WriteFrame(int fd, const QByteArray &body)
{
    QByteArray frame(4, Qt::Uninitialized);
    qToLittleEndian(quint32(body.size()), frame.data());
    frame += body;
    for (qsizetype done = 0; done < frame.size();) {
        const ssize_t sent = ::send(fd, frame.constData() + done, frame.size() - done, MSG_NOSIGNAL);
        if (sent < 0 && errno == EINTR)
            continue;
        if (sent <= 0)
            return false;
        done += sent;
    }
    return true;
}

namespace {

bool ReadExactly(int fd, char *data, qsizetype size, std::chrono::steady_clock::time_point deadline)
{
    for (qsizetype done = 0; done < size;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        pollfd waiting{fd, POLLIN, 0};
        const int ready = ::poll(&waiting, 1, int(std::max<std::int64_t>(left.count(), 0)));
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0)
            return false;
        const ssize_t got = ::recv(fd, data + done, size - done, 0);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return false;
        done += got;
    }
    return true;
}

} // namespace

std::optional<QByteArray> ReadFrame(int fd, std::chrono::steady_clock::time_point deadline)
{
    char header[4];
    if (!ReadExactly(fd, header, sizeof header, deadline))
        return std::nullopt;
    const quint32 size = qFromLittleEndian<quint32>(header);
    if (size > quint32(kMaxFrameBody))
        return std::nullopt;
    QByteArray body(qsizetype(size), Qt::Uninitialized);
    if (!ReadExactly(fd, body.data(), body.size(), deadline))
        return std::nullopt;
    return body;
}

} // namespace plat::detail
