#pragma once
// The items of an integer list, for comparing with an expected vector.

#include "GxIntList.h"

#include <cstdint>
#include <vector>

inline std::vector<std::int64_t> Values(const TGxIntList &AList)
{
    std::vector<std::int64_t> values;
    for (int i = 0; i < AList.Count(); ++i)
        values.push_back(AList.Items(i));
    return values;
}
