// The row and column commands of the design view. With a title editor open
// they work on its title rows and columns, and the editor asks the command
// facade to move the table maps along; else the facade changes the active
// grid as one undoable step.

#include "TemplateDesignView.h"

#include "FixedRowColDesigner.h"
#include "GxCustomDataGrid.h"
#include "OrviUserTemplateCommandHelper.h"

#include <QtGui/QAction>

void TTemplateDesignView::BuildRowColCommands()
{
    const auto on = [this](QAction *AAction, auto ACommand) { connect(AAction, &QAction::triggered, this, ACommand); };
    on(btnInserToptRow, [this] { InsertRow(true); });
    on(btnInsertBomRow, [this] { InsertRow(false); });
    on(btnInsertLeftCol, [this] { InsertCol(false); });
    on(btnInsertRightCol, [this] { InsertCol(true); });
    on(btnDelRow, [this] { DeleteRowOrCol(Qt::Vertical); });
    on(btnDelCol, [this] { DeleteRowOrCol(Qt::Horizontal); });
    on(btnDelBottomAllRow, [this] { DeleteAllBeyond(Qt::Vertical); });
    on(btnDelRightAllCol, [this] { DeleteAllBeyond(Qt::Horizontal); });
    on(btnDelField, [this] {
        if (!FActiveGrid)
            return;
        StopFormEdit();
        FTemplateCommandHelper->DelField(FActiveGrid);
    });
}

void TTemplateDesignView::InsertRow(bool AIsUp)
{
    if (FGridTitleEditor)
        return FGridTitleEditor->InsertRow(AIsUp, [this](TGxCustomDataGrid &AGrid, std::int32_t APos) {
            FTemplateCommandHelper->AdjustTableMapWhenInsertRow(&AGrid, APos);
        });
    if (TGxCustomDataGrid *grid = RequireActiveGrid())
        FTemplateCommandHelper->InsertRow(grid, AIsUp);
}

void TTemplateDesignView::InsertCol(bool AIsRight)
{
    if (FGridTitleEditor)
        return FGridTitleEditor->InsertCol(!AIsRight, [this](TGxCustomDataGrid &AGrid, std::int32_t APos) {
            FTemplateCommandHelper->AdjustTableMapWhenInsertCol(&AGrid, APos);
        });
    if (TGxCustomDataGrid *grid = RequireActiveGrid())
        FTemplateCommandHelper->InsertCol(grid, AIsRight);
}

void TTemplateDesignView::DeleteRowOrCol(Qt::Orientation AWhich)
{
    const bool rows = AWhich == Qt::Vertical;
    if (FGridTitleEditor) {
        if (rows)
            return FGridTitleEditor->DeleRow([this](TGxCustomDataGrid &AGrid, std::int32_t APos) {
                FTemplateCommandHelper->AdjustTableMapWhenDeleRow(&AGrid, APos);
            });
        return FGridTitleEditor->DeleCol([this](TGxCustomDataGrid &AGrid, std::int32_t APos) {
            FTemplateCommandHelper->AdjustTableMapWhenDeleCol(&AGrid, APos);
        });
    }
    TGxCustomDataGrid *grid = RequireActiveGrid();
    if (grid && rows)
        FTemplateCommandHelper->DelRow(grid);
    else if (grid)
        FTemplateCommandHelper->DelCol(grid);
}

// Every row below (column right of) the selection; not with a title editor.
void TTemplateDesignView::DeleteAllBeyond(Qt::Orientation AWhich)
{
    TGxCustomDataGrid *grid = RequireActiveGrid();
    if (!grid || FGridTitleEditor)
        return;
    if (AWhich == Qt::Vertical)
        FTemplateCommandHelper->DelBottomAllRow(grid);
    else
        FTemplateCommandHelper->DelRightAllCol(grid);
}
