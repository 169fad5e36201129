/*
 * Keeps owned objects by index in a slot array that pads with empty slots when written past its
 * end. Insert, Delete and Move shift the slots and then call Renumerate, so that subclasses can
 * correct indexes they keep; objects pushed out by SetItem or Delete pass through DestroyItem,
 * which here just lets them be freed. The list of lists creates an inner list on first demand, and
 * the string list wraps each text in a holder object.
 */
#include "GxObjectList.h"

#include "GxRuntimeError.h"

#include <algorithm>

namespace {

// The holder a string list keeps in each non-empty slot.
struct TStrItem : TGxObject
{
    explicit TStrItem(const QString &AString) : FString(AString) {}
    QString FString;
};

} // namespace

TGxObjectList::TGxObjectList() = default;

TGxObjectList::~TGxObjectList()
{
    // Virtual calls here reach this class only; subclasses that keep their
    // objects elsewhere clear the list in their own destructor.
    TGxObjectList::Clear();
}

void TGxObjectList::PadTo(int ACount)
{
    if (ACount > Count())
        FList.Resize(ACount);
}

TGxObject *TGxObjectList::GetItem(int Index) const
{
    return Index >= 0 && Index < Count() ? FList[Index].get() : nullptr;
}

void TGxObjectList::SetItem(int Index, std::unique_ptr<TGxObject> Obj)
{
    if (Index < 0)
        throw EListError(Index);
    PadTo(GxCheckedAdd(Index, 1));
    std::swap(FList[Index], Obj);
    // The new object is already in its slot when the hook receives the old one; an empty slot
    // reports nothing.
    if (Obj)
        DestroyItem(std::move(Obj));
}

std::unique_ptr<TGxObject> TGxObjectList::Replace(int Index, std::unique_ptr<TGxObject> ANewObj)
{
    if (Index < 0)
        throw EListError(Index);
    if (ANewObj)
        PadTo(GxCheckedAdd(Index, 1));
    if (Index >= Count())
        return nullptr;
    std::swap(FList[Index], ANewObj);
    return ANewObj;
}

void TGxObjectList::Insert(int AIndex, int ACount)
{
    if (AIndex < 0 || ACount < 0)
        return;
    // The result is dropped: the call is here for its check of the final count, before anything
    // changes. With 3 slots, inserting 2 at index 5 pads to 5 and ends at 7.
    GxCheckedAdd(std::max(AIndex, Count()), ACount);
    PadTo(AIndex);
    FList.Insert(AIndex, ACount);
    Renumerate(AIndex, Count() - 1);
}

void TGxObjectList::Insert(int Index, std::unique_ptr<TGxObject> Item)
{
    if (Index < 0)
        return;
    GxCheckedAdd(std::max(Index, Count()), 1);
    PadTo(Index);
    FList.Insert(Index, 1);
    FList[Index] = std::move(Item);
    Renumerate(Index, Count() - 1);
}

void TGxObjectList::Delete(int AIndex, int ACount)
{
    if (AIndex < 0 || AIndex >= Count() || ACount < 0)
        return;
    const int n = std::min(Count() - AIndex, ACount);
    const auto first = std::make_move_iterator(&FList[AIndex]);
    // The objects leave their slots first, since Erase would free them without DestroyItem. The
    // hook therefore runs on the shortened list, but before Renumerate.
    std::vector<std::unique_ptr<TGxObject>> removed(first, first + n);
    FList.Erase(AIndex, n);
    for (auto &item : removed) {
        if (item)
            DestroyItem(std::move(item));
    }
    // After a deletion at the tail the range is empty, with AFrom one above ATo; overrides have to
    // accept that.
    Renumerate(AIndex, Count() - 1);
}

void TGxObjectList::Modify(int AIndex, int ACount)
{
    if (ACount > 0)
        Insert(AIndex, ACount);
    else if (ACount < 0)
        Delete(AIndex, GxCheckedNegate(ACount));
}

void TGxObjectList::Move(int CurIndex, int NewIndex)
{
    if (CurIndex == NewIndex || CurIndex < 0 || NewIndex < 0)
        return;
    std::unique_ptr<TGxObject> item;
    if (CurIndex < Count()) {
        item = std::move(FList[CurIndex]);
        FList.Erase(CurIndex, 1);
    }
    // NewIndex counts after the removal: moving 1 to 3 in A B C D E gives A C D B E. An empty slot
    // taken out and moved to the end or beyond is not put back, which leaves the list one shorter.
    if (item || NewIndex < Count()) {
        PadTo(NewIndex);
        FList.Insert(NewIndex, 1);
        FList[NewIndex] = std::move(item);
    }
    Renumerate(std::min(CurIndex, NewIndex), std::max(CurIndex, NewIndex));
}

void TGxObjectList::Exchange(int Index1, int Index2)
{
    Replace(Index1, Replace(Index2, Replace(Index1, nullptr)));
    Renumerate(Index1, Index1);
    Renumerate(Index2, Index2);
}

int TGxObjectList::ForAll(const TApplyFunction &ApplyFunction) const
{
    int result = 0;
    for (int i = FList.NextUsed(0, Count()); i < Count() && result == 0; i = FList.NextUsed(i + 1, Count()))
        result = ApplyFunction(i, FList[i].get());
    return result;
}

int TGxObjectList::ForRange(int AFrom, int ATo, const TApplyFunction &ApplyFunction) const
{
    int result = 0;
    // The end is fixed here, whereas ForAll rereads Count() on each pass.
    const int last = std::min(ATo, Count());
    for (int i = FList.NextUsed(std::max(AFrom, 0), last); i < last && result == 0; i = FList.NextUsed(i + 1, last))
        result = ApplyFunction(i, FList[i].get());
    return result;
}

void TGxObjectList::Clear()
{
    Delete(0, Count());
}

void TGxObjectList::Renumerate(int, int) {}

void TGxObjectList::DestroyItem(std::unique_ptr<TGxObject>) {}

TGxListSList::TGxListSList(TGxObjectListClass AClass, bool)
    : FListClass(std::move(AClass))
{
}

TGxObjectList *TGxListSList::Ensure(int AIndex)
{
    // An object of another type at AIndex counts as absent and is replaced.
    if (auto *list = dynamic_cast<TGxObjectList *>(GetItem(AIndex)))
        return list;
    std::unique_ptr<TGxObjectList> created = CreateList();
    // Taken before the move below, which leaves created null.
    TGxObjectList *list = created.get();
    SetItem(AIndex, std::move(created));
    Renumerate(AIndex, AIndex);
    ListCreated(list, AIndex);
    return list;
}

void TGxListSList::ListCreated(TGxObjectList *, int) {}

std::unique_ptr<TGxObjectList> TGxListSList::CreateList()
{
    return FListClass ? FListClass() : std::make_unique<TGxObjectList>();
}

QString TGxStringSList::GetString(int Index) const
{
    const auto *holder = dynamic_cast<const TStrItem *>(GetItem(Index));
    return holder ? holder->FString : QString();
}

void TGxStringSList::SetString(int Index, const QString &Text)
{
    // A holder already in place is reused, so replacing a text does not go through DestroyItem.
    if (auto *holder = dynamic_cast<TStrItem *>(GetItem(Index)))
        holder->FString = Text;
    else
        SetItem(Index, std::make_unique<TStrItem>(Text));
}
