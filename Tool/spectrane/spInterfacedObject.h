#pragma once
// The root of every reference-counted object of the library. The count is
// held at one while the object is being constructed, so a constructor may
// hand out references to itself; spNew() then lets it fall to the number of
// references actually held, and the last release frees the object. An object
// made without spNew() keeps that construction count and is never freed by
// references: whoever made it owns it.

#include "spInterface.h"

#include <atomic>
#include <cstddef>

class TspInterfacedObject : public virtual IInterface
{
public:
    std::int32_t _AddRef() override;
    std::int32_t _Release() override;
    std::int32_t RefCount() const { return FRefCount.load(); }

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
};

template <class T, class... Args>
TspRef<T> spNew(Args &&...AArgs)
{
    TspRef<T> result(new T(std::forward<Args>(AArgs)...));
    static_cast<TspInterfacedObject *>(result.get())->FRefCount.fetch_sub(1);
    return result;
}
