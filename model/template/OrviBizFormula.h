#pragma once
// A business formula: the automation a template, a process task or a
// process hands to the platform server, as business code blocks listed per
// trigger event. The client designs, copies, renames and stores it; it
// never runs it.
//
//     [{"triggerEvent", "codeBlockList": [code blocks],
//       "triggerObjList": ["锁定"] | [state field caption] | []  (state handlers)}]
//
// Elements without code blocks, of an event the formula does not accept,
// and blocks of an unknown code-template type are skipped silently;
// handlers without blocks are not written. Event words are compared exactly.

#include "JsonNode.h"
#include "OrviComponent.h"
#include "OrviList.h"

#include <QtCore/QString>

#include <memory>

class IOrviFindFieldByNameCaption;
class TOrviBizCodeBlock;
class TOrviBizEventHandler;
class TOrviField;

using TOrviBizEventHandlerList = TOrviList<TOrviBizEventHandler>;

// The code blocks of one trigger event, in execution order.
class TOrviBizEventHandler : public TOrviComponent
{
public:
    TOrviBizEventHandler();
    ~TOrviBizEventHandler() override;

    virtual QString GetEventName() const { return FEventName; }
    QString EventName() const { return GetEventName(); }
    void SetEventName(const QString &AValue) { FEventName = AValue; }
    // The formula's list that holds this handler (borrowed).
    void InitOwner(TOrviBizEventHandlerList *AOwnerList) { FOwnerList = AOwnerList; }

    int Count() const;
    TOrviBizCodeBlock *GetCodeBlock(int AIndex) const;
    // Takes the block over and gives it this handler's event; answers its index.
    int Add(std::unique_ptr<TOrviBizCodeBlock> ACodeBlock);
    // Frees the block; answers the index it had, -1 when it was not here.
    int Remove(const TOrviBizCodeBlock *ACodeBlock);
    // Moves ACurBlock to ADestBlock's index; false when either is missing,
    // not here, or both are the same.
    bool MoveTo(const TOrviBizCodeBlock *ACurBlock, const TOrviBizCodeBlock *ADestBlock);

    virtual plat::JsonPtr SaveToJson() const;
    // Clears, then takes "triggerEvent" and the blocks of "codeBlockList".
    virtual void ReadFromJson(const plat::JsonPtr &AEventJosn);

protected:
    TOrviBizEventHandlerList *OwnerList() const { return FOwnerList; }

private:
    QString FEventName;
    TOrviBizEventHandlerList *FOwnerList = nullptr;
    std::unique_ptr<TOrviList<TOrviBizCodeBlock>> FCodeBlocks;
};

// "onSetFormOptions" for a state field, or for the form being locked. It
// watches its field and leaves its formula when the field is freed.
class TOrviStateBizEventHandler : public TOrviBizEventHandler
{
public:
    TOrviStateBizEventHandler(TOrviField *AStateObj, bool AIsLockedStateObj);

    TOrviField *StateObj() const { return FStateObj; }
    bool IsLockedStateObj() const { return FIsLockedStateObj; }
    // The field finder (borrowed) by which "triggerObjList" names a field by caption.
    void Init(const IOrviFindFieldByNameCaption *AFieldFinder) { FFieldFinder = AFieldFinder; }
    void UpdateStateBind(TOrviField *AStateObj, bool AIsLockedStateObj);

    QString GetEventName() const override { return QStringLiteral("onSetFormOptions"); }
    plat::JsonPtr SaveToJson() const override;
    void ReadFromJson(const plat::JsonPtr &AEventJosn) override;

protected:
    void Notification(TOrviComponent *AComponent, TOperation AOperation) override;

private:
    TOrviField *FStateObj = nullptr;
    bool FIsLockedStateObj = false;
    const IOrviFindFieldByNameCaption *FFieldFinder = nullptr;
};

class TOrviBizFormula
{
public:
    TOrviBizFormula();
    virtual ~TOrviBizFormula();
    TOrviBizFormula(const TOrviBizFormula &) = delete;
    TOrviBizFormula &operator=(const TOrviBizFormula &) = delete;

    int Count() const { return FHandlers.Count(); }
    TOrviBizEventHandler *GetEventHandler(int AIndex) const { return FHandlers.Items(AIndex); }
    // Takes the handler over; answers it.
    TOrviBizEventHandler *AddEventHandler(std::unique_ptr<TOrviBizEventHandler> AHandler);
    // A new handler of the event, or null when the formula does not accept it.
    TOrviBizEventHandler *AddEventHandlerByName(const QString &AEventName);
    // The first handler of the event, else a new plain one appended.
    TOrviBizEventHandler *GetSingleEventHandler(const QString &AEventName);

    virtual void Clear();
    // Clears; without a value the formula stays empty.
    virtual void ReadFromJson(const plat::JsonPtr &ABizFormulaJo);
    plat::JsonPtr SaveToJson() const;
    // A formula of the same class read from this one's JSON.
    virtual std::unique_ptr<TOrviBizFormula> Clone() const = 0;

protected:
    // A new handler for a stored event word, or null when it is not accepted.
    virtual std::unique_ptr<TOrviBizEventHandler> CreateEventHandler(const QString &AEventName) = 0;
    // A plain handler of that event.
    static std::unique_ptr<TOrviBizEventHandler> NewHandler(const QString &AEventName);
    // A plain handler cached in ACache, or null when one is cached already.
    static std::unique_ptr<TOrviBizEventHandler> NewCachedHandler(const QString &AEventName,
                                                                  TOrviBizEventHandler *&ACache);
    // The cached handler, first made through AddEventHandlerByName.
    TOrviBizEventHandler *CachedHandler(const QString &AEventName, TOrviBizEventHandler *&ACache);

private:
    TOrviBizEventHandlerList FHandlers;
};

// A template's formula: "onSave" and "onBeforeSave" once each, any number
// of state handlers, and every other event as a plain handler.
class TOrviTemplateBizFormula : public TOrviBizFormula
{
public:
    // The template's field finder (borrowed), before any reading.
    void Init(const IOrviFindFieldByNameCaption *AFieldFinder) { FFieldFinder = AFieldFinder; }

    TOrviBizEventHandler *GetOnSaveEvent();
    TOrviBizEventHandler *GetOnBeforeSaveEvent();
    // The first lock handler, else a new one.
    TOrviStateBizEventHandler *GetOnLockedEvent();
    // Null for no field; the first handler bound to that field, else a new one.
    TOrviStateBizEventHandler *GetStateFormOptionEvent(TOrviField *AStateObj);

    void Clear() override;
    std::unique_ptr<TOrviBizFormula> Clone() const override;

protected:
    std::unique_ptr<TOrviBizEventHandler> CreateEventHandler(const QString &AEventName) override;

private:
    TOrviStateBizEventHandler *AddStateHandler(TOrviField *AStateObj, bool AIsLockedStateObj);
    template <class TTest>
    TOrviStateBizEventHandler *FindStateHandler(TTest ATest) const;

    const IOrviFindFieldByNameCaption *FFieldFinder = nullptr;
    TOrviBizEventHandler *FOnSaveEvent = nullptr;
    TOrviBizEventHandler *FOnBeforeSaveEvent = nullptr;
};

// A process task's formula: "onBeforeComplete", "onAfterComplete" and
// "onAfterUndo", once each.
class TOrviProcessTaskBizFormula : public TOrviBizFormula
{
public:
    TOrviBizEventHandler *GetOnBeforeCompleteEvent();
    TOrviBizEventHandler *GetOnAfterCompleteEvent();
    TOrviBizEventHandler *GetOnAfterUndoEvent();

    void Clear() override;
    std::unique_ptr<TOrviBizFormula> Clone() const override;

protected:
    std::unique_ptr<TOrviBizEventHandler> CreateEventHandler(const QString &AEventName) override;

private:
    TOrviBizEventHandler *FOnBeforeCompleteEvent = nullptr;
    TOrviBizEventHandler *FOnAfterCompleteEvent = nullptr;
    TOrviBizEventHandler *FOnAfterUndoEvent = nullptr;
};

// A process event's formula: "onProcessStarted" only.
class TOrviProcessEventBizFormula : public TOrviBizFormula
{
public:
    TOrviBizEventHandler *GetOnProcessStartEvent();

    void Clear() override;
    std::unique_ptr<TOrviBizFormula> Clone() const override;

protected:
    std::unique_ptr<TOrviBizEventHandler> CreateEventHandler(const QString &AEventName) override;

private:
    TOrviBizEventHandler *FOnProcessStartEvent = nullptr;
};
