#pragma once
// The catalogue of client events: caption, title and help text per event
// name, in the order the designer lists them. One catalogue per process,
// filled when first asked for; main thread only.

#include <QtCore/QString>

#include <memory>
#include <vector>

class TOrviClientEventHandler;

struct TOrviClientEventInfo
{
    QString Event;
    QString Caption;
    QString Title;
    QString Des;
};

class TOrviClientEventInfoList
{
public:
    static const TOrviClientEventInfoList &Instance();

    int Count() const { return int(FItems.size()); }
    const TOrviClientEventInfo &Items(int AIndex) const { return FItems.at(std::size_t(AIndex)); }
    // The first entry of that name ignoring case, or none.
    const TOrviClientEventInfo *FindEventInfo(const QString &AEventName) const;
    // The entry's caption, else the event name; empty without a handler.
    QString GetEventCaption(const TOrviClientEventHandler *AEventHandler) const;

private:
    TOrviClientEventInfoList();

    std::vector<TOrviClientEventInfo> FItems;
};
