#pragma once
// One piece of a printed page: ColCount x RowCount grid cells from
// (GridCol, GridRow), placed from page column PageCol and page row PageRow.

#include <cstdint>

struct TGxPrintRangeData
{
    std::int32_t PageCol = 0; // the first entries of ColSizes and RowSizes used
    std::int32_t PageRow = 0;
    std::int32_t ColCount = 0;
    std::int32_t RowCount = 0;
    std::int32_t GridCol = 0; // the grid column and row printed at PageCol, PageRow
    std::int32_t GridRow = 0;
};
