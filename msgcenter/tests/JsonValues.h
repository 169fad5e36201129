#pragma once
// Typed values from JSON texts, for tests that know their texts are well formed.

#include "spJsonObject.h"

inline TspRef<IDataObject> Obj(const QString &AJson)
{
    return TspJsonObject::ParseJsonStr(AJson)->AsObject();
}

inline TspRef<IDataArray> Ary(const QString &AJson)
{
    return TspJsonObject::ParseJsonStr(AJson)->AsArray();
}
