#pragma once
// What running a data interface gives back, one class per kind, each read from
// the server's answer. A result belongs to the runner that made it; the
// list-select result hands its data table over with BuildDataTable.

#include "JsonNode.h"
#include "OrviDataSpecType.h"

#include <QtCore/QPoint>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>
#include <memory>

class TGxComboItems;
class TOrviFormDataTable;
class TOrviFormPermissions;
class TOrviPageInfo;
class TOrviTableMap;
class TOrviTreeDataTable;

class TOrviDataSpecResult
{
public:
    explicit TOrviDataSpecResult(const QString &ADataSpecName) : FDataSpecName(ADataSpecName) {}
    virtual ~TOrviDataSpecResult() = default;
    TOrviDataSpecResult(const TOrviDataSpecResult &) = delete;
    TOrviDataSpecResult &operator=(const TOrviDataSpecResult &) = delete;

    const QString &DataSpecName() const { return FDataSpecName; }
    virtual TOrviDataSpecType GetDataSpecType() const = 0;
    // Nothing happens without an object.
    virtual void ReadFromJson(const plat::JsonPtr &ARegulatJo) = 0;

private:
    QString FDataSpecName;
};

// {"value"}.
class TOrviSystemVarSpecResult : public TOrviDataSpecResult
{
public:
    using TOrviDataSpecResult::TOrviDataSpecResult;
    const QString &SystemValue() const { return FSystemValue; }
    TOrviDataSpecType GetDataSpecType() const override { return lrtSystemVariant; }
    void ReadFromJson(const plat::JsonPtr &ARegulatJo) override;

private:
    QString FSystemValue;
};

// The answer's text is the number.
class TOrviAutoCodeSpecResult : public TOrviDataSpecResult
{
public:
    using TOrviDataSpecResult::TOrviDataSpecResult;
    const QString &AutoCode() const { return FAutoCode; }
    void UpdateCode(const QString &ACode) { FAutoCode = ACode; }
    TOrviDataSpecType GetDataSpecType() const override { return lrtAutoCode; }
    void ReadFromJson(const plat::JsonPtr &ARegulatJo) override;

private:
    QString FAutoCode;
};

// {"isAllowInput", "dropDownCount", "keyList", "valueList"}: lines
// "key=value", an empty key taking the value and an empty value the key.
class TOrviDropListSpecResult : public TOrviDataSpecResult
{
public:
    using TAddDropValueProc = std::function<void(const QString &AValue)>;
    enum class TAddEmptyFirst { No, Yes };

    using TOrviDataSpecResult::TOrviDataSpecResult;
    const QStringList &KeyValueList() const { return FKeyValueList; }
    bool AllowInput() const { return FAllowInput; }
    int DropDownCount = 8;

    void AddItem(const QString &AKey, const QString &AValue);
    // False with both texts empty for an index outside the list; otherwise
    // the texts before and after the first "=".
    bool GetItem(int AIndex, QString &AKey, QString &AValue) const;
    // The values in order, after an empty one when asked; a missing
    // procedure gets nothing.
    void GetValueList(const TAddDropValueProc &AAddDropValueProc, TAddEmptyFirst IsAddEmptyFirst) const;
    void GetValueList(QStringList &AValueList, TAddEmptyFirst IsAddEmptyFirst) const;
    void GetValueList(TGxComboItems &AComboItems, TAddEmptyFirst IsAddEmptyFirst) const;

    TOrviDataSpecType GetDataSpecType() const override { return lrtDropList; }
    void ReadFromJson(const plat::JsonPtr &ARegulatJo) override;

private:
    QStringList FKeyValueList;
    bool FAllowInput = false;
};

// A record list to pick from: its table map (the first of "tableMapList",
// whose data fields are list-select field maps), its data (the first of
// "dataTableList"), the column handed back, paging, the category tree as
// delivered, the pick dialog's size (860 by 564 when absent, at least 590
// by 200; 0 means the default), permissions and the client formula.
class TOrviListSelectSpecResult : public TOrviDataSpecResult
{
public:
    explicit TOrviListSelectSpecResult(const QString &ADataSpecName);
    ~TOrviListSelectSpecResult() override;

    int ReturnValueColumnIndex() const { return FReturnValueColumnIndex; }
    bool AllowInput() const { return FAllowInput; }
    TOrviFormDataTable *DataTable() const { return FDataTable.get(); }
    TOrviTableMap *TableMap() const { return FTableMap.get(); }
    TOrviPageInfo &PageInfo() const { return *FPageInfo; }
    const plat::JsonPtr &SortInfoJo() const { return FSortInfoJo; }
    const plat::JsonPtr &ClientFormula() const { return FClientFormula; }
    QPoint ViewSize() const { return FViewSize; }
    TOrviFormPermissions &Permissions() const { return *FPermissions; }
    // Hands the data table over; a second call gives nothing.
    std::unique_ptr<TOrviFormDataTable> BuildDataTable();

    TOrviDataSpecType GetDataSpecType() const override { return lrtListSelect; }
    // Raises "tableMapList json is null" without "tableMapList".
    void ReadFromJson(const plat::JsonPtr &ARegulatJo) override;

private:
    void ReadTables(const plat::JsonPtr &ARegulatJo);

    int FReturnValueColumnIndex = 0;
    bool FAllowInput = false;
    std::unique_ptr<TOrviFormDataTable> FDataTable;
    std::unique_ptr<TOrviTableMap> FTableMap;
    std::unique_ptr<TOrviPageInfo> FPageInfo;
    plat::JsonPtr FSortInfoJo;
    plat::JsonPtr FClientFormula;
    QPoint FViewSize;
    std::unique_ptr<TOrviFormPermissions> FPermissions;
};

// A tree to pick from: 360 by 495 when no size is given, at least 200 by 250.
class TOrviTreeListSelectSpecResult : public TOrviDataSpecResult
{
public:
    explicit TOrviTreeListSelectSpecResult(const QString &ADataSpecName);
    ~TOrviTreeListSelectSpecResult() override;

    bool AllowInput() const { return FAllowInput; }
    bool IsOnlySelectLeafNode() const { return FIsOnlySelectLeafNode; }
    TOrviTreeDataTable *DataTable() const { return FDataTable.get(); }
    TOrviTableMap *TableMap() const { return FTableMap.get(); }
    const plat::JsonPtr &ClientFormula() const { return FClientFormula; }
    QPoint ViewSize() const { return FViewSize; }
    TOrviFormPermissions &Permissions() const { return *FPermissions; }

    TOrviDataSpecType GetDataSpecType() const override { return lrtTreeSelect; }
    // Raises "tableMapList json is null" without "tableMapList".
    void ReadFromJson(const plat::JsonPtr &ARegulatJo) override;

private:
    bool FAllowInput = false;
    bool FIsOnlySelectLeafNode = false;
    std::unique_ptr<TOrviTreeDataTable> FDataTable;
    std::unique_ptr<TOrviTableMap> FTableMap;
    plat::JsonPtr FClientFormula;
    QPoint FViewSize;
    std::unique_ptr<TOrviFormPermissions> FPermissions;
};
