#pragma once
// Tells registered windows that the system clock was set, as WM_TIMECHANGE.
//
// A realtime timerfd armed far in the future with TFD_TIMER_CANCEL_ON_SET is
// cancelled by the kernel whenever the clock is set; the main thread's event
// loop watches it and posts WM_TIMECHANGE to each registered window, in the
// order they registered.

#include "Window.h"

#include <QtCore/QPointer>

#include <mutex>
#include <vector>

QT_BEGIN_NAMESPACE
class QSocketNotifier;
QT_END_NAMESPACE

namespace plat {

class TTimeChangeNotice
{
public:
    static TTimeChangeNotice &Instance();

    TTimeChangeNotice(const TTimeChangeNotice &) = delete;
    TTimeChangeNotice &operator=(const TTimeChangeNotice &) = delete;

    // Any thread. Registering a window twice keeps one registration; unknown
    // handles are ignored.
    void Register(HWND wnd);
    void Unregister(HWND wnd);

    // Posts WM_TIMECHANGE to every registered window: what a clock change
    // does, and the way tests stand in for one.
    void Deliver();

    // Main thread: whether the clock is being watched.
    bool IsWatching() const;

private:
    TTimeChangeNotice() = default;
    ~TTimeChangeNotice();

    void StartWatching();
    void OnReadable();

    std::mutex FLock;
    std::vector<HWND> FWindows;
    int FFd = -1;
    QPointer<QSocketNotifier> FNotifier;
};

} // namespace plat
