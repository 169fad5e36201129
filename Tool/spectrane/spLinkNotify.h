#pragma once
// The receiver a link tells of its connection and of its end: set when the
// link is attached and taken away when the link ends, so that it hears of
// the end once, whichever thread ends the link.

#include "spInterfacedObject.h"

#include <mutex>

template <class INotify>
class TspLinkNotify
{
public:
    void Set(INotify *ANotify)
    {
        std::lock_guard guard(FLock);
        FNotify = ANotify;
    }
    TspRef<INotify> Take()
    {
        TspRef<INotify> notify;
        std::lock_guard guard(FLock);
        notify.swap(FNotify);
        return notify;
    }

private:
    std::mutex FLock;
    TspRef<INotify> FNotify;
};
