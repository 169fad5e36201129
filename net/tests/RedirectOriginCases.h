#pragma once
// The two redirects that tell whether a request's credentials stay within
// their origin: to the platform server's own status route, and to the same
// server reached as "localhost", which is another origin.

#include <QtCore/QString>
#include <QtCore/QUrl>

#include <array>

namespace nettest {

struct TRedirectOriginCase
{
    const char *Name;
    QString Target;
    // Whether the credentials reach the target.
    bool Keeps;

    // The server's path that redirects to the target.
    QString RedirectPath() const { return "/_test/redirect?to=" + QString::fromLatin1(QUrl::toPercentEncoding(Target)); }
};

// ABaseURL: the server's address without a path, "http://127.0.0.1:<port>".
inline std::array<TRedirectOriginCase, 2> RedirectOriginCases(const QString &ABaseURL)
{
    const QString localhost = QString(ABaseURL).replace("127.0.0.1", "localhost");
    return {{
        {"same origin", ABaseURL + "/_test/status?body=here", true},
        {"other origin", localhost + "/_test/status?body=there", false},
    }};
}

} // namespace nettest
