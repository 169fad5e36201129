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

TOrviFieldStyleItem::~TOrviFieldStyleItem() = default;

TOrviFieldCellStyleConfig::TOrviFieldCellStyleConfig() = default;

TOrviFieldCellStyleConfig::~TOrviFieldCellStyleConfig() = default;

TOrviFieldStyleItem &TOrviFieldCellStyleConfig::Add(IOrviBizClass *ATableMap, TOrviField *AField,
                                                    std::unique_ptr<TOrviCellStyleDefine> AStyle)
{
    if (Find(AField))
        RaiseOrviErrorFmt(QStringLiteral("表[%1]的数据项[%2]已经存在，请检查!"), ATableMap->GetCaption(),
                          AField->Caption());
    auto item = std::make_unique<TOrviFieldStyleItem>(ATableMap, AField, std::move(AStyle));
    TOrviFieldStyleItem *added = item.get();
    // The observer goes with its item from inside its own notice; nothing
    // touches it after the notice.
    item->FFieldObserver =
        TOrviComponentDeleteObserver::BuildObserver(AField, [this, added](TOrviComponent *) { Remove(added); });
    FList.push_back(std::move(item));
    return *added;
}

TOrviFieldStyleItem *TOrviFieldCellStyleConfig::Find(const TOrviField *AField) const
{
    const auto found = std::find_if(FList.begin(), FList.end(), [AField](const auto &AItem) { return AItem->Field() == AField; });
    return found == FList.end() ? nullptr : found->get();
}

void TOrviFieldCellStyleConfig::Remove(const TOrviFieldStyleItem *AItem)
{
    const auto found = std::find_if(FList.rbegin(), FList.rend(), [AItem](const auto &AEntry) { return AEntry.get() == AItem; });
    if (found != FList.rend())
        FList.erase(std::next(found).base());
}

void TOrviFieldCellStyleConfig::ReadFromJson(const plat::JsonPtr &AList, const IOrviBizTemplate *ATemplate)
{
    Clear();
    for (const plat::JsonPtr &item : fieldcellstyles::ObjectsOf(AList)) {
        IOrviBizClass *table = nullptr;
        TOrviField *field = nullptr;
        std::unique_ptr<TOrviCellStyleDefine> style = fieldcellstyles::StyleOf(item);
        if (ATemplate && style &&
            ATemplate->FindBasePropDefineByPath(item->GetString(QStringLiteral("field")), table, field))
            Add(table, field, std::move(style));
    }
}

plat::JsonPtr TOrviFieldCellStyleConfig::SaveToJson(const IOrviBizTemplate *ATemplate) const
{
    plat::JsonPtr result = plat::TJsonNode::Array();
    for (const auto &item : FList) {
        plat::JsonPtr itemJo = plat::TJsonNode::Object();
        itemJo->SetString(QStringLiteral("field"), ATemplate ? ATemplate->GetBasePropPath(item->Field()) : QString());
        itemJo->Set(QStringLiteral("style"), item->Style().SaveToJson());
        result->Append(itemJo);
    }
    return result;
}

TOrviGridCellStyleConfig::TOrviGridCellStyleConfig() = default;

TOrviGridCellStyleConfig::~TOrviGridCellStyleConfig() = default;

void TOrviGridCellStyleConfig::ReadFromJson(const plat::JsonPtr &AList, const IOrviBizClass *ATable)
{
    FItems.clear();
    if (!ATable)
        return;
    for (const plat::JsonPtr &item : fieldcellstyles::ObjectsOf(AList)) {
        const QString name = item->GetString(QStringLiteral("fieldName"));
        std::unique_ptr<TOrviCellStyleDefine> style = fieldcellstyles::StyleOf(item);
        if (style && ATable->FindBasePropDefineByName(name))
            FItems.push_back({name, std::move(style)});
    }
}

plat::JsonPtr TOrviGridCellStyleConfig::SaveToJson() const
{
    plat::JsonPtr result = plat::TJsonNode::Array();
    for (const TOrviGridCellStyleItem &item : FItems) {
        plat::JsonPtr itemJo = plat::TJsonNode::Object();
        itemJo->SetString(QStringLiteral("fieldName"), item.FieldName);
        itemJo->Set(QStringLiteral("style"), item.Style->SaveToJson());
        result->Append(itemJo);
    }
    return result;
}
