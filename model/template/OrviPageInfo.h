#pragma once
// The paging record of a list request: which page (or from which row) the
// client asks for, and how many pages and rows the server reported.
// JSON: {"pageIndex", "rowIndex", "pageCount", "pageSize", "total", "isUseRowIndex"}.
// The fields, their defaults and the JSON written are the open-API page's;
// the client reads an answer its own way.

#include "JsonNode.h"
#include "KypPageInfo.h"

class TOrviPageInfo : public TKypPageInfo
{
public:
    // Everything but the row index.
    void Assign(const TOrviPageInfo &APageInfo);
    // An answer of the server: IsUseRowIndex becomes true first; without an
    // object that is all. "rowIndex" is not read; absent keys read 0 (false).
    void ReadFromJson(const plat::JsonPtr &APageInfoJo);
};
