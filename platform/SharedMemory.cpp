#include "SharedMemory.h"

#include "Folders.h"
#include "NamedObject.h"

#include <QtCore/QCryptographicHash>
#include <QtCore/QFile>

#include <climits>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace plat {

TSharedMemoryView::~TSharedMemoryView()
{
    if (FData)
        ::munmap(FData, FSize);
}

TSharedMemoryView::TSharedMemoryView(TSharedMemoryView &&AOther) noexcept
    : FData(std::exchange(AOther.FData, nullptr)), FSize(std::exchange(AOther.FSize, 0))
{
}

TSharedMemoryView &TSharedMemoryView::operator=(TSharedMemoryView &&AOther) noexcept
{
    if (this != &AOther) {
        if (FData)
            ::munmap(FData, FSize);
        FData = std::exchange(AOther.FData, nullptr);
        FSize = std::exchange(AOther.FSize, 0);
    }
    return *this;
}

QByteArray TSharedMemory::SystemName(const QString &AName)
{
    // The holders' lock files live in the session's runtime folder, so the
    // object is the session's too: two sessions (or tests) of one user that
    // shared a name would take each other's object for stale.
    const QByteArray session =
        QCryptographicHash::hash(QFile::encodeName(FolderPath(TFolder::Runtime)), QCryptographicHash::Sha1)
            .toHex()
            .left(8);
    const QByteArray prefix = "/quillgrid-" + QByteArray::number(::getuid()) + '-' + session + '-';
    const QByteArray name = AName.toUtf8();
    if (!name.contains('/') && prefix.size() - 1 + name.size() <= NAME_MAX)
        return prefix + name;
    return prefix + QCryptographicHash::hash(name, QCryptographicHash::Sha1).toHex();
}

TSharedMemory::TSharedMemory() = default;

TSharedMemory::~TSharedMemory()
{
    Close();
}

TSharedMemory::TCreated TSharedMemory::Create(const QString &AName, std::size_t ASize)
{
    Close();
    if (AName.isEmpty() || ASize == 0)
        return TCreated::Failed;
    const QByteArray system = SystemName(AName);
    const TNamedGate gate(QString::fromUtf8(system));
    if (gate.ObjectExists()) {
        const int handle = ::shm_open(system.constData(), O_RDWR | O_CLOEXEC, 0600);
        return Attach(AName, handle) ? TCreated::Opened : TCreated::Failed;
    }
    ::shm_unlink(system.constData()); // stale: its holders died
    const int handle = ::shm_open(system.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (handle >= 0 && ::ftruncate(handle, off_t(ASize)) != 0) {
        ::close(handle);
        ::shm_unlink(system.constData());
        return TCreated::Failed;
    }
    return Attach(AName, handle) ? TCreated::Created : TCreated::Failed;
}

bool TSharedMemory::Open(const QString &AName)
{
    Close();
    if (AName.isEmpty())
        return false;
    const QByteArray system = SystemName(AName);
    const TNamedGate gate(QString::fromUtf8(system));
    if (!gate.ObjectExists())
        return false;
    return Attach(AName, ::shm_open(system.constData(), O_RDWR | O_CLOEXEC, 0600));
}

// Holds the object and maps it whole; called under the object's gate.
bool TSharedMemory::Attach(const QString &AName, int AHandle)
{
    if (AHandle < 0)
        return false;
    FName = AName;
    FHandle = AHandle;
    FHold = std::make_unique<TNamedObject>(QString::fromUtf8(SystemName(AName)));
    FView = Map();
    if (!FHold->IsHeld() || !FView.IsMapped()) {
        Close();
        return false;
    }
    return true;
}

void TSharedMemory::Close()
{
    FView = TSharedMemoryView();
    if (FHold) {
        const QByteArray system = SystemName(FName);
        FHold->Release([&] { ::shm_unlink(system.constData()); });
        FHold.reset();
    }
    if (FHandle >= 0)
        ::close(FHandle);
    FHandle = -1;
}

std::size_t TSharedMemory::Size() const
{
    struct stat st {};
    if (FHandle < 0 || ::fstat(FHandle, &st) != 0)
        return 0;
    return std::size_t(st.st_size);
}

TSharedMemoryView TSharedMemory::Map(std::size_t ASize) const
{
    const std::size_t size = Size();
    if (ASize == 0)
        ASize = size;
    if (FHandle < 0 || ASize == 0 || ASize > size)
        return {};
    void *data = ::mmap(nullptr, ASize, PROT_READ | PROT_WRITE, MAP_SHARED, FHandle, 0);
    return data == MAP_FAILED ? TSharedMemoryView() : TSharedMemoryView(data, ASize);
}

} // namespace plat
