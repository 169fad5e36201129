/*
 * Copies paging records and reads server answers through the inherited reader, setting
 * IsUseRowIndex last so that its own key decides the flag.
 */
#include "OrviPageInfo.h"

void TOrviPageInfo::Assign(const TOrviPageInfo &APageInfo)
{
    PageIndex = APageInfo.PageIndex;
    PageCount = APageInfo.PageCount;
    PageSize = APageInfo.PageSize;
    Total = APageInfo.Total;
    IsUseRowIndex = APageInfo.IsUseRowIndex;
}

void TOrviPageInfo::ReadFromJson(const plat::JsonPtr &APageInfoJo)
{
    IsUseRowIndex = true;
    if (!APageInfoJo)
        return;
    ReadJson(APageInfoJo);
    IsUseRowIndex = APageInfoJo->GetBoolean(QStringLiteral("isUseRowIndex"));
}
