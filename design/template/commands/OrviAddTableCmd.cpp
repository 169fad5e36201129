/*
 * Runs table additions, file-list table removal and whole-template replacement as undoable steps
 * over JSON snapshots. The snapshots are cloned for each read, so one command can be run, undone
 * and run again. Where a step adds a table, the name seed is noted first and put back on undo,
 * which takes away the last table of the list. Cell kinds are handled by separate holders that run
 * after the template data has changed, in both directions.
 */
#include "OrviAddTableCmd.h"

#include "OrviFieldCellTypeHolder.h"

#include "GxCustomDataGrid.h"
#include "OrviChartManager.h"
#include "OrviSheetInfo.h"
#include "OrviTableMap.h"
#include "OrviTableMapSetHelper.h"
#include "OrviUserTemplate.h"
#include "OrviUserTemplateDesignHelper.h"

// The table is captured as JSON here, so later changes to ATable do not reach the command.
TOrviAddTableCmd::TOrviAddTableCmd(TOrviUserTemplate *ATemplate, TOrviTableMap *ATable,
                                   const TOrviSheetInfoList *ASheetInfoList, const TOrviFormGridManager *AGridList)
    : TOrviTemplateCmd(ATemplate),
      FGridList(AGridList),
      FTableJo(ATable->SaveToJson(true, true, true))
{
    if (!TOrviUserTemplateDesignHelper::IsSysTable(*ATemplate, ATable))
        FTableCellTypeHolder = std::make_unique<TOrviNewTableCellTypeHolder>(ASheetInfoList, *ATable);
}

TOrviAddTableCmd::~TOrviAddTableCmd() = default;

void TOrviAddTableCmd::Exec()
{
    // Read before the table is added, because Undo must return to the seed as it stood before this
    // run.
    FNameSeed = FTemplate->TableMaps().NameSeed();
    TOrviTableMap *table = FTemplate->AddNewTableMap(FTableJo->Clone());
    if (!TOrviUserTemplateDesignHelper::IsSysTable(*FTemplate, table))
        TOrviTableMapSetHelper::FixedupTableMapGrid(*table, FGridList);
    if (FTableCellTypeHolder)
        FTableCellTypeHolder->Execute();
}

void TOrviAddTableCmd::Undo()
{
    // The added table is expected to be the last one, which holds as long as later steps are
    // undone before this one.
    FTemplate->TableMaps().Delete(FTemplate->TableMaps().Count() - 1);
    FTemplate->RecoverTableMapNameSeed(FNameSeed);
    if (FTableCellTypeHolder)
        FTableCellTypeHolder->UnExecute();
}

TOrviTemplateSaveCmd::TOrviTemplateSaveCmd(TOrviUserTemplate *ASrcTemplate, const TOrviUserTemplate &AChangedTemplate,
                                           TOrviChartShapeDefineManager *AChartDefineManager,
                                           const TOrviSheetInfoList *ASheetInfoList,
                                           const TOrviFormGridManager *AGridList, TOrviAdjustGrid AIsAdjustGrid)
    : TOrviTemplateCmd(ASrcTemplate),
      FChartDefineManager(AChartDefineManager),
      FOldTemplateJo(ASrcTemplate->SaveToJson()),
      FNewTemplateJo(AChangedTemplate.SaveToJson()),
      FGridList(AGridList)
{
    // The holder is built while ASrcTemplate still has its old content, since it is given both the
    // changed and the source template. Without it the cells keep their kinds.
    if (AIsAdjustGrid == TOrviAdjustGrid::Yes)
        FTemplateCellTypeHolder =
            std::make_unique<TOrviEditTemplateCellTypeHolder>(ASheetInfoList, AChangedTemplate, *ASrcTemplate);
}

TOrviTemplateSaveCmd::~TOrviTemplateSaveCmd() = default;

void TOrviTemplateSaveCmd::Exec()
{
    ReadTemplate(FNewTemplateJo);
    if (FTemplateCellTypeHolder)
        FTemplateCellTypeHolder->Execute();
}

void TOrviTemplateSaveCmd::Undo()
{
    ReadTemplate(FOldTemplateJo);
    if (FTemplateCellTypeHolder)
        FTemplateCellTypeHolder->UnExecute();
}

// Both directions pass through here, differing only in the snapshot. The chart manager saves
// before the template content is replaced and updates after the grids are fixed up, so it meets
// the finished template.
void TOrviTemplateSaveCmd::ReadTemplate(const plat::JsonPtr &ATemplateJo) const
{
    if (FChartDefineManager)
        FChartDefineManager->SaveToFixup();
    FTemplate->ReadFromJson(ATemplateJo->Clone());
    TOrviUserTemplateDesignHelper::FixedupTemplateTableMapedGrid(*FTemplate, FGridList);
    if (FChartDefineManager)
        FChartDefineManager->Update(FTemplate);
}

namespace {

// Each visited grid overwrites the one before, so the last visited remains; null when no grid is
// visited.
TGxCustomDataGrid *LastSheetGrid(const TOrviSheetInfoList *ASheetInfoList)
{
    TGxCustomDataGrid *last = nullptr;
    TOrviGridSheetHelper::ForAllGrid(ASheetInfoList, [&last](TGxCustomDataGrid &AGrid) { last = &AGrid; });
    return last;
}

} // namespace

TOrviAddFileListTableMapAfterAddGridCmd::TOrviAddFileListTableMapAfterAddGridCmd(
    TOrviUserTemplate *ATemplate, const TOrviSheetInfoList *ASheetInfoList)
    : TOrviTemplateCmd(ATemplate), FSheetInfoList(ASheetInfoList)
{
}

void TOrviAddFileListTableMapAfterAddGridCmd::Exec()
{
    FNameSeed = FTemplate->TableMaps().NameSeed();
    TGxCustomDataGrid *grid = LastSheetGrid(FSheetInfoList);
    if (!grid)
        return;
    TOrviTableMap *table = nullptr;
    // The first run creates the table under a unique caption and keeps its JSON; a redo reads that
    // JSON instead of making up a new caption.
    if (!FTableJo) {
        const QString caption = FTemplate->TableMaps().GetUniqueCaption(QStringLiteral("文件列表"));
        table = TOrviUserTemplateDesignHelper::AddFileListTable(*FTemplate, caption, TOrviFileListOwnerCol::With,
                                                                TOrviFileListFileSysCol::With);
        // Set before the snapshot is taken, so the JSON includes the grid name.
        table->GridName = grid->objectName();
        FTableJo = table->SaveToJson(true, true, true);
    } else {
        table = FTemplate->AddNewTableMap(FTableJo->Clone());
        // The name is taken from the present grid, not from the snapshot, as the grid may have
        // been created anew since the first run.
        table->GridName = grid->objectName();
    }
    TOrviUserTemplateDesignHelper::InitAttachmentGrid(*grid, *table);
}

void TOrviAddFileListTableMapAfterAddGridCmd::Undo()
{
    // Without a snapshot no table was ever added, so deleting the last one would hit a foreign
    // table.
    if (!FTableJo)
        return;
    FTemplate->TableMaps().Delete(FTemplate->TableMaps().Count() - 1);
    FTemplate->RecoverTableMapNameSeed(FNameSeed);
}

TOrviDeleFileListTableMapBeforeDeleGridCmd::TOrviDeleFileListTableMapBeforeDeleGridCmd(
    TOrviUserTemplate *ATemplate, TOrviTableMap *ATableMap, const TOrviSheetInfoList *ASheetInfoList)
    : TOrviTemplateCmd(ATemplate),
      FTableName(ATableMap->Name()),
      FTableIndex(ATemplate->TableMaps().IndexOf(ATableMap)),
      FTableJo(ATableMap->SaveToJson(true, true, true)),
      FSheetInfoList(ASheetInfoList)
{
}

void TOrviDeleFileListTableMapBeforeDeleGridCmd::Exec()
{
    // Looked up by name, because after an undo the table is a new object and a kept pointer would
    // be stale.
    if (const TOrviTableMap *table = FTemplate->FindTableMapByName(FTableName))
        FTemplate->TableMaps().Remove(table);
}

void TOrviDeleFileListTableMapBeforeDeleGridCmd::Undo()
{
    const int nameSeed = FTemplate->TableMaps().NameSeed();
    // Re-insertion is bracketed by reading and restoring the seed, so it leaves the numbering of
    // later tables unchanged.
    TOrviTableMap *table = FTemplate->RecoverInsertTableMap(FTableIndex, FTableJo->Clone());
    FTemplate->RecoverTableMapNameSeed(nameSeed);
    const TGxCustomDataGrid *grid = TOrviGridSheetHelper::FindGrid(FSheetInfoList, table->GridName);
    // The binding is cleared when the sheet list has no grid of that name.
    table->GridName = grid ? grid->objectName() : QString();
}
