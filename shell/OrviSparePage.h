#pragma once
// The page process started in advance, so that a new tab shows up at once.
// A thread of its own starts it (the wait for its window blocks only that
// thread); the main thread takes it. Window and process id change hands
// together under one lock, so the main thread never sees the window of one
// process with the id of another. At most one spare is prepared at a time.

#include "OrviProcessJob.h"

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

class TOrviSparePage
{
public:
    using TStart = std::function<TOrviProcessInfo()>;

    explicit TOrviSparePage(TStart AStart);
    // Waits for a start in progress; close the job first to cut it short.
    ~TOrviSparePage();
    TOrviSparePage(const TOrviSparePage &) = delete;
    TOrviSparePage &operator=(const TOrviSparePage &) = delete;

    // Starts a spare unless one waits or is being started.
    void Prepare();
    // The spare, which is then no longer the spare. A spare asked for or
    // being started is waited for, that start alone: it is ready sooner than
    // a process started now. None when none waits and none is on its way, or
    // that start failed or its process ended (the next start is not waited
    // for, so spares that keep dying never hold a tab).
    std::optional<TOrviProcessInfo> Take();
    // Told of every child that ended. True when AProcessId was the waiting
    // spare, which is then forgotten. A child that ends while a spare is
    // being started may be that spare: such a start is thrown away and begun
    // again, so no dead spare is ever kept.
    bool Forget(pid_t AProcessId);
    plat::HWND SpareWindow() const;
    // No spare is started any more.
    void Stop();

private:
    void Run();
    // A finished start's process becomes the spare; call with the lock held.
    void Keep(const TOrviProcessInfo &ASpare);

    TStart FStart;
    mutable std::mutex FLock;
    std::condition_variable FWake;
    // Told when a start ends, to a Take that waits for it.
    std::condition_variable FStarted;
    TOrviProcessInfo FSpare;
    std::vector<pid_t> FEndedWhileStarting;
    bool FWanted = false;
    // Starts ended so far, so that a Take knows when the one it waits for is over.
    std::uint64_t FStartsEnded = 0;
    bool FStarting = false;
    bool FStop = false;
    std::thread FThread;
};
