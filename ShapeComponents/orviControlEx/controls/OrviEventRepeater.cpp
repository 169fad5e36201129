/*
 * Passes control events and data changes straight on to whichever handlers are set.
 */
#include "OrviEventRepeater.h"

void TOrviEventRepeater::TriggerEvent(IOrviUIControl *ASender, const QString &AEventName)
{
    if (OnEvent)
        OnEvent(ASender, AEventName);
}

void TOrviEventRepeater::DataChanged(IOrviData *AData)
{
    if (OnDataChanged)
        OnDataChanged(AData);
}
