#pragma once
// The values whose formulas depend on a value or an area, each held once,
// in the order they registered. An object without dependents holds one nil
// pointer; the list is made on the first registration and freed when the
// last one leaves. The slots keep registration order; removing a value
// empties its slot through the hash index from value to slot, so
// registering and unregistering cost O(1) however long the list. The empty
// slots are squeezed out once they outnumber the live ones (amortised O(1)).
// The values are borrowed.

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

class TGxValue;

class TGxValueNotifyList
{
public:
    TGxValueNotifyList();
    ~TGxValueNotifyList();
    TGxValueNotifyList(const TGxValueNotifyList &) = delete;
    TGxValueNotifyList &operator=(const TGxValueNotifyList &) = delete;

    // The value's slot, the existing one when it is already there.
    std::int32_t Add(TGxValue *AValue);
    void Remove(TGxValue *AValue);
    bool Contains(const TGxValue *AValue) const { return FData && FData->Index.contains(AValue); }
    bool Empty() const { return !FData; }
    std::size_t Count() const { return FData ? FData->Index.size() : 0; }
    // The live values in registration order.
    std::vector<TGxValue *> Items() const;

private:
    struct TData
    {
        std::vector<TGxValue *> Slots; // nil where a value was removed
        std::unordered_map<const TGxValue *, std::int32_t> Index;
    };

    void Compact();

    std::unique_ptr<TData> FData;
};
