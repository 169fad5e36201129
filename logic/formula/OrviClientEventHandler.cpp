/*
 * Binds a client event to its trigger object and to an ordered list of borrowed code blocks, and
 * carries both to and from JSON. Reading passes the trigger value to the subclass's
 * SetTriggerObjList, which resolves it through Template, FieldMapExpress or FieldFinder, so those
 * must be set before ReadFromJson runs. Table, fields and state handlers then ask for a free
 * notice from what they are bound to. When that notice comes, Notification forgets the dying
 * object and may end in LeaveOwnerList, after which the handler no longer exists.
 */
#include "OrviClientEventHandler.h"

#include "OrviBizClass.h"
#include "OrviBizClassHelper.h"
#include "OrviBizClassLoader.h"
#include "OrviClientCodeBlock.h"
#include "OrviClientFormula.h"
#include "OrviFieldParam.h"
#include "OrviFormulaJson_p.h"
#include "OrviPropDefine.h"
#include "OrviSystemCodeBlockList.h"

#include <algorithm>

QString OrviJsonText(const plat::JsonPtr &AValue)
{
    return AValue && !AValue->IsNull() ? AValue->AsString() : QString();
}

// ---- the base

TOrviClientEventHandler::TOrviClientEventHandler(const QString &AEventName) : FEventName(AEventName) {}

TOrviClientEventHandler::~TOrviClientEventHandler() = default;

// Going through the virtual getter gives a state handler "锁定" or its field's caption without an
// override. Table and named-object handlers override this, because their value is an object or an
// array rather than a text.
QString TOrviClientEventHandler::GetObjCaption() const
{
    return OrviJsonText(GetTriggerObjList());
}

plat::JsonPtr TOrviClientEventHandler::SaveToJson() const
{
    plat::JsonPtr result = plat::TJsonNode::Object();
    result->SetString(QStringLiteral("triggerEvent"), FEventName);
    result->Set(QStringLiteral("triggerObjList"), GetTriggerObjList());
    plat::JsonPtr blocks = plat::TJsonNode::Array();
    // Only a name is written for each block, never its content, so a block that was read from an
    // inline object is saved as a name from then on. Built-in blocks go by code name and the
    // others by caption, and the lookup given to ReadFromJson must accept both.
    for (const TOrviClientCodeBlock *block : FCodeBlockList)
        blocks->Append(
            plat::TJsonNode::String(TOrviSystemCodeBlockList::IsSystem(block) ? block->CodeName() : block->Caption));
    result->Set(QStringLiteral("codeBlockList"), blocks);
    return result;
}

void TOrviClientEventHandler::ReadFromJson(const plat::JsonPtr &AEventJosn,
                                           const TOrviLoadCodeBlockProc &ALoadCodeBlockProc,
                                           const TOrviGetCodeBlockByNameProc &AGetCodeBlockByNameProc)
{
    // The old blocks go before any check, so a value that is not an object leaves the handler
    // without blocks but with its former trigger object. The event name is not read back; it stays
    // as constructed.
    FCodeBlockList.clear();
    if (!IsFormulaJsonKind(AEventJosn, plat::TJsonKind::Object))
        return;
    SetTriggerObjList(AEventJosn->Get(QStringLiteral("triggerObjList")));
    const plat::JsonPtr blocks = AEventJosn->Get(QStringLiteral("codeBlockList"));
    if (!IsFormulaJsonKind(blocks, plat::TJsonKind::Array))
        return;
    for (const plat::JsonPtr &element : blocks->Elements()) {
        TOrviClientCodeBlock *block = nullptr;
        // A text element refers to an existing block and is looked up by name; any other element
        // is handed to the loader as an inline block.
        const bool found = element->IsKind(plat::TJsonKind::String) ? AGetCodeBlockByNameProc(element->AsString(), block)
                                                                    : ALoadCodeBlockProc(element, block);
        // Both the answer and the pointer must be good. An element that fails is dropped and the
        // later ones keep their order.
        if (found && block)
            Add(block);
    }
}

int TOrviClientEventHandler::IndexOf(const TOrviClientCodeBlock *ACodeBlock) const
{
    const auto found = std::find(FCodeBlockList.begin(), FCodeBlockList.end(), ACodeBlock);
    return found == FCodeBlockList.end() ? -1 : int(found - FCodeBlockList.begin());
}

// Takes out the first occurrence only; Add does not check for duplicates, so a block added twice
// stays once. The block itself is not freed, and one that is not held changes nothing.
void TOrviClientEventHandler::Remove(const TOrviClientCodeBlock *ACodeBlock)
{
    const int index = IndexOf(ACodeBlock);
    if (index >= 0)
        FCodeBlockList.erase(FCodeBlockList.begin() + index);
}

void TOrviClientEventHandler::Replace(TOrviClientCodeBlock *ANew, int AIndex)
{
    // -1 is also what IndexOf gives for an absent block, which is how the overload taking ASrc
    // comes to append. Any other index out of range throws from at().
    if (AIndex == -1)
        FCodeBlockList.push_back(ANew);
    else
        FCodeBlockList.at(std::size_t(AIndex)) = ANew;
}

void TOrviClientEventHandler::MoveBlock(int ASrcIndex, int AMoveToIndex)
{
    TOrviClientCodeBlock *block = FCodeBlockList.at(std::size_t(ASrcIndex));
    FCodeBlockList.erase(FCodeBlockList.begin() + ASrcIndex);
    // AMoveToIndex counts positions after the removal, and GetCount() is already one less here.
    // With A, B, C, D, moving 0 to 2 leaves B, C, D and gives B, C, A, D; a target of 9 is clamped
    // to 3 and puts A last.
    FCodeBlockList.insert(FCodeBlockList.begin() + std::clamp(AMoveToIndex, 0, GetCount()), block);
}

void TOrviClientEventHandler::LeaveOwnerList()
{
    // RemoveEvent frees this handler, so no member may be touched after the call, here or in the
    // callers.
    if (FOwnerList)
        FOwnerList->RemoveEvent(this);
}

// ---- tables

void TOrviTableEventHandler::SetBizClass(IOrviBizClass *ABizClass)
{
    // The notice from the former table has to be withdrawn while its pointer is still held;
    // otherwise the end of a table no longer bound would still be reported here.
    if (FBizClassComponent)
        RemoveFreeNotification(FBizClassComponent);
    FBizClass = ABizClass;
    // Kept now: while the table is being freed its class is no longer there to ask.
    FBizClassComponent = dynamic_cast<TOrviComponent *>(ABizClass);
    if (FBizClassComponent)
        FreeNotification(FBizClassComponent);
}

QString TOrviTableEventHandler::GetObjCaption() const
{
    return FBizClass ? FBizClass->GetPath(QStringLiteral("本表单")) : QString();
}

plat::JsonPtr TOrviTableEventHandler::GetTriggerObjList() const
{
    if (!FBizClass)
        return {};
    plat::JsonPtr result = plat::TJsonNode::Object();
    TOrviBizClassHelper::SaveToJson(result, FBizClass);
    return result;
}

void TOrviTableEventHandler::SetTriggerObjList(const plat::JsonPtr &ATriggerObjListJo)
{
    // Starts as null, so a table that does not resolve unbinds the handler instead of keeping the
    // former one.
    IOrviBizClass *bizClass = nullptr;
    TOrviBizClassHelper::ReadFromJson(Template, ATriggerObjListJo, bizClass);
    SetBizClass(bizClass);
}

void TOrviTableEventHandler::Notification(TOrviComponent *AComponent, TOperation AOperation)
{
    TOrviClientEventHandler::Notification(AComponent, AOperation);
    if (AOperation != TOperation::opRemove || !FBizClassComponent || AComponent != FBizClassComponent)
        return;
    // Both pointers are cleared before leaving, since a handler without a formula lives on and
    // must not keep a dead table.
    FBizClass = nullptr;
    FBizClassComponent = nullptr;
    LeaveOwnerList();
}

// ---- fields

int TOrviEventFieldManager::Add(TOrviField *AField)
{
    if (!AField)
        return -1;
    FFields.push_back({AField, AField});
    FEvent.WatchField(AField);
    return Count() - 1;
}

// Compares addresses without touching the field, which may be half destroyed by now. Every entry
// for the component goes, so a field added twice leaves no dangling entry.
bool TOrviEventFieldManager::RemoveComponent(const TOrviComponent *AComponent)
{
    return std::erase_if(FFields, [AComponent](const TEntry &AEntry) { return AEntry.Component == AComponent; }) > 0;
}

void TOrviEventFieldManager::AssignList(const std::vector<TOrviField *> &AList)
{
    // Clearing does not withdraw the free notices of the former fields. A late notice from one of
    // them finds no entry in RemoveComponent and is ignored.
    Clear();
    for (TOrviField *field : AList)
        Add(field);
}

void TOrviEventFieldManager::AssignToList(std::vector<TOrviField *> &AList) const
{
    // Appends to whatever AList already holds; a caller wanting just these fields passes an empty
    // list.
    for (const TEntry &entry : FFields)
        AList.push_back(entry.Field);
}

QString TOrviEventFieldManager::GetFieldCaptions() const
{
    QString result;
    for (const TEntry &entry : FFields)
        result += entry.Field->Caption() + u',';
    return result;
}

TOrviFieldsEventHandler::TOrviFieldsEventHandler(const QString &AEventName)
    : TOrviClientEventHandler(AEventName), FFieldFieldList(*this)
{
}

TOrviFieldsEventHandler::~TOrviFieldsEventHandler() = default;

void TOrviFieldsEventHandler::WatchField(TOrviField *AField)
{
    FreeNotification(AField);
}

// The first field stands for the whole list, so the order of adding decides the class. Without a
// template or fields the answer is null.
IOrviBizClass *TOrviFieldsEventHandler::GetTriggerBizClass() const
{
    return Template && FFieldFieldList.Count() > 0 ? Template->FindBizClassOfField(FFieldFieldList.Items(0)) : nullptr;
}

plat::JsonPtr TOrviFieldsEventHandler::GetTriggerObjList() const
{
    QStringList expressions;
    for (int i = 0; i < FFieldFieldList.Count(); ++i)
        expressions << (FieldMapExpress ? FieldMapExpress->GetFiledMapExpress(FFieldFieldList.Items(i)) : QString());
    return plat::TJsonNode::String(expressions.join(u','));
}

void TOrviFieldsEventHandler::SetTriggerObjList(const plat::JsonPtr &ATriggerObjListJo)
{
    FFieldFieldList.Clear();
    const QString text = OrviJsonText(ATriggerObjListJo);
    if (text.isEmpty() || !FieldMapExpress)
        return;
    // Add skips null, so an expression that finds no field just shortens the list: of "a, b, c"
    // with b unknown, a and c remain in that order. Spaces around the commas are trimmed.
    for (const QString &item : text.split(u','))
        FFieldFieldList.Add(FieldMapExpress->FindFieldByExpress(item.trimmed()));
}

void TOrviFieldsEventHandler::Notification(TOrviComponent *AComponent, TOperation AOperation)
{
    TOrviClientEventHandler::Notification(AComponent, AOperation);
    if (AOperation != TOperation::opRemove || !FFieldFieldList.RemoveComponent(AComponent))
        return;
    // With fields A and B, the end of A leaves the handler working for B; only the end of B
    // empties the list and takes the handler out of its formula.
    if (FFieldFieldList.Count() == 0)
        LeaveOwnerList();
}

// ---- state

TOrviStateEventHandler::TOrviStateEventHandler(TStateEvent AEvent)
    : TOrviClientEventHandler(AEvent == TStateEvent::Changed ? QStringLiteral("onStateValueChanged")
                                                             : QStringLiteral("onStateValueChanging"))
{
}

// Replaces the whole binding, the field and the lock flag together. A null field with a false flag
// leaves the handler bound to nothing.
void TOrviStateEventHandler::UpdateStateBind(TOrviField *AStateObj, bool AIsLockedStateObj)
{
    if (FStateObj)
        RemoveFreeNotification(FStateObj);
    FStateObj = AStateObj;
    FStateComponent = AStateObj;
    FIsLockedStateObj = AIsLockedStateObj;
    if (FStateObj)
        FreeNotification(FStateObj);
}

plat::JsonPtr TOrviStateEventHandler::GetTriggerObjList() const
{
    // The lock is tested first because it has no field behind it, and the word alone must bring
    // the binding back on reading.
    if (FIsLockedStateObj)
        return plat::TJsonNode::String(QStringLiteral("锁定"));
    return FStateObj ? plat::TJsonNode::String(FStateObj->Caption()) : plat::JsonPtr();
}

void TOrviStateEventHandler::SetTriggerObjList(const plat::JsonPtr &ATriggerObjListJo)
{
    const QString text = OrviJsonText(ATriggerObjListJo);
    UpdateStateBind(FindStateField(text), text == u"锁定");
}

bool TOrviStateEventHandler::IsTriggeredBy(const QString &ATriggerText) const
{
    const bool isLocked = ATriggerText == u"锁定";
    TOrviField *field = FindStateField(ATriggerText);
    // A text that resolves is compared by identity, so a field matches by name as well as by
    // caption. For the lock word field is null, and the handler matches only if it watches the
    // lock and holds no field.
    if (isLocked || field)
        return FIsLockedStateObj == isLocked && FStateObj == field;
    // Reached when the text names neither the lock nor a known field. An empty text therefore
    // matches a handler that is bound to nothing.
    return GetObjCaption() == ATriggerText;
}

TOrviField *TOrviStateEventHandler::FindStateField(const QString &ATriggerText) const
{
    if (ATriggerText == u"锁定" || ATriggerText.isEmpty() || !FieldFinder)
        return nullptr;
    // A name wins over a caption when the same text could be either.
    TOrviField *field = FieldFinder->FindFieldByName(ATriggerText);
    return field ? field : FieldFinder->FindFieldByCaption(ATriggerText);
}

void TOrviStateEventHandler::Notification(TOrviComponent *AComponent, TOperation AOperation)
{
    TOrviClientEventHandler::Notification(AComponent, AOperation);
    if (AOperation != TOperation::opRemove || !FStateComponent || AComponent != FStateComponent)
        return;
    FStateObj = nullptr;
    FStateComponent = nullptr;
    LeaveOwnerList();
}

// ---- single objects

plat::JsonPtr TOrviSingleObjEventHandler::GetTriggerObjList() const
{
    plat::JsonPtr object = plat::TJsonNode::Object();
    object->SetString(QStringLiteral("name"), ObjName);
    object->SetString(QStringLiteral("id"), ObjID);
    object->SetString(QStringLiteral("className"), EventObjClassName());
    // The object is wrapped in an array of one because SetTriggerObjList accepts only an array and
    // reads its first element.
    plat::JsonPtr result = plat::TJsonNode::Array();
    result->Append(object);
    return result;
}

void TOrviSingleObjEventHandler::SetTriggerObjList(const plat::JsonPtr &ATriggerObjListJo)
{
    // Clearing first means that a value rejected below leaves an empty object, not the former one.
    ObjName.clear();
    ObjID.clear();
    ObjClassName.clear();
    if (!IsFormulaJsonKind(ATriggerObjListJo, plat::TJsonKind::Array) || ATriggerObjListJo->Count() == 0)
        return;
    const plat::JsonPtr first = ATriggerObjListJo->At(0);
    if (!first->IsKind(plat::TJsonKind::Object) || !first->Contains(QStringLiteral("name")) ||
        !first->Contains(QStringLiteral("id")))
        return;
    ObjName = first->GetString(QStringLiteral("name"));
    ObjID = first->GetString(QStringLiteral("id"));
    ObjClassName = first->GetString(QStringLiteral("className"));
}

// ---- call centre

void TOrviVoipEventHandler::BuildParamDefineList(TOrviEventParamDefineList &AParamList) const
{
    // Each call builds new fields and hands their ownership to AParamList. The parameter's name
    // serves as its caption too.
    for (const TParam &param : FParams) {
        auto field = std::make_unique<TOrviField>();
        field->SetName(QString::fromUtf16(param.Name));
        field->BareSetCaption(QString::fromUtf16(param.Name));
        field->SetFieldType(param.FieldType);
        AParamList.Add(std::move(field));
    }
}
