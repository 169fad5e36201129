#pragma once
// Whether other developers may change a template ("允许其他开发者修改"),
// stored as {"designByTeamWork": flag} under "teamwork".

#include "JsonNode.h"

class TOrviTeamWork
{
public:
    bool DesignByTeamWork = false;

    void Clear() { DesignByTeamWork = false; }
    // Anything but an object reads as false.
    void ReadFromJson(const plat::JsonPtr &ATeamWorkJo)
    {
        DesignByTeamWork = ATeamWorkJo && ATeamWorkJo->IsKind(plat::TJsonKind::Object) &&
                           ATeamWorkJo->GetBoolean(QStringLiteral("designByTeamWork"));
    }
    plat::JsonPtr SaveToJson() const
    {
        plat::JsonPtr result = plat::TJsonNode::Object();
        result->SetBoolean(QStringLiteral("designByTeamWork"), DesignByTeamWork);
        return result;
    }
};
