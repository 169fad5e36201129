#include "GxValueNotifyList.h"

TGxValueNotifyList::TGxValueNotifyList() = default;

TGxValueNotifyList::~TGxValueNotifyList() = default;

std::int32_t TGxValueNotifyList::Add(TGxValue *AValue)
{
    if (!FData)
        FData = std::make_unique<TData>();
    const auto [slot, added] = FData->Index.try_emplace(AValue, std::int32_t(FData->Slots.size()));
    if (added)
        FData->Slots.push_back(AValue);
    return slot->second;
}

void TGxValueNotifyList::Remove(TGxValue *AValue)
{
    if (!FData)
        return;
    const auto found = FData->Index.find(AValue);
    if (found == FData->Index.end())
        return;
    FData->Slots[std::size_t(found->second)] = nullptr;
    FData->Index.erase(found);
    if (FData->Index.empty())
        FData.reset();
    else if (FData->Slots.size() > 2 * FData->Index.size() + 16)
        Compact();
}

std::vector<TGxValue *> TGxValueNotifyList::Items() const
{
    std::vector<TGxValue *> items;
    if (!FData)
        return items;
    items.reserve(FData->Index.size());
    for (TGxValue *value : FData->Slots) {
        if (value)
            items.push_back(value);
    }
    return items;
}

void TGxValueNotifyList::Compact()
{
    FData->Slots = Items();
    for (std::size_t slot = 0; slot < FData->Slots.size(); ++slot)
        FData->Index[FData->Slots[slot]] = std::int32_t(slot);
}
