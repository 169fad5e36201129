#pragma once
// Category trees beside a form list ("sortTreeDefine"). Each group takes
// its nodes from a tree-select data interface and names the list fields that a
// chosen node filters, each bound to a tree level and to the node's key or
// value. Items watch their fields: a freed field takes its items with it.
//
//     {"version": 1, "width", "itemList": [group, ...]}
//
// Older templates kept a single group as the whole object, naming its data
// interface by "treeDataSpecId".

#include "JsonNode.h"
#include "OrviComponent.h"
#include "OrviList.h"

#include <QtCore/QString>

#include <cstdint>
#include <memory>

class IOrviFindFieldByNameCaption;
class TOrviField;
class TOrviQueryFuncDataSrc;
class TOrviSortTreeGroupDefine;

enum TOrviSizeUnit : std::uint8_t { lsuScale, lsuPixel };

class TSortTreeGroupDefineItem : public TOrviComponent
{
public:
    TSortTreeGroupDefineItem(TOrviSortTreeGroupDefine &AGroup, TOrviField *AField);

    TOrviField *Field() const { return FField; }
    TOrviSortTreeGroupDefine &Group() const { return FGroup; }
    std::int32_t SourceTreeLevel = 0;
    // The node's key is compared, otherwise its value.
    bool IsAssignKey = true;

protected:
    // The group frees an item whose field is freed.
    void Notification(TOrviComponent *AComponent, TOperation AOperation) override;

private:
    TOrviSortTreeGroupDefine &FGroup;
    TOrviField *FField;
};

class TOrviSortTreeGroupDefine : public TOrviList<TSortTreeGroupDefineItem>
{
public:
    TOrviSortTreeGroupDefine();
    ~TOrviSortTreeGroupDefine() override;

    TOrviQueryFuncDataSrc *DataSrc() const { return FDataSrc.get(); }
    void SetDataSrc(std::unique_ptr<TOrviQueryFuncDataSrc> AValue);
    bool IsMultiFieldFilter = false;
    QString Caption;
    TOrviSizeUnit HeightUnit = lsuScale;
    std::int32_t Height = 0;
    bool IsMultiSelect = false;
    // The level down to which the tree opens expanded (the root is 0); -1 opens it all.
    std::int32_t ExplandLevel = 0;
    bool IsHideRootAllNode = false;
    bool IsCascadeQuery = true;

    TSortTreeGroupDefineItem *AddItem(TOrviField *AField, bool IsAssignKey, std::int32_t ASourceTreeLevel);
    void Assign(const TOrviSortTreeGroupDefine &ASrc);
    std::unique_ptr<TOrviSortTreeGroupDefine> Clone() const;
    // A data source whose interface name is set.
    bool HasDataSrc() const;
    void ReadFromJson(const plat::JsonPtr &ADefineJo, const IOrviFindFieldByNameCaption *AFieldFinder);
    plat::JsonPtr SaveToJson() const;

private:
    void ReadDataSrc(const plat::TJsonNode &ADefineJo);
    void ReadFilterItems(const plat::JsonPtr &AFilterDefineList, const IOrviFindFieldByNameCaption *AFieldFinder);

    std::unique_ptr<TOrviQueryFuncDataSrc> FDataSrc;
    // A source of a kind this program does not know, written back as it was read.
    plat::JsonPtr FUnknownSrcObject;
};

class TOrviSortTreeDefine : public TOrviList<TOrviSortTreeGroupDefine>
{
public:
    // Of the tree panel, in pixels.
    std::int32_t Width = 0;
    // The width when the stored definition gives none; set by the owner.
    std::int32_t DefWidth = 0;

    // A new group, height 1 in scale, fully expanded.
    TOrviSortTreeGroupDefine *AddObj();
    void Assign(const TOrviSortTreeDefine &ASrc);
    bool HasDataSrc() const;
    void ReadFromJson(const plat::JsonPtr &ADefineJo, const IOrviFindFieldByNameCaption *AFieldFinder);
    plat::JsonPtr SaveToJson() const;
    // Always raises EOrviDevMethodNoImpException.
    [[noreturn]] plat::JsonPtr SaveToJsonWithFieldCaption() const;
};

class TOrviSortTreeDefineHelper
{
public:
    TOrviSortTreeDefineHelper() = delete;
    // Some item's field has no name yet.
    static bool IsNeedBackupForFieldName(const TOrviSortTreeDefine &ADefine);
};
