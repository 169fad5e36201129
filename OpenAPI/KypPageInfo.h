#pragma once
// The page of a list request: which page, how large, and what the server
// reported (page count, total).

#include <JsonNode.h>

#include <cstdint>

class TKypPageInfo
{
public:
    // Back to page index 0, page count 1, page size 50 and total 1; the row
    // index settings stay.
    void Clear();
    // Takes page count and total only.
    void AssignKeyInfo(const TKypPageInfo &APageInfo);
    // "pageIndex", "pageCount", "pageSize", "total"; a missing member reads 0.
    void ReadJson(const plat::JsonPtr &APageInfoJo);
    plat::JsonPtr SaveToJson() const;

    int PageCount = 1;
    int PageIndex = 0;
    int PageSize = 50;
    int Total = 1;
    bool IsUseRowIndex = false;
    int RowIndex = 0;
};
