/*
 * Moves a drop list's definition between its objects and JSON. TOrviDropListDataSpecDefine writes
 * the common keys through WriteFormKeys, then its own, and leaves the values to one of two parts:
 * the fixed key/value list or the table definition. IsDataFromTable decides which part is saved
 * and "valueFrom" which part is read, so the JSON carries just the part in use. Reading must set
 * IsDataFromTable before it picks the key that holds the values.
 */
#include "OrviDropListDataSpecDefine.h"

#include "OrviFieldParam.h"

#include <algorithm>

namespace OrviDataSpecDefine {

// The list takes ownership of the item; the returned pointer is valid only as long as the item
// stays in the list.
TOrviKeyValueItem *TOrviKeyValueManager::AddItem(const QString &AKey, const QString &AValue)
{
    TOrviKeyValueItem *item = Add(std::make_unique<TOrviKeyValueItem>());
    item->Key = AKey;
    item->Value = AValue;
    return item;
}

// Writes two parallel arrays: position i of "keyList" belongs to position i of "valueList", so
// both must grow in the same pass.
plat::JsonPtr TOrviKeyValueManager::SaveToJson() const
{
    plat::JsonPtr keys = plat::TJsonNode::Array();
    plat::JsonPtr values = plat::TJsonNode::Array();
    for (const TOrviKeyValueItem *item : *this) {
        keys->Append(plat::TJsonNode::String(item->Key));
        values->Append(plat::TJsonNode::String(item->Value));
    }
    plat::JsonPtr result = plat::TJsonNode::Object();
    result->Set(QStringLiteral("keyList"), keys);
    result->Set(QStringLiteral("valueList"), values);
    return result;
}

// Replaces the whole list. It is emptied first, so null JSON or a missing array leaves no items.
void TOrviKeyValueManager::ReadFromJson(const plat::JsonPtr &AJson)
{
    Clear();
    if (!AJson)
        return;
    const plat::JsonPtr keys = AJson->Get(QStringLiteral("keyList"));
    const plat::JsonPtr values = AJson->Get(QStringLiteral("valueList"));
    if (!keys || !values)
        return;
    // The shorter array sets the count: three keys with two values give two items, and the third
    // key is dropped.
    const int count = std::min(keys->Count(), values->Count());
    for (int i = 0; i < count; ++i)
        AddItem(keys->At(i)->AsString(), values->At(i)->AsString());
}

} // namespace OrviDataSpecDefine

TOrviDropListTableValueDefine::TOrviDropListTableValueDefine()
    : FFieldParamManager(std::make_unique<TOrviFieldParamManager>())
{
}

TOrviDropListTableValueDefine::~TOrviDropListTableValueDefine() = default;

plat::JsonPtr TOrviDropListTableValueDefine::SaveToJson() const
{
    plat::JsonPtr result = plat::TJsonNode::Object();
    result->SetString(QStringLiteral("tableName"), TablePath);
    result->SetString(QStringLiteral("valueField"), ValueField);
    result->SetString(QStringLiteral("sortField"), SortFiled);
    result->SetInteger(QStringLiteral("sortType"), SortType);
    // The filter puts its keys straight into this object, beside "tableName" and the others, so
    // the key names must not clash.
    FFilter.SaveToJson(result);
    result->Set(QStringLiteral("paramList"), FFieldParamManager->SaveToJson());
    return result;
}

// AJson must not be null; TOrviDropListDataSpecDefine::ReadFromJson checks that before calling.
void TOrviDropListTableValueDefine::ReadFromJson(const plat::JsonPtr &AJson)
{
    TablePath = AJson->GetString(QStringLiteral("tableName"));
    ValueField = AJson->GetString(QStringLiteral("valueField"));
    SortFiled = AJson->GetString(QStringLiteral("sortField"));
    SortType = OrviFieldSortTypeOf(AJson->GetInteger(QStringLiteral("sortType")));
    FFilter.ReadFromJson(AJson);
    if (AJson->Contains(QStringLiteral("paramList")))
        FFieldParamManager->ReadFromJson(AJson->Get(QStringLiteral("paramList")));
}

TOrviDropListDataSpecDefine::TOrviDropListDataSpecDefine() = default;

TOrviDropListDataSpecDefine::~TOrviDropListDataSpecDefine() = default;

plat::JsonPtr TOrviDropListDataSpecDefine::SaveToJson() const
{
    plat::JsonPtr result = plat::TJsonNode::Object();
    WriteFormKeys(result);
    result->SetBoolean(QStringLiteral("isAllowInput"), IsAllowInput);
    result->SetInteger(QStringLiteral("dropDownCount"), DropDownCount);
    result->SetBoolean(QStringLiteral("isProtected"), IsProtected);
    result->SetInteger(QStringLiteral("valueFrom"), IsDataFromTable ? 1 : 0);
    if (IsDataFromTable)
        result->Set(QStringLiteral("tableValueList"), FTableValueDefine.SaveToJson());
    else
        result->Set(QStringLiteral("fixedValueList"), FFixedValueListDefine.SaveToJson());
    return result;
}

void TOrviDropListDataSpecDefine::ReadFromJson(const plat::JsonPtr &AJson)
{
    if (!AJson)
        return;
    ReadFormKeys(AJson);
    IsAllowInput = AJson->GetBoolean(QStringLiteral("isAllowInput"));
    // Reset first, so that an absent key gives 8 and not the count from an earlier read.
    DropDownCount = 8;
    AJson->ReadInteger(QStringLiteral("dropDownCount"), DropDownCount);
    IsProtected = AJson->GetBoolean(QStringLiteral("isProtected"));
    // Any number but 0 selects the table, while SaveToJson writes only 1 or 0.
    IsDataFromTable = AJson->GetInteger(QStringLiteral("valueFrom")) != 0;
    // Emptied for either source, so a switch to the table leaves no old fixed values behind.
    FFixedValueListDefine.Clear();
    const QString valueKey = IsDataFromTable ? QStringLiteral("tableValueList") : QStringLiteral("fixedValueList");
    const plat::JsonPtr values = AJson->Get(valueKey);
    if (!values)
        return;
    if (IsDataFromTable)
        FTableValueDefine.ReadFromJson(values);
    else
        FFixedValueListDefine.ReadFromJson(values);
}
