/*
 * Stores registered events, property trees and default entries and finds them again. Events and
 * properties sit in vectors of unique_ptr in the order they were added; look-ups by name go from
 * the back, and adding under a taken name returns the entry already there. Creation is left to
 * virtual methods, whose null result means that nothing is added. For values and display texts a
 * property picks an editor and hands itself to the static Ex operations of TOrviClassPtyEditor.
 * Deleting a property frees its whole subtree, so pointers into it must be dropped first.
 */
#include "OrviPtysRegister.h"

#include <algorithm>

namespace OrviPtysRegisterImpl {

// The newest entry of a list whose name is AName.
template <class T, class TName>
T *FindNewest(const std::vector<std::unique_ptr<T>> &AList, TName AName)
{
    const auto found = std::find_if(AList.rbegin(), AList.rend(), [&](const auto &AEntry) { return AName(*AEntry); });
    return found == AList.rend() ? nullptr : found->get();
}

// An index below zero or past the end gives null; the sign is tested before the cast to an
// unsigned size.
template <class T>
T *At(const std::vector<std::unique_ptr<T>> &AList, int AIndex)
{
    return AIndex >= 0 && AIndex < int(AList.size()) ? AList[std::size_t(AIndex)].get() : nullptr;
}

// Matches by address, so a null AEntry, as a failed look-up gives, erases nothing.
template <class T>
void EraseNewest(std::vector<std::unique_ptr<T>> &AList, const T *AEntry)
{
    const auto found = std::find_if(AList.rbegin(), AList.rend(), [&](const auto &AItem) { return AItem.get() == AEntry; });
    // A reverse iterator's base() lies one element further on. In a, b, c with b found,
    // found.base() is c, so the iterator is advanced once to make base() land on b.
    if (found != AList.rend())
        AList.erase(std::next(found).base());
}

// A default entry's name: the text before the first ":", empty without one.
QString EntryName(const QString &AEntry)
{
    const qsizetype colon = AEntry.indexOf(u':');
    return colon < 0 ? QString() : AEntry.left(colon);
}

// Splits at the first colon: Size:10:20 has the name Size and the value 10:20.
QString EntryValue(const QString &AEntry)
{
    const qsizetype colon = AEntry.indexOf(u':');
    return colon < 0 ? QString() : AEntry.mid(colon + 1);
}

// Entries without a colon have no name and are skipped, even for an empty AName. Unlike
// FindNewest, this takes the first match.
int IndexOfName(const QStringList &AEntries, const QString &AName)
{
    for (int i = 0; i < AEntries.size(); ++i)
        if (AEntries[i].indexOf(u':') >= 0 && EntryName(AEntries[i]).compare(AName, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

TOrviClassPtyEditor *RegisteredEditor(int AType)
{
    return TOrviPtyEditorsRegister::EditorsManager()->FindEditor(AType);
}

} // namespace OrviPtysRegisterImpl

using namespace OrviPtysRegisterImpl;

// Compares records by address, so a class must have a single record. A class counts as inheriting
// from itself, and a null AClass gives false.
bool TOrviClassRecord::InheritsFrom(const TOrviClassRecord *AClass) const
{
    for (const TOrviClassRecord *record = this; record; record = record->Base)
        if (record == AClass)
            return true;
    return false;
}

// ---- events and properties

TOrviClassEvent::TOrviClassEvent(const QString &AEventName, const QString &ADescribe)
    : FEventName(AEventName), FEventDescribe(ADescribe) {}

// AOwner is a plain pointer back to the parent, which owns this property in its list; null marks a
// top-level property.
TOrviClassPty::TOrviClassPty(const QString &AName, const QString &ADescribe, int AType, bool AOnlyRead,
                             TOrviClassPty *AOwner)
    : FOwner(AOwner), FName(AName), FDescribe(ADescribe), FOnlyRead(AOnlyRead), FType(AType) {}

TOrviClassPty *TOrviClassPty::SubProperty(int AIndex) const
{
    return At(FPropertys, AIndex);
}

TOrviClassPty *TOrviClassPty::FindSubProperty(const QString &AName) const
{
    return FindNewest(FPropertys, [&](const TOrviClassPty &AProperty) { return AProperty.FName == AName; });
}

TOrviClassPty *TOrviClassPty::FindSubPropertyByCaption(const QString &ACaption) const
{
    return FindNewest(FPropertys, [&](const TOrviClassPty &AProperty) { return AProperty.FDescribe == ACaption; });
}

// Counts the levels below this property but not the property itself: two sub-properties, one of
// them with three of its own, give 2 + 3 = 5.
int TOrviClassPty::GetAllSubPropertyCount() const
{
    int count = SubPropertyCount();
    for (const auto &sub : FPropertys)
        count += sub->GetAllSubPropertyCount();
    return count;
}

// The fallback goes one level up; the types of more distant owners are not tried.
TOrviClassPtyEditor *TOrviClassPty::DefaultEditor() const
{
    if (TOrviClassPtyEditor *editor = RegisteredEditor(FType))
        return editor;
    return FOwner ? RegisteredEditor(FOwner->FType) : nullptr;
}

IClassPtyEditor *TOrviClassPty::Editor()
{
    return DefaultEditor();
}

TOrviVariant TOrviClassPty::GetValue(IPropertySupport *AInstance)
{
    TOrviClassPtyEditor *editor = DefaultEditor();
    return editor ? TOrviClassPtyEditor::GetValueEx(editor, this, AInstance) : TOrviVariant();
}

QString TOrviClassPty::GetDisplay(IPropertySupport *AInstance)
{
    TOrviClassPtyEditor *editor = DefaultEditor();
    return editor ? TOrviClassPtyEditor::DisplayEx(editor, this, AInstance) : QString();
}

// Asks the own type first and the owner's second, as in DefaultEditor. False is returned for a
// top-level property whose type has no editor.
bool TOrviClassPty::SetValue(IPropertySupport *AInstance, const TOrviVariant &AValue)
{
    if (TOrviClassPtyEditor *editor = RegisteredEditor(FType)) {
        TOrviClassPtyEditor::SetValueEx(editor, this, AValue, AInstance);
        return true;
    }
    if (!FOwner)
        return false;
    if (TOrviClassPtyEditor *editor = RegisteredEditor(FOwner->FType))
        TOrviClassPtyEditor::SetValueEx(editor, this, AValue, AInstance);
    return true;
}

// FOwner is the new property's grandparent. Under a type 5 property, a type 7 one refuses a
// sub-property of type 5 but accepts another of type 7.
std::unique_ptr<TOrviClassPty> TOrviClassPty::CreateSubProperty(const QString &AName, const QString &ADescribe,
                                                                bool AOnlyRead, int AType)
{
    // A sub-property never repeats the type of its grandparent.
    if (AName.isEmpty() || (FOwner && FOwner->FType == AType))
        return nullptr;
    return std::make_unique<TOrviClassPty>(AName, ADescribe.isEmpty() ? AName : ADescribe, AType, AOnlyRead, this);
}

// An existing sub-property is returned as it is; the caption, type and flag passed in are then
// ignored.
TOrviClassPty *TOrviClassPty::AddSubProperty(const QString &AName, const QString &ADescribe, int AType, bool AOnlyRead)
{
    if (TOrviClassPty *existing = FindSubProperty(AName))
        return existing;
    // A read-only property makes its new sub-properties read-only. The flag and the type change
    // places between the two signatures; int and bool convert silently, so a mixed-up call would
    // still compile.
    std::unique_ptr<TOrviClassPty> sub = CreateSubProperty(AName, ADescribe, AOnlyRead || FOnlyRead, AType);
    if (!sub)
        return nullptr;
    // The vector may move its pointers when it grows, but the properties themselves stay put, so
    // pointers handed out earlier remain valid.
    FPropertys.push_back(std::move(sub));
    return FPropertys.back().get();
}

IClassPtyRegister *TOrviClassPty::AddProperty(const QString &AName, const QString &ADescribe, int AType, bool AOnlyRead)
{
    return AddSubProperty(AName, ADescribe, AType, AOnlyRead);
}

// Visits direct sub-properties only. AProc must not add or remove any of them, as that would
// invalidate the running loop.
void TOrviClassPty::EnumPropertys(const TOrviEnumPropertyExProc &AProc)
{
    if (AProc)
        for (const auto &sub : FPropertys)
            AProc(sub.get());
}

void TOrviClassPty::DelProperty(const QString &AName)
{
    EraseNewest(FPropertys, FindSubProperty(AName));
}

void TOrviClassPty::ClearSubProperty()
{
    FPropertys.clear();
}

QString TOrviClassPty::GetDefault(int AIndex)
{
    return AIndex >= 0 && AIndex < FDefaults.size() ? FDefaults[AIndex] : QString();
}

QString TOrviClassPty::GetDefaultName(int AIndex)
{
    return EntryName(GetDefault(AIndex));
}

QString TOrviClassPty::GetDefaultValue(const QString &AName)
{
    const int index = IndexOfName(FDefaults, AName);
    return index < 0 ? QString() : EntryValue(FDefaults[index]);
}

// A missing name and a value that is no integer both give -1: with Left:0 and Auto:x, Left gives 0
// and Auto gives -1. A stored -1 looks the same.
int TOrviClassPty::GetDefaultValueAsInt(const QString &AName)
{
    bool ok = false;
    const int value = GetDefaultValue(AName).toInt(&ok);
    return ok ? value : -1;
}

int TOrviClassPty::IndexOfDefault(const QString &AItem)
{
    for (int i = 0; i < FDefaults.size(); ++i)
        if (FDefaults[i].compare(AItem, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

int TOrviClassPty::IndexOfDefaultName(const QString &AName)
{
    return IndexOfName(FDefaults, AName);
}

// Searches from the end and compares the value with case: with Yes:1 and On:1, the value 1 gives
// On.
QString TOrviClassPty::DefaultValueToName(const QString &AValue)
{
    for (auto entry = FDefaults.crbegin(); entry != FDefaults.crend(); ++entry)
        if (entry->indexOf(u':') >= 0 && EntryValue(*entry) == AValue)
            return EntryName(*entry);
    return QString();
}

// A name already present keeps its old value, so it has to be deleted before it can be given
// another.
void TOrviClassPty::AddDefault(const QString &AName, const QString &AValue)
{
    if (IndexOfName(FDefaults, AName) < 0)
        FDefaults.append(AName + u':' + AValue);
}

// Whole entries are compared, so Red:1 and Red:2 can both be added; look-ups by name then find the
// first.
void TOrviClassPty::AddDefaultItem(const QString &AItem)
{
    if (IndexOfDefault(AItem) < 0)
        FDefaults.append(AItem);
}

void TOrviClassPty::AddDefaultItems(const QStringList &AItems)
{
    for (const QString &item : AItems)
        AddDefaultItem(item);
}

void TOrviClassPty::DelDefaultItem(const QString &AItem)
{
    const int index = IndexOfDefault(AItem);
    if (index >= 0)
        FDefaults.removeAt(index);
}

// Removes the first match; a later entry of the same name then comes into effect.
void TOrviClassPty::DelDefaultName(const QString &AName)
{
    const int index = IndexOfName(FDefaults, AName);
    if (index >= 0)
        FDefaults.removeAt(index);
}

// ---- class infos

TOrviClassInfo::TOrviClassInfo(const TOrviClassRecord *AClass, const QString &AName, const QString &ADescribe,
                               const QString &AGroup)
    : FClass(AClass), FClassName(AName), FClassDescribe(ADescribe), FGroup(AGroup) {}

// Adds the nested properties to the top-level ones: three properties, one of them with two
// sub-properties, give 5.
int TOrviClassInfo::PropertyTotalCount() const
{
    int count = PropertyCount();
    for (const auto &property : FPropertys)
        count += property->GetAllSubPropertyCount();
    return count;
}

TOrviClassEvent *TOrviClassInfo::Event(int AIndex) const
{
    return At(FEvents, AIndex);
}

TOrviClassPty *TOrviClassInfo::Property(int AIndex) const
{
    return At(FPropertys, AIndex);
}

TOrviClassEvent *TOrviClassInfo::FindEventObj(const QString &AName) const
{
    return FindNewest(FEvents, [&](const TOrviClassEvent &AEvent) { return AEvent.EventName() == AName; });
}

TOrviClassPty *TOrviClassInfo::FindPropertyObj(const QString &AName) const
{
    return FindNewest(FPropertys, [&](const TOrviClassPty &AProperty) { return AProperty.PropertyName() == AName; });
}

std::unique_ptr<TOrviClassEvent> TOrviClassInfo::CreateEvent(const QString &AName, const QString &ADescribe)
{
    return AName.isEmpty() ? nullptr
                           : std::make_unique<TOrviClassEvent>(AName, ADescribe.isEmpty() ? AName : ADescribe);
}

// The null owner makes the property a top-level one, so the grandparent test of CreateSubProperty
// has no counterpart here.
std::unique_ptr<TOrviClassPty> TOrviClassInfo::CreateProperty(const QString &AName, const QString &ADescribe,
                                                              bool AOnlyRead, int AType)
{
    return AName.isEmpty() ? nullptr
                           : std::make_unique<TOrviClassPty>(AName, ADescribe.isEmpty() ? AName : ADescribe, AType,
                                                             AOnlyRead, nullptr);
}

TOrviClassEvent *TOrviClassInfo::AddEventObj(const QString &AName, const QString &ADescribe)
{
    if (TOrviClassEvent *existing = FindEventObj(AName))
        return existing;
    std::unique_ptr<TOrviClassEvent> event = CreateEvent(AName, ADescribe);
    if (!event)
        return nullptr;
    FEvents.push_back(std::move(event));
    return FEvents.back().get();
}

TOrviClassPty *TOrviClassInfo::AddPropertyObj(const QString &AName, const QString &ADescribe, int AType,
                                              bool AOnlyRead)
{
    if (TOrviClassPty *existing = FindPropertyObj(AName))
        return existing;
    std::unique_ptr<TOrviClassPty> property = CreateProperty(AName, ADescribe, AOnlyRead, AType);
    if (!property)
        return nullptr;
    FPropertys.push_back(std::move(property));
    return FPropertys.back().get();
}

IClassEventRegister *TOrviClassInfo::AddEvent(const QString &AName, const QString &ADescribe)
{
    return AddEventObj(AName, ADescribe);
}

IClassPtyRegister *TOrviClassInfo::AddProperty(const QString &AName, const QString &ADescribe, int AType,
                                               bool AOnlyRead)
{
    return AddPropertyObj(AName, ADescribe, AType, AOnlyRead);
}

// An index out of range becomes null and erases nothing. Later events move down by one, so a loop
// that deletes by index should run from the end.
void TOrviClassInfo::DelEvent(int AIndex)
{
    EraseNewest(FEvents, Event(AIndex));
}

void TOrviClassInfo::DelProperty(int AIndex)
{
    EraseNewest(FPropertys, Property(AIndex));
}

void TOrviClassInfo::DelEvent(const QString &AName)
{
    EraseNewest(FEvents, FindEventObj(AName));
}

void TOrviClassInfo::DelProperty(const QString &AName)
{
    EraseNewest(FPropertys, FindPropertyObj(AName));
}

// The loop runs over the live list, so AProc must not add or delete events; an empty AProc is
// skipped.
void TOrviClassInfo::EnumEvents(const TOrviEnumEventProc &AProc)
{
    if (AProc)
        for (const auto &event : FEvents)
            AProc(this, event.get());
}

void TOrviClassInfo::EnumPropertys(const TOrviEnumPropertyProc &AProc)
{
    if (AProc)
        for (const auto &property : FPropertys)
            AProc(this, property.get());
}

void TOrviClassInfo::EnumEventsEx(const TOrviEnumEventExProc &AProc)
{
    if (AProc)
        for (const auto &event : FEvents)
            AProc(this, event.get());
}

// Passes the top-level properties without their class info; a caller that wants nested ones calls
// EnumPropertys on the property it receives.
void TOrviClassInfo::EnumPropertysEx(const TOrviEnumPropertyExProc &AProc)
{
    if (AProc)
        for (const auto &property : FPropertys)
            AProc(property.get());
}
