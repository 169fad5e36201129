#pragma once
// The paging record of a list request: which page (or from which row) the
// client asks for, and how many pages and rows the server reported.
// JSON: {"pageIndex", "rowIndex", "pageCount", "pageSize", "total", "isUseRowIndex"}.

#include "JsonNode.h"

class TOrviPageInfo
{
public:
    int PageCount = 1;
    int PageIndex = 0;
    int PageSize = 50;
    int Total = 1;
    bool IsUseRowIndex = false;
    int RowIndex = 0;

    // Index 0, count 1, size 50, total 1; the row index and its flag stay.
    void Clear();
    // Everything but the row index.
    void Assign(const TOrviPageInfo &APageInfo);
    // The server's answer: page count and total.
    void AssignKeyInfo(const TOrviPageInfo &APageInfo);
    // An answer of the server: IsUseRowIndex becomes true first; without an
    // object that is all. "rowIndex" is not read; absent keys read 0 (false).
    void ReadFromJson(const plat::JsonPtr &APageInfoJo);
    plat::JsonPtr SaveToJson() const;
};
