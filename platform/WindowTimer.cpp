// Window timers: the table records each window's timer intervals, and the
// owning thread keeps one QTimer per (window, id) in step with that record.
// The record is the truth: a timer that fires after a kill from another
// thread, before the owner caught up, is ignored.

#include "Window_p.h"

#include <QtCore/QTimer>

#include <algorithm>

#include <unistd.h>

namespace plat {
namespace {

// The limits the original's window timers clamp to.
constexpr UINT USER_TIMER_MINIMUM = 0x0000000A;
constexpr UINT USER_TIMER_MAXIMUM = 0x7FFFFFFF;

using detail::TThreadQueue;
using detail::TWindowEntry;
using detail::TWindowTable;

} // namespace

bool SetTimer(HWND wnd, std::uintptr_t id, UINT elapseMs)
{
    const UINT interval = std::clamp(elapseMs, USER_TIMER_MINIMUM, USER_TIMER_MAXIMUM);
    const auto owner = TWindowTable::Instance().Locked(
        wnd, [&](const std::shared_ptr<TWindowEntry> &window) -> std::shared_ptr<TThreadQueue> {
            if (!window)
                return nullptr;
            window->Timers[id] = interval;
            return window->Owner;
        });
    if (!owner)
        return false;
    owner->SyncTimer(wnd, id);
    return true;
}

bool KillTimer(HWND wnd, std::uintptr_t id)
{
    const auto owner = TWindowTable::Instance().Locked(
        wnd, [&](const std::shared_ptr<TWindowEntry> &window) -> std::shared_ptr<TThreadQueue> {
            if (!window || window->Timers.erase(id) == 0)
                return nullptr;
            return window->Owner;
        });
    if (!owner)
        return false;
    owner->SyncTimer(wnd, id);
    return true;
}

std::optional<UINT> TimerInterval(HWND wnd, std::uintptr_t id)
{
    return TWindowTable::Instance().Locked(wnd, [&](const std::shared_ptr<TWindowEntry> &window) -> std::optional<UINT> {
        if (!window)
            return std::nullopt;
        const auto it = window->Timers.find(id);
        if (it == window->Timers.end())
            return std::nullopt;
        return it->second;
    });
}

} // namespace plat

namespace plat::detail {

void TThreadQueue::SyncTimer(HWND wnd, std::uintptr_t id)
{
    RunOnOwner([this, wnd, id] { ApplyTimer(wnd, id); });
}

void TThreadQueue::ApplyTimer(HWND wnd, std::uintptr_t id)
{
    const auto interval = TimerInterval(wnd, id);
    const auto key = std::pair(wnd, id);
    if (!interval) {
        FTimers.erase(key);
        return;
    }
    auto &timer = FTimers[key];
    if (!timer) {
        timer = std::make_unique<QTimer>();
        QObject::connect(timer.get(), &QTimer::timeout, FReceiver.get(), [this, wnd, id] { FireTimer(wnd, id); });
    }
    timer->start(static_cast<int>(*interval));
}

void TThreadQueue::DropTimers(HWND wnd)
{
    FTimers.erase(FTimers.lower_bound({wnd, 0}), FTimers.upper_bound({wnd, UINTPTR_MAX}));
}

void TThreadQueue::FireTimer(HWND wnd, std::uintptr_t id)
{
    const auto window = TWindowTable::Instance().Locked(wnd, [id](const std::shared_ptr<TWindowEntry> &entry) {
        return entry && entry->Timers.contains(id) ? entry : nullptr;
    });
    if (!window)
        return;
    TMessage message{WM_TIMER, id, 0, 0};
    if (!TPostedMessageFilter::KeepsBack(wnd, message))
        Deliver(*window, message, ::getpid());
}

} // namespace plat::detail
