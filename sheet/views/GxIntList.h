#pragma once
// A list of 64-bit integers, each with an optional borrowed object pointer,
// kept in insertion order or sorted ascending, shaped like a string list:
// a duplicate policy for sorted lists, change events around every change
// and a small stream format (a 32-bit little-endian count, then each value
// as 8 little-endian bytes; objects are not stored). Items live in one
// contiguous array: indexed access is O(1), inserting and deleting move
// the tail, a sorted list finds by binary search. Main thread only.

#include "Exception.h"

#include <QtCore/QString>

#include <cstdint>
#include <functional>
#include <vector>

class QIODevice;

// A list operation with a bad index, a refused duplicate or an insert into
// a sorted list.
class EStringListError : public Exception
{
public:
    using Exception::Exception;
};

enum TDuplicates : std::uint8_t { dupIgnore, dupAccept, dupError };

class TGxIntList
{
public:
    using TNotifyEvent = std::function<void(TGxIntList *ASender)>;
    // Negative, 0 or positive, as the item at AIndex1 sorts before, with or
    // after the one at AIndex2.
    using TIntListSortCompare = std::function<int(TGxIntList &AList, int AIndex1, int AIndex2)>;

    TGxIntList() = default;
    TGxIntList(const TGxIntList &) = delete;
    TGxIntList &operator=(const TGxIntList &) = delete;
    virtual ~TGxIntList();

    int Count() const { return int(FList.size()); }
    TDuplicates Duplicates() const { return FDuplicates; }
    void SetDuplicates(TDuplicates AValue) { FDuplicates = AValue; }
    bool Sorted() const { return FSorted; }
    // Switching sorting on sorts the items first; switching it off keeps
    // their order.
    void SetSorted(bool AValue);
    TNotifyEvent OnChange;
    TNotifyEvent OnChanging;

    // Items: a bad index raises "List index Error".
    std::int64_t Items(int AIndex) const;
    void *Objects(int AIndex) const;
    void SetObjects(int AIndex, void *AObject);

    // The index of the item, see the duplicate policy for sorted lists.
    int Add(std::int64_t S);
    virtual int AddObject(std::int64_t S, void *AObject);
    void Insert(int AIndex, std::int64_t S);
    void Delete(int AIndex);
    void Clear();
    void Exchange(int AIndex1, int AIndex2);
    // Binary search of a sorted list: AIndex is the first item not less
    // than S.
    virtual bool Find(std::int64_t S, int &AIndex) const;
    int IndexOf(std::int64_t S) const;
    bool Contains(std::int64_t S) const { return IndexOf(S) != -1; }
    virtual void Sort();
    virtual void CustomSort(const TIntListSortCompare &ACompare);
    // Clears, then adds every item of AIntList with its object, so this
    // list's sorting and duplicate policy apply.
    void Assign(const TGxIntList &AIntList);

    // A stream that ends early raises EReadError; the items read so far stay.
    virtual void LoadFromStream(QIODevice &AStream);
    void SaveToStream(QIODevice &AStream) const;
    virtual void LoadFromFile(const QString &AFileName);
    virtual void SaveToFile(const QString &AFileName) const;

    // Two process-wide scratch lists, each cleared whenever it is taken.
    static TGxIntList &GetTempGlobleList();
    static TGxIntList &GetTempGlobleList2();

protected:
    virtual void Changed();
    virtual void Changing();

private:
    struct TItem
    {
        std::int64_t Value = 0;
        void *Object = nullptr;
    };

    void CheckIndex(int AIndex) const;
    void InsertItem(int AIndex, std::int64_t S);

    int FUpDateCount = 0;
    std::vector<TItem> FList;
    bool FSorted = false;
    TDuplicates FDuplicates = dupIgnore;
};
