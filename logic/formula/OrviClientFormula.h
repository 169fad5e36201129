#pragma once
// A template's client behaviour: its event handlers in designer order, the
// user-defined code blocks they run, and a small form configuration.
//
//     {"version": 1, "codeBlockList": [<block>...],
//      "eventList": [<handler holding at least one block>...],
//      "formConfig": {"IsAutoRowHeightForDetailGrid": bool}}
//
// The formula owns its handlers and user blocks; built-in blocks belong to
// the built-in block list and are only named. Reading rebuilds everything:
// handlers of the events kept once per formula (before and after save,
// close, the call-centre events, one state handler per state object) end
// up as one handler holding the blocks of the last element read. The
// template, field finder, field-map expression and privilege list are
// borrowed from the formula's owner, which sets them before reading.

// The event handler's header declares the names the two share.
#include "OrviClientEventHandler.h"
#include "OrviList.h"

#include <memory>

class TOrviCustomScript;
class TOrviFieldControlDefine;
class TOrviFormCtrlDefine;
class TOrviTemplatePrivilegeList;

class TOrviFormConfig
{
public:
    bool IsAutoRowHeightForDetailGrid = true;

    // Absent: the default; an object without the key: false.
    void ReadFromJson(const plat::JsonPtr &AFormConfigJo);
    plat::JsonPtr SaveToJson() const;
};

// The definitions of template fields used as event objects; they keep
// borrowed pointers to their class and field.
class TOrviFieldControlManager : public TOrviList<TOrviFieldControlDefine>
{
public:
    TOrviFieldControlManager();
    ~TOrviFieldControlManager() override;

    IOrviBizTemplate *BizTemplate = nullptr;

    TOrviFieldControlDefine *FindDefine(const IOrviBizClass *ABizClass, const TOrviField *AField) const;
    // The stored definition, else a new one, which the manager keeps.
    TOrviFieldControlDefine *GetDefine(IOrviBizClass *ABizClass, TOrviField *AField);
};

class TOrviClientFormula : public TOrviList<TOrviClientEventHandler>
{
public:
    TOrviClientFormula();
    ~TOrviClientFormula() override;

    IOrviBizTemplate *BizTemplate() const { return FBizTemplate; }
    TOrviCustomScript &ScriptFuncs() const { return *FScriptFuncs; }
    TOrviFieldControlManager &FieldControlManager() const { return *FFieldControlManager; }
    TOrviTemplatePrivilegeList *PrivilegeManager() const { return FPrivilegeManager; }
    const TOrviList<TOrviClientCodeBlock> &CodeBlockList() const { return FCodeBlockList; }
    std::int32_t Version = 1;
    TOrviFormConfig FormConfig;

    // Version 1, nothing else.
    void Clear();
    // The script text, the borrowed references and, through its JSON, everything else.
    void Assign(const TOrviClientFormula &ASrc);
    std::unique_ptr<TOrviClientFormula> Clone() const;
    // Also gives the field control manager the template.
    void InitTableMapHelper(IOrviBizTemplate *ABizTemplate, const IOrviFindFieldByNameCaption *AFieldFinder,
                            const IOrviFieldMapExpression *AFieldMapExpress);
    void InitPrivilegeManager(TOrviTemplatePrivilegeList *APrivilegeManager) { FPrivilegeManager = APrivilegeManager; }

    void ReadFromJson(const plat::JsonPtr &AFormulaJo);
    // IsFreeNoUseBlock first frees the user blocks no handler holds.
    plat::JsonPtr SaveToJson(bool IsFreeNoUseBlock);
    plat::JsonPtr SaveToJson() const;

    // A block of the class "codeTemplateType" names, given the template and read; none for other words.
    static bool BuildCodeBlock(const plat::JsonPtr &ACodeBlockJo, IOrviBizTemplate *ABizTemplate,
                               std::unique_ptr<TOrviClientCodeBlock> &ACodeBlock);
    static bool BuildCodeBlock(const QString &ACodeBlockJoStr, IOrviBizTemplate *ABizTemplate,
                               std::unique_ptr<TOrviClientCodeBlock> &ACodeBlock);

    TOrviClientCodeBlock *AddCodeBlock(std::unique_ptr<TOrviClientCodeBlock> ABlock);
    // ANewBlock takes AReplaced's place in the list and in every handler; AReplaced is freed.
    TOrviClientCodeBlock *ReplaceCodeBlock(std::unique_ptr<TOrviClientCodeBlock> ANewBlock,
                                           TOrviClientCodeBlock *AReplaced);
    bool LoadCodeBlock(const plat::JsonPtr &ACodeBlockJo, TOrviClientCodeBlock *&ACodeBlock);
    // A built-in block by code name, else a user block by caption; exact.
    bool GetCodeBlockByName(const QString &AName, TOrviClientCodeBlock *&ACodeBlock) const;
    QString GetNewBlockCaption(const QString &APreBlockCaption) const;

    // Ignoring case.
    TOrviClientEventHandler *FindEventByName(const QString &AEventName) const;
    void MoveEvent(TOrviClientEventHandler *ASrcEvent, TOrviClientEventHandler *ADestEvent);
    // An "orviField" name is "<table name>.<field name>"; other classes ask
    // the control handlers in order.
    TOrviFormCtrlDefine *FindCtrlDefine(const QString &AClassName, const QString &AName);
    // Frees the handler.
    void RemoveEvent(TOrviClientEventHandler *AEvent) { Remove(AEvent); }

    TOrviClientEventHandler *AddFormShowEvent();
    TOrviClientEventHandler *AddOpenFormEvent();
    TOrviClientEventHandler *AddNewFormEvent();
    TOrviClientEventHandler *AddActivateViewEvent();
    TOrviClientEventHandler *AddDeActivateViewEvent();
    TOrviClientEventHandler *AddBeforeSaveEvent();
    TOrviClientEventHandler *AddAfterSaveEvent();
    TOrviClientEventHandler *AddCloseViewEvent();
    TOrviClientEventHandler *AddFormListRowDbClickEvent();
    TOrviClientEventHandler *AddToolbarBtnClickEvent(bool IsInsertFirst);
    TOrviClientEventHandler *AddFormListToolbarBtnClickEvent(bool IsInsertFirst);
    TOrviClientEventHandler *AddValueChangedEvent();
    TOrviClientEventHandler *AddCellEllipsisBtnClickEvent();
    TOrviClientEventHandler *AddCellExBtnClickEvent();
    TOrviClientEventHandler *AddDataListRowClickEvent();
    TOrviClientEventHandler *AddDataListRowDblClickEvent();
    TOrviClientEventHandler *AddStateChangingEvent();
    TOrviClientEventHandler *AddStateChangedEvent();
    TOrviClientEventHandler *AddTimerEvent(bool IsFormTimer);
    TOrviClientEventHandler *AddShortCutEvent(bool IsFormShortCut);
    TOrviClientEventHandler *AddClipboardChangedEvent();
    TOrviClientEventHandler *AddDeviceNotifyEvent();
    TOrviClientEventHandler *AddObjEvent(const QString &AEventName);
    TOrviClientEventHandler *GetVoipIncomingCallEvent();
    TOrviClientEventHandler *GetVoipUnRegiestClientEvent();
    TOrviClientEventHandler *GetVoipCallSuccedEvent();
    TOrviClientEventHandler *GetVoipCallReleasedEvent();
    TOrviClientEventHandler *GetVoipAgentStateChangedEvent();
    TOrviClientEventHandler *GetCmcOperateResultEvent();
    TOrviClientEventHandler *GetVoipErrorEvent();

    // Names and captions no handler of the event has yet.
    QString GetNewBtnName(bool IsFormListBtn, int &AIDIndex) const;
    QString GetNewTimerName(bool IsFormListBtn, int &AIDIndex) const;
    QString GetNewShortCutName(bool IsFormListBtn, int &AIDIndex) const;
    QString GetNewClipboardName(bool IsFormList, int &AIDIndex) const;
    QString GetNewDeviceName(bool IsFormList, int &AIDIndex) const;
    QString GetNewTimeCaption(bool IsFormTimer) const;

private:
    template <class T>
    T *AddHandler(std::unique_ptr<T> AHandler, bool IsInsertFirst = false);
    template <class T>
    TOrviClientEventHandler *FindOrAdd(const QString &AEventName);
    TOrviClientEventHandler *StateEvent(const QString &AEventName, const QString &ATriggerText);
    TOrviClientEventHandler *HandlerForElement(const plat::JsonPtr &AEventJo);
    void ReadEvent(const plat::JsonPtr &AEventJo);
    QString NewObjName(const QString &AEventName, const QString &APrefix, int &AIDIndex) const;
    bool IsBlockUsed(const TOrviClientCodeBlock *ABlock) const;
    bool HasBlockCaption(const QString &ACaption) const;

    IOrviBizTemplate *FBizTemplate = nullptr;
    const IOrviFindFieldByNameCaption *FFieldFinder = nullptr;
    std::unique_ptr<TOrviCustomScript> FScriptFuncs;
    const IOrviFieldMapExpression *FFieldMapExpress = nullptr;
    std::unique_ptr<TOrviFieldControlManager> FFieldControlManager;
    TOrviTemplatePrivilegeList *FPrivilegeManager = nullptr;
    TOrviList<TOrviClientCodeBlock> FCodeBlockList;
};
