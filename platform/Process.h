#pragma once
// Process snapshots and termination through /proc. A snapshot lists every
// process whose program file can be read: the user's own, or all of them
// for the super-user. Termination pins the process with a pidfd and checks
// its program file again, so a number reused since the snapshot is never
// hit.

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <sys/types.h>

#include <optional>
#include <vector>

namespace plat {

struct TProcessEntry
{
    pid_t Pid = 0;
    uid_t Uid = 0;
    // The program file's full path as the kernel reports it.
    QString ExeFile;
};

std::vector<TProcessEntry> ProcessSnapshot();

// The process's start time in clock ticks since boot; none once it is gone.
// A number and its start time name one process for the life of the system.
std::optional<quint64> ProcessStartTime(pid_t APid);

// A variable of the environment the process was started with; none when
// it is not set or cannot be read.
std::optional<QByteArray> ProcessEnvironmentValue(pid_t APid, const QByteArray &AName);

// Waits until the process started at AStartTime has ended (a zombie counts
// as ended), at most ATimeoutMs. True when it ended, was never there or the
// number now names another process; false on time-out.
bool WaitForProcessEnd(pid_t APid, quint64 AStartTime, int ATimeoutMs);

enum class TTerminate { Killed, Gone, Refused };

// Kills the process (SIGKILL) when its program file still is AExeFile.
// Gone when it ended or now runs another program.
TTerminate TerminateProcess(pid_t APid, const QString &AExeFile);

} // namespace plat
