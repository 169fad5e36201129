#include "SheetRegistration.h"

#include "CellClassManager.h"
#include "GqCells.h"
#include "GqEdits.h"
#include "GxCellEditor.h"
#include "GxImageCell.h"
#include "GxMultiColumnCell.h"

void RegisterSheetClasses()
{
    RegisterCellClass(TGxRadioBoxCell::Class());
    RegisterCellClass(TGxMultiCheckBoxCell::Class());
    RegisterCellClass(TGxImageCell::Class());
    RegisterCellClass(TGqComboCell::Class());
    RegisterCellClass(TGqProFixedCell::Class());
    RegisterCellClass(TGqCheckBoxCell::Class());
    RegisterCellClass(TGqFixedCellXP::Class());
    RegisterEditorClass(TGqComboBox::Class());
}
