#pragma once
// While the router runs a navigation (TOrviRoute::GetIsInRoute), a login
// that the server demands is not shown as a dialog: the page goes to the
// login address instead (the navigate exception leaves the request, and the
// page window follows it).

// Installs the rule in the login clients' hooks; run by RegisterShell.
void InstallLoginRouteRule();
