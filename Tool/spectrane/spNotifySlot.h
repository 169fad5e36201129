#pragma once
// The caller's notify object as a link holds it: set when the link is
// attached, taken exactly once, whichever thread ends the link first.

#include "spInterface.h"

#include <mutex>

template <class I>
class TspNotifySlot
{
public:
    void Set(I *ANotify)
    {
        std::lock_guard guard(FLock);
        FNotify = ANotify;
    }
    TspRef<I> Get()
    {
        std::lock_guard guard(FLock);
        return FNotify;
    }
    TspRef<I> Take()
    {
        TspRef<I> notify;
        std::lock_guard guard(FLock);
        notify.swap(FNotify);
        return notify;
    }

private:
    std::mutex FLock;
    TspRef<I> FNotify;
};
