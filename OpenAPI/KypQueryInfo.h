#pragma once
// What a list request asks for: a page or a continuation bookmark, field
// filters, named parameters and sort orders. Asking for the page switches
// bookmark use off; setting a bookmark switches it on.

#include "KypFilter.h"
#include "KypPageInfo.h"
#include "KypPersistent.h"
#include "KypQueryParam.h"
#include "KypSortInfo.h"

#include <memory>

class TKypQueryInfo : public TKypPersistent
{
public:
    explicit TKypQueryInfo(bool AIsUseBookmark = false);

    bool UseBookmark() const { return FUseBookmark; }
    // Created when missing; switches bookmark use off.
    TKypPageInfo &GetPageInfo();
    TFilterManager &GetFilter() { return *FFilter; }
    TKypQueryParamManager &GetParamList();
    TKypSortInfoManager &GetSortInfoManager();
    const QString &GetBookmark() const { return FBookmark; }
    void SetBookmark(const QString &AValue);

    // {"bookmark" or "pageInfo", "filter", "paramList" and "sortList" when
    // they exist}.
    plat::JsonPtr SaveToJson() const override;

private:
    std::unique_ptr<TKypPageInfo> FPageInfo;
    std::unique_ptr<TFilterManager> FFilter;
    std::unique_ptr<TKypQueryParamManager> FParamList;
    std::unique_ptr<TKypSortInfoManager> FSortInfoManager;
    bool FUseBookmark = false;
    QString FBookmark;
};
