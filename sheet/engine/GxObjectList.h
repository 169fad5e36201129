#pragma once

#include "GxObject.h"
#include "GxObjectSlots.h"

#include <QtCore/QString>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

// A dense list of owned objects that may hold empty (nil) slots and grows on
// demand: storing at an index beyond the end pads with nil slots. The grid's
// row and column lists derive from it. A list of up to two slots holds them
// in place, a longer one in a block from the small-object pools (see
// TGxObjectSlots): a long sheet has a list for each of up to millions of
// rows. Not thread-safe.
class TGxObjectList : public TGxObject
{
public:
    using TApplyFunction = std::function<int(int AIndex, TGxObject *AItem)>;

    TGxObjectList();
    ~TGxObjectList() override;
    TGxObjectList(const TGxObjectList &) = delete;
    TGxObjectList &operator=(const TGxObjectList &) = delete;

    // nil when Index is out of range.
    TGxObject *GetItem(int Index) const;
    // Stores Obj and destroys the object it replaces.
    void SetItem(int Index, std::unique_ptr<TGxObject> Obj);
    // Stores ANewObj and hands the old object back; a nil ANewObj beyond the
    // end changes nothing.
    std::unique_ptr<TGxObject> Replace(int Index, std::unique_ptr<TGxObject> ANewObj);

    void Insert(int AIndex, int ACount);
    void Insert(int Index, std::unique_ptr<TGxObject> Item);
    void Delete(int AIndex, int ACount);
    void Modify(int AIndex, int ACount);
    void Move(int CurIndex, int NewIndex);
    void Exchange(int Index1, int Index2);
    // Calls ApplyFunction for every object in index order until one returns
    // non-zero; returns the last result.
    int ForAll(const TApplyFunction &ApplyFunction) const;
    // The same over the slots AFrom .. ATo - 1 only.
    int ForRange(int AFrom, int ATo, const TApplyFunction &ApplyFunction) const;
    virtual void Clear();

    int Count() const { return FList.Count(); }
    int HighBound() const { return Count() - 1; }
    int Capacity() const { return FList.Capacity(); }
    void Reserve(int ACapacity) { FList.Reserve(ACapacity); }

protected:
    // The slots from AFrom to ATo changed their index.
    virtual void Renumerate(int AFrom, int ATo);
    // Receives every object the list gives up; by default it is freed.
    virtual void DestroyItem(std::unique_ptr<TGxObject> AItem);

private:
    void PadTo(int ACount);

    TGxObjectSlots FList;
};

using TGxObjectListClass = std::function<std::unique_ptr<TGxObjectList>()>;

// A list of lists (the grid's cells by row), created on demand by Ensure.
class TGxListSList : public TGxObjectList
{
public:
    // ALarge is accepted for the callers that pass it and not used.
    explicit TGxListSList(TGxObjectListClass AClass = {}, bool ALarge = false);

    // The list at AIndex, created when absent.
    TGxObjectList *Ensure(int AIndex);

protected:
    virtual void ListCreated(TGxObjectList *AList, int AIndex);
    virtual std::unique_ptr<TGxObjectList> CreateList();

private:
    TGxObjectListClass FListClass;
};

// A list of texts; an absent index reads as the empty text.
class TGxStringSList : public TGxObjectList
{
public:
    QString GetString(int Index) const;
    void SetString(int Index, const QString &Text);
};
