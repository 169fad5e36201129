#pragma once
// A light handle onto one interned record of the resource manager.

#include "GxObject.h"

#include <functional>
#include <mutex>

struct TResource;
class TGxResourceManager;

class TGxGridResObject : public TGxObject
{
public:
    using TOnChange = std::function<void(TGxGridResObject *Sender)>;

    TResource *ResHandle() const { return FResource; }

    const TOnChange &OnChange() const { return FOnChange; }
    void SetOnChange(TOnChange AHandler) { FOnChange = std::move(AHandler); }

    // An optional lock of whoever holds this object, taken around changes.
    std::recursive_mutex *OwnerCriticalSection() const { return FOwnerLock; }
    void SetOwnerCriticalSection(std::recursive_mutex *ALock) { FOwnerLock = ALock; }

    virtual void Changed()
    {
        if (FOnChange)
            FOnChange(this);
    }
    virtual bool IsEqual(const TGxGridResObject &AResObject) const { return FResource == AResObject.FResource; }

protected:
    TGxGridResObject() = default;

    TResource *FResource = nullptr;

private:
    friend class TGxResourceManager;

    TOnChange FOnChange;
    std::recursive_mutex *FOwnerLock = nullptr;
};
