/*
 * Registers the class before fetching the cell, because registering replaces the object at that
 * position.
 */
#include "OrviCellHelper.h"

#include "CellClassManager.h"
#include "GxCustomGrid.h"

TGxCell &GxReplaceCell(TGxCustomGrid &AGrid, std::int32_t ACol, std::int32_t ARow, const TGxCellClass &AClass)
{
    AGrid.CellClass().SetCellClass(ACol, ARow, AClass);
    return AGrid.GetCells(ACol, ARow);
}
