/*
 * Keeps 64-bit integers with borrowed object pointers in one vector, and wraps changes to it in
 * Changing and Changed. Add asks Find for the position when the list is sorted, then inserts
 * through InsertItem; Assign and LoadFromStream build on Add, so sorting and the duplicate policy
 * apply to them too. Binary search relies on ascending order, which is why Insert refuses a sorted
 * list and SetSorted sorts before it sets the flag.
 */
#include "GxIntList.h"

#include "GxQuickSort_p.h"

#include <QtCore/QFile>
#include <QtCore/QtEndian>

#include <algorithm>
#include <utility>

namespace {

const QString ListIndexError = QStringLiteral("List index Error");

// Compares instead of subtracting, because a 64-bit difference may not fit an int: 4294967296 - 0
// cut to 32 bits is 0 and would read as equal.
int CompareValues(std::int64_t A, std::int64_t B) { return A < B ? -1 : (A > B ? 1 : 0); }

template <class T>
void WriteLittleEndian(QIODevice &AStream, T AValue)
{
    const T value = qToLittleEndian(AValue);
    if (AStream.write(reinterpret_cast<const char *>(&value), sizeof value) != qint64(sizeof value))
        throw EWriteError();
}

template <class T>
T ReadLittleEndian(QIODevice &AStream)
{
    T value{};
    // A short read raises before the value is used, so a half-filled number does not reach the
    // list.
    if (AStream.read(reinterpret_cast<char *>(&value), sizeof value) != qint64(sizeof value))
        throw EReadError();
    return qFromLittleEndian(value);
}

} // namespace

TGxIntList::~TGxIntList()
{
    OnChange = nullptr;
    OnChanging = nullptr;
}

void TGxIntList::Changed()
{
    if (FUpDateCount == 0 && OnChange)
        OnChange(this);
}

void TGxIntList::Changing()
{
    if (FUpDateCount == 0 && OnChanging)
        OnChanging(this);
}

void TGxIntList::CheckIndex(int AIndex) const
{
    if (AIndex < 0 || AIndex >= Count())
        throw EStringListError(ListIndexError);
}

std::int64_t TGxIntList::Items(int AIndex) const
{
    CheckIndex(AIndex);
    return FList[std::size_t(AIndex)].Value;
}

void *TGxIntList::Objects(int AIndex) const
{
    CheckIndex(AIndex);
    return FList[std::size_t(AIndex)].Object;
}

void TGxIntList::SetObjects(int AIndex, void *AObject)
{
    CheckIndex(AIndex);
    Changing();
    FList[std::size_t(AIndex)].Object = AObject;
    Changed();
}

void TGxIntList::SetSorted(bool AValue)
{
    if (FSorted == AValue)
        return;
    // Must come before the flag is set: CustomSort returns at once on a list already marked as
    // sorted.
    if (AValue)
        Sort();
    FSorted = AValue;
}

int TGxIntList::Add(std::int64_t S)
{
    // An unsorted list appends at Count() and does not look for duplicates. In a sorted one Find
    // moves the index to the insert position; with dupAccept the new item goes in front of its
    // equals.
    int index = Count();
    if (FSorted && Find(S, index)) {
        if (FDuplicates == dupIgnore)
            return index;
        if (FDuplicates == dupError)
            throw EStringListError(QStringLiteral("Cannot add integer because if already exists"));
    }
    InsertItem(index, S);
    return index;
}

int TGxIntList::AddObject(std::int64_t S, void *AObject)
{
    const int index = Add(S);
    // If Add returned an existing item under dupIgnore, that item's object is replaced by AObject.
    // A new item raises the change events twice, for the insert and for the object.
    SetObjects(index, AObject);
    return index;
}

void TGxIntList::Insert(int AIndex, std::int64_t S)
{
    if (FSorted)
        throw EStringListError(QStringLiteral("Cannont insert to sorted list"));
    // AIndex may equal Count(), which appends; CheckIndex would refuse that.
    if (AIndex < 0 || AIndex > Count())
        throw EStringListError(ListIndexError);
    InsertItem(AIndex, S);
}

void TGxIntList::InsertItem(int AIndex, std::int64_t S)
{
    Changing();
    FList.insert(FList.begin() + AIndex, TItem{S, nullptr});
    Changed();
}

void TGxIntList::Delete(int AIndex)
{
    CheckIndex(AIndex);
    Changing();
    FList.erase(FList.begin() + AIndex);
    Changed();
}

void TGxIntList::Clear()
{
    if (FList.empty())
        return;
    Changing();
    // Swapping with an empty vector also releases the memory, which clear() would keep.
    std::vector<TItem>().swap(FList);
    Changed();
}

void TGxIntList::Exchange(int AIndex1, int AIndex2)
{
    CheckIndex(AIndex1);
    CheckIndex(AIndex2);
    Changing();
    std::swap(FList[std::size_t(AIndex1)], FList[std::size_t(AIndex2)]);
    Changed();
}

// In 10, 20, 30 a search for 20 gives index 1 and true, 25 gives 2 and false, and 40 gives 3, one
// past the end, and false. Among equal values the first is found.
bool TGxIntList::Find(std::int64_t S, int &AIndex) const
{
    const auto at = std::lower_bound(FList.begin(), FList.end(), S,
                                     [](const TItem &AItem, std::int64_t AValue) { return AItem.Value < AValue; });
    AIndex = int(at - FList.begin());
    return at != FList.end() && at->Value == S;
}

int TGxIntList::IndexOf(std::int64_t S) const
{
    if (FSorted) {
        int index = -1;
        return Find(S, index) ? index : -1;
    }
    const auto at = std::find_if(FList.begin(), FList.end(), [S](const TItem &AItem) { return AItem.Value == S; });
    return at == FList.end() ? -1 : int(at - FList.begin());
}

void TGxIntList::Sort()
{
    CustomSort([](TGxIntList &AList, int AIndex1, int AIndex2) {
        return CompareValues(AList.FList[std::size_t(AIndex1)].Value, AList.FList[std::size_t(AIndex2)].Value);
    });
}

void TGxIntList::CustomSort(const TIntListSortCompare &ACompare)
{
    // A sorted list is left alone whatever ACompare says, since another order would break the
    // binary search in Find.
    if (FSorted || Count() <= 1)
        return;
    Changing();
    // Objects travel with their values; the order of equal items is the
    // string list's.
    GxQuickSort(
        0, Count() - 1, 1, [&](int AIndex1, int AIndex2) { return ACompare(*this, AIndex1, AIndex2); },
        [this](int AIndex1, int AIndex2) { std::swap(FList[std::size_t(AIndex1)], FList[std::size_t(AIndex2)]); });
    Changed();
}

void TGxIntList::Assign(const TGxIntList &AIntList)
{
    Clear();
    for (const TItem &item : AIntList.FList)
        AddObject(item.Value, item.Object);
}

// Values are added as they are read: a count the stream does not hold
// allocates nothing ahead.
void TGxIntList::LoadFromStream(QIODevice &AStream)
{
    // The old items are gone before the first read, so a failed load does not bring them back. A
    // count of 0 or less reads no values. A sorted list with dupIgnore may end up with fewer items
    // than the count says.
    Clear();
    const auto count = ReadLittleEndian<std::int32_t>(AStream);
    for (std::int32_t i = 0; i < count; ++i)
        Add(ReadLittleEndian<std::int64_t>(AStream));
}

void TGxIntList::SaveToStream(QIODevice &AStream) const
{
    // Three items take 4 + 3 * 8 = 28 bytes.
    WriteLittleEndian<std::int32_t>(AStream, std::int32_t(Count()));
    for (const TItem &item : FList)
        WriteLittleEndian<std::int64_t>(AStream, item.Value);
}

void TGxIntList::LoadFromFile(const QString &AFileName)
{
    QFile file(AFileName);
    if (!file.open(QIODevice::ReadOnly))
        throw EReadError(QStringLiteral("Cannot open file \"%1\". %2").arg(AFileName, file.errorString()));
    LoadFromStream(file);
}

void TGxIntList::SaveToFile(const QString &AFileName) const
{
    QFile file(AFileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw EWriteError(QStringLiteral("Cannot create file \"%1\". %2").arg(AFileName, file.errorString()));
    SaveToStream(file);
}

TGxIntList &TGxIntList::GetTempGlobleList()
{
    static TGxIntList list;
    // Callers share this one list, so a second call empties what an earlier caller still holds.
    // Clear removes the items but keeps the sorting, duplicate policy and handlers.
    list.Clear();
    return list;
}

TGxIntList &TGxIntList::GetTempGlobleList2()
{
    static TGxIntList list;
    list.Clear();
    return list;
}
