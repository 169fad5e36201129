#pragma once
// The user's system cookie store, shared by every process of the user: a
// JSON file "quill-cookies.json" in the roaming data folder, readable by the
// user alone (0600), changed under a lock file with an atomic replace. Each
// cookie keeps domain, path, name, value, expiry and the Secure and HttpOnly
// flags; expired cookies are dropped whenever the file is read.

#include <QtCore/QString>

namespace plat {

enum class TCookieHttpOnly { Exclude, Include };

class TCookieStore
{
public:
    TCookieStore() = delete;

    static QString FileName();
    // "name=value; name2=value2" of the cookies that the address may be sent,
    // or of the one named cookie; empty when there are none.
    static QString GetCookies(const QString &AURL, TCookieHttpOnly AHttpOnly, const QString &AName = QString());
    // Stores a Set-Cookie text received from the address; an expiry in the
    // past removes the cookie. False when the text gives no cookie, its
    // Domain does not match the address, or the store cannot be written.
    static bool SetCookie(const QString &AURL, const QString &ACookieText);
};

} // namespace plat
