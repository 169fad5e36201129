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
    std::lock_guard guard(FLock);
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
        if (spare.hMainForm == 0 || FStop)
            continue;
        if (std::ranges::find(FEndedWhileStarting, spare.dwProcessId) == FEndedWhileStarting.end()) {
            FSpare = spare;
            continue;
        }
        // It ended before it was kept, so its exit found no spare to forget.
        WriteLog(QStringLiteral("Create PrePageProcess"), TLogLevel::Info);
        FWanted = true;
    }
}
