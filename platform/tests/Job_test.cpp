/*
 * Checks plat::TJob against real processes: members are started, ended or killed, and their fate
 * is read from exit statuses, process groups and /proc. The job reports exits through a handler
 * that may run beside the test, so shared results sit behind a lock, an atomic or a future. Two
 * disabled tests are roles for child processes: other tests run this same program again with a
 * filter that picks one of them. Process changes take time to show, so many checks poll with a
 * time limit instead of looking once.
 */
#include "Job.h"
#include "Process.h"

#include "QuillTest.h"
#include "Sleeper.h"
#include "TestPeer.h"

#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QThread>

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <thread>

#include <algorithm>
#include <atomic>
#include <future>
#include <map>
#include <mutex>

namespace {

// Reads the state letter from /proc. The program name stands in parentheses and may itself hold
// blanks or a closing parenthesis, so the search is for the last one: in "123 (sleep) S 1" it is
// at 10 and the state at 12. Z, an exited process not yet reaped, counts as not running, and so
// does a missing file.
bool IsRunning(pid_t APid)
{
    QFile stat(QString("/proc/%1/stat").arg(APid));
    if (!stat.open(QIODevice::ReadOnly))
        return false;
    const QByteArray text = stat.readAll();
    return !text.mid(text.lastIndexOf(')') + 2).startsWith('Z');
}

// Exit statuses as the monitor reports them.
class TExitLog
{
public:
    // The handler keeps a pointer to this log, so the log has to outlive the job. The tests
    // declare it first, which destroys it last.
    plat::TJob::TExitHandler Handler()
    {
        return [this](pid_t APid, int AStatus) {
            const std::lock_guard lock(FLock);
            FStatus[APid] = AStatus;
        };
    }
    // An empty result means no exit was reported yet, which differs from a reported status of 0.
    std::optional<int> StatusOf(pid_t APid)
    {
        const std::lock_guard lock(FLock);
        const auto found = FStatus.find(APid);
        return found == FStatus.end() ? std::nullopt : std::optional(found->second);
    }

private:
    std::mutex FLock;
    std::map<pid_t, int> FStatus;
};

// A process of this test's, outside any job, that moves into the process
// group AGroup: what a group's number names once the system has given it to
// another process.
class TGroupStranger
{
public:
    // Both processes run this body after the fork. The child moves itself into the group and then
    // sleeps for good, so it never returns into the test program. The move happens at the child's
    // own pace, and AGroup must still exist at that moment, so callers wait for it before they end
    // the group's leader.
    explicit TGroupStranger(pid_t AGroup) : FPid(::fork())
    {
        if (FPid == 0) {
            ::setpgid(0, AGroup);
            for (;;)
                ::pause();
        }
    }
    // Waiting after the kill reaps the child, so no zombie is left behind.
    ~TGroupStranger()
    {
        ::kill(FPid, SIGKILL);
        ::waitpid(FPid, nullptr, 0);
    }
    // A copy would kill and reap the same process number a second time.
    TGroupStranger(const TGroupStranger &) = delete;
    TGroupStranger &operator=(const TGroupStranger &) = delete;

    pid_t Pid() const { return FPid; }

private:
    pid_t FPid;
};

} // namespace

TEST(TJob, members_carry_the_job_and_report_their_exit)
{
    TExitLog log;
    plat::TJob job(log.Handler());

    // The short sleep keeps the member alive while its environment is examined; the exit status 3
    // is then told apart from an ordinary success.
    const pid_t pid = job.Start("/bin/sh", {"-c", "sleep 0.2; exit 3"});

    ASSERT_GT(pid, 0);
    EXPECT_TRUE(quilltest::WaitFor([&] { return plat::TJob::ProcessInJob(pid); }));
    EXPECT_EQ(plat::ProcessEnvironmentValue(pid, "QUILL_JOB_ID"), job.Id());
    ASSERT_TRUE(quilltest::WaitFor([&] { return log.StatusOf(pid).has_value(); }));
    EXPECT_TRUE(WIFEXITED(*log.StatusOf(pid)));
    EXPECT_EQ(WEXITSTATUS(*log.StatusOf(pid)), 3);
    // The member has left the list by the time its exit is known to the handler.
    EXPECT_TRUE(job.Members().isEmpty());
}

TEST(TJob, closing_ends_every_member_and_their_children)
{
    const QString sleeper = TSleeper::ProgramIn("job-close");
    const QString pidFile = quilltest::TempRoot() + "/grandchild.pid";
    TExitLog log;
    plat::TJob job(log.Handler());
    const pid_t first = job.Start(sleeper, {"1000"});
    // The shell starts the sleeper in the background and writes its number to the file, which
    // gives the job a process it did not start itself.
    const pid_t second = job.Start("/bin/sh", {"-c", QString("'%1' 1000 & echo $! > '%2'; wait").arg(sleeper, pidFile)});
    ASSERT_GT(first, 0);
    ASSERT_GT(second, 0);
    ASSERT_TRUE(quilltest::WaitFor([&] { return QFile(pidFile).size() > 0; }));
    QFile file(pidFile);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const pid_t grandchild = file.readAll().trimmed().toInt();

    job.Close();

    EXPECT_TRUE(job.Members().isEmpty());
    for (const pid_t pid : {first, second}) {
        SCOPED_TRACE(pid);
        // Asked without polling: when Close returns, the exits of its direct members have been
        // reported. The grandchild is not the job's own child, so its end is polled for.
        ASSERT_TRUE(log.StatusOf(pid).has_value());
        EXPECT_TRUE(WIFSIGNALED(*log.StatusOf(pid)));
    }
    EXPECT_TRUE(quilltest::WaitFor([&] { return !IsRunning(grandchild); }));
}

TEST(TJob, a_member_started_while_the_job_closes_ends_with_it)
{
    // The first exit holds the monitor, so that the close and the start
    // queue behind it in that order.
    std::promise<void> entered, release;
    std::shared_future<void> released = release.get_future().share();
    std::atomic<bool> first{true};
    plat::TJob job([&](pid_t, int) {
        // True for the first exit alone. Later exits must pass straight through, since setting the
        // promise twice would throw.
        if (first.exchange(false)) {
            entered.set_value();
            released.wait();
        }
    });
    ASSERT_GT(job.Start("/bin/true", {}), 0);
    entered.get_future().wait();

    auto closing = std::async(std::launch::async, [&] { job.Close(); });
    // Gives Close time to queue before Start does; the second pause does the same for Start.
    QThread::msleep(100);
    pid_t late = -1;
    auto starting = std::async(std::launch::async, [&] { late = job.Start("/bin/sleep", {"30"}); });
    QThread::msleep(100);
    release.set_value();

    // The time limit turns a deadlock between Close and Start into a failed check.
    ASSERT_EQ(closing.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    starting.wait();
    // Start may succeed during the close, but the member it gives must already be gone.
    EXPECT_GT(late, 0);
    EXPECT_FALSE(IsRunning(late));
    EXPECT_TRUE(job.Members().isEmpty());
}

// The group of members that have all been reaped is no longer the job's:
// its number may be reused for a stranger's group, which a later member must
// not join, nor the job's close end.
TEST(TJob, a_member_started_after_the_others_were_reaped_leads_a_group_of_its_own)
{
    plat::TJob job;
    const pid_t first = job.Start("/bin/sleep", {"60"});
    ASSERT_GT(first, 0);
    // The stranger joins while first is alive, since a process can only join a group that exists.
    // Its presence then keeps the group number in use after first is reaped.
    const TGroupStranger stranger(first);
    ASSERT_TRUE(quilltest::WaitFor([&] { return ::getpgid(stranger.Pid()) == first; }));
    ::kill(first, SIGKILL);
    ASSERT_TRUE(quilltest::WaitFor([&] { return job.Members().isEmpty(); }));

    const pid_t second = job.Start("/bin/sleep", {"60"});
    ASSERT_GT(second, 0);
    EXPECT_EQ(::getpgid(second), second);
    job.Close();

    // Had Close sent its signal to the old group number, the stranger would have died with it.
    EXPECT_TRUE(IsRunning(stranger.Pid()));
}

TEST(TJob, a_program_that_cannot_start_gives_no_member)
{
    plat::TJob job;

    EXPECT_EQ(job.Start(quilltest::TempRoot() + "/no-such-program", {}), -1);
    EXPECT_EQ(job.Start("sleep", {"1"}), -1); // no path search

    EXPECT_TRUE(job.Members().isEmpty());
}

TEST(TJob, a_job_id_counts_only_while_its_owner_lives)
{
    struct Case {
        const char *name;
        QByteArray id;
        bool inJob;
    };
    // The first part of an id is the owner's process number and the second its start time. The
    // restarted row has this process's real number with a start time that does not match. The last
    // row's job is destroyed at once, yet its id counts because the owning process still runs.
    const Case cases[] = {
        {"no id", QByteArray(), false},
        {"dead owner", "999999999.1.1", false},
        {"owner restarted", QByteArray::number(getpid()) + ".1.1", false},
        {"garbage", "abc", false},
        {"this process's job", plat::TJob().Id(), true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        if (!c.id.isNull())
            environment.insert("QUILL_JOB_ID", QString::fromLatin1(c.id));
        const TSleeper sleeper("job-owner", environment);
        ASSERT_TRUE(sleeper.Started());

        EXPECT_EQ(plat::TJob::ProcessInJob(sleeper.Pid()), c.inJob);
    }
    EXPECT_FALSE(plat::TJob::InsideJob());
}

namespace {

// Waits up to 200 times 25 ms, about five seconds, for the file to have content, and gives an
// empty text if it cannot be opened then.
QString ReadWhenWritten(const QString &APath)
{
    QFile file(APath);
    for (int i = 0; i < 200 && !(file.exists() && file.size() > 0); ++i)
        QThread::msleep(25);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

} // namespace

// Peer role: a job member that writes its job owner and one variable to the
// file named by QUILLTEST_OUT.
TEST(JobPeer, DISABLED_member)
{
    QFile out(qEnvironmentVariable("QUILLTEST_OUT"));
    if (!out.open(QIODevice::WriteOnly))
        return;
    // 0 stands for no owner, so a missing owner shows up as a wrong number in the file.
    const std::optional<pid_t> owner = plat::TJob::OwnerProcess();
    out.write(QByteArray::number(owner.value_or(0)) + ' ' + qgetenv("QUILLTEST_ROLE"));
}

// Peer role: owns a job with two sleeping members and tells their numbers.
TEST(JobPeer, DISABLED_owner)
{
    plat::TJob job;
    const pid_t first = job.Start("/bin/sleep", {"30"});
    const pid_t second = job.Start("/bin/sleep", {"30"});
    testpeer::Say(QStringLiteral("MEMBERS %1 %2").arg(first).arg(second));
    // Keeps the process, and with it the job, alive until the test that started it is done or
    // kills it.
    testpeer::WaitForEnd();
}

TEST(TJob, variables_given_to_start_reach_the_member_only)
{
    const QString out = quilltest::MakeTempDir("job-member") + "out";
    plat::TJob job;
    QProcessEnvironment variables;
    variables.insert("QUILLTEST_OUT", out);
    variables.insert("QUILLTEST_ROLE", "page");

    const pid_t member = job.Start(QCoreApplication::applicationFilePath(),
                                   {"--gtest_also_run_disabled_tests", "--gtest_filter=JobPeer.DISABLED_member"}, variables);

    ASSERT_GT(member, 0);
    // The first word is this process's own number: the member names its starter as owner.
    EXPECT_EQ(ReadWhenWritten(out), QStringLiteral("%1 page").arg(::getpid()));
    EXPECT_FALSE(qEnvironmentVariableIsSet("QUILLTEST_ROLE"));
    EXPECT_FALSE(plat::TJob::OwnerProcess());
}

TEST(TJob, a_member_started_from_a_short_thread_outlives_it)
{
    plat::TJob job;
    pid_t member = -1;

    // The join returns after the starting thread has ended. Linux ties a parent-death signal to
    // the thread that forked, so a member bound to this thread would be gone within the following
    // second, long before its own five are over.
    std::thread([&] { member = job.Start("/bin/sleep", {"5"}); }).join();
    QThread::msleep(1000);

    ASSERT_GT(member, 0);
    EXPECT_TRUE(IsRunning(member));
}

TEST(TJob, members_end_with_an_owner_killed_outright)
{
    testpeer::TPeer owner("JobPeer.DISABLED_owner", {});
    const QStringList members = owner.ReadLine().split(u' ');
    ASSERT_EQ(members.size(), 3);
    const pid_t first = members[1].toInt(), second = members[2].toInt();
    ASSERT_TRUE(IsRunning(first));
    ASSERT_TRUE(IsRunning(second));

    ::kill(pid_t(owner.Process().processId()), SIGKILL);

    // The members would sleep for 30 seconds, so an end within one second comes from the owner's
    // death. SIGKILL leaves the owner no chance to close the job itself.
    EXPECT_TRUE(quilltest::WaitFor([&] { return !IsRunning(first) && !IsRunning(second); }, std::chrono::seconds(1)));
}

TEST(TJob, a_job_id_whose_owner_died_names_no_owner)
{
    QProcess finished;
    finished.start("/bin/true");
    ASSERT_TRUE(finished.waitForFinished());
    const QByteArray saved = qgetenv("QUILL_JOB_ID");
    // An id that must be accepted: this process's number with its real start time.
    const QByteArray self = QByteArray::number(::getpid()) + '.'
                            + QByteArray::number(plat::ProcessStartTime(::getpid()).value_or(0)) + ".7";

    qputenv("QUILL_JOB_ID", QByteArray::number(finished.processId()) + ".12345.1");
    const std::optional<pid_t> dead = plat::TJob::OwnerProcess();
    qputenv("QUILL_JOB_ID", self);
    const std::optional<pid_t> live = plat::TJob::OwnerProcess();
    // Puts the old value back before the checks. A variable that was unset before has to be unset
    // again, as writing a null value would leave it present but empty.
    qputenv("QUILL_JOB_ID", saved);
    if (saved.isNull())
        qunsetenv("QUILL_JOB_ID");

    EXPECT_FALSE(dead);
    EXPECT_EQ(live, ::getpid());
}
