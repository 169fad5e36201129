#include "KypQueryParam.h"

plat::JsonPtr TKypQueryParamManager::SaveToJson() const
{
    plat::JsonPtr json = plat::TJsonNode::Array();
    for (int i = 0; i < Count(); ++i) {
        plat::JsonPtr element = plat::TJsonNode::Object();
        element->SetString(QStringLiteral("param"), Items(i).Name);
        element->SetString(QStringLiteral("value"), Items(i).Value);
        json->Append(element);
    }
    return json;
}
