#include "Job.h"

#include "Process.h"

#include <QtCore/QFile>
#include <QtCore/QProcessEnvironment>

#include <poll.h>
#include <sys/eventfd.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

// This glibc's header lacks C linkage for C++.
extern "C" {
#include <sys/pidfd.h>
}

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <deque>
#include <future>
#include <map>
#include <mutex>
#include <thread>

namespace plat {

namespace {

constexpr char kJobVariable[] = "QUILL_JOB_ID";

// "<owner pid>.<owner start time>.<serial>"
QByteArray NewJobId()
{
    static std::atomic<quint64> serial{0};
    const pid_t self = ::getpid();
    return QByteArray::number(self) + '.' + QByteArray::number(ProcessStartTime(self).value_or(0)) + '.'
           + QByteArray::number(++serial);
}

bool IsLiveJobId(const QByteArray &AId)
{
    const QList<QByteArray> parts = AId.split('.');
    if (parts.size() != 3)
        return false;
    bool pidOk = false;
    bool timeOk = false;
    const pid_t owner = parts[0].toInt(&pidOk);
    const quint64 started = parts[1].toULongLong(&timeOk);
    return pidOk && timeOk && owner > 0 && ProcessStartTime(owner) == started;
}

// Everything the child needs, made before fork(): after it, the child may
// only make async-signal-safe calls.
class TExecImage
{
public:
    TExecImage(const QString &AProgram, const QStringList &AArguments, const QProcessEnvironment &AVariables,
               const QByteArray &AJobId)
        : FProgram(QFile::encodeName(AProgram))
    {
        FArgs.push_back(FProgram);
        for (const QString &argument : AArguments)
            FArgs.push_back(argument.toLocal8Bit());
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(AVariables);
        environment.insert(QString::fromLatin1(kJobVariable), QString::fromLatin1(AJobId));
        for (const QString &entry : environment.toStringList())
            FEnv.push_back(entry.toLocal8Bit());
        FArgv = Pointers(FArgs);
        FEnvp = Pointers(FEnv);
    }

    [[noreturn]] void RunInChild(pid_t AGroup, pid_t AParent, int AErrorFd) const
    {
        sigset_t none;
        sigemptyset(&none);
        sigprocmask(SIG_SETMASK, &none, nullptr);
        std::signal(SIGPIPE, SIG_DFL);
        if (::setpgid(0, AGroup) != 0)
            ::setpgid(0, 0);
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (::getppid() == AParent)
            ::execve(FProgram.constData(), FArgv.data(), FEnvp.data());
        const int error = errno;
        [[maybe_unused]] const ssize_t written = ::write(AErrorFd, &error, sizeof error);
        ::_exit(127);
    }

private:
    static std::vector<char *> Pointers(std::vector<QByteArray> &AItems)
    {
        std::vector<char *> pointers;
        for (QByteArray &item : AItems)
            pointers.push_back(item.data());
        pointers.push_back(nullptr);
        return pointers;
    }

    QByteArray FProgram;
    std::vector<QByteArray> FArgs;
    std::vector<QByteArray> FEnv;
    std::vector<char *> FArgv;
    std::vector<char *> FEnvp;
};

// The errno the child reported before exec, or 0 once exec closed the pipe.
int ReadChildError(int AFd)
{
    int error = 0;
    ssize_t got;
    do {
        got = ::read(AFd, &error, sizeof error);
    } while (got < 0 && errno == EINTR);
    return got == sizeof error ? error : 0;
}

} // namespace

class TJob::TPrivate
{
public:
    explicit TPrivate(TExitHandler AOnExit)
        : FOnExit(std::move(AOnExit)), FId(NewJobId()), FWakeFd(::eventfd(0, EFD_CLOEXEC))
    {
        FMonitor = std::thread([this] { Run(); });
    }

    ~TPrivate()
    {
        Post([this] { FStopping = true; });
        FMonitor.join();
        ::close(FWakeFd);
    }

    // Runs ATask on the monitor thread and waits for its result.
    template <typename F>
    auto Call(F ATask)
    {
        std::packaged_task<decltype(ATask())()> task(std::move(ATask));
        auto result = task.get_future();
        Post([&task] { task(); });
        return result.get();
    }

    void Post(std::function<void()> ATask)
    {
        {
            const std::lock_guard lock(FLock);
            FTasks.push_back(std::move(ATask));
        }
        const std::uint64_t one = 1;
        [[maybe_unused]] const ssize_t written = ::write(FWakeFd, &one, sizeof one);
    }

    pid_t Spawn(const QString &AProgram, const QStringList &AArguments, const QProcessEnvironment &AVariables);
    void KillAll(std::promise<void> *ADone);
    QList<pid_t> Members() const;

    const QByteArray &Id() const { return FId; }

private:
    void Run();
    void RunTasks();
    void Reap(pid_t APid);
    void AddMember(pid_t APid);
    bool HoldsGroup() const;

    TExitHandler FOnExit;
    QByteArray FId;
    int FWakeFd;
    std::thread FMonitor;

    mutable std::mutex FLock;
    std::deque<std::function<void()>> FTasks;
    std::map<pid_t, int> FMembers; // pid -> pidfd; written by the monitor only

    // Monitor thread only.
    bool FStopping = false;
    pid_t FGroup = 0;
    std::vector<std::promise<void> *> FCloseWaiters;
};

void TJob::TPrivate::Run()
{
    while (!FStopping || !Members().isEmpty()) {
        std::vector<pollfd> fds{{FWakeFd, POLLIN, 0}};
        std::vector<pid_t> pids;
        {
            const std::lock_guard lock(FLock);
            for (const auto &[pid, pidfd] : FMembers) {
                fds.push_back({pidfd, POLLIN, 0});
                pids.push_back(pid);
            }
        }
        if (::poll(fds.data(), fds.size(), -1) < 0)
            continue;
        for (std::size_t i = 1; i < fds.size(); ++i) {
            if (fds[i].revents != 0)
                Reap(pids[i - 1]);
        }
        if (fds[0].revents != 0)
            RunTasks();
        if (Members().isEmpty()) {
            for (std::promise<void> *waiter : FCloseWaiters)
                waiter->set_value();
            FCloseWaiters.clear();
        }
    }
}

void TJob::TPrivate::RunTasks()
{
    std::uint64_t count = 0;
    [[maybe_unused]] const ssize_t got = ::read(FWakeFd, &count, sizeof count);
    std::deque<std::function<void()>> tasks;
    {
        const std::lock_guard lock(FLock);
        tasks.swap(FTasks);
    }
    for (const auto &task : tasks)
        task();
}

void TJob::TPrivate::Reap(pid_t APid)
{
    int status = 0;
    if (::waitpid(APid, &status, WNOHANG) != APid)
        return;
    {
        const std::lock_guard lock(FLock);
        ::close(FMembers[APid]);
        FMembers.erase(APid);
    }
    if (FOnExit)
        FOnExit(APid, status);
}

pid_t TJob::TPrivate::Spawn(const QString &AProgram, const QStringList &AArguments,
                            const QProcessEnvironment &AVariables)
{
    const TExecImage image(AProgram, AArguments, AVariables, FId);
    int errorPipe[2];
    if (::pipe2(errorPipe, O_CLOEXEC) != 0)
        return -1;
    const pid_t parent = ::getpid();
    const pid_t group = HoldsGroup() ? FGroup : 0;
    const pid_t pid = ::fork();
    if (pid == 0)
        image.RunInChild(group, parent, errorPipe[1]);
    ::close(errorPipe[1]);
    const int childError = pid > 0 ? ReadChildError(errorPipe[0]) : 0;
    ::close(errorPipe[0]);
    if (pid < 0)
        return -1;
    if (childError != 0) {
        ::waitpid(pid, nullptr, 0);
        return -1;
    }
    AddMember(pid);
    return pid;
}

void TJob::TPrivate::AddMember(pid_t APid)
{
    const int pidfd = ::pidfd_open(APid, 0);
    if (pidfd < 0) {
        ::kill(APid, SIGKILL);
        ::waitpid(APid, nullptr, 0);
        return;
    }
    FGroup = ::getpgid(APid);
    // A start that raced a close joins a job that is being ended: it ends
    // too, or the close would wait for it for ever.
    if (!FCloseWaiters.empty())
        ::pidfd_send_signal(pidfd, SIGKILL, nullptr, 0);
    const std::lock_guard lock(FLock);
    FMembers[APid] = pidfd;
}

// Only the monitor thread reaps, and an unreaped member keeps its group's
// number from being reused: while this holds on the monitor thread, the
// group is the job's. Once no member holds it, its number may name a
// stranger's group of this session, which a new member must not join nor a
// close end.
bool TJob::TPrivate::HoldsGroup() const
{
    const std::lock_guard lock(FLock);
    return FGroup > 0 && std::ranges::any_of(FMembers, [this](const auto &AMember) {
               return ::getpgid(AMember.first) == FGroup;
           });
}

void TJob::TPrivate::KillAll(std::promise<void> *ADone)
{
    const bool groupHeld = HoldsGroup();
    {
        const std::lock_guard lock(FLock);
        for (const auto &[pid, pidfd] : FMembers)
            ::pidfd_send_signal(pidfd, SIGKILL, nullptr, 0);
    }
    if (groupHeld)
        ::killpg(FGroup, SIGKILL);
    FCloseWaiters.push_back(ADone);
}

QList<pid_t> TJob::TPrivate::Members() const
{
    const std::lock_guard lock(FLock);
    QList<pid_t> pids;
    for (const auto &member : FMembers)
        pids.append(member.first);
    return pids;
}

TJob::TJob(TExitHandler AOnMemberExit) : d(std::make_unique<TPrivate>(std::move(AOnMemberExit))) {}

TJob::~TJob()
{
    Close();
}

QByteArray TJob::Id() const
{
    return d->Id();
}

pid_t TJob::Start(const QString &AProgram, const QStringList &AArguments, const QProcessEnvironment &AVariables)
{
    return d->Call([&] { return d->Spawn(AProgram, AArguments, AVariables); });
}

void TJob::Close()
{
    std::promise<void> done;
    d->Post([this, &done] { d->KillAll(&done); });
    done.get_future().wait();
}

QList<pid_t> TJob::Members() const
{
    return d->Members();
}

bool TJob::InsideJob()
{
    return IsLiveJobId(qgetenv(kJobVariable));
}

std::optional<pid_t> TJob::OwnerProcess()
{
    const QByteArray id = qgetenv(kJobVariable);
    if (!IsLiveJobId(id))
        return std::nullopt;
    return id.split('.').value(0).toInt(); // "<owner pid>.<start>.<serial>", checked above
}

bool TJob::ProcessInJob(pid_t APid)
{
    const std::optional<QByteArray> id = ProcessEnvironmentValue(APid, kJobVariable);
    return id && IsLiveJobId(*id);
}

} // namespace plat
