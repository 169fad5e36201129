/*
 * Carries out the grid display commands: a run looks the grid's sheet info up by the stored name
 * and hands info and grid to the command's Apply. The colour commands read the old colour from the
 * grid while being constructed, so they must be made before the colour is changed.
 */
#include "OrviGridCommand.h"

#include "DockSheetUnitView.h"
#include "GxCustomDataGrid.h"
#include "GxGridStyle.h"
#include "OrviGridHelper.h"
#include "OrviSheetInfo.h"

TOrviGridCommand::TOrviGridCommand(TOrviSheetInfoList *ASheetInfoList, const TGxCustomDataGrid &AGrid)
    : FGridName(AGrid.objectName()), FSheetInfoList(ASheetInfoList)
{
}

void TOrviGridCommand::Run(TStep AStep)
{
    // The cast also gives null for an entry of another kind; the run then ends silently, as it
    // does without a list or a grid.
    auto *info = FSheetInfoList ? dynamic_cast<TOrviGridExInfo *>(FSheetInfoList->Find(FGridName)) : nullptr;
    if (info && info->Grid())
        Apply(*info, *info->Grid(), AStep);
}

TOrviGridBgColorCommand::TOrviGridBgColorCommand(TOrviSheetInfoList *ASheetInfoList, plat::TColor AColor,
                                                 const TGxCustomDataGrid &AGrid)
    : TOrviGridColorChange(ASheetInfoList, AGrid, AGrid.BgColor(), AColor)
{
}

void TOrviGridBgColorCommand::Apply(TOrviGridExInfo &, TGxCustomDataGrid &AGrid, TStep AStep)
{
    AGrid.SetBgColor(ColorOf(AStep));
    // The view follows the grid in both directions; the undo colour was read from the grid, not
    // from the view.
    if (auto *view = dynamic_cast<TDockSheetUnitView *>(AGrid.parentWidget()))
        view->SetColor(ColorOf(AStep));
}

TOrviGridColorCommand::TOrviGridColorCommand(TOrviSheetInfoList *ASheetInfoList, plat::TColor AColor,
                                             const TGxCustomDataGrid &AGrid)
    : TOrviGridColorChange(ASheetInfoList, AGrid, AGrid.Style().BgColor(), AColor)
{
}

void TOrviGridColorCommand::Apply(TOrviGridExInfo &, TGxCustomDataGrid &AGrid, TStep AStep)
{
    AGrid.Style().SetBgColor(ColorOf(AStep));
}

void TOrviGridBorderCommand::Apply(TOrviGridExInfo &AInfo, TGxCustomDataGrid &AGrid, TStep AStep)
{
    const bool visible = VisibleOf(AStep);
    AGrid.SetBorderStyle(visible ? bsSingle : bsNone);
    // The info keeps the inverse flag: hiding stores true with bsNone, and its undo stores false
    // with bsSingle.
    AInfo.SetHideGridBorder(!visible);
}

void TOrviGridFixedColCommand::Apply(TOrviGridExInfo &, TGxCustomDataGrid &AGrid, TStep AStep)
{
    TOrviGridHelper::VisibleGridFixedCol(AGrid, VisibleOf(AStep));
}

void TOrviGridFixedRowCommand::Apply(TOrviGridExInfo &, TGxCustomDataGrid &AGrid, TStep AStep)
{
    TOrviGridHelper::VisibleGridFixedRow(AGrid, VisibleOf(AStep));
}
