#pragma once
// Holds an object's own lock for a scope.

#include "spLockCustom.h"

class TOrviLocked
{
public:
    explicit TOrviLocked(ILockSupport &AObj) : FObj(AObj) { FObj.Lock(); }
    ~TOrviLocked() { FObj.Unlock(); }
    TOrviLocked(const TOrviLocked &) = delete;
    TOrviLocked &operator=(const TOrviLocked &) = delete;

private:
    ILockSupport &FObj;
};
