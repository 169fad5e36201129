/*
 * Stores owned objects in a list and finds them through a hash from case-folded name to list
 * position; positions stay valid because items are never removed singly.
 */
#include "GxNameObjects.h"

TGxNameObjects::TGxNameObjects() = default;

TGxNameObjects::~TGxNameObjects() = default;

void TGxNameObjects::Add(const QString &AName, std::unique_ptr<TGxObject> AObject)
{
    const QString key = AName.toCaseFolded();
    if (const auto found = FIndex.constFind(key); found != FIndex.constEnd()) {
        FItems[*found].Object = std::move(AObject);
        return;
    }
    // The size before the append is the new item's position.
    FIndex.insert(key, FItems.size());
    FItems.push_back({AName, std::move(AObject)});
}

TGxObject *TGxNameObjects::Find(const QString &AName) const
{
    const auto found = FIndex.constFind(AName.toCaseFolded());
    return found == FIndex.constEnd() ? nullptr : FItems[*found].Object.get();
}

void TGxNameObjects::Clear()
{
    FIndex.clear();
    FItems.clear();
}
