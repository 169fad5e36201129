#pragma once
// A column of a list-select result's table map: a data field that may take
// part in fuzzy search ("isSupportFuzzySearch", after the field map's keys).

#include "OrviFieldMap.h"

class TOrviListSelectFieldMap : public TOrviDataFieldMap
{
public:
    bool IsSupportFuzzySearch = false;

    void ReadFromJson(const plat::JsonPtr &AJson, bool IsIncludeControlConfig, bool IsIncludeServerConfig) override;
    plat::JsonPtr SaveToJson(bool IsIncludeInnerID, bool IsIncludeControlConfig,
                             bool IsIncludeServerConfig) const override;
    using TOrviDataFieldMap::ReadFromJson;
    using TOrviDataFieldMap::SaveToJson;

protected:
    std::unique_ptr<TOrviFieldMap> NewInstance() const override { return std::make_unique<TOrviListSelectFieldMap>(); }
};
