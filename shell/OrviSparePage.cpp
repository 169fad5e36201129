#include "OrviSparePage.h"

#include "FileLog.h"

#include <algorithm>

TOrviSparePage::TOrviSparePage(TStart AStart) : FStart(std::move(AStart)), FThread([this] { Run(); }) {}

TOrviSparePage::~TOrviSparePage()
{
    Stop();
    FThread.join();
}

void TOrviSparePage::Prepare()
{
    std::lock_guard guard(FLock);
    if (FSpare.hMainForm != 0 || FStarting || FStop)
        return;
    FWanted = true;
    WriteLog(QStringLiteral("Create PrePageProcess"), TLogLevel::Info);
    FWake.notify_one();
}

std::optional<TOrviProcessInfo> TOrviSparePage::Take()
{
    std::unique_lock lock(FLock);
    if (FWanted || FStarting) {
        const std::uint64_t awaited = FStartsEnded + 1;
        FStarted.wait(lock, [&] { return FStartsEnded >= awaited || FStop; });
    }
    if (FSpare.hMainForm == 0)
        return std::nullopt;
    return std::exchange(FSpare, TOrviProcessInfo());
}

bool TOrviSparePage::Forget(pid_t AProcessId)
{
    std::lock_guard guard(FLock);
    if (FStarting)
        FEndedWhileStarting.push_back(AProcessId);
    if (FSpare.hMainForm == 0 || FSpare.dwProcessId != AProcessId)
        return false;
    FSpare = TOrviProcessInfo();
    return true;
}

plat::HWND TOrviSparePage::SpareWindow() const
{
    std::lock_guard guard(FLock);
    return FSpare.hMainForm;
}

void TOrviSparePage::Stop()
{
    std::lock_guard guard(FLock);
    FStop = true;
    FWake.notify_one();
    FStarted.notify_all();
}

void TOrviSparePage::Run()
{
    std::unique_lock lock(FLock);
    for (;;) {
        FWake.wait(lock, [this] { return FWanted || FStop; });
        if (FStop)
            return;
        FWanted = false;
        FStarting = true;
        FEndedWhileStarting.clear();
        lock.unlock();
        const TOrviProcessInfo spare = FStart();
        lock.lock();
        FStarting = false;
        ++FStartsEnded;
        Keep(spare);
        FStarted.notify_all();
    }
}

void TOrviSparePage::Keep(const TOrviProcessInfo &ASpare)
{
    if (ASpare.hMainForm == 0 || FStop)
        return;
    if (std::ranges::find(FEndedWhileStarting, ASpare.dwProcessId) == FEndedWhileStarting.end()) {
        FSpare = ASpare;
        return;
    }
    // It ended before it was kept, so its exit found no spare to forget.
    WriteLog(QStringLiteral("Create PrePageProcess"), TLogLevel::Info);
    FWanted = true;
}
