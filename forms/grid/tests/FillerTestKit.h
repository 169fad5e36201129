#pragma once
// Table maps for the fillers' tests.

#include "OrviFieldMap.h"
#include "OrviTableMap.h"

namespace fillertest {

// A data field named and captioned AName, shown in grid column ACol.
inline TOrviFieldMap *AddField(TOrviTableMap &AMap, const char *AName, TOrviFieldType AType, int ACol)
{
    auto field = AMap.CreateDataField();
    field->SetName(QString::fromLatin1(AName));
    field->BareSetCaption(QString::fromLatin1(AName));
    field->SetFieldType(AType);
    field->Col = ACol;
    TOrviFieldMap *added = field.get();
    AMap.Add(std::move(field));
    return added;
}

} // namespace fillertest
