#pragma once
// While the router runs a navigation, a login that the server demands is not
// shown as a dialog: the page goes to the login address instead (the
// navigate exception leaves the request, and the page window follows it).

#include <functional>

struct TOrviRouteState
{
    // A navigation is running in the process; the router installs it.
    std::function<bool()> IsInRoute;
    // The process was asked to show a float page; the page process installs it.
    std::function<bool()> IsFloatPageAsked;
};
// Read on the main thread; empty parts answer false.
TOrviRouteState &OrviRouteState();

// Installs the rule in the login clients' hooks; run by RegisterShell.
void InstallLoginRouteRule();
