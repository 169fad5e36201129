#include "OrviPageEvent.h"

#include <algorithm>

TOrviPageAppEvents::TOrviPageAppEvents(QObject *AOwner) : QObject(AOwner)
{
    TOrviMultiPageEventsCaster::Instance().AddAppEvent(this);
}

TOrviMultiPageEventsCaster &TOrviMultiPageEventsCaster::Instance()
{
    static TOrviMultiPageEventsCaster instance;
    return instance;
}

void TOrviMultiPageEventsCaster::AddAppEvent(TOrviPageAppEvents *AEvent)
{
    std::erase_if(FAppEvents, [](const QPointer<TOrviPageAppEvents> &event) { return event.isNull(); });
    if (std::ranges::none_of(FAppEvents, [AEvent](const auto &event) { return event == AEvent; }))
        FAppEvents.emplace_back(AEvent);
}

void TOrviMultiPageEventsCaster::DoModalBegin(QObject *AView)
{
    Cast(AView, &TOrviPageAppEvents::OnModalBegin);
}

void TOrviMultiPageEventsCaster::DoModalEnd(QObject *AView)
{
    Cast(AView, &TOrviPageAppEvents::OnModalEnd);
}

int TOrviMultiPageEventsCaster::Count() const
{
    return static_cast<int>(std::ranges::count_if(FAppEvents, [](const auto &event) { return !event.isNull(); }));
}

void TOrviMultiPageEventsCaster::Cast(QObject *AView, TNotifyEvent TOrviPageAppEvents::*AHandler)
{
    // A copy, so that handlers may make or free components meanwhile; one
    // freed by an earlier handler is skipped.
    const std::vector<QPointer<TOrviPageAppEvents>> events = FAppEvents;
    for (auto it = events.rbegin(); it != events.rend(); ++it) {
        const QPointer<TOrviPageAppEvents> &event = *it;
        if (!event)
            continue;
        // Held here, as the handler may free its own component.
        const TNotifyEvent handler = (*event).*AHandler;
        if (handler)
            handler(AView);
    }
}
