/*
 * Keeps the list in the one word FBits and moves it between forms: Add turns empty into a tagged
 * pointer, and a second value turns that into a heap block. The readers test Single or Data first
 * to learn the form. In a block, Slots and Index must change together, since Index holds positions
 * in Slots. A block left with one value stays a block until that one leaves too.
 */
#include "GxValueNotifyList.h"

#include "GxValue.h"

#include <utility>

static_assert(alignof(TGxValue) > 1, "a value's address leaves the tag bit free");

TGxValueNotifyList::~TGxValueNotifyList()
{
    Reset();
}

TGxValueNotifyList::TGxValueNotifyList(TGxValueNotifyList &&AOther) noexcept : FBits(std::exchange(AOther.FBits, 0)) {}

TGxValueNotifyList &TGxValueNotifyList::operator=(TGxValueNotifyList &&AOther) noexcept
{
    if (this != &AOther) {
        Reset();
        FBits = std::exchange(AOther.FBits, 0);
    }
    return *this;
}

void TGxValueNotifyList::Reset()
{
    // Data is null for the empty and the tagged form, so this frees a block and leaves the
    // borrowed values alone.
    delete Data();
    FBits = 0;
}

std::int32_t TGxValueNotifyList::Add(TGxValue *AValue)
{
    if (Empty()) {
        FBits = reinterpret_cast<std::uintptr_t>(AValue) | SingleTag;
        return 0;
    }
    if (TGxValue *single = Single()) {
        if (single == AValue)
            return 0;
        // The first value keeps slot 0, the index Add already gave for it.
        auto *data = new TData{{single}, {{single, 0}}};
        FBits = reinterpret_cast<std::uintptr_t>(data);
    }
    TData *data = Data();
    // The length counts emptied slots too: with slots A, null, C a new value gets 3.
    const auto [slot, added] = data->Index.try_emplace(AValue, std::int32_t(data->Slots.size()));
    if (added)
        data->Slots.push_back(AValue);
    return slot->second;
}

void TGxValueNotifyList::Remove(TGxValue *AValue)
{
    if (Single()) {
        if (Single() == AValue)
            FBits = 0;
        return;
    }
    TData *data = Data();
    if (!data)
        return;
    const auto found = data->Index.find(AValue);
    if (found == data->Index.end())
        return;
    // Emptied rather than erased, so the positions Index holds for the other values stay right.
    data->Slots[std::size_t(found->second)] = nullptr;
    data->Index.erase(found);
    // With 10 live values, compaction waits for more than 36 slots.
    if (data->Index.empty())
        Reset();
    else if (data->Slots.size() > 2 * data->Index.size() + 16)
        Compact();
}

bool TGxValueNotifyList::Contains(const TGxValue *AValue) const
{
    if (const TData *data = Data())
        return data->Index.contains(AValue);
    return AValue && Single() == AValue;
}

std::size_t TGxValueNotifyList::Count() const
{
    if (const TData *data = Data())
        return data->Index.size();
    return Single() ? 1 : 0;
}

template <class F>
void TGxValueNotifyList::ForEach(F AVisit) const
{
    if (TGxValue *single = Single()) {
        AVisit(single);
    } else if (const TData *data = Data()) {
        for (TGxValue *value : data->Slots) {
            if (value)
                AVisit(value);
        }
    }
}

std::vector<TGxValue *> TGxValueNotifyList::Items() const
{
    std::vector<TGxValue *> items;
    items.reserve(Count());
    ForEach([&items](TGxValue *AValue) { items.push_back(AValue); });
    return items;
}

TGxValueNotifyList::TSnapshot TGxValueNotifyList::Snapshot() const
{
    if (TGxValue *single = Single())
        return TSnapshot{single};
    TSnapshot items;
    items.reserve(qsizetype(Count()));
    ForEach([&items](TGxValue *AValue) { items.push_back(AValue); });
    return items;
}

void TGxValueNotifyList::Compact()
{
    TData *data = Data();
    // Items builds a separate vector before Slots is replaced. Compacting renumbers, so an index
    // Add returned earlier may no longer hold.
    data->Slots = Items();
    for (std::size_t slot = 0; slot < data->Slots.size(); ++slot)
        data->Index[data->Slots[slot]] = std::int32_t(slot);
}
