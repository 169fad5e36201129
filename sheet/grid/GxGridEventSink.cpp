/*
 * Passes a grid's notifications on to its registered sinks. The grid creates the manager at the
 * first registration, and each notification walks a copy of the list, so sinks may come and go
 * during the calls.
 */
#include "GxGridEventSink.h"

#include "GxCustomGrid.h"

#include <algorithm>

void TGxEventSinkManager::Remove(const IGxGridEventSink *ASink)
{
    // Matches by address and stops at the first hit, so a sink added twice needs two removals.
    const auto found = std::find_if(FSinks.begin(), FSinks.end(),
                                    [ASink](const std::shared_ptr<IGxGridEventSink> &AItem) { return AItem.get() == ASink; });
    if (found != FSinks.end())
        FSinks.erase(found);
}

void TGxEventSinkManager::ScrollInfoChanged(TGxCustomGrid *Sender, std::int32_t ABar, std::int32_t AReserved,
                                            const TScrollInfo &AScrollInfo)
{
    // The copy holds shared pointers, so a sink removed during the pass stays alive and still
    // hears this notification.
    for (const auto &sink : Snapshot())
        sink->ScrollInfoChanged(Sender, ABar, AReserved, AScrollInfo);
}

void TGxEventSinkManager::CellValueChanged(TGxCustomGrid *Sender, TGxCell *ACell)
{
    for (const auto &sink : Snapshot())
        sink->CellValueChanged(Sender, ACell);
}

void TGxEventSinkManager::ScrollNotify(TGxCustomGrid *Sender, std::int32_t AAxis, bool AAfter)
{
    for (const auto &sink : Snapshot()) {
        // Sinks of the first form fail the cast and are passed over.
        if (auto *second = dynamic_cast<IGxGridEventSink2 *>(sink.get()))
            second->ScrollNotify(Sender, AAxis, AAfter);
    }
}

void TGxCustomGrid::RegisterEventSink(std::shared_ptr<IGxGridEventSink> AEventSink, bool ARegister)
{
    if (ARegister) {
        if (!FEventSinkList)
            FEventSinkList = std::make_unique<TGxEventSinkManager>();
        FEventSinkList->Add(std::move(AEventSink));
    } else if (FEventSinkList) {
        // Without a list nothing was ever registered, so there is nothing to remove.
        FEventSinkList->Remove(AEventSink.get());
    }
}

bool TGxCustomGrid::HasEventSinks() const
{
    return FEventSinkList && FEventSinkList->Count() > 0;
}
