#include "OrviLoginRoute.h"

#include "ApiView.h"
#include "OrviLoginClient.h"
#include "OrviRoute.h"

#include <QtCore/QCoreApplication>

namespace OrviLoginRoute {

void NavigateWhileRouting(const TOrviAppLoginClient &AClient)
{
    if (!TOrviRoute::GetIsInRoute())
        return;
    // Messages already queued for the page (its caption, a float start) are
    // handled before it leaves for the login address.
    if (!AClient.PropmtMsg().isEmpty())
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    throw EOrviNavigateUrlException(AClient.LoginUrl());
}

} // namespace OrviLoginRoute

void InstallLoginRouteRule()
{
    OrviLoginClientHooks().WhileRouting = OrviLoginRoute::NavigateWhileRouting;
}
