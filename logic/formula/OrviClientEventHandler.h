#pragma once
// Client event handlers: one client event and, for most events, one
// trigger object (a table, some fields, a state field, a control, any named
// object) bound to an ordered list of code blocks.
//
//     {"triggerEvent": <event name>, "triggerObjList": <object or null>,
//      "codeBlockList": [<built-in block's code name or user block's caption>...]}
//
// The formula owns its handlers and its user blocks; a handler only refers
// to blocks, and one block may be in several handlers. A handler whose
// table, last field or state field is freed leaves its formula, which frees
// it; the handler's own end is then a free notice others can follow.
// Trigger objects that do not resolve while reading are left out silently.

#include "JsonNode.h"
#include "OrviComponent.h"
#include "OrviFieldType.h"

#include <QtCore/QString>

#include <functional>
#include <vector>

class IOrviBizClass;
class IOrviBizTemplate;
class IOrviFieldMapExpression;
class IOrviFindFieldByNameCaption;
class TOrviClientCodeBlock;
class TOrviClientFormula;
class TOrviEventParamDefineList;
class TOrviField;

// Builds and registers a block from an inline block object.
using TOrviLoadCodeBlockProc = std::function<bool(const plat::JsonPtr &ACodeBlockJo, TOrviClientCodeBlock *&ACodeBlock)>;
// Finds a block by the name a handler stores.
using TOrviGetCodeBlockByNameProc = std::function<bool(const QString &AName, TOrviClientCodeBlock *&ACodeBlock)>;

class TOrviClientEventHandler : public TOrviComponent
{
public:
    explicit TOrviClientEventHandler(const QString &AEventName = QString());
    ~TOrviClientEventHandler() override;

    const QString &EventName() const { return FEventName; }
    // The formula the handler leaves when its trigger object is freed.
    void InitOwner(TOrviClientFormula *AOwnerList) { FOwnerList = AOwnerList; }

    // The value that describes the trigger object; none without one.
    virtual plat::JsonPtr GetTriggerObjList() const { return {}; }
    // The trigger object's value as text; empty without one.
    virtual QString GetObjCaption() const;
    virtual QString GetObjName() const { return QString(); }
    // The kind word of the trigger object.
    virtual QString EventObjClassName() const { return QString(); }
    // Reads the trigger object from its value (possibly none).
    virtual void SetTriggerObjList(const plat::JsonPtr &ATriggerObjListJo) { (void)ATriggerObjListJo; }
    virtual IOrviBizClass *GetTriggerBizClass() const { return nullptr; }
    virtual plat::JsonPtr SaveToJson() const;
    virtual void ReadFromJson(const plat::JsonPtr &AEventJosn, const TOrviLoadCodeBlockProc &ALoadCodeBlockProc,
                              const TOrviGetCodeBlockByNameProc &AGetCodeBlockByNameProc);
    // Adds the event's parameter definitions.
    virtual void BuildParamDefineList(TOrviEventParamDefineList &AParamList) const { (void)AParamList; }

    int GetCount() const { return int(FCodeBlockList.size()); }
    TOrviClientCodeBlock *GetCodeBlock(int AIndex) const { return FCodeBlockList.at(std::size_t(AIndex)); }
    void Add(TOrviClientCodeBlock *ACodeBlock) { FCodeBlockList.push_back(ACodeBlock); }
    bool Contains(const TOrviClientCodeBlock *ACodeBlock) const { return IndexOf(ACodeBlock) >= 0; }
    void Remove(const TOrviClientCodeBlock *ACodeBlock);
    // Appends for -1, else replaces the block at AIndex.
    void Replace(TOrviClientCodeBlock *ANew, int AIndex);
    // At ASrc's place, appended when ASrc is not held.
    void Replace(TOrviClientCodeBlock *ANew, const TOrviClientCodeBlock *ASrc) { Replace(ANew, IndexOf(ASrc)); }
    void MoveBlock(int ASrcIndex, int AMoveToIndex);

protected:
    void InitEventName(const QString &AEventName) { FEventName = AEventName; }
    // Takes the handler out of its formula, which frees it: the caller
    // returns at once. Without a formula nothing happens.
    void LeaveOwnerList();

private:
    int IndexOf(const TOrviClientCodeBlock *ACodeBlock) const;

    QString FEventName;
    TOrviClientFormula *FOwnerList = nullptr;
    std::vector<TOrviClientCodeBlock *> FCodeBlockList;
};

// An event of the whole form: no trigger object.
class TOrviFormEventHandler : public TOrviClientEventHandler
{
public:
    using TOrviClientEventHandler::TOrviClientEventHandler;
    QString EventObjClassName() const override { return QStringLiteral("form"); }
};

class TOrviFormShowEventHandler : public TOrviFormEventHandler
{
public:
    TOrviFormShowEventHandler() : TOrviFormEventHandler(QStringLiteral("onFormShow")) {}
};

class TOrviOpenFormEventHandler : public TOrviFormEventHandler
{
public:
    TOrviOpenFormEventHandler() : TOrviFormEventHandler(QStringLiteral("onOpenForm")) {}
};

class TOrviNewFormEventHandler : public TOrviFormEventHandler
{
public:
    TOrviNewFormEventHandler() : TOrviFormEventHandler(QStringLiteral("onNewForm")) {}
};

class TOrviActivateViewEventHandler : public TOrviFormEventHandler
{
public:
    TOrviActivateViewEventHandler() : TOrviFormEventHandler(QStringLiteral("onActivateView")) {}
};

class TOrviDeActivateViewEventHandler : public TOrviFormEventHandler
{
public:
    TOrviDeActivateViewEventHandler() : TOrviFormEventHandler(QStringLiteral("onDeActivateView")) {}
};

class TOrviSavingFormEventHandler : public TOrviFormEventHandler
{
public:
    TOrviSavingFormEventHandler() : TOrviFormEventHandler(QStringLiteral("onBeforeSave")) {}
};

class TOrviSavedFormEventHandler : public TOrviFormEventHandler
{
public:
    TOrviSavedFormEventHandler() : TOrviFormEventHandler(QStringLiteral("onSavedForm")) {}
};

class TOrviCloseViewEventHandler : public TOrviFormEventHandler
{
public:
    TOrviCloseViewEventHandler() : TOrviFormEventHandler(QStringLiteral("onCloseForm")) {}
};

class TOrviFormListRowDbClickEventHandler : public TOrviClientEventHandler
{
public:
    TOrviFormListRowDbClickEventHandler() : TOrviClientEventHandler(QStringLiteral("onFormListRowDbClick")) {}
    QString EventObjClassName() const override { return QStringLiteral("grid"); }
};

// A table of the template: {"tableName", "tablePath"}, its caption the
// table's path with the template's own table called "本表单".
class TOrviTableEventHandler : public TOrviClientEventHandler
{
public:
    using TOrviClientEventHandler::TOrviClientEventHandler;

    IOrviBizTemplate *Template = nullptr;
    IOrviBizClass *BizClass() const { return FBizClass; }
    // Follows the end of the table behind the class.
    void SetBizClass(IOrviBizClass *ABizClass);

    IOrviBizClass *GetTriggerBizClass() const override { return FBizClass; }
    QString GetObjCaption() const override;
    QString EventObjClassName() const override { return QStringLiteral("table"); }
    plat::JsonPtr GetTriggerObjList() const override;
    void SetTriggerObjList(const plat::JsonPtr &ATriggerObjListJo) override;

protected:
    void Notification(TOrviComponent *AComponent, TOperation AOperation) override;

private:
    IOrviBizClass *FBizClass = nullptr;
    TOrviComponent *FBizClassComponent = nullptr;
};

class TOrviDataListRowClickEventHandler : public TOrviTableEventHandler
{
public:
    TOrviDataListRowClickEventHandler() : TOrviTableEventHandler(QStringLiteral("onDataListRowClick")) {}
};

class TOrviDataListRowDblClickEventHandler : public TOrviTableEventHandler
{
public:
    TOrviDataListRowDblClickEventHandler() : TOrviTableEventHandler(QStringLiteral("onDataListRowDblClick")) {}
};

class TOrviFieldsEventHandler;

// The fields of a fields handler, borrowed; the handler follows each one's end.
class TOrviEventFieldManager
{
public:
    explicit TOrviEventFieldManager(TOrviFieldsEventHandler &AEvent) : FEvent(AEvent) {}

    int Count() const { return int(FFields.size()); }
    TOrviField *Items(int AIndex) const { return FFields.at(std::size_t(AIndex)).Field; }
    // -1 for none.
    int Add(TOrviField *AField);
    void Clear() { FFields.clear(); }
    // Forgets the field that is this component; false when none is.
    bool RemoveComponent(const TOrviComponent *AComponent);
    void AssignList(const std::vector<TOrviField *> &AList);
    void AssignToList(std::vector<TOrviField *> &AList) const;
    // Each caption followed by ",".
    QString GetFieldCaptions() const;

private:
    // A field's component is kept while the field is whole: a field being
    // freed can only be told by its address.
    struct TEntry
    {
        TOrviField *Field;
        const TOrviComponent *Component;
    };

    TOrviFieldsEventHandler &FEvent;
    std::vector<TEntry> FFields;
};

// Fields of the template, written as their expressions joined by ",".
class TOrviFieldsEventHandler : public TOrviClientEventHandler
{
public:
    explicit TOrviFieldsEventHandler(const QString &AEventName);
    ~TOrviFieldsEventHandler() override;

    IOrviBizTemplate *Template = nullptr;
    const IOrviFieldMapExpression *FieldMapExpress = nullptr;
    TOrviEventFieldManager &FieldList() { return FFieldFieldList; }
    const TOrviEventFieldManager &FieldList() const { return FFieldFieldList; }

    // The class of the first field.
    IOrviBizClass *GetTriggerBizClass() const override;
    QString EventObjClassName() const override { return QStringLiteral("field"); }
    plat::JsonPtr GetTriggerObjList() const override;
    void SetTriggerObjList(const plat::JsonPtr &ATriggerObjListJo) override;

protected:
    void Notification(TOrviComponent *AComponent, TOperation AOperation) override;

private:
    friend class TOrviEventFieldManager;
    void WatchField(TOrviField *AField);

    TOrviEventFieldManager FFieldFieldList;
};

class TOrviCellValueChangedEventHandler : public TOrviFieldsEventHandler
{
public:
    TOrviCellValueChangedEventHandler() : TOrviFieldsEventHandler(QStringLiteral("onValuedChanged")) {}
};

class TOrviCellEllipsisBtnClickEventHandler : public TOrviFieldsEventHandler
{
public:
    TOrviCellEllipsisBtnClickEventHandler() : TOrviFieldsEventHandler(QStringLiteral("onCellEllipsisBtnClick")) {}
};

class TOrviCellBtnExClickEventHandler : public TOrviFieldsEventHandler
{
public:
    TOrviCellBtnExClickEventHandler() : TOrviFieldsEventHandler(QStringLiteral("onCellExBtnClick")) {}
};

// The lock state of the form ("锁定") or one state field, by caption.
class TOrviStateEventHandler : public TOrviClientEventHandler
{
public:
    enum class TStateEvent { Changing, Changed };
    explicit TOrviStateEventHandler(TStateEvent AEvent);

    const IOrviFindFieldByNameCaption *FieldFinder = nullptr;
    TOrviField *StateObj() const { return FStateObj; }
    bool IsLockedStateObj() const { return FIsLockedStateObj; }
    // Follows the field's end.
    void UpdateStateBind(TOrviField *AStateObj, bool AIsLockedStateObj);
    // Whether a stored trigger text names what this handler watches: "锁定"
    // the lock, a state field by name or by caption that field; a text naming
    // neither compares with the object caption.
    bool IsTriggeredBy(const QString &ATriggerText) const;

    QString EventObjClassName() const override { return QStringLiteral("field"); }
    plat::JsonPtr GetTriggerObjList() const override;
    void SetTriggerObjList(const plat::JsonPtr &ATriggerObjListJo) override;

protected:
    void Notification(TOrviComponent *AComponent, TOperation AOperation) override;

private:
    // The field of that name, else of that caption; none for the lock word.
    TOrviField *FindStateField(const QString &ATriggerText) const;

    TOrviField *FStateObj = nullptr;
    // The field's component, kept for the notice of its end.
    const TOrviComponent *FStateComponent = nullptr;
    bool FIsLockedStateObj = false;
};

// Any named object: [{"name", "id", "className"}].
class TOrviSingleObjEventHandler : public TOrviClientEventHandler
{
public:
    explicit TOrviSingleObjEventHandler(const QString &AEventName) : TOrviClientEventHandler(AEventName) {}

    QString ObjName;
    QString ObjID;
    QString ObjClassName;
    using TOrviClientEventHandler::InitEventName;

    QString GetObjCaption() const override { return ObjName; }
    QString EventObjClassName() const override { return ObjClassName; }
    plat::JsonPtr GetTriggerObjList() const override;
    // Only a non-empty array whose first element has "name" and "id" gives an object.
    void SetTriggerObjList(const plat::JsonPtr &ATriggerObjListJo) override;
};

// A call-centre event: no trigger object; some name parameters.
class TOrviVoipEventHandler : public TOrviClientEventHandler
{
public:
    struct TParam
    {
        const char16_t *Name;
        TOrviFieldType FieldType;
    };
    TOrviVoipEventHandler(const QString &AEventName, std::vector<TParam> AParams)
        : TOrviClientEventHandler(AEventName), FParams(std::move(AParams))
    {
    }

    void BuildParamDefineList(TOrviEventParamDefineList &AParamList) const override;

private:
    std::vector<TParam> FParams;
};

class TOrviOnVoipIncomingCallEvent : public TOrviVoipEventHandler
{
public:
    TOrviOnVoipIncomingCallEvent()
        : TOrviVoipEventHandler(QStringLiteral("onVoipIncomingCall"), {{u"来电号码", lftString}, {u"来电别名", lftString}})
    {
    }
};

class TOrviOnVoipClientUnRegiestedEvent : public TOrviVoipEventHandler
{
public:
    TOrviOnVoipClientUnRegiestedEvent() : TOrviVoipEventHandler(QStringLiteral("onVoipClientUnregiested"), {}) {}
};

class TOrviOnVoipCallSuccedEvent : public TOrviVoipEventHandler
{
public:
    TOrviOnVoipCallSuccedEvent() : TOrviVoipEventHandler(QStringLiteral("onVoipCallSucced"), {}) {}
};

class TOrviOnVoipCallReleasedEvent : public TOrviVoipEventHandler
{
public:
    TOrviOnVoipCallReleasedEvent() : TOrviVoipEventHandler(QStringLiteral("onVoipCallReleased"), {}) {}
};

class TOrviOnAgentStateChangedEvent : public TOrviVoipEventHandler
{
public:
    TOrviOnAgentStateChangedEvent()
        : TOrviVoipEventHandler(QStringLiteral("onAgentStateChanged"), {{u"座席状态", lftInteger}})
    {
    }
};

class TOrviOnCMCOpreateResultEvent : public TOrviVoipEventHandler
{
public:
    TOrviOnCMCOpreateResultEvent()
        : TOrviVoipEventHandler(QStringLiteral("OnCMCOperateResult"),
                                {{u"操作类型", lftInteger}, {u"返回值", lftInteger}, {u"错误信息", lftString}})
    {
    }
};

class TOrviVoipErrorEvent : public TOrviVoipEventHandler
{
public:
    TOrviVoipErrorEvent()
        : TOrviVoipEventHandler(QStringLiteral("OnVoipError"), {{u"类型", lftInteger}, {u"代码", lftInteger}})
    {
    }
};

// The value as text; empty for none and for null.
QString OrviJsonText(const plat::JsonPtr &AValue);
