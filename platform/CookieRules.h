#pragma once
// The domain rules that every cookie jar of the system applies (RFC 6265):
// which host a cookie domain covers, and which domain an answer may set.

#include <QtCore/QString>

namespace plat {

// AHost (lower case) domain-matches ADomain (lower case, no leading "."):
// they are equal, or AHost is a name (no IP address) below ADomain.
bool CookieDomainMatches(const QString &AHost, const QString &ADomain);

// An answer from AHost may set a cookie for ADomain: ADomain domain-matches
// AHost, is no public suffix (libpsl's built-in list; "com.cn", "co.uk") other
// than AHost itself, and equals AHost when AHost is an IP address.
bool CookieDomainAllowed(const QString &AHost, const QString &ADomain);

} // namespace plat
