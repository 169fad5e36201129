/*
 * Keeps cell styles for fields in two owning lists and converts them to and from JSON. One list is
 * keyed by field object and ties each item to its field's lifetime through Notify; the other is
 * keyed by field name and needs no such watch. Both readers empty the list first, then take
 * entries through the shared helpers ObjectsOf and StyleOf and add those whose field resolves.
 */
#include "OrviFieldCellStyleConfig.h"

#include "OrviBizClass.h"
#include "OrviCellStyleDefine.h"
#include "OrviException.h"
#include "OrviFormulaJson_p.h"
#include "OrviModelExceptions.h"
#include "OrviPropDefine.h"

#include <algorithm>

namespace fieldcellstyles {

// The item's "style", when it has one.
std::unique_ptr<TOrviCellStyleDefine> StyleOf(const plat::JsonPtr &AItem)
{
    // An empty object still counts as a style; a missing or non-object value gives null, which
    // makes both readers drop the entry.
    const plat::JsonPtr style = AItem->Get(QStringLiteral("style"));
    if (!IsFormulaJsonKind(style, plat::TJsonKind::Object))
        return nullptr;
    auto result = std::make_unique<TOrviCellStyleDefine>();
    result->ReadFromJson(style);
    return result;
}

// The objects of AList; none for anything but an array.
std::vector<plat::JsonPtr> ObjectsOf(const plat::JsonPtr &AList)
{
    std::vector<plat::JsonPtr> result;
    if (IsFormulaJsonKind(AList, plat::TJsonKind::Array))
        for (const plat::JsonPtr &item : AList->Elements())
            if (IsFormulaJsonKind(item, plat::TJsonKind::Object))
                result.push_back(item);
    return result;
}

} // namespace fieldcellstyles

TOrviFieldStyleItem::TOrviFieldStyleItem(IOrviBizClass *ATableMap, TOrviField *AField,
                                         std::unique_ptr<TOrviCellStyleDefine> AStyle)
    : FTableMap(ATableMap), FField(AField), FStyle(std::move(AStyle))
{
}

// Defined here, where TOrviCellStyleDefine is complete: the header only declares it, and a
// unique_ptr needs the full type to delete it.
TOrviFieldStyleItem::~TOrviFieldStyleItem() = default;

TOrviFieldCellStyleConfig::TOrviFieldCellStyleConfig() = default;

TOrviFieldCellStyleConfig::~TOrviFieldCellStyleConfig() = default;

TOrviFieldStyleItem &TOrviFieldCellStyleConfig::Add(IOrviBizClass *ATableMap, TOrviField *AField,
                                                    std::unique_ptr<TOrviCellStyleDefine> AStyle)
{
    // The one-style-per-field rule is checked here, before the item is built; Notify does not
    // repeat it. On the error AStyle is freed with the call.
    if (Find(AField))
        RaiseOrviErrorFmt(QStringLiteral("表[%1]的数据项[%2]已经存在，请检查!"), ATableMap->GetCaption(),
                          AField->Caption());
    return *Add(std::make_unique<TOrviFieldStyleItem>(ATableMap, AField, std::move(AStyle)));
}

TOrviFieldStyleItem *TOrviFieldCellStyleConfig::Find(const TOrviField *AField) const
{
    const auto found = std::find_if(begin(), end(), [AField](const TOrviFieldStyleItem *AItem) { return AItem->Field() == AField; });
    return found == end() ? nullptr : *found;
}

// Hooks the observer to list changes, so that the Add overloads need no code of their own for it.
void TOrviFieldCellStyleConfig::Notify(TOrviFieldStyleItem *AItem, TOrviListNotification AAction)
{
    if (AAction == TOrviListNotification::lnAdded) {
        // The observer goes with its item from inside its own notice;
        // nothing touches it after the notice.
        AItem->FFieldObserver = TOrviComponentDeleteObserver::BuildObserver(
            AItem->Field(), [this, AItem](TOrviComponent *) { Remove(AItem); });
    } else if (AAction == TOrviListNotification::lnExtracted) {
        // An extracted item lives on outside the list. Its observer captured this list and would
        // still call Remove on it when the field is freed, so it has to go now.
        AItem->FFieldObserver.reset();
    }
}

// For example, a list of a resolvable entry with a style, the number 5 and an entry without a
// style yields one item: ObjectsOf skips the number and the null style drops the last. Two entries
// that resolve to the same field raise the error of Add.
void TOrviFieldCellStyleConfig::ReadFromJson(const plat::JsonPtr &AList, const IOrviBizTemplate *ATemplate)
{
    Clear();
    for (const plat::JsonPtr &item : fieldcellstyles::ObjectsOf(AList)) {
        IOrviBizClass *table = nullptr;
        TOrviField *field = nullptr;
        std::unique_ptr<TOrviCellStyleDefine> style = fieldcellstyles::StyleOf(item);
        // The order matters: ATemplate is tested before it is used, and table and field are set by
        // the lookup that comes last.
        if (ATemplate && style &&
            ATemplate->FindBasePropDefineByPath(item->GetString(QStringLiteral("field")), table, field))
            Add(table, field, std::move(style));
    }
}

plat::JsonPtr TOrviFieldCellStyleConfig::SaveToJson(const IOrviBizTemplate *ATemplate) const
{
    plat::JsonPtr result = plat::TJsonNode::Array();
    for (const TOrviFieldStyleItem *item : *this) {
        plat::JsonPtr itemJo = plat::TJsonNode::Object();
        // Without a template the path is written empty, so the entry no longer tells which field
        // it belongs to.
        itemJo->SetString(QStringLiteral("field"), ATemplate ? ATemplate->GetBasePropPath(item->Field()) : QString());
        itemJo->Set(QStringLiteral("style"), item->Style().SaveToJson());
        result->Append(itemJo);
    }
    return result;
}

TOrviGridCellStyleConfig::TOrviGridCellStyleConfig() = default;

TOrviGridCellStyleConfig::~TOrviGridCellStyleConfig() = default;

TOrviGridCellStyleItem &TOrviGridCellStyleConfig::Add(const QString &AFieldName,
                                                      std::unique_ptr<TOrviCellStyleDefine> AStyle)
{
    // The item is an aggregate, so it is built with braces and then moved into the new object.
    return *Add(std::make_unique<TOrviGridCellStyleItem>(TOrviGridCellStyleItem{AFieldName, std::move(AStyle)}));
}

// Add does not reject a repeated name. With two items of one name this returns the earlier, while
// SaveToJson writes both.
TOrviGridCellStyleItem *TOrviGridCellStyleConfig::Find(const QString &AFieldName) const
{
    const auto found = std::find_if(begin(), end(), [&AFieldName](const TOrviGridCellStyleItem *AItem) {
        return AItem->FieldName == AFieldName;
    });
    return found == end() ? nullptr : *found;
}

void TOrviGridCellStyleConfig::ReadFromJson(const plat::JsonPtr &AList, const IOrviBizClass *ATable)
{
    // Comes before the table check, so a call without a table still empties the list.
    Clear();
    if (!ATable)
        return;
    for (const plat::JsonPtr &item : fieldcellstyles::ObjectsOf(AList)) {
        const QString name = item->GetString(QStringLiteral("fieldName"));
        std::unique_ptr<TOrviCellStyleDefine> style = fieldcellstyles::StyleOf(item);
        // Names are checked against the table here; Add itself takes any name.
        if (style && ATable->FindBasePropDefineByName(name))
            Add(name, std::move(style));
    }
}

plat::JsonPtr TOrviGridCellStyleConfig::SaveToJson() const
{
    plat::JsonPtr result = plat::TJsonNode::Array();
    for (const TOrviGridCellStyleItem *item : *this) {
        plat::JsonPtr itemJo = plat::TJsonNode::Object();
        itemJo->SetString(QStringLiteral("fieldName"), item->FieldName);
        itemJo->Set(QStringLiteral("style"), item->Style->SaveToJson());
        result->Append(itemJo);
    }
    return result;
}
