/*
 * Carries signals between processes as single bytes in a FIFO, while a named object tells whether
 * anyone is there to receive them. The holder takes the object first and then opens the FIFO, and
 * a sender checks the object before it writes. Holders of the same name read from one FIFO, so
 * each signal wakes just one wait.
 */
#include "NamedEvent.h"

#include "Folders.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QUrl>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace plat {

namespace {

// Beside the named object's lock file; "." never ends an encoded name, so
// no name's FIFO is another name's lock file.
QByteArray EventFifo(const QString &AName)
{
    const QString folder = FolderPath(TFolder::Runtime) + QStringLiteral("quillgrid-named");
    // The name a.b gives the file a%2Eb.fifo.
    const QByteArray name = QUrl::toPercentEncoding(AName, QByteArray(), QByteArrayLiteral("."));
    return QFile::encodeName(folder) + '/' + name + ".fifo";
}

bool WriteByte(int AHandle)
{
    const char byte = 1;
    ssize_t written;
    do
        written = ::write(AHandle, &byte, 1);
    while (written < 0 && errno == EINTR);
    return written == 1;
}

} // namespace

TNamedEvent::TNamedEvent(const QString &AName) : FObject(AName)
{
    if (!FObject.IsHeld())
        return;
    const QByteArray fifo = EventFifo(AName);
    struct stat st {};
    // lstat() judges a symbolic link itself, not its target, so a link in the FIFO's place is
    // removed too.
    if (::lstat(fifo.constData(), &st) == 0 && !S_ISFIFO(st.st_mode))
        ::unlink(fifo.constData());
    // EEXIST is normal: the destructor closes the FIFO but leaves it on disk for the next holder.
    if (::mkfifo(fifo.constData(), 0600) != 0 && errno != EEXIST)
        return;
    // Read and write: a wait never sees the end of the FIFO, and a signal
    // never blocks for a reader.
    FFifo = ::open(fifo.constData(), O_RDWR | O_CLOEXEC);
}

TNamedEvent::~TNamedEvent()
{
    if (FFifo >= 0)
        ::close(FFifo);
}

bool TNamedEvent::Wait()
{
    if (FFifo < 0)
        return false;
    char byte = 0;
    ssize_t read;
    do
        read = ::read(FFifo, &byte, 1);
    while (read < 0 && errno == EINTR);
    return read == 1;
}

void TNamedEvent::Reset()
{
    if (FFifo < 0)
        return;
    // Non-blocking while draining, so that reading the empty FIFO ends the loop instead of waiting
    // for a signal; the old flags then let Wait() block again.
    const int flags = ::fcntl(FFifo, F_GETFL);
    ::fcntl(FFifo, F_SETFL, flags | O_NONBLOCK);
    char buffer[64];
    while (::read(FFifo, buffer, sizeof buffer) > 0) {
    }
    ::fcntl(FFifo, F_SETFL, flags);
}

bool TNamedEvent::Signal()
{
    return FFifo >= 0 && WriteByte(FFifo);
}

bool TNamedEvent::Exists(const QString &AName)
{
    return TNamedObject::Exists(AName);
}

bool TNamedEvent::Signal(const QString &AName)
{
    if (!Exists(AName))
        return false;
    // With O_NONBLOCK the open fails at once when no process has the FIFO open for reading, where
    // it would otherwise hang.
    const int handle = ::open(EventFifo(AName).constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (handle < 0)
        return false;
    const bool signalled = WriteByte(handle);
    ::close(handle);
    return signalled;
}

} // namespace plat
