#pragma once
// The business definition of one drawn element of a process (an event, a
// user task, a sequence flow), keyed by the element's id, and the owning
// list that the rule keeps of each kind. Ids compare exactly; an id may
// occur twice, so each list says from which end it searches.

#include "JsonNode.h"

#include <QtCore/QString>

#include <algorithm>
#include <memory>
#include <vector>

class TOrviProcessBizDefineItem
{
public:
    virtual ~TOrviProcessBizDefineItem() = default;

    QString Caption;
    QString LinkItemId;
};

template <class T>
class TOrviProcessBizDefineList
{
public:
    int Count() const { return int(FItems.size()); }
    T &Items(int AIndex) const { return *FItems.at(AIndex); }
    void Clear() { FItems.clear(); }

    // The items in list order.
    plat::JsonPtr SaveToJson() const
    {
        plat::JsonPtr result = plat::TJsonNode::Array();
        for (const auto &item : FItems)
            result->Append(item->SaveToJson());
        return result;
    }

protected:
    // Clears, then one item per element in array order; anything but an
    // array reads as empty.
    void ReadItems(const plat::JsonPtr &AListJa)
    {
        Clear();
        if (!AListJa || !AListJa->IsKind(plat::TJsonKind::Array))
            return;
        for (const plat::JsonPtr &element : AListJa->Elements())
            Append(QString()).ReadFromJson(element);
    }

    T *FindFirst(const QString &AID) const
    {
        const auto found = std::find_if(FItems.begin(), FItems.end(), [&](const auto &AItem) { return AItem->LinkItemId == AID; });
        return found == FItems.end() ? nullptr : found->get();
    }
    T *FindLast(const QString &AID) const
    {
        const auto found = std::find_if(FItems.rbegin(), FItems.rend(), [&](const auto &AItem) { return AItem->LinkItemId == AID; });
        return found == FItems.rend() ? nullptr : found->get();
    }
    T &Append(const QString &AID)
    {
        FItems.push_back(std::make_unique<T>());
        FItems.back()->LinkItemId = AID;
        return *FItems.back();
    }
    // Takes the last item of that id out of the list; none when there is none.
    std::unique_ptr<T> TakeLast(const QString &AID)
    {
        const auto found = std::find_if(FItems.rbegin(), FItems.rend(), [&](const auto &AItem) { return AItem->LinkItemId == AID; });
        if (found == FItems.rend())
            return nullptr;
        std::unique_ptr<T> result = std::move(*found);
        FItems.erase(std::next(found).base());
        return result;
    }

    std::vector<std::unique_ptr<T>> FItems;
};
