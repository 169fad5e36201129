#pragma once
// The event types an opener of the client formula editor adds for its own
// objects (the shape form designer: one type per control class and event),
// and the events it wants bound to objects when the editor opens. Owned by
// the opener; the editor only reads it.

#include <QString>

#include <vector>

struct TOrviEventTypeRegisterItem
{
    QString EventName;
    QString EventCaption;
    int EventImageIndex = -1;
    QString ClassName;
    QString ClassCaption;
    int ClassImageIndex = -1;
};

struct TOrviBindEvent
{
    QString EventName;
    QString ClassName;
    QString ObjectID;
};

class TOrviEventRegister
{
public:
    static TOrviEventTypeRegisterItem MakeEventTypeRegisterItem(const QString &AEventName,
                                                                const QString &AEventCaption, int AEventImageIndex,
                                                                const QString &AClassName,
                                                                const QString &AClassCaption, int AClassImageIndex)
    {
        return {AEventName, AEventCaption, AEventImageIndex, AClassName, AClassCaption, AClassImageIndex};
    }

    void RegisterEventType(const TOrviEventTypeRegisterItem &AEventTypeItem) { FRegisterList.push_back(AEventTypeItem); }
    void BindEvent(const QString &AEventName, const QString &AClassName, const QString &AObjectID)
    {
        FBindEventList.push_back({AEventName, AClassName, AObjectID});
    }

    const std::vector<TOrviEventTypeRegisterItem> &RegisterList() const { return FRegisterList; }
    const std::vector<TOrviBindEvent> &BindEventList() const { return FBindEventList; }

private:
    std::vector<TOrviEventTypeRegisterItem> FRegisterList;
    std::vector<TOrviBindEvent> FBindEventList;
};
