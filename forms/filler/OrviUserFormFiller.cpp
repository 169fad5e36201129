/*
 * Fills a form's record sets with data and reacts to what happens in them. InitBizFormParam takes
 * the surrounding objects, and Init hooks the sets that the table manager holds, so that their
 * cell events come back here. A value change may queue row sizing, then updates the chart, goes to
 * the event analyser and ends in OnBizTableChange. Building the empty form mutes that path through
 * FIsIgnoreChanged, while the initial values of a new form are sent down it. Button clicks and row
 * sizing are queued as tasks on the form and not done inside the event.
 */
#include "OrviUserFormFiller.h"

#include "ApiView.h"
#include "DataListSelectExView.h"
#include "GxCustomDataGrid.h"
#include "OrviBizCell.h"
#include "OrviBizField.h"
#include "OrviBizObject.h"
#include "OrviBizObjectThreadList.h"
#include "OrviBizView.h"
#include "OrviBizViewIntf.h"
#include "OrviBizViewTask.h"
#include "OrviChartShapeViewController.h"
#include "OrviClientFormula.h"
#include "OrviCrossBizTable.h"
#include "OrviCrossTableIO.h"
#include "OrviCustomScript.h"
#include "OrviCustomTemplateStruct.h"
#include "OrviDataSpecQueryHelper.h"
#include "OrviDataTable.h"
#include "OrviEditChangeTrigger.h"
#include "OrviException.h"
#include "OrviFieldMap.h"
#include "OrviFormParamValueBuilder.h"
#include "OrviGuiTaskList.h"
#include "OrviMultiBizObjectSet.h"
#include "OrviParamValueList.h"
#include "OrviPopupMenuView.h"
#include "OrviQueryInfo.h"
#include "OrviScriptEngine.h"
#include "OrviSession.h"
#include "OrviSheetFormIO.h"
#include "OrviSheetFormIOLoad.h"
#include "OrviSheetFormIOSave.h"
#include "OrviTableMap.h"
#include "OrviUserFormBizObjectSetDataChecker.h"
#include "OrviUserFormBizTableManager.h"
#include "OrviUserFormEventAnalyserIntf.h"
#include "OrviUserFormFillerTasks.h"
#include "OrviUserFormLayout.h"
#include "OrviUserTemplate.h"
#include "OrviValueChangedEventArgs.h"
#include "OrviVertExBizTable.h"

#include <vector>

namespace OrviUserFormFiller {

// Holds a bracket of a set or of the manager open for a scope, so that it
// closes also when the step fails.
template <class TTarget>
class TOrviUpdateScope
{
public:
    explicit TOrviUpdateScope(TTarget &ATarget) : FTarget(ATarget) { FTarget.BeginUpdate(); }
    ~TOrviUpdateScope() { FTarget.EndUpdate(); }
    TOrviUpdateScope(const TOrviUpdateScope &) = delete;
    TOrviUpdateScope &operator=(const TOrviUpdateScope &) = delete;

private:
    TTarget &FTarget;
};

// Value changes raise nothing for a scope.
class TOrviIgnoreChangesScope
{
public:
    // The earlier value is put back, not false, so an inner scope that ends does not unmute
    // changes while an outer one is still open.
    explicit TOrviIgnoreChangesScope(bool &AFlag) : FFlag(AFlag), FOld(AFlag) { FFlag = true; }
    ~TOrviIgnoreChangesScope() { FFlag = FOld; }
    TOrviIgnoreChangesScope(const TOrviIgnoreChangesScope &) = delete;
    TOrviIgnoreChangesScope &operator=(const TOrviIgnoreChangesScope &) = delete;

private:
    bool &FFlag;
    bool FOld;
};

// One empty record after the last, unless the last is empty already.
void FillerAppendEmptyObject(TOrviBizObjectSet &ASet)
{
    // An empty set has no last record and gets its first one here. Repeated calls add nothing more
    // as long as that record stays empty.
    if (TOrviBizObject *last = ASet.Last(); last && last->IsEmpty(true))
        return;
    ASet.AddBizObject();
}

// FSelf has a deleter that does nothing: it lets the filler be passed where a shared reference is
// wanted, but neither it nor its copies keep the filler alive.
TOrviUserFormFiller::TOrviUserFormFiller(TOrviUserFormLayout *AFormLayout)
    : FAutoSizeBizRowList(std::make_shared<TOrviBizObjectThreadList>()), FFormLayout(AFormLayout),
      FPrompterQueryInfo(std::make_unique<TOrviListSelectQueryInfo>(true)), FSelf(this, [](TOrviUserFormFiller *) {})
{
    // QueueAutoSize merely adds a detail row to this list; the sizing task is made here, when the
    // list reports a row it has taken in.
    FAutoSizeBizRowList->OnAddEvent = [this](TOrviBizObjectSet *ASet, TOrviBizObject *ABizRow) {
        QueueRowAutoSize(ASet, ABizRow);
    };
}

// The popup's callbacks and query run die with the filler.
TOrviUserFormFiller::~TOrviUserFormFiller()
{
    if (FDataListSelectEditPrompter)
        FDataListSelectEditPrompter->CancelPopup();
}

void TOrviUserFormFiller::InitBizFormParam(IOrviBizView *ABizForm, TOrviFormCustomTemplateStruct *ATemplate,
                                           TOrviFormImageCellHelper *AImageCellHelper,
                                           IOrviUserFormEventAnalyser *AClientEventAnalyser)
{
    // The analyser may be null, in which case no field counts as locked and value changes run no
    // client events.
    FBizForm = ABizForm;
    FTemplate = ATemplate;
    FImageCellHelper = AImageCellHelper;
    FClientEventAnalyser = AClientEventAnalyser;
}

// Hooking.

void TOrviUserFormFiller::Init()
{
    // This hooks the sets present at the time of the call, so the manager has to be in place and
    // filled before.
    for (int i = 0; i < FBizTableManager->GetCount(); ++i)
        HookBizObjectSet(*FBizTableManager->GetFormObjectSet(i));
}

void TOrviUserFormFiller::HookBizObjectSet(TOrviUserFormBizObjectSet &ASet)
{
    ASet.SetOnCellCanEdit([this](TOrviBizObjectSet *, TOrviBizObject *, TOrviBizField *AField, bool &AllowEdit) {
        // The answer rests on the lock alone and overwrites what AllowEdit held. CanEditField,
        // used for buttons, also asks the field itself.
        AllowEdit = !IsLocked(AField);
    });
    ASet.SetOnCellButtonClick([this](TOrviBizObjectSet *ASender, TOrviBizObject *ABizObject, TOrviBizField *AField) {
        DoCellButtonClick(ASender, ABizObject, AField);
    });
    ASet.SetOnGetCellComboItems([this](TOrviBizObjectSet *ASender, TOrviBizObject *ABizObject, TOrviBizField *AField,
                                       TOrviComboItems &AItems) {
        DoGetCellComboItems(ASender, ABizObject, AItems, AField);
    });
    // There is no muting test here, unlike OnChange below: DoObserveBizCellValueChanged makes it
    // itself, after queueing the sizing, which muted changes get too.
    ASet.OnValueChanged = [this](TOrviBizObjectSet *ASender, TOrviBizObject *ABizObject, TOrviBizField *AField) {
        DoObserveBizCellValueChanged(ASender, ABizObject, AField);
    };
    ASet.OnChange = [this](TOrviBizObjectSet *ASender) {
        if (!FIsIgnoreChanged)
            BizTableChanged(ASender);
    };
    ASet.SetOnCellEditChange([this](TOrviBizObjectSet *ASender, TOrviBizObject *ABizObject, TOrviBizField *AField,
                                    const QString &AEditText) {
        DoObserverBizCellEditChanged(ASender, ABizObject, AField, AEditText);
    });
    ASet.OnCellTextChanging = [this](TOrviBizObjectSet *ASender, TOrviBizObject *ABizObject, TOrviBizField *AField,
                                     const QString &ANewText, bool &Accept) {
        DoObserverBizCellTextChanging(ASender, ABizObject, AField, ANewText, Accept);
    };
    ASet.OnEditKillFocus = [this](TOrviUserFormBizObjectSet *ASender) { DoObserverEditKillFocus(ASender); };
    ASet.SetOnBizObjectSelected([this](TOrviBizObjectSet *ASender, TOrviBizObject *ABizObject) {
        DoBizObjectSelected(ASender, ABizObject);
    });
    if (auto *vert = dynamic_cast<TOrviVertExBizTable *>(&ASet); vert && ASet.FillDirection() == lfdVect)
        HookVertColumns(*vert);
}

void TOrviUserFormFiller::HookVertColumns(TOrviVertExBizTable &ASet)
{
    if (TGxCustomDataGrid *grid = ASet.FormDataGrid())
        grid->SetShowHeaderMenu(ASet.CanSortGrid());
    // SaveColUserHabit keeps column habits just for sets mapped to a single table, so for others
    // the user's column changes are not listened to. The header menu above is set in both cases.
    if (!ASet.IsOnlyMapedOneTable())
        return;
    if (ASet.SetCanChangeBizColWidth(true))
        ASet.OnBizColWidthChanged = [this](TOrviBizObjectSet *ASender, TOrviBizColGridMapItem *ABizCol,
                                           std::int32_t AWidth) { DoVertBizColWidthChanged(ASender, ABizCol, AWidth); };
    if (ASet.SetCanBizColMoved(true))
        ASet.OnBizColMoved = [this](TOrviBizObjectSet *ASender, TOrviBizColGridMapItem *ABizCol) {
            DoVertBizColMoved(ASender, ABizCol);
        };
}

bool TOrviUserFormFiller::IsLocked(const TOrviBizField *ABizField) const
{
    // Without an analyser or a field the answer is "not locked". CanEditField therefore tests the
    // field for null on its own.
    return FClientEventAnalyser && ABizField && FClientEventAnalyser->IsLockedInCodeBlock(ABizField->FieldMap());
}

bool TOrviUserFormFiller::CanEditField(const TOrviBizField *ABizField) const
{
    return ABizField && ABizField->CanEdit() && !IsLocked(ABizField);
}

// Building, clearing and rendering.

void TOrviUserFormFiller::BuildEmptyForm()
{
    // The flag stays up over the whole loop, so initial data raises no client events or change
    // notices through this filler.
    const TOrviIgnoreChangesScope ignore(FIsIgnoreChanged);
    for (int i = 0; i < FBizTableManager->GetCount(); ++i)
        BuildEmptySet(*FBizTableManager->GetFormObjectSet(i));
}

void TOrviUserFormFiller::BuildEmptySet(TOrviBizObjectSet &ASet)
{
    const TOrviBizObjectSetLoadScope load(ASet);
    try {
        // The cast is unchecked, so the set must really be a TOrviUserFormBizObjectSet;
        // BuildEmptyForm passes such sets.
        static_cast<TOrviUserFormBizObjectSet &>(ASet).InitData(true);
    } catch (...) {
        // The set is calculated even when InitData fails half-way, still within the load scope,
        // and the same error then goes on to the caller.
        ASet.Calculate();
        throw;
    }
    ASet.Calculate();
}

void TOrviUserFormFiller::ClearData()
{
    for (int i = 0; i < FBizTableManager->GetCount(); ++i)
        ClearSet(*FBizTableManager->GetFormObjectSet(i));
}

void TOrviUserFormFiller::ClearSet(TOrviUserFormBizObjectSet &ASet)
{
    // The bracket stays open over Calculate, also when ClearData fails. FIsIgnoreChanged is left
    // as it is, unlike in BuildEmptyForm.
    const TOrviUpdateScope update(ASet);
    try {
        ASet.ClearData();
    } catch (...) {
        ASet.Calculate();
        throw;
    }
    ASet.Calculate();
}

void TOrviUserFormFiller::RenderFormData(const TOrviDataTableList &AFormData, bool IsNeedRenewBiztable,
                                         bool IsReport)
{
    if (FFormLayout)
        FFormLayout->CancelModeGrid();
    // One bracket on the manager spans the loading, the calculation and the formula fix-up, and
    // closes when the method leaves.
    const TOrviUpdateScope update(*FBizTableManager);
    for (int i = 0; i < FBizTableManager->GetCount(); ++i)
        RenderSet(*FBizTableManager->GetFormObjectSet(i), AFormData, IsNeedRenewBiztable, IsReport);
    FBizTableManager->Calculate();
    // This comes after Calculate and is given the loaded tables again, so it works on sets whose
    // formulas have been calculated.
    TOrviSheetFormIO::FixedupFormulaValue(*FBizTableManager, AFormData);
}

void TOrviUserFormFiller::RenderSet(TOrviBizObjectSet &ASet, const TOrviDataTableList &AFormData,
                                    bool IsNeedRenewBiztable, bool IsReport)
{
    using namespace OrviSheetFormIOLoad;
    // Tables are matched by the set's class caption. A set without a table is left as it is, not
    // even renewed, so partial form data touches just the sets it names.
    TOrviDataTable *table = AFormData.Find(ASet.GetBizClassCaption());
    if (!table)
        return;
    const TOrviBizObjectSetLoadScope load(ASet);
    if (IsNeedRenewBiztable)
        ASet.Renew();
    switch (ASet.FillDirection()) {
    case lfdNone:
        TOrviBizObjectSetLoader::ExecuteInit<TOrviMainTableLoader>(ASet, *table, true);
        return;
    case lfdCross:
        TOrviBizObjectSetLoader::ExecuteInit<TOrviCrossTableLoader>(ASet, *table, true);
        // A set that may be extended gets a blank record after the loaded ones; a report does not.
        // In a cross table it goes into the vertical part, and the reference cast throws if the
        // set is not a TOrviCrossBizTable.
        if (!IsReport && ASet.IsAllowExtendData())
            FillerAppendEmptyObject(dynamic_cast<TOrviCrossBizTable &>(ASet).GetVertPart());
        return;
    default:
        if (ASet.IsTreeStruct())
            TOrviMultiBizObjectSetLoader::ExecuteInitTree(ASet, *table, true);
        else
            TOrviBizObjectSetLoader::ExecuteInit<TOrviMultiBizObjectSetLoader>(ASet, *table, true);
        if (!IsReport && ASet.IsAllowExtendData() && !ASet.IsTreeStruct())
            FillerAppendEmptyObject(ASet);
    }
}

// Initial values.

void TOrviUserFormFiller::InitNewFormDefValues(const plat::JsonPtr &AInitValue)
{
    const std::unique_ptr<TOrviParamValueList> values = TOrviFormParamValueBuilder::Build(AInitValue);
    InitNewFormDefValues(values.get());
}

void TOrviUserFormFiller::InitNewFormDefValues(const TOrviParamValueList *ADefValues)
{
    if (!ADefValues || ADefValues->GetCount() == 0)
        return;
    // EOrviIgnoreException is caught first and dropped, ending the initialisation quietly; fields
    // already written are not rolled back here. Other errors go on with a text saying what was
    // being done.
    try {
        WriteDefValues(*ADefValues);
    } catch (const EOrviIgnoreException &) {
    } catch (std::exception &E) {
        ReraiseWithContext(QStringLiteral("对表单赋初始值时出错"), E);
    }
}

void TOrviUserFormFiller::WriteDefValues(const TOrviParamValueList &ADefValues)
{
    TOrviBizObjectSet *master = FBizTableManager->GetMainBizObjectSet();
    TOrviBizObject *record = FBizTableManager->GetMainBizObject();
    if (!master || !record)
        return;
    // Two passes: the values are set first and the changed fields collected, then the change
    // events run. A handler thus sees the whole set of initial values and the formulas calculated
    // from them, whatever the order of the names.
    std::vector<TOrviBizField *> changed;
    {
        const TOrviUpdateScope update(*master);
        for (int i = 0; i < ADefValues.GetCount(); ++i) {
            int index = -1;
            if (!master->GetBizFieldIndex(ADefValues.GetName(i), index))
                continue;
            TOrviBizField *field = master->GetBizField(index);
            TOrviBizCell *cell = record->GetCellByField(field);
            // A field without a cell counts as unchanged. Of three values, one with an unknown
            // name, one equal to the present value and one new, just the last leads to an event.
            bool isSame = true;
            if (cell)
                cell->SetValue(ADefValues, i, isSame);
            if (!isSame)
                changed.push_back(field);
        }
    }
    master->Calculate();
    for (TOrviBizField *field : changed)
        DoObserveBizCellValueChanged(master, record, field);
}

// Checks, changes and tables.

bool TOrviUserFormFiller::CheckFill()
{
    if (FFormLayout)
        FFormLayout->CancelModeGrid();
    // The first set that fails ends the check; later sets are not looked at.
    for (int i = 0; i < FBizTableManager->GetCount(); ++i)
        if (!TOrviUserFormBizObjectSetDataChecker::CheckSet(*FBizTableManager->GetBizObjectSet(i), FBizForm))
            return false;
    return true;
}

void TOrviUserFormFiller::SaveChangedData(TOrviFormDataTableList &ADataTableList)
{
    TOrviSheetFormIO::SaveChangedData(*FBizTableManager, ADataTableList);
}

void TOrviUserFormFiller::UpdateByDeltaData(const TOrviDataTableList &AUpdateDataTableSet)
{
    TOrviSheetFormIO::UpdateByDeltaData(*FBizTableManager, AUpdateDataTableSet);
}

void TOrviUserFormFiller::BuildFormData(TOrviDataTableList &AFormData)
{
    for (int i = 0; i < FBizTableManager->GetCount(); ++i) {
        TOrviUserFormBizObjectSet &set = *FBizTableManager->GetFormObjectSet(i);
        // Cross sets get no table. release() takes the table out of its unique_ptr, so the list is
        // responsible for it from then on.
        if (set.FillDirection() != lfdCross)
            AFormData.Add(OrviSheetFormIOSave::TOrviUserFormObjectDataBuilder::BuildDataTable(set, true).release());
    }
}

std::unique_ptr<TOrviDataTable> TOrviUserFormFiller::BuildSrcDataTable(const QString &ABizClassName,
                                                                       bool IsIncludeHideRow)
{
    if (ABizClassName.isEmpty())
        RaiseOrviError(QStringLiteral("获取本表单数据源时，数据源名为空"));
    return OrviSheetFormIOSave::TOrviUserFormObjectDataBuilder::BuildDataTable(
        *FBizTableManager->GetFormObjectSet(ABizClassName), IsIncludeHideRow);
}

void TOrviUserFormFiller::SetNoChanged()
{
    for (int i = 0; i < FBizTableManager->GetCount(); ++i)
        FBizTableManager->GetBizObjectSet(i)->SetChanged(false);
}

// Execution contexts.

// The arguments an event hands over are reachable as "事件参数", as the
// designer offers them (the call-centre events' above all).
TspRef<IOrviCodeBlockContext> TOrviUserFormFiller::CreateExceuteContext(const TOrviEventArgs *AEventArgs)
{
    return PrepareContext(spNew<TOrviCodeBlockContext>(FBizForm, AEventArgs, TOrviEventArgsInEngine::Yes));
}

TspRef<IOrviCodeBlockContext> TOrviUserFormFiller::CreateExceuteContext(TOrviBizObject *ATriggerBizObject,
                                                                        TOrviBizField *ATriggerBizField)
{
    // Without a record there are no arguments and the context gets a null pointer. Otherwise they
    // are moved into the context, which lives on after this call.
    std::unique_ptr<TOrviEventArgs> args;
    if (ATriggerBizObject)
        args = std::make_unique<TOrviValueChangedEventArgs>(ATriggerBizObject->OwnerSet(), ATriggerBizField,
                                                            ATriggerBizObject);
    return PrepareContext(spNew<TOrviCodeBlockContext>(FBizForm, std::move(args), TOrviEventArgsInEngine::No));
}

TspRef<IOrviCodeBlockContext> TOrviUserFormFiller::PrepareContext(const TspRef<IOrviCodeBlockContext> &AContext)
{
    // The tables go into the engine before the user functions. Without a manager the context is
    // still usable for the functions.
    if (FBizTableManager)
        FBizTableManager->BuildScriptEngine(AContext->GetScriptEngine(), AContext->GetEventArgs(), false);
    LoadScriptFuncs(AContext->GetScriptEngine());
    return AContext;
}

void TOrviUserFormFiller::LoadScriptFuncs(TOrviScriptEngine &AEngine)
{
    const TOrviUserTemplate *formTemplate = FTemplate ? FTemplate->Template() : nullptr;
    if (!formTemplate)
        return;
    // The buffer is made on first use and kept for later contexts; it is handed the template's
    // script each time.
    if (!FScriptFuncs)
        FScriptFuncs = std::make_unique<TOrviCustomScriptBuffer>();
    FScriptFuncs->Get(formTemplate->ClientScriptJo()).LoadFuncs(AEngine.UserFunctions());
}

// Value changes.

void TOrviUserFormFiller::DoObserveBizCellValueChanged(TOrviBizObjectSet *ABizObjectSet, TOrviBizObject *ABizObject,
                                                       TOrviBizField *ABizField)
{
    // Sizing comes before the muting test, so a muted change to such a field still adjusts the
    // height.
    if (ABizField && ABizField->IsCtrlField())
        QueueAutoSize(ABizObjectSet, ABizObject, ABizField);
    if (FIsIgnoreChanged)
        return;
    try {
        RunValueChangedSteps(ABizObjectSet, ABizObject, ABizField);
    } catch (const std::exception &E) {
        // The change notice below is still reached once the error has been handled: the value has
        // changed whether or not its events succeeded.
        HandleEventError(E);
    }
    BizTableChanged(ABizObjectSet);
}

void TOrviUserFormFiller::RunValueChangedSteps(TOrviBizObjectSet *ABizObjectSet, TOrviBizObject *ABizObject,
                                               TOrviBizField *ABizField)
{
    if (FChartViewCtrl && FChartViewCtrl->HasChart())
        FChartViewCtrl->RenderByBizTable(ABizObjectSet->GetBizClassName());
    if (FClientEventAnalyser)
        FClientEventAnalyser->CellValueChanged(ABizObjectSet, ABizObject, ABizField);
}

void TOrviUserFormFiller::QueueAutoSize(TOrviBizObjectSet *ABizObjectSet, TOrviBizObject *ABizObject,
                                        TOrviBizField *ABizField)
{
    if (!FBizForm || !FBizForm->GetView() || !ABizObject)
        return;
    // The main set gets a task for the single cell with each change. Detail rows go through the
    // shared list, so three changed cells of one row need not mean three tasks.
    if (ABizObjectSet == FBizTableManager->GetMainBizObjectSet()) {
        const auto context = spNew<TOrviBizViewTaskContext>(*FBizForm->GetView(), QStringLiteral("自动调整行高"),
                                                             ABizObjectSet, ABizObject, ABizField);
        FBizForm->AddGUITask(spNew<TOrviBizCellAutoSizeTask>(context, ABizField, ABizObject),
                             TOrviGuiTaskList::gtAppend);
    } else if (IsAutoRowHeightForDetailGrid()) {
        // Queues the row's task through the list's add event, once per row.
        FAutoSizeBizRowList->Add(ABizObject);
    }
}

void TOrviUserFormFiller::QueueRowAutoSize(TOrviBizObjectSet *ABizObjectSet, TOrviBizObject *ABizRow)
{
    // GetView is used without a test: QueueAutoSize has made sure of the form and its view before
    // it adds a row.
    const auto context = spNew<TOrviBizViewTaskContext>(*FBizForm->GetView(), QStringLiteral("自动调整行高"),
                                                         ABizObjectSet, ABizRow);
    FBizForm->AddGUITask(spNew<TOrviBizRowAutoSizeTask>(context, FAutoSizeBizRowList, ABizRow),
                         TOrviGuiTaskList::gtAppend);
}

bool TOrviUserFormFiller::IsAutoRowHeightForDetailGrid() const
{
    const TOrviUserTemplate *formTemplate = FTemplate ? FTemplate->Template() : nullptr;
    // Without a template or its formula JSON the defaults of TOrviFormConfig hold. The
    // configuration is read anew at each call.
    TOrviFormConfig config;
    if (formTemplate && formTemplate->ClientFormulaJo())
        config.ReadFromJson(formTemplate->ClientFormulaJo()->Get(QStringLiteral("formConfig")));
    return config.IsAutoRowHeightForDetailGrid;
}

void TOrviUserFormFiller::BizTableChanged(TOrviBizObjectSet *ABizObjectSet)
{
    if (OnBizTableChange)
        OnBizTableChange(ABizObjectSet);
}

void TOrviUserFormFiller::HandleEventError(const std::exception &E)
{
    // Two exceptions are signals rather than errors: one closes the view with the result it
    // carries, the other ends the event silently. The rest goes to the form.
    if (const auto *close = dynamic_cast<const EOrviClosePageException *>(&E))
        FBizForm->CloseView(close->FModelResult);
    else if (!dynamic_cast<const EOrviIgnoreException *>(&E))
        FBizForm->HandleException(E);
}

// Cell buttons.

void TOrviUserFormFiller::DoCellButtonClick(TOrviBizObjectSet *ABizObjectSet, TOrviBizObject *ABizObject,
                                            TOrviBizField *ABizField)
{
    if (!CanEditField(ABizField) || !FBizForm || !FBizForm->GetView())
        return;
    const auto context = spNew<TOrviBizViewTaskContext>(
        *FBizForm->GetView(), QStringLiteral("按钮[%1]执行").arg(ABizField->FriendlyName()), ABizObjectSet, ABizObject,
        ABizField);
    // The click is queued, so the action runs from the task list and not inside the cell's own
    // event. Lock and edit rights are tested above, at the time of the click.
    FBizForm->AddGUITask(spNew<TOrviButtonClickTask>(context, FSelf), TOrviGuiTaskList::gtAppend);
}

// Column habits.

void TOrviUserFormFiller::DoVertBizColWidthChanged(TOrviBizObjectSet *ABizObjectSet, TOrviBizColGridMapItem *, int)
{
    SaveColUserHabit(ABizObjectSet);
}

void TOrviUserFormFiller::DoVertBizColMoved(TOrviBizObjectSet *ABizObjectSet, TOrviBizColGridMapItem *)
{
    SaveColUserHabit(ABizObjectSet);
}

void TOrviUserFormFiller::SaveColUserHabit(TOrviBizObjectSet *ABizObjectSet)
{
    auto *set = dynamic_cast<TOrviMultiBizObjectSet *>(ABizObjectSet);
    // Nothing is saved inside an update bracket, so column changes made while the set is being
    // updated do not overwrite the saved habits.
    if (!set || set->IsUpdating() || !set->IsOnlyMapedOneTable())
        return;
    const TspRef<IOrviSessionInfo> login = FBizTableManager->BizPageService().CreateSessionInfo();
    if (!login)
        return;
    // The file depends on the session and the set; without a session, or with an empty name, the
    // habits are not kept.
    const QString file = FBizTableManager->ColumnHabitFile(*login, *set);
    if (!file.isEmpty())
        set->BizColMap().SaveColUserHabitToFile(file);
}

// Table selection.

TOrviBizObject *TOrviUserFormFiller::GetSelectBizObject(const QString &ABizClassName)
{
    TOrviUserFormBizObjectSet *set = FBizTableManager ? FBizTableManager->FindFormObjectSet(ABizClassName) : nullptr;
    if (!set)
        return nullptr;
    // The main set answers with its main record, whatever is selected; other sets give their
    // selected record. An unknown name or a missing manager gives null.
    if (set == FBizTableManager->GetMainBizObjectSet())
        return FBizTableManager->GetMainBizObject();
    return set->GetSelect();
}

} // namespace OrviUserFormFiller
