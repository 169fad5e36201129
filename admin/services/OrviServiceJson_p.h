#pragma once
// What the service beans share when they read their JSON.

#include <JsonNode.h>

// A bean reads only a JSON object; anything else leaves it as it was.
inline bool OrviIsDefineObject(const plat::JsonPtr &ADefineJo)
{
    return ADefineJo && ADefineJo->IsKind(plat::TJsonKind::Object);
}
