#include "TimeChange.h"

#include "Window_p.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QSocketNotifier>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <limits>

#include <sys/timerfd.h>
#include <unistd.h>

namespace plat {
namespace {

// Arms the timer at the end of time, so that it only ever ends by being
// cancelled when the clock is set.
bool Arm(int fd)
{
    itimerspec timer{};
    timer.it_value.tv_sec = std::numeric_limits<time_t>::max();
    return ::timerfd_settime(fd, TFD_TIMER_ABSTIME | TFD_TIMER_CANCEL_ON_SET, &timer, nullptr) == 0;
}

} // namespace

TTimeChangeNotice &TTimeChangeNotice::Instance()
{
    static TTimeChangeNotice notice;
    return notice;
}

TTimeChangeNotice::~TTimeChangeNotice()
{
    // The notifier belongs to the application object, which is gone by now.
    if (FFd >= 0)
        ::close(FFd);
}

void TTimeChangeNotice::Register(HWND wnd)
{
    if (!detail::TWindowTable::Instance().Find(wnd))
        return;
    {
        std::lock_guard guard(FLock);
        if (std::find(FWindows.begin(), FWindows.end(), wnd) == FWindows.end())
            FWindows.push_back(wnd);
    }
    if (auto *app = QCoreApplication::instance())
        QMetaObject::invokeMethod(app, [this] { StartWatching(); });
}

void TTimeChangeNotice::Unregister(HWND wnd)
{
    std::lock_guard guard(FLock);
    std::erase(FWindows, wnd);
}

void TTimeChangeNotice::Deliver()
{
    std::vector<HWND> windows;
    {
        std::lock_guard guard(FLock);
        windows = FWindows;
    }
    for (const HWND wnd : windows)
        PostMessage(wnd, WM_TIMECHANGE);
}

bool TTimeChangeNotice::IsWatching() const
{
    return FNotifier && FNotifier->isEnabled();
}

void TTimeChangeNotice::StartWatching()
{
    if (FNotifier)
        return;
    if (FFd < 0)
        FFd = ::timerfd_create(CLOCK_REALTIME, TFD_NONBLOCK | TFD_CLOEXEC);
    if (FFd < 0 || !Arm(FFd)) {
        qWarning("Clock changes cannot be watched: %s", strerror(errno));
        return;
    }
    FNotifier = new QSocketNotifier(FFd, QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(FNotifier, &QSocketNotifier::activated, FNotifier, [this] { OnReadable(); });
}

void TTimeChangeNotice::OnReadable()
{
    std::uint64_t expirations = 0;
    const bool clockSet = ::read(FFd, &expirations, sizeof expirations) < 0 && errno == ECANCELED;
    // Whether cancelled or (after the end of time) expired, the timer is
    // re-armed for the next change.
    Arm(FFd);
    if (clockSet)
        Deliver();
}

} // namespace plat

namespace plat {

void RegisterTimeChangeNotice(HWND wnd)
{
    TTimeChangeNotice::Instance().Register(wnd);
}

void UnregisterTimeChangeNotice(HWND wnd)
{
    TTimeChangeNotice::Instance().Unregister(wnd);
}

} // namespace plat
