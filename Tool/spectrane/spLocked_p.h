#pragma once
// Holds an object's own lock for a scope.

#include "spLockCustom.h"

class TspLocked
{
public:
    explicit TspLocked(ILockSupport &AObj) : FObj(AObj) { FObj.Lock(); }
    ~TspLocked() { FObj.Unlock(); }
    TspLocked(const TspLocked &) = delete;
    TspLocked &operator=(const TspLocked &) = delete;

private:
    ILockSupport &FObj;
};
