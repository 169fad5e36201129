#pragma once
// A named block of memory that processes of the user share (what a named
// file mapping is to other programs): a POSIX shared memory object, mode
// 0600, named "/quillgrid-<uid>-<session>-" and the name (or the SHA-1 of
// its UTF-8 when the whole would not fit a file name or the name holds a
// "/"); <session> stands for the runtime folder, where the holders' lock
// files are.
//
// The object lives while some process holds it: every holder keeps a
// TNamedObject of the system name, and the last to let go removes the object
// under that object's gate, so a concurrent Open finds the object or nothing.
// An object that no live process holds (its holders died) is stale: Open
// misses it and Create makes it anew.

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <cstddef>
#include <memory>

namespace plat {

class TNamedObject;

// A mapping of a shared memory object; it stays readable after the object
// itself is gone.
class TSharedMemoryView
{
public:
    TSharedMemoryView() = default;
    TSharedMemoryView(void *AData, std::size_t ASize) : FData(AData), FSize(ASize) {}
    ~TSharedMemoryView();
    TSharedMemoryView(TSharedMemoryView &&AOther) noexcept;
    TSharedMemoryView &operator=(TSharedMemoryView &&AOther) noexcept;
    TSharedMemoryView(const TSharedMemoryView &) = delete;
    TSharedMemoryView &operator=(const TSharedMemoryView &) = delete;

    bool IsMapped() const { return FData != nullptr; }
    void *Data() const { return FData; }
    std::size_t Size() const { return FSize; }

private:
    void *FData = nullptr;
    std::size_t FSize = 0;
};

class TSharedMemory
{
public:
    enum class TCreated { Failed, Created, Opened };

    TSharedMemory();
    ~TSharedMemory();
    TSharedMemory(const TSharedMemory &) = delete;
    TSharedMemory &operator=(const TSharedMemory &) = delete;

    // Opens the object AName, or makes one of ASize zero bytes; says which.
    // An existing object keeps its own size. An empty name or size 0 fails.
    TCreated Create(const QString &AName, std::size_t ASize);
    // Opens an existing object only.
    bool Open(const QString &AName);
    // Lets go of the object (the last holder removes it); views stay.
    void Close();

    bool IsOpen() const { return FHandle >= 0; }
    // The object's real size.
    std::size_t Size() const;
    // The whole object, mapped while this one is open.
    void *Data() const { return FView.Data(); }
    // A mapping of the first ASize bytes (the whole object by default) that
    // may outlive this object; mapping more than Size() fails.
    TSharedMemoryView Map(std::size_t ASize = 0) const;

    // The system name of AName (for tests).
    static QByteArray SystemName(const QString &AName);

private:
    bool Attach(const QString &AName, int AHandle);

    QString FName;
    int FHandle = -1;
    std::unique_ptr<TNamedObject> FHold;
    TSharedMemoryView FView;
};

} // namespace plat
