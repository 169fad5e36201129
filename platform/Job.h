#pragma once
// A job: a group of processes that end together. Members are started by the
// job's own monitor thread into one process group (a new one once no member
// is left in it, since its number is then free for another's group), with
// the job's id in their environment (QUILL_JOB_ID) and a parent-death signal
// bound to that thread, so they also end when the job's owner does. Closing the job kills
// every member and their group. The monitor thread reaps members and reports
// each exit.
//
// A process is inside a job when its environment holds a job id whose owner
// (the process that made the job, named by number and start time) is alive.

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QProcessEnvironment>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <sys/types.h>

#include <functional>
#include <memory>
#include <optional>

namespace plat {

class TJob
{
public:
    // Called on the monitor thread with the member's number and its wait
    // status (as waitpid gives it). It must not start or close members: both
    // wait for the monitor thread.
    using TExitHandler = std::function<void(pid_t APid, int AStatus)>;

    explicit TJob(TExitHandler AOnMemberExit = {});
    // Closes the job.
    ~TJob();
    TJob(const TJob &) = delete;
    TJob &operator=(const TJob &) = delete;

    QByteArray Id() const;
    // Starts AProgram (no shell, no path search) with AArguments as a member;
    // the member's number, or -1 when it could not be started. AVariables join
    // the member's environment only (this process's stays as it is).
    pid_t Start(const QString &AProgram, const QStringList &AArguments,
                const QProcessEnvironment &AVariables = QProcessEnvironment());
    // Kills every member, and any that a start on another thread adds
    // meanwhile, and waits until the monitor has reaped them.
    void Close();
    // Members not yet reaped.
    QList<pid_t> Members() const;

    static bool InsideJob();
    // The process that owns this process's job, while it lives; none outside a job.
    static std::optional<pid_t> OwnerProcess();
    static bool ProcessInJob(pid_t APid);

private:
    class TPrivate;
    std::unique_ptr<TPrivate> d;
};

} // namespace plat
