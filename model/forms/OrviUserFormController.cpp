/*
 * Runs one open form: it reads the form from JSON, prepares template, layout and tables, renders
 * the data, fires the events of the client procedures and gathers changes for a save. Live values
 * sit in the table manager's sets; the form's DataTableList is only a carrier, filled for a render
 * or a commit and cleared by scope guards afterwards. After a save, UpdateOnSaved feeds the answer
 * back into tables, attachments, permissions and caption. The table manager is handed in from
 * outside and may be absent, in which case the steps that depend on it are skipped or raise.
 */
#include "OrviUserFormController.h"

#include "ApiView.h"
#include "GxCustomDataGrid.h"
#include "GxCustomGridPrinter.h"
#include "GridColVisibleSetView.h"
#include "GxGridRowColumn.h"
#include "OrviBizContentType.h"
#include "OrviBizObjectSetRender.h"
#include "OrviBizField.h"
#include "OrviBizObjectFillDefine.h"
#include "OrviBizClass.h"
#include "OrviChartShapeViewController.h"
#include "OrviBizView.h"
#include "OrviClientFormula.h"
#include "OrviClientFormulaHelper.h"
#include "OrviCodeBlockContext.h"
#include "OrviCustomTemplateStruct.h"
#include "OrviDevHabit.h"
#include "OrviDataRow.h"
#include "OrviDataTable.h"
#include "OrviException.h"
#include "OrviFieldMap.h"
#include "OrviFixedClientFormulaHook.h"
#include "FormExtraInfoPnl.h"
#include "OrviFormAttachmentFiller.h"
#include "OrviFormCtrlCenter.h"
#include "OrviFormPermission.h"
#include "OrviFormTimer.h"
#include "OrviGridHelper.h"
#include "OrviHorzExBizTable.h"
#include "OrviMultiBizObjectSet.h"
#include "OrviPropDefine.h"
#include "OrviRangeForm.h"
#include "OrviSheetInfo.h"
#include "OrviRunSpecManager.h"
#include "OrviTableMap.h"
#include "OrviTableMapHelper.h"
#include "OrviUserFormBizTableManager.h"
#include "OrviUserFormEventAnalyser.h"
#include "OrviUserFormFiller.h"
#include "OrviUserFormLayout.h"
#include "OrviUserTemplate.h"
#include "OrviVertExBizTable.h"
#include "OrviWorkflowDefine.h"
#include "TextShowView.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QScopeGuard>
#include <QtWidgets/QMenu>

#include <algorithm>

// One set of hooks for all controllers, built on the first call, so code in other units may fill
// it in during start-up whatever the order. A hook may stay unset; its users test it first.
TOrviUserFormControllerHooks &OrviUserFormControllerHooks()
{
    static TOrviUserFormControllerHooks hooks;
    return hooks;
}

// Reads the state of the view's background tasks before switching them off, so the destructor can
// put back what was there.
TOrviFormSaveBracket::TOrviFormSaveBracket(TOrviBizView &AViewAccess, TOrviTimerManager *ATimers)
    : FViewAccess(AViewAccess), FWasGUITasksActive(AViewAccess.GUITasksActive()), FTimers(ATimers)
{
    FViewAccess.SetGUITasksActive(false);
    // The manager may be null, when the form has no control center; then only the view's tasks are
    // paused.
    for (int i = 0; FTimers && i < FTimers->Count(); ++i) {
        TOrviTimer *timer = FTimers->Items(i);
        // Only running timers are remembered. One that a procedure had already stopped stays
        // stopped after the save.
        if (timer->Enabled()) {
            timer->SetEnabled(false);
            FPausedTimers.push_back(timer);
        }
    }
}

TOrviFormSaveBracket::~TOrviFormSaveBracket()
{
    // Only timers the form still has: a re-rendered form may have made new ones.
    for (int i = 0; FTimers && i < FTimers->Count(); ++i) {
        TOrviTimer *timer = FTimers->Items(i);
        // The remembered pointers are compared, never dereferenced, so a timer deleted in the
        // meantime does no harm.
        if (std::find(FPausedTimers.begin(), FPausedTimers.end(), timer) != FPausedTimers.end())
            timer->SetEnabled(true);
    }
    // The old value is restored, not simply true: an inner bracket that found the tasks off leaves
    // them off for the outer one.
    FViewAccess.SetGUITasksActive(FWasGUITasksActive);
}

// The form filler borrows raw pointers to the layout, the template structure and the analyser, so
// these must be built before it and outlive it.
TOrviUserFormController::TOrviUserFormController(TOrviBizView &AViewAccess, QWidget *AContentParent)
    : FViewAccess(AViewAccess),
      FLayout(std::make_unique<TOrviUserFormLayout>(AContentParent)),
      FTemplateStruct(std::make_unique<TOrviFormCustomTemplateStruct>()),
      FClientFormula(std::make_unique<TOrviClientFormula>()),
      FClientBizEventAnalyser(std::make_unique<TOrviUserFormEventAnalyser>(AViewAccess)),
      FFormFiller(std::make_unique<OrviUserFormFiller::TOrviUserFormFiller>(FLayout.get()))
{
    CreateExtraInfoPnl(AContentParent);
    FLayout->InitPageService(AViewAccess.CreateBizPageService());
    FFormFiller->InitBizFormParam(&AViewAccess, FTemplateStruct.get(), nullptr, FClientBizEventAnalyser.get());
    // OnChanged is looked up when the table changes, not now, so the view may set it after
    // construction.
    FFormFiller->OnBizTableChange = [this](TOrviBizObjectSet *) {
        if (OnChanged)
            OnChanged();
    };
    FLayout->OnInitGrid = [this](TGxCustomDataGrid *AGrid) { BindGrid(*AGrid); };
}

TOrviUserFormController::~TOrviUserFormController()
{
    // Users go before what they use: the filler holds pointers to the analyser and the layout, so
    // it is released ahead of the one and before the other is cleared.
    FGridPrinter.reset();
    FChartViewCtrl.reset();
    FFormFiller.reset();
    FClientBizEventAnalyser.reset();
    FAttachmentFiller.reset();
    FLayout->Clear();
    delete FExtraInfoPnl.data();
}

void TOrviUserFormController::InitBizTableMananger(TOrviUserFormBizTableManager *ABizTableManager)
{
    // Has to happen before Init. A form opened without a manager gets its layout, but no tables
    // are set up or bound.
    FBizTableManager = ABizTableManager;
    FFormFiller->InitBizTable(ABizTableManager);
}

// Opening.

void TOrviUserFormController::Init(const plat::JsonPtr &AFormJson, const plat::JsonPtr &AInitValueListJo,
                                   TOrviDataAccessType ADataAccessType)
{
    // While this is set, DoMultiBizObjectClick ignores clicks, so records selected during the
    // opening start no procedure. The guard clears it even when the opening raises.
    FIsIniting = true;
    const auto done = qScopeGuard([this] { FIsIniting = false; });
    ResetForm();
    FForm = std::make_unique<TOrviRangeForm>();
    FForm->ReadFromJson(AFormJson);
    const auto &fixedAssign = FixedClientFormulaHook();
    // The fixed hook runs once the form is read, because the template comes from it, but before
    // any template set-up. A cancel leaves by exception, with the previous form already reset.
    if (Template() && fixedAssign && fixedAssign(*Template(), TOrviFixedTime::OpenForm) == fprCancelFixed)
        throw EOrviClosePageException(2);
    // UpdateFormCodeCaption keeps the old code when it finds none, so without this the caption
    // could show the code of the form opened before.
    FFormCodeCaption.clear();
    InitTemplate(ADataAccessType);
    if (FForm->IsNew()) {
        OnInitNewFormData();
        // The default values are in place before the opening events run, so procedures for a new
        // form can read them.
        FFormFiller->InitNewFormDefValues(AInitValueListJo);
        AutoSelectFillField();
        RunOpeningEvents(TOrviOpenVariant::NewForm);
    } else {
        // Must come before RenderFormData, which clears the table list the code is read from.
        UpdateFormCodeCaption();
        RenderFormData();
        FinishOpen();
    }
    RenderCharts();
}

void TOrviUserFormController::RenderFormData()
{
    // The tables are only needed for the render; the guard empties the list also when rendering
    // raises.
    const auto clear = qScopeGuard([this] { FForm->DataTableList().Clear(); });
    FFormFiller->RenderFormData(FForm->DataTableList(), false, IsNonpersistent());
    RenderAttachmentData();
}

void TOrviUserFormController::ResetForm()
{
    // The analyser goes first because it holds a pointer to the permissions inside FForm, which is
    // released last.
    FClientBizEventAnalyser->Clear();
    if (FBizTableManager)
        FBizTableManager->Clear();
    if (FChartViewCtrl)
        FChartViewCtrl->Clear();
    SetNoChanged();
    // A read-only state set by a procedure belongs to one opening and must not carry over to the
    // next form.
    FFormRunTimeReadOnly = false;
    // The process holds the form's workflow.
    FWorkflowProcess.reset();
    ClearWorkflowCards();
    FMasterStyleCtrls.clear();
    FForm.reset();
}

void TOrviUserFormController::InitTemplate(TOrviDataAccessType ADataAccessType)
{
    TOrviUserTemplate *formTemplate = Template();
    if (!formTemplate)
        RaiseOrviError(QStringLiteral("加载表单时没有模板信息"));
    FTemplateStruct->InitTemplate(formTemplate);
    // Made once and kept for later openings; only the template name below changes with each one.
    if (!FRunSpecManager) {
        // Made with the view's rules, which the view has read by its first open.
        FRunSpecManager = TOrviRunSpecManagerCreator::Create(FViewAccess.CreateBizPageService(), true);
        // The structure gets a raw pointer, so the manager must stay alive as long as the
        // structure uses it.
        FTemplateStruct->InitRunSpecManager(FRunSpecManager.get());
    }
    FRunSpecManager->InitSelfTemplateName(formTemplate->GetName());
    FLayout->InitTemplate(formTemplate);
    FLayout->LoadStyleFile(FViewAccess, ADataAccessType);
    FLayout->InitFixedupTableMapGrid(formTemplate);
    if (FBizTableManager)
        FBizTableManager->Init(FViewAccess.CreateBizPageService(), FTemplateStruct.get(), nullptr,
                               &FLayout->ContentSheetInfoList());
    InitChartView(*formTemplate);
    FFormFiller->Init();
    // Walks the manager's tables, so it has to come after the manager's Init above.
    BindBizTables();
    HookMainSetProps();
    InitAnalyser();
}

void TOrviUserFormController::InitAnalyser()
{
    TOrviUserTemplate &formTemplate = *Template();
    FClientFormula->InitTableMapHelper(&formTemplate, &formTemplate, &formTemplate);
    FClientFormula->InitPrivilegeManager(&formTemplate.PrivilegeManager());
    FClientFormula->ReadFromJson(formTemplate.ClientFormulaJo());
    // A formula saved before the system buttons existed gets them now.
    TOrviClientFormulaHelper::AdjustFormSysEvents(IsNonpersistent(), nullptr, *FClientFormula,
                                                  TOrviTableMapHelper::HasHorzFill(formTemplate.TableMaps()), false);
    // Comes after the adjustment so that the analyser works on the formula with the system buttons
    // in it.
    FClientBizEventAnalyser->InitPraseParam(formTemplate, *FClientFormula);
    // The analyser keeps looking at the form's own permission object, so ResetForm must clear it
    // before dropping the form.
    FClientBizEventAnalyser->UpdatePermissionList(&FForm->Permissions());
    FClientBizEventAnalyser->InitView();
    FClientBizEventAnalyser->UpdateToolBar();
}

void TOrviUserFormController::RunOpeningEvents(TOrviOpenVariant AVariant)
{
    // The order is fixed: the new or open event first, then the timers, and the activation last,
    // so timers start only after the opening procedures have run.
    FClientBizEventAnalyser->ExecuteVoipRegist();
    if (AVariant == TOrviOpenVariant::NewForm)
        FClientBizEventAnalyser->ExecuteNewForm();
    else
        FClientBizEventAnalyser->ExecuteOpenForm();
    FClientBizEventAnalyser->ExecuteTimer();
    ActivateView();
}

void TOrviUserFormController::ActivateView()
{
    FLayout->ActivateView();
    if (FBizTableManager)
        FBizTableManager->ActivateView(true);
    // The event fires when layout and tables are active already; DeActivateView likewise switches
    // both off before its event.
    FClientBizEventAnalyser->ExecuteActivateView();
}

void TOrviUserFormController::DeActivateView()
{
    FLayout->DeActivateView();
    if (FBizTableManager)
        FBizTableManager->ActivateView(false);
    FClientBizEventAnalyser->ExecuteDeActivateView();
}

void TOrviUserFormController::BindBizTables()
{
    if (!FBizTableManager)
        return;
    // Only tables of many records offer the menu and the click events; the cast passes over every
    // other set.
    for (int i = 0; i < FBizTableManager->Count(); ++i)
        if (auto *table = dynamic_cast<TOrviMultiBizObjectSet *>(FBizTableManager->GetFormObjectSet(i))) {
            // The handlers hold this controller's pointer, so the tables must not fire them once
            // the controller is gone. Assigning replaces the handler of an earlier opening instead
            // of adding a second one.
            table->OnMenuPopup = [this](TOrviBizObjectSet *ASet, const QString &AGridName, QMenu *AMenu) {
                BuildDetailPopupMenu(*ASet, AGridName, *AMenu);
            };
            table->OnBizCellClick = [this](TOrviBizObjectSet *ASet, TOrviBizObject *ARecord, TOrviBizField *AField) {
                DoMultiBizObjectClick(ASet, ARecord, AField);
            };
            table->SetOnBizObjectDbClick([this](TOrviBizObjectSet *ASet, TOrviBizObject *ARecord,
                                                TOrviBizField *AField) {
                DoMultiBizObjectSetDbClickChanged(ASet, ARecord, AField);
            });
        }
}

// Events for the view.

TspRef<IOrviCodeBlockContext> TOrviUserFormController::CreateExceuteContext(const TOrviEventArgs *AEventArgs)
{
    return FFormFiller->CreateExceuteContext(AEventArgs);
}

bool TOrviUserFormController::DoBeforeSaveFormEvents()
{
    // Without a procedure for the event the answer is true and the save goes ahead; with one, its
    // result decides.
    return !FClientBizEventAnalyser->HasBeforeSaveFormEvent() || FClientBizEventAnalyser->ExecuteBeforeSaveForm();
}

void TOrviUserFormController::DoAfterSaveFormEvents()
{
    if (FClientBizEventAnalyser->HasAfterSaveFormEvent())
        FClientBizEventAnalyser->ExecuteAfterSaveForm();
}

bool TOrviUserFormController::DoCloseFormEvent()
{
    return FClientBizEventAnalyser->ExecuteCloseFormEvent();
}

bool TOrviUserFormController::DoStateChangingEvent(TOrviField *AStateField, bool AIsLockField)
{
    return FClientBizEventAnalyser->ExecuteStateChanging(AStateField, AIsLockField);
}

bool TOrviUserFormController::DoStateChangedEvent(TOrviField *AStateField, bool AIsLockField)
{
    return FClientBizEventAnalyser->ExecuteStateChanged(AStateField, AIsLockField);
}

void TOrviUserFormController::DoMultiBizObjectClick(TOrviBizObjectSet *ABizObjectSet, TOrviBizObject *ABizObject,
                                                    TOrviBizField *ABizField)
{
    // FIsIniting is set by Init for the length of the opening.
    if (!FIsIniting)
        FClientBizEventAnalyser->ExecuteDataListRowClickEvent(ABizObjectSet, ABizObject, ABizField);
}

void TOrviUserFormController::DoMultiBizObjectSetDbClickChanged(TOrviBizObjectSet *ABizObjectSet,
                                                                TOrviBizObject *ABizObject, TOrviBizField *ABizField)
{
    FClientBizEventAnalyser->ExecuteDataListRowDblClickEvent(ABizObjectSet, ABizObject, ABizField);
}

void TOrviUserFormController::BuildDetailPopupMenu(TOrviBizObjectSet &ASet, const QString &ATriggerGridName,
                                                   QMenu &AMenu)
{
    // The toolbar's entries go into the menu for every table that reaches here; the column and
    // pivot entries below are for vertical tables only.
    FClientBizEventAnalyser->GetPopupMenuByToolbar(AMenu, ATriggerGridName);
    auto *table = dynamic_cast<TOrviVertExBizTable *>(&ASet);
    if (!table)
        return;
    QString habitFile;
    // The manager needs no test, as BindBizTables installs this handler only when there is one.
    // The call also fills habitFile, which the actions copy because they run after this method has
    // returned.
    if (FBizTableManager->GetColumnHabitFile(*table, habitFile)) {
        AMenu.addSeparator();
        AMenu.addAction(QStringLiteral("列可视设置"), [this, table, habitFile] {
            Guarded([&] {
                // The habit file is written only when the dialog returns true, so a dismissed
                // dialog leaves the saved columns as they were.
                if (TOrviMultiBizFieldVisibleSetView::Execute(*table))
                    table->BizColMap().SaveColUserHabitToFile(habitFile);
            });
        });
        // The restore entry appears only if a habit file exists at the moment the menu is built.
        if (QFileInfo::exists(habitFile))
            AMenu.addAction(QStringLiteral("恢复列设置"), [this, table, habitFile] {
                Guarded([&] { ResetColUserHabit(*table, habitFile); });
            });
    }
    if (table->CanShowPivotTable()) {
        AMenu.addSeparator();
        AMenu.addAction(QStringLiteral("数据透视表"), [this, table] {
            Guarded([&] { table->RenderToggle().Toggle(QStringLiteral("pivotTableView"), QString(), true); });
        });
    }
}

void TOrviUserFormController::Guarded(const std::function<void()> &AAction)
{
    // Menu actions run from Qt's event loop, which exceptions must not pass through, so errors are
    // handed to the view here.
    try {
        AAction();
    } catch (const std::exception &E) {
        FViewAccess.HandleException(E);
    }
}

// Rules.

TOrviUserTemplate *TOrviUserFormController::Template() const
{
    // Null before the first opening and after ResetForm; the rules below lean on this to answer
    // false or nothing when no form is open.
    return FForm ? FForm->Template() : nullptr;
}

bool TOrviUserFormController::IsNewForm() const
{
    return FForm && FForm->IsNew();
}

bool TOrviUserFormController::IsLocked() const
{
    return FForm && FForm->IsLocked;
}

const TOrviFormPermissions *TOrviUserFormController::Permissions() const
{
    return FForm ? &FForm->Permissions() : nullptr;
}

bool TOrviUserFormController::IsNonpersistent() const
{
    const TOrviUserTemplate *formTemplate = Template();
    // Reports count as nonpersistent even when their flag is not set.
    return formTemplate && (formTemplate->IsNonpersistent || formTemplate->GetTemplateType() == u"report");
}

bool TOrviUserFormController::CanSave() const
{
    const TOrviUserTemplate *formTemplate = Template();
    if (!formTemplate || formTemplate->GetTemplateType() == u"report")
        return false;
    const TOrviFormPermissions &permissions = FForm->Permissions();
    // A new form is judged by CanCreate alone and its lock is not looked at; an existing one needs
    // CanEdit and must not be locked. So CanEdit with a lock gives false, while CanCreate on a new
    // form gives true.
    const bool allowed = FForm->IsNew() ? permissions.CanCreate() : permissions.CanEdit() && !FForm->IsLocked;
    // A nonpersistent template has something to save only when it has a business formula.
    return allowed && (!formTemplate->IsNonpersistent || formTemplate->HasBizformula);
}

bool TOrviUserFormController::CanEdit() const
{
    // Permission, lock and the read-only switch of procedures all have to allow it.
    // UpdateEditPermission hands the result to the tables, and IsNeedSave builds on it.
    return FForm && FForm->Permissions().CanEdit() && !FForm->IsLocked && !FFormRunTimeReadOnly;
}

bool TOrviUserFormController::GetIsChanged() const
{
    return (FBizTableManager && FBizTableManager->GetIsChanged()) || IsAttachmentChanged();
}

bool TOrviUserFormController::IsNeedSave() const
{
    return !IsNonpersistent() && CanEdit() && GetIsChanged();
}

void TOrviUserFormController::SetIsReadOnly(bool Value)
{
    // The flag is set first because UpdateEditPermission works it in through CanEdit.
    FFormRunTimeReadOnly = Value;
    UpdateEditPermission();
    FClientBizEventAnalyser->UpdateToolBar();
}

void TOrviUserFormController::SetPropValue(const QString &APropName, bool AValue)
{
    // This is the only property known here; other names are ignored without an error.
    if (APropName == u"只读")
        SetIsReadOnly(AValue);
}

void TOrviUserFormController::UpdateEditPermission()
{
    if (FBizTableManager)
        FBizTableManager->UpdateAllowEdit(CanEdit());
}

// Caption.

QString TOrviUserFormController::GetCaption() const
{
    const TOrviUserTemplate *formTemplate = Template();
    if (!formTemplate)
        return {};
    const QString caption = formTemplate->Caption.isEmpty() ? formTemplate->GetName() : formTemplate->Caption;
    // Nothing is edited or viewed as a record here, so the caption stays bare, without a mode
    // prefix.
    if (IsNonpersistent())
        return caption;
    const QString viewMode = FForm->Permissions().CanEdit() ? QStringLiteral("编辑:") : QStringLiteral("查看:");
    // A single-form template shows no "新建:" and no code, even when its form is new.
    if (formTemplate->IsSingleTemp())
        return viewMode + caption;
    // An editable existing form with caption "订单" and code "A01" reads "编辑:订单[A01]". The same form
    // without edit permission starts with "查看:", and a new one without a code is "新建:订单".
    QString text = (FForm->IsNew() ? QStringLiteral("新建:") : viewMode) + caption;
    if (formTemplate->GetFormCodeField() && !FFormCodeCaption.isEmpty())
        text += u'[' + FFormCodeCaption + u']';
    return text;
}

// An answer without the master's table (a save of details only) keeps the code.
void TOrviUserFormController::UpdateFormCodeCaption()
{
    const TOrviUserTemplate *formTemplate = Template();
    const TOrviFieldMap *codeField = formTemplate ? formTemplate->GetFormCodeField() : nullptr;
    const TOrviTableMap *master = formTemplate ? formTemplate->GetMasterTableMap() : nullptr;
    // Reads the form's table list, so it works only between the reading of the JSON and the
    // clearing of the list.
    const TOrviDataTable *table = master ? FForm->DataTableList().Find(master->Caption()) : nullptr;
    if (!codeField || !table || table->GetDataRowCount() == 0)
        return;
    // If the master's table came without the code column, the old code is kept as well.
    const int column = table->FindDataColumnIndex(codeField->Name());
    if (column >= 0)
        FFormCodeCaption = table->DataRows(0)->GetAsString(column);
}

// Selection statistics and answers.

QString TOrviUserFormController::GetSelectStatInfo(TGxCustomGrid &AGrid)
{
    return TOrviGridHelper::StatSelectInfo(AGrid, false).chopped(1);
}

bool TOrviUserFormController::IsDeltaContentType(const QString &AFormContentType)
{
    const QString type = AFormContentType.toLower();
    // An empty type counts as a delta. Any type outside these makes UpdateOnSaved render the
    // answer as a full form instead of merging it.
    return type.isEmpty() ||
           TOrviBizContentTypeHelper::IsContentType(type, QStringLiteral("application/x-orvi-form-delta+json")) ||
           TOrviBizContentTypeHelper::IsContentType(type, QStringLiteral("application/json"));
}

void TOrviUserFormController::BindGrid(TGxCustomDataGrid &AGrid)
{
    // The inner AGrid is the grid that fires the event and hides the method's parameter, so the
    // handler keeps no reference to the latter.
    AGrid.OnSelectionChange = [this](TGxCustomGrid *AGrid, const QRect &) {
        if (OnStatInfoChnaged)
            OnStatInfoChnaged(GetSelectStatInfo(*AGrid));
    };
}

// Operations of client procedures.

TOrviUserFormBizObjectSet &TOrviUserFormController::BizTable(const QString &ABizClassName) const
{
    // Raising here spares the operations below a check of their own for a form without tables.
    if (!FBizTableManager)
        RaiseOrviError(QStringLiteral("表单还未打开"));
    return *FBizTableManager->GetFormObjectSet(ABizClassName);
}

template <class TSet>
TSet &TOrviUserFormController::TableOfKind(const QString &ABizClassName, const QString &AOperation) const
{
    TOrviUserFormBizObjectSet &set = BizTable(ABizClassName);
    // For operations that make no sense on other tables: a wrong kind raises, with the table's
    // type and the operation in the message. Methods that cast by themselves, such as
    // InsertRowsAtSelected, pass over a wrong kind silently.
    auto *kind = dynamic_cast<TSet *>(&set);
    if (!kind)
        RaiseOrviError(QStringLiteral("不支持%1的%2").arg(set.GetMapTableType(), AOperation));
    return *kind;
}
// The run-time operations (OrviUserFormControllerProcedures.cpp) ask for these kinds too.
template TOrviMultiBizObjectSet &TOrviUserFormController::TableOfKind(const QString &, const QString &) const;
// The template's body is visible only in this unit, so a further kind used elsewhere needs its own
// line here, or linking fails.
template TOrviVertExBizTable &TOrviUserFormController::TableOfKind(const QString &, const QString &) const;

void TOrviUserFormController::InsertRowsAtSelected(const QString &ABizClassName, bool IsUpInsert, int ACount)
{
    // In a read-only form, or on a table that is not vertical, the call does nothing and raises
    // nothing.
    if (!FFormRunTimeReadOnly)
        if (auto *table = dynamic_cast<TOrviVertExBizTable *>(&BizTable(ABizClassName)))
            table->InsertRowsAtSelected(IsUpInsert, ACount);
}

void TOrviUserFormController::DeleSelectRow(const QString &ABizClassName)
{
    if (!FFormRunTimeReadOnly)
        if (auto *table = dynamic_cast<TOrviMultiBizObjectSet *>(&BizTable(ABizClassName)))
            table->DelSelectRow();
}

void TOrviUserFormController::ClearRows(const QString &ABizClassName)
{
    BizTable(ABizClassName).Clear();
}

void TOrviUserFormController::DeleRowByCondition(const QString &ABizClassName, IOrviBizObjectExceuteContext &AContext,
                                                 const QString &ACondition)
{
    BizTable(ABizClassName).DelObjectByCondition(AContext, ACondition);
}

void TOrviUserFormController::RemoveEmptyObject(const QString &ABizClassName)
{
    BizTable(ABizClassName).RemoveEmptyObject();
}

void TOrviUserFormController::InsertColsAtSelected(const QString &ABizClassName, bool IsLeftInsert, int ACount)
{
    if (!FFormRunTimeReadOnly)
        if (auto *table = dynamic_cast<TOrviHorzExBizTable *>(&BizTable(ABizClassName)))
            table->InsertColsAtSelected(IsLeftInsert, ACount);
}

void TOrviUserFormController::DeleSelectCol(const QString &ABizClassName)
{
    if (!FFormRunTimeReadOnly)
        if (auto *table = dynamic_cast<TOrviHorzExBizTable *>(&BizTable(ABizClassName)))
            table->DelSelectRow();
}

void TOrviUserFormController::SetFilterRowVisible(const QString &ABizClassName, bool AVisible)
{
    TableOfKind<TOrviVertExBizTable>(ABizClassName, QStringLiteral("显示过滤行操作")).ShowFilerRow(AVisible);
}

TGxCustomDataGrid &TOrviUserFormController::ActiveGrid() const
{
    // The grid the user works in comes first, then the layout's top grid. The result is never
    // null, so the page-break methods use it unchecked.
    TGxCustomDataGrid *grid = FBizTableManager ? FBizTableManager->GetActiveGrid() : nullptr;
    if (!grid)
        grid = FLayout->TopGrid();
    if (!grid)
        RaiseOrviError(QStringLiteral("没有表格，请联系设计人员检查！"));
    return *grid;
}

void TOrviUserFormController::SetCurRowPagebreak(bool APageBreak)
{
    TGxCustomDataGrid &grid = ActiveGrid();
    grid.GetRowObject(grid.CurRow()).SetOption(roPageBreak, APageBreak);
}

void TOrviUserFormController::SetAllRowPagebreak(bool APageBreak)
{
    TGxCustomDataGrid &grid = ActiveGrid();
    // Starts behind the fixed rows, which get no page break of their own.
    for (std::int32_t row = grid.FixedRowCount(); row < grid.RowCount(); ++row)
        grid.GetRowObject(row).SetOption(roPageBreak, APageBreak);
}

void TOrviUserFormController::SetRowPagebreak(int ARowNo, bool APageBreak)
{
    TGxCustomDataGrid &grid = ActiveGrid();
    // ARowNo counts from 1 behind the fixed rows. With 2 fixed rows and 10 rows in all, 1 gives
    // row 2 and 8 gives row 9, while 0 gives row 1 and 9 gives row 10; both of these fall outside
    // the test and are ignored.
    const std::int32_t row = grid.FixedRowCount() + ARowNo - 1;
    if (row >= grid.FixedRowCount() && row < grid.RowCount())
        grid.GetRowObject(row).SetOption(roPageBreak, APageBreak);
}

void TOrviUserFormController::AutoRowHeight(const QString &ABizClassName, TOrviBizObject *ABizObject)
{
    auto &table = TableOfKind<TOrviMultiBizObjectSet>(ABizClassName, QStringLiteral("调整行高操作"));
    if (TOrviGridBizObject *record = RecordOrSelect(table, ABizObject))
        record->AutoSize();
}

void TOrviUserFormController::AutoRowHeightByCondition(const QString &ABizClassName,
                                                       IOrviBizObjectExceuteContext &AContext,
                                                       const QString &ACondition)
{
    auto &table = TableOfKind<TOrviMultiBizObjectSet>(ABizClassName, QStringLiteral("调整行高操作"));
    // An empty condition means every record, as it does in Find.
    if (ACondition.isEmpty()) {
        AutoAllRowHeight(ABizClassName);
        return;
    }
    TOrviMathchDefine matchDefine(ACondition, false);
    TOrviBizObjectList found;
    table.FindBizObject(AContext, matchDefine, found);
    // The cast is unchecked and relies on a table of this kind holding grid records only.
    for (TOrviBizObject *record : found)
        static_cast<TOrviGridBizObject *>(record)->AutoSize();
}

void TOrviUserFormController::AutoAllRowHeight(const QString &ABizClassName)
{
    auto &table = TableOfKind<TOrviMultiBizObjectSet>(ABizClassName, QStringLiteral("调整行高操作"));
    for (int i = 0; i < table.GetObjectCount(); ++i)
        table.GetDetailBizObject(i)->AutoSize();
}

void TOrviUserFormController::MergeCellAtAllRow(const QString &ABizClassName, int AStartCol, int AMergeSpan,
                                                bool IsTriggerValueChanged)
{
    auto &table = TableOfKind<TOrviMultiBizObjectSet>(ABizClassName, QStringLiteral("合并单元格操作"));
    // All merges run inside one update bracket; the guard closes it when a merge raises, or the
    // table would stay in update.
    table.BeginUpdate();
    const auto end = qScopeGuard([&table] { table.EndUpdate(); });
    for (int i = 0; i < table.GetObjectCount(); ++i)
        table.GetDetailBizObject(i)->MergeCell(AStartCol, AMergeSpan, IsTriggerValueChanged);
}

// Target records.

void TOrviUserFormController::Find(IOrviBizObjectExceuteContext &AContent, const TOrviTargetMatchInfo &AMatchInfo,
                                   TOrviBizObjectList &AList)
{
    // Results are appended to AList, which is not emptied first, so the caller has to pass a fresh
    // list if it wants only these.
    TOrviBizObjectSet *target = AMatchInfo.TargetClass ? &BizTable(AMatchInfo.TargetClass->GetName()) : nullptr;
    switch (AMatchInfo.TargetType) {
    case sdtCurrentRow:
        // Without a target class the current row is the record that triggered the procedure,
        // otherwise the one selected in the target table. With nothing selected there, the list
        // stays as it was.
        if (!target)
            AList.push_back(AMatchInfo.TriggerObject);
        else if (TOrviBizObject *selected = static_cast<TOrviUserFormBizObjectSet *>(target)->GetSelect())
            AList.push_back(selected);
        return;
    case sdtAll:
    case sdtByCondition:
        break;
    default:
        throw EOrviNotHandleEnumException<TOrviSetDataRowType>(QStringLiteral("查找目标数据行"),
                                                               AMatchInfo.TargetType, OrviSetDataRowTypeNames);
    }
    // Both remaining types search a table, so they need a target class; the trigger's record is no
    // substitute here.
    if (!target)
        RaiseOrviError(QStringLiteral("目标表为空, 请联系设计人员检查！"));
    // sdtByCondition with an empty condition behaves like sdtAll: in a table of 5 records it adds
    // all 5.
    if (AMatchInfo.TargetType == sdtAll || AMatchInfo.Condition.isEmpty()) {
        for (int i = 0; i < target->GetObjectCount(); ++i)
            AList.push_back(target->GetBizObject(i));
        return;
    }
    TOrviMathchDefine matchDefine(AMatchInfo.Condition, false);
    target->FindBizObject(AContent, matchDefine, AList);
}

// Form data.

plat::JsonPtr TOrviUserFormController::GetFormData(TOrviFormContentType AContentType)
{
    // Null when no form is open; GetDeltaFormJsonStr turns that into an empty text.
    if (!FForm)
        return {};
    switch (AContentType) {
    case lctOrviDeltaForm: {
        TOrviFormDataTableList &tables = FForm->DataTableList();
        // Leftovers of an earlier step must not be sent as changes.
        tables.Clear();
        const auto clear = qScopeGuard([&tables] { tables.Clear(); });
        FFormFiller->SaveChangedData(tables);
        SaveChangedAttachments(tables);
        // The JSON is built before the guard empties the tables, since a return value is made
        // before local objects are destroyed.
        return FForm->SaveToJson();
    }
    case lctNameValueJson:
        return BuildNameValueJson();
    default:
        RaiseOrviError(QStringLiteral("现在只支持获取Json, Delta格式的数据, 请联系开发人员检查!"));
    }
}

QString TOrviUserFormController::GetDeltaFormJsonStr()
{
    const plat::JsonPtr delta = GetFormData(lctOrviDeltaForm);
    QString text = delta ? delta->AsJson() : QString();
    // Developers may look at and patch what is about to be sent.
    if (TOrviDevHabit::GetIsDeveloper())
        TTextShowView::Execute(text);
    return text;
}

std::unique_ptr<TOrviFormSaveBracket> TOrviUserFormController::BeginSave()
{
    TOrviFormCtrlCenter *ctrls = FClientBizEventAnalyser->CtrlCenter();
    // The pause lasts as long as the caller keeps the returned object, so it must be held until
    // the save is over.
    return std::make_unique<TOrviFormSaveBracket>(FViewAccess, ctrls ? &ctrls->TimerManager() : nullptr);
}

plat::JsonPtr TOrviUserFormController::BuildNameValueJson() const
{
    const plat::JsonPtr result = plat::TJsonNode::Object();
    const auto saveFields = [](TOrviBizObject *ARecord, const plat::JsonPtr &AInto) {
        ARecord->ForAll([&](TOrviBizCell *ACell) { ACell->SaveNameValueJo(AInto); });
    };
    // The master's fields go straight into the top object, while each detail table becomes an
    // array of objects under its caption.
    if (TOrviBizObject *master = FBizTableManager ? FBizTableManager->GetMainBizObject() : nullptr)
        saveFields(master, result);
    TOrviUserTemplate &formTemplate = *Template();
    result->SetString(QStringLiteral("className"), formTemplate.GetName());
    for (int i = 0; FBizTableManager && i < formTemplate.GetObjPropDefineCount(); ++i) {
        const TOrviObjectField *definition = formTemplate.GetObjPropDefine(i);
        TOrviUserFormBizObjectSet *set =
            definition ? FBizTableManager->FindFormObjectSet(definition->ObjClassName()) : nullptr;
        // A property whose table is not on the form leaves no entry at all, whereas a table with
        // nothing but blank rows gives an empty array.
        if (!set)
            continue;
        // The grid's blank rows are no records of the form.
        const plat::JsonPtr records = plat::TJsonNode::Array();
        for (int j = 0; j < set->GetObjectCount(); ++j) {
            if (set->GetBizObject(j)->IsEmpty(true))
                continue;
            const plat::JsonPtr record = plat::TJsonNode::Object();
            saveFields(set->GetBizObject(j), record);
            records->Append(record);
        }
        result->Set(definition->Caption(), records);
    }
    if (const TOrviFormAttachmentFiller *filler = AttachmentFiller())
        result->Set(QStringLiteral("附件"), filler->GetDataPropJo());
    return result;
}

void TOrviUserFormController::UpdateFormData(TOrviFormContentType AContentType, const plat::JsonPtr &AUpdateFormData)
{
    switch (AContentType) {
    case lctOrviDeltaForm: {
        // UpdateOnSaved needs the variable, but nobody here asks for the result.
        bool isPermissionChanged = false;
        UpdateOnSaved(AUpdateFormData ? AUpdateFormData->AsJson() : QString(),
                      QStringLiteral("application/x-orvi-form-delta+json"), isPermissionChanged);
        break;
    }
    case lctNameValueJson: {
        const auto &builder = OrviUserFormControllerHooks().NameValueTableBuilder;
        // Returns ahead of SetNoChanged, so with nothing applied the form's change marks stay.
        if (!builder || !FForm)
            return;
        // The list only has to last until RenderFormData, which empties it.
        FForm->DataTableList().InitDataTableList(builder(*Template(), AUpdateFormData));
        RenderFormData();
        break;
    }
    default:
        RaiseOrviError(QStringLiteral("现在只支持Json, Delta格式的更新数据, 请联系开发人员检查"));
    }
    // Data set from outside becomes the new starting point: until the next edit IsNeedSave answers
    // false.
    SetNoChanged();
}

void TOrviUserFormController::SetNoChanged()
{
    // ResetForm calls this even before the first opening, when there may be neither tables nor an
    // attachment filler.
    if (FBizTableManager)
        FFormFiller->SetNoChanged();
    if (TOrviFormAttachmentFiller *filler = AttachmentFiller())
        filler->SetIsChanged(false);
}

bool TOrviUserFormController::CheckFill()
{
    return FFormFiller->CheckFill();
}

void TOrviUserFormController::UpdateOnSaved(const QString &AUpdateFormJsonStr, const QString &AFormContentType,
                                            bool &AIsPermssionChanged)
{
    // A copy is needed because UpdateJsonAfterSave works on the form in place; the last line
    // compares old and new.
    const std::unique_ptr<TOrviFormPermissions> before = FForm->Permissions().Clone();
    const bool wasLocked = FForm->IsLocked;
    FForm->UpdateJsonAfterSave(plat::TJsonNode::Parse(AUpdateFormJsonStr), AFormContentType);
    const auto clear = qScopeGuard([this] { FForm->DataTableList().Clear(); });
    UpdateFormCodeCaption();
    // Editing is opened for the whole form while the answer is written into the cells, whatever
    // the permissions say. UpdateEditPermission below sets the real state again, so it must stay
    // after the attachments.
    if (FBizTableManager)
        FBizTableManager->UpdateAllowEdit(true);
    const bool isDelta = IsDeltaContentType(AFormContentType);
    // A delta is merged into the records on the form; any other answer renders the form anew.
    if (isDelta)
        FFormFiller->UpdateByDeltaData(FForm->DataTableList());
    else
        FFormFiller->RenderFormData(FForm->DataTableList(), true, IsNonpersistent());
    UpdateAttachmentsOnSaved(isDelta);
    UpdateEditPermission();
    // A changed lock counts too: with the same permissions but a form that has just become locked,
    // the result is true.
    AIsPermssionChanged = !before->IsSame(FForm->Permissions()) || wasLocked != FForm->IsLocked;
}

// Workflow.

IOrviSimpleWorkflowProcess *TOrviUserFormController::WorkflowProcess()
{
    TOrviWorkflowDefine *definition = FForm ? Template()->WorkflowDefine() : nullptr;
    // A missing or disabled workflow gives null, as does an unset hook below; callers take it to
    // mean that there are no actions.
    if (!definition || !definition->Enable)
        return nullptr;
    // Made on first use and kept until ResetForm drops it; Init runs again on each call.
    if (!FWorkflowProcess) {
        const auto &create = OrviUserFormControllerHooks().SimpleWorkflowProcess;
        if (!create)
            return nullptr;
        FWorkflowProcess = create(FViewAccess.CreateBizPageService());
    }
    // The state changes with every load and post of the form.
    FWorkflowProcess->Init(FBizTableManager ? FBizTableManager->GetMainBizObjectSet() : nullptr,
                           FuncRunManager(), *definition, FForm->Workflow());
    return FWorkflowProcess.get();
}

void TOrviUserFormController::GetSimpleWorkflowActions(QStringList &AActionNames)
{
    if (IOrviSimpleWorkflowProcess *process = WorkflowProcess())
        process->GetWorkflowActionNameList(FForm->Permissions(), AActionNames);
}

QString TOrviUserFormController::GetExecuteWorkflowJson(const QString &AFuncName)
{
    IOrviSimpleWorkflowProcess *process = WorkflowProcess();
    plat::JsonPtr actionList;
    // An empty text means that nothing is to be sent: there is no workflow, or the action did not
    // go through.
    if (!process || !process->Execute(AFuncName, actionList))
        return {};
    TOrviFormDataTableList &tables = FForm->DataTableList();
    tables.Clear();
    const auto clear = qScopeGuard([&tables] { tables.Clear(); });
    // A locked form commits the action without field changes, attachments or a new task state.
    if (!FForm->IsLocked) {
        FFormFiller->SaveChangedData(tables);
        SaveChangedAttachments(tables);
        // Comes after SaveChangedData because it writes into the tables gathered there.
        SetTaskState(AFuncName);
    }
    const plat::JsonPtr commit = FForm->SaveToJson();
    // The entry is always present, as an empty array when the process gave no list.
    commit->Set(QStringLiteral("actionList"), actionList ? actionList : plat::TJsonNode::Array());
    return commit->AsJson();
}

void TOrviUserFormController::SetTaskState(const QString &AActionName)
{
    // Uses the process directly, which works only because GetExecuteWorkflowJson has just obtained
    // it through WorkflowProcess(). An action that is neither an undo nor a task action leaves the
    // state alone.
    const bool isUndo = FWorkflowProcess->IsUnDo(AActionName);
    if (!isUndo && !FWorkflowProcess->IsTaskAction(AActionName))
        return;
    TOrviDataTable *master = FForm->DataTableList().Find(Template()->GetMasterTableMap()->Caption());
    if (!master || master->GetDataRowCount() == 0)
        return;
    // Only a change set that carries the state column gets the state.
    const int column = master->FindDataColumnIndex(FWorkflowProcess->TaskStateField());
    if (column < 0)
        return;
    // Row 0 is the master's record. An undo writes the value of the previous task state, a task
    // action that of the current one.
    master->DataRows(0)->SetAsString(column, isUndo ? FWorkflowProcess->GetPreTaskStateValue()
                                                    : FWorkflowProcess->GetCurTaskStateValue());
}
