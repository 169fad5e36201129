/*
 * Extends the base field map's JSON reading and writing with one extra flag, running the base
 * class first in both directions.
 */
#include "OrviListSelectFieldMap.h"

void TOrviListSelectFieldMap::ReadFromJson(const plat::JsonPtr &AJson, bool IsIncludeControlConfig,
                                           bool IsIncludeServerConfig)
{
    TOrviDataFieldMap::ReadFromJson(AJson, IsIncludeControlConfig, IsIncludeServerConfig);
    // A null AJson gives false, so an object read a second time does not keep an earlier true.
    IsSupportFuzzySearch = AJson && AJson->GetBoolean(QStringLiteral("isSupportFuzzySearch"));
}

plat::JsonPtr TOrviListSelectFieldMap::SaveToJson(bool IsIncludeInnerID, bool IsIncludeControlConfig,
                                                  bool IsIncludeServerConfig) const
{
    plat::JsonPtr result = TOrviDataFieldMap::SaveToJson(IsIncludeInnerID, IsIncludeControlConfig, IsIncludeServerConfig);
    result->SetBoolean(QStringLiteral("isSupportFuzzySearch"), IsSupportFuzzySearch);
    return result;
}
