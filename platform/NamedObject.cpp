#include "NamedObject.h"

#include "Folders.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QUrl>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace plat {

namespace {

QByteArray ObjectFile(const QString &AName, bool ACreateFolder)
{
    const QString folder = FolderPath(TFolder::Runtime) + QStringLiteral("quillgrid-named");
    if (ACreateFolder && !QDir().exists(folder)) {
        QDir().mkpath(folder);
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    // "." is encoded too, so that no name reads as "." or "..".
    const QByteArray name = QUrl::toPercentEncoding(AName, QByteArray(), QByteArrayLiteral("."));
    return QFile::encodeName(folder) + '/' + name;
}

int Lock(int AHandle, int AOperation)
{
    int rc;
    do
        rc = ::flock(AHandle, AOperation);
    while (rc != 0 && errno == EINTR);
    return rc;
}

} // namespace

TNamedObject::TNamedObject(const QString &AName)
{
    const int handle = ::open(ObjectFile(AName, true).constData(), O_RDONLY | O_CREAT | O_CLOEXEC, 0600);
    if (handle < 0)
        return;
    if (Lock(handle, LOCK_SH) == 0)
        FHandle = handle;
    else
        ::close(handle);
}

TNamedObject::~TNamedObject()
{
    if (FHandle >= 0)
        ::close(FHandle);
}

bool TNamedObject::Exists(const QString &AName)
{
    const int handle = ::open(ObjectFile(AName, false).constData(), O_RDONLY | O_CLOEXEC);
    if (handle < 0)
        return false;
    // Only a holder's shared lock keeps an exclusive one away.
    const bool held = Lock(handle, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(handle);
    return held;
}

} // namespace plat
