#pragma once

#include "GxObject.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>

// The slots of an object list: a count, and the slots themselves either in
// place (up to InlineSlots) or in a block from the small-object pools. It
// takes the 24 bytes of a std::vector: a row storage of a sheet of one or
// two columns, of which there may be millions, holds its slots with no
// allocation of its own. Slots beyond the count are raw memory; the block
// grows geometrically and never shrinks.
class TGxObjectSlots
{
public:
    using TSlot = std::unique_ptr<TGxObject>;
    static constexpr int InlineSlots = 2;

    TGxObjectSlots() {}
    ~TGxObjectSlots();
    TGxObjectSlots(const TGxObjectSlots &) = delete;
    TGxObjectSlots &operator=(const TGxObjectSlots &) = delete;

    int Count() const { return FCount; }
    int Capacity() const { return FCapacity; }
    TSlot &operator[](int AIndex) { return Data()[AIndex]; }
    const TSlot &operator[](int AIndex) const { return Data()[AIndex]; }

    void Reserve(int ACapacity);
    // Appends empty slots, or drops the tail freeing what it holds.
    void Resize(int ACount);
    // ACount empty slots at AIndex (at most Count()).
    void Insert(int AIndex, int ACount);
    // Drops ACount slots at AIndex, freeing what they hold.
    void Erase(int AIndex, int ACount);
    // The first slot from AFrom (at least 0) before ATo (at most Count())
    // that holds an object, or ATo: a sparse list's walks skip runs of
    // empty slots here.
    int NextUsed(int AFrom, int ATo) const
    {
        const TSlot *slots = Data();
        while (AFrom < ATo && !slots[AFrom])
            ++AFrom;
        return std::min(AFrom, ATo);
    }

private:
    bool IsInline() const { return FCapacity <= InlineSlots; }
    TSlot *Data() { return IsInline() ? std::launder(reinterpret_cast<TSlot *>(FInline)) : FBlock; }
    const TSlot *Data() const { return const_cast<TGxObjectSlots *>(this)->Data(); }

    std::int32_t FCount = 0;
    std::int32_t FCapacity = InlineSlots;
    union {
        TSlot *FBlock;
        alignas(TSlot) std::byte FInline[InlineSlots * sizeof(TSlot)];
    };
};
