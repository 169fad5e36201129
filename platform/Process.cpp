#include "Process.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>

#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

// This glibc's header lacks C linkage for C++.
extern "C" {
#include <sys/pidfd.h>
}

#include <cerrno>
#include <csignal>

namespace plat {

namespace {

QString ProcFolder(pid_t APid)
{
    return QStringLiteral("/proc/") + QString::number(APid);
}

QString ExeFileOf(pid_t APid)
{
    return QFileInfo(ProcFolder(APid) + QStringLiteral("/exe")).symLinkTarget();
}

QByteArray ReadProcFile(pid_t APid, const char *AName)
{
    QFile file(ProcFolder(APid) + u'/' + QLatin1StringView(AName));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Closes the descriptor when the scope ends.
class TFd
{
public:
    explicit TFd(int AFd) : FFd(AFd) {}
    ~TFd()
    {
        if (FFd >= 0)
            ::close(FFd);
    }
    TFd(const TFd &) = delete;
    TFd &operator=(const TFd &) = delete;
    int Get() const { return FFd; }

private:
    int FFd;
};

} // namespace

std::vector<TProcessEntry> ProcessSnapshot()
{
    std::vector<TProcessEntry> result;
    const QStringList names = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &name : names) {
        bool isNumber = false;
        const pid_t pid = name.toInt(&isNumber);
        struct stat st {};
        if (!isNumber || ::stat(QFile::encodeName(ProcFolder(pid)).constData(), &st) != 0)
            continue;
        const QString exe = ExeFileOf(pid);
        if (!exe.isEmpty())
            result.push_back({pid, st.st_uid, exe});
    }
    return result;
}

std::optional<quint64> ProcessStartTime(pid_t APid)
{
    // The command name in brackets may hold blanks and brackets itself: the
    // fields are counted from the last ")". The start time is field 22.
    const QByteArray stat = ReadProcFile(APid, "stat");
    const qsizetype close = stat.lastIndexOf(')');
    if (close < 0)
        return std::nullopt;
    const QList<QByteArray> fields = stat.mid(close + 2).split(' ');
    constexpr int startTimeAfterName = 22 - 3;
    if (fields.size() <= startTimeAfterName)
        return std::nullopt;
    bool ok = false;
    const quint64 ticks = fields[startTimeAfterName].toULongLong(&ok);
    return ok ? std::optional(ticks) : std::nullopt;
}

std::optional<QByteArray> ProcessEnvironmentValue(pid_t APid, const QByteArray &AName)
{
    const QByteArray prefix = AName + '=';
    const QList<QByteArray> entries = ReadProcFile(APid, "environ").split('\0');
    for (const QByteArray &entry : entries) {
        if (entry.startsWith(prefix))
            return entry.mid(prefix.size());
    }
    return std::nullopt;
}

bool WaitForProcessEnd(pid_t APid, quint64 AStartTime, int ATimeoutMs)
{
    // A pidfd turns readable once its process has ended, reaped or not.
    const TFd pidfd(::pidfd_open(APid, 0));
    if (pidfd.Get() < 0 || ProcessStartTime(APid) != AStartTime)
        return true;
    pollfd entry{pidfd.Get(), POLLIN, 0};
    int ready = 0;
    while ((ready = ::poll(&entry, 1, ATimeoutMs)) < 0 && errno == EINTR) {
    }
    return ready != 0;
}

TTerminate TerminateProcess(pid_t APid, const QString &AExeFile)
{
    const TFd pidfd(::pidfd_open(APid, 0));
    if (pidfd.Get() < 0)
        return errno == ESRCH ? TTerminate::Gone : TTerminate::Refused;
    if (ExeFileOf(APid) != AExeFile)
        return TTerminate::Gone;
    if (::pidfd_send_signal(pidfd.Get(), SIGKILL, nullptr, 0) == 0)
        return TTerminate::Killed;
    return errno == ESRCH ? TTerminate::Gone : TTerminate::Refused;
}

} // namespace plat
