/*
 * Takes an exclusive flock() by trying again until it succeeds, fails for good or the wait runs
 * out. The constructor does all the work and the destructor undoes it. Between them FHandle is the
 * record of the lock: a failure leaves it at -1 and sets the error text.
 */
#include "LockFile.h"

#include <QtCore/QDeadlineTimer>
#include <QtCore/QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <thread>
#include <unistd.h>

namespace plat {

namespace {

// 0: locked; else the errno that stopped us (EWOULDBLOCK when the wait ran out).
int LockWithin(int AHandle, std::chrono::milliseconds AWait)
{
    const QDeadlineTimer deadline(AWait);
    for (;;) {
        if (::flock(AHandle, LOCK_EX | LOCK_NB) == 0)
            return 0;
        if (errno != EWOULDBLOCK && errno != EINTR)
            return errno;
        // Tested after the try, so a wait of zero still makes one attempt.
        if (deadline.hasExpired())
            return EWOULDBLOCK;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

} // namespace

TLockFile::TLockFile(const QString &AFileName, std::chrono::milliseconds AWait)
{
    // Without O_CLOEXEC a program started by this process would inherit the descriptor and could
    // keep the lock after this object is gone.
    const int handle = ::open(QFile::encodeName(AFileName).constData(), O_RDONLY | O_CREAT | O_CLOEXEC, 0600);
    if (handle < 0) {
        FErrorText = QStringLiteral("Cannot open the lock file %1: %2").arg(AFileName, QString::fromLocal8Bit(std::strerror(errno)));
        return;
    }
    if (const int error = LockWithin(handle, AWait); error == EWOULDBLOCK) {
        FErrorText = QStringLiteral("The lock file %1 is still held by another process after %2 ms")
                         .arg(AFileName)
                         .arg(AWait.count());
    } else if (error != 0) {
        FErrorText = QStringLiteral("Cannot lock %1: %2").arg(AFileName, QString::fromLocal8Bit(std::strerror(error)));
    } else {
        FHandle = handle;
        return;
    }
    ::close(handle);
}

TLockFile::~TLockFile()
{
    if (FHandle >= 0)
        ::close(FHandle); // closing the last descriptor releases the lock
}

} // namespace plat
