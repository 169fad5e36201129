#pragma once
// The pool's worker threads. A permanent worker blocks for work until the
// pool is terminated; a temporary one ends as soon as it finds the queue
// empty. Each holds a reference to its pool and counts itself in the pool's
// thread counter from the moment it is started until it has dropped that
// reference, so that a pool that saw the count reach zero is alone.

#include "spInterface.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>

class IThreadPoolSupport;

// Live workers of one pool; outlives the pool.
class TspThreadCounter
{
public:
    void Enter();
    void Leave();
    std::int32_t Count() const;
    // True when no worker is left, or becomes so within ATimeout.
    bool WaitNone(std::chrono::milliseconds ATimeout) const;

private:
    mutable std::mutex FLock;
    mutable std::condition_variable FChanged;
    std::int32_t FCount = 0;
};

enum class TspWorkerKind { Permanent, Temporary };

class TspWorkThread
{
public:
    // Starts a detached worker; false when the system gave no thread.
    static bool Start(TspRef<IThreadPoolSupport> APool, std::shared_ptr<TspThreadCounter> AThreads,
                      TspWorkerKind AKind);
    // Whether the calling thread is a worker of APool.
    static bool IsWorkerOf(const IThreadPoolSupport *APool);
};
