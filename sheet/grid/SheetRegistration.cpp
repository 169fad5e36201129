#include "SheetRegistration.h"

#include "CellClassManager.h"
#include "GqCells.h"

void RegisterSheetClasses()
{
    RegisterCellClass(TGqComboCell::Class());
    RegisterCellClass(TGqProFixedCell::Class());
    RegisterCellClass(TGqCheckBoxCell::Class());
    RegisterCellClass(TGqFixedCellXP::Class());
}
