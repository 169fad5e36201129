/*
 * Turns indexes into sizes and pixel positions and back, storing each size as a difference in the
 * sparse list's pointer slots. A null slot reads as difference 0, so it means the default size.
 * SummTo and both scans add the same rounded view sizes, which keeps positions and hit tests in
 * agreement.
 */
#include "Sizes.h"

#include "GxStyleRecord.h"

#include <utility>
#include <vector>

TSizes::TSizes(bool ALarge) : TGxSparseList(ALarge)
{
}

std::int32_t TSizes::Stored(std::int32_t AIndex) const
{
    return std::int32_t(reinterpret_cast<std::intptr_t>(GetItem(AIndex)));
}

void TSizes::Store(std::int32_t AIndex, std::intptr_t ADifference)
{
    SetItem(AIndex, reinterpret_cast<void *>(ADifference));
}

std::int32_t TSizes::GetSize(std::int32_t AIndex) const
{
    return Stored(AIndex) + FDefaultSize;
}

std::int32_t TSizes::GetViewSize(std::int32_t AIndex) const
{
    const std::int32_t size = GetSize(AIndex);
    return FViewZoom == 100 ? size : GxMulDiv(size, FViewZoom, 100);
}

void TSizes::SetSize(std::int32_t AIndex, std::int32_t ASize)
{
    // With a default of 20, size 20 stores 0 and size 0 stores -20.
    Store(AIndex, std::intptr_t(ASize) - FDefaultSize);
}

void TSizes::SetViewSize(std::int32_t AIndex, std::int32_t ASize)
{
    // At 150 percent, a view size of 30 is stored as 20.
    SetSize(AIndex, FViewZoom == 100 ? ASize : GxMulDiv(ASize, 100, FViewZoom));
}

void TSizes::Insert(std::int32_t Index, std::int32_t Size)
{
    TGxSparseList::Insert(Index, nullptr);
    SetSize(Index, Size);
}

std::int32_t TSizes::SummTo(std::int32_t AFromIndex, std::int32_t ATo) const
{
    if (ATo < AFromIndex)
        return -SummTo(ATo, AFromIndex);
    std::int32_t sum = 0;
    for (std::int32_t index = AFromIndex; index < ATo; ++index)
        sum += GetViewSize(index);
    return sum;
}

std::int32_t TSizes::ScanIndex(std::int32_t AFromIndex, std::int32_t &ASumm, std::int32_t ABaseSumm) const
{
    return ASumm >= ABaseSumm ? ScanForward(AFromIndex, ASumm, ABaseSumm) : ScanBackward(AFromIndex, ASumm, ABaseSumm);
}

// Past the stored entries with no default size every index is empty: the
// walk stops there rather than run forever.
std::int32_t TSizes::ScanForward(std::int32_t AIndex, std::int32_t &ASumm, std::int32_t AStart) const
{
    for (;;) {
        const std::int32_t size = GetViewSize(AIndex);
        // With sizes of 20 from index 0 at 0, ASumm 45 stops at index 2 and becomes 40. A position
        // exactly on a border belongs to the next index.
        if (AStart + size > ASumm || (size <= 0 && AIndex > HighBound() && FDefaultSize <= 0))
            break;
        AStart += size;
        ++AIndex;
    }
    ASumm = AStart;
    return AIndex;
}

std::int32_t TSizes::ScanBackward(std::int32_t AIndex, std::int32_t &ASumm, std::int32_t AStart) const
{
    while (AStart > ASumm) {
        --AIndex;
        const std::int32_t size = GetViewSize(AIndex);
        // Below index 0, a size of 0 or less would never bring AStart down to ASumm.
        if (size <= 0 && AIndex < 0)
            break;
        AStart -= size;
    }
    ASumm = AStart;
    return AIndex;
}

void TSizes::SetDefaultSize(std::int32_t AValue)
{
    if (AValue == FDefaultSize || AValue < 1)
        return;
    // Entries are gathered first, because Store changes the list that ForAll walks.
    std::vector<std::pair<int, std::intptr_t>> entries;
    ForAll([&entries](int AIndex, void *AItem) {
        entries.emplace_back(AIndex, reinterpret_cast<std::intptr_t>(AItem));
        return 0;
    });
    const std::int32_t oldDefault = FDefaultSize;
    FDefaultSize = AValue;
    // Going from 20 to 30, a stored -20 (size 0) becomes -30, while a stored 5 becomes 0 and takes
    // the new default.
    for (const auto &[index, difference] : entries)
        Store(index, difference + oldDefault == 0 ? -std::intptr_t(AValue) : 0);
}
