#pragma once
// The cookies a response sets, grouped by domain and path in order of first
// appearance, rebuilt from the response's "Set-Cookie:" header lines. Only
// the Path attribute is read; the domain is always the request's host, so a
// response can never set cookies for another host.

#include "OrviHttpCookieList.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <memory>
#include <vector>

class TOrviHttpDomainCookie
{
public:
    TOrviHttpDomainCookie(const QString &ADomain, const QString &APath) : FPath(APath), FDomain(ADomain) {}

    const QString &Domain() const { return FDomain; }
    const QString &Path() const { return FPath; }
    int Count() const { return static_cast<int>(FItemList.size()); }
    const TOrviHttpCookieItem &Items(int AIndex) const { return FItemList.at(static_cast<std::size_t>(AIndex)); }

    // Appended; a cookie of the same name is not replaced.
    TOrviHttpCookieItem &AddItem(const QString &AName, const QString &AValue);

private:
    QString FPath;
    QString FDomain;
    std::vector<TOrviHttpCookieItem> FItemList;
};

class TOrviHttpDomainCookies
{
public:
    explicit TOrviHttpDomainCookies(const QString &ADefaultDomain) : FDefaultDomain(ADefaultDomain) {}

    // Clears the store, then reads every line that begins with "Set-Cookie:"
    // exactly so; other lines are ignored.
    void LoadFromHeaders(const QStringList &AHeaders);
    // The entry whose domain and path equal these ignoring case, appended
    // when there is none.
    TOrviHttpDomainCookie &FindOrAdd(const QString &ADomain, const QString &APath);

    int Count() const { return static_cast<int>(FCookieList.size()); }
    const TOrviHttpDomainCookie &Items(int AIndex) const { return *FCookieList.at(static_cast<std::size_t>(AIndex)); }

private:
    void LoadLine(const QString &ALine);

    QString FDefaultDomain;
    std::vector<std::unique_ptr<TOrviHttpDomainCookie>> FCookieList;
};
