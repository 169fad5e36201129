#pragma once
// The string list's in-place quicksort, shared by the grid's row sort and
// the integer list: the middle item is the pivot and its index follows the
// item through exchanges, so the sequence of exchanges (and the order of
// equal items) is that of the recursive procedure. The recursion on
// (L, J) runs on an explicit stack, to completion before the loop goes on
// with L := I, so a tall grid cannot exhaust the call stack. ASign (1 or
// -1) sets the direction.

#include <cstdint>
#include <utility>
#include <vector>

template <class TCompare, class TExchange>
void GxQuickSort(std::int32_t L, std::int32_t R, std::int32_t ASign, const TCompare &ACompare,
                 const TExchange &AExchange)
{
    std::vector<std::pair<std::int32_t, std::int32_t>> pending{{L, R}};
    while (!pending.empty()) {
        const auto [left, right] = pending.back();
        pending.pop_back();
        std::int32_t i = left, j = right, p = (left + right) / 2;
        do {
            while (ACompare(i, p) * ASign < 0)
                ++i;
            while (ACompare(j, p) * ASign > 0)
                --j;
            if (i <= j) {
                AExchange(i, j);
                if (p == i)
                    p = j;
                else if (p == j)
                    p = i;
                ++i;
                --j;
            }
        } while (i <= j);
        if (i < right)
            pending.emplace_back(i, right);
        if (left < j)
            pending.emplace_back(left, j);
    }
}
