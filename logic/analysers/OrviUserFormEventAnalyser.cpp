#include "OrviUserFormEventAnalyser.h"

#include "OrviAssignValueProcedure.h"
#include "OrviBizField.h"
#include "OrviBizObject.h"
#include "OrviBizObjectSet.h"
#include "OrviBizView.h"
#include "OrviClientEventHandler.h"
#include "OrviClientFormula.h"
#include "OrviCtrlEventHandler.h"
#include "OrviException.h"
#include "OrviFieldMap.h"
#include "OrviFormCtrlCenter.h"
#include "OrviFormCtrlDefine.h"
#include "OrviFormPermission.h"
#include "OrviInnerProcedureHandler.h"
#include "OrviPageService.h"
#include "OrviParamBindManager.h"
#include "OrviPropValueConvert.h"
#include "OrviServiceIntent.h"
#include "OrviSingleProcedureCodeBlock.h"
#include "OrviTableMap.h"
#include "OrviUserFormClientEventTask.h"
#include "OrviUserTemplate.h"
#include "OrviValueChangedEventArgs.h"
#include "OrviVoipEventArgs.h"

#include <QtWidgets/QMenu>

// The recursion guard.

const TOrviRunedFieldList::TOrviRunedField *TOrviRunedFieldList::Add(TOrviBizObjectSet *ATriggerBizObjectSet,
                                                                     TOrviBizObject *ATriggerBizObject,
                                                                     TOrviBizField *ATriggerBizField)
{
    (void)ATriggerBizObjectSet;
    FList.push_back(std::make_unique<TOrviRunedField>(TOrviRunedField{ATriggerBizField, ATriggerBizObject}));
    return FList.back().get();
}

void TOrviRunedFieldList::Remove(const TOrviRunedField *AItem)
{
    std::erase_if(FList, [&](const std::unique_ptr<TOrviRunedField> &AEntry) { return AEntry.get() == AItem; });
}

bool TOrviRunedFieldList::IsRuned(TOrviBizObjectSet *ATriggerBizObjectSet, TOrviBizObject *ATriggerBizObject,
                                  TOrviBizField *ATriggerBizField) const
{
    const bool isCross = ATriggerBizObjectSet && ATriggerBizObjectSet->TableMap() &&
                         ATriggerBizObjectSet->TableMap()->FillDirection == lfdCross;
    return std::any_of(FList.begin(), FList.end(), [&](const std::unique_ptr<TOrviRunedField> &AEntry) {
        return AEntry->Field == ATriggerBizField && (!isCross || AEntry->BizObject == ATriggerBizObject);
    });
}

// Binding.

TOrviUserFormEventAnalyser::TOrviUserFormEventAnalyser(TOrviBizView &AViewAccess)
    : TOrviClientEventAnalyser(AViewAccess)
{
}

TOrviUserFormEventAnalyser::~TOrviUserFormEventAnalyser() = default;

void TOrviUserFormEventAnalyser::InitPraseParam(TOrviUserTemplate &ATemplate, const TOrviClientFormula &AFormula)
{
    FTemplate = &ATemplate;
    FMasterTable = ATemplate.GetMasterTableMap();
    Clear();
    for (int i = 0; i < ATemplate.TableMaps().Count(); ++i)
        CollectSpecLockedFields(*ATemplate.TableMaps().Items(i));
    for (int i = 0; i < AFormula.Count(); ++i) {
        AddEventHandler(*AFormula.Items(i));
        CollectCodeBlockLockedFields(*AFormula.Items(i));
    }
}

void TOrviUserFormEventAnalyser::CollectSpecLockedFields(const TOrviTableMap &ATable)
{
    for (int i = 0; i < ATable.Count(); ++i) {
        TOrviFieldSpecMap *spec = ATable.Items(i)->SpecMap();
        if (spec && spec->IsCustomFill())
            AddLockedFields(spec->GetCustomFillManager());
    }
}

void TOrviUserFormEventAnalyser::CollectCodeBlockLockedFields(const TOrviClientEventHandler &AHandler)
{
    for (int i = 0; i < AHandler.GetCount(); ++i) {
        const auto *block = dynamic_cast<const TOrviAssignValueCodeBlock *>(AHandler.GetCodeBlock(i));
        if (const auto *procedure = block ? dynamic_cast<const TOrviAssignValueProcedure *>(block->AssignValueProcedure()) : nullptr)
            AddLockedFields(procedure->CustomFillManager());
    }
}

void TOrviUserFormEventAnalyser::AddLockedFields(const TOrviCustomFillManager &AFills)
{
    for (int i = 0; i < AFills.Count(); ++i)
        if (AFills.Items(i)->DestLocked)
            AddLockedField(AFills.Items(i)->DestField);
}

void TOrviUserFormEventAnalyser::AddLockedField(TOrviField *AField)
{
    if (AField && !IsLockedInCodeBlock(AField))
        FLockedFieldList.push_back(AField);
}

bool TOrviUserFormEventAnalyser::IsLockedInCodeBlock(const TOrviField *AField) const
{
    return std::find(FLockedFieldList.begin(), FLockedFieldList.end(), AField) != FLockedFieldList.end();
}

std::vector<TOrviClientEventHandler **> TOrviUserFormEventAnalyser::Slots()
{
    return {&FFormShowEvent,          &FOpenFormEvent,        &FNewFormEvent,
            &FActivateViewEvent,      &FDeActivateViewEvent,  &FBeforeSaveFormEvent,
            &FAfterSaveFormEvent,     &FCloseViewEventHandler, &FVoipIncomingCallEvent,
            &FVoipClientUnRegiestedEvent, &FVoipCallSuccedEvent, &FVoipCallReleasedEvent,
            &FVoipAgentStateChangedEvent, &FVoipCMCOperateResultEvent};
}

void TOrviUserFormEventAnalyser::Clear()
{
    if (CtrlCenter())
        CtrlCenter()->TimerManager().Clear();
    ClearControlEvents();
    FValueChangedEventList.Clear();
    FDataListRowDblClickEventList.Clear();
    FDataListRowClickEventList.Clear();
    FCellEllipsisBtnClickEventList.Clear();
    FStateChangingEventList.Clear();
    FStateChangedEventList.Clear();
    if (FRunedFieldList)
        FRunedFieldList->Clear();
    FLockedFieldList.clear();
    for (TOrviClientEventHandler **slot : Slots())
        *slot = nullptr;
}

void TOrviUserFormEventAnalyser::HandlerFreed(TOrviComponent *AHandler)
{
    TOrviClientEventAnalyser::HandlerFreed(AHandler);
    FValueChangedEventList.Remove(AHandler);
    FDataListRowDblClickEventList.Remove(AHandler);
    FDataListRowClickEventList.Remove(AHandler);
    FCellEllipsisBtnClickEventList.Remove(AHandler);
    FStateChangingEventList.Remove(AHandler);
    FStateChangedEventList.Remove(AHandler);
    for (TOrviClientEventHandler **slot : Slots())
        if (*slot == AHandler)
            *slot = nullptr;
}

void TOrviUserFormEventAnalyser::SetSlot(TOrviClientEventHandler *&ASlot, TOrviClientEventHandler &AHandler)
{
    ASlot = &AHandler;
    FollowHandler(&AHandler);
}

namespace OrviUserFormEventAnalyserModule {

template <class T>
T *HandlerAs(TOrviClientEventHandler &AHandler)
{
    return dynamic_cast<T *>(&AHandler);
}

// A table handler that names its table.
template <class T>
T *TableHandlerAs(TOrviClientEventHandler &AHandler)
{
    T *result = dynamic_cast<T *>(&AHandler);
    return result && result->BizClass() ? result : nullptr;
}

// The event's arguments when AEventName is AEvent and they are of its class.
template <class TArgs>
const TArgs *VoipArgsOf(const QString &AEventName, QStringView AEvent, const TOrviEventArgs *AArgs)
{
    return AEventName == AEvent ? dynamic_cast<const TArgs *>(AArgs) : nullptr;
}

} // namespace OrviUserFormEventAnalyserModule

bool TOrviUserFormEventAnalyser::AddSlotEvent(TOrviClientEventHandler &AHandler)
{
    static const std::pair<const char16_t *, TOrviClientEventHandler *TOrviUserFormEventAnalyser::*> slots[] = {
        {u"onFormShow", &TOrviUserFormEventAnalyser::FFormShowEvent},
        {u"onOpenForm", &TOrviUserFormEventAnalyser::FOpenFormEvent},
        {u"onActivateView", &TOrviUserFormEventAnalyser::FActivateViewEvent},
        {u"onDeActivateView", &TOrviUserFormEventAnalyser::FDeActivateViewEvent},
        {u"onNewForm", &TOrviUserFormEventAnalyser::FNewFormEvent},
        {u"onSavedForm", &TOrviUserFormEventAnalyser::FAfterSaveFormEvent},
        {u"onBeforeSave", &TOrviUserFormEventAnalyser::FBeforeSaveFormEvent},
        {u"onCloseForm", &TOrviUserFormEventAnalyser::FCloseViewEventHandler},
        {u"onVoipIncomingCall", &TOrviUserFormEventAnalyser::FVoipIncomingCallEvent},
        {u"onVoipClientUnregiested", &TOrviUserFormEventAnalyser::FVoipClientUnRegiestedEvent},
        {u"onVoipCallSucced", &TOrviUserFormEventAnalyser::FVoipCallSuccedEvent},
        {u"onVoipCallReleased", &TOrviUserFormEventAnalyser::FVoipCallReleasedEvent},
        {u"onAgentStateChanged", &TOrviUserFormEventAnalyser::FVoipAgentStateChangedEvent},
        {u"OnCMCOperateResult", &TOrviUserFormEventAnalyser::FVoipCMCOperateResultEvent},
    };
    for (const auto &[name, slot] : slots)
        if (AHandler.EventName() == name) {
            SetSlot(this->*slot, AHandler);
            return true;
        }
    return false;
}

void TOrviUserFormEventAnalyser::AddEventHandler(TOrviClientEventHandler &AHandler)
{
    using namespace OrviUserFormEventAnalyserModule;
    if (AddSlotEvent(AHandler))
        return;
    const QString &name = AHandler.EventName();
    if (name == u"onToolBarBtnClick") {
        if (auto *handler = HandlerAs<TOrviFormToolBtnCLickEventHandler>(AHandler))
            AddToolBtnClickEvent(handler);
    } else if (name == u"onValuedChanged") {
        if (auto *handler = HandlerAs<TOrviCellValueChangedEventHandler>(AHandler))
            Follow(FValueChangedEventList, handler);
    } else if (name == u"onDataListRowDblClick") {
        if (auto *handler = TableHandlerAs<TOrviDataListRowDblClickEventHandler>(AHandler))
            Follow(FDataListRowDblClickEventList, handler);
    } else if (name == u"onDataListRowClick") {
        if (auto *handler = TableHandlerAs<TOrviDataListRowClickEventHandler>(AHandler))
            Follow(FDataListRowClickEventList, handler);
    } else if (name == u"onCellEllipsisBtnClick") {
        if (auto *handler = HandlerAs<TOrviCellEllipsisBtnClickEventHandler>(AHandler))
            Follow(FCellEllipsisBtnClickEventList, handler);
    } else if (name == u"onStateValueChanging") {
        if (auto *handler = HandlerAs<TOrviStateEventHandler>(AHandler))
            Follow(FStateChangingEventList, handler);
    } else if (name == u"onStateValueChanged") {
        if (auto *handler = HandlerAs<TOrviStateEventHandler>(AHandler))
            Follow(FStateChangedEventList, handler);
    } else if (name == u"onFormTimer") {
        if (auto *handler = HandlerAs<TOrviTimerEventHandler>(AHandler))
            AddTimerEvent(handler);
    } else if (name == u"onFormShortCut") {
        if (auto *handler = HandlerAs<TOrviShortCutEventHandler>(AHandler))
            AddShortCutEvent(handler);
    } else if (name == u"onFormClipboardChanged") {
        if (auto *handler = HandlerAs<TOrviClipboardChangedEventHandler>(AHandler))
            AddClipboardEvent(handler);
    } else if (name == u"onDeviceNotify") {
        if (auto *handler = HandlerAs<TOrviDeviceNotifyEventHandler>(AHandler))
            AddDeviceNotifyEvent(handler);
    }
}

std::unique_ptr<TOrviProcedureHandler> TOrviUserFormEventAnalyser::CreateProcedureHandler()
{
    return std::make_unique<TOrviInnerProcedureHandler>(*this);
}

// Toolbar.

bool TOrviUserFormEventAnalyser::ViewBool(const QString &AName)
{
    return TOrviPropValueConvert::ToBoolean(BizView().GetData(AName));
}

void TOrviUserFormEventAnalyser::UpdateToolBar()
{
    FPreIsLock = ViewBool(QStringLiteral("sysLocked"));
    FPreIsReadOnly = ViewBool(QStringLiteral("sysReadOnly"));
    TOrviClientEventAnalyser::UpdateToolBar();
}

namespace OrviUserFormEventAnalyserModule {

// The view property that shows each built-in button, beside "s_save".
const std::pair<const char16_t *, const char16_t *> VisibleProps[] = {
    {u"s_nextForm", u"prop_canNextForm"},        {u"s_preForm", u"prop_canNextForm"},
    {u"s_insertRowAbove", u"prop_hasVertTable"}, {u"s_insertRowDown", u"prop_hasVertTable"},
    {u"s_deleteRow", u"prop_hasVertTable"},      {u"s_insertColLeft", u"prop_hasHorzTable"},
    {u"s_insertColRight", u"prop_hasHorzTable"}, {u"s_deleteCol", u"prop_hasHorzTable"},
    {u"s_new", u"prop_canNew"},                  {u"s_addAccessory", u"prop_canAddAccessory"},
};

} // namespace OrviUserFormEventAnalyserModule

void TOrviUserFormEventAnalyser::UpdateToolBarBtn(TOrviToolBarBtn &ABtn)
{
    const QString name = ABtn.Name();
    const bool isPersistent = FTemplate && !FTemplate->IsNonpersistent;
    if (name == u"s_save") {
        ABtn.SetVisible(ViewBool(QStringLiteral("prop_canSave")));
    } else if (ABtn.Visible()) {
        for (const auto &[btnName, prop] : OrviUserFormEventAnalyserModule::VisibleProps)
            if (name == btnName)
                ABtn.SetVisible(ViewBool(QString::fromUtf16(prop)) && (name != u"s_addAccessory" || isPersistent));
        if (name == u"s_lock")
            ABtn.SetVisible(isPersistent);
    }
    if (ABtn.Enabled() && (FPreIsLock || FPreIsReadOnly) && (ABtn.PrivilegeName() == u"update" || name == u"s_save"))
        ABtn.SetEnabled(false);
    if (ABtn.Visible() && (name == u"s_preForm" || name == u"s_nextForm")) {
        const TOrviToolBarBtnDefine *define = FindToolBarBtnDefine(name);
        const QString prop =
            name == u"s_preForm" ? QStringLiteral("prop_hasPreForm") : QStringLiteral("prop_hasNextForm");
        ABtn.SetEnabled(define && define->Enabled && ViewBool(prop));
    }
    if (ABtn.Visible() && name == u"s_lock") {
        ABtn.SetCaption(FPreIsLock ? QStringLiteral("解锁") : QStringLiteral("锁定"));
        ABtn.SetImageIndex(FPreIsLock ? 11 : 10);
    }
}

bool TOrviUserFormEventAnalyser::IsToolBarBtnAllowed(const TOrviToolBarBtnDefine &ABtnDefine)
{
    if (ABtnDefine.Name() == u"s_save")
        return ViewBool(QStringLiteral("prop_canSave"));
    const QString privilege = ABtnDefine.PrivilegeName();
    return privilege.isEmpty() || (FPermissionList && FPermissionList->HasPermission(privilege));
}

void TOrviUserFormEventAnalyser::UpdateLockedBtns()
{
    if (!ToolBarManager())
        return;
    const bool isLocked = ViewBool(QStringLiteral("sysLocked"));
    for (int i = 0; i < ToolBarManager()->BtnCount(); ++i) {
        TOrviToolBarBtn &btn = *ToolBarManager()->Btns(i);
        const TOrviToolBarBtnDefine *define = FindToolBarBtnDefine(btn.Name());
        if (btn.Name() == u"s_save" || (define && define->PrivilegeName() == u"update"))
            btn.SetEnabled(!isLocked);
    }
}

void TOrviUserFormEventAnalyser::GetPopupMenuByToolbar(QMenu &AMenu, const QString &ATriggerGridName)
{
    if (!ToolBarManager())
        return;
    bool added = false;
    for (int i = 0; i < ToolBarManager()->BtnCount(); ++i) {
        TOrviToolBarBtn *btn = ToolBarManager()->Btns(i);
        const TOrviToolBarBtnDefine *define = btn->Visible() ? FindToolBarBtnDefine(btn->Name()) : nullptr;
        if (!define || !define->IsAddToMenu || (!define->ToolBar.isEmpty() && define->ToolBar != ATriggerGridName))
            continue;
        if (!added)
            AMenu.addSeparator();
        added = true;
        AddPopupMenuItem(AMenu, *btn);
    }
    if (added)
        AMenu.addSeparator();
}

// Form events.

bool TOrviUserFormEventAnalyser::RunSlot(TOrviClientEventHandler *ASlot, const TOrviEventArgs *AArgs)
{
    return ASlot ? RunEventHandler(*ASlot, AArgs) : true;
}

bool TOrviUserFormEventAnalyser::RunSlotWithContext(TOrviClientEventHandler *ASlot, const QString &AEventCaption)
{
    try {
        RunSlot(ASlot);
    } catch (std::exception &E) {
        ReraiseWithContextFmt(QStringLiteral("%1事件出错"), E, TOrviAppend::NoAppend, AEventCaption);
    }
    return true;
}

bool TOrviUserFormEventAnalyser::ExecuteOpenForm()
{
    return RunSlot(FOpenFormEvent);
}

bool TOrviUserFormEventAnalyser::ExecuteNewForm()
{
    return RunSlotWithContext(FNewFormEvent, QStringLiteral("onNewForm"));
}

bool TOrviUserFormEventAnalyser::ExecuteFormShow()
{
    return RunSlot(FFormShowEvent);
}

void TOrviUserFormEventAnalyser::QueueSingleEvent(TOrviClientEventHandler *ASlot, const QString &ATitle,
                                                  const QString &AEventCaption)
{
    if (!ASlot || ASlot->GetCount() == 0)
        return;
    const auto context = spNew<TOrviBizViewTaskContext>(BizView(), ATitle);
    const auto task = spNew<TOrviASingletonEventTask>(context, *this, *ASlot, AEventCaption);
    BizView().AddGUITask(task, TOrviGuiTaskList::gtReplaceLast | TOrviGuiTaskList::gtSkipRunning);
}

bool TOrviUserFormEventAnalyser::ExecuteActivateView()
{
    QueueSingleEvent(FActivateViewEvent, QStringLiteral("激活"), QStringLiteral("onActivateView"));
    return true;
}

bool TOrviUserFormEventAnalyser::ExecuteDeActivateView()
{
    QueueSingleEvent(FDeActivateViewEvent, QStringLiteral("表单退出激活"), QStringLiteral("表单退出激活"));
    return true;
}

bool TOrviUserFormEventAnalyser::ExecuteBeforeSaveForm()
{
    return RunSlot(FBeforeSaveFormEvent);
}

bool TOrviUserFormEventAnalyser::ExecuteAfterSaveForm()
{
    return RunSlot(FAfterSaveFormEvent);
}

bool TOrviUserFormEventAnalyser::ExecuteCloseFormEvent()
{
    return RunSlotWithContext(FCloseViewEventHandler, QStringLiteral("关闭表单"));
}

bool TOrviUserFormEventAnalyser::RunStateEvent(const TOrviEventHandlerList<TOrviStateEventHandler> &AList,
                                               TOrviField *ACellField, bool IsLock)
{
    for (TOrviStateEventHandler *handler : AList) {
        const bool matches = ACellField ? handler->StateObj() == ACellField : IsLock && handler->IsLockedStateObj();
        if (matches)
            return RunEventHandler(*handler, nullptr);
    }
    return true;
}

bool TOrviUserFormEventAnalyser::ExecuteStateChanging(TOrviField *ACellField, bool IsLock)
{
    return RunStateEvent(FStateChangingEventList, ACellField, IsLock);
}

bool TOrviUserFormEventAnalyser::ExecuteStateChanged(TOrviField *ACellField, bool IsLock)
{
    const bool result = RunStateEvent(FStateChangedEventList, ACellField, IsLock);
    UpdateLockedBtns();
    return result;
}

namespace OrviUserFormEventAnalyserModule {

bool HoldsField(const TOrviFieldsEventHandler &AHandler, const TOrviBizField *AField)
{
    const TOrviField *fieldMap = AField ? AField->FieldMap() : nullptr;
    for (int i = 0; fieldMap && i < AHandler.FieldList().Count(); ++i)
        if (AHandler.FieldList().Items(i) == fieldMap)
            return true;
    return false;
}

} // namespace OrviUserFormEventAnalyserModule

void TOrviUserFormEventAnalyser::CellValueChanged(TOrviBizObjectSet *ATriggerBizObjectSet,
                                                  TOrviBizObject *ATriggerBizObject, TOrviBizField *ATriggerBizField)
{
    const TOrviValueChangedEventArgs args(ATriggerBizObjectSet, ATriggerBizField, ATriggerBizObject);
    // A handler may free others: the run works on a copy of the list and
    // passes over those gone meanwhile.
    const std::vector<TOrviCellValueChangedEventHandler *> handlers(FValueChangedEventList.begin(),
                                                                    FValueChangedEventList.end());
    for (TOrviCellValueChangedEventHandler *handler : handlers)
        if (FValueChangedEventList.IndexOf(handler) >= 0 &&
            OrviUserFormEventAnalyserModule::HoldsField(*handler, ATriggerBizField))
            RunValueChangedHandler(*handler, args, ATriggerBizObjectSet, ATriggerBizObject, ATriggerBizField);
}

void TOrviUserFormEventAnalyser::RunValueChangedHandler(TOrviCellValueChangedEventHandler &AHandler,
                                                        const TOrviEventArgs &AArgs,
                                                        TOrviBizObjectSet *ATriggerBizObjectSet,
                                                        TOrviBizObject *ATriggerBizObject,
                                                        TOrviBizField *ATriggerBizField)
{
    if (!FRunedFieldList)
        FRunedFieldList = std::make_unique<TOrviRunedFieldList>();
    if (FRunedFieldList->IsRuned(ATriggerBizObjectSet, ATriggerBizObject, ATriggerBizField))
        throw EOrviException::CreateFmt(QStringLiteral("值改变事件中,数据项[%1]值循环触发，请联系设计人员检查!"), false,
                                        ATriggerBizField->Caption());
    // The guard outlives a Clear run by a handler, so the entry is taken
    // out of the list that holds it now.
    const auto *entry = FRunedFieldList->Add(ATriggerBizObjectSet, ATriggerBizObject, ATriggerBizField);
    bool result = false;
    try {
        result = RunEventHandler(AHandler, &AArgs);
    } catch (...) {
        FRunedFieldList->Remove(entry);
        throw;
    }
    FRunedFieldList->Remove(entry);
    if (!result)
        RaiseIgnore();
}

void TOrviUserFormEventAnalyser::CellBtnClick(TOrviBizObjectSet *ATriggerBizObjectSet,
                                              TOrviBizObject *ATriggerBizObject, TOrviBizField *ATriggerBizField)
{
    const TOrviValueChangedEventArgs args(ATriggerBizObjectSet, ATriggerBizField, ATriggerBizObject);
    const std::vector<TOrviCellEllipsisBtnClickEventHandler *> handlers(FCellEllipsisBtnClickEventList.begin(),
                                                                        FCellEllipsisBtnClickEventList.end());
    for (TOrviCellEllipsisBtnClickEventHandler *handler : handlers)
        if (FCellEllipsisBtnClickEventList.IndexOf(handler) >= 0 &&
            OrviUserFormEventAnalyserModule::HoldsField(*handler, ATriggerBizField))
            RunEventHandler(*handler, &args);
}

// Row events.

void TOrviUserFormEventAnalyser::QueueRowEvent(TOrviBizObjectSet *ATriggerBizObjectSet,
                                               TOrviBizObject *ATriggerBizObject, TOrviBizField *ATriggerBizField,
                                               bool IsDblClick)
{
    const int count = IsDblClick ? FDataListRowDblClickEventList.Count() : FDataListRowClickEventList.Count();
    if (!ATriggerBizObject || count == 0)
        return;
    const auto context =
        spNew<TOrviBizViewTaskContext>(BizView(), IsDblClick ? QStringLiteral("双击行") : QStringLiteral("点击行"),
                                       ATriggerBizObjectSet, ATriggerBizObject, ATriggerBizField);
    if (IsDblClick)
        BizView().AddGUITask(spNew<TOrviBizObjectRowDbClickEventTask>(context, *this),
                             TOrviGuiTaskList::gtReplaceLast | TOrviGuiTaskList::gtSkipRunning);
    else
        BizView().AddGUITask(spNew<TOrviBizObjectRowClickEventTask>(context, *this), TOrviGuiTaskList::gtReplaceLast);
}

void TOrviUserFormEventAnalyser::ExecuteDataListRowClickEvent(TOrviBizObjectSet *ATriggerBizObjectSet,
                                                              TOrviBizObject *ATriggerBizObject,
                                                              TOrviBizField *ATriggerBizField)
{
    QueueRowEvent(ATriggerBizObjectSet, ATriggerBizObject, ATriggerBizField, false);
}

void TOrviUserFormEventAnalyser::ExecuteDataListRowDblClickEvent(TOrviBizObjectSet *ATriggerBizObjectSet,
                                                                 TOrviBizObject *ATriggerBizObject,
                                                                 TOrviBizField *ATriggerBizField)
{
    QueueRowEvent(ATriggerBizObjectSet, ATriggerBizObject, ATriggerBizField, true);
}

namespace OrviUserFormEventAnalyserModule {

// The handlers of the list whose table is the set's business class.
template <class T>
std::vector<T *> RowHandlersOf(const TOrviEventHandlerList<T> &AList, const TOrviBizObjectSet *ASet)
{
    std::vector<T *> result;
    const QString className = ASet ? ASet->GetBizClassName() : QString();
    for (T *handler : AList)
        if (handler->BizClass() && handler->BizClass()->GetName() == className)
            result.push_back(handler);
    return result;
}

} // namespace OrviUserFormEventAnalyserModule

void TOrviUserFormEventAnalyser::RunRowEvents(TOrviBizObjectSet *ATriggerBizObjectSet,
                                              TOrviBizObject *ATriggerBizObject, TOrviBizField *ATriggerBizField,
                                              bool IsDblClick)
{
    const TOrviValueChangedEventArgs args(ATriggerBizObjectSet, ATriggerBizField, ATriggerBizObject);
    // A handler may free others: those gone meanwhile are passed over.
    const auto run = [&](const auto &AList) {
        for (auto *handler : OrviUserFormEventAnalyserModule::RowHandlersOf(AList, ATriggerBizObjectSet))
            if (AList.IndexOf(handler) >= 0)
                RunEventHandler(*handler, &args);
    };
    if (IsDblClick)
        run(FDataListRowDblClickEventList);
    else
        run(FDataListRowClickEventList);
}

// Call-centre events.

void TOrviUserFormEventAnalyser::ExecuteVoipRegist()
{
    if (!FVoipIncomingCallEvent || FVoipIncomingCallEvent->GetCount() == 0)
        return;
    try {
        const std::unique_ptr<TOrviClientRegistIntent> intent = BizView().CreateClientIntent<TOrviClientRegistIntent>();
        if (TOrviPageService *pageService = BizView().GetPageService())
            pageService->SetIntent(*intent);
    } catch (const std::exception &) {
        // The form works without the call-centre notices.
    }
}

void TOrviUserFormEventAnalyser::ExecuteVoipIncomingCallReceivedEvent(const TOrviVoipIncomingCallEventArgs &aArgs)
{
    RunSlot(FVoipIncomingCallEvent, &aArgs);
}

void TOrviUserFormEventAnalyser::ExecuteVoipUnRegiestedEvent()
{
    RunSlot(FVoipClientUnRegiestedEvent);
}

void TOrviUserFormEventAnalyser::ExecuteVoipCallSuccedEvent()
{
    RunSlot(FVoipCallSuccedEvent);
}

void TOrviUserFormEventAnalyser::ExecuteVoipCallReleasedEvent()
{
    RunSlot(FVoipCallReleasedEvent);
}

void TOrviUserFormEventAnalyser::ExecuteAgentStateChangedEvent(const TOrviAgentStateChangedEventArgs &aArgs)
{
    RunSlot(FVoipAgentStateChangedEvent, &aArgs);
}

void TOrviUserFormEventAnalyser::ExecuteCMCOperateResultEvent(const TOrviCMCOperateResultEventArgs &aArgs)
{
    RunSlot(FVoipCMCOperateResultEvent, &aArgs);
}

void TOrviUserFormEventAnalyser::ExecuteVoipEvent(const QString &AEventName, const TOrviEventArgs *AArgs)
{
    using namespace OrviUserFormEventAnalyserModule;
    if (AEventName == u"onVoipClientUnregiested")
        ExecuteVoipUnRegiestedEvent();
    else if (AEventName == u"onVoipCallSucced")
        ExecuteVoipCallSuccedEvent();
    else if (const auto *call = VoipArgsOf<TOrviVoipIncomingCallEventArgs>(AEventName, u"onVoipIncomingCall", AArgs))
        ExecuteVoipIncomingCallReceivedEvent(*call);
    else if (const auto *state = VoipArgsOf<TOrviAgentStateChangedEventArgs>(AEventName, u"onAgentStateChanged", AArgs))
        ExecuteAgentStateChangedEvent(*state);
    else if (const auto *result = VoipArgsOf<TOrviCMCOperateResultEventArgs>(AEventName, u"OnCMCOperateResult", AArgs))
        ExecuteCMCOperateResultEvent(*result);
}

// System parameter bindings.

std::unique_ptr<TOrviParamBindManager> TOrviUserFormEventAnalyser::GetSiblingFormParamBinds()
{
    return TreeParamBinds(FMasterTable, TTreeRelative::Sibling);
}

std::unique_ptr<TOrviParamBindManager> TOrviUserFormEventAnalyser::GetChildFormParamBinds()
{
    return TreeParamBinds(FMasterTable, TTreeRelative::Child);
}
