#include "Window_p.h"

#include <QtCore/QRandomGenerator>

#include <algorithm>
#include <limits>

#include <unistd.h>

namespace plat::detail {

TWindowTable &TWindowTable::Instance()
{
    static TWindowTable table;
    return table;
}

namespace {

constexpr std::uint32_t kMaxSerial = std::numeric_limits<std::uint32_t>::max();
constexpr int kRandomDraws = 64;

} // namespace

HWND TWindowTable::Add(std::shared_ptr<TWindowEntry> window)
{
    std::lock_guard guard(FLock);
    const std::optional<std::uint32_t> serial = window->Kind == TWindowKind::Link ? RandomSerial() : CountedSerial();
    if (!serial)
        return 0;
    const HWND handle = HWND(static_cast<std::uint32_t>(::getpid())) << 32 | *serial;
    window->Handle = handle;
    if (window->Kind == TWindowKind::Enumerable)
        FEnumerable.push_back(handle);
    FWindows.emplace(handle, std::move(window));
    return handle;
}

std::optional<std::uint32_t> TWindowTable::CountedSerial()
{
    do {
        if (FLastSerial == kMaxSerial)
            return std::nullopt;
        ++FLastSerial;
    } while (FRandomSerials.contains(FLastSerial));
    return FLastSerial;
}

std::optional<std::uint32_t> TWindowTable::RandomSerial()
{
    for (int draw = 0; draw < kRandomDraws && FLastSerial < kMaxSerial; ++draw) {
        const std::uint32_t serial = QRandomGenerator::system()->bounded(FLastSerial, kMaxSerial) + 1;
        if (FRandomSerials.insert(serial).second)
            return serial;
    }
    return std::nullopt;
}

std::shared_ptr<TWindowEntry> TWindowTable::Remove(HWND wnd)
{
    std::lock_guard guard(FLock);
    const auto node = FWindows.extract(wnd);
    if (node.empty())
        return nullptr;
    std::erase(FEnumerable, wnd);
    return node.mapped();
}

std::vector<std::shared_ptr<TWindowEntry>> TWindowTable::RemoveOwnedBy(const TThreadQueue *owner)
{
    std::vector<std::shared_ptr<TWindowEntry>> removed;
    std::lock_guard guard(FLock);
    for (auto it = FWindows.begin(); it != FWindows.end();) {
        if (it->second->Owner.get() == owner) {
            std::erase(FEnumerable, it->first);
            removed.push_back(std::move(it->second));
            it = FWindows.erase(it);
        } else {
            ++it;
        }
    }
    return removed;
}

std::shared_ptr<TWindowEntry> TWindowTable::Find(HWND wnd) const
{
    return Locked(wnd, [](const std::shared_ptr<TWindowEntry> &window) { return window; });
}

ExceptionHook TWindowTable::HookOf(const TWindowEntry &window) const
{
    std::lock_guard guard(FLock);
    return window.Hook;
}

std::vector<HWND> TWindowTable::Enumerable() const
{
    std::lock_guard guard(FLock);
    return FEnumerable;
}

} // namespace plat::detail
