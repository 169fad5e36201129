#pragma once
// The control bases' tables of named properties, each entry a Name, a Get
// and a Set (null for a property that is only read): the lookup by exact
// name and the reads and writes through it.

#include "OrviVariant.h"

#include <QtCore/QString>

#include <vector>

namespace OrviPropertyTable {

template <class TEntry>
const TEntry *Find(const std::vector<TEntry> &ATable, const QString &AName)
{
    for (const TEntry &entry : ATable)
        if (AName == entry.Name)
            return &entry;
    return nullptr;
}

// AObject's value of the property of AEntry; none without an entry.
template <class TEntry, class TObject>
TOrviVariant Value(const TEntry *AEntry, TObject &AObject)
{
    return AEntry ? AEntry->Get(AObject) : TOrviVariant();
}

// Nothing without an entry or for a property that is only read.
template <class TEntry, class TObject>
void SetValue(const TEntry *AEntry, TObject &AObject, const TOrviVariant &AValue)
{
    if (AEntry && AEntry->Set)
        AEntry->Set(AObject, AValue);
}

} // namespace OrviPropertyTable
