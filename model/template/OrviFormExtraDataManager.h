#pragma once
// Extra data that client logic attaches to the next save of a form: named
// lists of small objects (name/value pairs of texts). The range form owns
// the manager, writes it into the commit document and then clears it. In
// the commit each list is one member named by the list (names compared
// exactly), an array with one object per item in item order; the members
// follow the order in which their lists were first requested.

#include "JsonNode.h"
#include "OrviList.h"
#include "OrviNameValueItem.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <memory>
#include <utility>
#include <vector>

class TOrviExtraObjectList : public TOrviList<TOrviNameValueItemManager>
{
public:
    // A new, empty object appended for the caller to fill.
    TOrviNameValueItemManager *AddObject();
    // A name used twice in one object is written once, with the later value.
    plat::JsonPtr SaveToJson() const;
};

class TOrviFormExtraDataManager
{
public:
    TOrviFormExtraDataManager();
    ~TOrviFormExtraDataManager();
    TOrviFormExtraDataManager(const TOrviFormExtraDataManager &) = delete;
    TOrviFormExtraDataManager &operator=(const TOrviFormExtraDataManager &) = delete;

    // Made empty on first request.
    TOrviExtraObjectList &GetExtraObjectList(const QString &AName);
    void Clear() { FExtraDataListMap.clear(); }
    // The lists' names in the order they were first requested.
    QStringList Names() const;
    // One member per list in AParentJO; nothing without a parent.
    void SaveToJson(const plat::JsonPtr &AParentJO) const;

private:
    std::vector<std::pair<QString, std::unique_ptr<TOrviExtraObjectList>>> FExtraDataListMap;
};
