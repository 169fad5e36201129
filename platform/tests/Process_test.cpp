#include "Process.h"

#include "QuillTest.h"

#include <gtest/gtest.h>

#include <QtCore/QFile>
#include <QtCore/QProcess>

#include <unistd.h>

#include <algorithm>

namespace {

QString UniqueSleep(const QString &AFolderName)
{
    const QString fileName = quilltest::MakeTempDir(AFolderName) + "sleeper";
    if (!QFile::exists(fileName))
        QFile::copy("/bin/sleep", fileName);
    return fileName;
}

// QProcess may report the start before the program replaced the child, and
// the kernel shows the new program file before its environment.
bool WaitForExec(pid_t APid, const QString &AProgram)
{
    return quilltest::WaitFor([&] {
        return QFile::symLinkTarget(QString("/proc/%1/exe").arg(APid)) == AProgram
               && plat::ProcessEnvironmentValue(APid, "HOME").has_value();
    });
}

bool InSnapshot(pid_t APid, const QString &AExeFile)
{
    const std::vector<plat::TProcessEntry> snapshot = plat::ProcessSnapshot();
    return std::any_of(snapshot.begin(), snapshot.end(), [&](const plat::TProcessEntry &AEntry) {
        return AEntry.Pid == APid && AEntry.ExeFile == AExeFile && AEntry.Uid == getuid();
    });
}

} // namespace

TEST(ProcessSnapshot, lists_a_started_program_by_its_file)
{
    const QString sleeper = UniqueSleep("snapshot");
    QProcess process;
    process.start(sleeper, {"1000"});
    ASSERT_TRUE(process.waitForStarted());
    const auto pid = static_cast<pid_t>(process.processId());
    ASSERT_TRUE(WaitForExec(pid, sleeper));

    EXPECT_TRUE(InSnapshot(pid, sleeper));
    EXPECT_TRUE(plat::ProcessStartTime(pid).has_value());

    process.kill();
    process.waitForFinished();
}

TEST(TerminateProcess, kills_only_a_process_still_running_the_named_file)
{
    const QString sleeper = UniqueSleep("terminate");
    QProcess process;
    process.start(sleeper, {"1000"});
    ASSERT_TRUE(process.waitForStarted());
    const auto pid = static_cast<pid_t>(process.processId());
    ASSERT_TRUE(WaitForExec(pid, sleeper));

    EXPECT_EQ(plat::TerminateProcess(pid, "/bin/other"), plat::TTerminate::Gone);
    EXPECT_EQ(process.state(), QProcess::Running);

    EXPECT_EQ(plat::TerminateProcess(pid, sleeper), plat::TTerminate::Killed);
    EXPECT_TRUE(process.waitForFinished());
    EXPECT_EQ(process.exitStatus(), QProcess::CrashExit);
}

TEST(ProcessStartTime, is_none_for_a_number_no_process_has)
{
    EXPECT_FALSE(plat::ProcessStartTime(999999999).has_value());
    EXPECT_FALSE(plat::ProcessEnvironmentValue(999999999, "PATH").has_value());
}
