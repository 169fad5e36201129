#pragma once
// How many cells a grid has created: tests of cells made on demand count them.

#include "Cells.h"
#include "GxCustomGrid.h"

#include <cstdint>

inline std::int32_t GxCreatedCellCount(const TGxCustomGrid &AGrid)
{
    std::int32_t count = 0;
    AGrid.CellStorage().ForAll([&count](int, TGxObject *ARow) {
        static_cast<TGqGridRow *>(ARow)->ForAll([&count](int, TGxObject *) { return ++count, 0; });
        return 0;
    });
    return count;
}
