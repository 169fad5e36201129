/*
 * Fills the records of a form's table from the rows of a data source. InitProcedure and Init must
 * run before DoExecute, which either builds the rows and calls DoAssignValue at once or queues a
 * task that fetches first and calls DoAssignValue later. DoAssignValue brackets the fill with the
 * table's update calls and picks a strategy: insert after the trigger record, update it, append,
 * update all, or match by row and column. The strategies that write do so through WriteRecord,
 * which binds the source row and the record as names in the script engine so that each item's
 * value can be calculated. Edges touched on the way are collected in FAutoExtendSet and decide
 * afterwards whether the table grows.
 */
#include "OrviAssignValueExecutor.h"

#include "OrviAssignValueProcedure.h"
#include "OrviBizObject.h"
#include "OrviBizObjectFillDefine.h"
#include "OrviBizTableFuncs.h"
#include "OrviBizView.h"
#include "OrviCodeBlockContext.h"
#include "OrviCrossBizTable.h"
#include "OrviCustomFillVersionHelper.h"
#include "OrviDataRow.h"
#include "OrviDataSrcProcedureCreator.h"
#include "OrviDataSrcProcedureExecutor.h"
#include "OrviDataTable.h"
#include "OrviDataTableProxy.h"
#include "OrviEnumNames.h"
#include "OrviException.h"
#include "OrviFieldMap.h"
#include "OrviPropValueConvert.h"
#include "OrviQueryFuncDataSrc.h"
#include "OrviScriptEngine.h"

#include <GxFormulaName.h>
#include <GxFormulaValue.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QScopeGuard>

#include <algorithm>
#include <unordered_set>
#include <utility>
#include <vector>

namespace OrviAssignValueExecutorP {

// Counted in the numbers given to Progress: events are processed at 500, 1000, 1500 and so on.
constexpr int YieldInterval = 500;
const QString SourceRowName = QStringLiteral("数据源");

// With AllTypes the match items are written like any other value, which suits new records. When
// existing records are looked up, the two lists below split the items into those that write and
// those that only find the record.
constexpr std::initializer_list<TOrviAssignType> AllTypes{latValue, latFormula, latFormatString, latRowColMatch};
constexpr std::initializer_list<TOrviAssignType> PlainTypes{latValue, latFormula, latFormatString};
constexpr std::initializer_list<TOrviAssignType> MatchTypes{latRowColMatch};

inline constexpr TOrviEnumName<TOrviFillDirection> FillDirectionNames[] = {
    {lfdNone, u"lfdNone"}, {lfdVect, u"lfdVect"}, {lfdHorz, u"lfdHorz"}, {lfdCross, u"lfdCross"}};

// One counter for the whole process, shared by all executors and never reset here.
int &YieldCounter()
{
    static int count = 0;
    return count;
}

// The index of the first record after the last one that is not empty; 0
// when all are empty.
int AfterLastNotEmpty(IOrviBizObjectSet &AFillSet)
{
    TOrviBizObject *last = nullptr;
    return AFillSet.Find1stNotEmptyBizObjectFromBack(last) ? last->GetObjectIndex() + 1 : 0;
}

} // namespace OrviAssignValueExecutorP

// What a fill changes around itself for its duration: the view's GUI tasks
// wait, and the names it binds in the engine (the source row, the records)
// get their former objects back, so that nothing there outlives the fill.
class TOrviAssignValueExecutor::TFillScope
{
public:
    TFillScope(TOrviBizView *AView, TOrviScriptEngine &AEngine) : FView(AView), FEngine(AEngine)
    {
        if (FView) {
            FWasActive = FView->GUITasksActive();
            FView->SetGUITasksActive(false);
        }
    }
    ~TFillScope()
    {
        for (auto saved = FSaved.rbegin(); saved != FSaved.rend(); ++saved)
            FEngine.AddObject(saved->first, saved->second);
        if (FView)
            FView->SetGUITasksActive(FWasActive);
    }
    TFillScope(const TFillScope &) = delete;
    TFillScope &operator=(const TFillScope &) = delete;

    void Bind(const QString &AName, TGxComObject *AObject)
    {
        // Only the first binding of a name saves what was there. The source row name is bound
        // again for each row; saving each time would put an earlier row back at the end instead of
        // the object from before the fill.
        const bool known = std::any_of(FSaved.begin(), FSaved.end(), [&](const auto &ASaved) { return ASaved.first == AName; });
        if (!known)
            FSaved.emplace_back(AName, BoundObject(AName));
        FEngine.AddObject(AName, AObject);
    }

private:
    // Gives null when the name is unknown or holds something other than an object; the destructor
    // then hands that null to AddObject.
    TGxComObject *BoundObject(const QString &AName) const
    {
        std::int32_t index = -1;
        if (!FEngine.Names().Find(AName, index))
            return nullptr;
        const TGxFormulaValue &value = FEngine.Names().GetItem(index)->Value();
        return value.ValueType == fvObject ? value.VObject : nullptr;
    }

    TOrviBizView *FView;
    TOrviScriptEngine &FEngine;
    bool FWasActive = true;
    std::vector<std::pair<QString, TGxComObject *>> FSaved;
};

TOrviAssignValueExecutor::TOrviAssignValueExecutor() = default;

TOrviAssignValueExecutor::~TOrviAssignValueExecutor() = default;

void TOrviAssignValueExecutor::InitProcedure(TOrviAssignValueProcedure &AAssignValueProcedure)
{
    FAssignValueProcedure = &AAssignValueProcedure;
}

void TOrviAssignValueExecutor::Init(IOrviCodeBlockContext &AContext)
{
    TOrviBizProcessBaseExecutor::Init(AContext);
    // FBizForm is used only after the base Init has run. The control functions are a second
    // interface of the same form, and a form without it is refused here, before any record is
    // touched.
    FBizObjectCtrlFunc = dynamic_cast<IOrviBizObjectCtrlFunc *>(FBizForm);
    if (!FBizObjectCtrlFunc)
        RaiseOrviError(QStringLiteral("当前表单不支持接口IOrviBizObjectCtrlFunc, 请联系开发人员检查!"));
}

int TOrviAssignValueExecutor::YieldCount()
{
    return OrviAssignValueExecutorP::YieldCounter();
}

bool TOrviAssignValueExecutor::DoExecute(TOrviParamValueList *)
{
    if (!FAssignValueProcedure->CustomFillManager().FillTable())
        RaiseOrviErrorFmt(QStringLiteral("赋值操作【%1】的目录表未指定,请联系开发人员检查！"),
                          FAssignValueProcedure->Caption);
    TGxFormulaValue autoSize;
    // Read here and not in DoAssignValue, so a queued task finds the flag already set on the
    // executor.
    FIsAutoSizeBizObject = FBizForm->FindData(QStringLiteral("prop_isAutoSize"), autoSize) &&
                           TOrviPropValueConvert::ToBoolean(autoSize);
    TOrviDataSrcDefine *dataSrc = FAssignValueProcedure->DataSrc();
    // The queued path returns true before any row is written, so success here means only that the
    // task was accepted. Without a data source there is nothing to fetch and the fill runs at
    // once, even if the procedure is marked concurrent.
    if (dataSrc && FAssignValueProcedure->IsConcurrent) {
        const auto taskContext =
            spNew<TOrviBizViewTaskContext>(*FBizForm->GetView(), QStringLiteral("赋值操作"),
                                           FContext->GetTriggerBizObjectSet(), FContext->GetTriggerBizObject(),
                                           FContext->GetTriggerBizField());
        spNew<TOrviAssignValueExecutorTask>(taskContext, *this, *FAssignValueProcedure, *FContext)->Queue();
        return true;
    }
    // Stays null when the procedure has no data source; DoAssignValue accepts that and wraps the
    // null pointer in the proxy.
    std::unique_ptr<TOrviDataTable> table;
    if (dataSrc) {
        table = std::make_unique<TOrviDataTable>();
        if (!FBizForm->BuildSrcDataTable(*FContext, *dataSrc, *table))
            return false;
    }
    return DoAssignValue(table.get());
}

// Runs for both paths, directly from DoExecute or from the task's FillRows.
bool TOrviAssignValueExecutor::DoAssignValue(TOrviDataTable *ADataSrc)
{
    TOrviCustomFillManager &fill = FAssignValueProcedure->CustomFillManager();
    const QString tableName = fill.FillTable() ? fill.FillTable()->ObjClassName() : QString();
    if (dynamic_cast<const TOrviQueryFuncDataSrc *>(FAssignValueProcedure->DataSrc()) &&
        TOrviCustomFillVersionHelper::IsFieldNameNameExpression(fill))
        TOrviCustomFillVersionHelper::AdjustFillExpression(fill, ADataSrc);
    TOrviBizObjectSet *set = FBizForm->FindBizObjectSet(tableName);
    if (!set)
        RaiseOrviErrorFmt(QStringLiteral("数据表[%1]未找到!"), tableName);
    // Declared before the proxy and endFill, so it is destroyed last: the engine names and the GUI
    // task state are restored only after the update has been closed.
    TFillScope scope(FBizForm->GetView(), FContext->GetScriptEngine());
    FFillScope = &scope;
    auto proxy = std::make_unique<TOrviAssignValueDataSrcProxy>(ADataSrc);
    // Growing and removing empty records exclude each other. When this is false, WriteRecord
    // collects no edges.
    FCanAutoExtend = !fill.IsDelFreeColRow && set->IsAllowExtendData();
    FBizForm->DoStartAssignValueToBizTable(set);
    set->BeginUpdate();
    // Closes what was opened above, on success and on error alike. The recalculation comes before
    // EndUpdate, so it still belongs to the same update, and the proxy lives until the update has
    // ended.
    const auto endFill = [&] {
        FFillScope = nullptr;
        set->Calculate();
        set->EndUpdate();
        proxy.reset();
        FBizForm->DoEndAssignValueToBizTable(set);
    };
    try {
        switch (set->FillDirection()) {
        case lfdNone: FillSingleRecord(*set, *proxy); break;
        case lfdVect:
        case lfdHorz:
        case lfdCross: FillMultiRecord(*set, *proxy); break;
        default:
            RaiseOrviErrorFmt(QStringLiteral("还有【%1】类型的赋值操作未处理，请联系开发人员检查!"),
                              EnumToName(OrviAssignValueExecutorP::FillDirectionNames, set->FillDirection()));
        }
    } catch (...) {
        // The catch covers every exception, because a BeginUpdate without its EndUpdate would
        // leave the table in update mode.
        endFill();
        throw;
    }
    endFill();
    return true;
}

// A single-record table is always updated, and its configuration stays so.
void TOrviAssignValueExecutor::FillSingleRecord(TOrviBizObjectSet &ASet, TOrviDataTable &ASrc)
{
    // Taken out of the member so that WriteRecord does not resize after each source row; the
    // record is sized once the rows are in. DoExecute reads the flag afresh on its next run.
    const bool isAutoSize = std::exchange(FIsAutoSizeBizObject, false);
    TOrviCustomFillManager &fill = FAssignValueProcedure->CustomFillManager();
    fill.SetDestTableFuncType(ldtUpdate);
    fill.IsAppendWhenNotRowColMatch = false;
    fill.IsDelFreeColRow = false;
    fill.IsClearDataBeforeInsert = false;
    FillMultiRecord(ASet, ASrc);
    // Needs both conditions: a source without rows may have written nothing, and the set may hold
    // no record to size.
    if (isAutoSize && FHasAssignedObj && ASet.GetObjectCount() > 0)
        FBizObjectCtrlFunc->AutoSize(ASet.GetBizObject(0));
}

void TOrviAssignValueExecutor::FillMultiRecord(TOrviBizObjectSet &ASet, TOrviDataTable &ASrc)
{
    const TOrviCustomFillManager &fill = FAssignValueProcedure->CustomFillManager();
    const TOrviBizObjectSet *triggerSet = FContext->GetTriggerBizObjectSet();
    const bool isUpdate = fill.DestTableFuncType() == ldtUpdate;
    // The trigger record matters only when the table being filled is the one that holds it. A
    // trigger in another table leads to the strategies that work on the whole table.
    if (triggerSet && FContext->GetTriggerBizObject() && ASet.IsSame(triggerSet))
        isUpdate ? UpdateTrigger(ASet, ASrc) : InsertAfterTrigger(ASet, ASrc);
    else
        isUpdate ? UpdateAll(ASet, ASrc) : AppendToTable(ASet, ASrc);
    if (fill.IsDelFreeColRow)
        ASet.RemoveEmptyObject();
    else if (FAutoExtendSet != 0)
        ExtendTable(ASet);
}

// Puts the source rows directly below the trigger record. With the clear option the trigger itself
// takes row 0, but only if there is a row, so an empty source leaves its content alone.
void TOrviAssignValueExecutor::InsertAfterTrigger(TOrviBizObjectSet &ASet, TOrviDataTable &ASrc)
{
    TOrviDataFillMapList list(FAssignValueProcedure->CustomFillManager());
    IOrviBizObjectSet &fillSet = PrepareFill(ASet, list, OrviAssignValueExecutorP::AllTypes);
    TOrviBizObject *trigger = FContext->GetTriggerBizObject();
    const int at = trigger->GetObjectIndex();
    const int rows = ASrc.GetDataRowCount();
    int first = 0;
    if (FAssignValueProcedure->CustomFillManager().IsClearDataBeforeInsert && rows > 0) {
        // Recreate empties the record, so its controls are set up again before values go in.
        trigger->Recreate();
        FBizObjectCtrlFunc->InitCtrl(trigger, true, false);
        WriteRecord(fillSet, list, trigger, ASrc.DataRows(0));
        Progress(0);
        first = 1;
    }
    fillSet.InsertObjects(at, false, rows - first);
    for (int row = first; row < rows; ++row) {
        // Example with the trigger at index 2 and 3 rows: without clearing, 3 records are inserted
        // and rows 0 to 2 go to 3, 4 and 5. With clearing, row 0 is already in record 2, 2 records
        // are inserted, and rows 1 and 2 go to 3 and 4.
        WriteRecord(fillSet, list, fillSet.GetBizObject(at + 1 + row - first), ASrc.DataRows(row));
        Progress(row);
    }
}

void TOrviAssignValueExecutor::UpdateTrigger(TOrviBizObjectSet &ASet, TOrviDataTable &ASrc)
{
    if (TOrviCustomFillManagerHelper::HasMatchCondtion(FAssignValueProcedure->CustomFillManager())) {
        MatchRowCol(ASet, ASrc);
        return;
    }
    TOrviDataFillMapList list(FAssignValueProcedure->CustomFillManager());
    IOrviBizObjectSet &fillSet = PrepareFill(ASet, list, OrviAssignValueExecutorP::PlainTypes);
    TOrviBizObject *trigger = FContext->GetTriggerBizObject();
    if (ASrc.GetDataRowCount() > 0) {
        // Every row is written to the same record, so for plain assignments a later row replaces
        // the values of an earlier one.
        for (int row = 0; row < ASrc.GetDataRowCount(); ++row) {
            WriteRecord(fillSet, list, trigger, ASrc.DataRows(row));
            Progress(row);
        }
        FBizObjectCtrlFunc->AutoSize(trigger);
    } else if (FAssignValueProcedure->CustomFillManager().IsClearFillDataWhenDataSrcIsEmpty()) {
        ClearRecord(fillSet, list, trigger);
    }
}

// Writes after the last record that is not empty and inserts only as many records as are short.
// Gaps higher up stay as they are.
void TOrviAssignValueExecutor::AppendToTable(TOrviBizObjectSet &ASet, TOrviDataTable &ASrc)
{
    TOrviDataFillMapList list(FAssignValueProcedure->CustomFillManager());
    IOrviBizObjectSet &fillSet = PrepareFill(ASet, list, OrviAssignValueExecutorP::AllTypes);
    const int count = fillSet.GetObjectCount();
    // These starting values treat the whole table as free. They hold when the table has just been
    // cleared and also when no record has content.
    int start = 0;
    int last = count - 1;
    int free = count;
    TOrviBizObject *lastNotEmpty = nullptr;
    if (FAssignValueProcedure->CustomFillManager().IsClearDataBeforeInsert) {
        for (TOrviBizObject *record : fillSet.GetObjectList())
            record->Recreate();
    } else if (fillSet.Find1stNotEmptyBizObjectFromBack(lastNotEmpty)) {
        last = lastNotEmpty->GetObjectIndex();
        start = last + 1;
        free = count - last - 1;
    }
    const int rows = ASrc.GetDataRowCount();
    // Example with 5 records, the last used one at index 2, and 4 rows: start is 3 and free is 2,
    // so 2 records are inserted and the rows go to 3, 4, 5 and 6. With 2 rows or fewer nothing is
    // inserted.
    if (free < rows)
        fillSet.InsertObjects(last, false, rows - free);
    for (int row = 0; row < rows; ++row) {
        WriteRecord(fillSet, list, fillSet.GetBizObject(start + row), ASrc.DataRows(row));
        Progress(row);
    }
}

// Without match conditions each source row is written to each record, so 3 rows and 10 records
// make 30 writes, and for plain assignments the last row's values remain.
void TOrviAssignValueExecutor::UpdateAll(TOrviBizObjectSet &ASet, TOrviDataTable &ASrc)
{
    if (TOrviCustomFillManagerHelper::HasMatchCondtion(FAssignValueProcedure->CustomFillManager())) {
        MatchRowCol(ASet, ASrc);
        return;
    }
    TOrviDataFillMapList list(FAssignValueProcedure->CustomFillManager());
    IOrviBizObjectSet &fillSet = PrepareFill(ASet, list, OrviAssignValueExecutorP::PlainTypes);
    // A local copy of the list, used by both loops below.
    const TOrviBizObjectList records = fillSet.GetObjectList();
    if (ASrc.GetDataRowCount() > 0) {
        int writes = 0;
        for (int row = 0; row < ASrc.GetDataRowCount(); ++row)
            for (TOrviBizObject *record : records) {
                WriteRecord(fillSet, list, record, ASrc.DataRows(row));
                // Counts writes and not rows: a single source row over thousands of records would
                // otherwise never reach the yield interval.
                Progress(++writes);
            }
        AutoSizeAll(fillSet);
    } else if (FAssignValueProcedure->CustomFillManager().IsClearFillDataWhenDataSrcIsEmpty()) {
        for (TOrviBizObject *record : records)
            ClearRecord(fillSet, list, record);
    }
}

// Looks up, for each source row, the records that satisfy the match items, and writes only the
// plain items to them. Rows that find a record are marked in the row list; records that were
// written are remembered for the clearing step.
void TOrviAssignValueExecutor::MatchRowCol(TOrviBizObjectSet &ASet, TOrviDataTable &ASrc)
{
    TOrviCustomFillManager &fill = FAssignValueProcedure->CustomFillManager();
    TOrviDataTableDataList rows(ASrc);
    TOrviDataFillMapList plain(fill);
    TOrviDataFillMapList match(fill);
    plain.Build(nullptr, OrviAssignValueExecutorP::PlainTypes);
    match.Build(nullptr, OrviAssignValueExecutorP::MatchTypes);
    // The fill set is chosen by the items to be written. If there are only match items, they
    // choose it instead, so there is still a set to search.
    IOrviBizObjectSet &fillSet = *ASet.GetFillBizObjectSet(plain.Count() > 0 ? &plain : &match);
    // Both lists need indexes from this same set: one for writing, the other for finding.
    LoadFieldIndexes(fillSet, plain);
    LoadFieldIndexes(fillSet, match);
    std::unordered_set<TOrviBizObject *> written;
    for (int row = 0; row < rows.GetDataRowCount(); ++row) {
        // Bound before the search, so that the match conditions can read the current source row.
        // WriteRecord below therefore gets a null row and leaves this binding in place.
        Bind(OrviAssignValueExecutorP::SourceRowName, rows.DataRows(row));
        TOrviBizObjectList found;
        if (!fillSet.FindBizObject(*FContext, match, found) || found.empty())
            continue;
        // Only marks the row. It is taken out later by ExecuteRemove, so the indexes of this loop
        // do not shift.
        rows.AddRemove(row);
        for (TOrviBizObject *record : found) {
            WriteRecord(fillSet, plain, record, nullptr);
            written.insert(record);
        }
    }
    // Clearing comes before appending; the other way round, the newly appended records would not
    // be in the written set and would be cleared again.
    if (fill.IsClearUnmatchRowFillData())
        for (TOrviBizObject *record : fillSet.GetObjectList())
            if (!written.contains(record))
                ClearRecord(fillSet, plain, record);
    if (fill.IsAppendWhenNotRowColMatch)
        AppendUnmatched(ASet, plain, rows);
}

// The match items now assign their values as plain ones.
void TOrviAssignValueExecutor::AppendUnmatched(TOrviBizObjectSet &ASet, TOrviDataFillMapList &AList,
                                               TOrviDataTableDataList &ARows)
{
    // Drops the rows marked during matching, so only those that found no record remain.
    ARows.ExecuteRemove();
    const int rows = ARows.GetDataRowCount();
    if (rows == 0)
        return;
    // Builds the list again with all types: a new record also needs the values of the match items,
    // or the same source row would not find it next time.
    IOrviBizObjectSet &fillSet = PrepareFill(ASet, AList, OrviAssignValueExecutorP::AllTypes);
    const int start = OrviAssignValueExecutorP::AfterLastNotEmpty(fillSet);
    // Example with 5 records, start 3 and 4 rows: 2 records are free, so 2 are added and the rows
    // go to 3, 4, 5 and 6.
    if (fillSet.GetObjectCount() - start < rows)
        fillSet.AddBizObject(rows - (fillSet.GetObjectCount() - start));
    for (int row = 0; row < rows; ++row)
        WriteRecord(fillSet, AList, fillSet.GetBizObject(start + row), ARows.DataRows(row));
}

// A cross table grows along each axis whose edge was written; another
// table by one record.
void TOrviAssignValueExecutor::ExtendTable(TOrviBizObjectSet &ASet)
{
    auto *cross = dynamic_cast<TOrviCrossBizTable *>(&ASet);
    if (!cross) {
        ASet.AutoAppendObject();
        return;
    }
    // Each axis has its own bit, so a write to the corner record sets both and the table grows
    // downwards and to the right.
    if (FAutoExtendSet & (1u << esBottom))
        cross->GetVertPart().AutoAppendObject();
    if (FAutoExtendSet & (1u << esRight))
        cross->GetHorzPart().AutoAppendObject();
}

// The order is fixed: the items are built first because they decide which set is filled, and the
// field indexes are looked up last because they hold only for that set.
IOrviBizObjectSet &TOrviAssignValueExecutor::PrepareFill(TOrviBizObjectSet &ASet, TOrviDataFillMapList &AList,
                                                         std::initializer_list<TOrviAssignType> AAssignTypes)
{
    AList.Build(nullptr, AAssignTypes);
    IOrviBizObjectSet &fillSet = *ASet.GetFillBizObjectSet(&AList);
    LoadFieldIndexes(fillSet, AList);
    return fillSet;
}

// Resolves each item's field by caption once, so that writing a record works with plain indexes. A
// caption that is not in the set raises an error, which names the set and the caption.
void TOrviAssignValueExecutor::LoadFieldIndexes(IOrviBizObjectSet &AFillSet, TOrviDataFillMapList &AList)
{
    for (TOrviDataFillMapItem *item : AList) {
        const QString caption = item->DestField()->Caption();
        int index = -1;
        if (!AFillSet.GetBizFieldIndex(caption, index))
            RaiseOrviErrorFmt(QStringLiteral("【%1】中无法找到数据项【%2】，请联系设计人员检查!"), AFillSet.GetPath(),
                              caption);
        item->SetBizFieldIndex(index);
    }
}

// Writes one source row into one record. A null row means that the caller has already bound the
// source row. The record is bound under its own path, so both names are in place before CalcValue
// evaluates an item.
void TOrviAssignValueExecutor::WriteRecord(IOrviBizObjectSet &AFillSet, TOrviDataFillMapList &AList,
                                           TOrviBizObject *ABizObject, TOrviDataRow *ARow)
{
    FBizObjectCtrlFunc->InitCtrl(ABizObject, true, false);
    Bind(ABizObject->GetPath(), ABizObject);
    if (ARow)
        Bind(OrviAssignValueExecutorP::SourceRowName, ARow);
    TOrviScriptEngine &engine = FContext->GetScriptEngine();
    for (TOrviDataFillMapItem *item : AList)
        ABizObject->SetValueTemp(item->BizFieldIndex(), item->AssignType(), item->CalcValue(engine), item->IsSameValue);
    FHasAssignedObj = true;
    if (FIsAutoSizeBizObject)
        FBizObjectCtrlFunc->AutoSize(ABizObject);
    if (FCanAutoExtend) {
        // Edge bits are only added, never taken away, during the writes. The growing itself waits
        // until all rows are written, so that records do not appear in the middle of a fill.
        const int index = ABizObject->GetObjectIndex();
        for (const TOrviEdgeSide side : {esBottom, esRight})
            if (AFillSet.IsAtEdgeSide(index, TOrviEdgeSides(1u << side)))
                FAutoExtendSet |= TOrviEdgeSides(1u << side);
    }
    AFillSet.SetChanged(true);
    // Comes after the loop over the items, so whoever reacts to a change finds the whole record
    // filled and not just the fields up to that point.
    NotifyChanged(AFillSet, AList, ABizObject);
}

// A record whose controls were never made keeps its values.
void TOrviAssignValueExecutor::ClearRecord(IOrviBizObjectSet &AFillSet, TOrviDataFillMapList &AList,
                                           TOrviBizObject *ABizObject)
{
    if (!FBizObjectCtrlFunc->HasInitedCtrl(ABizObject))
        return;
    // Empties only the fields this fill would have written; other fields of the record keep their
    // content.
    for (TOrviDataFillMapItem *item : AList)
        ABizObject->SetNullValue(item->BizFieldIndex(), item->AssignType() == latFormula, item->IsSameValue);
    AFillSet.SetChanged(true);
    NotifyChanged(AFillSet, AList, ABizObject);
}

void TOrviAssignValueExecutor::NotifyChanged(IOrviBizObjectSet &AFillSet, TOrviDataFillMapList &AList,
                                             TOrviBizObject *ABizObject)
{
    // Items marked IsSameValue are written but not announced as changes.
    for (TOrviDataFillMapItem *item : AList)
        if (!item->IsSameValue)
            FBizForm->DoAssignValueChanged(AFillSet.GetObjectSetObj(), ABizObject,
                                           AFillSet.GetBizField(item->BizFieldIndex()), item->IsSilent());
}

void TOrviAssignValueExecutor::AutoSizeAll(IOrviBizObjectSet &AFillSet)
{
    for (TOrviBizObject *record : AFillSet.GetObjectList())
        FBizObjectCtrlFunc->AutoSize(record);
}

// The window stays responsive in a long fill; what the user does waits.
void TOrviAssignValueExecutor::Progress(int ANumber)
{
    // Zero has to be excluded explicitly, as 0 % 500 is also 0 and the first row would yield at
    // once.
    if (ANumber <= 0 || ANumber % OrviAssignValueExecutorP::YieldInterval != 0)
        return;
    ++OrviAssignValueExecutorP::YieldCounter();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TOrviAssignValueExecutor::Bind(const QString &AName, TGxComObject *AObject)
{
    // Outside DoAssignValue there is no scope, and nothing is bound, because nothing would restore
    // the name afterwards.
    if (FFillScope)
        FFillScope->Bind(AName, AObject);
}

// The concurrent task.

TOrviAssignValueExecutorTask::TOrviAssignValueExecutorTask(const TspRef<IOrviBizViewTaskContext> &ATaskContext,
                                                           IOrviDoAssignValue &AAssignValueExecutor,
                                                           TOrviAssignValueProcedure &AProcedure,
                                                           IOrviCodeBlockContext &AExecutorCodeContext)
    : TOrviBizViewGuiTask(ATaskContext), FAssignValueProcedure(&AProcedure),
      FExecutorCodeContext(&AExecutorCodeContext), FAssignValueExecutor(&AAssignValueExecutor)
{
}

TOrviAssignValueExecutorTask::~TOrviAssignValueExecutorTask() = default;

// Prepares what the worker will need and then queues the task. For a list select source the
// procedure and its executor are created, initialised and given their query here, which leaves
// RunQuery as the worker's whole job.
void TOrviAssignValueExecutorTask::Queue()
{
    const TOrviDataSrcDefine &define = *FAssignValueProcedure->DataSrc();
    if (dynamic_cast<const TOrviListSelectDataSrc *>(&define)) {
        FListSelectProcedure = TOrviDataSrcProcedureCreator::CreateSrcCopyProdure(&define);
        FListSelectExecutor = FListSelectProcedure->CreateExecuter();
        FListSelectExecutor->Init(*FExecutorCodeContext);
        FListSelect = dynamic_cast<TOrviListSelectDataSrcProcedureExecutor *>(FListSelectExecutor.get());
        if (FListSelect)
            FListSelect->PrepareQuery(*FExecutorCodeContext->GetBizForm());
    }
    TOrviBizView &view = *FTaskContext->GetBizView();
    // Registered with the view before it is scheduled; Finish takes this registration back.
    view.AddAssignValueTask(TspRef<IInterface>(static_cast<TOrviTask *>(this)));
    view.AddSyncTask(TspRef<OrviThreadIntfs::IThreadTask>(this));
}

// The fetching pass runs without asking the base class. The filling pass touches the form, so it
// obeys the base class's conditions.
bool TOrviAssignValueExecutorTask::CanExecute()
{
    return FIsGetDataTabling || TOrviBizViewGuiTask::CanExecute();
}

// The same task object runs twice: first to fetch, then, once FetchRows has cleared the flag, to
// fill.
void TOrviAssignValueExecutorTask::DoExecute()
{
    if (FIsGetDataTabling)
        FetchRows();
    else
        FillRows();
}

// The trigger is gone, so the fill will not take place; Finish releases the references and the
// registration with the view.
void TOrviAssignValueExecutorTask::DoTriggerFreed()
{
    TOrviBizViewGuiTask::DoTriggerFreed();
    Finish();
}

// Worker thread: only the request leaves the main thread. A failed request
// is reported as the task's error; the main thread's run then writes nothing.
void TOrviAssignValueExecutorTask::FetchRows()
{
    // A scope guard, so the handover also takes place when RunQuery throws. Otherwise the task
    // would stay registered with the view and its references would never be released.
    const auto handOver = qScopeGuard([this] {
        if (FTaskContext->GetBizViewIsFreed()) {
            // No view is left to run a second pass, so the held objects are sent to the main
            // thread for release.
            ReleaseOnMainThread();
            return;
        }
        // Must be cleared before the task is queued again, since the main thread may start the
        // second pass at once and would otherwise fetch again.
        FIsGetDataTabling = false;
        FTaskContext->AddGUITask(TspRef<OrviThreadIntfs::IThreadTask>(this), TOrviGuiTaskList::gtAppend);
    });
    // Other sources do nothing on the worker; their rows are built in FillRows.
    if (FListSelect)
        FListSelect->RunQuery();
}

void TOrviAssignValueExecutorTask::FillRows()
{
    // Calls Finish on every way out: both early returns, an exception, and the normal end.
    struct TFinish
    {
        TOrviAssignValueExecutorTask &Task;
        ~TFinish() { Task.Finish(); }
    } finish{*this};
    TOrviBizView &view = *FTaskContext->GetBizView();
    if (FListSelect) {
        // A false result ends the task without writing, for the prepared query here as for a table
        // built directly below.
        if (!FListSelect->FinishDataSrcTable(view, FDataTable))
            return;
        FListSelect->ComposeRows(FDataTable);
    } else {
        FDataTable = std::make_unique<TOrviDataTable>();
        if (!view.BuildSrcDataTable(*FExecutorCodeContext, *FAssignValueProcedure->DataSrc(), *FDataTable))
            return;
    }
    FAssignValueExecutor->DoAssignValue(FDataTable.get());
}

// Cuts the task's ties in order: the plain pointer into the executor first, then the executor,
// then the procedure it was created from. The view may already be gone, hence the check before the
// registration is removed.
void TOrviAssignValueExecutorTask::Finish()
{
    FListSelect = nullptr;
    FListSelectExecutor = nullptr;
    FListSelectProcedure.reset();
    FAssignValueExecutor = nullptr;
    FExecutorCodeContext = nullptr;
    FDataTable.reset();
    if (TOrviBizView *view = FTaskContext->GetBizView())
        view->RemoveAssignValueTask(TspRef<IInterface>(static_cast<TOrviTask *>(this)));
}

// The contexts and executors belong to the main thread, and so does their
// end; the source's executor goes before its procedure.
void TOrviAssignValueExecutorTask::ReleaseOnMainThread()
{
    // Members are destroyed in reverse order of declaration, so the context goes first, then the
    // two executors, and the procedure last. Changing the order of these lines changes the order
    // of release.
    struct THeld
    {
        std::unique_ptr<TOrviDataSrcProcedure> Procedure;
        TspRef<IOrviProcedureExecutor> Executor;
        TspRef<IOrviDoAssignValue> AssignValueExecutor;
        TspRef<IOrviCodeBlockContext> Context;
    };
    FListSelect = nullptr;
    auto held = std::make_shared<THeld>(THeld{std::move(FListSelectProcedure), std::exchange(FListSelectExecutor, nullptr),
                                              std::exchange(FAssignValueExecutor, nullptr),
                                              std::exchange(FExecutorCodeContext, nullptr)});
    // The lambda has an empty body; its purpose is to carry the objects. They are moved into it,
    // so this thread keeps no reference of its own, and they are released when the queued call is
    // disposed of in the application object's thread.
    QMetaObject::invokeMethod(QCoreApplication::instance(), [held = std::move(held)] {}, Qt::QueuedConnection);
}
