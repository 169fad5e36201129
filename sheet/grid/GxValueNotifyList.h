#pragma once
// The values whose formulas depend on a value or an area, each held once,
// in the order they registered. The list is one word: empty, the one
// dependent itself (tagged in its lowest bit; most values have one), or a
// block made when a second one registers and freed when the last leaves.
// In the block the slots keep registration order; removing a value empties
// its slot through the hash index from value to slot, so registering and
// unregistering cost O(1) however long the list. The empty slots are
// squeezed out once they outnumber the live ones (amortised O(1)). The
// values are borrowed.

#include <QtCore/QVarLengthArray>

#include <cstdint>
#include <unordered_map>
#include <vector>

class TGxValue;

class TGxValueNotifyList
{
public:
    // The live values on the stack, for callers that notify them while the
    // list may change.
    using TSnapshot = QVarLengthArray<TGxValue *, 8>;

    TGxValueNotifyList() = default;
    ~TGxValueNotifyList();
    TGxValueNotifyList(const TGxValueNotifyList &) = delete;
    TGxValueNotifyList &operator=(const TGxValueNotifyList &) = delete;
    TGxValueNotifyList(TGxValueNotifyList &&) noexcept;
    TGxValueNotifyList &operator=(TGxValueNotifyList &&) noexcept;

    // The value's slot, the existing one when it is already there.
    std::int32_t Add(TGxValue *AValue);
    void Remove(TGxValue *AValue);
    bool Contains(const TGxValue *AValue) const;
    bool Empty() const { return FBits == 0; }
    std::size_t Count() const;
    // The value when it is the only one (most lists), else null.
    TGxValue *Sole() const { return Single(); }
    // The live values in registration order.
    std::vector<TGxValue *> Items() const;
    TSnapshot Snapshot() const;

private:
    struct TData
    {
        std::vector<TGxValue *> Slots; // nil where a value was removed
        std::unordered_map<const TGxValue *, std::int32_t> Index;
    };

    static constexpr std::uintptr_t SingleTag = 1;

    TGxValue *Single() const { return FBits & SingleTag ? reinterpret_cast<TGxValue *>(FBits & ~SingleTag) : nullptr; }
    TData *Data() const { return FBits & SingleTag ? nullptr : reinterpret_cast<TData *>(FBits); }
    void Reset();
    void Compact();
    template <class F> void ForEach(F AVisit) const;

    std::uintptr_t FBits = 0;
};
