/*
 * Keeps pointer-sized slots in sections allocated on demand, and keeps FHighBound at or above the
 * highest non-nil slot. Lookups go through SectionOf and stores that may need memory through
 * EnsureSection; changing slots also clears the one-entry cache. Delete and the single-item Insert
 * hold back resets of the bound while slots shift, settle it once afterwards, and then report the
 * affected indexes through Renumerate. Streaming writes whole sections as 32-bit values, and
 * loading works out the bound again from what it read.
 */
#include "GxSparseList.h"

#include "GxRuntimeError.h"

#include <QtCore/QIODevice>
#include <QtCore/QtEndian>

#include <algorithm>
#include <cstdint>

namespace {

constexpr int kMaxSections = 4096;

// Widening through intptr_t keeps the sign: -1 becomes a slot of all one bits, which
// StoredFromSlot turns back into -1.
void *SlotFromStored(qint32 AValue)
{
    return reinterpret_cast<void *>(static_cast<std::intptr_t>(AValue));
}

// Slots are written as 32-bit values; a pointer-sized value that does not
// fit would come back as something else.
qint32 StoredFromSlot(void *AValue)
{
    const auto value = reinterpret_cast<std::intptr_t>(AValue);
    if (value != static_cast<qint32>(value))
        throw ERangeError();
    return static_cast<qint32>(value);
}

void WriteInt32(QIODevice &AStream, qint32 AValue)
{
    const qint32 le = qToLittleEndian(AValue);
    if (AStream.write(reinterpret_cast<const char *>(&le), sizeof le) != sizeof le)
        throw EWriteError();
}

QByteArray ReadExactly(QIODevice &AStream, qint64 ASize)
{
    // There is no second attempt: fewer bytes than asked for count as a failed read.
    QByteArray bytes = AStream.read(ASize);
    if (bytes.size() != ASize)
        throw EReadError();
    return bytes;
}

qint32 Int32At(const QByteArray &ABytes, qsizetype AOffset)
{
    return qFromLittleEndian<qint32>(ABytes.constData() + AOffset);
}

} // namespace

TGxSparseList::TGxSparseList(bool ALarge, bool ADisableAutoResetHighBounds)
    : FLarge(ALarge), FDisableAutoResetHighBound(ADisableAutoResetHighBounds)
{
    ResetGeometry();
}

// Frees the sections but not the values. An owner whose DestroyItem does something must empty the
// list first, for example with SetCount(0), as a derived override can no longer be reached from
// here.
TGxSparseList::~TGxSparseList() = default;

// Size, mask and shift must agree (16 slots, mask 15, shift 4). This runs only while the directory
// is empty, since existing sections would be indexed wrongly under another geometry.
void TGxSparseList::ResetGeometry()
{
    FSectionSize = FLarge ? 256 : 16;
    indexMask = FSectionSize - 1;
    secShift = FLarge ? 8 : 4;
}

void **TGxSparseList::SectionOf(int Index) const
{
    // A negative index turns into a huge size_t, fails the directory test and yields null.
    const auto section = static_cast<size_t>(Index >> secShift);
    return section < secDir.size() ? secDir[section].get() : nullptr;
}

bool TGxSparseList::CanHold(int Index) const
{
    return Index >= 0 && (Index >> secShift) < kMaxSections;
}

void **TGxSparseList::EnsureSection(int Index)
{
    if (!CanHold(Index))
        throw ERangeError();
    const auto section = static_cast<size_t>(Index >> secShift);
    if (section >= secDir.size())
        secDir.resize(section + 1);
    if (!secDir[section])
        secDir[section] = std::make_unique<void *[]>(FSectionSize);
    return secDir[section].get();
}

bool TGxSparseList::SectionAllocated(int ASection) const
{
    return ASection >= 0 && static_cast<size_t>(ASection) < secDir.size() && secDir[ASection];
}

// Ignores FHighBound and the cache, so the shifting code can use it while both are out of date.
void *TGxSparseList::RawGet(int Index) const
{
    void **section = SectionOf(Index);
    return section ? section[Index & indexMask] : nullptr;
}

void *TGxSparseList::GetItem(int Index) const
{
    if (Index < 0 || Index > FHighBound)
        return nullptr;
    // An empty cache holds -1, which cannot match because negative indexes have already returned.
    // Nil results are cached too, so a store must clear the cache even where nil was read.
    if (Index == cachedIndex)
        return cachedPointer;
    cachedPointer = RawGet(Index);
    cachedIndex = Index;
    return cachedPointer;
}

void TGxSparseList::SetItem(int Index, void *Value)
{
    // Storing nil where nothing is stored ends here, so it raises nothing even for an index beyond
    // the capacity.
    if (Index < 0 || (!Value && !RawGet(Index)))
        return;
    // Comes first because it may raise; the bound and the cache are then still unchanged.
    void **section = EnsureSection(Index);
    FHighBound = std::max(FHighBound, Index);
    InvalidateCache();
    section[Index & indexMask] = Value;
    if (Value)
        return;
    FNeedResetHighBound = true;
    if (!FDisableAutoResetHighBound && !FDisableResetHighBound)
        ResetHighBound();
}

void TGxSparseList::ResetHighBound()
{
    FNeedResetHighBound = false;
    InvalidateCache();
    for (int i = FHighBound; i >= 0; --i) {
        void **section = SectionOf(i);
        if (!section) {
            // With 16-slot sections 40 becomes 32, and the loop's decrement goes on at 31.
            i &= ~int(indexMask); // skip the rest of an unallocated section
            continue;
        }
        if (section[i & indexMask]) {
            FHighBound = i;
            return;
        }
    }
    FHighBound = -1;
}

// Forgets earlier requests, so ResumeResets reacts only to values lost in between. The state is a
// flag, not a count, so these pairs must not be nested.
void TGxSparseList::SuspendResets()
{
    FDisableResetHighBound = true;
    FNeedResetHighBound = false;
}

void TGxSparseList::ResumeResets()
{
    FDisableResetHighBound = false;
    if (FNeedResetHighBound)
        ResetHighBound();
}

// One slot of a shift: overwriting a value with nil makes a reset due, as a
// store of nil would.
void TGxSparseList::StoreShifted(void *&ASlot, void *AValue)
{
    if (ASlot && !AValue)
        FNeedResetHighBound = true;
    ASlot = AValue;
}

// The values from AIndex up move ACount slots up; the slots they leave are
// nil. The values are collected first and stored again, so the cost is that
// of the allocated sections from AIndex to HighBound and of the values, not
// of ACount. The caller has checked that the highest value still fits.
void TGxSparseList::ShiftUp(int AIndex, int ACount)
{
    std::vector<std::pair<int, void *>> moved;
    ForRange(AIndex, FHighBound + 1, [&moved](int AAt, void *AValue) {
        moved.emplace_back(AAt, AValue);
        return 0;
    });
    // All old slots are cleared before any value is stored. With values at 3 and 5 and a shift of
    // 2, the first lands on 5, where a later clearing would wipe it.
    for (const auto &[at, value] : moved)
        SectionOf(at)[at & indexMask] = nullptr;
    for (const auto &[at, value] : moved)
        EnsureSection(at + ACount)[(at + ACount) & indexMask] = value;
    if (!moved.empty())
        FHighBound = std::max(FHighBound, moved.back().first + ACount);
    InvalidateCache();
}

// Slots AIndex .. HighBound take the values of the slots above them, lowest
// section first; the slot at HighBound becomes nil.
void TGxSparseList::ShiftDown(int AIndex)
{
    const int last = FHighBound;
    for (int s = AIndex >> secShift; s <= (last >> secShift); ++s) {
        const int base = s << secShift;
        const int lo = std::max(AIndex, base);
        const int hi = std::min(last, base + int(indexMask));
        // Read while the next section is still unshifted. In a small list with AIndex 10 and bound
        // 20, section 0 moves 11..15 to 10..14 and takes index 16 into 15; section 1 then moves
        // 17..20 to 16..19 and puts nil at 20.
        void *incoming = hi < last ? RawGet(hi + 1) : nullptr;
        void **section = SectionOf(base);
        if (!section && !incoming)
            continue;
        if (!section)
            section = EnsureSection(base);
        for (int p = lo; p < hi; ++p)
            StoreShifted(section[p - base], section[p + 1 - base]);
        StoreShifted(section[hi - base], incoming);
    }
    InvalidateCache();
}

void TGxSparseList::Insert(int Index, void *Item)
{
    if (Index < 0)
        return;
    GxCheckedAdd(Index, 1);
    // Refuse before moving anything, so that a full list is left as it was.
    const bool shifts = Index <= FHighBound;
    // Only non-nil values count: in a small list a value at 65535 cannot move up, and an Item
    // cannot go to 65536, but a nil Item passes because SetItem ignores it.
    if ((shifts && RawGet(FHighBound) && !CanHold(FHighBound + 1)) || (Item && !CanHold(Index)))
        throw ERangeError();
    SuspendResets();
    if (shifts)
        ShiftUp(Index, 1);
    SetItem(Index, Item);
    ResumeResets();
    // Moved values are reported before the new one. The range is empty, with its start above its
    // end, when nothing lies above Index, so an override must accept that.
    Renumerate(Index + 1, FHighBound);
    Renumerate(Index, Index);
}

// One shift for the whole count: nil slots need no renumbering, so nothing
// happens at or above HighBound + 1, and a count too large for the list is
// refused before anything moves.
void TGxSparseList::Insert(int AIndex, int ACount)
{
    if (AIndex < 0 || ACount <= 0)
        return;
    GxCheckedAdd(AIndex, ACount);
    if (AIndex > FHighBound)
        return;
    if (RawGet(FHighBound) && !CanHold(GxCheckedAdd(FHighBound, ACount)))
        throw ERangeError();
    ShiftUp(AIndex, ACount);
    Renumerate(AIndex + ACount, FHighBound);
}

void TGxSparseList::Delete(int Index)
{
    if (Index < 0 || Index > FHighBound)
        return;
    // Saved because ResumeResets may lower the bound, while Renumerate is given the whole range
    // that was shifted.
    const int oldHighBound = FHighBound;
    SuspendResets();
    ShiftDown(Index);
    ResumeResets();
    Renumerate(Index, oldHighBound);
}

void TGxSparseList::Delete(int AIndex, int ACount)
{
    // Runs from the top down so that a deletion does not move the items still to be deleted:
    // Delete(3, 2) takes index 4, then 3. A count of zero or less deletes nothing.
    for (int i = GxCheckedAdd(AIndex, ACount) - 1; i >= AIndex; --i) {
        if (void *item = GetItem(i))
            DestroyItem(item);
        Delete(i);
    }
}

void TGxSparseList::Modify(int AIndex, int ACount)
{
    if (ACount > 0)
        Insert(AIndex, ACount);
    else if (ACount < 0)
        Delete(AIndex, GxCheckedNegate(ACount));
}

void TGxSparseList::Exchange(int Index1, int Index2)
{
    if (Index1 < 0 || Index2 < 0)
        return;
    void *value1 = GetItem(Index1);
    void *value2 = GetItem(Index2);
    if ((value1 && !CanHold(Index2)) || (value2 && !CanHold(Index1)))
        throw ERangeError();
    SetItem(Index1, value2);
    SetItem(Index2, value1);
    Renumerate(Index1, Index1);
    Renumerate(Index2, Index2);
}

void TGxSparseList::Move(int CurIndex, int NewIndex)
{
    if (CurIndex == NewIndex || CurIndex < 0 || NewIndex < 0)
        return;
    void *value = GetItem(CurIndex);
    if (value && !CanHold(NewIndex))
        throw ERangeError();
    // NewIndex refers to the list after the removal: moving 2 to 5 brings 3..5 down to 2..4, and
    // the value then lands at 5.
    Delete(CurIndex);
    Insert(NewIndex, value);
}

void TGxSparseList::MovePair(int CurIndex, int NewIndex)
{
    if (CurIndex == NewIndex || CurIndex < 0 || NewIndex < 0)
        return;
    void *first = GetItem(CurIndex);
    void *second = GetItem(GxCheckedAdd(CurIndex, 1));
    if ((first || second) && !CanHold(GxCheckedAdd(NewIndex, 1)))
        throw ERangeError();
    // The upper index goes first so that CurIndex still names the first value. Inserting second
    // and then first at the same index pushes second to NewIndex + 1.
    Delete(CurIndex + 1);
    Delete(CurIndex);
    Insert(NewIndex, second);
    Insert(NewIndex, first);
}

// The section pointer is held across calls, so ApplyFunction must not call Clear or StreamLoad on
// this list.
int TGxSparseList::ForAll(const TApplyFunction &ApplyFunction) const
{
    for (int s = 0; s <= (FHighBound >> secShift) && FHighBound >= 0; ++s) {
        void **section = SectionOf(s << secShift);
        for (int slot = 0; section && slot < FSectionSize; ++slot) {
            const int index = (s << secShift) + slot;
            if (index > FHighBound || !section[slot])
                continue;
            if (const int result = ApplyFunction(index, section[slot]))
                return result;
        }
    }
    return 0;
}

int TGxSparseList::ForRange(int AFrom, int ATo, const TApplyFunction &ApplyFunction) const
{
    const int last = std::min(ATo - 1, FHighBound);
    for (int index = std::max(AFrom, 0); index <= last;) {
        void **section = SectionOf(index);
        // Stops at the end of the section or of the range, whichever is nearer: for indexes 10 to
        // 35 of a small list the stops are 16, 32 and 36.
        const int sectionEnd = std::min(((index >> secShift) + 1) << secShift, last + 1);
        for (; section && index < sectionEnd; ++index) {
            if (void *value = section[index & indexMask]) {
                if (const int result = ApplyFunction(index, value))
                    return result;
            }
        }
        index = sectionEnd;
    }
    return 0;
}

// Drops the values without calling DestroyItem and leaves FCount as it is.
void TGxSparseList::Clear()
{
    secDir.clear();
    ResetGeometry();
    FHighBound = -1;
    InvalidateCache();
}

void TGxSparseList::SetCount(int Value)
{
    FCount = Value;
    // Slots are cleared directly, since SetItem could search for a new bound after each one; the
    // ResetHighBound below does it once and clears the cache. A negative Value empties the list.
    for (int i = FHighBound; i >= std::max(Value, 0); --i) {
        void **section = SectionOf(i);
        if (section && section[i & indexMask]) {
            DestroyItem(section[i & indexMask]);
            section[i & indexMask] = nullptr;
        }
    }
    ResetHighBound();
}

void TGxSparseList::BeginUpdate()
{
    ++FUpdateLock;
}

// Only the outermost call resets the bound. A call without a BeginUpdate also resets it, and the
// counter goes back to 0 rather than below.
void TGxSparseList::EndUpdate()
{
    if (--FUpdateLock > 0)
        return;
    FUpdateLock = 0;
    ResetHighBound();
}

void TGxSparseList::StreamSave(QIODevice &AStream) const
{
    std::vector<int> sections;
    for (size_t s = 0; s < secDir.size(); ++s) {
        if (!secDir[s])
            continue;
        sections.push_back(int(s));
        // A trial conversion of each slot before the first byte goes out, so a value that does not
        // fit raises with nothing written.
        for (int slot = 0; slot < FSectionSize; ++slot)
            StoredFromSlot(secDir[s][slot]);
    }
    const char large = FLarge ? 1 : 0;
    if (AStream.write(&large, 1) != 1)
        throw EWriteError();
    WriteInt32(AStream, FCount);
    WriteInt32(AStream, qint32(sections.size()));
    for (int s : sections) {
        WriteInt32(AStream, s);
        for (int slot = 0; slot < FSectionSize; ++slot)
            WriteInt32(AStream, StoredFromSlot(secDir[s][slot]));
    }
}

void TGxSparseList::StreamLoad(QIODevice &AStream)
{
    Clear();
    const QByteArray header = ReadExactly(AStream, 9);
    FLarge = header[0] != 0;
    FCount = Int32At(header, 1);
    // The flag from the stream replaces the one given at construction, so the section size must be
    // updated before the blocks are measured.
    ResetGeometry();
    const qint32 sectionCount = Int32At(header, 5);
    if (sectionCount < 0)
        throw ERangeError();
    for (qint32 i = 0; i < sectionCount; ++i) {
        // Each block is read whole before anything is allocated for it, so a
        // damaged count costs no more memory than the bytes that are there.
        const QByteArray block = ReadExactly(AStream, 4 + 4 * qint64(FSectionSize));
        const qint32 section = Int32At(block, 0);
        if (section < 0 || section >= kMaxSections)
            throw ERangeError();
        void **slots = EnsureSection(section << secShift);
        for (int slot = 0; slot < FSectionSize; ++slot)
            slots[slot] = SlotFromStored(Int32At(block, 4 + 4 * slot));
        // Takes the last slot of the section as used, 47 for section 2 of a small list; the
        // ResetHighBound after the loop lowers the bound to a real value.
        FHighBound = std::max(FHighBound, (section << secShift) + indexMask);
    }
    ResetHighBound();
}

void TGxSparseList::Renumerate(int, int) {}

void TGxSparseList::DestroyItem(void *) {}

// Not virtual: a call through a TGxSparseList reference runs the base version and returns the raw
// slot.
int TIntegerSList::GetItem(int Index) const
{
    return static_cast<int>(reinterpret_cast<std::intptr_t>(TGxSparseList::GetItem(Index)));
}

void TIntegerSList::SetItem(int Index, int Value)
{
    // Zero becomes nil, so storing 0 removes the entry and can lower HighBound.
    TGxSparseList::SetItem(Index, SlotFromStored(Value));
}
