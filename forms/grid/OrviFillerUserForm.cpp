/*
 * Fills a control-based form from its template and data, and keeps layout, object sets and client
 * formulas in step afterwards. InitFormObject comes first; then RenderFormData or BuildEmptyForm
 * builds the sets, binds their events, lays out the groups and runs the opening events. Formula
 * assignments arrive in start, changed and end brackets, and the outermost end refreshes the
 * changed sets and reports the data as changed. Formulas and queries run in contexts made by
 * CreateExceuteContext, and a parameter found empty leads the user to its cell where one can be
 * found.
 */
#include "OrviFillerUserForm.h"

#include "ApiView.h"
#include "ErrorView.h"
#include "OrviBizCell.h"
#include "OrviBizField.h"
#include "OrviBizObject.h"
#include "OrviBizObjectSet.h"
#include "OrviBizObjectSetLoader.h"
#include "OrviCtrlFormLayoutIntf.h"
#include "OrviCustomScript.h"
#include "OrviDataSrcProcedureCreator.h"
#include "OrviDataSrcProcedureExecutor.h"
#include "OrviDataTable.h"
#include "OrviException.h"
#include "OrviFitlerInfo.h"
#include "OrviFormBizTableManager.h"
#include "OrviFormEventRunnerIntf.h"
#include "OrviFormObjectSet.h"
#include "OrviFormParamValueBuilder.h"
#include "OrviMessageLayer.h"
#include "OrviParamValueBuilder.h"
#include "OrviParamValueList.h"
#include "OrviQueryInfo.h"
#include "OrviRangeForm.h"
#include "OrviScriptEngine.h"
#include "OrviUserFormParamBizCellFinder.h"
#include "OrviUserTemplate.h"
#include "OrviValueChangedEventArgs.h"

#include <QtCore/QScopeGuard>

#include <algorithm>

namespace OrviFillerUserForm {

TOrviUserFormExecuteContext::TOrviUserFormExecuteContext(TOrviUserFormFiller &AFiller, IOrviBizView *ABizForm,
                                                         std::unique_ptr<TOrviEventArgs> AEventArgs)
    : TOrviCodeBlockContext(ABizForm, std::move(AEventArgs), TOrviEventArgsInEngine::Yes), FFiller(AFiller)
{
}

QString TOrviUserFormExecuteContext::GetValue(const QString &)
{
    return {};
}

TOrviUserFormFiller::TOrviUserFormFiller(IOrviCtrlFormLayout &AFormLayout) : FFormLayout(AFormLayout)
{
    // The callback captures this, so the filler must stay at one address for as long as its
    // controller can fire.
    FAssignUpdateController.SetOnFinalUpdateEvent(
        [this](const TOrviAssignedInfo &AInfo) { DoFinalUpdateByAssignValue(AInfo); });
}

TOrviUserFormFiller::~TOrviUserFormFiller() = default;

// Both pointers must be set before a form is built; BuildForm raises when either one, or the
// form's template, is missing.
void TOrviUserFormFiller::InitFormObject(TOrviRangeForm *AForm, TManager *ABizTableManager)
{
    FFormObject = AForm;
    FBizTableManager = ABizTableManager;
}

// Form building and showing.

void TOrviUserFormFiller::RenderFormData(const TOrviDataTableList *AFormData)
{
    BuildForm(AFormData);
    ShowForm(&IOrviUserFormEventRunner::ExecuteOpenForm);
}

void TOrviUserFormFiller::BuildEmptyForm(const plat::JsonPtr &AInitValueList)
{
    BuildForm(nullptr);
    // The initial values go in between building and showing, so the first display and the new-form
    // event already see them. A null or empty list leaves the record as it was built.
    const std::unique_ptr<TOrviParamValueList> initValues = TOrviFormParamValueBuilder::Build(AInitValueList);
    if (initValues && initValues->GetCount() > 0)
        FillInitValues(*initValues);
    ShowForm(&IOrviUserFormEventRunner::ExecuteNewForm);
}

void TOrviUserFormFiller::BuildForm(const TOrviDataTableList *AFormData)
{
    const TOrviUserTemplate *formTemplate = FFormObject ? FFormObject->Template() : nullptr;
    if (!formTemplate || !FBizTableManager)
        RaiseOrviError(QStringLiteral("表单还未初始化，无法填充，请联系开发人员检查!"));
    FFormLayout.BeginUpdate();
    // The guard closes the layout bracket on an exception too; otherwise the layout would stay
    // inside an open bracket and go on holding back its changes.
    const auto endUpdate = qScopeGuard([this] { FFormLayout.EndUpdate(); });
    // The groups point to object sets they do not own, so they are dropped before the manager
    // builds the sets for this form.
    FFormLayout.Clear();
    FBizTableManager->Build(*formTemplate, true);
    FBizTableManager->ForAll(nullptr, [this](void *, TOrviFormObjectSet *ASet) { BindBizObjectSetEvents(*ASet); });
    if (AFormData)
        FBizTableManager->InitValue(AFormData);
    // Init comes after the data is loaded and makes the groups anew, so the deletion handlers can
    // be attached only after it.
    FFormLayout.Init(*FBizTableManager);
    BindDetailGroups();
}

void TOrviUserFormFiller::BindBizObjectSetEvents(TOrviFormObjectSet &ASet)
{
    ASet.OnChange = [this](TOrviBizObjectSet *) { DataChanged(); };
    ASet.OnValueChanged = [this](TOrviBizObjectSet *ASender, TOrviBizObject *ABizObject, TOrviBizField *AField) {
        RunValueChanged(ASender, ABizObject, AField);
    };
    // The master set gets the change handlers above but not the insertion handler below, so only
    // records added to other sets are remembered.
    if (&ASet == FBizTableManager->GetMainBizObjectSet())
        return;
    ASet.OnInsertedObject = [this](TOrviBizObjectSet *, TOrviBizObject *ABizObject) {
        // The first record wins: if A and then B are inserted while the flag is on, A stays
        // remembered.
        if (FNeedOpenAddedBizObject && !FList1stAddedBizObject)
            FList1stAddedBizObject = ABizObject;
    };
}

void TOrviUserFormFiller::BindDetailGroups()
{
    for (int i = 0; i < FFormLayout.DetailGroupCount(); ++i) {
        IOrviCtrlDetailGroup *group = FFormLayout.DetailGroup(i);
        group->OnDeletingItem = [group](IOrviCtrlDetailGroupItem &AItem, bool &IsContinue) {
            // The record leaves its set first, and setting IsContinue then lets the group drop the
            // item that showed it. The handler is stored in the group it captures, so it lasts no
            // longer than that group.
            if (TOrviBizObjectSet *set = group->BizObjectSet())
                set->RemoveObject(AItem.BizObject());
            IsContinue = true;
        };
    }
}

// Each initial value goes to the master field of its caption, when that
// field may be edited.
void TOrviUserFormFiller::FillInitValues(const TOrviParamValueList &AInitValues)
{
    TOrviBizObjectSet *master = FBizTableManager->GetMainBizObjectSet();
    TOrviBizObject *record = FBizTableManager->MainBizObject();
    if (!master || !record)
        return;
    // The bracket takes in all the values and the calculation, and the guard closes it on an
    // exception as well.
    master->BeginUpdate();
    const auto endUpdate = qScopeGuard([master] { master->EndUpdate(); });
    for (int i = 0; i < AInitValues.GetCount(); ++i) {
        TOrviBizField *field = master->FindFieldByCaption(AInitValues.GetName(i));
        // An unknown caption or a locked field is passed over silently and the remaining values
        // still go in.
        if (!field || !field->CanEdit())
            continue;
        if (TOrviBizCell *cell = record->GetCellByField(field))
            cell->SetValue(AInitValues, i);
    }
    // Calculates once after the loop, so the formulas see every initial value rather than a
    // half-filled record.
    master->Calculate();
}

// The caller passes the event that tells an opened form from a new one. Values are shown before
// any event runs, so the handlers meet filled controls; without a trigger, showing them is all
// that happens.
void TOrviUserFormFiller::ShowForm(void (IOrviUserFormEventRunner::*AFormEvent)())
{
    FFormLayout.UpdateFormValue();
    if (!FClientFormulaTrigger)
        return;
    (FClientFormulaTrigger->*AFormEvent)();
    FClientFormulaTrigger->ExecuteTimer();
    FClientFormulaTrigger->ExecuteActivateView();
}

void TOrviUserFormFiller::Refresh()
{
    FFormLayout.UpdateFormValue();
}

void TOrviUserFormFiller::RefreshAfterSave(const QString &AUpdatedData, const QString &ADataContentType)
{
    // Needs a form and a manager from InitFormObject. The form's table list carries the saved data
    // to the manager, so it is cleared last; clearing it sooner would hand UpdateAfterSave an
    // empty list.
    FFormObject->UpdateJsonStrAfterSave(AUpdatedData, ADataContentType);
    FBizTableManager->UpdateAfterSave(FFormObject->DataTableList(), ADataContentType);
    Refresh();
    FFormObject->DataTableList().Clear();
}

void TOrviUserFormFiller::SaveChangedData(TOrviFormDataTableList &ADataTableList)
{
    FBizTableManager->SaveChangedData(ADataTableList);
}

void TOrviUserFormFiller::ActivateView()
{
    if (FClientFormulaTrigger)
        FClientFormulaTrigger->ExecuteActivateView();
}

void TOrviUserFormFiller::DeActivateView()
{
    if (FClientFormulaTrigger)
        FClientFormulaTrigger->ExecuteDeActivateView();
}

void TOrviUserFormFiller::LocateTo(TOrviBizObjectSet *, TOrviBizObject *, TOrviBizField *ABizField, bool,
                                   const QString &)
{
    // Only the field picks the control; the set, the record, the flag and the text are ignored, so
    // two records of one set lead to the same control.
    FFormLayout.SelectCtrl(ABizField);
}

IOrviCtrlDetailGroup *TOrviUserFormFiller::FindDetailGroup(TOrviBizObjectSet *ABizObjectSet) const
{
    return FFormLayout.FindDetailGroup(ABizObjectSet);
}

void TOrviUserFormFiller::RunValueChanged(TOrviBizObjectSet *ASet, TOrviBizObject *ABizObject, TOrviBizField *AField)
{
    if (FClientFormulaTrigger)
        FClientFormulaTrigger->CellValueChanged(ASet, ABizObject, AField);
}

void TOrviUserFormFiller::DataChanged()
{
    if (OnDataChanged)
        OnDataChanged();
}

// Execution contexts.

TspRef<IOrviCodeBlockContext> TOrviUserFormFiller::CreateExceuteContext(const TOrviEventArgs *AEventArgs)
{
    // The arguments are cloned, so the caller keeps its own object and may free it while the
    // context lives on. Null stays null.
    return CreateExceuteContext(AEventArgs ? AEventArgs->Clone() : nullptr);
}

TspRef<IOrviCodeBlockContext> TOrviUserFormFiller::CreateExceuteContext(std::unique_ptr<TOrviEventArgs> AEventArgs)
{
    // The context takes over the arguments, so from here on they are read back through
    // GetEventArgs; the moved-from pointer is empty.
    const auto context = spNew<TOrviUserFormExecuteContext>(*this, FFormClient, std::move(AEventArgs));
    if (FBizTableManager)
        FBizTableManager->BuildScriptEngine(context->GetScriptEngine(), context->GetEventArgs(), false);
    LoadScriptFuncs(context->GetScriptEngine());
    return context;
}

void TOrviUserFormFiller::LoadScriptFuncs(TOrviScriptEngine &AEngine)
{
    const TOrviUserTemplate *formTemplate = FFormObject ? FFormObject->Template() : nullptr;
    if (!formTemplate)
        return;
    // The buffer is made on first need and kept by the filler, so later contexts use the same one.
    if (!FScriptFuncs)
        FScriptFuncs = std::make_unique<TOrviCustomScriptBuffer>();
    FScriptFuncs->Get(formTemplate->ClientScriptJo()).LoadFuncs(AEngine.UserFunctions());
}

// Assignment brackets.

void TOrviUserFormFiller::DoStartAssignValueToBizTable(TOrviBizObjectSet *ABizTable)
{
    // The layout bracket opens before the controller's and closes after it, so the final update
    // always runs while the display is still held.
    BeginLayoutUpdate(ABizTable);
    FAssignUpdateController.StartUpdate(ABizTable);
}

void TOrviUserFormFiller::DoAssignValueChanged(TOrviBizObjectSet *ABizObjectSet, TOrviBizObject *ABizObject,
                                               TOrviBizField *AField, bool IsSilent)
{
    // The record is noted before its value-changed event runs. Sets that the event's own formulas
    // then change come later in the final update's order. A silent change, or one without a
    // record, is noted but starts no event.
    FAssignUpdateController.Changed(ABizObjectSet, ABizObject);
    if (!IsSilent && ABizObject)
        RunValueChanged(ABizObjectSet, ABizObject, AField);
}

void TOrviUserFormFiller::DoEndAssignValueToBizTable(TOrviBizObjectSet *ABizTable)
{
    // The final update may run inside EndUpdate and may throw; the guard still closes the layout
    // bracket, and only after that work is done.
    const auto endLayout = qScopeGuard([this, ABizTable] { EndLayoutUpdate(ABizTable); });
    FAssignUpdateController.EndUpdate(ABizTable);
}

void TOrviUserFormFiller::BeginLayoutUpdate(TOrviBizObjectSet *ABizTable)
{
    // The master set holds the whole layout, a detail set just its own group, and a set without a
    // group holds nothing.
    if (FBizTableManager && ABizTable == FBizTableManager->GetMainBizObjectSet())
        FFormLayout.BeginUpdate();
    else if (IOrviCtrlDetailGroup *group = FindDetailGroup(ABizTable))
        group->BeginUpdate();
}

void TOrviUserFormFiller::EndLayoutUpdate(TOrviBizObjectSet *ABizTable)
{
    // The target is looked up again rather than remembered, so the master set and the groups must
    // not be replaced between start and end, or the brackets no longer pair up.
    if (FBizTableManager && ABizTable == FBizTableManager->GetMainBizObjectSet())
        FFormLayout.EndUpdate();
    else if (IOrviCtrlDetailGroup *group = FindDetailGroup(ABizTable))
        group->EndUpdate();
}

void TOrviUserFormFiller::DoFinalUpdateByAssignValue(const TOrviAssignedInfo &aAssignedInfo)
{
    {
        // The inner block makes the size update run once, after the last set is refreshed and
        // before DataChanged, and also when a refresh throws.
        const auto updateSize = qScopeGuard([this] { FFormLayout.UpdateSize(); });
        for (TOrviAssignedInfoItem *item : aAssignedInfo)
            RefreshBizTable(*item);
    }
    DataChanged();
}

void TOrviUserFormFiller::RefreshBizTable(TOrviAssignedInfoItem &aAssignedInfoItem)
{
    TOrviBizObjectSet *set = aAssignedInfoItem.BizTable();
    if (FBizTableManager && set == FBizTableManager->GetMainBizObjectSet()) {
        // For the master set, showing the first record's values is the whole refresh; listeners
        // are told about records of the other sets only.
        FFormLayout.UpdateMainInfoValue();
        return;
    }
    // The group rebuilds its items before the listeners are called, so they find it already
    // showing the new records.
    if (IOrviCtrlDetailGroup *group = FindDetailGroup(set))
        group->UpdateValue();
    aAssignedInfoItem.ForAllChanged(
        [this](TOrviBizObjectSet *ABizTable, TOrviBizObject *ABizObject) {
            // This walks the live list, so a listener must not add or remove listeners from within
            // BizObjectChanged.
            for (IOrviFormulaLisenter *listener : FFormulaAssignListenserList)
                listener->BizObjectChanged(ABizTable, ABizObject);
        },
        true);
}

// Listeners and table selection.

TOrviBizObject *TOrviUserFormFiller::GetSelectBizObject(const QString &ABizClassName)
{
    // Only the master set can answer. A detail table's class name gives null even when the form
    // shows records of it.
    TOrviBizObjectSet *master = FBizTableManager ? FBizTableManager->GetMainBizObjectSet() : nullptr;
    if (!master || master->GetBizClassName() != ABizClassName)
        return nullptr;
    return FBizTableManager->MainBizObject();
}

bool TOrviUserFormFiller::HasDataSpec(const TOrviBizField &AField) const
{
    return AField.HasDataSpec();
}

void TOrviUserFormFiller::AddFormulaLisenter(IOrviFormulaLisenter *AListener)
{
    // A listener added twice is kept once, so it hears each change once and a single removal is
    // enough. The list holds plain pointers: remove a listener before destroying it.
    if (std::find(FFormulaAssignListenserList.begin(), FFormulaAssignListenserList.end(), AListener) ==
        FFormulaAssignListenserList.end())
        FFormulaAssignListenserList.push_back(AListener);
}

void TOrviUserFormFiller::RemoveFormulaLisenter(IOrviFormulaLisenter *AListener)
{
    std::erase(FFormulaAssignListenserList, AListener);
}

// Query bodies and empty parameters.

bool TOrviUserFormFiller::GetBuildQueryInfo(TOrviBizObjectSet *ATriggerBizObjectSet,
                                            TOrviBizObject *ATriggerBizObject, QString &AQueryInfo,
                                            const TOrviParamBindManager *AParamBindManager,
                                            TOrviBizField *ATriggerBizField)
{
    // Clearing first means a false result never leaves an older query behind. With nothing to bind
    // the result is true with empty text, so callers must read the return value and not judge by
    // the text.
    AQueryInfo.clear();
    if (!AParamBindManager || AParamBindManager->Count() == 0)
        return true;
    try {
        // The triggering set, field and record travel as event arguments, which is also what lets
        // HandleParamEmpty find the cell of an empty parameter.
        const TspRef<IOrviCodeBlockContext> context = CreateExceuteContext(
            std::make_unique<TOrviValueChangedEventArgs>(ATriggerBizObjectSet, ATriggerBizField, ATriggerBizObject));
        TOrviListSelectQueryInfo queryInfo(false);
        if (!BuildQueryParamList(*context, *AParamBindManager, queryInfo.ParamValueList()))
            return false;
        AQueryInfo = queryInfo.SaveToJsonJo()->AsJson();
        return true;
    } catch (const std::exception &E) {
        ShowException(E);
        return false;
    }
}

bool TOrviUserFormFiller::BuildQueryParamList(IOrviCodeBlockContext &AExecuteContext,
                                              const TOrviParamBindManager &AParamBindManager,
                                              TOrviParamValueList &AQueryParamList)
{
    try {
        return TOrviParamValueBuilder(AExecuteContext).Build(AParamBindManager, AQueryParamList);
    } catch (const EOrviParamEmptyException &E) {
        // This handler stands before the general one because the first match wins. What
        // HandleParamEmpty throws leaves the method; the handler beside it does not catch it.
        HandleParamEmpty(AExecuteContext, E);
    } catch (const std::exception &E) {
        ShowException(E);
        return false;
    }
}

void TOrviUserFormFiller::HandleParamEmpty(IOrviBizObjectExceuteContext &AContext, const EOrviParamEmptyException &E)
{
    // A context that is no code block context has no event arguments here, so the search for a
    // cell is skipped and the exception goes on.
    auto *codeBlock = dynamic_cast<IOrviCodeBlockContext *>(&AContext);
    const TOrviEventArgs *eventArgs = codeBlock ? codeBlock->GetEventArgs() : nullptr;
    if (eventArgs && FBizTableManager) {
        TOrviBizField *field = nullptr;
        if (TOrviBizCell *cell =
                TOrviUserFormParamBizCellFinder::GetBizCell(*FBizTableManager, this, field, E.FExpression, eventArgs)) {
            // Moves to the cell first, so the user is already there when the message appears. For
            // a field captioned "数量" it reads "数量值为空,请检查!". The finder fills in the field along
            // with the cell it returns.
            FFormLayout.Locate(cell);
            ShowWarningMsg(QStringLiteral("%1值为空,请检查!").arg(field->FieldCaption()), QStringLiteral("警告"));
            RaiseIgnore();
        }
    }
    // Reached when no cell matches the expression; the caller then gets the empty-parameter
    // exception itself.
    throw E;
}

// Local source tables.

std::unique_ptr<TOrviDataTable> TOrviUserFormFiller::BuildSrcDataTable(const QString &ABizClassName,
                                                                       const IOrviFitlerInfo &AFitlerInfo)
{
    if (ABizClassName.isEmpty())
        throw EOrviTopException(QStringLiteral("获取本表单数据源时，数据源名为空"), false);
    TOrviBizObjectSet &set = *FBizTableManager->Get(ABizClassName);
    if (set.FillDirection() == lfdCross)
        throw EOrviTopException(QStringLiteral("暂时不支持本表单交叉表做为数据源"), false);
    TOrviBizObjectCanBuildChecker shown;
    // A detail set with a group gives only the records that the group shows. The master set, or a
    // set without a group, leaves the check empty.
    if (IOrviCtrlDetailGroup *group = &set == FBizTableManager->GetMainBizObjectSet() ? nullptr : FindDetailGroup(&set))
        shown = [group](TOrviBizObject &ABizObject) { return group->IsVisible(&ABizObject); };
    std::unique_ptr<TOrviDataTable> table = TOrviBizObjectDataBuilder::BuildDataTable(set, shown);
    const QString filter = AFitlerInfo.GetFilter();
    // The filter works on the finished table, so it can only narrow the records already let
    // through; an empty filter keeps them all.
    if (!filter.isEmpty())
        FBizTableManager->FilterDataTable(*table, set.GetPath(), filter);
    return table;
}

bool TOrviUserFormFiller::BuildSrcDataTable(IOrviBizObjectExceuteContext &AContext,
                                            const TOrviDataSrcDefine *ADataSrcDefine,
                                            std::unique_ptr<TOrviDataTable> &ADataTable)
{
    // Dropping the old table first means that an early return or an exception cannot leave the
    // caller with rows from a previous call. Without a definition the answer is true and the table
    // stays null.
    ADataTable.reset();
    if (!ADataSrcDefine)
        return true;
    try {
        const std::unique_ptr<TOrviDataSrcProcedure> procedure =
            TOrviDataSrcProcedureCreator::CreateSrcCopyProdure(ADataSrcDefine);
        const TspRef<IOrviProcedureExecutor> executor = procedure->CreateExecuter();
        // Casting to a reference throws std::bad_cast on a mismatch, so the caller has to pass a
        // code block context.
        auto &codeBlock = dynamic_cast<IOrviCodeBlockContext &>(AContext);
        executor->Init(codeBlock);
        return dynamic_cast<IOrviDataSrcProcedureExecutor &>(*executor).ExecuteDataSrcTable(FFormClient, nullptr,
                                                                                             ADataTable);
    } catch (const EOrviParamEmptyException &E) {
        // Only an empty parameter is handled here; other exceptions pass to the caller, unlike in
        // GetBuildQueryInfo, which shows them and returns false.
        HandleParamEmpty(AContext, E);
    }
}

} // namespace OrviFillerUserForm
