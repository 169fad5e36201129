#include "KypNameValueList.h"

#include "KypException.h"

TKypNameValueItem &TKypNameValueItemManager::AddItem(const QString &AName, const QString &AValue)
{
    return FItems.emplace_back(TKypNameValueItem{AName, AValue});
}

TKypNameValueItem &TKypNameValueItemManager::SetItem(const QString &AName, const QString &AValue)
{
    for (TKypNameValueItem &item : FItems) {
        if (item.Name == AName) {
            item.Value = AValue;
            return item;
        }
    }
    return AddItem(AName, AValue);
}

const TKypNameValueItem *TKypNameValueItemManager::FindItem(const QString &AName) const
{
    for (const TKypNameValueItem &item : FItems) {
        if (item.Name == AName)
            return &item;
    }
    return nullptr;
}

QString TKypNameValueItemManager::GetValue(const QString &AName, bool IsRaiseError) const
{
    if (const TKypNameValueItem *item = FindItem(AName))
        return item->Value;
    if (IsRaiseError)
        RaiseKypErrorFmt(QStringLiteral("参数[%1]不存在!"), AName);
    return QString();
}

void TKypNameValueItemManager::Assign(const TKypNameValueItemManager &ASrc)
{
    if (&ASrc != this)
        FItems = ASrc.FItems;
}

plat::JsonPtr TKypNameValueItemManager::SaveToJson() const
{
    plat::JsonPtr json = plat::TJsonNode::Array();
    for (const TKypNameValueItem &item : FItems) {
        plat::JsonPtr element = plat::TJsonNode::Object();
        element->SetString(QStringLiteral("name"), item.Name);
        element->SetString(QStringLiteral("value"), item.Value);
        json->Append(element);
    }
    return json;
}

QString TKypNameValueItemManager::SaveToJsonStr() const
{
    return FItems.empty() ? QString() : SaveToJson()->AsJson(plat::TJsonForm::Escaped);
}

void TKypNameValueItemManager::ReadFromJson(const plat::JsonPtr &ANameValueListJo)
{
    Clear();
    if (!ANameValueListJo)
        return;
    for (const plat::JsonPtr &element : ANameValueListJo->Elements()) {
        if (!element->Contains(QStringLiteral("name")))
            RaiseKypErrorFmt(QStringLiteral("数据格式不正确,请联系开发人员检查! 内容:%1"),
                             element->AsJson(plat::TJsonForm::Escaped));
        AddItem(element->GetString(QStringLiteral("name")), element->GetString(QStringLiteral("value")));
    }
}
