/*
 * Deletes tables and fields or overwrites a table's content, and rebuilds the earlier state from
 * JSON and holders filled at construction. The commands must therefore be created while the table
 * and field are still in the template. Each undo first puts the table or field back and then
 * restores the template-wide information, which may refer to it. Where charts are involved, their
 * state is saved before the change and updated after it.
 */
#include "OrviChangeTableCmd.h"

#include "OrviFieldCellTypeHolder.h"
#include "OrviTempateExtentInfoHolder.h"

#include "GxCustomDataGrid.h"
#include "OrviChartManager.h"
#include "OrviCustomFillJsonIO.h"
#include "OrviFieldMap.h"
#include "OrviSheetInfo.h"
#include "OrviTableMap.h"
#include "OrviTableMapSetHelper.h"
#include "OrviUserTemplate.h"

namespace {

// The grid's own name when the sheet list still has a grid of that name.
QString FoundGridName(const TOrviSheetInfoList *ASheetInfoList, const QString &AGridName)
{
    const TGxCustomDataGrid *grid = TOrviGridSheetHelper::FindGrid(ASheetInfoList, AGridName);
    return grid ? grid->objectName() : QString();
}

} // namespace

TOrviChangeTableCmd::TOrviChangeTableCmd(TOrviUserTemplate *ATemplate, const TOrviTableMap *ATable,
                                         TOrviChartShapeDefineManager *AChartDefineManager)
    : TOrviTableCmd(ATemplate, ATable),
      FChartDefineManager(AChartDefineManager),
      FTemplateInfoHolder(std::make_unique<TOrviTempateExtentInfoHolder>())
{
    // Read at construction, before the first run can alter the template; each later undo writes
    // this same state back.
    FTemplateInfoHolder->ReadTemplateInfo(*ATemplate);
}

TOrviChangeTableCmd::~TOrviChangeTableCmd() = default;

void TOrviChangeTableCmd::ChartSaveToFixup() const
{
    if (FChartDefineManager)
        FChartDefineManager->SaveToFixup();
}

void TOrviChangeTableCmd::ChartUpdate() const
{
    if (FChartDefineManager)
        FChartDefineManager->Update(FTemplate);
}

void TOrviChangeTableCmd::RestoreTemplateInfo() const
{
    FTemplateInfoHolder->WriteTemplateInfo(*FTemplate);
}

// A configuration that filled the deleted table, as it was then.
struct TOrviDelTableCmd::TLostFill
{
    // A handle instead of a pointer, since the configuration may be freed before the undo; Find
    // then yields null.
    TOrviCustomFillManager::THandle Fill;
    plat::JsonPtr Config;
};

TOrviDelTableCmd::TOrviDelTableCmd(TOrviUserTemplate *ATemplate, TOrviTableMap *ATable,
                                   TOrviChartShapeDefineManager *AChartDefineManager,
                                   const TOrviSheetInfoList *ASheetInfoList)
    : TOrviChangeTableCmd(ATemplate, ATable, AChartDefineManager),
      FTableIndex(ATemplate->TableMaps().IndexOf(ATable)),
      FTablePersistece(ATable->SaveToJson(true, true, true)),
      FGridName(ATable->GridName),
      FSheetInfoList(ASheetInfoList)
{
}

TOrviDelTableCmd::~TOrviDelTableCmd() = default;

void TOrviDelTableCmd::Exec()
{
    ChartSaveToFixup();
    // A redo collects the fills afresh, as they may have changed since the first run.
    FLostFills.clear();
    // An index outside the list deletes nothing, though the chart steps still run.
    if (FTableIndex >= 0 && FTableIndex < FTemplate->TableMaps().Count()) {
        const TOrviTableMap &table = *FTemplate->TableMaps().Items(FTableIndex);
        // Collected before the deletion, while the table and its definition still exist and the
        // fills still point to it.
        for (const TOrviCustomFillManager *fill : TOrviCustomFillManager::FillingTable(&table.BizClassPropDefine()))
            FLostFills.push_back({fill->Handle(), fill->SaveToJson()});
        FTemplate->TableMaps().Delete(FTableIndex);
    }
    ChartUpdate();
}

// The table's own fields' configurations came back with it; those freed
// meanwhile, or given another destination, are left alone.
void TOrviDelTableCmd::GiveBackFills(const TOrviTableMap &ATable) const
{
    for (const TLostFill &lost : FLostFills)
        if (TOrviCustomFillManager *fill = TOrviCustomFillManager::Find(lost.Fill); fill && !fill->FillTable())
            TOrviCustomFillJsonIO::ReadFromJson(&ATable, lost.Config->Clone(), *fill);
}

// The re-inserted table keeps its name, so it takes no number of the seed.
void TOrviDelTableCmd::Undo()
{
    ChartSaveToFixup();
    const int nameSeed = FTemplate->TableMaps().NameSeed();
    TOrviTableMap *table = FTemplate->RecoverInsertTableMap(FTableIndex, FTablePersistece->Clone());
    FTemplate->RecoverTableMapNameSeed(nameSeed);
    // The name is looked up again, so the table is left without a grid if its old one is gone.
    if (table && !FGridName.isEmpty())
        table->GridName = FoundGridName(FSheetInfoList, FGridName);
    if (table)
        GiveBackFills(*table);
    // Comes after the table is back and before the chart update, so the charts are updated from
    // the fully restored template.
    RestoreTemplateInfo();
    ChartUpdate();
}

TOrviDelFieldCmd::TOrviDelFieldCmd(TOrviUserTemplate *ATemplate, const TOrviTableMap *ATable,
                                   const TOrviFieldMap *AFieldMap, TOrviChartShapeDefineManager *AChartDefineManager,
                                   const TOrviSheetInfoList *ASheetInfoList)
    : TOrviChangeTableCmd(ATemplate, ATable, AChartDefineManager),
      FFieldCaption(AFieldMap->Caption()),
      FFiledIndex(ATable->IndexOf(AFieldMap)),
      FFieldPersistece(AFieldMap->SaveToJson(true, true, true)),
      FGridName(AFieldMap->GridName()),
      FSheetInfoList(ASheetInfoList),
      FTableExtentInfoHolder(std::make_unique<TOrviTableExtentInfoHolder>())
{
    // Taken while the field is still part of the table, for Undo to write back once the field is
    // re-inserted.
    FTableExtentInfoHolder->ReadTableExtentInfo(*ATable, *AFieldMap);
}

TOrviDelFieldCmd::~TOrviDelFieldCmd() = default;

void TOrviDelFieldCmd::Exec()
{
    TOrviTableMap *table = FindTable();
    if (FFiledIndex == -1 || !table || FFiledIndex >= table->Count())
        return;
    // Asked before the deletion, because afterwards the index means another field: with A, B, C
    // and index 1, Items(1) is B before and C after. Charts are left alone when the field has no
    // bound data.
    const bool charted = FChartDefineManager && FChartDefineManager->HasBindData(table->Items(FFiledIndex));
    if (charted)
        FChartDefineManager->SaveToFixup();
    table->Delete(FFiledIndex);
    if (charted)
        ChartUpdate();
}

void TOrviDelFieldCmd::Undo()
{
    TOrviTableMap *table = FindTable();
    if (FFiledIndex == -1 || !table)
        return;
    // The extent information and grid name are restored only if the field could be re-inserted;
    // the template information is written back regardless.
    if (TOrviFieldMap *field = table->InsertByJson(FFiledIndex, FFieldPersistece->Clone())) {
        FTableExtentInfoHolder->WriteTableExtentInfo(*table);
        if (!FGridName.isEmpty())
            field->SetGridName(FoundGridName(FSheetInfoList, FGridName));
    }
    RestoreTemplateInfo();
}

// The null chart manager turns the inherited chart steps into no-ops. The cell type holder gets
// both tables before any assignment, while they still differ.
TOrviAppendTableCmd::TOrviAppendTableCmd(TOrviUserTemplate *ATemplate, TOrviTableMap *ASrcTable,
                                         TOrviTableMap *AAppendDataTable, const TOrviSheetInfoList *ASheetInfoList,
                                         const TOrviFormGridManager *AGridList)
    : TOrviChangeTableCmd(ATemplate, ASrcTable, nullptr),
      FTableCellTypeHolder(
          std::make_unique<TOrviEditTableCellTypeHolder>(ASheetInfoList, *AAppendDataTable, *ASrcTable)),
      FSrcTableJo(ASrcTable->SaveToJson(true, true, true)),
      FAppendDataTableJo(AAppendDataTable->SaveToJson(true, true, true)),
      FAppendTableCaption(AAppendDataTable->Caption()),
      FGridList(AGridList)
{
}

TOrviAppendTableCmd::~TOrviAppendTableCmd() = default;

void TOrviAppendTableCmd::Exec()
{
    if (TOrviTableMap *table = FindTable()) {
        AssignTable(*table, FAppendDataTableJo);
        FTableCellTypeHolder->Execute();
    }
}

void TOrviAppendTableCmd::Undo()
{
    // After Exec the table carries the caption of the changed copy. If A was renamed to B, undo
    // searches for B, and the assignment below brings A back.
    if (TOrviTableMap *table = FTemplate->FindTableMapByCaption(FAppendTableCaption)) {
        AssignTable(*table, FSrcTableJo);
        RestoreTemplateInfo();
        FTableCellTypeHolder->UnExecute();
    }
}

// The table keeps its own name whatever the snapshot says.
void TOrviAppendTableCmd::AssignTable(TOrviTableMap &ATable, const plat::JsonPtr &ATableJo) const
{
    const QString name = ATable.Name();
    // The JSON goes into a scratch table, which is freed on return. ATable is then assigned from
    // it and stays the same object, so pointers to it remain valid.
    std::unique_ptr<TOrviTableMap> read = FTemplate->TableMaps().CreateTableMap();
    read->ReadFromJson(ATableJo->Clone(), true, true);
    ATable.Assgin(*read);
    ATable.SetName(name);
    // Done last, when the fields and the final name are in place.
    TOrviTableMapSetHelper::FixedupTableMapGrid(ATable, FGridList);
}
