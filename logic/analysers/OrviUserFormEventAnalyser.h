#pragma once
// The event analyser of a sheet form: it sorts the template's handlers into
// the form's lists and single-event slots, runs them at each moment of the
// form's life, drives the built-in toolbar buttons from the form's state,
// guards value-change events against endless recursion, knows the fields
// that fills lock, and decides which procedure kinds run in a form.
//
// Like the base's lists, the lists and slots here borrow their handlers
// from the client formula and drop a handler the moment it is freed. Main
// thread only.

#include "OrviClientEventAnalyser.h"
#include "OrviUserFormApp.h"
#include "OrviUserFormEventAnalyserIntf.h"

#include <QtCore/QString>

#include <memory>
#include <vector>

class TOrviBizField;
class TOrviBizObject;
class TOrviBizObjectSet;
class TOrviCellEllipsisBtnClickEventHandler;
class TOrviCellValueChangedEventHandler;
class TOrviClientFormula;
class TOrviCustomFillManager;
class TOrviDataListRowClickEventHandler;
class TOrviDataListRowDblClickEventHandler;
class TOrviField;
class TOrviFieldsEventHandler;
class TOrviFormPermissions;
class TOrviStateEventHandler;
class TOrviTableEventHandler;
class TOrviTableMap;
class TOrviUserTemplate;
class TOrviAgentStateChangedEventArgs;
class TOrviCMCOperateResultEventArgs;
class TOrviVoipIncomingCallEventArgs;

// The fields whose value-change handlers run now, each with its record.
class TOrviRunedFieldList
{
public:
    struct TOrviRunedField
    {
        TOrviBizField *Field;
        TOrviBizObject *BizObject;
    };

    const TOrviRunedField *Add(TOrviBizObjectSet *ATriggerBizObjectSet, TOrviBizObject *ATriggerBizObject,
                               TOrviBizField *ATriggerBizField);
    void Remove(const TOrviRunedField *AItem);
    void Clear() { FList.clear(); }
    bool IsEmpty() const { return FList.empty(); }
    // A cross table's field runs once per record; any other set's field
    // once for all records.
    bool IsRuned(TOrviBizObjectSet *ATriggerBizObjectSet, TOrviBizObject *ATriggerBizObject,
                 TOrviBizField *ATriggerBizField) const;

private:
    std::vector<std::unique_ptr<TOrviRunedField>> FList;
};

class TOrviUserFormEventAnalyser : public TOrviClientEventAnalyser,
                                   public IOrviUserFormEventAnalyser,
                                   public IOrviUserFormAppAnalyser
{
public:
    explicit TOrviUserFormEventAnalyser(TOrviBizView &AViewAccess);
    ~TOrviUserFormEventAnalyser() override;

    // Clears, collects the fields the data specs' fills lock, then sorts
    // every handler of the formula and collects the fields its assign-value
    // code blocks lock. The view then calls InitView.
    void InitPraseParam(TOrviUserTemplate &ATemplate, const TOrviClientFormula &AFormula);
    // Borrowed.
    void UpdatePermissionList(const TOrviFormPermissions *APermissionList) { FPermissionList = APermissionList; }
    // By event name; the last handler of a single event wins its slot;
    // other names are not handled by forms.
    virtual void AddEventHandler(TOrviClientEventHandler &AHandler);
    // Stops and frees the timers, empties every list and slot, the
    // recursion guard and the locked fields.
    virtual void Clear();
    bool IsLockedInCodeBlock(const TOrviField *AField) const override;
    const TOrviRunedFieldList *RunedFieldList() const { return FRunedFieldList.get(); }

    bool HasBeforeSaveFormEvent() const { return FBeforeSaveFormEvent; }
    bool HasAfterSaveFormEvent() const { return FAfterSaveFormEvent; }
    const TOrviEventHandlerList<TOrviCellValueChangedEventHandler> &ValueChangedEventList() const
    {
        return FValueChangedEventList;
    }
    const TOrviEventHandlerList<TOrviDataListRowClickEventHandler> &DataListRowClickEventList() const
    {
        return FDataListRowClickEventList;
    }
    const TOrviEventHandlerList<TOrviDataListRowDblClickEventHandler> &DataListRowDblClickEventList() const
    {
        return FDataListRowDblClickEventList;
    }
    TOrviClientEventHandler *OpenFormEvent() const { return FOpenFormEvent; }

    // Toolbar.
    // Reads "sysLocked" and "sysReadOnly", then updates every button.
    void UpdateToolBar() override;
    void UpdateToolBarBtn(TOrviToolBarBtn &ABtn) override;
    bool IsToolBarBtnAllowed(const TOrviToolBarBtnDefine &ABtnDefine) override;
    // The visible menu buttons of the main toolbar or the grid's, between
    // two separators.
    void GetPopupMenuByToolbar(QMenu &AMenu, const QString &ATriggerGridName);

    // Form events, each answering as the form runtime expects.
    bool ExecuteOpenForm();
    bool ExecuteNewForm();
    bool ExecuteFormShow();
    bool ExecuteActivateView();
    bool ExecuteDeActivateView();
    // False cancels the save.
    bool ExecuteBeforeSaveForm();
    bool ExecuteAfterSaveForm();
    bool ExecuteCloseFormEvent();
    // The first handler of the field, or of the lock without a field.
    bool ExecuteStateChanging(TOrviField *ACellField, bool IsLock);
    bool ExecuteStateChanged(TOrviField *ACellField, bool IsLock);
    void CellValueChanged(TOrviBizObjectSet *ATriggerBizObjectSet, TOrviBizObject *ATriggerBizObject,
                          TOrviBizField *ATriggerBizField) override;
    void CellBtnClick(TOrviBizObjectSet *ATriggerBizObjectSet, TOrviBizObject *ATriggerBizObject,
                      TOrviBizField *ATriggerBizField) override;
    void ExecuteDataListRowClickEvent(TOrviBizObjectSet *ATriggerBizObjectSet, TOrviBizObject *ATriggerBizObject,
                                      TOrviBizField *ATriggerBizField);
    void ExecuteDataListRowDblClickEvent(TOrviBizObjectSet *ATriggerBizObjectSet, TOrviBizObject *ATriggerBizObject,
                                         TOrviBizField *ATriggerBizField);
    // The row handlers of the set's business class, in list order.
    void RunRowEvents(TOrviBizObjectSet *ATriggerBizObjectSet, TOrviBizObject *ATriggerBizObject,
                      TOrviBizField *ATriggerBizField, bool IsDblClick);

    // Call-centre events; the arguments are those of the notice, or none.
    void ExecuteVoipRegist();
    void ExecuteVoipIncomingCallReceivedEvent(const TOrviVoipIncomingCallEventArgs &aArgs);
    void ExecuteVoipUnRegiestedEvent();
    void ExecuteVoipCallSuccedEvent();
    void ExecuteVoipCallReleasedEvent();
    void ExecuteAgentStateChangedEvent(const TOrviAgentStateChangedEventArgs &aArgs);
    void ExecuteCMCOperateResultEvent(const TOrviCMCOperateResultEventArgs &aArgs);
    // The form's call-centre receiver runs them by name; arguments of
    // another class than the event's run nothing.
    void ExecuteVoipEvent(const QString &AEventName, const TOrviEventArgs *AArgs) override;

    // For a tree-structured master table: the parent key bound to the
    // current form's parent key (sibling) or key (child); none otherwise.
    std::unique_ptr<TOrviParamBindManager> GetSiblingFormParamBinds() override;
    std::unique_ptr<TOrviParamBindManager> GetChildFormParamBinds() override;
    std::unique_ptr<TOrviProcedureHandler> CreateProcedureHandler() override;

protected:
    void HandlerFreed(TOrviComponent *AHandler) override;

private:
    void SetSlot(TOrviClientEventHandler *&ASlot, TOrviClientEventHandler &AHandler);
    bool AddSlotEvent(TOrviClientEventHandler &AHandler);
    std::vector<TOrviClientEventHandler **> Slots();
    bool RunSlot(TOrviClientEventHandler *ASlot, const TOrviEventArgs *AArgs = nullptr);
    bool RunSlotWithContext(TOrviClientEventHandler *ASlot, const QString &AEventCaption);
    void QueueSingleEvent(TOrviClientEventHandler *ASlot, const QString &ATitle, const QString &AEventCaption);
    bool RunStateEvent(const TOrviEventHandlerList<TOrviStateEventHandler> &AList, TOrviField *ACellField,
                       bool IsLock);
    void QueueRowEvent(TOrviBizObjectSet *ATriggerBizObjectSet, TOrviBizObject *ATriggerBizObject,
                       TOrviBizField *ATriggerBizField, bool IsDblClick);
    void RunValueChangedHandler(TOrviCellValueChangedEventHandler &AHandler, const TOrviEventArgs &AArgs,
                                TOrviBizObjectSet *ATriggerBizObjectSet, TOrviBizObject *ATriggerBizObject,
                                TOrviBizField *ATriggerBizField);
    bool ViewBool(const QString &AName);
    void UpdateLockedBtns();
    void CollectSpecLockedFields(const TOrviTableMap &ATable);
    // The fields its assign-value code blocks lock.
    void CollectCodeBlockLockedFields(const TOrviClientEventHandler &AHandler);
    void AddLockedFields(const TOrviCustomFillManager &AFills);
    void AddLockedField(TOrviField *AField);

    TOrviEventHandlerList<TOrviCellValueChangedEventHandler> FValueChangedEventList;
    TOrviEventHandlerList<TOrviDataListRowDblClickEventHandler> FDataListRowDblClickEventList;
    TOrviEventHandlerList<TOrviDataListRowClickEventHandler> FDataListRowClickEventList;
    std::unique_ptr<TOrviRunedFieldList> FRunedFieldList;
    TOrviEventHandlerList<TOrviCellEllipsisBtnClickEventHandler> FCellEllipsisBtnClickEventList;
    TOrviEventHandlerList<TOrviStateEventHandler> FStateChangingEventList;
    TOrviEventHandlerList<TOrviStateEventHandler> FStateChangedEventList;
    std::vector<TOrviField *> FLockedFieldList;
    TOrviClientEventHandler *FFormShowEvent = nullptr;
    TOrviClientEventHandler *FOpenFormEvent = nullptr;
    TOrviClientEventHandler *FNewFormEvent = nullptr;
    TOrviClientEventHandler *FActivateViewEvent = nullptr;
    TOrviClientEventHandler *FDeActivateViewEvent = nullptr;
    TOrviClientEventHandler *FBeforeSaveFormEvent = nullptr;
    TOrviClientEventHandler *FAfterSaveFormEvent = nullptr;
    TOrviClientEventHandler *FCloseViewEventHandler = nullptr;
    TOrviClientEventHandler *FVoipIncomingCallEvent = nullptr;
    TOrviClientEventHandler *FVoipClientUnRegiestedEvent = nullptr;
    TOrviClientEventHandler *FVoipCallSuccedEvent = nullptr;
    TOrviClientEventHandler *FVoipCallReleasedEvent = nullptr;
    TOrviClientEventHandler *FVoipAgentStateChangedEvent = nullptr;
    TOrviClientEventHandler *FVoipCMCOperateResultEvent = nullptr;
    TOrviUserTemplate *FTemplate = nullptr;
    TOrviTableMap *FMasterTable = nullptr;
    const TOrviFormPermissions *FPermissionList = nullptr;
    bool FPreIsLock = false;
    bool FPreIsReadOnly = false;
};
