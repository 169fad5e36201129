/*
 * Keeps the event handlers of a formula and the code blocks inside them, and moves both to and
 * from JSON. Reading goes from the formula through the virtual CreateEventHandler, where a
 * subclass accepts or refuses an event word, to the new handler, which then builds its own blocks.
 * The formula owns its handlers; subclasses also keep borrowed pointers to some of them, which
 * must be reset whenever the list is cleared. State handlers additionally watch a field and take
 * themselves out of the list when it is freed. A field finder has to be set before reading if
 * state handlers are to find their fields again.
 */
#include "OrviBizFormula.h"

#include "OrviBizClass.h"
#include "OrviBizCodeBlock.h"
#include "OrviModelJson_p.h"
#include "OrviPropDefine.h"

#include <algorithm>

namespace OrviBizFormulaP {

// Stands in "triggerObjList" where a field caption would otherwise be, and is tested before any
// caption is looked up.
const QString LockedTrigger = QStringLiteral("锁定");

// A new block of the kind a code-template type names; null for an unknown type.
std::unique_ptr<TOrviBizCodeBlock> CreateCodeBlock(const QString &ATemplateType)
{
    // A block stored without a type is read as an edit block.
    if (ATemplateType.isEmpty() || ATemplateType == TOrviBizEditCodeBlock::TemplateType())
        return std::make_unique<TOrviBizEditCodeBlock>();
    if (ATemplateType == TOrviBizCheckCodeBlock::TemplateType())
        return std::make_unique<TOrviBizCheckCodeBlock>();
    return nullptr;
}

// Asked before a handler is made, so an event without blocks takes no cached slot: after an empty
// "onSave" element, a later one with blocks is still read.
bool HasCodeBlocks(const plat::JsonPtr &AEventJo)
{
    const plat::JsonPtr blocks = OrviMember(AEventJo, QStringLiteral("codeBlockList"));
    return OrviIsArray(blocks) && blocks->Count() > 0;
}

} // namespace OrviBizFormulaP

TOrviBizEventHandler::TOrviBizEventHandler() : FCodeBlocks(std::make_unique<TOrviList<TOrviBizCodeBlock>>()) {}

// Defined here because deleting the list needs the complete code block type, which the header only
// declares.
TOrviBizEventHandler::~TOrviBizEventHandler() = default;

int TOrviBizEventHandler::Count() const
{
    return FCodeBlocks->Count();
}

TOrviBizCodeBlock *TOrviBizEventHandler::GetCodeBlock(int AIndex) const
{
    return FCodeBlocks->Items(AIndex);
}

// ACodeBlock must not be null. GetEventName is virtual, so a block added to a state handler gets
// "onSetFormOptions" whatever name was set.
int TOrviBizEventHandler::Add(std::unique_ptr<TOrviBizCodeBlock> ACodeBlock)
{
    ACodeBlock->EventName = GetEventName();
    FCodeBlocks->Add(std::move(ACodeBlock));
    return FCodeBlocks->Count() - 1;
}

int TOrviBizEventHandler::Remove(const TOrviBizCodeBlock *ACodeBlock)
{
    return FCodeBlocks->Remove(ACodeBlock);
}

bool TOrviBizEventHandler::MoveTo(const TOrviBizCodeBlock *ACurBlock, const TOrviBizCodeBlock *ADestBlock)
{
    // Blocks are compared by address, so an equal copy of a block is not found. With three blocks,
    // moving the first onto the last moves index 0 to index 2.
    if (!ACurBlock || !ADestBlock || ACurBlock == ADestBlock)
        return false;
    const int current = FCodeBlocks->IndexOf(ACurBlock);
    const int destination = FCodeBlocks->IndexOf(ADestBlock);
    if (current < 0 || destination < 0)
        return false;
    FCodeBlocks->Move(current, destination);
    return true;
}

plat::JsonPtr TOrviBizEventHandler::SaveToJson() const
{
    plat::JsonPtr blocks = plat::TJsonNode::Array();
    for (const TOrviBizCodeBlock *block : *FCodeBlocks)
        blocks->Append(block->SaveToJson());
    plat::JsonPtr result = plat::TJsonNode::Object();
    result->SetString(QStringLiteral("triggerEvent"), GetEventName());
    result->Set(QStringLiteral("codeBlockList"), blocks);
    return result;
}

void TOrviBizEventHandler::ReadFromJson(const plat::JsonPtr &AEventJosn)
{
    // The old blocks go even when the value is no object; the event name then stays.
    FCodeBlocks->Clear();
    if (!AEventJosn || !AEventJosn->IsKind(plat::TJsonKind::Object))
        return;
    // Must come before the blocks, because Add copies the handler's event name into them.
    SetEventName(AEventJosn->GetString(QStringLiteral("triggerEvent")));
    const plat::JsonPtr blocks = OrviMember(AEventJosn, QStringLiteral("codeBlockList"));
    if (!OrviIsArray(blocks))
        return;
    for (const plat::JsonPtr &element : blocks->Elements()) {
        std::unique_ptr<TOrviBizCodeBlock> block =
            OrviBizFormulaP::CreateCodeBlock(element->GetString(QStringLiteral("codeTemplateType")));
        if (!block)
            continue;
        // Ownership passes to the list in Add, so the plain pointer is kept for the reading that
        // follows.
        TOrviBizCodeBlock *added = block.get();
        Add(std::move(block));
        added->ReadFromJson(element);
    }
}

TOrviStateBizEventHandler::TOrviStateBizEventHandler(TOrviField *AStateObj, bool AIsLockedStateObj)
{
    UpdateStateBind(AStateObj, AIsLockedStateObj);
}

// Binds the handler to a field, to the locked form, or to neither (null and false), and moves the
// free notification along with the field.
void TOrviStateBizEventHandler::UpdateStateBind(TOrviField *AStateObj, bool AIsLockedStateObj)
{
    // Set before the early return, since the flag can change while the field does not:
    // ReadFromJson first unbinds and then passes null with true for the locked form.
    FIsLockedStateObj = AIsLockedStateObj;
    if (FStateObj == AStateObj)
        return;
    // The former field must stop notifying, as this handler no longer depends on it.
    if (FStateObj)
        RemoveFreeNotification(FStateObj);
    FStateObj = AStateObj;
    FreeNotification(FStateObj);
}

plat::JsonPtr TOrviStateBizEventHandler::SaveToJson() const
{
    plat::JsonPtr triggers = plat::TJsonNode::Array();
    // Writes one trigger at most, and the lock wins over a field. The field is stored by its
    // current caption, so JSON saved before a caption change may no longer find it.
    if (FIsLockedStateObj)
        triggers->Append(plat::TJsonNode::String(OrviBizFormulaP::LockedTrigger));
    else if (FStateObj)
        triggers->Append(plat::TJsonNode::String(FStateObj->Caption()));
    plat::JsonPtr result = TOrviBizEventHandler::SaveToJson();
    result->Set(QStringLiteral("triggerObjList"), triggers);
    return result;
}

void TOrviStateBizEventHandler::ReadFromJson(const plat::JsonPtr &AEventJosn)
{
    TOrviBizEventHandler::ReadFromJson(AEventJosn);
    // Drops the former binding first, so a missing or empty trigger list leaves the handler
    // unbound.
    UpdateStateBind(nullptr, false);
    const plat::JsonPtr triggers = OrviMember(AEventJosn, QStringLiteral("triggerObjList"));
    if (!OrviIsArray(triggers) || triggers->Count() == 0)
        return;
    // Later entries of the list are ignored. Without a field finder, a caption leaves the handler
    // unbound.
    const QString trigger = triggers->At(0)->AsString();
    if (trigger == OrviBizFormulaP::LockedTrigger)
        UpdateStateBind(nullptr, true);
    else if (FFieldFinder)
        UpdateStateBind(FFieldFinder->FindFieldByCaption(trigger), false);
}

void TOrviStateBizEventHandler::Notification(TOrviComponent *AComponent, TOperation AOperation)
{
    TOrviBizEventHandler::Notification(AComponent, AOperation);
    // Other components and operations are no concern of this handler; the base class has already
    // had its turn.
    if (AOperation != TOperation::opRemove || AComponent != FStateObj)
        return;
    FStateObj = nullptr;
    // The formula frees this handler: nothing of it may be touched afterwards.
    if (OwnerList())
        OwnerList()->Remove(this);
}

TOrviBizFormula::TOrviBizFormula() = default;

TOrviBizFormula::~TOrviBizFormula() = default;

TOrviBizEventHandler *TOrviBizFormula::AddEventHandler(std::unique_ptr<TOrviBizEventHandler> AHandler)
{
    // The handler gets the list's address so that a state handler can remove itself. The address
    // holds for the formula's life, because a formula cannot be copied. AHandler must not be null.
    AHandler->InitOwner(&FHandlers);
    return FHandlers.Add(std::move(AHandler));
}

TOrviBizEventHandler *TOrviBizFormula::AddEventHandlerByName(const QString &AEventName)
{
    // Null means that the event is not accepted or that its single handler exists already.
    std::unique_ptr<TOrviBizEventHandler> handler = CreateEventHandler(AEventName);
    return handler ? AddEventHandler(std::move(handler)) : nullptr;
}

TOrviBizEventHandler *TOrviBizFormula::GetSingleEventHandler(const QString &AEventName)
{
    for (TOrviBizEventHandler *handler : FHandlers)
        if (handler->EventName() == AEventName)
            return handler;
    // Goes round CreateEventHandler, so neither its choice of accepted events nor the cached
    // pointers of a subclass take part.
    return AddEventHandler(NewHandler(AEventName));
}

void TOrviBizFormula::Clear()
{
    FHandlers.Clear();
}

void TOrviBizFormula::ReadFromJson(const plat::JsonPtr &ABizFormulaJo)
{
    // The virtual call also resets a subclass's cached pointers. Left set, they would make
    // NewCachedHandler refuse the events about to be read.
    Clear();
    if (!OrviIsArray(ABizFormulaJo))
        return;
    for (const plat::JsonPtr &element : ABizFormulaJo->Elements()) {
        if (!OrviBizFormulaP::HasCodeBlocks(element))
            continue;
        // A repeated cached event is refused here: of two "onSave" elements with blocks, the first
        // is read and the second skipped.
        if (TOrviBizEventHandler *handler = AddEventHandlerByName(element->GetString(QStringLiteral("triggerEvent"))))
            handler->ReadFromJson(element);
    }
}

plat::JsonPtr TOrviBizFormula::SaveToJson() const
{
    plat::JsonPtr result = plat::TJsonNode::Array();
    // Leaving out empty handlers means that a getter may add one on demand without changing what
    // is stored.
    for (const TOrviBizEventHandler *handler : FHandlers)
        if (handler->Count() >= 1)
            result->Append(handler->SaveToJson());
    return result;
}

std::unique_ptr<TOrviBizEventHandler> TOrviBizFormula::NewHandler(const QString &AEventName)
{
    auto handler = std::make_unique<TOrviBizEventHandler>();
    handler->SetEventName(AEventName);
    return handler;
}

// ACache borrows the handler while the caller receives ownership, so the result has to go into
// this formula's list or the cached pointer would dangle.
std::unique_ptr<TOrviBizEventHandler> TOrviBizFormula::NewCachedHandler(const QString &AEventName,
                                                                        TOrviBizEventHandler *&ACache)
{
    if (ACache)
        return nullptr;
    std::unique_ptr<TOrviBizEventHandler> handler = NewHandler(AEventName);
    ACache = handler.get();
    return handler;
}

// ACache must be the member that CreateEventHandler fills for this same word; that is how the
// first call leaves the pointer behind for the next.
TOrviBizEventHandler *TOrviBizFormula::CachedHandler(const QString &AEventName, TOrviBizEventHandler *&ACache)
{
    return ACache ? ACache : AddEventHandlerByName(AEventName);
}

TOrviBizEventHandler *TOrviTemplateBizFormula::GetOnSaveEvent()
{
    return CachedHandler(QStringLiteral("onSave"), FOnSaveEvent);
}

TOrviBizEventHandler *TOrviTemplateBizFormula::GetOnBeforeSaveEvent()
{
    return CachedHandler(QStringLiteral("onBeforeSave"), FOnBeforeSaveEvent);
}

template <class TTest>
TOrviStateBizEventHandler *TOrviTemplateBizFormula::FindStateHandler(TTest ATest) const
{
    // The cast picks out state handlers, since plain ones share the list.
    for (int i = 0; i < Count(); ++i)
        if (auto *handler = dynamic_cast<TOrviStateBizEventHandler *>(GetEventHandler(i)); handler && ATest(*handler))
            return handler;
    return nullptr;
}

// Builds the handler directly because its binding is already known, while CreateEventHandler would
// give an unbound one. The static_cast holds because AddEventHandler answers the very object it
// was given.
TOrviStateBizEventHandler *TOrviTemplateBizFormula::AddStateHandler(TOrviField *AStateObj, bool AIsLockedStateObj)
{
    auto handler = std::make_unique<TOrviStateBizEventHandler>(AStateObj, AIsLockedStateObj);
    handler->Init(FFieldFinder);
    return static_cast<TOrviStateBizEventHandler *>(AddEventHandler(std::move(handler)));
}

TOrviStateBizEventHandler *TOrviTemplateBizFormula::GetOnLockedEvent()
{
    if (TOrviStateBizEventHandler *handler =
            FindStateHandler([](const TOrviStateBizEventHandler &AHandler) { return AHandler.IsLockedStateObj(); }))
        return handler;
    return AddStateHandler(nullptr, true);
}

TOrviStateBizEventHandler *TOrviTemplateBizFormula::GetStateFormOptionEvent(TOrviField *AStateObj)
{
    // Without this check, null would match a lock handler or an unbound one, as both have no
    // field.
    if (!AStateObj)
        return nullptr;
    if (TOrviStateBizEventHandler *handler = FindStateHandler(
            [&](const TOrviStateBizEventHandler &AHandler) { return AHandler.StateObj() == AStateObj; }))
        return handler;
    return AddStateHandler(AStateObj, false);
}

void TOrviTemplateBizFormula::Clear()
{
    // The handlers are freed here, so the two borrowed pointers must be dropped with them. State
    // handlers are not cached and need no reset; the field finder stays.
    TOrviBizFormula::Clear();
    FOnSaveEvent = nullptr;
    FOnBeforeSaveEvent = nullptr;
}

std::unique_ptr<TOrviBizFormula> TOrviTemplateBizFormula::Clone() const
{
    auto result = std::make_unique<TOrviTemplateBizFormula>();
    // The finder must be in place before reading, because the copied state handlers look up their
    // fields by caption. Going through JSON also means that handlers without blocks are not
    // copied.
    result->Init(FFieldFinder);
    result->ReadFromJson(SaveToJson());
    return result;
}

std::unique_ptr<TOrviBizEventHandler> TOrviTemplateBizFormula::CreateEventHandler(const QString &AEventName)
{
    if (AEventName.isEmpty())
        return nullptr;
    if (AEventName == u"onSave")
        return NewCachedHandler(AEventName, FOnSaveEvent);
    if (AEventName == u"onBeforeSave")
        return NewCachedHandler(AEventName, FOnBeforeSaveEvent);
    if (AEventName == u"onSetFormOptions") {
        // Made afresh for each stored element, as several fields may have one. It starts unbound;
        // the finder passed here lets the handler's ReadFromJson bind it.
        auto handler = std::make_unique<TOrviStateBizEventHandler>(nullptr, false);
        handler->Init(FFieldFinder);
        return handler;
    }
    return NewHandler(AEventName);
}

TOrviBizEventHandler *TOrviProcessTaskBizFormula::GetOnBeforeCompleteEvent()
{
    return CachedHandler(QStringLiteral("onBeforeComplete"), FOnBeforeCompleteEvent);
}

TOrviBizEventHandler *TOrviProcessTaskBizFormula::GetOnAfterCompleteEvent()
{
    return CachedHandler(QStringLiteral("onAfterComplete"), FOnAfterCompleteEvent);
}

TOrviBizEventHandler *TOrviProcessTaskBizFormula::GetOnAfterUndoEvent()
{
    return CachedHandler(QStringLiteral("onAfterUndo"), FOnAfterUndoEvent);
}

void TOrviProcessTaskBizFormula::Clear()
{
    // Frees the handlers to which the three pointers below refer, so they are reset along with it.
    TOrviBizFormula::Clear();
    FOnBeforeCompleteEvent = nullptr;
    FOnAfterCompleteEvent = nullptr;
    FOnAfterUndoEvent = nullptr;
}

std::unique_ptr<TOrviBizFormula> TOrviProcessTaskBizFormula::Clone() const
{
    auto result = std::make_unique<TOrviProcessTaskBizFormula>();
    result->ReadFromJson(SaveToJson());
    return result;
}

std::unique_ptr<TOrviBizEventHandler> TOrviProcessTaskBizFormula::CreateEventHandler(const QString &AEventName)
{
    if (AEventName == u"onBeforeComplete")
        return NewCachedHandler(AEventName, FOnBeforeCompleteEvent);
    if (AEventName == u"onAfterComplete")
        return NewCachedHandler(AEventName, FOnAfterCompleteEvent);
    if (AEventName == u"onAfterUndo")
        return NewCachedHandler(AEventName, FOnAfterUndoEvent);
    // Any other word, the empty one included, is refused and its stored element skipped.
    return nullptr;
}

TOrviBizEventHandler *TOrviProcessEventBizFormula::GetOnProcessStartEvent()
{
    // CreateEventHandler does not fill this pointer, so after reading it is still null and the
    // search finds the handler that was read. Had two been stored, both are kept and the first is
    // answered.
    if (!FOnProcessStartEvent)
        FOnProcessStartEvent = GetSingleEventHandler(QStringLiteral("onProcessStarted"));
    return FOnProcessStartEvent;
}

void TOrviProcessEventBizFormula::Clear()
{
    TOrviBizFormula::Clear();
    // Without the reset the getter would go on answering a freed handler.
    FOnProcessStartEvent = nullptr;
}

std::unique_ptr<TOrviBizFormula> TOrviProcessEventBizFormula::Clone() const
{
    auto result = std::make_unique<TOrviProcessEventBizFormula>();
    result->ReadFromJson(SaveToJson());
    return result;
}

std::unique_ptr<TOrviBizEventHandler> TOrviProcessEventBizFormula::CreateEventHandler(const QString &AEventName)
{
    return AEventName == u"onProcessStarted" ? NewHandler(AEventName) : nullptr;
}
