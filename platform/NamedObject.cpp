#include "NamedObject.h"

#include "Folders.h"

#include <QtCore/QCryptographicHash>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QUrl>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace plat {

namespace {

// Room for the gate's ".gate" after the longest encoded name.
constexpr qsizetype MaxEncodedName = NAME_MAX - 5;

int Lock(int AHandle, int AOperation)
{
    int rc;
    do
        rc = ::flock(AHandle, AOperation);
    while (rc != 0 && errno == EINTR);
    return rc;
}

int OpenLockFile(const QByteArray &APath)
{
    return ::open(APath.constData(), O_RDONLY | O_CREAT | O_CLOEXEC, 0600);
}

// A lock of flock() as the kernel lists it.
struct TFileLock
{
    QByteArray Device; // "fe:00"
    pid_t Holder = 0;
};

// The locks of flock() on files of inode AInode, from lines such as
// "1: FLOCK  ADVISORY  READ 4242 fe:00:10953697 0 EOF"; waiters come as
// "1: -> FLOCK ..." and hold nothing.
std::vector<TFileLock> FileLocks(ino_t AInode)
{
    QFile list(QStringLiteral("/proc/locks"));
    std::vector<TFileLock> locks;
    if (!list.open(QIODevice::ReadOnly))
        return locks;
    const QByteArray inode = ':' + QByteArray::number(quint64(AInode));
    for (const QByteArray &line : list.readAll().split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() >= 6 && fields[1] == "FLOCK" && fields[5].endsWith(inode))
            locks.push_back({fields[5].chopped(inode.size()), pid_t(fields[4].toInt())});
    }
    return locks;
}

} // namespace

QByteArray TNamedObject::FilePath(const QString &AName, bool ACreateFolder)
{
    const QString folder = FolderPath(TFolder::Runtime) + QStringLiteral("quillgrid-named");
    if (ACreateFolder && !QDir().exists(folder)) {
        QDir().mkpath(folder);
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    // "." is encoded too, so that no name reads as "." or "..".
    QByteArray name = QUrl::toPercentEncoding(AName, QByteArray(), QByteArrayLiteral("."));
    if (name.size() > MaxEncodedName)
        name = '#' + QCryptographicHash::hash(AName.toUtf8(), QCryptographicHash::Sha1).toHex();
    return QFile::encodeName(folder) + '/' + name;
}

TNamedObject::TNamedObject(const QString &AName, TNamedHold AHold) : FName(AName)
{
    const QByteArray path = FilePath(AName, true);
    if (AHold == TNamedHold::FirstHolder) {
        // Under the gate nobody else can take or test the object, so the
        // exclusive probe and the shared hold after it are one step.
        const TNamedGate gate(AName);
        if (gate.ObjectExists())
            return;
        const int handle = OpenLockFile(path);
        if (handle >= 0 && Lock(handle, LOCK_SH) == 0)
            FHandle = handle;
        else if (handle >= 0)
            ::close(handle);
        return;
    }
    const int handle = OpenLockFile(path);
    if (handle < 0)
        return;
    if (Lock(handle, LOCK_SH) == 0)
        FHandle = handle;
    else
        ::close(handle);
}

TNamedObject::~TNamedObject()
{
    Close();
}

void TNamedObject::Close()
{
    if (FHandle >= 0)
        ::close(FHandle);
    FHandle = -1;
}

bool TNamedObject::Exists(const QString &AName)
{
    // A probe holds the file exclusively for a moment, which a probe of
    // another process at the same time would take for a holder: probes take
    // turns under the gate. A name never made has no file and needs none.
    if (::access(FilePath(AName).constData(), F_OK) != 0)
        return false;
    return TNamedGate(AName).ObjectExists();
}

bool TNamedObject::Probe(const QString &AName)
{
    const int handle = ::open(FilePath(AName).constData(), O_RDONLY | O_CLOEXEC);
    if (handle < 0)
        return false;
    // Only a holder's shared lock keeps an exclusive one away.
    const bool held = Lock(handle, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(handle);
    return held;
}

std::vector<pid_t> TNamedObject::Holders(const QString &AName)
{
    struct stat file {};
    if (::stat(FilePath(AName).constData(), &file) != 0)
        return {};
    const std::vector<TFileLock> locks = FileLocks(file.st_ino);
    // Some file systems (btrfs) list another device than stat gives; a lock
    // of this process tells the kernel's name for it.
    QByteArray device = QByteArray::number(major(file.st_dev), 16).rightJustified(2, '0') + ':'
                        + QByteArray::number(minor(file.st_dev), 16).rightJustified(2, '0');
    const auto own =
        std::find_if(locks.begin(), locks.end(), [](const TFileLock &ALock) { return ALock.Holder == ::getpid(); });
    if (own != locks.end())
        device = own->Device;
    std::vector<pid_t> holders;
    for (const TFileLock &lock : locks)
        if (lock.Device == device)
            holders.push_back(lock.Holder);
    return holders;
}

TNamedGate::TNamedGate(const QString &AName) : FName(AName)
{
    const int handle = OpenLockFile(TNamedObject::FilePath(AName, true) + ".gate");
    if (handle >= 0 && Lock(handle, LOCK_EX) == 0)
        FHandle = handle;
    else if (handle >= 0)
        ::close(handle);
}

TNamedGate::~TNamedGate()
{
    if (FHandle >= 0)
        ::close(FHandle);
}

} // namespace plat
