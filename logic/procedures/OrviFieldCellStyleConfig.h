#pragma once
// Cell styles per field, as the style procedures carry them.
//
// TOrviFieldCellStyleConfig holds at most one style for a field object of any
// table of a template, in the order added; an item goes when its field is
// freed. Its JSON is an array of {"field": the field's path, "style": the
// cell style}; items whose path does not resolve or that have no style are
// dropped when read.
//
// TOrviGridCellStyleConfig holds styles for fields of one table by field
// name: an array of {"fieldName", "style"}; names that are no field of the
// table, and items without a style, are dropped when read.

#include "JsonNode.h"
#include "OrviList.h"

#include <QtCore/QString>

#include <memory>

class IOrviBizClass;
class IOrviBizTemplate;
class TOrviCellStyleDefine;
class TOrviComponentDeleteObserver;
class TOrviField;

class TOrviFieldStyleItem
{
public:
    TOrviFieldStyleItem(IOrviBizClass *ATableMap, TOrviField *AField, std::unique_ptr<TOrviCellStyleDefine> AStyle);
    ~TOrviFieldStyleItem();
    TOrviFieldStyleItem(const TOrviFieldStyleItem &) = delete;
    TOrviFieldStyleItem &operator=(const TOrviFieldStyleItem &) = delete;

    IOrviBizClass *TableMap() const { return FTableMap; }
    TOrviField *Field() const { return FField; }
    const TOrviCellStyleDefine &Style() const { return *FStyle; }
    TOrviCellStyleDefine &Style() { return *FStyle; }

private:
    friend class TOrviFieldCellStyleConfig;

    IOrviBizClass *FTableMap;
    TOrviField *FField;
    std::unique_ptr<TOrviCellStyleDefine> FStyle;
    std::unique_ptr<TOrviComponentDeleteObserver> FFieldObserver;
};

// An owning list: an item added by any route is watched for its field's end.
class TOrviFieldCellStyleConfig : public TOrviList<TOrviFieldStyleItem>
{
public:
    TOrviFieldCellStyleConfig();
    ~TOrviFieldCellStyleConfig() override;

    using TOrviList<TOrviFieldStyleItem>::Add;
    // A second style for the field raises "表[<table>]的数据项[<field>]已经存在，请检查!"
    // (captions) and leaves the list as it was.
    TOrviFieldStyleItem &Add(IOrviBizClass *ATableMap, TOrviField *AField, std::unique_ptr<TOrviCellStyleDefine> AStyle);
    // By identity of the field object; none when it has no style.
    TOrviFieldStyleItem *Find(const TOrviField *AField) const;

    // Replaces the items; ATemplate resolves the paths.
    void ReadFromJson(const plat::JsonPtr &AList, const IOrviBizTemplate *ATemplate);
    plat::JsonPtr SaveToJson(const IOrviBizTemplate *ATemplate) const;

protected:
    void Notify(TOrviFieldStyleItem *AItem, TOrviListNotification AAction) override;
};

using TOrviFieldCellStyleList = TOrviFieldCellStyleConfig;

struct TOrviGridCellStyleItem
{
    QString FieldName;
    std::unique_ptr<TOrviCellStyleDefine> Style;
};

// An owning list, in the order added.
class TOrviGridCellStyleConfig : public TOrviList<TOrviGridCellStyleItem>
{
public:
    TOrviGridCellStyleConfig();
    ~TOrviGridCellStyleConfig() override;

    using TOrviList<TOrviGridCellStyleItem>::Add;
    TOrviGridCellStyleItem &Add(const QString &AFieldName, std::unique_ptr<TOrviCellStyleDefine> AStyle);
    // The first item of the name; none when it has no style.
    TOrviGridCellStyleItem *Find(const QString &AFieldName) const;
    // Replaces the items; none without a table.
    void ReadFromJson(const plat::JsonPtr &AList, const IOrviBizClass *ATable);
    plat::JsonPtr SaveToJson() const;
};
