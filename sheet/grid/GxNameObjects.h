#pragma once
// Named objects of a grid, owned by the map: names compare ignoring case,
// kept in the order they were first added.

#include "GxObject.h"

#include <QtCore/QHash>
#include <QtCore/QString>

#include <memory>
#include <vector>

class TGxNameObjects
{
public:
    TGxNameObjects();
    ~TGxNameObjects();
    TGxNameObjects(const TGxNameObjects &) = delete;
    TGxNameObjects &operator=(const TGxNameObjects &) = delete;

    // A known name keeps its place and spelling; its old object is freed.
    void Add(const QString &AName, std::unique_ptr<TGxObject> AObject);
    // Nil when the name is unknown.
    TGxObject *Find(const QString &AName) const;
    void Clear();
    std::size_t Count() const { return FItems.size(); }

private:
    struct TItem
    {
        QString Name;
        std::unique_ptr<TGxObject> Object;
    };

    std::vector<TItem> FItems;
    QHash<QString, std::size_t> FIndex; // case-folded name to item
};
