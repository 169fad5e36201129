/*
 * Reads, saves and clones the filter tools of a list and keeps their field pointers valid.
 * TOrviFilterDefine::ReadFromJson makes an item from each element's type word, lets the item read
 * its own keys and then takes ownership of it, while field names become pointers through the
 * finder. The items do not own those fields: they register for free notifications, and
 * Notification drops a field that is going away. Saving writes the names of the fields still held
 * and leaves out empty items.
 */
#include "OrviFilterDefine.h"

#include "Exception.h"
#include "OrviBizClass.h"
#include "OrviModelJson_p.h"
#include "OrviPropDefine.h"

namespace OrviFilterDefineP {

TOrviField *FindFieldByName(const IOrviFindFieldByNameCaption *AFieldFinder, const QString &AName)
{
    return AFieldFinder ? AFieldFinder->FindFieldByName(AName) : nullptr;
}

// A new kind of item needs a branch here, since a type word without one raises. The words match
// case-sensitively.
std::unique_ptr<TOrviFilterDefineItem> NewItem(const QString &AType)
{
    if (AType == TOrviCalendarFilterDefine::ItemType())
        return std::make_unique<TOrviCalendarFilterDefine>();
    if (AType == TOrviCustomFilterDefine::ItemType())
        return std::make_unique<TOrviCustomFilterDefine>();
    if (AType == TOrviFilterRowDefine::ItemType())
        return std::make_unique<TOrviFilterRowDefine>();
    throw EPlainError(QStringLiteral("有分类树类型未处理，请联系开发人员检查"));
}

} // namespace OrviFilterDefineP

void TOrviFilterDefineItem::ReadFromJson(const plat::JsonPtr &ADefineJo, const IOrviFindFieldByNameCaption *)
{
    // Reset first, so that an item read again from a null node does not keep its earlier flag.
    Disabled = false;
    if (ADefineJo)
        ADefineJo->ReadBoolean(QStringLiteral("disabled"), Disabled);
}

plat::JsonPtr TOrviFilterDefineItem::SaveToJson() const
{
    plat::JsonPtr result = plat::TJsonNode::Object();
    result->SetString(QStringLiteral("type"), GetItemType());
    if (Disabled)
        result->SetBoolean(QStringLiteral("disabled"), true);
    return result;
}

// Moves the registration along with the pointer: the old field is unregistered before the new one
// is registered, and setting the same field again touches neither.
void TOrviCalendarFilterDefine::SetField(TOrviField *AValue)
{
    if (FField == AValue)
        return;
    if (FField)
        RemoveFreeNotification(FField);
    FField = AValue;
    if (FField)
        FreeNotification(FField);
}

void TOrviCalendarFilterDefine::ReadFromJson(const plat::JsonPtr &ADefineJo,
                                             const IOrviFindFieldByNameCaption *AFieldFinder)
{
    TOrviFilterDefineItem::ReadFromJson(ADefineJo, AFieldFinder);
    const QString name = ADefineJo ? ADefineJo->GetString(QStringLiteral("filterField")) : QString();
    // A null finder or a lookup that gives null clears the field. The name read is not kept, so a
    // later save cannot write it back.
    SetField(OrviFilterDefineP::FindFieldByName(AFieldFinder, name));
}

plat::JsonPtr TOrviCalendarFilterDefine::SaveToJson() const
{
    plat::JsonPtr result = TOrviFilterDefineItem::SaveToJson();
    result->SetString(QStringLiteral("filterField"), FField ? FField->Name() : QString());
    return result;
}

std::unique_ptr<TOrviFilterDefineItem> TOrviCalendarFilterDefine::Clone() const
{
    auto result = std::make_unique<TOrviCalendarFilterDefine>();
    result->Disabled = Disabled;
    // Goes through SetField so that the clone registers with the field itself; a bare pointer copy
    // would dangle once the field is freed.
    result->SetField(FField);
    return result;
}

void TOrviCalendarFilterDefine::Notification(TOrviComponent *AComponent, TOperation AOperation)
{
    TOrviFilterDefineItem::Notification(AComponent, AOperation);
    // Clears the pointer directly, without calling back into the component that is being removed.
    if (AOperation == TOperation::opRemove && AComponent == FField)
        FField = nullptr;
}

TOrviCustomFilterFieldList::TOrviCustomFilterFieldList(TOrviCustomFilterDefine &AOwner)
    : TOrviList(TOwnership::Borrow), FOwner(AOwner)
{
}

TOrviCustomFilterFieldList::~TOrviCustomFilterFieldList() = default;

// Returning -1 for null lets ReadFromJson pass lookup results straight in, so names that give no
// field drop out.
int TOrviCustomFilterFieldList::Add(TOrviField *AField)
{
    return AField ? TOrviList::Add(AField) : -1;
}

void TOrviCustomFilterFieldList::Assign(const TOrviCustomFilterFieldList &ASrc)
{
    Clear();
    for (TOrviField *field : ASrc)
        Add(field);
}

// Registers the definition rather than the list, because the definition is the component that
// receives Notification and then deletes the entry.
void TOrviCustomFilterFieldList::Notify(TOrviField *AItem, TOrviListNotification AAction)
{
    if (AAction == TOrviListNotification::lnAdded)
        FOwner.FreeNotification(AItem);
}

TOrviCustomFilterDefine::TOrviCustomFilterDefine() = default;

TOrviCustomFilterDefine::~TOrviCustomFilterDefine() = default;

TOrviCustomFilterFieldList &TOrviCustomFilterDefine::FieldList()
{
    if (!FFieldList)
        FFieldList = std::make_unique<TOrviCustomFilterFieldList>(*this);
    return *FFieldList;
}

void TOrviCustomFilterDefine::ReadFromJson(const plat::JsonPtr &ADefineJo,
                                           const IOrviFindFieldByNameCaption *AFieldFinder)
{
    TOrviFilterDefineItem::ReadFromJson(ADefineJo, AFieldFinder);
    // The old fields go before the array check below, so a node without a "fieldList" array leaves
    // the definition empty.
    Clear();
    ShowStyle = ADefineJo ? NameToEnumDef(OrviCustomFilterShowStyleWords, ADefineJo->GetString(QStringLiteral("style")),
                                          cssPanel)
                          : cssPanel;
    const plat::JsonPtr names = OrviMember(ADefineJo, QStringLiteral("fieldList"));
    if (!OrviIsArray(names))
        return;
    for (const plat::JsonPtr &name : names->Elements())
        FieldList().Add(OrviFilterDefineP::FindFieldByName(AFieldFinder, name->AsString()));
}

plat::JsonPtr TOrviCustomFilterDefine::SaveToJson() const
{
    plat::JsonPtr result = TOrviFilterDefineItem::SaveToJson();
    result->SetString(QStringLiteral("style"), EnumToName(OrviCustomFilterShowStyleWords, ShowStyle));
    plat::JsonPtr names = plat::TJsonNode::Array();
    if (FFieldList)
        for (const TOrviField *field : *FFieldList)
            names->Append(plat::TJsonNode::String(field->Name()));
    result->Set(QStringLiteral("fieldList"), names);
    return result;
}

std::unique_ptr<TOrviFilterDefineItem> TOrviCustomFilterDefine::Clone() const
{
    auto result = std::make_unique<TOrviCustomFilterDefine>();
    result->Disabled = Disabled;
    result->ShowStyle = ShowStyle;
    if (FFieldList)
        result->FieldList().Assign(*FFieldList);
    return result;
}

void TOrviCustomFilterDefine::Clear()
{
    if (FFieldList)
        FFieldList->Clear();
}

void TOrviCustomFilterDefine::Notification(TOrviComponent *AComponent, TOperation AOperation)
{
    TOrviFilterDefineItem::Notification(AComponent, AOperation);
    if (AOperation != TOperation::opRemove || !FFieldList)
        return;
    // Runs backwards because a deletion shifts the later entries down. With fields A, B, A and A
    // being freed, index 2 goes, 1 stays and 0 goes, leaving B with no entry skipped.
    for (int i = FFieldList->Count() - 1; i >= 0; --i)
        if (FFieldList->Items(i) == AComponent)
            FFieldList->Delete(i);
}

// IsEmpty is inherited and false, so a query row is saved although it has no keys of its own.
std::unique_ptr<TOrviFilterDefineItem> TOrviFilterRowDefine::Clone() const
{
    auto result = std::make_unique<TOrviFilterRowDefine>();
    result->Disabled = Disabled;
    return result;
}

TOrviFilterDefineItem *TOrviFilterDefine::Find(const QString &AType) const
{
    for (TOrviFilterDefineItem *item : *this)
        if (item->GetItemType() == AType)
            return item;
    return nullptr;
}

void TOrviFilterDefine::Assign(const TOrviFilterDefine *ASrc)
{
    Clear();
    if (!ASrc)
        return;
    for (const TOrviFilterDefineItem *item : *ASrc)
        Add(item->Clone());
}

void TOrviFilterDefine::ReadFromJson(const plat::JsonPtr &ADefineJo, const IOrviFindFieldByNameCaption *AFieldFinder)
{
    Clear();
    if (!OrviIsArray(ADefineJo))
        return;
    for (const plat::JsonPtr &element : ADefineJo->Elements()) {
        // The unique_ptr holds the item until it is fully read, so an exception while reading
        // frees it and the list never holds a half-read item.
        std::unique_ptr<TOrviFilterDefineItem> item =
            OrviFilterDefineP::NewItem(element->GetString(QStringLiteral("type")));
        item->ReadFromJson(element, AFieldFinder);
        Add(std::move(item));
    }
}

plat::JsonPtr TOrviFilterDefine::SaveToJson() const
{
    plat::JsonPtr result = plat::TJsonNode::Array();
    // A calendar whose field was freed, or an advanced query left without fields, is skipped and
    // so is gone after the next read.
    for (const TOrviFilterDefineItem *item : *this)
        if (!item->IsEmpty())
            result->Append(item->SaveToJson());
    return result;
}
