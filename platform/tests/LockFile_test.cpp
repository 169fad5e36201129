/*
 * Exercises the lock against a real second process, since the contention case needs a holder
 * outside the test. A forked child takes an exclusive flock and reports the result through a pipe,
 * and the test goes on only after that report. Ending the holder's scope kills the child, which
 * frees the file for the last check.
 */
#include "LockFile.h"

#include <QuillTest.h>

#include <gtest/gtest.h>

#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

using plat::TLockFile;

namespace {

// Another process that holds the lock on a file until it is killed.
class THoldingProcess
{
public:
    explicit THoldingProcess(const QString &AFileName)
    {
        // Encoded before the fork, so the child needs nothing but system calls.
        const QByteArray name = QFile::encodeName(AFileName);
        int ready[2];
        if (::pipe(ready) != 0)
            return;
        FPid = ::fork();
        if (FPid == 0) {
            const int handle = ::open(name.constData(), O_RDONLY | O_CREAT, 0600);
            const char held = handle >= 0 && ::flock(handle, LOCK_EX) == 0 ? '1' : '0';
            [[maybe_unused]] const ssize_t written = ::write(ready[1], &held, 1);
            ::pause();
            ::_exit(0);
        }
        char held = '0';
        // Blocks until the child has tried for the lock; '0' covers a failed open or flock.
        [[maybe_unused]] const ssize_t read = ::read(ready[0], &held, 1);
        FHolding = held == '1';
        ::close(ready[0]);
        ::close(ready[1]);
    }
    ~THoldingProcess()
    {
        // With FPid still -1, kill would signal every process it may. Waiting for the child's exit
        // ensures its lock is gone on return.
        if (FPid > 0) {
            ::kill(FPid, SIGKILL);
            ::waitpid(FPid, nullptr, 0);
        }
    }
    THoldingProcess(const THoldingProcess &) = delete;
    THoldingProcess &operator=(const THoldingProcess &) = delete;

    bool Holding() const { return FHolding; }

private:
    pid_t FPid = -1;
    bool FHolding = false;
};

} // namespace

TEST(TLockFile, a_new_lock_file_is_for_its_owner_alone)
{
    const QString name = quilltest::MakeTempDir("lock-mode") + "registry.lock";

    const TLockFile lock(name);

    EXPECT_TRUE(lock.IsLocked());
    // Qt reports the owner's bits again as User bits for the current user; exact equality rules
    // out group and other access.
    EXPECT_EQ(QFileInfo(name).permissions(),
              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser);
}

TEST(TLockFile, a_lock_held_elsewhere_ends_the_wait_with_a_clear_error)
{
    const QString name = quilltest::MakeTempDir("lock-held") + "registry.lock";
    QElapsedTimer clock;
    {
        const THoldingProcess holder(name);
        ASSERT_TRUE(holder.Holding());
        clock.start();

        const TLockFile lock(name, std::chrono::milliseconds(300));

        EXPECT_FALSE(lock.IsLocked());
        EXPECT_GE(clock.elapsed(), 300);
        EXPECT_LT(clock.elapsed(), 5000);
        EXPECT_TRUE(lock.ErrorText().contains(name)) << lock.ErrorText().toStdString();
    }

    // The lock file still exists here, so a leftover file alone must not count as held.
    EXPECT_TRUE(TLockFile(name, std::chrono::milliseconds(300)).IsLocked());
}
