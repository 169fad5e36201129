#pragma once
// A growable array of item pointers; empty entries are null. Capacity grows
// in steps of 4 entries and is given back only when more than 64 allocated
// entries are spare. Descendants own the items: they are told when an entry
// is overwritten (ReplaceItem) and when a non-empty item leaves (ReleaseItem).
// Index errors are ignored, except in SetLength.

#include "Exception.h"
#include "SmallObjectPool.h"
#include "spInterfacedObject.h"

#include <algorithm>
#include <cstdint>
#include <vector>

template <class TItem>
class TspCustomList : public TspInterfacedObject
{
public:
    static constexpr int MaxListLength = 134217727;

    ~TspCustomList() override = default;

    int Length() const { return FLength; }
    int Capacity() const { return int(FList.size()); }
    // Raises EPlainError "List count out of bounds (n)" outside 0..MaxListLength.
    void SetLength(int ALength);

    TItem *GetItemAt(int AIndex) const;
    void SetItemAt(int AIndex, TItem *AItem);
    // The caller has already taken the list's reference to AItem.
    int AddItem(TItem *AItem);
    // Appends ACount items at once, growing the list once; the caller has
    // already taken the list's references to them.
    void AddItems(TItem *const *AItems, int ACount);
    void InsertItem(int AIndex, TItem *AItem);
    void Delete(int AIndex);
    void Exchange(int AIndex1, int AIndex2);
    void Move(int ACurIndex, int ANewIndex);
    void Clear();

protected:
    TspCustomList() = default;

    // Returns what the entry is to hold instead of AOld.
    virtual TItem *ReplaceItem(TItem *AOld, TItem *ANew) = 0;
    virtual void ReleaseItem(TItem *AItem) = 0;

    TItem *const *Items() const { return FList.data(); }

private:
    static int RoundUp4(int ACount) { return (ACount + 3) & ~3; }
    void Grow(int ALength);
    void ShrinkIfSpare();

    // Its size is the capacity. Documents hold very many short lists, whose
    // storage comes from the small-object pools.
    std::vector<TItem *, plat::TSmallObjectAllocator<TItem *>> FList;
    int FLength = 0;
};

template <class TItem>
void TspCustomList<TItem>::SetLength(int ALength)
{
    if (ALength < 0 || ALength > MaxListLength)
        throw EPlainError(QStringLiteral("List count out of bounds (%1)").arg(ALength));
    if (ALength >= FLength) {
        Grow(ALength);
        return;
    }
    const int dropped = FLength - ALength;
    while (FLength > ALength) {
        TItem *item = std::exchange(FList[--FLength], nullptr);
        if (item)
            ReleaseItem(item);
    }
    if (dropped > 64)
        FList.resize(RoundUp4(ALength));
}

template <class TItem>
void TspCustomList<TItem>::Grow(int ALength)
{
    if (ALength > Capacity())
        FList.resize(RoundUp4(ALength), nullptr);
    FLength = ALength;
}

template <class TItem>
void TspCustomList<TItem>::ShrinkIfSpare()
{
    if (Capacity() - RoundUp4(FLength) > 64)
        FList.resize(RoundUp4(FLength));
}

template <class TItem>
TItem *TspCustomList<TItem>::GetItemAt(int AIndex) const
{
    return AIndex >= 0 && AIndex < FLength ? FList[AIndex] : nullptr;
}

template <class TItem>
void TspCustomList<TItem>::SetItemAt(int AIndex, TItem *AItem)
{
    if (AIndex < 0)
        return;
    if (AIndex >= FLength)
        SetLength(AIndex + 1);
    if (FList[AIndex] != AItem)
        FList[AIndex] = ReplaceItem(FList[AIndex], AItem);
}

template <class TItem>
int TspCustomList<TItem>::AddItem(TItem *AItem)
{
    const int index = FLength;
    SetLength(index + 1);
    FList[index] = AItem;
    return index;
}

template <class TItem>
void TspCustomList<TItem>::AddItems(TItem *const *AItems, int ACount)
{
    const int first = FLength;
    SetLength(first + ACount);
    std::copy(AItems, AItems + ACount, FList.begin() + first);
}

template <class TItem>
void TspCustomList<TItem>::InsertItem(int AIndex, TItem *AItem)
{
    if (AIndex < 0)
        return;
    if (AIndex >= FLength) {
        SetLength(AIndex + 1);
    } else {
        SetLength(FLength + 1);
        std::move_backward(FList.begin() + AIndex, FList.begin() + FLength - 1, FList.begin() + FLength);
    }
    FList[AIndex] = AItem;
}

template <class TItem>
void TspCustomList<TItem>::Delete(int AIndex)
{
    if (AIndex < 0 || AIndex >= FLength)
        return;
    TItem *item = FList[AIndex];
    std::move(FList.begin() + AIndex + 1, FList.begin() + FLength, FList.begin() + AIndex);
    FList[--FLength] = nullptr;
    if (item)
        ReleaseItem(item);
    ShrinkIfSpare();
}

template <class TItem>
void TspCustomList<TItem>::Exchange(int AIndex1, int AIndex2)
{
    if (AIndex1 == AIndex2 || AIndex1 < 0 || AIndex2 < 0)
        return;
    const int last = std::max(AIndex1, AIndex2);
    if (last >= FLength)
        SetLength(last + 1);
    std::swap(FList[AIndex1], FList[AIndex2]);
}

template <class TItem>
void TspCustomList<TItem>::Move(int ACurIndex, int ANewIndex)
{
    if (ACurIndex == ANewIndex || ACurIndex < 0 || ANewIndex < 0)
        return;
    if (ANewIndex >= FLength) {
        // The target lies beyond the end: the entry moves there and its old
        // place stays, empty.
        TItem *item = ACurIndex < FLength ? std::exchange(FList[ACurIndex], nullptr) : nullptr;
        SetLength(ANewIndex + 1);
        FList[ANewIndex] = item;
        return;
    }
    // An entry beyond the end is an empty one; taking it out shortens nothing.
    TItem *item = nullptr;
    if (ACurIndex < FLength) {
        item = FList[ACurIndex];
        std::move(FList.begin() + ACurIndex + 1, FList.begin() + FLength, FList.begin() + ACurIndex);
        FList[--FLength] = nullptr;
    }
    InsertItem(ANewIndex, item);
}

template <class TItem>
void TspCustomList<TItem>::Clear()
{
    while (FLength > 0) {
        // Releasing reads each item; asking for the one after next early lets
        // the reads of a long list overlap.
        if (FLength > 2)
            __builtin_prefetch(FList[FLength - 3]);
        TItem *item = std::exchange(FList[--FLength], nullptr);
        if (item)
            ReleaseItem(item);
    }
    decltype(FList)().swap(FList);
}
