#include "OrviLoginRoute.h"

#include "ApiView.h"
#include "OrviLoginClient.h"

#include <QtCore/QCoreApplication>

namespace OrviLoginRoute {

bool Ask(const std::function<bool()> &AQuery)
{
    return AQuery && AQuery();
}

void NavigateWhileRouting(const TOrviAppLoginClient &AClient)
{
    if (!Ask(OrviRouteState().IsInRoute))
        return;
    // A message already queued (the page's own caption or float start) is
    // handled before the page leaves for the login address.
    if (!AClient.PropmtMsg().isEmpty() && !Ask(OrviRouteState().IsFloatPageAsked))
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    throw EOrviNavigateUrlException(AClient.LoginUrl());
}

} // namespace OrviLoginRoute

TOrviRouteState &OrviRouteState()
{
    static TOrviRouteState state;
    return state;
}

void InstallLoginRouteRule()
{
    OrviLoginClientHooks().WhileRouting = OrviLoginRoute::NavigateWhileRouting;
}
