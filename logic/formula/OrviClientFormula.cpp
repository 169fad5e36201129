/*
 * Turns a formula's JSON into live code blocks and event handlers, writes them back, and offers
 * the calls that add, find, replace and name them. Reading goes through two tables: one picks a
 * block class by its template word, the other picks the adding method by event name, so a handler
 * read from JSON is made by the same code as one added by hand. Blocks are loaded before events,
 * because an event may refer to a block by name. The template, field finder, field-map expression
 * and privilege pointers are handed to a block or handler at the moment it is made, so they have
 * to be set before anything is read or added.
 */
#include "OrviClientFormula.h"

#include "OrviBizClass.h"
#include "OrviCtrlEventHandler.h"
#include "OrviCustomScript.h"
#include "OrviFormCtrl.h"
#include "OrviFormCtrlDefine.h"
#include "OrviFormulaJson_p.h"
#include "OrviGraphCodeBlock.h"
#include "OrviPropDefine.h"
#include "OrviSingleProcedureCodeBlock.h"
#include "OrviSystemCodeBlockList.h"

#include <functional>

namespace {

using TBlockFactory = std::unique_ptr<TOrviClientCodeBlock> (*)();

// One instantiation per block class gives the table below plain function pointers of a single
// type; the unique_ptr to the derived class converts to the base one on return.
template <class T>
std::unique_ptr<TOrviClientCodeBlock> MakeFormulaBlock()
{
    return std::make_unique<T>();
}

// Pairs a stored word with the function that makes the block for it.
struct TBlockClassRow
{
    const char16_t *TemplateType;
    TBlockFactory Create;
};

// A handler without code blocks is left out of "eventList", except a tool
// bar button's: the button itself is what the designer added, and the form
// shows it before a step is given to it.
bool IsWritten(const TOrviClientEventHandler &AHandler)
{
    // The cast yields null for a handler of another class, so an empty handler counts as written
    // only if it is a tool bar button's.
    return AHandler.GetCount() > 0 || dynamic_cast<const TOrviToolBtnClickEventHandler *>(&AHandler);
}

// The words are part of the stored format and are compared exactly, case included. A new block
// class needs a row here, or BuildCodeBlock returns false for it and the block is dropped on
// reading.
constexpr TBlockClassRow BlockClassRows[] = {
    {u"assignValue", &MakeFormulaBlock<TOrviAssignValueCodeBlock>},
    {u"openForm", &MakeFormulaBlock<TOrviOpenFormBlock>},
    {u"newForm", &MakeFormulaBlock<TOrviNewFormCodeBlock>},
    {u"addFormAttachment", &MakeFormulaBlock<TOrviAddFormAttachmentCodeBlock>},
    {u"singleProcedureBlock", &MakeFormulaBlock<TOrviSingleExecuteCodeBlock>},
    {u"conditionBlock", &MakeFormulaBlock<TOrviConditionCodeBlock>},
    {u"graphcBlock", &MakeFormulaBlock<TOrviGraphCodeBlock>},
};

using THandlerMaker = std::function<TOrviClientEventHandler *(TOrviClientFormula &)>;

// Make holds either a member function pointer or a lambda; std::function calls both with the
// formula as its argument.
struct TEventRow
{
    const char16_t *Event;
    THandlerMaker Make;
};

// The handler each stored event name is read into; state events and names
// not listed are handled apart.
const std::vector<TEventRow> &EventRows()
{
    using F = TOrviClientFormula;
    // Built on the first call and then shared by all formulas. The lambdas fix the flag their
    // method needs: false for the buttons appends them, which keeps the stored order, and true or
    // false for timers and shortcuts picks the form or the form list. The names
    // onCellEllipsisBtnClick and onCellBtnClick lead to the same handler class.
    static const std::vector<TEventRow> rows = {
        {u"onBeforeSave", &F::AddBeforeSaveEvent},
        {u"onSavedForm", &F::AddAfterSaveEvent},
        {u"onCloseForm", &F::AddCloseViewEvent},
        {u"onValuedChanged", &F::AddValueChangedEvent},
        {u"onToolBarBtnClick", [](F &AFormula) { return AFormula.AddToolbarBtnClickEvent(false); }},
        {u"onFormListToolBarBtnClick", [](F &AFormula) { return AFormula.AddFormListToolbarBtnClickEvent(false); }},
        {u"onDataListRowDblClick", &F::AddDataListRowDblClickEvent},
        {u"onFormListRowDbClick", &F::AddFormListRowDbClickEvent},
        {u"onDataListRowClick", &F::AddDataListRowClickEvent},
        {u"onCellExBtnClick", &F::AddCellExBtnClickEvent},
        {u"onFormShow", &F::AddFormShowEvent},
        {u"onFormClipboardChanged", &F::AddClipboardChangedEvent},
        {u"onDeviceNotify", &F::AddDeviceNotifyEvent},
        {u"onNewForm", &F::AddNewFormEvent},
        {u"onOpenForm", &F::AddOpenFormEvent},
        {u"onActivateView", &F::AddActivateViewEvent},
        {u"onDeActivateView", &F::AddDeActivateViewEvent},
        {u"onCellEllipsisBtnClick", &F::AddCellEllipsisBtnClickEvent},
        {u"onCellBtnClick", &F::AddCellEllipsisBtnClickEvent},
        {u"onFormTimer", [](F &AFormula) { return AFormula.AddTimerEvent(true); }},
        {u"onFormListTimer", [](F &AFormula) { return AFormula.AddTimerEvent(false); }},
        {u"onFormShortCut", [](F &AFormula) { return AFormula.AddShortCutEvent(true); }},
        {u"onFormListShortCut", [](F &AFormula) { return AFormula.AddShortCutEvent(false); }},
        {u"onVoipIncomingCall", &F::GetVoipIncomingCallEvent},
        {u"onVoipClientUnregiested", &F::GetVoipUnRegiestClientEvent},
        {u"onVoipCallSucced", &F::GetVoipCallSuccedEvent},
        {u"onVoipCallReleased", &F::GetVoipCallReleasedEvent},
        {u"onAgentStateChanged", &F::GetVoipAgentStateChangedEvent},
        {u"OnCMCOperateResult", &F::GetCmcOperateResultEvent},
        {u"OnVoipError", &F::GetVoipErrorEvent},
    };
    return rows;
}

} // namespace

// ---- form configuration and field controls

void TOrviFormConfig::ReadFromJson(const plat::JsonPtr &AFormConfigJo)
{
    // A missing or non-object node leaves the member as it was. The formula resets FormConfig
    // before reading, so that value is then the default, true.
    if (IsFormulaJsonKind(AFormConfigJo, plat::TJsonKind::Object))
        IsAutoRowHeightForDetailGrid = AFormConfigJo->GetBoolean(QStringLiteral("IsAutoRowHeightForDetailGrid"));
}

plat::JsonPtr TOrviFormConfig::SaveToJson() const
{
    plat::JsonPtr result = plat::TJsonNode::Object();
    result->SetBoolean(QStringLiteral("IsAutoRowHeightForDetailGrid"), IsAutoRowHeightForDetailGrid);
    return result;
}

// Constructor and destructor are defined here because the header only forward-declares
// TOrviFieldControlDefine, and a list that frees its elements needs the full type.
TOrviFieldControlManager::TOrviFieldControlManager() = default;

TOrviFieldControlManager::~TOrviFieldControlManager() = default;

// The class argument is ignored: the field's address alone identifies a definition, so the same
// field reached through another class pointer finds the same entry.
TOrviFieldControlDefine *TOrviFieldControlManager::FindDefine(const IOrviBizClass *, const TOrviField *AField) const
{
    if (!AField)
        return nullptr;
    for (TOrviFieldControlDefine *define : *this)
        if (define->Field() == AField)
            return define;
    return nullptr;
}

// Asking twice for one field returns the same object, so callers may compare the pointers. The
// class and the current BizTemplate matter only when the definition is first made.
TOrviFieldControlDefine *TOrviFieldControlManager::GetDefine(IOrviBizClass *ABizClass, TOrviField *AField)
{
    if (TOrviFieldControlDefine *found = FindDefine(ABizClass, AField))
        return found;
    return Add(std::make_unique<TOrviFieldControlDefine>(BizTemplate, ABizClass, AField));
}

// ---- lifetime

TOrviClientFormula::TOrviClientFormula()
    : FScriptFuncs(std::make_unique<TOrviCustomScript>()),
      FFieldControlManager(std::make_unique<TOrviFieldControlManager>())
{
}

// Members are destroyed before the base class, so without this call the block list would be gone
// while the handlers in the base list still pointed into it.
TOrviClientFormula::~TOrviClientFormula()
{
    // Handlers go first: they refer to the blocks.
    TOrviList::Clear();
}

void TOrviClientFormula::Clear()
{
    // Same order as in the destructor: handlers before the blocks they point to. The script, the
    // borrowed pointers and the field control definitions are not touched here.
    TOrviList::Clear();
    FCodeBlockList.Clear();
    Version = 1;
    FormConfig = TOrviFormConfig();
}

// Copies by way of JSON, so what SaveToJson leaves out is not copied: a timer handler without
// blocks is missing from the result, while an empty tool bar button is kept. Blocks and handlers
// come out as new objects, and pointers into the old content of this formula are no longer valid.
void TOrviClientFormula::Assign(const TOrviClientFormula &ASrc)
{
    auto script = std::make_unique<TOrviCustomScript>(ASrc.ScriptFuncs().Script());
    // The script text comes from the source, but the time limit stays this formula's own, so it
    // has to be carried over before the old script object is replaced.
    script->SetTimeLimit(FScriptFuncs->TimeLimit());
    FScriptFuncs = std::move(script);
    // Both calls must come before ReadFromJson, which passes these pointers on to the blocks and
    // handlers it creates.
    InitTableMapHelper(ASrc.FBizTemplate, ASrc.FFieldFinder, ASrc.FFieldMapExpress);
    InitPrivilegeManager(ASrc.FPrivilegeManager);
    // The source is fully written out before ReadFromJson clears this formula, as an argument is
    // evaluated before the call.
    ReadFromJson(ASrc.SaveToJson());
}

// The copy borrows the same template, finder, expression and privilege list as this formula, so
// those must outlive it too. Its script time limit is that of a newly made formula, since Assign
// does not take the source's.
std::unique_ptr<TOrviClientFormula> TOrviClientFormula::Clone() const
{
    auto result = std::make_unique<TOrviClientFormula>();
    result->Assign(*this);
    return result;
}

// Handlers and blocks already in the formula keep what they were given when made; only later ones
// receive the new pointers.
void TOrviClientFormula::InitTableMapHelper(IOrviBizTemplate *ABizTemplate,
                                            const IOrviFindFieldByNameCaption *AFieldFinder,
                                            const IOrviFieldMapExpression *AFieldMapExpress)
{
    FBizTemplate = ABizTemplate;
    FFieldFinder = AFieldFinder;
    FFieldMapExpress = AFieldMapExpress;
    FFieldControlManager->BizTemplate = ABizTemplate;
}

// ---- persistence

void TOrviClientFormula::ReadFromJson(const plat::JsonPtr &AFormulaJo)
{
    Clear();
    // Clear has just set 1; 0 marks a formula whose JSON gave no version. With input that is not
    // an object, the formula stays empty at version 0.
    Version = 0;
    if (!IsFormulaJsonKind(AFormulaJo, plat::TJsonKind::Object))
        return;
    AFormulaJo->ReadInteger(QStringLiteral("version"), Version);
    FormConfig.ReadFromJson(AFormulaJo->Get(QStringLiteral("formConfig")));
    // Blocks come first: the events read below look them up by caption in FCodeBlockList, and a
    // name would not be found if its block were not there yet.
    const plat::JsonPtr blocks = AFormulaJo->Get(QStringLiteral("codeBlockList"));
    if (IsFormulaJsonKind(blocks, plat::TJsonKind::Array))
        for (const plat::JsonPtr &element : blocks->Elements()) {
            // Only needed as the out parameter. An element that is no object or has an unknown
            // template word adds nothing, and reading goes on with the next one.
            TOrviClientCodeBlock *block = nullptr;
            LoadCodeBlock(element, block);
        }
    const plat::JsonPtr events = AFormulaJo->Get(QStringLiteral("eventList"));
    if (IsFormulaJsonKind(events, plat::TJsonKind::Array))
        for (const plat::JsonPtr &element : events->Elements())
            ReadEvent(element);
}

// With the flag set, this changes the formula itself and not just the output: pointers to the
// freed blocks become invalid.
plat::JsonPtr TOrviClientFormula::SaveToJson(bool IsFreeNoUseBlock)
{
    if (IsFreeNoUseBlock)
        for (int i = FCodeBlockList.Count() - 1; i >= 0; --i)
            if (!IsBlockUsed(FCodeBlockList.Items(i)))
                FCodeBlockList.Delete(i);
    return std::as_const(*this).SaveToJson();
}

plat::JsonPtr TOrviClientFormula::SaveToJson() const
{
    plat::JsonPtr result = plat::TJsonNode::Object();
    // The written version is fixed and does not come from the Version member: a formula read as
    // version 0 is saved as 1.
    result->SetInteger(QStringLiteral("version"), 1);
    plat::JsonPtr blocks = plat::TJsonNode::Array();
    for (const TOrviClientCodeBlock *block : FCodeBlockList)
        blocks->Append(block->SaveToJson());
    result->Set(QStringLiteral("codeBlockList"), blocks);
    plat::JsonPtr events = plat::TJsonNode::Array();
    for (const TOrviClientEventHandler *handler : *this)
        if (IsWritten(*handler))
            events->Append(handler->SaveToJson());
    result->Set(QStringLiteral("eventList"), events);
    result->Set(QStringLiteral("formConfig"), FormConfig.SaveToJson());
    return result;
}

// The handler is given two ways to get a block: build it from an embedded object, or find an
// existing one by name. An embedded block goes through LoadCodeBlock, so it joins FCodeBlockList
// and is owned by the formula like the others.
void TOrviClientFormula::ReadEvent(const plat::JsonPtr &AEventJo)
{
    TOrviClientEventHandler *handler = HandlerForElement(AEventJo);
    handler->ReadFromJson(
        AEventJo,
        [this](const plat::JsonPtr &ABlockJo, TOrviClientCodeBlock *&ABlock) { return LoadCodeBlock(ABlockJo, ABlock); },
        [this](const QString &AName, TOrviClientCodeBlock *&ABlock) { return GetCodeBlockByName(AName, ABlock); });
}

// Always returns a handler. State events are matched by name and trigger object, listed names go
// through the table, and the rest, including the empty name of an element that is no object,
// become a single-object handler carrying that name.
TOrviClientEventHandler *TOrviClientFormula::HandlerForElement(const plat::JsonPtr &AEventJo)
{
    const bool isObject = IsFormulaJsonKind(AEventJo, plat::TJsonKind::Object);
    const QString eventName = isObject ? AEventJo->GetString(QStringLiteral("triggerEvent")) : QString();
    if (eventName == u"onStateValueChanging" || eventName == u"onStateValueChanged")
        return StateEvent(eventName, OrviJsonText(AEventJo->Get(QStringLiteral("triggerObjList"))));
    // This comparison respects case, unlike FindEventByName: "onbeforesave" matches no row and
    // falls through to AddObjEvent.
    for (const TEventRow &row : EventRows())
        if (eventName == QStringView(row.Event))
            return row.Make(*this);
    return AddObjEvent(eventName);
}

// A field named by its caption in one element and by its name in another
// has one handler, as it is written back by caption.
TOrviClientEventHandler *TOrviClientFormula::StateEvent(const QString &AEventName, const QString &ATriggerText)
{
    // Both the event name and the trigger must match, so the changing and changed events of one
    // field keep separate handlers. Without a match a new handler is added, and the caller then
    // reads the element into it.
    for (TOrviClientEventHandler *handler : *this)
        if (const auto *state = dynamic_cast<const TOrviStateEventHandler *>(handler);
            state && handler->EventName() == AEventName && state->IsTriggeredBy(ATriggerText))
            return handler;
    return AEventName == u"onStateValueChanged" ? AddStateChangedEvent() : AddStateChangingEvent();
}

// Returns true exactly when ACodeBlock holds a block. The result belongs to the caller and is not
// in any formula yet; LoadCodeBlock is the variant that also stores it.
bool TOrviClientFormula::BuildCodeBlock(const plat::JsonPtr &ACodeBlockJo, IOrviBizTemplate *ABizTemplate,
                                        std::unique_ptr<TOrviClientCodeBlock> &ACodeBlock)
{
    // Emptied first, so a caller that passes in an old block does not mistake it for the result
    // when false is returned.
    ACodeBlock.reset();
    if (!IsFormulaJsonKind(ACodeBlockJo, plat::TJsonKind::Object))
        return false;
    const QString templateType = ACodeBlockJo->GetString(QStringLiteral("codeTemplateType"));
    for (const TBlockClassRow &row : BlockClassRows)
        if (templateType == QStringView(row.TemplateType)) {
            ACodeBlock = row.Create();
            // The template is set before reading so that it is available while the block's JSON is
            // read.
            ACodeBlock->InitBizTemplate(ABizTemplate);
            ACodeBlock->ReadFromJson(ACodeBlockJo);
            return true;
        }
    return false;
}

bool TOrviClientFormula::BuildCodeBlock(const QString &ACodeBlockJoStr, IOrviBizTemplate *ABizTemplate,
                                        std::unique_ptr<TOrviClientCodeBlock> &ACodeBlock)
{
    return BuildCodeBlock(plat::TJsonNode::Parse(ACodeBlockJoStr), ABizTemplate, ACodeBlock);
}

// ---- code blocks

TOrviClientCodeBlock *TOrviClientFormula::AddCodeBlock(std::unique_ptr<TOrviClientCodeBlock> ABlock)
{
    ABlock->InitBizTemplate(FBizTemplate);
    return FCodeBlockList.Add(std::move(ABlock));
}

// Inserts the new block in front of the old one, switches the handlers, then frees the old one.
// With blocks A, B, C and N replacing B, the list goes A, N, B, C and then A, N, C. A block not
// found in the list, such as a built-in one, has its replacement appended instead, and handlers
// holding it are still switched.
TOrviClientCodeBlock *TOrviClientFormula::ReplaceCodeBlock(std::unique_ptr<TOrviClientCodeBlock> ANewBlock,
                                                           TOrviClientCodeBlock *AReplaced)
{
    ANewBlock->InitBizTemplate(FBizTemplate);
    TOrviClientCodeBlock *block = ANewBlock.release();
    const int index = FCodeBlockList.IndexOf(AReplaced);
    if (index < 0)
        FCodeBlockList.Add(block);
    else
        FCodeBlockList.Insert(index, block);
    // Must come before the Remove below, which frees AReplaced; handlers not yet switched would be
    // left with a dangling pointer.
    for (TOrviClientEventHandler *handler : *this)
        if (handler->Contains(AReplaced))
            handler->Replace(block, AReplaced);
    FCodeBlockList.Remove(AReplaced);
    return block;
}

// On failure ACodeBlock is set to null and the list is unchanged, so callers can test either the
// return value or the pointer.
bool TOrviClientFormula::LoadCodeBlock(const plat::JsonPtr &ACodeBlockJo, TOrviClientCodeBlock *&ACodeBlock)
{
    std::unique_ptr<TOrviClientCodeBlock> block;
    ACodeBlock = BuildCodeBlock(ACodeBlockJo, FBizTemplate, block) ? FCodeBlockList.Add(std::move(block)) : nullptr;
    return ACodeBlock != nullptr;
}

bool TOrviClientFormula::GetCodeBlockByName(const QString &AName, TOrviClientCodeBlock *&ACodeBlock) const
{
    // Built-in blocks win: a user block whose caption equals a built-in code name cannot be
    // reached through this lookup. Among user blocks with equal captions the first in the list is
    // taken.
    ACodeBlock = TOrviSystemCodeBlockList::SystemCodeBlockList().FindBlock(AName);
    // The empty name is excluded, as it would otherwise match the first user block that has no
    // caption.
    for (int i = 0; !ACodeBlock && !AName.isEmpty() && i < FCodeBlockList.Count(); ++i)
        if (FCodeBlockList.Items(i)->Caption == AName)
            ACodeBlock = FCodeBlockList.Items(i);
    return ACodeBlock != nullptr;
}

// Checks built-in captions as well, so a new user block does not get a caption the designer
// already sees on a built-in one.
bool TOrviClientFormula::HasBlockCaption(const QString &ACaption) const
{
    for (const TOrviClientCodeBlock *block : FCodeBlockList)
        if (block->Caption == ACaption)
            return true;
    return TOrviSystemCodeBlockList::SystemCodeBlockList().FindByCaption(ACaption) != nullptr;
}

// Returns the wished caption unchanged if it is free, else adds the lowest free number from 1. If
// "Open" and "Open1" are taken, the result is "Open2". Nothing is reserved: asking twice before
// the block is added gives the same caption.
QString TOrviClientFormula::GetNewBlockCaption(const QString &APreBlockCaption) const
{
    if (!HasBlockCaption(APreBlockCaption))
        return APreBlockCaption;
    int n = 1;
    while (HasBlockCaption(APreBlockCaption + QString::number(n)))
        ++n;
    return APreBlockCaption + QString::number(n);
}

bool TOrviClientFormula::IsBlockUsed(const TOrviClientCodeBlock *ABlock) const
{
    for (const TOrviClientEventHandler *handler : *this)
        if (handler->Contains(ABlock))
            return true;
    return false;
}

// ---- handlers

TOrviClientEventHandler *TOrviClientFormula::FindEventByName(const QString &AEventName) const
{
    for (TOrviClientEventHandler *handler : *this)
        if (handler->EventName().compare(AEventName, Qt::CaseInsensitive) == 0)
            return handler;
    return nullptr;
}

// Does nothing if either handler is not in this formula.
void TOrviClientFormula::MoveEvent(TOrviClientEventHandler *ASrcEvent, TOrviClientEventHandler *ADestEvent)
{
    const int from = IndexOf(ASrcEvent);
    const int to = IndexOf(ADestEvent);
    if (from >= 0 && to >= 0)
        Move(from, to);
}

// Not const, because asking for a field can create its definition in the field control manager.
TOrviFormCtrlDefine *TOrviClientFormula::FindCtrlDefine(const QString &AClassName, const QString &AName)
{
    if (AClassName == u"orviField") {
        // "Orders.Amount" looks for field Amount in class Orders. A missing template, class or
        // field gives null, and the handlers below are not searched for this class name.
        const TOrviFieldCtrlName name = TOrviFieldCtrlName::Split(AName);
        IOrviBizTemplate *bizTemplate = FFieldControlManager->BizTemplate;
        IOrviBizClass *bizClass = bizTemplate ? bizTemplate->FindBizClassByName(name.ClassName) : nullptr;
        TOrviField *field = bizClass ? bizClass->FindBasePropDefineByName(name.FieldName) : nullptr;
        return field ? FFieldControlManager->GetDefine(bizClass, field) : nullptr;
    }
    for (const TOrviClientEventHandler *handler : *this)
        if (auto *ctrlHandler = dynamic_cast<const TOrviCtrlEventHandler *>(handler))
            if (TOrviFormCtrlDefine *found = ctrlHandler->FindCtrl(AClassName, AName))
                return found;
    return nullptr;
}

// Every handler made here enters the list through this method. The owner is set before the handler
// is listed, and ownership passes from the unique_ptr to the list. The typed pointer is returned,
// but the list keeps only the base type.
template <class T>
T *TOrviClientFormula::AddHandler(std::unique_ptr<T> AHandler, bool IsInsertFirst)
{
    AHandler->InitOwner(this);
    T *handler = AHandler.release();
    if (IsInsertFirst)
        Insert(0, handler);
    else
        Add(handler);
    return handler;
}

// For events that have one handler per formula. The search goes by name and T matters only when
// nothing is found, which is why the result has the base type.
template <class T>
TOrviClientEventHandler *TOrviClientFormula::FindOrAdd(const QString &AEventName)
{
    if (TOrviClientEventHandler *found = FindEventByName(AEventName))
        return found;
    return AddHandler(std::make_unique<T>());
}

// Appends a new handler on each call, so a formula can hold several for this event; the methods
// using FindOrAdd return the existing one instead.
TOrviClientEventHandler *TOrviClientFormula::AddFormShowEvent()
{
    return AddHandler(std::make_unique<TOrviFormShowEventHandler>());
}

TOrviClientEventHandler *TOrviClientFormula::AddOpenFormEvent()
{
    return AddHandler(std::make_unique<TOrviOpenFormEventHandler>());
}

TOrviClientEventHandler *TOrviClientFormula::AddNewFormEvent()
{
    return AddHandler(std::make_unique<TOrviNewFormEventHandler>());
}

TOrviClientEventHandler *TOrviClientFormula::AddActivateViewEvent()
{
    return AddHandler(std::make_unique<TOrviActivateViewEventHandler>());
}

TOrviClientEventHandler *TOrviClientFormula::AddDeActivateViewEvent()
{
    return AddHandler(std::make_unique<TOrviDeActivateViewEventHandler>());
}

// The name passed here must be the one the handler class reports as its EventName, or the search
// would miss it and each call would add another handler.
TOrviClientEventHandler *TOrviClientFormula::AddBeforeSaveEvent()
{
    return FindOrAdd<TOrviSavingFormEventHandler>(QStringLiteral("onBeforeSave"));
}

TOrviClientEventHandler *TOrviClientFormula::AddAfterSaveEvent()
{
    return FindOrAdd<TOrviSavedFormEventHandler>(QStringLiteral("onSavedForm"));
}

TOrviClientEventHandler *TOrviClientFormula::AddCloseViewEvent()
{
    return FindOrAdd<TOrviCloseViewEventHandler>(QStringLiteral("onCloseForm"));
}

TOrviClientEventHandler *TOrviClientFormula::AddFormListRowDbClickEvent()
{
    return AddHandler(std::make_unique<TOrviFormListRowDbClickEventHandler>());
}

// The button gets the privilege list known at this moment, so InitPrivilegeManager has to be
// called on the formula first. No name is assigned here, unlike for timers and shortcuts;
// GetNewBtnName supplies a free one.
TOrviClientEventHandler *TOrviClientFormula::AddToolbarBtnClickEvent(bool IsInsertFirst)
{
    auto handler = std::make_unique<TOrviFormToolBtnCLickEventHandler>();
    handler->InitPrivilegeManager(FPrivilegeManager);
    return AddHandler(std::move(handler), IsInsertFirst);
}

TOrviClientEventHandler *TOrviClientFormula::AddFormListToolbarBtnClickEvent(bool IsInsertFirst)
{
    auto handler = std::make_unique<TOrviFormListToolBtnClickEventHandler>();
    handler->InitPrivilegeManager(FPrivilegeManager);
    return AddHandler(std::move(handler), IsInsertFirst);
}

namespace {

// For handlers that refer to fields and therefore need the map expression besides the template.
// Both pointers are borrowed.
template <class T>
std::unique_ptr<T> FieldsHandler(IOrviBizTemplate *ATemplate, const IOrviFieldMapExpression *AFieldMapExpress)
{
    auto handler = std::make_unique<T>();
    handler->Template = ATemplate;
    handler->FieldMapExpress = AFieldMapExpress;
    return handler;
}

template <class T>
std::unique_ptr<T> TableHandler(IOrviBizTemplate *ATemplate)
{
    auto handler = std::make_unique<T>();
    handler->Template = ATemplate;
    return handler;
}

// One class serves both state events; AEvent tells them apart.
std::unique_ptr<TOrviStateEventHandler> StateHandler(TOrviStateEventHandler::TStateEvent AEvent,
                                                     const IOrviFindFieldByNameCaption *AFieldFinder)
{
    auto handler = std::make_unique<TOrviStateEventHandler>(AEvent);
    handler->FieldFinder = AFieldFinder;
    return handler;
}

TOrviCtrlOwnerKind OwnerKind(bool IsForm)
{
    return IsForm ? TOrviCtrlOwnerKind::Form : TOrviCtrlOwnerKind::FormList;
}

} // namespace

TOrviClientEventHandler *TOrviClientFormula::AddValueChangedEvent()
{
    return AddHandler(FieldsHandler<TOrviCellValueChangedEventHandler>(FBizTemplate, FFieldMapExpress));
}

TOrviClientEventHandler *TOrviClientFormula::AddCellEllipsisBtnClickEvent()
{
    return AddHandler(FieldsHandler<TOrviCellEllipsisBtnClickEventHandler>(FBizTemplate, FFieldMapExpress));
}

TOrviClientEventHandler *TOrviClientFormula::AddCellExBtnClickEvent()
{
    return AddHandler(FieldsHandler<TOrviCellBtnExClickEventHandler>(FBizTemplate, FFieldMapExpress));
}

TOrviClientEventHandler *TOrviClientFormula::AddDataListRowClickEvent()
{
    return AddHandler(TableHandler<TOrviDataListRowClickEventHandler>(FBizTemplate));
}

TOrviClientEventHandler *TOrviClientFormula::AddDataListRowDblClickEvent()
{
    return AddHandler(TableHandler<TOrviDataListRowDblClickEventHandler>(FBizTemplate));
}

TOrviClientEventHandler *TOrviClientFormula::AddStateChangingEvent()
{
    return AddHandler(StateHandler(TOrviStateEventHandler::TStateEvent::Changing, FFieldFinder));
}

TOrviClientEventHandler *TOrviClientFormula::AddStateChangedEvent()
{
    return AddHandler(StateHandler(TOrviStateEventHandler::TStateEvent::Changed, FFieldFinder));
}

// The naming flags run opposite ways: IsFormTimer is true for the form, while GetNewTimerName
// expects true for the form list, hence the negation.
TOrviClientEventHandler *TOrviClientFormula::AddTimerEvent(bool IsFormTimer)
{
    auto handler = std::make_unique<TOrviTimerEventHandler>(OwnerKind(IsFormTimer));
    int index = 0;
    // The name is chosen while the handler is still outside the list, so its own name is not part
    // of the search.
    handler->Timer().SetName(GetNewTimerName(!IsFormTimer, index));
    return AddHandler(std::move(handler));
}

TOrviClientEventHandler *TOrviClientFormula::AddShortCutEvent(bool IsFormShortCut)
{
    auto handler = std::make_unique<TOrviShortCutEventHandler>(OwnerKind(IsFormShortCut));
    int index = 0;
    handler->ShortCutDefine().SetName(GetNewShortCutName(!IsFormShortCut, index));
    return AddHandler(std::move(handler));
}

// The form variant of the name is always used here, as with device events: the first listener is
// "clipboardListener_1".
TOrviClientEventHandler *TOrviClientFormula::AddClipboardChangedEvent()
{
    auto handler = std::make_unique<TOrviClipboardChangedEventHandler>();
    int index = 0;
    handler->ClipboardDefine().SetName(GetNewClipboardName(false, index));
    return AddHandler(std::move(handler));
}

TOrviClientEventHandler *TOrviClientFormula::AddDeviceNotifyEvent()
{
    auto handler = std::make_unique<TOrviDeviceNotifyEventHandler>();
    int index = 0;
    handler->DeviceDefine().SetName(GetNewDeviceName(false, index));
    return AddHandler(std::move(handler));
}

// Adds without searching, so two stored elements with the same unlisted name give two handlers.
TOrviClientEventHandler *TOrviClientFormula::AddObjEvent(const QString &AEventName)
{
    return AddHandler(std::make_unique<TOrviSingleObjEventHandler>(AEventName));
}

TOrviClientEventHandler *TOrviClientFormula::GetVoipIncomingCallEvent()
{
    return FindOrAdd<TOrviOnVoipIncomingCallEvent>(QStringLiteral("onVoipIncomingCall"));
}

TOrviClientEventHandler *TOrviClientFormula::GetVoipUnRegiestClientEvent()
{
    return FindOrAdd<TOrviOnVoipClientUnRegiestedEvent>(QStringLiteral("onVoipClientUnregiested"));
}

TOrviClientEventHandler *TOrviClientFormula::GetVoipCallSuccedEvent()
{
    return FindOrAdd<TOrviOnVoipCallSuccedEvent>(QStringLiteral("onVoipCallSucced"));
}

TOrviClientEventHandler *TOrviClientFormula::GetVoipCallReleasedEvent()
{
    return FindOrAdd<TOrviOnVoipCallReleasedEvent>(QStringLiteral("onVoipCallReleased"));
}

TOrviClientEventHandler *TOrviClientFormula::GetVoipAgentStateChangedEvent()
{
    return FindOrAdd<TOrviOnAgentStateChangedEvent>(QStringLiteral("onAgentStateChanged"));
}

TOrviClientEventHandler *TOrviClientFormula::GetCmcOperateResultEvent()
{
    return FindOrAdd<TOrviOnCMCOpreateResultEvent>(QStringLiteral("OnCMCOperateResult"));
}

TOrviClientEventHandler *TOrviClientFormula::GetVoipErrorEvent()
{
    return FindOrAdd<TOrviVoipErrorEvent>(QStringLiteral("OnVoipError"));
}

// ---- new names

QString TOrviClientFormula::NewObjName(const QString &AEventName, const QString &APrefix, int &AIDIndex) const
{
    const auto taken = [&](const QString &ACandidate) {
        for (const TOrviClientEventHandler *handler : *this)
            if (handler->EventName().compare(AEventName, Qt::CaseInsensitive) == 0 &&
                handler->GetObjName().compare(ACandidate, Qt::CaseInsensitive) == 0)
                return true;
        return false;
    };
    // AIDIndex is output only; whatever the caller passed in is overwritten.
    AIDIndex = 1;
    while (taken(APrefix + QString::number(AIDIndex)))
        ++AIDIndex;
    return APrefix + QString::number(AIDIndex);
}

// Form and form list buttons are separate events with separate prefixes, so each kind counts from
// 1 on its own.
QString TOrviClientFormula::GetNewBtnName(bool IsFormListBtn, int &AIDIndex) const
{
    return IsFormListBtn ? NewObjName(QStringLiteral("onFormListToolBarBtnClick"), QStringLiteral("btnFormList_"), AIDIndex)
                         : NewObjName(QStringLiteral("onToolBarBtnClick"), QStringLiteral("btnForm_"), AIDIndex);
}

QString TOrviClientFormula::GetNewTimerName(bool IsFormListBtn, int &AIDIndex) const
{
    return IsFormListBtn ? NewObjName(QStringLiteral("onFormListTimer"), QStringLiteral("timerFormList_"), AIDIndex)
                         : NewObjName(QStringLiteral("onFormTimer"), QStringLiteral("timerForm_"), AIDIndex);
}

QString TOrviClientFormula::GetNewShortCutName(bool IsFormListBtn, int &AIDIndex) const
{
    return IsFormListBtn
               ? NewObjName(QStringLiteral("onFormListShortCut"), QStringLiteral("shortCutFormList_"), AIDIndex)
               : NewObjName(QStringLiteral("onFormShortCut"), QStringLiteral("shortCutForm_"), AIDIndex);
}

// Both variants search the same event, and only the prefix differs. A listener named
// "clipboardListener_1" therefore does not stop "formlistClipboardListener_1" from being given
// out.
QString TOrviClientFormula::GetNewClipboardName(bool IsFormList, int &AIDIndex) const
{
    return NewObjName(QStringLiteral("onFormClipboardChanged"),
                      IsFormList ? QStringLiteral("formlistClipboardListener_") : QStringLiteral("clipboardListener_"),
                      AIDIndex);
}

QString TOrviClientFormula::GetNewDeviceName(bool IsFormList, int &AIDIndex) const
{
    return NewObjName(QStringLiteral("onDeviceNotify"),
                      IsFormList ? QStringLiteral("formlistDevice_") : QStringLiteral("device_"), AIDIndex);
}

// Here true means the form's timer, the reverse of the flag in GetNewTimerName. Only the caption
// is produced; AddTimerEvent does not set it.
QString TOrviClientFormula::GetNewTimeCaption(bool IsFormTimer) const
{
    const QString eventName = IsFormTimer ? QStringLiteral("onFormTimer") : QStringLiteral("onFormListTimer");
    const auto taken = [&](const QString &ACandidate) {
        // Compares exactly, and only among timers of the same kind: a form timer and a form list
        // timer may both be captioned with number 1. With 1 and 2 taken the result ends in 3.
        for (const TOrviClientEventHandler *handler : *this)
            if (handler->EventName() == eventName && handler->GetObjCaption() == ACandidate)
                return true;
        return false;
    };
    int n = 1;
    while (taken(QStringLiteral("定时器") + QString::number(n)))
        ++n;
    return QStringLiteral("定时器") + QString::number(n);
}
