#include "SheetRegistration.h"

#include "CellClassManager.h"
#include "GqCells.h"
#include "GqEdits.h"
#include "GxCellEditor.h"
#include "GxGridClassRegistry.h"
#include "GxImageCell.h"
#include "GxMultiColumnCell.h"
#include "GxTreeCell.h"
#include "GxTreeGrid.h"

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
    RegisterCellClass(TGxTreeCell::Class());
    RegisterGridClass(QStringLiteral("TGxTreeGrid"), [](QWidget *AParent) { return std::make_unique<TGxTreeGrid>(AParent); });
    RegisterGridClass(QStringLiteral("TVornTreeGrid"), [](QWidget *AParent) { return std::make_unique<TVornTreeGrid>(AParent); });
}
