#pragma once
// `make run`'s script (scripts/run-demo.sh) on a virtual display, as the
// terminal's foreground job: on a build folder of its own whose programs and
// style files are links to the built ones, so that its run folder is a
// temporary one. The script starts the local platform server with the demo
// application and then the client; Stop is the user's Ctrl+C (an interrupt
// to the script's process group). The processes are read from /proc: the
// client, its start and the memory of the tree of processes it started.

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>

#include <signal.h>
#include <time.h>
#include <unistd.h>

#include <map>
#include <optional>
#include <vector>

enum class TRunFolder { Kept, Fresh };

// One process as /proc/<pid>/stat gives it.
struct TProcStat
{
    pid_t Pid = 0;
    pid_t Parent = 0;
    QByteArray Name;
    // Clock ticks since boot.
    qint64 Start = 0;
};

inline std::optional<TProcStat> ReadProcStat(pid_t APid)
{
    QFile file(QStringLiteral("/proc/%1/stat").arg(APid));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray text = file.readAll();
    // The name is in parentheses and may itself hold spaces or parentheses.
    const qsizetype open = text.indexOf('(');
    const qsizetype close = text.lastIndexOf(')');
    if (open < 0 || close < open)
        return std::nullopt;
    const QList<QByteArray> fields = text.mid(close + 2).split(' ');
    // After the name: state, parent, ..., the start time is the 20th.
    if (fields.size() < 20)
        return std::nullopt;
    return TProcStat{APid, pid_t(fields[1].toInt()), text.mid(open + 1, close - open - 1), fields[19].toLongLong()};
}

inline std::vector<TProcStat> AllProcesses()
{
    std::vector<TProcStat> processes;
    for (const QString &entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        bool number = false;
        const pid_t pid = pid_t(entry.toInt(&number));
        if (number)
            if (const std::optional<TProcStat> stat = ReadProcStat(pid))
                processes.push_back(*stat);
    }
    return processes;
}

// ARoot and every process below it.
inline std::vector<TProcStat> ProcessTree(pid_t ARoot)
{
    const std::vector<TProcStat> all = AllProcesses();
    std::multimap<pid_t, const TProcStat *> children;
    for (const TProcStat &process : all)
        children.emplace(process.Parent, &process);
    std::vector<TProcStat> tree;
    for (const TProcStat &process : all)
        if (process.Pid == ARoot)
            tree.push_back(process);
    for (std::size_t i = 0; i < tree.size(); ++i) {
        const auto [first, last] = children.equal_range(tree[i].Pid);
        for (auto child = first; child != last; ++child)
            tree.push_back(*child->second);
    }
    return tree;
}

// A field of /proc/<pid>/smaps_rollup in kB ("Pss", "Rss"); 0 when unreadable.
inline qint64 MemoryKB(pid_t APid, const QByteArray &AField)
{
    QFile file(QStringLiteral("/proc/%1/smaps_rollup").arg(APid));
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : file.readAll().split('\n'))
        if (line.startsWith(AField + ':'))
            return line.mid(AField.size() + 1).trimmed().split(' ').front().toLongLong();
    return 0;
}

// Milliseconds since boot, on the clock of the processes' start times.
inline double BootMs()
{
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    return double(now.tv_sec) * 1000.0 + double(now.tv_nsec) / 1e6;
}

inline double StartMs(const TProcStat &AProcess)
{
    return double(AProcess.Start) * 1000.0 / double(sysconf(_SC_CLK_TCK));
}

class TDemoRun
{
public:
    explicit TDemoRun(const QString &ADisplay)
    {
        const QString build = Build();
        QDir().mkpath(build + "shell");
        QFile::link(QStringLiteral(QUILLGRID_PROGRAM), build + "shell/quillgrid");
        QDir().mkpath(build + "testing/tools");
        QFile::link(QStringLiteral(QUILL_BUILT_FIXTURES_DIR), build + "testing/fixtures");
        QFile::link(QStringLiteral(QUILL_MEMBER_LOGIN_WRITER), build + "testing/tools/quill_member_login_writer");
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DISPLAY"), ADisplay);
        FScript.setProcessEnvironment(environment);
        FScript.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    }
    ~TDemoRun() { Stop(); }
    TDemoRun(const TDemoRun &) = delete;
    TDemoRun &operator=(const TDemoRun &) = delete;

    bool Start(TRunFolder AFolder)
    {
        QStringList arguments{QStringLiteral("-w"), QStringLiteral("bash"),
                              QStringLiteral(QUILL_SOURCE_DIR "/scripts/run-demo.sh"), Build()};
        if (AFolder == TRunFolder::Fresh)
            arguments << QStringLiteral("--fresh");
        FClient = 0;
        FScript.start(QStringLiteral("setsid"), arguments);
        return FScript.waitForStarted();
    }

    // Ctrl+C: the client and then the script end.
    void Stop()
    {
        if (FScript.state() == QProcess::NotRunning)
            return;
        ::kill(-pid_t(FScript.processId()), SIGINT);
        if (!FScript.waitForFinished(60000)) {
            ::kill(-pid_t(FScript.processId()), SIGKILL);
            FScript.waitForFinished();
        }
        FScript.readAll();
    }

    // The client the script started; none before it did.
    std::optional<TProcStat> Client()
    {
        if (FClient == 0)
            for (const TProcStat &process : ProcessTree(pid_t(FScript.processId())))
                if (process.Name == "quillgrid")
                    FClient = process.Pid;
        return FClient == 0 ? std::nullopt : ReadProcStat(FClient);
    }

private:
    QString Build() const { return FFolder.path() + QStringLiteral("/build/"); }

    QTemporaryDir FFolder;
    QProcess FScript;
    pid_t FClient = 0;
};
