#pragma once
// The message centre's link to a recording main client, with the program's
// task and trigger services, for tests of what reaches the main client.

#include "OrviService.h"
#include "spSvcScheduled.h"
#include "spSvcTask.h"

#include <ProxyWindow.h>

class TMainClientLink
{
public:
    TMainClientLink()
    {
        qputenv(TOrviService::ProxyWindowVariable, QByteArray::number(Proxy.Handle()));
        Link = spNew<TOrviService>(Pool.get(), nullptr);
        qunsetenv(TOrviService::ProxyWindowVariable);
    }
    ~TMainClientLink()
    {
        Scheduled->ClearTrigger();
        Link.reset();
        Pool->Terminate();
    }
    TMainClientLink(const TMainClientLink &) = delete;
    TMainClientLink &operator=(const TMainClientLink &) = delete;

    // The relogin requests the main client received.
    std::size_t Relogins() const
    {
        std::size_t count = 0;
        for (const TProxyMessage &m : Proxy.Received())
            count += m.Message.Msg == orviMsg::Relogin ? 1 : 0;
        return count;
    }

    TProxyWindow Proxy;
    TspRef<TspSvcTask> Pool = spNew<TspSvcTask>(nullptr, 2);
    TspRef<TspSvcScheduled> Scheduled = spNew<TspSvcScheduled>(Pool.get());
    TspRef<TOrviService> Link;
};
