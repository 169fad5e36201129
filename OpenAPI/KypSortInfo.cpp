#include "KypSortInfo.h"

TKypSortInfo &TKypSortInfoManager::Add(const QString &AField, bool IsDesc)
{
    return FFilterList.emplace_back(TKypSortInfo{AField, IsDesc});
}

plat::JsonPtr TKypSortInfoManager::SaveToJson() const
{
    plat::JsonPtr json = plat::TJsonNode::Array();
    for (const TKypSortInfo &sort : FFilterList) {
        plat::JsonPtr element = plat::TJsonNode::Object();
        element->SetString(QStringLiteral("field"), sort.Field);
        element->SetBoolean(QStringLiteral("isDesc"), sort.IsDesc);
        json->Append(element);
    }
    return json;
}
