#pragma once
// Reference-counted interfaces of the sheet engine: the status values their
// QueryInterface answers and the small pointer that holds one reference.

#include <cstdint>
#include <utility>

inline constexpr std::int32_t GxS_OK = 0;
inline constexpr std::int32_t GxE_NOINTERFACE = std::int32_t(0x80004002u);
inline constexpr std::int32_t GxE_INVALIDARG = std::int32_t(0x80070057u);

// A counted reference to an interface: copying adds a reference, dropping
// releases one.
template <class I>
class TGxIntfPtr
{
public:
    TGxIntfPtr() = default;
    TGxIntfPtr(I *AIntf) : FIntf(AIntf) // NOLINT(google-explicit-constructor): as an interface assignment
    {
        if (FIntf)
            FIntf->_AddRef();
    }
    TGxIntfPtr(const TGxIntfPtr &AOther) : TGxIntfPtr(AOther.FIntf) {}
    TGxIntfPtr(TGxIntfPtr &&AOther) noexcept : FIntf(std::exchange(AOther.FIntf, nullptr)) {}
    ~TGxIntfPtr() { Reset(); }
    TGxIntfPtr &operator=(TGxIntfPtr AOther) noexcept
    {
        std::swap(FIntf, AOther.FIntf);
        return *this;
    }
    void Reset()
    {
        if (I *intf = std::exchange(FIntf, nullptr))
            intf->_Release();
    }
    I *Get() const { return FIntf; }
    I *operator->() const { return FIntf; }
    explicit operator bool() const { return FIntf != nullptr; }

private:
    I *FIntf = nullptr;
};
