/*
 * Fills the master record and the detail tables from data tables, takes over the answer to a save,
 * marks records whose formulas changed, and merges equal neighbouring cells. The loaders share one
 * way of writing a row into a record and differ in which rows they take and in what follows.
 * Detail tables end a load or an answer with the merger, which needs the final cell values. The
 * formula fix-up relies on records and rows still being in the same order.
 */
#include "OrviSheetFormIOLoad.h"

#include "OrviAfterSaveLoader_impl.h"
#include "OrviBizField.h"
#include "OrviDataRow.h"
#include "OrviDataTable.h"
#include "OrviDataTableProxy.h"
#include "OrviDeltaTableWriter.h"
#include "OrviFieldMap.h"
#include "OrviGridCell.h"
#include "OrviListBizObjectSetLoader.h"
#include "OrviMultiBizObjectSet.h"
#include "OrviUserFormBizObject.h"
#include "OrviUserFormBizObjectSet.h"
#include "OrviVertExBizTable.h"

#include <algorithm>

namespace OrviSheetFormIOLoad {

// One record from one row.

void TOrviUserFormGridBizObjectIniter::InitBizObjectData(TOrviBizObject &ABizObject, TOrviDataRow &ADataRow,
                                                         const TOrviBizIndexMap &AMap)
{
    // The first false asks InitCtrl to leave out the special initial values; the row supplies the
    // values here.
    if (auto *userObject = dynamic_cast<TOrviUserFormBizObject *>(&ABizObject))
        userObject->InitCtrl(false, false);
    for (const auto &[column, fieldIndex] : AMap)
        ABizObject.GetCell(fieldIndex)->SetValue(ADataRow, column);
    // Set last, so that the record ends unmodified whatever the cell writes did to its state. A
    // new master record stays ldsNew all the same, as its own SetState decides.
    ABizObject.SetState(ldsNone);
}

// The base loader.

void TOrviUserFormObjectSetLoader::LoadBizObject(TOrviBizObject &ABizObject, TOrviDataRow &ADataRow,
                                                 const TOrviBizIndexMap &AMap, bool IsBindDataRowToObj)
{
    TOrviUserFormGridBizObjectIniter::InitBizObjectData(ABizObject, ADataRow, AMap);
    // Data takes the row's address, not a copy, so the table has to outlive any use of the
    // binding.
    if (IsBindDataRowToObj)
        ABizObject.Data = &ADataRow;
}

void TOrviUserFormObjectSetLoader::Init(TOrviBizObjectSet &ABizObjectSet, TOrviDataTable &ADataTable,
                                        bool IsBindDataRowToObj)
{
    TOrviBizObjectSetLoader::Init(ABizObjectSet, ADataTable, IsBindDataRowToObj);
    // Heights are fitted in a second pass, once the records hold their loaded values.
    for (int i = 0; i < ABizObjectSet.GetObjectCount(); ++i)
        if (auto *gridObject = dynamic_cast<TOrviGridBizObject *>(ABizObjectSet.GetBizObject(i)))
            gridObject->AutoSize();
}

} // namespace OrviSheetFormIOLoad

template <>
void TOrviAfterSaveLoader<TOrviUserFormBizObjectSet>::FilterAfterSaveField(TOrviDataTable &, TOrviBizField &AField,
                                                                           bool &AIsSkip)
{
    // Uses the set stored by BeginAfterSave, which therefore has to run first. Fields that do not
    // count as after-save fields are skipped, so the answer leaves their cells alone.
    AIsSkip = !TOrviDeltaTableWriter::IsAfterSaveField(*FAfterSaveSet, AField,
                                                       FAfterSaveSet->IsAutoCodeAndCreateOnSaveField(&AField));
}

template <>
void TOrviAfterSaveLoader<TOrviUserFormBizObjectSet>::BeginAfterSave(TOrviUserFormBizObjectSet &ABizObjectSet)
{
    FAfterSaveSet = &ABizObjectSet;
    // The removed ids went out with the save now being answered; if they were kept, the next save
    // would send the same deletions again.
    if (auto *multiSet = dynamic_cast<TOrviMultiBizObjectSet *>(&ABizObjectSet))
        multiSet->ClearRemovedObject();
    ABizObjectSet.SetChanged(false);
}

// The header declares this instantiation extern, so the template's code for this set type is
// generated here.
template class TOrviAfterSaveLoader<TOrviUserFormBizObjectSet>;

namespace OrviSheetFormIOLoad {

// The master table.

void TOrviMainTableLoader::Init(TOrviBizObjectSet &ABizObjectSet, TOrviDataTable &ADataTable,
                                bool IsBindDataRowToObj)
{
    (void)IsBindDataRowToObj;
    // An empty table leaves the record and its values as they are.
    if (ADataTable.GetDataRowCount() == 0)
        return;
    TOrviSingleRowProxy firstRow(&ADataTable);
    TOrviUserFormObjectSetLoader::Init(ABizObjectSet, firstRow, true);
}

void TOrviMainTableLoader::UpdateAfterSave(TOrviUserFormBizObjectSet &ABizObjectSet, TOrviDataTable &ADataTable)
{
    UpdateFirstRecordAfterSave(ABizObjectSet, ADataTable);
}

void TOrviMainTableLoader::FixedupFormulaValue(TOrviUserFormBizObjectSet &ABizObjectSet,
                                               TOrviDataTable &ADataTable)
{
    TOrviSingleRowProxy firstRow(&ADataTable);
    TOrviBizObjectFormulaValueFixeduper::FixedupFormulaValue(ABizObjectSet, firstRow);
}

// Detail tables.

void TOrviMultiBizObjectSetLoader::Init(TOrviBizObjectSet &ABizObjectSet, TOrviDataTable &ADataTable,
                                        bool IsBindDataRowToObj)
{
    // The reference cast throws std::bad_cast for a set of another class, before anything in it
    // has been changed.
    auto &multiSet = dynamic_cast<TOrviMultiBizObjectSet &>(ABizObjectSet);
    const TOrviBizObjectSetLoadScope loading(multiSet);
    multiSet.InitData(false);
    TOrviUserFormObjectSetLoader::Init(multiSet, ADataTable, IsBindDataRowToObj);
    // The end index is inclusive: five rows give 0 to 4. No rows give 0 to -1, for which the
    // merger compares nothing.
    TOrviBizObjectSetMerger::Execute(multiSet, 0, ADataTable.GetDataRowCount() - 1);
}

void TOrviMultiBizObjectSetLoader::UpdateAfterSave(TOrviUserFormBizObjectSet &ABizObjectSet,
                                                   TOrviDataTable &ADataTable)
{
    // The answer goes in before the merge, since values it brings can make neighbouring cells
    // equal or different.
    TOrviUserFormObjectSetLoader::UpdateAfterSave(ABizObjectSet, ADataTable);
    auto &multiSet = dynamic_cast<TOrviMultiBizObjectSet &>(ABizObjectSet);
    const TOrviBizObjectSetLoadScope loading(multiSet);
    TOrviBizObjectSetMerger::Execute(multiSet);
}

void TOrviMultiBizObjectSetLoader::FixedupFormulaValue(TOrviUserFormBizObjectSet &ABizObjectSet,
                                                       TOrviDataTable &ADataTable)
{
    TOrviBizObjectFormulaValueFixeduper::FixedupFormulaValue(ABizObjectSet, ADataTable);
}

void TOrviMultiBizObjectSetLoader::ExecuteInitTree(TOrviBizObjectSet &ABizObjectSet, TOrviDataTable &ADataTable,
                                                   bool IsBindDataRowToObj)
{
    auto *tree = dynamic_cast<TOrviVertExBizTable *>(&ABizObjectSet);
    if (!tree)
        return ExecuteInit<TOrviMultiBizObjectSetLoader>(ABizObjectSet, ADataTable, IsBindDataRowToObj);
    // This path bypasses Init, so it opens its own load scope. The record orders are settled
    // before the tree is built from the rows, and no same-value merge is called here.
    const TOrviBizObjectSetLoadScope loading(*tree);
    FixedupDataTableRecOrder(false, *tree, ADataTable);
    TOrviListBizObjectSetLoader::ExecuteBuildTreeByParent(
        *tree, ADataTable, [IsBindDataRowToObj](TOrviBizObjectSet *, TOrviBizObject *ABizObject, TOrviDataRow *ARow) {
            if (IsBindDataRowToObj)
                ABizObject->Data = ARow;
        });
}

// Formula fix-up.

void TOrviBizObjectFormulaValueFixeduper::FixedupFormulaValue(TOrviUserFormBizObjectSet &ABizObjectSet,
                                                              TOrviDataTable &ADataTable)
{
    TOrviBizIndexMap map;
    // The filter drops non-formula fields, so the map pairs table columns with formula fields
    // alone.
    TOrviBizIndexMapBuilder::Build(false, ABizObjectSet, ADataTable, map,
                                   [](TOrviDataTable &, TOrviBizField &AField, bool &AIsSkip) {
                                       AIsSkip = !AField.IsFormula();
                                   });
    if (map.Count() == 0)
        return;
    bool isChanged = false;
    // Rows and records are paired by position, so neither side may be reordered between loading
    // and this call. With three rows and five records, the first three are compared.
    const int count = std::min(ADataTable.GetDataRowCount(), ABizObjectSet.GetObjectCount());
    for (int i = 0; i < count; ++i) {
        TOrviBizObject &bizObject = *ABizObjectSet.GetBizObject(i);
        const TOrviDataRow &row = *ADataTable.DataRows(i);
        const bool differs = std::any_of(map.begin(), map.end(), [&](const TOrviBizIndexMap::TPair &APair) {
            return !bizObject.GetCell(APair.second)->IsSameValue(row, APair.first);
        });
        if (differs) {
            // One differing formula is enough to mark the record. A new master record asked for
            // ldsModify remains ldsNew.
            bizObject.SetState(ldsModify);
            isChanged = true;
        }
    }
    if (isChanged)
        ABizObjectSet.SetChanged(true);
}

// Same-value merge.

void TOrviBizObjectSetMerger::Execute(TOrviMultiBizObjectSet &ABizTable)
{
    Execute(ABizTable, 0, ABizTable.GetObjectCount() - 1);
}

void TOrviBizObjectSetMerger::Execute(TOrviMultiBizObjectSet &ABizTable, int AStartObjIndex, int AEndObjIndex)
{
    if (ABizTable.GetObjectCount() == 0)
        return;
    std::vector<int> fields;
    ABizTable.ForAllField(false, [&](TOrviBizField *AField) {
        if (AField->IsCtrlField() && AField->FieldMap() && AField->FieldMap()->IsMergeSameValue)
            fields.push_back(AField->FieldIndex());
    });
    // With no field to merge, the grid's update bracket is not even opened.
    if (fields.empty())
        return;
    // Grid order, so that the hierarchy follows columns the user moved.
    ABizTable.SortColumnByGridPos(fields);
    TOrviBizObjectSetMerger(ABizTable, std::move(fields)).Merge(AStartObjIndex, AEndObjIndex);
}

// The run list is sized from FFieldList and not from the parameter, which has been moved from by
// then. This relies on FFieldList being declared before it.
TOrviBizObjectSetMerger::TOrviBizObjectSetMerger(TOrviMultiBizObjectSet &ABizTable, std::vector<int> AFieldList)
    : FBizTable(ABizTable), FFieldList(std::move(AFieldList)), FMergeFieldQeune(FFieldList.size())
{
}

namespace {

bool SheetFormCellCanMerge(TOrviBizCell *ACell)
{
    // A null cell or one that is not a grid cell fails the cast and so counts as not mergeable,
    // which ends the run.
    const auto *gridCell = dynamic_cast<const TOrviGridCell *>(ACell);
    return gridCell && gridCell->IsCanMerge();
}

} // namespace

// Compares each record with the next, field by field. Take fields A and B with records (x,1),
// (x,1), (x,2), (y,2): A merges records 0 to 2 and B merges 0 to 1. The equal B values of records
// 2 and 3 stay apart, because A differs there.
void TOrviBizObjectSetMerger::Merge(int AStartObjIndex, int AEndObjIndex)
{
    // Clamped to the last record, since the loop also reads record a + 1.
    AEndObjIndex = std::min(AEndObjIndex, FBizTable.GetObjectCount() - 1);
    FBizTable.BeginUpdate();
    try {
        for (int a = std::max(AStartObjIndex, 0); a < AEndObjIndex; ++a) {
            TOrviBizObject &current = *FBizTable.GetBizObject(a);
            TOrviBizObject &next = *FBizTable.GetBizObject(a + 1);
            std::size_t item = 0;
            for (; item < FFieldList.size(); ++item) {
                TOrviBizCell *cell = current.GetCell(FFieldList[item]);
                TOrviBizCell *nextCell = next.GetCell(FFieldList[item]);
                if (!SheetFormCellCanMerge(cell) || !SheetFormCellCanMerge(nextCell) || !cell->IsSameValue(*nextCell))
                    break;
                TOrviMergeRangeInfo &run = FMergeFieldQeune[item];
                if (run.StartObjIndex == -1)
                    run.StartObjIndex = a;
                run.EndObjIndex = a + 1;
            }
            // Here item is the first field that did not match, and its run closes with those after
            // it. When all matched, item equals the field count and nothing closes.
            Flush(item);
        }
        // Runs that reach the last record have met no differing neighbour, so they are merged
        // here.
        Flush(0);
    } catch (...) {
        FBizTable.EndUpdate();
        throw;
    }
    FBizTable.EndUpdate();
}

void TOrviBizObjectSetMerger::Flush(std::size_t AFrom)
{
    for (std::size_t item = AFrom; item < FMergeFieldQeune.size(); ++item) {
        TOrviMergeRangeInfo &run = FMergeFieldQeune[item];
        // Returning is enough: a run opens only after the fields before it matched on the same
        // pair, so behind a closed run there is no open one.
        if (run.StartObjIndex == -1)
            return;
        FBizTable.Merge(FBizTable.GetBizField(FFieldList[item]), run.StartObjIndex, run.EndObjIndex);
        // Back to -1, so that the next equal pair starts a new run instead of stretching this one.
        run = {};
    }
}

} // namespace OrviSheetFormIOLoad
