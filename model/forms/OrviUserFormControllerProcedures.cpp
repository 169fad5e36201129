// The run-time operations that client procedures ask of a sheet form: tree
// nodes, column visibility, merges, form controls and data sources.

#include "OrviUserFormController.h"

#include "GxCell.h"
#include "GxCustomGrid.h"
#include "GxFormulaValue.h"
#include "OrviBizField.h"
#include "OrviBizObjectFillDefine.h"
#include "OrviBizView.h"
#include "OrviCodeBlockContext.h"
#include "OrviDataSrcProcedureCreator.h"
#include "OrviDataSrcProcedureExecutor.h"
#include "OrviDataTable.h"
#include "OrviException.h"
#include "OrviFitlerInfo.h"
#include "OrviFormExtraDataManager.h"
#include "OrviGridCell.h"
#include "OrviMultiBizObjectSet.h"
#include "OrviPropValueConvert.h"
#include "OrviRangeForm.h"
#include "OrviScriptEngine.h"
#include "OrviSheetFormIOLoad.h"
#include "OrviSingleBizObjectSet.h"
#include "OrviTableMap.h"
#include "OrviUserFormBizTableManager.h"
#include "OrviUserFormFiller.h"
#include "OrviUserFormLayout.h"
#include "OrviUserTemplate.h"
#include "OrviVertExBizTable.h"

#include <QtCore/QFile>
#include <QtCore/QScopeGuard>

#include <algorithm>

namespace UserFormControllerProceduresImpl {

const QString MergeOperation = QStringLiteral("合并单元格操作");
// FindFormCtrl both tests a name for this suffix and cuts off its length, so the two steps agree
// only while they share this constant.
const QString StyleSuffix = QStringLiteral(".style");

} // namespace UserFormControllerProceduresImpl

// Tree nodes.

void TOrviUserFormController::RunTreeOperation(const QString &ABizClassName,
                                               void (TOrviVertExBizTable::*AOperation)())
{
    // The cast runs on a pointer, so a table of another kind gives null and the request is dropped
    // without an error. Only a TOrviVertExBizTable has these tree operations.
    if (auto *table = dynamic_cast<TOrviVertExBizTable *>(&BizTable(ABizClassName)))
        (table->*AOperation)();
}

// This and the six procedures after it only choose a member function. RunTreeOperation finds the
// table and decides whether the call is made at all, so a change to that rule reaches all seven.
void TOrviUserFormController::AddChildNode(const QString &ABizClassName)
{
    RunTreeOperation(ABizClassName, &TOrviVertExBizTable::AddChildNode);
}

void TOrviUserFormController::AddSlibingNode(const QString &ABizClassName)
{
    RunTreeOperation(ABizClassName, &TOrviVertExBizTable::AddSlibingNode);
}

void TOrviUserFormController::UpSelectNodeLevel(const QString &ABizClassName)
{
    RunTreeOperation(ABizClassName, &TOrviVertExBizTable::UpSelectNodeLevel);
}

void TOrviUserFormController::DownSelectNodeLevel(const QString &ABizClassName)
{
    RunTreeOperation(ABizClassName, &TOrviVertExBizTable::DownSelectNodeLevel);
}

void TOrviUserFormController::UpMoveSelectNode(const QString &ABizClassName)
{
    RunTreeOperation(ABizClassName, &TOrviVertExBizTable::UpMoveSelectNode);
}

void TOrviUserFormController::DownMoveSelectNode(const QString &ABizClassName)
{
    RunTreeOperation(ABizClassName, &TOrviVertExBizTable::DownMoveSelectNode);
}

void TOrviUserFormController::DeleteSelectNode(const QString &ABizClassName)
{
    RunTreeOperation(ABizClassName, &TOrviVertExBizTable::DeleteSelectNode);
}

// Visibility.

void TOrviUserFormController::SetColVisible(const QString &ABizClassName, const QString &AFieldName, bool AVisible)
{
    // No cast is needed here, so this works for whatever kind of table BizTable returns, unlike
    // the tree operations.
    BizTable(ABizClassName).SetFieldVisible(AFieldName, AVisible);
}

void TOrviUserFormController::SetMasterFieldPositionVisible(const QString &AFieldName, bool AVisible, bool IsRow)
{
    // The caller names no table, because the field is always looked for in the form's main set. A
    // missing manager, or a main set of another kind, ends in a null pointer and the call does
    // nothing.
    auto *master = FBizTableManager ? dynamic_cast<TOrviSingleBizObjectSet *>(FBizTableManager->GetMainBizObjectSet())
                                    : nullptr;
    if (!master)
        return;
    // The same field can be hidden in two ways: through the field itself, or through the column
    // its cell stands in. IsRow picks the first.
    if (IsRow)
        master->SetFieldVisible(AFieldName, AVisible);
    else
        master->SetFieldCellColVisible(AFieldName, AVisible);
}

void TOrviUserFormController::ResetColUserHabit(TOrviVertExBizTable &ATable, const QString &AHabitFile)
{
    // The stored habit goes first, and the result is ignored: a table whose file does not exist is
    // still put back to its style widths.
    QFile::remove(AHabitFile);
    // Inside the table's bracket the widths it takes are no new habit.
    ATable.BeginUpdate();
    // The guard closes the bracket on every way out, including an exception from ApplyStyleWidth,
    // so the table is not left in its updating state.
    const auto end = qScopeGuard([&ATable] { ATable.EndUpdate(); });
    for (const auto &item : ATable.BizColMap())
        item->ApplyStyleWidth();
}

// Styles and the cursor.

void TOrviUserFormController::SetBizObjectStyle(TOrviBizObject *ABizObject, const TOrviCellStyleDefine *AStyle)
{
    // A null object or one that is not a grid record yields null from the cast and is passed over,
    // so callers may hand in mixed lists.
    if (auto *record = dynamic_cast<TOrviGridBizObject *>(ABizObject))
        record->ApplyStyle(AStyle);
}

void TOrviUserFormController::SetBizObjectSetStyle(IOrviBizObjectExceuteContext &AContext,
                                                   const QString &ABizClassName, const TOrviCellStyleDefine *AStyle,
                                                   const QString &ACondition)
{
    TOrviUserFormBizObjectSet &set = BizTable(ABizClassName);
    // With no style or no records there is nothing to apply, so neither the search nor the update
    // bracket is started.
    if (!AStyle || set.GetObjectCount() == 0)
        return;
    // The records are collected in full before any style is applied. An empty condition means the
    // whole table, otherwise only the matches are listed.
    TOrviBizObjectList records;
    if (ACondition.isEmpty()) {
        set.GetObjectList(records);
    } else {
        TOrviMathchDefine matchDefine(ACondition, false);
        set.QuickFindBizObject(AContext, matchDefine, records);
    }
    // One bracket encloses all the records, so the set sees a single update however many of them
    // are restyled.
    set.BeginUpdate();
    const auto end = qScopeGuard([&set] { set.EndUpdate(); });
    for (TOrviBizObject *record : records)
        SetBizObjectStyle(record, AStyle);
}

void TOrviUserFormController::SetBizCellStyle(TOrviBizObject *ABizObject, TOrviBizField *AField,
                                              const TOrviCellStyleDefine *AStyle)
{
    // ABizObject must not be null, since its cell is looked up before any test. A field without a
    // cell, or with a cell of another kind, is left alone.
    if (auto *cell = dynamic_cast<TOrviGridCell *>(ABizObject->GetCellByField(AField)))
        cell->ApplyStyle(AStyle);
}

void TOrviUserFormController::LocateBizField(TOrviBizObjectSet *ABizObjectSet, TOrviBizObject *ABizObject,
                                             bool IsSetFocus, std::optional<int> ATopRowOffset, TOrviBizField *AField)
{
    TOrviGridBizObjectSet::LocateBizField(ABizObjectSet, ABizObject, IsSetFocus, ATopRowOffset, AField);
}

// Merges.

TOrviGridBizObject *TOrviUserFormController::RecordOrSelect(TOrviMultiBizObjectSet &ATable, TOrviBizObject *ARecord)
{
    auto *record = dynamic_cast<TOrviGridBizObject *>(ARecord);
    // The triggering record counts only if this very table owns it. For example, when a row of
    // table A triggers a merge in table B, the owner test fails and B's selected record is used. A
    // null record takes the same path.
    return record && record->OwnerSet() == &ATable ? record : ATable.GetSelect();
}

void TOrviUserFormController::MergeSameValue(const QString &ABizClassName)
{
    OrviSheetFormIOLoad::TOrviBizObjectSetMerger::Execute(
        TableOfKind<TOrviMultiBizObjectSet>(ABizClassName, UserFormControllerProceduresImpl::MergeOperation));
}

void TOrviUserFormController::MergeCellAtRowByCondition(const QString &ABizClassName,
                                                        IOrviBizObjectExceuteContext &AContext,
                                                        const QString &ACondition, int AStartCol, int AMergeSpan,
                                                        bool IsTriggerValueChanged)
{
    // An empty condition stands for every row. That case goes to MergeCellAtAllRow and needs no
    // search or context.
    if (ACondition.isEmpty()) {
        MergeCellAtAllRow(ABizClassName, AStartCol, AMergeSpan, IsTriggerValueChanged);
        return;
    }
    auto &table = TableOfKind<TOrviMultiBizObjectSet>(ABizClassName, UserFormControllerProceduresImpl::MergeOperation);
    TOrviMathchDefine matchDefine(ACondition, false);
    TOrviBizObjectList found;
    // The search is finished before the first merge, so merging cannot change which records match.
    table.FindBizObject(AContext, matchDefine, found);
    table.BeginUpdate();
    const auto end = qScopeGuard([&table] { table.EndUpdate(); });
    // The unchecked cast relies on a TOrviMultiBizObjectSet holding nothing but
    // TOrviDetailBizObject records. A table kind with other records would need the checked cast
    // that MergeCellAtSelectRow uses.
    for (TOrviBizObject *record : found)
        static_cast<TOrviDetailBizObject *>(record)->MergeCell(AStartCol, AMergeSpan, IsTriggerValueChanged);
}

void TOrviUserFormController::MergeCellAtSelectRow(const QString &ABizClassName, TOrviBizObject *ATriggerBizObject,
                                                   int AStartCol, int AMergeSpan, bool IsTriggerValueChanged)
{
    auto &table = TableOfKind<TOrviVertExBizTable>(ABizClassName, UserFormControllerProceduresImpl::MergeOperation);
    // The record is the trigger if it belongs to this table, else the selection. If neither gives
    // a detail record, no cell is merged.
    if (auto *record = dynamic_cast<TOrviDetailBizObject *>(RecordOrSelect(table, ATriggerBizObject)))
        record->MergeCell(AStartCol, AMergeSpan, IsTriggerValueChanged);
}

// Form controls.

IOrviFormCtrl *TOrviUserFormController::FindFormCtrl(const QString &ACtrlClassName, const QString &ACtrlName)
{
    // This name is tested before the class name is looked at, so "selfForm" gives the controller
    // itself whatever class is asked for.
    if (ACtrlName == u"selfForm")
        return this;
    // A miss in the layout is not final: control falls through to the suffix test, where the name
    // may still stand for a field's style.
    if (ACtrlClassName == u"fieldStyle")
        if (auto *ctrl = dynamic_cast<IOrviFormCtrl *>(FLayout->FindFormCtrl(ACtrlClassName, ACtrlName)))
            return ctrl;
    if (!ACtrlName.endsWith(UserFormControllerProceduresImpl::StyleSuffix))
        return nullptr;
    // Only the expression before the suffix is passed on: "Order.Qty.style" loses its last 6
    // characters and becomes "Order.Qty".
    return FindFieldStyleCtrl(ACtrlName.chopped(UserFormControllerProceduresImpl::StyleSuffix.size()));
}

IOrviFormCtrl *TOrviUserFormController::FindFieldStyleCtrl(const QString &AFieldExpression)
{
    TOrviTableMap *tableMap = nullptr;
    TOrviFieldMap *fieldMap = nullptr;
    // The template turns the expression into a table map and a field map. Both pointers are filled
    // by this call and may be used only after it has answered true.
    if (!FBizTableManager || !Template() || !Template()->FindTableFieldMap(AFieldExpression, tableMap, fieldMap))
        return nullptr;
    TOrviUserFormBizObjectSet *set = FBizTableManager->FindFormObjectSet(tableMap->Name());
    // From here the lookup moves from the template's definitions to the open form: the table's
    // name finds the run-time set, and the field map finds the field in that set.
    TOrviBizField *field = set ? set->FieldList().Get(fieldMap) : nullptr;
    if (!field)
        return nullptr;
    // A table with many records answers for itself. Only the controls of the master set are kept
    // by the controller.
    if (auto *table = dynamic_cast<TOrviMultiBizObjectSet *>(set))
        return table->FindStyleCtrl(field);
    auto *master = dynamic_cast<TOrviSingleBizObjectSet *>(set);
    if (!master)
        return nullptr;
    // Handed out once per name, so that an earlier answer stays valid.
    std::unique_ptr<TOrviCellBaseStyleCtrl> &ctrl = FMasterStyleCtrls[AFieldExpression];
    // Indexing the map adds an empty entry for a new name. If the master gives no control the
    // entry stays empty, and the next call with that name asks again. The map owns the control, so
    // the pointer returned must not be deleted by the caller.
    if (!ctrl)
        ctrl = master->FindStyleCtrl(field);
    return ctrl.get();
}

void TOrviUserFormController::SetProp(const QString &APropName, const TGxFormulaValue &AValue)
{
    // Any other property name is ignored without an error.
    if (APropName == u"只读")
        SetIsReadOnly(TOrviPropValueConvert::ToBoolean(AValue));
}

// Data sources.

bool TOrviUserFormController::BuildSrcDataTable(IOrviBizObjectExceuteContext &AContext,
                                                TOrviDataSrcDefine &ADataSrcDefine, TOrviDataTable &ADataTable)
{
    // The definition yields a procedure, the procedure an executor, and the executor the table.
    // The executor is declared later than the procedure and is therefore released before it.
    const std::unique_ptr<TOrviDataSrcProcedure> procedure =
        TOrviDataSrcProcedureCreator::CreateSrcCopyProdure(&ADataSrcDefine);
    const TspRef<IOrviProcedureExecutor> executor = procedure->CreateExecuter();
    // A cast to a reference throws std::bad_cast where a pointer cast would give null, so AContext
    // must also be an IOrviCodeBlockContext.
    executor->Init(dynamic_cast<IOrviCodeBlockContext &>(AContext));
    std::unique_ptr<TOrviDataTable> table;
    IOrviBizView &view = FViewAccess;
    // On failure ADataTable has not been touched yet, so the caller keeps its old rows.
    if (!dynamic_cast<IOrviDataSrcProcedureExecutor &>(*executor).ExecuteDataSrcTable(&view, nullptr, table))
        return false;
    // A run that produces no table still counts as success and leaves ADataTable as it was. A true
    // result therefore does not prove that new rows arrived.
    if (!table)
        return true;
    ADataTable.TakeOverRows(*table);
    return true;
}

std::unique_ptr<TOrviDataTable> TOrviUserFormController::BuildSrcDataTable(const QString &ABizClassName,
                                                                           bool AIsIncludeHideRow)
{
    return FFormFiller->BuildSrcDataTable(ABizClassName, AIsIncludeHideRow);
}

std::unique_ptr<TOrviDataTable> TOrviUserFormController::BuildSrcDataTable(const QString &ABizClassName,
                                                                           const IOrviFitlerInfo &AFitlerInfo)
{
    // Whether hidden rows take part is settled while the table is built. The filter then narrows
    // the finished table in place, using the path of the table's own set.
    std::unique_ptr<TOrviDataTable> table = BuildSrcDataTable(ABizClassName, AFitlerInfo.GetIsIncludeHideRow());
    const QString filter = AFitlerInfo.GetFilter();
    if (!filter.isEmpty())
        FBizTableManager->FilterDataTable(*table, BizTable(ABizClassName).GetPath(), filter);
    return table;
}

std::unique_ptr<TOrviDataTable> TOrviUserFormController::BuildMainDataTable()
{
    TOrviBizObjectSet *master = FBizTableManager ? FBizTableManager->GetMainBizObjectSet() : nullptr;
    // Here a form that is not open is an error, because the caller expects a table back, while a
    // visibility request in the same state is simply dropped.
    if (!master)
        RaiseOrviError(QStringLiteral("表单还未打开"));
    // The true asks for hidden rows as well.
    return BuildSrcDataTable(master->GetBizClassName(), true);
}

TGxFormulaValue TOrviUserFormController::CalcExpression(const QString &AExpression, TOrviEventArgs *AEventArgs)
{
    if (!FBizTableManager)
        RaiseOrviError(QStringLiteral("表单还未打开"));
    // Each call gets its own engine, which the manager fills with the form's data and the event
    // arguments before the expression is calculated.
    TOrviScriptEngine engine;
    FBizTableManager->BuildScriptEngine(engine, AEventArgs, true);
    return engine.CalcExpression(AExpression);
}

// Queries.

IOrviBizClass *TOrviUserFormController::FindBizClass(const QString &ABizClassName) const
{
    // Without a template the answer is null, so callers must test it.
    return Template() ? Template()->FindBizClassByName(ABizClassName) : nullptr;
}

IOrviBizClass *TOrviUserFormController::FindBizClassByField(const TOrviField *AField) const
{
    return Template() ? Template()->FindTableMapByField(AField) : nullptr;
}

bool TOrviUserFormController::IsMainBizClass(const QString &ABizClassName) const
{
    const TOrviTableMap *master = Template() ? Template()->GetMasterTableMap() : nullptr;
    // The names are compared exactly, including case, and without a template or master table no
    // class is the main one.
    return master && master->Name() == ABizClassName;
}

TOrviBizObject *TOrviUserFormController::GetSelect(const QString &ABizClassName)
{
    return FFormFiller->GetSelectBizObject(ABizClassName);
}

TOrviExtraObjectList &TOrviUserFormController::GetExtraObjectList(const QString &AName)
{
    // The result is a reference, so a missing form cannot be answered with null and has to be
    // raised.
    if (!FForm)
        RaiseOrviError(QStringLiteral("表单还未打开"));
    return FForm->GetExtraDataManager().GetExtraObjectList(AName);
}
