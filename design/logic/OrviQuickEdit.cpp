/*
 * Collects the selected data rows of a grid, and runs the expression editor modally over one grid
 * column.
 */
#include "OrviQuickEdit_p.h"

#include "ExpressView.h"
#include "GxCell.h"
#include "GxCustomDataGrid.h"
#include "OrviExpressionQuick.h"
#include "OrviGridHelper.h"
#include "OrviModalForm.h"

#include <algorithm>

namespace OrviQuickEdit {

std::vector<std::int32_t> SelectedDataRows(TGxCustomDataGrid &AGrid)
{
    std::vector<std::int32_t> rows;
    TGridBaseImp::GetSelectRows(AGrid, rows, [](TGxCustomGrid &AOwner, std::int32_t ARow) {
        // Row indexes count the fixed rows first: with one fixed row and a RowCount of 5, rows 1
        // to 4 pass.
        return ARow >= AOwner.FixedRowCount() && ARow < AOwner.RowCount();
    });
    std::sort(rows.begin(), rows.end());
    return rows;
}

bool Run(TExpressView &AView, TGxCustomDataGrid &AGrid, std::int32_t AValueCol, std::int32_t ANameCol,
         const QString &ACaption)
{
    AView.SetCaption(ACaption);
    AView.SetExpressStr(AGrid.GetCells(AValueCol, AGrid.CurRow()).GetText());
    AView.SetExpressionType(etClientValue);
    // The editor gets the address of this local, which outlives the modal call and then tells
    // whether anything was written.
    TOrviGridExInfopressionQuick quick(AGrid, ANameCol, AValueCol);
    // The editor's quick mode stays set while it is shown modally.
    AView.QuickEdit(&quick);
    AView.hide();
    ShowModalForm(AView);
    return quick.HasChanged();
}

} // namespace OrviQuickEdit
