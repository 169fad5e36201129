#include "LockFile.h"

#include <QtCore/QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace plat {

TLockFile::TLockFile(const QString &AFileName)
{
    // Read access is enough for flock(), and lets users share a lock file that
    // another user created.
    const int handle = ::open(QFile::encodeName(AFileName).constData(), O_RDONLY | O_CREAT | O_CLOEXEC, 0666);
    if (handle < 0)
        return;
    int rc;
    do
        rc = ::flock(handle, LOCK_EX);
    while (rc != 0 && errno == EINTR);
    if (rc == 0)
        FHandle = handle;
    else
        ::close(handle);
}

TLockFile::~TLockFile()
{
    if (FHandle >= 0)
        ::close(FHandle); // closing the last descriptor releases the lock
}

} // namespace plat
