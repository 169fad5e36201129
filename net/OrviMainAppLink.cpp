#include "OrviMainAppLink.h"

#include <mutex>

namespace {

std::mutex MainAppLinkLock;
TspRef<IOrviMainAppLink> MainAppLink;

} // namespace

TspRef<IOrviMainAppLink> GetOrviMainAppLink()
{
    const std::lock_guard lock(MainAppLinkLock);
    return MainAppLink;
}

void SetOrviMainAppLink(const TspRef<IOrviMainAppLink> &ALink)
{
    const std::lock_guard lock(MainAppLinkLock);
    MainAppLink = ALink;
}
