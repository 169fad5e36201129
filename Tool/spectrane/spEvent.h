#pragma once
// A manual-reset event: once set it stays set, releasing every waiter, until
// reset. Workers block on it instead of polling their queues.

#include <chrono>
#include <condition_variable>
#include <mutex>

class TspEvent
{
public:
    void Set();
    void Reset();
    bool IsSet() const;
    void Wait() const;
    // True when the event was set within ATimeout.
    bool WaitFor(std::chrono::milliseconds ATimeout) const;

private:
    mutable std::mutex FLock;
    mutable std::condition_variable FChanged;
    bool FSignalled = false;
};
