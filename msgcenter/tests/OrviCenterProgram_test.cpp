// The program itself, started as the main client starts it: inside a job,
// with the main client's proxy window named in its environment.

#include "OrviService.h"

#include <Job.h>
#include <ProxyWindow.h>
#include <QuillTest.h>

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QProcess>

#include <sys/wait.h>

#include <atomic>

namespace {

using quilltest::WaitFor;

// Runs the program outside any job with its own runtime folder; its exit code.
int RunOutsideJob(const QString &ARuntimeDir, const QByteArray &AJobId)
{
    // A result of -1 stands for a program that could not be waited for within 30 seconds or that
    // crashed, so it cannot be mistaken for the expected 0.
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The test run may itself be inside a job, and the program would inherit that job's ID.
    environment.remove("QUILL_JOB_ID");
    if (!AJobId.isEmpty())
        environment.insert("QUILL_JOB_ID", QString::fromLatin1(AJobId));
    // With a folder of its own, whatever the program creates at run time can be found by looking
    // at this one place.
    environment.insert("XDG_RUNTIME_DIR", ARuntimeDir);
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(ORVICENTER_PROGRAM), {});
    if (!program.waitForFinished(30000) || program.exitStatus() != QProcess::NormalExit)
        return -1;
    return program.exitCode();
}

// A process that has already ended.
QByteArray JobIdOfEndedOwner()
{
    QProcess ended;
    ended.start("/bin/true", {});
    ended.waitForFinished();
    return QByteArray::number(ended.processId()) + ".1.1";
}

} // namespace

TEST(OrviCenterProgram, outside_a_live_job_it_ends_at_once_and_creates_nothing)
{
    // An empty JobId leaves the variable unset, while the other case sets an ID that names no live
    // owner.
    const struct
    {
        const char *Case;
        QByteArray JobId;
    } cases[] = {{"no job", {}}, {"owner ended", JobIdOfEndedOwner()}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Case);
        const QString runtime = quilltest::MakeTempDir(QString("gate-") + c.Case);

        const int exitCode = RunOutsideJob(runtime, c.JobId);

        EXPECT_EQ(exitCode, 0);
        EXPECT_TRUE(QDir(runtime).isEmpty());
    }
}

TEST(OrviCenterProgram, in_a_job_it_serves_the_link_until_the_main_client_disconnects)
{
    TProxyWindow proxy;
    std::atomic<int> status{-1};
    // The callback stores the raw wait status, and -1 means that the program is still running. The
    // value is atomic because the callback may come from another thread.
    plat::TJob job([&](pid_t, int AStatus) { status = AStatus; });
    // The child copies the environment when it starts, so the variable is needed only around
    // Start.
    qputenv(TOrviService::ProxyWindowVariable, QByteArray::number(proxy.Handle()));
    const pid_t centre = job.Start(QStringLiteral(ORVICENTER_PROGRAM), {});
    qunsetenv(TOrviService::ProxyWindowVariable);
    ASSERT_GT(centre, 0);

    plat::HWND link = 0;
    ASSERT_TRUE(WaitFor([&] {
        // The program's windows appear some time after its start, so they are listed again on each
        // try. The link is the one that answers the probe with its marker.
        for (const plat::HWND window : plat::EnumProcessWindows(centre))
            if (plat::SendMessage(window, orviMsg::Probe) == TOrviService::LinkMarker)
                link = window;
        return link != 0;
    }));
    EXPECT_EQ(status, -1);

    // The disconnect names the proxy window as its sender, and the program is expected to end by
    // itself, with exit code 0, and not by a signal.
    plat::SendMessage(link, orviMsg::Disconnect, 0, plat::LPARAM(proxy.Handle()));

    ASSERT_TRUE(WaitFor([&] { return status != -1; }, std::chrono::seconds(30)));
    EXPECT_TRUE(WIFEXITED(status.load()));
    EXPECT_EQ(WEXITSTATUS(status.load()), 0);
}
