#include "SheetRegistration.h"

#include "CellClassManager.h"
#include "GqCells.h"
#include "GqEdits.h"
#include "GxCellEditor.h"

void RegisterSheetClasses()
{
    RegisterCellClass(TGqComboCell::Class());
    RegisterCellClass(TGqProFixedCell::Class());
    RegisterCellClass(TGqCheckBoxCell::Class());
    RegisterCellClass(TGqFixedCellXP::Class());
    RegisterEditorClass(TGqComboBox::Class());
}
