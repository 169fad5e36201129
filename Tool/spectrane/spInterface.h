#pragma once
// Interfaces are abstract classes that derive virtually from IInterface, so an
// object implementing several of them has one reference count. Supports() is
// a dynamic_cast. TspRef holds one reference for as long as it lives.

#include <cstdint>
#include <utility>

class IInterface
{
public:
    virtual ~IInterface() = default;
    // The count after the change; objects that are freed by their owner
    // instead of by references return -1.
    virtual std::int32_t _AddRef() = 0;
    virtual std::int32_t _Release() = 0;
};

template <class T>
class TspRef
{
public:
    TspRef() = default;
    TspRef(std::nullptr_t) {}
    TspRef(T *AObj) : FObj(AObj) { Acquire(); }
    TspRef(const TspRef &AOther) : TspRef(AOther.FObj) {}
    TspRef(TspRef &&AOther) noexcept : FObj(std::exchange(AOther.FObj, nullptr)) {}
    template <class U>
    TspRef(const TspRef<U> &AOther) : TspRef(AOther.get()) {}
    ~TspRef() { Drop(); }

    // Takes over a reference the caller already holds (an object's
    // construction count), without counting another.
    static TspRef Adopt(T *AObj)
    {
        TspRef ref;
        ref.FObj = AObj;
        return ref;
    }
    // Gives up the reference without releasing it; the caller now holds it.
    T *Detach() { return std::exchange(FObj, nullptr); }

    TspRef &operator=(TspRef AOther) noexcept
    {
        std::swap(FObj, AOther.FObj);
        return *this;
    }

    T *get() const { return FObj; }
    T *operator->() const { return FObj; }
    T &operator*() const { return *FObj; }
    explicit operator bool() const { return FObj != nullptr; }

    void reset() { TspRef().swap(*this); }
    void swap(TspRef &AOther) noexcept { std::swap(FObj, AOther.FObj); }

private:
    void Acquire()
    {
        if (FObj)
            FObj->_AddRef();
    }
    void Drop()
    {
        if (FObj)
            std::exchange(FObj, nullptr)->_Release();
    }

    T *FObj = nullptr;
};

template <class T, class U>
bool operator==(const TspRef<T> &A, const TspRef<U> &B) { return A.get() == B.get(); }

// The interface I of AObj, or none.
template <class I, class T>
I *Supports(T *AObj)
{
    return dynamic_cast<I *>(AObj);
}

template <class I, class T>
I *Supports(const TspRef<T> &AObj)
{
    return dynamic_cast<I *>(AObj.get());
}
