#pragma once
// An interface reference that a link holds under a lock of its own (the
// caller's notify object, the service that made the link): set when the
// link is attached, read at any time, taken exactly once, whichever thread
// ends the link first.

#include "spInterface.h"

#include <mutex>

template <class I>
class TspRefSlot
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
