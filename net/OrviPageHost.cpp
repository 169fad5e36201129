#include "OrviPageHost.h"

#include <atomic>

namespace {

std::atomic<IOrviPageHost *> GPageHost{nullptr};

} // namespace

void SetOrviPageHost(IOrviPageHost *AHost)
{
    GPageHost = AHost;
}

void EnablePage(bool AEnable)
{
    if (IOrviPageHost *host = GPageHost.load())
        host->EnablePage(AEnable);
}
