#pragma once
// The pool's worker threads. A permanent worker blocks for work until the
// pool is terminated; a temporary one ends as soon as it finds the queue
// empty. Each holds a reference to its pool and counts itself in the pool's
// thread counter from the moment it is started until it has dropped that
// reference, so that a pool that saw the count reach zero is alone.

#include "spInterface.h"

#include <memory>

class IThreadPoolSupport;
namespace plat {
class TThreadCounter;
}

enum class TspWorkerKind { Permanent, Temporary };

class TspWorkThread
{
public:
    // Starts a worker kept in AThreads; false when the system gave no thread.
    static bool Start(TspRef<IThreadPoolSupport> APool, std::shared_ptr<plat::TThreadCounter> AThreads,
                      TspWorkerKind AKind);
    // Whether the calling thread is a worker of APool.
    static bool IsWorkerOf(const IThreadPoolSupport *APool);
};
