#pragma once
// An owning, ordered collection of print items (report titles, header and
// footer texts). Assign replaces the items by copies of another
// collection's, each made with the item's own Assign.

#include "Exception.h"

#include <memory>
#include <vector>

template <class TItem>
class TGxPrintCollection
{
public:
    TGxPrintCollection() = default;
    TGxPrintCollection(const TGxPrintCollection &) = delete;
    TGxPrintCollection &operator=(const TGxPrintCollection &) = delete;

    TItem &Add() { return *FItems.emplace_back(std::make_unique<TItem>()); }
    // Raises EListError for an index outside the collection.
    TItem &GetItem(int AIndex) const
    {
        if (AIndex < 0 || AIndex >= Count())
            throw EListError(AIndex);
        return *FItems[std::size_t(AIndex)];
    }
    int Count() const { return int(FItems.size()); }
    void Delete(int AIndex)
    {
        GetItem(AIndex);
        FItems.erase(FItems.begin() + AIndex);
    }
    void Clear() { FItems.clear(); }
    void Assign(const TGxPrintCollection &ASource)
    {
        if (&ASource == this)
            return;
        Clear();
        for (const auto &item : ASource.FItems)
            Add().Assign(*item);
    }

private:
    std::vector<std::unique_ptr<TItem>> FItems;
};
