#pragma once
// A tree select (kind 4): a tree of values from a server table, built by
// grouping fields, by a level-coded field or by a parent-key field. Keys
// after the data interface keys: "isOnlySelectLeafNode", "isAllowInput",
// "viewSize" {"width", "height"} (360 by 495 when absent, at least 200 by
// 250), "valueFrom" (1 with "tableValueList"), "clientFormula". The table
// value: {"tableName", the filter keys, "treeOptions" {"treeMadeBy":
// "byGroup"|"byCode"|"byParent" and "groupDefine", "codeDefine" or
// "parentDefine"}, "paramList"}.

#include "OrviDataSpecDefine.h"
#include "OrviDataSpecFilter.h"
#include "OrviList.h"

#include <QtCore/QPoint>
#include <QtCore/QString>

#include <cstdint>
#include <memory>

enum TOrviTreeMadeBy : std::uint8_t { ltbGroup, ltbCode, ltbParent };

class TOrviTreeByGroupItem
{
public:
    QString ValueField;
    QString GroupField;
    TOrviFieldSortType SortType = lftNone;
};

class TOrviTreeMadeByGroup : public TOrviList<TOrviTreeByGroupItem>
{
public:
    TOrviTreeByGroupItem *AddItem(const QString &AGroupField, const QString &AValueField,
                                  TOrviFieldSortType ASortType);
    plat::JsonPtr SaveToJson() const;
    // An element without "groupField" groups by its "valueField".
    void ReadFromJson(const plat::JsonPtr &AJson);
};

class TOrviTreeMadeByCode
{
public:
    QString CodeField;
    // How the level code splits into levels, as the designer entered it.
    QString CodeSplitLen;
    QString ValueField;
    QString SortField;
    TOrviFieldSortType SortType = lftNone;

    plat::JsonPtr SaveToJson() const;
    void ReadFromJson(const plat::JsonPtr &AJson);
};

class TOrviTreeMadeByParent
{
public:
    QString KeyField;
    QString ParentField;
    QString ValueField;
    QString SortField;
    TOrviFieldSortType SortType = lftNone;

    plat::JsonPtr SaveToJson() const;
    void ReadFromJson(const plat::JsonPtr &AJson);
};

class TOrviTreeTableValueDefine
{
public:
    TOrviTreeTableValueDefine();
    ~TOrviTreeTableValueDefine();

    QString TablePath;
    TOrviTreeMadeBy TreeMadeBy = ltbGroup;
    TOrviDataSpecFilterManager &Filter() { return FFilter; }
    TOrviFieldParamManager &ParamManager() { return *FFieldParamManager; }
    // Each made on first use.
    TOrviTreeMadeByCode &GetCodeTreeInfo();
    TOrviTreeMadeByGroup &GetGroupTreeInfo();
    TOrviTreeMadeByParent &GetParentTreeInfo();

    plat::JsonPtr SaveToJson() const;
    void ReadFromJson(const plat::JsonPtr &AJson);

private:
    plat::JsonPtr TreeOptionsJo() const;
    void ReadTreeOptions(const plat::JsonPtr &AOptionsJo);

    TOrviDataSpecFilterManager FFilter;
    std::unique_ptr<TOrviTreeMadeByCode> FCodeTreeInfo;
    std::unique_ptr<TOrviTreeMadeByGroup> FGroupTreeInfo;
    std::unique_ptr<TOrviTreeMadeByParent> FParentTreeInfo;
    std::unique_ptr<TOrviFieldParamManager> FFieldParamManager;
};

class TOrviTreeSelectDataSpecDefine : public TOrviDataSpecDefine
{
public:
    TOrviTreeSelectDataSpecDefine();
    ~TOrviTreeSelectDataSpecDefine() override;

    QPoint ViewSize{360, 495};
    bool IsOnlySelectLeafNode = false;
    bool IsDataFromTable = false;
    bool IsAllowInput = false;
    TOrviTreeTableValueDefine &GetTreeTableValueDefine();
    const plat::JsonPtr &ClientFormula() const { return FClientFormula; }

    TOrviDataSpecType GetDataSpecType() const override { return lrtTreeSelect; }
    TOrviFieldParamManager &GetParamManager() override { return GetTreeTableValueDefine().ParamManager(); }

    plat::JsonPtr SaveToJson() const override;
    void ReadFromJson(const plat::JsonPtr &AJson) override;

private:
    plat::JsonPtr FClientFormula;
    std::unique_ptr<TOrviTreeTableValueDefine> FTreeTableValueDefine;
};
