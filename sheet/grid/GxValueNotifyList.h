#pragma once
// The values whose formulas depend on a value or an area, each held once,
// in the order they registered. The values are borrowed.

#include <algorithm>
#include <cstdint>
#include <vector>

class TGxValue;

class TGxValueNotifyList
{
public:
    // The value's index, the existing one when it is already there.
    std::int32_t Add(TGxValue *AValue)
    {
        const auto found = std::find(FItems.begin(), FItems.end(), AValue);
        if (found != FItems.end())
            return std::int32_t(found - FItems.begin());
        FItems.push_back(AValue);
        return std::int32_t(FItems.size()) - 1;
    }

    void Remove(TGxValue *AValue) { std::erase(FItems, AValue); }
    const std::vector<TGxValue *> &Items() const { return FItems; }

private:
    std::vector<TGxValue *> FItems;
};
