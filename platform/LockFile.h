#pragma once
// An exclusive flock() on a file, held for the life of the object. The file
// is created when missing and never removed: removing it would let a later
// holder lock a new file while an earlier one still holds the old. Each object
// opens the file anew, so threads of one process exclude each other as
// processes do; the lock goes with the process if it dies.

#include <QtCore/QString>

namespace plat {

class TLockFile
{
public:
    // Blocks until the lock is held or cannot be had (IsLocked() tells).
    explicit TLockFile(const QString &AFileName);
    ~TLockFile();
    TLockFile(const TLockFile &) = delete;
    TLockFile &operator=(const TLockFile &) = delete;

    bool IsLocked() const { return FHandle >= 0; }

private:
    int FHandle = -1;
};

} // namespace plat
