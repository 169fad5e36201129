#pragma once
// How the property grids show a property in grid cells: the kind of a value
// cell by property type, a value put into a cell, and a typed value read
// back. Shared by every grid that edits registered properties.

#include "GxCellTypes.h"
#include "OrviVariant.h"

class TGxCell;
class TGxCustomDataGrid;
class TOrviClassPty;

// A number cell for types 2 and 4, a check box for 3, a drop-down list for
// 5 and 6, a text cell for every other type.
TGxCellType PropertyCellKind(int APropertyType);
// Gives the value cell at (2, ARow) its kind (a button cell when the
// property has a dialog) with the property's default items for a list and
// the plain-text format for a text cell; answers the kind.
TGxCellType InitPropertyCellKind(TGxCustomDataGrid &AGrid, int ARow, const TOrviClassPty &APty, bool AHasDialog);
// Booleans as check marks, numbers as numbers, anything else as text.
void PutPropertyValue(TGxCell &ACell, const TOrviVariant &AValue);
// An empty cell is null.
TOrviVariant PropertyCellValue(const TGxCell &ACell);
