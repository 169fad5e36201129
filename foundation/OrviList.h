#pragma once
// The client's typed list of objects. An owning list frees what it deletes,
// clears or holds at its end (Extract hands an object over without freeing
// it); a list that does not own its objects only forgets them. Subclasses
// hear of every object added, extracted or deleted through Notify, called
// after the list has changed.
//
// Layout: a vector of pointers in list order, so access by index is O(1) and
// IndexOf a scan.

#include "Exception.h"

#include <memory>
#include <utility>
#include <vector>

enum class TOrviListNotification { lnAdded, lnExtracted, lnDeleted };

// The list operations that other objects see.
template <class T>
class IOrviList
{
public:
    virtual ~IOrviList() = default;
    virtual T *GetItem(int AIndex) const = 0;
    virtual int GetCount() const = 0;
    virtual int Add(T *AItem) = 0;
    virtual void Insert(int AIndex, T *AItem) = 0;
    virtual void Clear() = 0;
    virtual int IndexOf(const T *AItem) const = 0;
    // The former index, -1 when the item is not in the list.
    virtual int Remove(const T *AItem) = 0;
    virtual void Delete(int AIndex) = 0;
    virtual void Move(int ACurIndex, int ANewIndex) = 0;
};

template <class T>
class TOrviList : public IOrviList<T>
{
public:
    enum class TOwnership { Own, Borrow };

    explicit TOrviList(TOwnership AOwnership = TOwnership::Own) : FOwnsObjects(AOwnership == TOwnership::Own) {}
    ~TOrviList() override
    {
        for (T *item : std::exchange(FItems, {}))
            Release(item);
    }
    TOrviList(const TOrviList &) = delete;
    TOrviList &operator=(const TOrviList &) = delete;

    bool OwnsObjects() const { return FOwnsObjects; }
    void SetOwnsObjects(bool AValue) { FOwnsObjects = AValue; }

    int Count() const { return int(FItems.size()); }
    T *Items(int AIndex) const { return FItems[CheckedIndex(AIndex, FItems.size())]; }
    T *First() const { return Items(0); }
    T *Last() const { return Items(Count() - 1); }
    auto begin() const { return FItems.begin(); }
    auto end() const { return FItems.end(); }

    T *GetItem(int AIndex) const override { return Items(AIndex); }
    int GetCount() const override { return Count(); }
    int Add(T *AItem) override
    {
        FItems.push_back(AItem);
        Notify(AItem, TOrviListNotification::lnAdded);
        return Count() - 1;
    }
    // Adds an object the list takes over.
    T *Add(std::unique_ptr<T> AItem)
    {
        T *item = AItem.release();
        Add(item);
        return item;
    }
    void Insert(int AIndex, T *AItem) override
    {
        FItems.insert(FItems.begin() + std::ptrdiff_t(CheckedIndex(AIndex, FItems.size() + 1)), AItem);
        Notify(AItem, TOrviListNotification::lnAdded);
    }
    void Clear() override
    {
        while (!FItems.empty())
            Delete(Count() - 1);
    }
    int IndexOf(const T *AItem) const override
    {
        for (std::size_t i = 0; i < FItems.size(); ++i)
            if (FItems[i] == AItem)
                return int(i);
        return -1;
    }
    int Remove(const T *AItem) override
    {
        const int index = IndexOf(AItem);
        if (index >= 0)
            Delete(index);
        return index;
    }
    void Delete(int AIndex) override
    {
        T *item = FItems[CheckedIndex(AIndex, FItems.size())];
        FItems.erase(FItems.begin() + AIndex);
        Notify(item, TOrviListNotification::lnDeleted);
        Release(item);
    }
    // Takes the item out without freeing it; null when it is not listed.
    std::unique_ptr<T> Extract(T *AItem)
    {
        const int index = IndexOf(AItem);
        if (index < 0)
            return nullptr;
        FItems.erase(FItems.begin() + index);
        Notify(AItem, TOrviListNotification::lnExtracted);
        return std::unique_ptr<T>(AItem);
    }
    void Move(int ACurIndex, int ANewIndex) override
    {
        T *item = FItems[CheckedIndex(ACurIndex, FItems.size())];
        CheckedIndex(ANewIndex, FItems.size());
        FItems.erase(FItems.begin() + ACurIndex);
        FItems.insert(FItems.begin() + ANewIndex, item);
    }

protected:
    virtual void Notify(T *AItem, TOrviListNotification AAction)
    {
        (void)AItem;
        (void)AAction;
    }

private:
    static std::size_t CheckedIndex(int AIndex, std::size_t ALimit)
    {
        if (AIndex < 0 || std::size_t(AIndex) >= ALimit)
            throw EListError(AIndex);
        return std::size_t(AIndex);
    }
    void Release(T *AItem) const
    {
        if (FOwnsObjects)
            delete AItem;
    }

    std::vector<T *> FItems;
    bool FOwnsObjects;
};
