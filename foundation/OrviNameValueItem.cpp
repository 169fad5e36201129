#include "OrviNameValueItem.h"

#include "OrviException.h"

#include <algorithm>

using plat::JsonPtr;
using plat::TJsonNode;

TOrviNameValueItemManager::TOrviNameValueItemManager()
    : FNamePropSaveName(QStringLiteral("name")), FValuePropValueName(QStringLiteral("value"))
{
}

TOrviNameValueItemManager::~TOrviNameValueItemManager() = default;

TOrviNameValueItem &TOrviNameValueItemManager::AddItem(const QString &AName, const QString &AValue)
{
    return *FItems.emplace_back(std::make_unique<TOrviNameValueItem>(AName, AValue));
}

TOrviNameValueItem *TOrviNameValueItemManager::FindItem(const QString &AName) const
{
    const int index = IndexOf(AName);
    return index < 0 ? nullptr : FItems[index].get();
}

int TOrviNameValueItemManager::IndexOf(const QString &AName) const
{
    const auto found = std::find_if(FItems.begin(), FItems.end(), [&](const auto &AItem) { return AItem->Name == AName; });
    return found == FItems.end() ? -1 : int(found - FItems.begin());
}

QString TOrviNameValueItemManager::GetValue(const QString &AName, TOrviRaiseIfMissing ARaise) const
{
    if (const TOrviNameValueItem *item = FindItem(AName))
        return item->Value;
    if (ARaise == TOrviRaiseIfMissing::Yes)
        RaiseOrviErrorFmt(QStringLiteral("参数[%1]不存在!"), AName);
    return {};
}

void TOrviNameValueItemManager::Remove(const TOrviNameValueItem &AItem)
{
    std::erase_if(FItems, [&AItem](const std::unique_ptr<TOrviNameValueItem> &AEntry) { return AEntry.get() == &AItem; });
}

void TOrviNameValueItemManager::SetItem(const QString &AName, const QString &AValue)
{
    if (TOrviNameValueItem *item = FindItem(AName))
        item->Value = AValue;
    else
        AddItem(AName, AValue);
}

void TOrviNameValueItemManager::Assign(const TOrviNameValueItemManager &ASrc)
{
    if (&ASrc == this)
        return;
    Clear();
    for (const auto &item : ASrc.FItems)
        AddItem(item->Name, item->Value);
}

void TOrviNameValueItemManager::SetSavePropName(const QString &ANamePropName, const QString &AValuePropName)
{
    FNamePropSaveName = ANamePropName;
    FValuePropValueName = AValuePropName;
}

JsonPtr TOrviNameValueItemManager::SaveToJson() const
{
    JsonPtr result = TJsonNode::Array();
    for (const auto &item : FItems) {
        JsonPtr pair = TJsonNode::Object();
        pair->SetString(FNamePropSaveName, item->Name);
        pair->SetString(FValuePropValueName, item->Value);
        result->Append(pair);
    }
    return result;
}

QString TOrviNameValueItemManager::SaveToJsonStr() const
{
    return FItems.empty() ? QString() : SaveToJson()->AsJson(plat::TJsonForm::Compact);
}

void TOrviNameValueItemManager::ReadFromJson(const JsonPtr &ANameValueListJo)
{
    Clear();
    if (!ANameValueListJo)
        return;
    for (const JsonPtr &element : ANameValueListJo->Elements()) {
        if (!element->Contains(FNamePropSaveName))
            RaiseOrviErrorFmt(QStringLiteral("数据格式不正确,请联系开发人员检查! 内容:%1"),
                              element->AsJson(plat::TJsonForm::Indented));
        AddItem(element->GetString(FNamePropSaveName), element->GetString(FValuePropValueName));
    }
}
