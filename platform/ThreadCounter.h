#pragma once
// The threads of a pool of workers: how many are live, and the threads not
// joined yet. A worker counts itself from the moment it is started until it
// has dropped its pool, so that a pool that saw the count reach zero is
// alone; its thread is joined later still, so that no worker is still ending
// (its thread-local clean-ups, the libraries' among them) once the pool
// returns from waiting: a process may exit right after.

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

namespace plat {

// Outlives the pool when shared with its workers.
class TThreadCounter
{
public:
    TThreadCounter() = default;
    // Lets go of the threads nobody joined: the last worker may be the one
    // dropping the counter, and it cannot join itself.
    ~TThreadCounter();
    TThreadCounter(const TThreadCounter &) = delete;
    TThreadCounter &operator=(const TThreadCounter &) = delete;

    // Before the worker's thread exists, so that no count misses it.
    void Enter();
    // By the worker itself, last thing before its thread ends.
    void Leave();
    std::int32_t Count() const;
    // True when no worker is left, or becomes so within ATimeout.
    bool WaitNone(std::chrono::milliseconds ATimeout) const;
    // Keeps a started worker's thread, joining those of the workers that
    // have left first, so that short-lived workers do not pile up.
    void Keep(std::thread AThread);
    // Joins the threads of every worker that has left; not from a worker.
    void JoinLeft();

private:
    std::vector<std::thread> TakeLeft();

    mutable std::mutex FLock;
    mutable std::condition_variable FChanged;
    std::int32_t FCount = 0;
    std::vector<std::thread> FThreads;
    std::vector<std::thread::id> FLeft;
};

} // namespace plat
