#pragma once
// The monitors that hear of every cookie the application shell sets. One
// hook exists per process; cookies are set from request threads and from
// the main thread, so the list is guarded by a lock that is held while the
// monitors are called: a monitor is never called from two threads at once,
// and a monitor that asked to go is not called again.

#include "spInterface.h"

#include <QtCore/QString>

#include <mutex>
#include <vector>

class IOrviCookieNotify : public virtual IInterface
{
public:
    // True asks the hook to remove this monitor.
    virtual bool OnCookieSet(const QString &AUrl, const QString &ACookies) = 0;
};

class TOrviCookieHook
{
public:
    TOrviCookieHook() = default;
    ~TOrviCookieHook();
    TOrviCookieHook(const TOrviCookieHook &) = delete;
    TOrviCookieHook &operator=(const TOrviCookieHook &) = delete;

    // Holds a reference until the monitor asks to go or the hook ends; an
    // absent monitor is ignored.
    void AddMonitor(const TspRef<IOrviCookieNotify> &AMonitor);
    // Lets go of the monitor at once, so that an owner that ends before the
    // process does is not freed by the hook at exit, after the services it
    // calls as it goes.
    void RemoveMonitor(const IOrviCookieNotify *AMonitor);
    // Calls the monitors from the last added to the first. A monitor may
    // add monitors from inside its call; they hear of the next cookie.
    void DoCookieSet(const QString &AUrl, const QString &ACookies);

    int MonitorCount() const;

private:
    mutable std::recursive_mutex FLock;
    std::vector<TspRef<IOrviCookieNotify>> FNotifys;
};
