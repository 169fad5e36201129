/*
 * Checks how processes are listed, recognised, killed and waited for, with a sleeper program as
 * the subject. The system can give a process number out again, so the calls pair it with the
 * program file or the start time.
 */
#include "Process.h"

#include "Sleeper.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>

namespace {

bool InSnapshot(pid_t APid, const QString &AExeFile)
{
    const std::vector<plat::TProcessEntry> snapshot = plat::ProcessSnapshot();
    return std::any_of(snapshot.begin(), snapshot.end(), [&](const plat::TProcessEntry &AEntry) {
        // Number, file and user must all match, so another process with the same number does not
        // count.
        return AEntry.Pid == APid && AEntry.ExeFile == AExeFile && AEntry.Uid == getuid();
    });
}

} // namespace

TEST(ProcessSnapshot, lists_a_started_program_by_its_file)
{
    const TSleeper sleeper("snapshot");
    ASSERT_TRUE(sleeper.Started());

    EXPECT_TRUE(InSnapshot(sleeper.Pid(), sleeper.Program()));
    EXPECT_TRUE(plat::ProcessStartTime(sleeper.Pid()).has_value());
}

TEST(TerminateProcess, kills_only_a_process_still_running_the_named_file)
{
    TSleeper sleeper("terminate");
    ASSERT_TRUE(sleeper.Started());

    // The number is right but the file is not, so the process counts as gone and is left running.
    EXPECT_EQ(plat::TerminateProcess(sleeper.Pid(), "/bin/other"), plat::TTerminate::Gone);
    EXPECT_EQ(sleeper.Process().state(), QProcess::Running);

    EXPECT_EQ(plat::TerminateProcess(sleeper.Pid(), sleeper.Program()), plat::TTerminate::Killed);
    EXPECT_TRUE(sleeper.Process().waitForFinished());
    // CrashExit is how QProcess reports an end by a signal.
    EXPECT_EQ(sleeper.Process().exitStatus(), QProcess::CrashExit);
}

TEST(ProcessStartTime, is_none_for_a_number_no_process_has)
{
    EXPECT_FALSE(plat::ProcessStartTime(999999999).has_value());
    EXPECT_FALSE(plat::ProcessEnvironmentValue(999999999, "PATH").has_value());
}

TEST(WaitForProcessEnd, waits_for_that_process_only_and_until_its_end)
{
    TSleeper sleeper("wait");
    ASSERT_TRUE(sleeper.Started());
    const std::optional<quint64> started = plat::ProcessStartTime(sleeper.Pid());
    ASSERT_TRUE(started.has_value());

    EXPECT_FALSE(plat::WaitForProcessEnd(sleeper.Pid(), *started, 50));
    // One off the real start time stands for another process that had the same number, and that
    // one has already ended.
    EXPECT_TRUE(plat::WaitForProcessEnd(sleeper.Pid(), *started + 1, 50));
    EXPECT_TRUE(plat::WaitForProcessEnd(999999999, 0, 50));

    // Ended but not yet reaped by its parent still counts as ended.
    ASSERT_EQ(plat::TerminateProcess(sleeper.Pid(), sleeper.Program()), plat::TTerminate::Killed);
    EXPECT_TRUE(plat::WaitForProcessEnd(sleeper.Pid(), *started, 10000));
}
