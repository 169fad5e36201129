#pragma once
// The one normalised form in which platform server addresses are compared
// and stored (server list, saved logins, apps), and the cookie address of a
// server, whose cookies ignore scheme and port.

#include <QtCore/QString>

class TOrviServiceAddress
{
public:
    TOrviServiceAddress() = delete;

    // "http://" in front of a bare host, "quillgrid:" read as "http:",
    // bookmark and query dropped, "localhost" as host written 127.0.0.1, and
    // the path cut to its first segment ("http://h/app/x/y" gives
    // "http://h/app/"), or before "/login" when the path holds it. An address
    // whose host or first segment has no "/" after it stays whole.
    static QString GetValidServiceURL(const QString &AURL);
    // "http://" + host without port + path of the valid address; empty for
    // an empty address.
    static QString GetCookieURL(const QString &AURL);
};
