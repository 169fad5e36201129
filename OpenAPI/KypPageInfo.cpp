#include "KypPageInfo.h"

void TKypPageInfo::Clear()
{
    PageIndex = 0;
    PageCount = 1;
    PageSize = 50;
    Total = 1;
}

void TKypPageInfo::AssignKeyInfo(const TKypPageInfo &APageInfo)
{
    PageCount = APageInfo.PageCount;
    Total = APageInfo.Total;
}

void TKypPageInfo::ReadJson(const plat::JsonPtr &APageInfoJo)
{
    if (!APageInfoJo)
        return;
    PageIndex = int(APageInfoJo->GetInteger(QStringLiteral("pageIndex")));
    PageCount = int(APageInfoJo->GetInteger(QStringLiteral("pageCount")));
    PageSize = int(APageInfoJo->GetInteger(QStringLiteral("pageSize")));
    Total = int(APageInfoJo->GetInteger(QStringLiteral("total")));
}

plat::JsonPtr TKypPageInfo::SaveToJson() const
{
    plat::JsonPtr json = plat::TJsonNode::Object();
    json->SetInteger(QStringLiteral("pageIndex"), PageIndex);
    json->SetInteger(QStringLiteral("rowIndex"), RowIndex);
    json->SetInteger(QStringLiteral("pageCount"), PageCount);
    json->SetInteger(QStringLiteral("pageSize"), PageSize);
    json->SetInteger(QStringLiteral("total"), Total);
    json->SetBoolean(QStringLiteral("isUseRowIndex"), IsUseRowIndex);
    return json;
}
