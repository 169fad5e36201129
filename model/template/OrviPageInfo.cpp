#include "OrviPageInfo.h"

void TOrviPageInfo::Clear()
{
    PageIndex = 0;
    PageCount = 1;
    PageSize = 50;
    Total = 1;
}

void TOrviPageInfo::Assign(const TOrviPageInfo &APageInfo)
{
    PageIndex = APageInfo.PageIndex;
    PageCount = APageInfo.PageCount;
    PageSize = APageInfo.PageSize;
    Total = APageInfo.Total;
    IsUseRowIndex = APageInfo.IsUseRowIndex;
}

void TOrviPageInfo::AssignKeyInfo(const TOrviPageInfo &APageInfo)
{
    PageCount = APageInfo.PageCount;
    Total = APageInfo.Total;
}

void TOrviPageInfo::ReadFromJson(const plat::JsonPtr &APageInfoJo)
{
    IsUseRowIndex = true;
    if (!APageInfoJo)
        return;
    PageIndex = int(APageInfoJo->GetInteger(QStringLiteral("pageIndex")));
    PageCount = int(APageInfoJo->GetInteger(QStringLiteral("pageCount")));
    PageSize = int(APageInfoJo->GetInteger(QStringLiteral("pageSize")));
    Total = int(APageInfoJo->GetInteger(QStringLiteral("total")));
    IsUseRowIndex = APageInfoJo->GetBoolean(QStringLiteral("isUseRowIndex"));
}

plat::JsonPtr TOrviPageInfo::SaveToJson() const
{
    plat::JsonPtr result = plat::TJsonNode::Object();
    result->SetInteger(QStringLiteral("pageIndex"), PageIndex);
    result->SetInteger(QStringLiteral("rowIndex"), RowIndex);
    result->SetInteger(QStringLiteral("pageCount"), PageCount);
    result->SetInteger(QStringLiteral("pageSize"), PageSize);
    result->SetInteger(QStringLiteral("total"), Total);
    result->SetBoolean(QStringLiteral("isUseRowIndex"), IsUseRowIndex);
    return result;
}
