#pragma once
// The client's cookies as every process sees them. Each process keeps its
// own store and writes each cookie into the user's system cookie store too,
// so that embedded web views see it; the main process owns the cookies. The
// class operations work on the own process's store. An instance is a proxy
// towards the main application's window, bound to one domain and path: a
// change goes into the own store and is handed to the main window as 1213
// (one cookie) or 1214 (several), which passes it on to every page. Those
// hand-overs are sent by the process's worker pool, so the caller never
// waits for the main process.

#include "OrviThreadIntfs.h"

#include <Window.h>

#include <QtCore/QChar>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <memory>

class ICookieEnumerator;
class IOrviCookieNotify;

class TOrviCookies
{
public:
    // A proxy without a window changes the own store only.
    TOrviCookies(plat::HWND ATarget, const TspRef<OrviThreadIntfs::IThreadService> &APool);

    plat::HWND Target() const { return FTarget; }
    void SetTarget(plat::HWND ATarget) { FTarget = ATarget; }
    QString Domain() const { return FDomain; }
    QString Path() const { return FPath; }
    QString Url() const { return FUrl; }
    void SetUrl(const QString &AUrl) { FUrl = AUrl; }

    // The text up to the first ":"; "localhost" in any case as "127.0.0.1".
    static QString GetDomain(const QString &ADomain);
    // "http://", "www" before a domain that begins with ".", the domain and
    // the path between slashes (none for an empty path); empty without a
    // domain.
    static QString GetCookieUrl(const QString &ADomain, const QString &APath);
    // Domain and path of a cookie address; a path of just "/" is empty.
    static void GetDomainPath(const QString &ACookieUrl, QString &ADomain, QString &APath);
    // "http://localhost" (any case) as "http://127.0.0.1", ending with "/".
    static QString GetLookupUrl(const QString &AUrl);
    static bool IsTokenCookie(const QString &AName);

    // Own store. Values read back are query-string-decoded.
    static QString GetCookie(const QString &AUrl, const QString &ACookie);
    static QString GetCookie(const QString &ADomain, const QString &APath, const QString &ACookie);
    static QString GetCookies(const QString &AUrl, QChar ADelimiter = u';');
    // Sets the cookie in the own and the system store; ARstCookies becomes
    // "name=value" (empty when nothing was set). A token cookie is reported
    // to the cookie hook's monitors.
    static void SetCookie(const QString &ADomain, const QString &APath, const QString &ACookie, const QString &AValue,
                          QString &ARstCookies);
    static void SetCookie(const QString &ADomain, const QString &APath, const QString &ACookie, const QString &AValue);
    // A Set-Cookie text received from the address.
    static void SetCookie(const QString &AURL, const QString &ACookie);
    // Parses a Set-Cookie text; true when it names a cookie.
    static bool GetCookie(const QString &AURL, const QString &ASetCookie, QString &ADomain, QString &APath,
                          QString &ACookie, QString &AValue);
    static void SetCookies(const QString &ACookieUrl, const QString &ACookies);
    // Every "name=value" item of the ";"-separated text, last to first,
    // under one lock of the store.
    static void SetCookies(const QString &ADomain, const QString &APath, const QString &ACookies);
    static void AddMonitor(const TspRef<IOrviCookieNotify> &AMonitor);
    static QString SaveCookies();
    static void LoadCookies(const QString &ACookies);
    // Every cookie of the own store, as domain, path and Set-Cookie text.
    static void EnumCookie(ICookieEnumerator *AEnumerator);

    void InitCookies(const QString &ADomain, const QString &APath);
    // The address, as host and path, lies within the proxy's domain and path.
    bool CanHas(const QString &AUrl) const;
    // Name and value encoded; a changed value goes into the own store and to
    // the main window as 1213 [domain, path, name, value].
    void SetValue(const QString &ADomain, const QString &APath, const QString &ACookie, const QString &AValue);
    // On the proxy's domain and path, without encoding.
    void SetCookieValue(const QString &ACookie, const QString &AValue);
    // The system store's cookies of the domain and path, as 1214.
    void SetValues(const QString &ADomain, const QString &APath);
    void SetValues(const QString &ACookies);
    // The system store's cookies of every path level of the address, each
    // at the deepest level where it is visible, as 1214 posts.
    void SetAllValues(const QString &AUrl, const QString &ADomain);

private:
    void Put(const QString &ADomain, const QString &APath, const QString &ACookie, const QString &AValue);
    void Post(plat::UINT ACode, const QStringList &ALines);

    plat::HWND FTarget = 0;
    TspRef<OrviThreadIntfs::IThreadService> FPool;
    QString FDomain;
    QString FPath;
    QString FUrl;
};

// A proxy for the domain and path towards the cookies' owner: the main
// application's window in the main process, the page application's remote
// proxy in a page process, none elsewhere.
std::unique_ptr<TOrviCookies> CreateCookies(const QString &ADomain, const QString &APath);
QString GetCookieValue(const QString &AUrl, const QString &ACookie);
QString GetCookiesText(const QString &AUrl);
void SetCookieValue(const QString &ADomain, const QString &APath, const QString &ACookie, const QString &AValue);

// Makes TOrviCookies the process's cookie store (GetOrviCookieStore): reads
// from the own store, a set cookie through SetCookieValue.
void InstallOrviCookies();
