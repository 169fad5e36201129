/*
 * Gathers the changes made to several record sets during an update and reports them in one event.
 * StartUpdate and EndUpdate form brackets that may nest and are shared by all sets, while Changed
 * files each record under its set's item. Closing the outermost bracket leads through TController
 * to FinalUpdate, which passes on the changed items and then resets them.
 */
#include "OrviAssignUpdateController.h"

#include <algorithm>

void TOrviAssignedInfoItem::AddChanged(TOrviBizObject *ABizObject)
{
    // A record is listed once, in order of its first change. A null record adds nothing to the
    // list but still marks the set as changed.
    if (ABizObject && std::find(FChangedList.begin(), FChangedList.end(), ABizObject) == FChangedList.end())
        FChangedList.push_back(ABizObject);
    FChanged = true;
}

void TOrviAssignedInfoItem::ClearChanged()
{
    FChangedList.clear();
    FChanged = false;
}

void TOrviAssignedInfoItem::ForAllChanged(const TBizObjectProc &ABizObjectProc, bool IsClearChanged)
{
    // The callback must not add changes to this item, as growing the list would invalidate the
    // running loop.
    for (TOrviBizObject *record : FChangedList)
        ABizObjectProc(FBizTable, record);
    if (IsClearChanged)
        ClearChanged();
}

// The final update runs when the outermost bracket closes.
class TOrviAssignUpdateController::TController : public TOrviUpdateController
{
public:
    explicit TController(TOrviAssignUpdateController &AOwner) : FOwner(AOwner) {}

protected:
    void DoEndUpdate() override { FOwner.FinalUpdate(); }

private:
    TOrviAssignUpdateController &FOwner;
};

TOrviAssignUpdateController::TOrviAssignUpdateController() : FUpdateController(std::make_unique<TController>(*this))
{
}

// Defined here, where TController is complete, because the unique_ptr needs the full type to
// delete it.
TOrviAssignUpdateController::~TOrviAssignUpdateController() = default;

void TOrviAssignUpdateController::StartUpdate(TOrviBizObjectSet *)
{
    FUpdateController->BeginUpdate();
}

void TOrviAssignUpdateController::Changed(TOrviBizObjectSet *ABizTable, TOrviBizObject *ABizObject)
{
    ItemOf(ABizTable).AddChanged(ABizObject);
}

void TOrviAssignUpdateController::EndUpdate(TOrviBizObjectSet *)
{
    FUpdateController->EndUpdate();
}

TOrviAssignedInfoItem &TOrviAssignUpdateController::ItemOf(TOrviBizObjectSet *ABizTable)
{
    for (const auto &item : FAssignInfoItemBuffer)
        if (item->BizTable() == ABizTable)
            return *item;
    // Items are held by pointer, so a reference handed out stays valid when the buffer grows.
    return *FAssignInfoItemBuffer.emplace_back(std::make_unique<TOrviAssignedInfoItem>(ABizTable));
}

void TOrviAssignUpdateController::FinalUpdate()
{
    if (!FOnFinalUpdateEvent)
        return;
    for (const auto &item : FAssignInfoItemBuffer)
        if (item->Changed())
            FRealAssignedInfo.push_back(item.get());
    if (!FRealAssignedInfo.empty())
        FOnFinalUpdateEvent(FRealAssignedInfo);
    // The items stay for reuse by later updates; only their marks go, and only after the handler
    // has read them.
    for (const auto &item : FAssignInfoItemBuffer)
        item->ClearChanged();
    FRealAssignedInfo.clear();
}
