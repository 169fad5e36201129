#pragma once
// Which navigations a web page in a tab may carry out itself. Addresses of
// the client's own scheme and the platform console's application list leave
// the web page: the tab is handed over to them and its router opens them.

#include <QtCore/QString>

enum class TOrviWebFilterAction { wfaAllow, wfaCancel, wfaHandOver };

struct TOrviWebFilterResult
{
    TOrviWebFilterAction Action = TOrviWebFilterAction::wfaAllow;
    // For a hand-over: the address the tab opens and its bookmark.
    QString Target;
    QString Bookmark;
};

// AConsoleSite: "scheme://host[:port]" of the platform's web console, empty
// when none is configured. An address of an unknown scheme is cancelled
// (never searched for), unless it is a local file.
TOrviWebFilterResult OrviWebNavigationFilter(const QString &AUrl, const QString &AConsoleSite);
