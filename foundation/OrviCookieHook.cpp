#include "OrviCookieHook.h"

#include <algorithm>

TOrviCookieHook::~TOrviCookieHook()
{
    const std::lock_guard lock(FLock);
    while (!FNotifys.empty())
        FNotifys.pop_back();
}

void TOrviCookieHook::AddMonitor(const TspRef<IOrviCookieNotify> &AMonitor)
{
    if (!AMonitor)
        return;
    const std::lock_guard lock(FLock);
    FNotifys.push_back(AMonitor);
}

void TOrviCookieHook::RemoveMonitor(const IOrviCookieNotify *AMonitor)
{
    const std::lock_guard lock(FLock);
    std::erase_if(FNotifys, [AMonitor](const TspRef<IOrviCookieNotify> &AHeld) { return AHeld.get() == AMonitor; });
}

void TOrviCookieHook::DoCookieSet(const QString &AUrl, const QString &ACookies)
{
    const std::lock_guard lock(FLock);
    // A monitor may change the list from inside its call, so the round walks
    // a copy and removes the monitors that asked to go afterwards.
    const std::vector<TspRef<IOrviCookieNotify>> round = FNotifys;
    std::vector<IOrviCookieNotify *> done;
    for (auto monitor = round.rbegin(); monitor != round.rend(); ++monitor) {
        if ((*monitor)->OnCookieSet(AUrl, ACookies))
            done.push_back(monitor->get());
    }
    std::erase_if(FNotifys, [&](const TspRef<IOrviCookieNotify> &AMonitor) {
        return std::find(done.begin(), done.end(), AMonitor.get()) != done.end();
    });
}

int TOrviCookieHook::MonitorCount() const
{
    const std::lock_guard lock(FLock);
    return static_cast<int>(FNotifys.size());
}
