#pragma once
// Writes the cookies an HTTP answer set into the client's shared session
// cookie store, which tells the store's watchers only of values that changed.
// Until the shell installs the store shared by every process both forms
// reach this process's store.

#include <KypHttpCookies.h>

#include <QtCore/QString>

class TOrviHttpToOrviCookies
{
public:
    TOrviHttpToOrviCookies() = delete;

    // Every cookie under its group's domain and path.
    static void SaveToOrviCookiesAtPageApp(const TOrviHttpDomainCookies &AHttpCookies);
    // As SaveToOrviCookiesAtPageApp, then every cookie once more under the
    // share domain and path when both are given.
    static void SaveToOrviCookiesAtMainApp(const TKypHttpDomainCookies &AHttpCookies, const QString &AShareDomain,
                                           const QString &ASharePath);
};
