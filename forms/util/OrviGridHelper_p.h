#pragma once
// Small cell tests the grid utilities and the grid XML share.

#include "GxCell.h"
#include "GxCustomGrid.h"

// Not merged, or the main cell of its region.
inline bool IsOwnMainCell(const TGxCell &ACell)
{
    return !ACell.Union() || ACell.Grid().IsUnionMainCell(ACell);
}
