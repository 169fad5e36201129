#pragma once
// The open-API client's cookie containers: the client's own, with two
// differences of the open-API rules: loading cookie text replaces the list,
// and a cookie is found by its exact name.

#include <OrviHttpCookieList.h>
#include <OrviHttpDomainCookies.h>

using TKypHttpCookieItem = TOrviHttpCookieItem;
// What one response set, grouped by (response host, path).
using TKypHttpDomainCookie = TOrviHttpDomainCookie;
using TKypHttpDomainCookies = TOrviHttpDomainCookies;

class TKypHttpCookieList : public TOrviHttpCookieList
{
public:
    // Clears the list, then reads "name=value" items separated by ";".
    void LoadCookies(const QString &ACookies);
    // The first cookie of exactly this name, or none.
    const TKypHttpCookieItem *Find(const QString &AName) const;
};
