#pragma once

#include <functional>
#include <memory>
#include <vector>

class QIODevice;

// A sparse array of pointer-sized slots indexed from 0, of which usually only a
// few hundred are set (the grid's row and column sizes, its cell classes).
//
// Layout: two levels. A directory of at most 4096 entries points at sections of
// 16 slots (small lists, indexes 0..65535) or 256 slots (large lists, indexes
// 0..1048575). An index's section is index >> secShift, its slot index & indexMask.
// Sections are allocated zero-filled on the first non-nil store into them and
// live until Clear; storing nil into an unallocated section allocates nothing.
//
// Cost: a lookup is two array indexings, and a one-entry cache answers repeated
// reads of the same index (painting reads one row size many times); every store
// clears the cache. Delete moves every slot from the index up to HighBound by
// one, section by section, so it costs O(HighBound - index); Insert moves the
// values above the index by the count at once, at the cost of the sections
// they span and of the values.
// Memory is 8 bytes per slot of each allocated section plus the directory.
//
// HighBound is the highest index holding a non-nil value (-1 when empty). A list
// created with ADisableAutoResetHighBounds does not lower it when nil is stored;
// its owner calls ResetHighBound or EndUpdate. No value ever lies above HighBound.
//
// The list does not own its values (DestroyItem is a no-op here) and is not
// thread-safe.
class TGxSparseList
{
public:
    using TApplyFunction = std::function<int(int AIndex, void *AValue)>;

    explicit TGxSparseList(bool ALarge = false, bool ADisableAutoResetHighBounds = false);
    virtual ~TGxSparseList();
    TGxSparseList(const TGxSparseList &) = delete;
    TGxSparseList &operator=(const TGxSparseList &) = delete;

    // nil for a negative index, one above HighBound or an unallocated slot.
    void *GetItem(int Index) const;
    // Raises ERangeError for an index beyond the capacity; a negative index is ignored.
    void SetItem(int Index, void *Value);

    // Moves the values from Index up by one and stores Item at Index.
    void Insert(int Index, void *Item);
    void Insert(int AIndex, int ACount);
    // Moves the values above Index down by one; the value at Index is dropped,
    // not destroyed.
    void Delete(int Index);
    // Destroys the ACount values from AIndex, then deletes their slots.
    void Delete(int AIndex, int ACount);
    void Modify(int AIndex, int ACount);

    void Exchange(int Index1, int Index2);
    void Move(int CurIndex, int NewIndex);
    // Moves the values at CurIndex and CurIndex + 1 together so that they land
    // at NewIndex and NewIndex + 1 of the list without them.
    void MovePair(int CurIndex, int NewIndex);

    // Calls ApplyFunction for every non-nil value in index order until one
    // returns non-zero; returns that result, or 0.
    int ForAll(const TApplyFunction &ApplyFunction) const;
    // The same over the indexes AFrom .. ATo - 1 only, at the cost of the
    // sections they span.
    int ForRange(int AFrom, int ATo, const TApplyFunction &ApplyFunction) const;

    void ResetHighBound();
    bool Empty() const { return FHighBound < 0; }
    virtual void Clear();
    void BeginUpdate();
    void EndUpdate();

    // Little-endian: large flag (1 byte), Count, number of sections, then each
    // allocated section as its number and its slots, all 32-bit.
    virtual void StreamSave(QIODevice &AStream) const;
    // Raises EReadError on a short stream and ERangeError on a bad section
    // number or count; the list is then partly filled.
    virtual void StreamLoad(QIODevice &AStream);

    int HighBound() const { return FHighBound; }
    int SectionSize() const { return FSectionSize; }
    int Count() const { return FCount; }
    // Destroys every value at Value or above, so that HighBound < Value.
    void SetCount(int Value);
    bool SectionAllocated(int ASection) const;

protected:
    // The values from AFrom to ATo changed their index.
    virtual void Renumerate(int AFrom, int ATo);
    virtual void DestroyItem(void *AItem);

private:
    using TSection = std::unique_ptr<void *[]>;

    void ResetGeometry();
    void **SectionOf(int Index) const;
    void **EnsureSection(int Index);
    bool CanHold(int Index) const;
    void *RawGet(int Index) const;
    void StoreShifted(void *&ASlot, void *AValue);
    void ShiftUp(int AIndex, int ACount);
    void ShiftDown(int AIndex);
    void SuspendResets();
    void ResumeResets();
    void InvalidateCache() const { cachedIndex = -1; }

    std::vector<TSection> secDir;
    unsigned short FSectionSize = 16;
    unsigned short indexMask = 15;
    unsigned short secShift = 4;
    int FHighBound = -1;
    mutable int cachedIndex = -1;
    mutable void *cachedPointer = nullptr;
    int FCount = 0;
    bool FLarge = false;
    int FUpdateLock = 0;
    bool FDisableResetHighBound = false;
    bool FNeedResetHighBound = false;
    bool FDisableAutoResetHighBound = false;
};

// The same list holding 32-bit integers; an absent index reads 0.
class TIntegerSList : public TGxSparseList
{
public:
    using TGxSparseList::TGxSparseList;

    int GetItem(int Index) const;
    void SetItem(int Index, int Value);
};
