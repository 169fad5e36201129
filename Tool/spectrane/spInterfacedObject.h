#pragma once
// The root of every reference-counted object of the library. The count is
// held at one while the object is being constructed, so a constructor may
// hand out references to itself; spNew() then lets it fall to the number of
// references actually held, and the last release frees the object. An object
// made without spNew() keeps that construction count and is never freed by
// references: whoever made it owns it, and a reference kept past its owner's
// end (IsShared tells the two kinds apart) would dangle.

#include "spInterface.h"

#include <atomic>
#include <cstddef>

class TspInterfacedObject : public virtual IInterface
{
public:
    std::int32_t _AddRef() override;
    std::int32_t _Release() override;
    std::int32_t RefCount() const { return FRefCount.load(); }
    // Made by spNew(): references keep the object alive.
    bool IsShared() const { return FShared; }

    // Values are read into hundreds of thousands of small objects at a time.
    static void *operator new(std::size_t ASize);
    static void operator delete(void *APointer, std::size_t ASize);

protected:
    TspInterfacedObject() = default;
    TspInterfacedObject(const TspInterfacedObject &) = delete;
    TspInterfacedObject &operator=(const TspInterfacedObject &) = delete;

private:
    template <class T, class... Args>
    friend TspRef<T> spNew(Args &&...AArgs);

    std::atomic<std::int32_t> FRefCount{1};
    bool FShared = false;
};

template <class T, class... Args>
TspRef<T> spNew(Args &&...AArgs)
{
    TspRef<T> result(new T(std::forward<Args>(AArgs)...));
    auto *object = static_cast<TspInterfacedObject *>(result.get());
    object->FShared = true;
    object->FRefCount.fetch_sub(1);
    return result;
}
