#pragma once
// The JSON kind test that the formula readers share: a missing value is of
// no kind, so a reader can test what Get answered without a null check.

#include "JsonNode.h"

inline bool IsFormulaJsonKind(const plat::JsonPtr &AJson, plat::TJsonKind AKind)
{
    return AJson && AJson->IsKind(AKind);
}
