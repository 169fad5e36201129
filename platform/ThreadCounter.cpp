/*
 * Counts live workers and joins the threads of those that have left. Leave records the worker's
 * id, TakeLeft matches it with a thread stored by Keep, and JoinLeft joins. One mutex guards the
 * count and both lists.
 */
#include "ThreadCounter.h"

#include <algorithm>

namespace plat {

TThreadCounter::~TThreadCounter()
{
    for (std::thread &thread : FThreads)
        thread.detach();
}

void TThreadCounter::Enter()
{
    std::lock_guard guard(FLock);
    ++FCount;
}

void TThreadCounter::Leave()
{
    std::lock_guard guard(FLock);
    FLeft.push_back(std::this_thread::get_id());
    if (--FCount == 0)
        FChanged.notify_all();
}

std::int32_t TThreadCounter::Count() const
{
    std::lock_guard guard(FLock);
    return FCount;
}

bool TThreadCounter::WaitNone(std::chrono::milliseconds ATimeout) const
{
    std::unique_lock lock(FLock);
    // The count is tested before any waiting, so with no workers this returns at once.
    return FChanged.wait_for(lock, ATimeout, [this] { return FCount == 0; });
}

void TThreadCounter::Keep(std::thread AThread)
{
    JoinLeft();
    std::lock_guard guard(FLock);
    FThreads.push_back(std::move(AThread));
}

void TThreadCounter::JoinLeft()
{
    // The join runs after TakeLeft has released FLock, so other workers can enter and leave
    // meanwhile.
    for (std::thread &thread : TakeLeft())
        thread.join();
}

// A left worker's id is not reused before its thread is joined, so ids match.
std::vector<std::thread> TThreadCounter::TakeLeft()
{
    std::vector<std::thread> left;
    std::lock_guard guard(FLock);
    const auto kept = std::partition(FThreads.begin(), FThreads.end(), [this](const std::thread &AThread) {
        return std::find(FLeft.begin(), FLeft.end(), AThread.get_id()) == FLeft.end();
    });
    for (auto it = kept; it != FThreads.end(); ++it) {
        // Only matched ids go: a worker that left before Keep stored its thread stays listed for a
        // later call.
        std::erase(FLeft, it->get_id());
        left.push_back(std::move(*it));
    }
    FThreads.erase(kept, FThreads.end());
    return left;
}

} // namespace plat
