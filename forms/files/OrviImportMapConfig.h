#pragma once
// How the members of a form file are named when a procedure renames them:
// one item per table (the table's class definition with the table's name in
// the file) holding its field mappings (a field with the field's name in the
// file) and the items of its detail tables, as a tree under the root item of
// the template's master table.
//
// Mappings follow the template: a field mapping whose field is destroyed
// removes itself from its list, an item whose table is destroyed removes
// itself from its parent's list (free notifications), so no mapping ever
// points at a freed definition. Lists own their items. Main thread only.
//
// A procedure stores a mapping in one of two JSON forms (TOrviImportMapJson):
//   save form {"className": <name in the file>, <field caption>: <name in the
//             file>, <detail caption>: {<the same form>}}
//   load form {"className": <table caption>, <name in the file>: <field
//             caption>, <detail name in the file>: {<the same form>}}

#include "JsonNode.h"
#include "OrviComponent.h"

#include <QtCore/QString>

#include <memory>
#include <vector>

class IOrviBizClass;
class IOrviBizTemplate;
class TOrviImportMapConfigItem;
class TOrviObjectField;
class TOrviPropDefine;
class TOrviPropMapItemList;

class TOrviPropMapItem : public TOrviComponent
{
public:
    // A field definition, or a table's class definition; none once it is freed.
    TOrviPropDefine *MapedSrc() const { return FMapedSrc; }
    void SetMapedSrc(TOrviPropDefine *AValue);
    // The name used in the file.
    QString DestProp;
    // Where the item removes itself when its definition goes; none for a
    // table's own class map.
    TOrviPropMapItemList *FOwnerList = nullptr;

protected:
    void Notification(TOrviComponent *AComponent, TOperation AOperation) override;

private:
    TOrviPropDefine *FMapedSrc = nullptr;
};

class TOrviPropMapItemList
{
public:
    TOrviPropMapItem *AddPropMapItem(TOrviPropDefine *AMapedSrc, const QString &ADestProp);
    // Frees AItem.
    void Remove(const TOrviPropMapItem *AItem);
    void Clear() { FItems.clear(); }
    int Count() const { return int(FItems.size()); }
    TOrviPropMapItem &At(int AIndex) const { return *FItems[std::size_t(AIndex)]; }

private:
    std::vector<std::unique_ptr<TOrviPropMapItem>> FItems;
};

class TOrviImportMapConfigItemList
{
public:
    explicit TOrviImportMapConfigItemList(TOrviImportMapConfigItem &AOwner) : FOwner(AOwner) {}

    // A child of the owner mapping the table of ABizClassField.
    TOrviImportMapConfigItem *AddMapConfigItem(TOrviObjectField *ABizClassField);
    // Frees AItem.
    void Remove(const TOrviImportMapConfigItem *AItem);
    void Clear() { FItems.clear(); }
    int Count() const { return int(FItems.size()); }
    TOrviImportMapConfigItem &At(int AIndex) const { return *FItems[std::size_t(AIndex)]; }

private:
    TOrviImportMapConfigItem &FOwner;
    std::vector<std::unique_ptr<TOrviImportMapConfigItem>> FItems;
};

class TOrviImportMapConfigItem : public TOrviComponent
{
public:
    explicit TOrviImportMapConfigItem(TOrviImportMapConfigItem *AParent = nullptr);
    ~TOrviImportMapConfigItem() override;

    TOrviPropMapItemList &PropMapList() { return FPropMapList; }
    const TOrviPropMapItemList &PropMapList() const { return FPropMapList; }
    TOrviImportMapConfigItemList &SubMapConfigList() { return FSubMapConfiList; }
    const TOrviImportMapConfigItemList &SubMapConfigList() const { return FSubMapConfiList; }
    TOrviPropMapItem &ClassMap() { return FClassMap; }
    const TOrviPropMapItem &ClassMap() const { return FClassMap; }
    TOrviImportMapConfigItem *ParentMapConfigItem() const { return FParentMapConfigItem; }

    // The table's class definition; none once the table is freed.
    TOrviObjectField *ClassDefine() const;
    void SetClassDefine(TOrviObjectField *AValue);
    // This item for AClassDefine, else the first match depth first among
    // the sub items; none without one.
    TOrviImportMapConfigItem *FindMapConfigItem(const TOrviObjectField *AClassDefine);
    // Both lists.
    void Clear();

protected:
    void Notification(TOrviComponent *AComponent, TOperation AOperation) override;

private:
    TOrviPropMapItemList FPropMapList;
    TOrviImportMapConfigItemList FSubMapConfiList{*this};
    TOrviPropMapItem FClassMap;
    TOrviImportMapConfigItem *FParentMapConfigItem;
};

// The two JSON forms of a mapping. Reading clears the item first and
// resolves names against the item's table and the template: names that
// resolve to nothing are left out.
class TOrviImportMapJson
{
public:
    TOrviImportMapJson() = delete;

    static void ReadSaveForm(TOrviImportMapConfigItem &AItem, const IOrviBizTemplate &ATemplate,
                             const plat::JsonPtr &AMapJo);
    static plat::JsonPtr SaveSaveForm(const TOrviImportMapConfigItem &AItem);
    static void ReadLoadForm(TOrviImportMapConfigItem &AItem, const IOrviBizTemplate &ATemplate,
                             const plat::JsonPtr &AMapJo);
    static plat::JsonPtr SaveLoadForm(const TOrviImportMapConfigItem &AItem);
};
