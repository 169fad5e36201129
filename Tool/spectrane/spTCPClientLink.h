#pragma once
// What a TCP client context does with the two ends of its link, shared by
// both TCP stacks (this library's sockets and the local application link in
// foundation), whose context bases differ: it leaves the service that made
// it, and tells the notify object attached to it of the link's start and end.

#include "TCPSupport.h"
#include "spRefSlot.h"

#include <QtCore/QString>

// Leaves the service's list once, whichever thread ends the link first.
template <class TService, class TContext>
void LeaveClientService(TspRefSlot<TService> &AService, TContext *AContext)
{
    if (const TspRef<TService> service = AService.Take())
        service->RemoveContext(AContext);
}

// TBase is the stack's client context; a notify that raises while told of
// the end is reported as TBase reports notify errors.
template <class TBase>
class TspTCPNotifyingClientContext : public TBase
{
public:
    // Stores ANotify when it supports ITCPNotifySupport and tells it of the link.
    void Attach(IInterface *ANotify)
    {
        auto *notify = Supports<ITCPNotifySupport>(ANotify);
        if (!notify)
            return;
        FNotify.Set(notify);
        notify->OnConnected(this);
    }

protected:
    using TBase::TBase;

    void DoDisconnected() override
    {
        if (const TspRef<ITCPNotifySupport> notify = FNotify.Take())
            this->GuardedNotify(notify.get(), QStringLiteral("ITCPNotifySupport.Disconnected"),
                                [&] { notify->OnDisconnected(this); });
        TBase::DoDisconnected();
    }

private:
    TspRefSlot<ITCPNotifySupport> FNotify;
};
