#pragma once
// The keys met in one JSON document, numbered in order of first appearance,
// for the readers of the JSON tree and of the typed data model. A document
// repeats a few dozen keys many thousand times, so this is an open addressed
// table of the keys' bytes kept in one buffer, hashed eight bytes at a time.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace plat {

class TJsonKeyTable
{
public:
    TJsonKeyTable() : FSlots(16) {}

    // The key's number, and whether the key is new.
    std::pair<std::uint32_t, bool> Find(std::string_view AKey)
    {
        const std::uint64_t hash = Hash(AKey);
        const std::size_t mask = FSlots.size() - 1;
        for (std::size_t i = std::size_t(hash) & mask;; i = (i + 1) & mask) {
            TSlot &slot = FSlots[i];
            if (!slot.Used) {
                slot = {hash, FBytes.size(), AKey.size(), FCount++, true};
                FBytes.append(AKey);
                const std::uint32_t number = slot.Number;
                if (FCount * 2 > FSlots.size())
                    Grow();
                return {number, true};
            }
            if (slot.Hash == hash && slot.Length == AKey.size()
                && std::string_view(FBytes).substr(slot.Offset, slot.Length) == AKey)
                return {slot.Number, false};
        }
    }

private:
    struct TSlot
    {
        std::uint64_t Hash = 0;
        std::size_t Offset = 0;
        std::size_t Length = 0;
        std::uint32_t Number = 0;
        bool Used = false;
    };

    static std::uint64_t Hash(std::string_view AKey)
    {
        constexpr std::uint64_t multiplier = 0x9E3779B97F4A7C15ull;
        std::uint64_t hash = AKey.size() * multiplier;
        std::size_t i = 0;
        for (; i + 8 <= AKey.size(); i += 8) {
            std::uint64_t word;
            std::memcpy(&word, AKey.data() + i, 8);
            hash = (std::rotl(hash, 23) ^ word) * multiplier;
        }
        std::uint64_t tail = 0;
        if (i < AKey.size())
            std::memcpy(&tail, AKey.data() + i, AKey.size() - i);
        hash = (std::rotl(hash, 23) ^ tail) * multiplier;
        return hash ^ (hash >> 29);
    }

    void Grow()
    {
        std::vector<TSlot> old(FSlots.size() * 2);
        old.swap(FSlots);
        const std::size_t mask = FSlots.size() - 1;
        for (const TSlot &slot : old) {
            if (!slot.Used)
                continue;
            std::size_t i = std::size_t(slot.Hash) & mask;
            while (FSlots[i].Used)
                i = (i + 1) & mask;
            FSlots[i] = slot;
        }
    }

    std::vector<TSlot> FSlots;
    std::string FBytes;
    std::uint32_t FCount = 0;
};

} // namespace plat
