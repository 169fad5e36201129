#pragma once
// The receiver that a view hosting a shape document sets on the document's
// controls: their user events by name and the data changes of data-bound
// controls come to its two handlers. Its owner frees it; references to it
// do not count. A missing handler drops what it would have received.

#include "OrviDataIntfs.h"
#include "OrviNotRefIntfObject.h"

#include <functional>

using TOrviTriggerEvent = std::function<void(IOrviUIControl *ASender, const QString &AEventName)>;
using TOrviDataChangedEvent = std::function<void(IOrviData *AData)>;

class TOrviEventRepeater : public TOrviNotRefIntfObject,
                           public virtual IOrviDataMonitor,
                           public virtual IOrviEventRepeater
{
public:
    void TriggerEvent(IOrviUIControl *ASender, const QString &AEventName) override;
    void DataChanged(IOrviData *AData) override;

    TOrviTriggerEvent OnEvent;
    TOrviDataChangedEvent OnDataChanged;
};
