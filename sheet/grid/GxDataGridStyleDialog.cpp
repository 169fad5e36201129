// The data grid's way into the format-cells dialog.

#include "GxCustomDataGrid.h"
#include "GxGridStyleDialog.h"

bool TGxCustomDataGrid::ShowCellStyleDialog() { return TGxGridStyleDialog::Execute(*this); }

// The caller's own variable is passed on here, while the overload with a page set works on a copy,
// so the caller's page stays untouched.
bool TGxCustomDataGrid::ShowCellStyleDialog(TGxCellStylePageIndex &ADefaultPage)
{
    return TGxGridStyleDialog::Execute(*this, ADefaultPage);
}

bool TGxCustomDataGrid::ShowCellStyleDialog(TGxCellStyleDialogPages APages, TGxCellStylePageIndex ADefaultPage)
{
    return TGxGridStyleDialog::Execute(*this, APages, ADefaultPage);
}
