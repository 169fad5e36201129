/*
 * Hands the cell, editor and grid classes to their registries, one call after another. Cell and
 * editor classes are passed as class objects, while a grid goes in as a name with a factory that
 * builds it for a given parent widget.
 */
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

namespace {

template <class TGrid>
void RegisterGridClassOf(const QString &AName)
{
    // The lambda captures nothing, as TGrid is fixed at compile time; the caller owns the new
    // grid.
    RegisterGridClass(AName, [](QWidget *AParent) { return std::make_unique<TGrid>(AParent); });
}

} // namespace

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
    RegisterGridClassOf<TGxTreeGrid>(QStringLiteral("TGxTreeGrid"));
    RegisterGridClassOf<TVornTreeGrid>(QStringLiteral("TVornTreeGrid"));
    RegisterGridClassOf<TGqGrid>(QStringLiteral("TGqGrid"));
    RegisterGridClassOf<TVornGrid>(QStringLiteral("TVornGrid"));
}
