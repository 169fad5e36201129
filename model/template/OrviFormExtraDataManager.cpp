/*
 * Collects named lists of name/value objects in the order they are requested, then sets them as
 * JSON arrays on a parent node. A caller gets a list by name, appends objects and fills them;
 * saving only reads, so the lists stay until Clear.
 */
#include "OrviFormExtraDataManager.h"

#include <algorithm>

TOrviNameValueItemManager *TOrviExtraObjectList::AddObject()
{
    return Add(std::make_unique<TOrviNameValueItemManager>());
}

plat::JsonPtr TOrviExtraObjectList::SaveToJson() const
{
    plat::JsonPtr result = plat::TJsonNode::Array();
    for (const TOrviNameValueItemManager *pairs : *this) {
        plat::JsonPtr object = plat::TJsonNode::Object();
        for (int i = 0; i < pairs->Count(); ++i)
            object->SetString(pairs->Items(i).Name, pairs->Items(i).Value);
        result->Append(object);
    }
    return result;
}

TOrviFormExtraDataManager::TOrviFormExtraDataManager() = default;

TOrviFormExtraDataManager::~TOrviFormExtraDataManager() = default;

// Searches the lists one after another and adds a new one at the end when none matches. Each list
// lives behind a unique_ptr, so the returned reference survives growth of the vector and ends with
// Clear.
TOrviExtraObjectList &TOrviFormExtraDataManager::GetExtraObjectList(const QString &AName)
{
    const auto found = std::find_if(FExtraDataListMap.begin(), FExtraDataListMap.end(),
                                    [&](const auto &AEntry) { return AEntry.first == AName; });
    if (found != FExtraDataListMap.end())
        return *found->second;
    return *FExtraDataListMap.emplace_back(AName, std::make_unique<TOrviExtraObjectList>()).second;
}

void TOrviFormExtraDataManager::SaveToJson(const plat::JsonPtr &AParentJO) const
{
    if (!AParentJO)
        return;
    for (const auto &[name, list] : FExtraDataListMap)
        AParentJO->Set(name, list->SaveToJson());
}

QStringList TOrviFormExtraDataManager::Names() const
{
    QStringList result;
    for (const auto &entry : FExtraDataListMap)
        result << entry.first;
    return result;
}
