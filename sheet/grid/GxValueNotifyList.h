#pragma once
// The values whose formulas depend on a value or an area, each held once,
// in the order they registered. A hash set beside the ordered list answers
// "already there?" so that registering many dependents stays linear. The
// values are borrowed.

#include <algorithm>
#include <cstdint>
#include <unordered_set>
#include <vector>

class TGxValue;

class TGxValueNotifyList
{
public:
    // The value's index, the existing one when it is already there.
    std::int32_t Add(TGxValue *AValue)
    {
        if (!FIndex.insert(AValue).second)
            return std::int32_t(std::find(FItems.begin(), FItems.end(), AValue) - FItems.begin());
        FItems.push_back(AValue);
        return std::int32_t(FItems.size()) - 1;
    }

    void Remove(TGxValue *AValue)
    {
        if (FIndex.erase(AValue))
            std::erase(FItems, AValue);
    }
    const std::vector<TGxValue *> &Items() const { return FItems; }

private:
    std::vector<TGxValue *> FItems;
    std::unordered_set<const TGxValue *> FIndex;
};
