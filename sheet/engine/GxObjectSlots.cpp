/*
 * Manages the raw memory behind an object list: slots are constructed and destroyed by hand as the
 * count changes, and storage moves from in place to a pool block once the capacity passes two.
 */
#include "GxObjectSlots.h"

#include "SmallObjectPool.h"

#include <algorithm>
#include <climits>

TGxObjectSlots::~TGxObjectSlots()
{
    Resize(0);
    if (!IsInline())
        plat::TSmallObjectAllocator<TSlot>().deallocate(FBlock, std::size_t(FCapacity));
}

void TGxObjectSlots::Reserve(int ACapacity)
{
    if (ACapacity <= FCapacity)
        return;
    TSlot *block = plat::TSmallObjectAllocator<TSlot>().allocate(std::size_t(ACapacity));
    std::uninitialized_move_n(Data(), FCount, block);
    std::destroy_n(Data(), FCount);
    if (!IsInline())
        plat::TSmallObjectAllocator<TSlot>().deallocate(FBlock, std::size_t(FCapacity));
    // FBlock shares its bytes with the in-place slots, so it is written only after those have been
    // moved out and destroyed.
    FBlock = block;
    FCapacity = ACapacity;
}

void TGxObjectSlots::Resize(int ACount)
{
    // With capacity 2, a count of 3 reserves 4; with 4, a count of 9 reserves 9. The 64-bit
    // product keeps the doubling from overflowing.
    if (ACount > FCapacity)
        Reserve(std::max(ACount, int(std::min<std::int64_t>(INT_MAX, 2 * std::int64_t(FCapacity)))));
    if (ACount > FCount)
        std::uninitialized_value_construct(Data() + FCount, Data() + ACount);
    else
        std::destroy(Data() + ACount, Data() + FCount);
    FCount = ACount;
}

void TGxObjectSlots::Insert(int AIndex, int ACount)
{
    const int oldCount = FCount;
    Resize(FCount + ACount);
    // Working from the back keeps overlapping slots intact, and moved-from pointers are null, so
    // the gap ends up empty.
    std::move_backward(Data() + AIndex, Data() + oldCount, Data() + FCount);
}

void TGxObjectSlots::Erase(int AIndex, int ACount)
{
    std::move(Data() + AIndex + ACount, Data() + FCount, Data() + AIndex);
    Resize(FCount - ACount);
}
