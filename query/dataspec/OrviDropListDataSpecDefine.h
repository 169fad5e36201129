#pragma once
// A drop list (kind 2): values for a drop-down cell, from a fixed key/value
// list kept in the definition or from one field of a server table, filtered
// and sorted. Keys after the data interface keys: "isAllowInput",
// "dropDownCount" (absent: 8), "isProtected", "valueFrom" (1: the table),
// then "tableValueList" {"tableName", "valueField", "sortField",
// "sortType", the filter keys, "paramList"} for a table or "fixedValueList"
// {"keyList", "valueList"} otherwise.

#include "OrviDataSpecDefine.h"
#include "OrviDataSpecFilter.h"
#include "OrviList.h"

#include <QtCore/QString>

#include <memory>

// Not the shared key/value row of the data tables, whose name it shares.
namespace OrviDataSpecDefine {

class TOrviKeyValueItem
{
public:
    QString Key;
    QString Value;
};

class TOrviKeyValueManager : public TOrviList<TOrviKeyValueItem>
{
public:
    TOrviKeyValueItem *AddItem(const QString &AKey, const QString &AValue);
    plat::JsonPtr SaveToJson() const;
    // Pairs key i with value i for every key that has a value.
    void ReadFromJson(const plat::JsonPtr &AJson);
};

} // namespace OrviDataSpecDefine

class TOrviDropListTableValueDefine
{
public:
    TOrviDropListTableValueDefine();
    ~TOrviDropListTableValueDefine();

    QString TablePath;
    QString ValueField;
    QString SortFiled;
    TOrviFieldSortType SortType = lftNone;
    TOrviDataSpecFilterManager &Filter() { return FFilter; }
    TOrviFieldParamManager &ParamManager() { return *FFieldParamManager; }

    plat::JsonPtr SaveToJson() const;
    void ReadFromJson(const plat::JsonPtr &AJson);

private:
    TOrviDataSpecFilterManager FFilter;
    std::unique_ptr<TOrviFieldParamManager> FFieldParamManager;
};

class TOrviDropListDataSpecDefine : public TOrviDataSpecDefine
{
public:
    TOrviDropListDataSpecDefine();
    ~TOrviDropListDataSpecDefine() override;

    bool IsAllowInput = false;
    bool IsProtected = false;
    bool IsDataFromTable = false;
    int DropDownCount = 8;
    OrviDataSpecDefine::TOrviKeyValueManager &FixedValueListDefine() { return FFixedValueListDefine; }
    TOrviDropListTableValueDefine &TableValueDefine() { return FTableValueDefine; }

    TOrviDataSpecType GetDataSpecType() const override { return lrtDropList; }
    // The table value's parameters, also for a fixed list.
    TOrviFieldParamManager &GetParamManager() override { return FTableValueDefine.ParamManager(); }

    plat::JsonPtr SaveToJson() const override;
    void ReadFromJson(const plat::JsonPtr &AJson) override;

private:
    OrviDataSpecDefine::TOrviKeyValueManager FFixedValueListDefine;
    TOrviDropListTableValueDefine FTableValueDefine;
};
