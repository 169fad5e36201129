#pragma once
// The client's session cookie store: the cookies that servers set, kept per
// domain (without port; "localhost" as "127.0.0.1") and path, read back per
// address. Setting a cookie that changes the store tells the cookie hook's
// monitors. The default store lives in this process; the application shell
// installs one shared with the other processes.

#include "spInterface.h"

#include <QtCore/QChar>
#include <QtCore/QString>

class ICookieEnumerator;
class TOrviCookieHook;

class IOrviCookieStore : public virtual IInterface
{
public:
    virtual void SetCookie(const QString &ADomain, const QString &APath, const QString &AName,
                           const QString &AValue) = 0;
    // The cookies an address gets, "name=value" joined by ASeparator.
    virtual QString GetCookies(const QString &AURL, QChar ASeparator = u';') = 0;
    virtual QString GetCookie(const QString &AURL, const QString &AName) = 0;
    // Every cookie "name=value" pair of ACookies (joined by ";") under the
    // domain and path.
    virtual void SetCookies(const QString &ADomain, const QString &APath, const QString &ACookies) = 0;
    // The whole store as JSON text, and back: a new process starts with the
    // cookies of the main one. A text that does not parse changes nothing.
    virtual QString SaveCookies() = 0;
    virtual void LoadCookies(const QString &AJson) = 0;
    // Every stored cookie: domain, path and its text with "Domain" and
    // "Path"; a store that cannot list its cookies lists none.
    virtual void EnumCookie(ICookieEnumerator *AEnumerator) { (void)AEnumerator; }
};

// The domain form the store keys by: lower case, no port, "localhost" as
// "127.0.0.1".
QString CookieDomain(const QString &AHost);

TspRef<IOrviCookieStore> CreateLocalCookieStore(TOrviCookieHook *AHook);
TspRef<IOrviCookieStore> GetOrviCookieStore();
void SetOrviCookieStore(const TspRef<IOrviCookieStore> &AStore);
// The process's cookie hook, told of every change of the default store.
TOrviCookieHook &GetOrviCookieHook();
