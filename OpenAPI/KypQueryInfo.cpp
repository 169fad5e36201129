#include "KypQueryInfo.h"

TKypQueryInfo::TKypQueryInfo(bool AIsUseBookmark)
    : FFilter(std::make_unique<TFilterManager>()), FUseBookmark(AIsUseBookmark)
{
    if (!AIsUseBookmark)
        FPageInfo = std::make_unique<TKypPageInfo>();
}

TKypPageInfo &TKypQueryInfo::GetPageInfo()
{
    if (!FPageInfo)
        FPageInfo = std::make_unique<TKypPageInfo>();
    FUseBookmark = false;
    return *FPageInfo;
}

TKypQueryParamManager &TKypQueryInfo::GetParamList()
{
    if (!FParamList)
        FParamList = std::make_unique<TKypQueryParamManager>();
    return *FParamList;
}

TKypSortInfoManager &TKypQueryInfo::GetSortInfoManager()
{
    if (!FSortInfoManager)
        FSortInfoManager = std::make_unique<TKypSortInfoManager>();
    return *FSortInfoManager;
}

void TKypQueryInfo::SetBookmark(const QString &AValue)
{
    FBookmark = AValue;
    FUseBookmark = true;
}

plat::JsonPtr TKypQueryInfo::SaveToJson() const
{
    plat::JsonPtr json = plat::TJsonNode::Object();
    if (FUseBookmark) {
        json->SetString(QStringLiteral("bookmark"), FBookmark);
    } else {
        // Without bookmark use the page information always exists.
        json->Set(QStringLiteral("pageInfo"), FPageInfo->SaveToJson());
    }
    json->Set(QStringLiteral("filter"), FFilter->SaveToJson());
    if (FParamList)
        json->Set(QStringLiteral("paramList"), FParamList->SaveToJson());
    if (FSortInfoManager)
        json->Set(QStringLiteral("sortList"), FSortInfoManager->SaveToJson());
    return json;
}
