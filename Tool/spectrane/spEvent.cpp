#include "spEvent.h"

void TspEvent::Set()
{
    std::lock_guard guard(FLock);
    FSignalled = true;
    // Notified under the lock: a waiter that wakes may free the event at once.
    FChanged.notify_all();
}

void TspEvent::Reset()
{
    std::lock_guard guard(FLock);
    FSignalled = false;
}

bool TspEvent::IsSet() const
{
    std::lock_guard guard(FLock);
    return FSignalled;
}

void TspEvent::Wait() const
{
    std::unique_lock lock(FLock);
    FChanged.wait(lock, [this] { return FSignalled; });
}

bool TspEvent::WaitFor(std::chrono::milliseconds ATimeout) const
{
    std::unique_lock lock(FLock);
    return FChanged.wait_for(lock, ATimeout, [this] { return FSignalled; });
}
