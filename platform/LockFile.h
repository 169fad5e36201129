#pragma once
// An exclusive flock() on a file, held for the life of the object. The file
// is created when missing (readable and writable by its owner alone, so that
// no other user can hold it) and never removed: removing it would let a later
// holder lock a new file while an earlier one still holds the old. Each object
// opens the file anew, so threads of one process exclude each other as
// processes do; the lock goes with the process if it dies.

#include <QtCore/QString>

#include <chrono>

namespace plat {

class TLockFile
{
public:
    static constexpr std::chrono::milliseconds DefaultWait{10000};

    // Waits at most AWait for the lock; IsLocked() tells whether it is held,
    // ErrorText() why not.
    explicit TLockFile(const QString &AFileName, std::chrono::milliseconds AWait = DefaultWait);
    ~TLockFile();
    TLockFile(const TLockFile &) = delete;
    TLockFile &operator=(const TLockFile &) = delete;

    bool IsLocked() const { return FHandle >= 0; }
    QString ErrorText() const { return FErrorText; }

private:
    int FHandle = -1;
    QString FErrorText;
};

} // namespace plat
