#pragma once
// The keys met in one JSON document, numbered in order of first appearance,
// for the readers of the JSON tree and of the typed data model. A document
// repeats a few dozen keys many thousand times, so this is an open addressed
// table of the keys' bytes kept in one buffer, hashed eight bytes at a time.

#include <algorithm>
#include <array>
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
        // Records repeat their keys in a few orders, so the keys that last
        // followed the last one found are tried before any hashing, the
        // latest first.
        std::size_t at = Followers - 1; // a new follower pushes the oldest out
        std::pair<std::uint32_t, bool> found{None, false};
        for (std::size_t i = 0; FLast != None && i < Followers; ++i) {
            const std::uint32_t next = FKeys[FLast].Next[i];
            if (Is(next, AKey)) {
                found.first = next;
                at = i;
                break;
            }
        }
        // A new key moves the keys' records.
        if (found.first == None)
            found = Lookup(AKey);
        if (FLast != None) {
            std::uint32_t *const next = FKeys[FLast].Next.data();
            std::copy_backward(next, next + at, next + at + 1);
            next[0] = found.first;
        }
        FLast = found.first;
        return found;
    }

private:
    static constexpr std::uint32_t None = ~std::uint32_t(0);
    static constexpr std::size_t Followers = 4;

    std::pair<std::uint32_t, bool> Lookup(std::string_view AKey)
    {
        const std::uint64_t hash = Hash(AKey);
        const std::size_t mask = FSlots.size() - 1;
        for (std::size_t i = std::size_t(hash) & mask;; i = (i + 1) & mask) {
            TSlot &slot = FSlots[i];
            if (slot.Number == None) {
                slot = {hash, std::uint32_t(FKeys.size())};
                FKeys.push_back({FBytes.size(), AKey.size(), {None, None, None, None}});
                FBytes.append(AKey);
                if (FKeys.size() * 2 > FSlots.size())
                    Grow();
                return {std::uint32_t(FKeys.size() - 1), true};
            }
            if (slot.Hash == hash && Is(slot.Number, AKey))
                return {slot.Number, false};
        }
    }

    // Keys are short: compared eight bytes at a time, the last word and a
    // short key's halves overlapping, without a call.
    bool Is(std::uint32_t ANumber, std::string_view AKey) const
    {
        if (ANumber == None)
            return false;
        const TKey &key = FKeys[ANumber];
        const std::size_t size = AKey.size();
        if (key.Length != size)
            return false;
        const char *const bytes = FBytes.data() + key.Offset;
        const char *const text = AKey.data();
        if (size >= 8) {
            for (std::size_t i = 0; i + 8 < size; i += 8) {
                if (Word(bytes + i) != Word(text + i))
                    return false;
            }
            return Word(bytes + size - 8) == Word(text + size - 8);
        }
        if (size >= 4)
            return Half(bytes) == Half(text) && Half(bytes + size - 4) == Half(text + size - 4);
        for (std::size_t i = 0; i < size; ++i) {
            if (bytes[i] != text[i])
                return false;
        }
        return true;
    }

    static std::uint32_t Half(const char *ABytes)
    {
        std::uint32_t half;
        std::memcpy(&half, ABytes, 4);
        return half;
    }

    static std::uint64_t Word(const char *ABytes)
    {
        std::uint64_t word;
        std::memcpy(&word, ABytes, 8);
        return word;
    }

    struct TKey
    {
        std::size_t Offset;
        std::size_t Length;
        std::array<std::uint32_t, Followers> Next; // the keys found after this one, latest first
    };

    struct TSlot
    {
        std::uint64_t Hash = 0;
        std::uint32_t Number = None;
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
            if (slot.Number == None)
                continue;
            std::size_t i = std::size_t(slot.Hash) & mask;
            while (FSlots[i].Number != None)
                i = (i + 1) & mask;
            FSlots[i] = slot;
        }
    }

    std::vector<TSlot> FSlots;
    std::vector<TKey> FKeys; // by number
    std::string FBytes;
    std::uint32_t FLast = None;
};

} // namespace plat
