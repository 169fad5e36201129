#include "ForkedPeer.h"

#include <QtCore/QByteArrayList>
#include <QtCore/QDir>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QProcessEnvironment>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <mutex>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

namespace quilltest {
namespace {

using TClock = std::chrono::steady_clock;

// The first answer waits for the zygote's start and its import of the
// peer's modules, on a machine that may be busy with other builds.
constexpr std::chrono::seconds kZygoteAnswerTimeout{60};
constexpr std::chrono::seconds kPortTimeout{30};
constexpr std::chrono::seconds kEndTimeout{5};

bool WaitReadable(int AFd, TClock::time_point ADeadline)
{
    for (;;) {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(ADeadline - TClock::now()).count();
        if (left <= 0)
            return false;
        pollfd entry{AFd, POLLIN, 0};
        const int ready = poll(&entry, 1, int(left));
        if (ready > 0)
            return true;
        if (ready < 0 && errno != EINTR)
            return false;
    }
}

// 1 for a byte read, 0 at the end (or on an error), -1 at the time-out.
int ReadByte(int AFd, TClock::time_point ADeadline, char &AByte)
{
    while (WaitReadable(AFd, ADeadline)) {
        const ssize_t got = read(AFd, &AByte, 1);
        if (got >= 0 || errno != EINTR)
            return got > 0 ? 1 : 0;
    }
    return -1;
}

// What AFd gives up to its first newline, its end or the time-out.
QByteArray ReadLine(int AFd, std::chrono::seconds ATimeout)
{
    const auto deadline = TClock::now() + ATimeout;
    QByteArray line;
    char byte = 0;
    while (ReadByte(AFd, deadline, byte) == 1 && byte != '\n')
        line.append(byte);
    return line;
}

// Drops what AFd gives until its end; false when the time-out came first.
bool DrainToEnd(int AFd, std::chrono::seconds ATimeout)
{
    const auto deadline = TClock::now() + ATimeout;
    char byte = 0;
    int got = 0;
    while ((got = ReadByte(AFd, deadline, byte)) == 1) {
    }
    return got == 0;
}

bool SendAll(int AFd, const char *AData, size_t ALength)
{
    while (ALength > 0) {
        const ssize_t sent = send(AFd, AData, ALength, MSG_NOSIGNAL);
        if (sent < 0 && errno == EINTR)
            continue;
        if (sent <= 0)
            return false;
        AData += sent;
        ALength -= size_t(sent);
    }
    return true;
}

// Sends AData with a copy of the descriptor AFd riding on its first byte.
bool SendWithDescriptor(int ASocket, const QByteArray &AData, int AFd)
{
    iovec first{const_cast<char *>(AData.constData()), 1};
    alignas(cmsghdr) char control[CMSG_SPACE(sizeof(int))] = {};
    msghdr message{};
    message.msg_iov = &first;
    message.msg_iovlen = 1;
    message.msg_control = control;
    message.msg_controllen = sizeof control;
    cmsghdr *header = CMSG_FIRSTHDR(&message);
    header->cmsg_level = SOL_SOCKET;
    header->cmsg_type = SCM_RIGHTS;
    header->cmsg_len = CMSG_LEN(sizeof(int));
    std::memcpy(CMSG_DATA(header), &AFd, sizeof AFd);
    ssize_t sent = -1;
    do
        sent = sendmsg(ASocket, &message, MSG_NOSIGNAL);
    while (sent < 0 && errno == EINTR);
    return sent == 1 && SendAll(ASocket, AData.constData() + 1, size_t(AData.size() - 1));
}

std::vector<char *> Pointers(QByteArrayList &ATexts)
{
    std::vector<char *> pointers;
    for (QByteArray &text : ATexts)
        pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

// Starts the zygote with AChannel as its descriptor 3, nothing on its
// standard input and output, and this program's standard error.
// The zygote's process id, 0 when it did not start.
pid_t SpawnZygote(int AChannel, const QProcessEnvironment &AEnvironment)
{
    QByteArrayList arguments{"/usr/bin/python3", QUILL_SERVERS_DIR "zygote.py"};
    QByteArrayList variables;
    for (const QString &variable : AEnvironment.toStringList())
        variables.append(variable.toLocal8Bit());
    std::vector<char *> argv = Pointers(arguments);
    std::vector<char *> envp = Pointers(variables);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, AChannel, 3);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    // A thread of the test program may block signals that the zygote's
    // children must still receive.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK);
    pid_t pid = 0;
    const int failure = posix_spawn(&pid, argv[0], &actions, &attributes, argv.data(), envp.data());
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    return failure == 0 ? pid : 0;
}

// The zygote of this test program, started on the first fork. Once it
// failed, every peer starts plainly. It is waited for when the program ends,
// so that its time and that of its peers count as the program's.
class TZygote
{
public:
    ~TZygote()
    {
        if (FControl >= 0)
            close(FControl);
        Reap();
    }

    static TZygote &Instance()
    {
        static TZygote zygote;
        return zygote;
    }

    // The process id of the peer that ARequest asks for, with APeerEnd as
    // its input and output; 0 when none was forked.
    pid_t Fork(const QProcessEnvironment &AEnvironment, const QByteArray &ARequest, int APeerEnd)
    {
        const std::lock_guard lock(FMutex);
        if (FControl < 0 && !FFailed && !Start(AEnvironment))
            FFailed = true;
        if (FControl < 0)
            return 0;
        bool answered = false;
        const pid_t pid = SendWithDescriptor(FControl, ARequest, APeerEnd)
                              ? ReadLine(FControl, kZygoteAnswerTimeout).toInt(&answered)
                              : 0;
        if (!answered)
            GiveUp();
        return pid;
    }

private:
    bool Start(const QProcessEnvironment &AEnvironment)
    {
        int ends[2];
        if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0)
            return false;
        // Above 3, so that the spawn's dup2 onto 3 is a real copy, which
        // clears close-on-exec.
        const int theirs = fcntl(ends[1], F_DUPFD_CLOEXEC, 4);
        close(ends[1]);
        FPid = theirs >= 0 ? SpawnZygote(theirs, AEnvironment) : 0;
        if (theirs >= 0)
            close(theirs);
        if (FPid > 0)
            FControl = ends[0];
        else
            close(ends[0]);
        return FPid > 0;
    }

    // After a broken answer: the zygote may be stuck, so it is killed.
    void GiveUp()
    {
        close(FControl);
        FControl = -1;
        FFailed = true;
        kill(FPid, SIGKILL);
        Reap();
    }

    void Reap()
    {
        while (FPid > 0 && waitpid(FPid, nullptr, 0) < 0 && errno == EINTR) {
        }
        FPid = 0;
    }

    std::mutex FMutex;
    int FControl = -1;
    pid_t FPid = 0;
    bool FFailed = false;
};

QByteArray Request(const QString &AScriptPath, const QStringList &AArgs, const QProcessEnvironment &AEnvironment)
{
    QJsonObject variables;
    for (const QString &name : AEnvironment.keys())
        variables.insert(name, AEnvironment.value(name));
    const QJsonObject request{{"script", AScriptPath},
                              {"args", QJsonArray::fromStringList(AArgs)},
                              {"cwd", QDir::currentPath()},
                              {"env", variables}};
    return QJsonDocument(request).toJson(QJsonDocument::Compact) + '\n';
}

} // namespace

std::unique_ptr<TForkedPeer> TForkedPeer::Fork(const QString &AScriptPath, const QStringList &AArgs,
                                               const QProcessEnvironment &AEnvironment)
{
    int ends[2];
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0)
        return nullptr;
    const pid_t pid = TZygote::Instance().Fork(AEnvironment, Request(AScriptPath, AArgs, AEnvironment), ends[1]);
    close(ends[1]);
    if (pid <= 0) {
        close(ends[0]);
        return nullptr;
    }
    return std::make_unique<TForkedPeer>(ends[0], pid);
}

TForkedPeer::~TForkedPeer()
{
    Stop();
}

int TForkedPeer::ReadPort() const
{
    return ReadLine(FChannel, kPortTimeout).trimmed().toInt();
}

void TForkedPeer::Stop()
{
    if (FChannel < 0)
        return;
    shutdown(FChannel, SHUT_WR);
    if (!DrainToEnd(FChannel, kEndTimeout)) {
        kill(FPid, SIGKILL);
        DrainToEnd(FChannel, kEndTimeout);
    }
    close(FChannel);
    FChannel = -1;
}

} // namespace quilltest
