/*
 * Keeps the tree that maps a template's tables and fields to names in a form file, and converts it
 * to and from two JSON forms. Mappings are linked to their definitions by free notifications; when
 * a definition goes, Notification takes the listed mapping out of its list, which frees it. Both
 * readers clear an item, then resolve the members of its JSON object and recurse into details.
 * Fields are looked up in the item's own class, details in the template, so an item needs its
 * class definition before it is read.
 */
#include "OrviImportMapConfig.h"

#include "OrviBizClass.h"
#include "OrviPropDefine.h"

#include <algorithm>

namespace OrviImportMapConfigImpl {

// Does nothing for an item that is not in the list. The item is destroyed as the function returns,
// after its slot is gone, so a nested call cannot find it. AItem dangles from then on.
template <class TItems, class TItem>
void RemoveItem(TItems &AItems, const TItem *AItem)
{
    const auto found = std::find_if(AItems.begin(), AItems.end(), [AItem](const auto &AOwned) { return AOwned.get() == AItem; });
    if (found == AItems.end())
        return;
    // Taken out first: freeing the item may reach this list again.
    const std::unique_ptr<TItem> removed = std::move(*found);
    AItems.erase(found);
}

IOrviBizClass *BizClassOf(const TOrviImportMapConfigItem &AItem)
{
    return AItem.ClassDefine() ? AItem.ClassDefine()->BizClass() : nullptr;
}

// None for an item without a class definition, which leaves its fields unresolved.
TOrviField *FieldOf(const TOrviImportMapConfigItem &AItem, const QString &ACaption)
{
    const IOrviBizClass *bizClass = BizClassOf(AItem);
    return bizClass ? bizClass->FindBasePropDefineByCaption(ACaption) : nullptr;
}

TOrviObjectField *DetailClassOf(const IOrviBizTemplate &ATemplate, const QString &ACaption)
{
    const IOrviBizClass *detail = ATemplate.FindDetailTableByCaption(ACaption);
    return detail ? detail->GetBizClassPropDefine() : nullptr;
}

} // namespace OrviImportMapConfigImpl

using namespace OrviImportMapConfigImpl;

// Unlinks before linking, so that setting the same definition again still ends up linked.
void TOrviPropMapItem::SetMapedSrc(TOrviPropDefine *AValue)
{
    RemoveFreeNotification(FMapedSrc);
    FMapedSrc = AValue;
    FreeNotification(AValue);
}

void TOrviPropMapItem::Notification(TOrviComponent *AComponent, TOperation AOperation)
{
    if (AOperation != TOperation::opRemove || AComponent != FMapedSrc)
        return;
    FMapedSrc = nullptr;
    // Removing frees this item, so no member may be touched afterwards. A class map has no list
    // and stays, with its source cleared.
    if (FOwnerList)
        FOwnerList->Remove(this);
}

// The list owns the item. The returned pointer stays valid while the list grows, since only the
// owning pointers move.
TOrviPropMapItem *TOrviPropMapItemList::AddPropMapItem(TOrviPropDefine *AMapedSrc, const QString &ADestProp)
{
    auto item = std::make_unique<TOrviPropMapItem>();
    item->SetMapedSrc(AMapedSrc);
    item->DestProp = ADestProp;
    item->FOwnerList = this;
    FItems.push_back(std::move(item));
    return FItems.back().get();
}

void TOrviPropMapItemList::Remove(const TOrviPropMapItem *AItem)
{
    RemoveItem(FItems, AItem);
}

TOrviImportMapConfigItem *TOrviImportMapConfigItemList::AddMapConfigItem(TOrviObjectField *ABizClassField)
{
    auto item = std::make_unique<TOrviImportMapConfigItem>(&FOwner);
    item->SetClassDefine(ABizClassField);
    FItems.push_back(std::move(item));
    return FItems.back().get();
}

void TOrviImportMapConfigItemList::Remove(const TOrviImportMapConfigItem *AItem)
{
    RemoveItem(FItems, AItem);
}

TOrviImportMapConfigItem::TOrviImportMapConfigItem(TOrviImportMapConfigItem *AParent) : FParentMapConfigItem(AParent)
{
}

TOrviImportMapConfigItem::~TOrviImportMapConfigItem() = default;

TOrviObjectField *TOrviImportMapConfigItem::ClassDefine() const
{
    // Only SetClassDefine sets the class map's source.
    return static_cast<TOrviObjectField *>(FClassMap.MapedSrc());
}

void TOrviImportMapConfigItem::SetClassDefine(TOrviObjectField *AValue)
{
    // ClassDefine() reads the class map, so the old definition has to be unlinked before
    // SetMapedSrc replaces it. The class map and the item are linked separately: one clears the
    // source, the other leaves the parent's list.
    RemoveFreeNotification(ClassDefine());
    FClassMap.SetMapedSrc(AValue);
    FreeNotification(AValue);
}

TOrviImportMapConfigItem *TOrviImportMapConfigItem::FindMapConfigItem(const TOrviObjectField *AClassDefine)
{
    // A null argument finds the first item that has no class definition.
    if (ClassDefine() == AClassDefine)
        return this;
    for (int i = 0; i < FSubMapConfiList.Count(); ++i)
        if (TOrviImportMapConfigItem *found = FSubMapConfiList.At(i).FindMapConfigItem(AClassDefine))
            return found;
    return nullptr;
}

// The class map stays, its name in the file included.
void TOrviImportMapConfigItem::Clear()
{
    FPropMapList.Clear();
    FSubMapConfiList.Clear();
}

void TOrviImportMapConfigItem::Notification(TOrviComponent *, TOperation AOperation)
{
    // The class definition is the one component the item is linked with.
    if (AOperation == TOperation::opRemove && FParentMapConfigItem)
        FParentMapConfigItem->SubMapConfigList().Remove(this);
}

// JSON forms.

void TOrviImportMapJson::ReadSaveForm(TOrviImportMapConfigItem &AItem, const IOrviBizTemplate &ATemplate,
                                      const plat::JsonPtr &AMapJo)
{
    AItem.Clear();
    if (!AMapJo || !AMapJo->IsKind(plat::TJsonKind::Object))
        return;
    for (const auto &[name, value] : AMapJo->Members()) {
        // The order decides: a caption naming both a field and a detail table counts as the field.
        // With a field captioned Date, {"className": "orders", "Date": "d"} names the table
        // "orders" and maps that field to "d".
        if (name == u"className") {
            AItem.ClassMap().DestProp = value->AsString();
        } else if (TOrviField *field = FieldOf(AItem, name)) {
            AItem.PropMapList().AddPropMapItem(field, value->AsString());
        } else if (TOrviObjectField *detail = DetailClassOf(ATemplate, name)) {
            ReadSaveForm(*AItem.SubMapConfigList().AddMapConfigItem(detail), ATemplate, value);
        }
    }
}

plat::JsonPtr TOrviImportMapJson::SaveSaveForm(const TOrviImportMapConfigItem &AItem)
{
    plat::JsonPtr result = plat::TJsonNode::Object();
    result->SetString(QStringLiteral("className"), AItem.ClassMap().DestProp);
    for (int i = 0; i < AItem.PropMapList().Count(); ++i) {
        // The source is used without a null test, because a mapping whose definition is freed has
        // left the list.
        const TOrviPropMapItem &prop = AItem.PropMapList().At(i);
        result->SetString(prop.MapedSrc()->Caption(), prop.DestProp);
    }
    for (int i = 0; i < AItem.SubMapConfigList().Count(); ++i) {
        const TOrviImportMapConfigItem &sub = AItem.SubMapConfigList().At(i);
        result->Set(sub.ClassDefine()->Caption(), SaveSaveForm(sub));
    }
    return result;
}

void TOrviImportMapJson::ReadLoadForm(TOrviImportMapConfigItem &AItem, const IOrviBizTemplate &ATemplate,
                                      const plat::JsonPtr &AMapJo)
{
    AItem.Clear();
    if (!AMapJo || !AMapJo->IsKind(plat::TJsonKind::Object))
        return;
    for (const auto &[name, value] : AMapJo->Members()) {
        // Here the key is the name in the file and the value the caption, the reverse of the save
        // form. An object names its table by its own "className"; numbers, arrays and unknown
        // captions are left out.
        if (!value->IsKind(plat::TJsonKind::String)) {
            TOrviObjectField *detail =
                value->IsKind(plat::TJsonKind::Object)
                    ? DetailClassOf(ATemplate, value->GetString(QStringLiteral("className")))
                    : nullptr;
            if (!detail)
                continue;
            TOrviImportMapConfigItem &sub = *AItem.SubMapConfigList().AddMapConfigItem(detail);
            sub.ClassMap().DestProp = name;
            ReadLoadForm(sub, ATemplate, value);
        } else if (name != u"className") {
            if (TOrviField *field = FieldOf(AItem, value->AsString()))
                AItem.PropMapList().AddPropMapItem(field, name);
        }
    }
}

plat::JsonPtr TOrviImportMapJson::SaveLoadForm(const TOrviImportMapConfigItem &AItem)
{
    plat::JsonPtr result = plat::TJsonNode::Object();
    // The root stays in place when its table is freed, so its class definition may be null; the
    // caption written is then empty.
    result->SetString(QStringLiteral("className"), AItem.ClassDefine() ? AItem.ClassDefine()->Caption() : QString());
    for (int i = 0; i < AItem.PropMapList().Count(); ++i) {
        const TOrviPropMapItem &prop = AItem.PropMapList().At(i);
        result->SetString(prop.DestProp, prop.MapedSrc()->Caption());
    }
    for (int i = 0; i < AItem.SubMapConfigList().Count(); ++i) {
        const TOrviImportMapConfigItem &sub = AItem.SubMapConfigList().At(i);
        result->Set(sub.ClassMap().DestProp, SaveLoadForm(sub));
    }
    return result;
}
