#pragma once
// The tabular type through which business data travels between the server,
// object sets, client procedures and scripts: a caption, typed columns and
// rows whose values are JSON arrays in column order.
//
// Layout: the table owns its columns (a vector in column order) and, while
// its row list is the owning kind with OwnsRows set, its rows (a vector of
// row pointers: deleting, clearing or freeing frees them). Lookups by caption
// go through a case-insensitive hash of the captions, built on the first
// lookup and dropped whenever the columns change; lookups by name scan.
// Table-level property values (paging results handed to scripts) are a
// case-insensitive hash, empty until the first one is added.

#include "JsonNode.h"
#include "OrviFieldType.h"
#include "OrviScriptObject.h"

#include <QtCore/QHash>
#include <QtCore/QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class TOrviDataRow;
class TOrviDataTable;

// A column; as a script array its items are the rows' values in it.
class TOrviDataColumn : public TOrviScriptArray
{
public:
    TOrviDataColumn(TOrviDataTable &ADataTable, const QString &AFieldName, const QString &AFieldCaption,
                    TOrviFieldType AFieldType);

    TOrviDataTable &DataTable() const { return FDataTable; }
    const QString &FieldName() const { return FFieldName; }
    const QString &FieldCaption() const { return FFieldCaption; }
    TOrviFieldType FieldType() const { return FFieldType; }
    int ColumnIndex() const;

    std::int32_t GetCount() const override;
    QString GetItemStr(std::int32_t AIndex) override;
    TGxFormulaValue GetItemValue(std::int32_t AIndex) override;

    std::int64_t IntTag = 0;

private:
    TOrviDataTable &FDataTable;
    QString FFieldName;
    QString FFieldCaption;
    TOrviFieldType FFieldType;
};

// Reading a property by a column caption gives that column as an object.
class TOrviDataColEnumer : public TOrviScriptObject
{
public:
    explicit TOrviDataColEnumer(TOrviDataTable &ADataTable) : FDataTable(ADataTable) {}
    void GetPropValue(const QString &APropCaption, TGxFormulaValue &AResult) override;

private:
    TOrviDataTable &FDataTable;
};

// Reads the properties of row CalcIndex of a table.
class TOrviDataTableCalcProxy : public TOrviScriptObject
{
public:
    explicit TOrviDataTableCalcProxy(TOrviDataTable &ADataTable) : FDataTable(ADataTable) {}
    void GetPropValue(const QString &APropCaption, TGxFormulaValue &AResult) override;

    int CalcIndex = 0;

private:
    TOrviDataTable &FDataTable;
};

class TOrviDataTable
{
public:
    TOrviDataTable();
    virtual ~TOrviDataTable();
    TOrviDataTable(const TOrviDataTable &) = delete;
    TOrviDataTable &operator=(const TOrviDataTable &) = delete;

    // A table with ASource's caption and columns, holding ARows (their owner
    // becomes the new table, which owns them).
    static std::unique_ptr<TOrviDataTable> CreateInit(const TOrviDataTable &ASource,
                                                      const std::vector<TOrviDataRow *> &ARows);

    virtual QString GetTableCaption() const { return FTableCaption; }
    virtual void SetTableCaption(const QString &AValue) { FTableCaption = AValue; }
    virtual int GetDataRowCount() const { return int(FRows.size()); }
    virtual TOrviDataRow *DataRows(int AIndex) const;
    virtual int GetDataColumnCount() const { return int(FDataColumnList.size()); }
    virtual TOrviDataColumn *DataColumns(int AIndex) const;
    int Count() const { return GetDataRowCount(); }

    virtual void ClearColumn();
    // The server's form: "tableCaption", "valueList", then "metaList" or
    // "fieldList". A "valueList" (or an element of it) that is neither null
    // nor an array raises the format error after the caption was taken and
    // the rows emptied.
    virtual void InitDataTable(const plat::JsonPtr &AJson);
    virtual void Clear();
    virtual TOrviDataColumn *AddColumn(const QString &AFieldName, const QString &AFieldCaption,
                                       TOrviFieldType AFieldType);
    TOrviDataColumn *AddColumn(const QString &AFieldName, TOrviFieldType AFieldType);
    // Appends a new empty row and returns it.
    virtual TOrviDataRow *AddDataRow();
    // Appends ARow unless it is null.
    virtual void AddDataRow(TOrviDataRow *ARow);
    // Appends ARow and becomes its owner; an owning table frees it later.
    virtual void Add(TOrviDataRow *ARow);
    virtual void Delete(int AIndex);
    virtual void Remove(TOrviDataRow *ARow);
    virtual int Indexof(const TOrviDataRow *ARow) const;
    virtual void Move(int ACurIndex, int ANewIndex);
    void ClearRows() { Clear(); }

    virtual QString GetFieldName(int AIndex) const;
    // The find operations answer -1 or null for a missing column; the get
    // operations raise "数据表[<caption>]中数据列[<name>]未找到，请联系设计人员!".
    virtual int FindDataColumnIndex(const QString &AFieldName) const;
    virtual int FindDataColumnIndexByFieldCaption(const QString &ACaption) const;
    virtual TOrviDataColumn *FindDataColumn(const QString &AFieldName) const;
    virtual TOrviDataColumn *FindDataColumnByFieldCaption(const QString &ACaption) const;
    virtual int GetDataColumnIndexByFieldCaption(const QString &ACaption) const;
    virtual int GetDataColumnIndex(const QString &AFieldName) const;
    virtual TOrviDataColumn *GetDataColumn(const QString &AFieldName) const;
    virtual TOrviDataColumn *GetDataColumnByFieldCaption(const QString &ACaption) const;
    virtual void AssignColumns(const TOrviDataTable &ASource);
    // ASource's columns and rows; its rows become this table's, ASource
    // no longer frees them.
    void TakeOverRows(TOrviDataTable &ASource);
    virtual plat::JsonPtr ToCummitJSON();
    virtual int GetClientIDColumnIndex() const;
    void CheckIdField();

    bool OwnsRows() const { return FRowListOwning && FOwnsRows; }
    void SetOwnsRows(bool AValue);

    void AddPropValue(const QString &AName, const TGxFormulaValue &AValue);
    void AddPropValue(const QString &AName, std::int64_t AValue);
    // The property value of that name (ignoring case), or none.
    const TGxFormulaValue *FindPropValue(const QString &AName) const;

    void InitColumnsFromFieldList(const plat::JsonPtr &AMetaList);
    void InitColumnsFromNames(const plat::JsonPtr &AFieldList);
    void LoadRowsFromJson(bool AClearFirst, const plat::JsonPtr &AValueList);
    // ["name", ...] and [{"fieldName", "fieldType"}, ...].
    plat::JsonPtr GetFieldNameListJo() const;
    plat::JsonPtr GetFieldListJo() const;

    TOrviDataColEnumer &ColEnumer() { return FColEnumer; }
    [[noreturn]] void RaiseColumnNotFound(const QString &ANameOrCaption) const;

protected:
    enum class TRowList { Owning, Borrowing };
    explicit TOrviDataTable(TRowList AKind);

    std::vector<TOrviDataRow *> &Rows() { return FRows; }
    const std::vector<TOrviDataRow *> &Rows() const { return FRows; }

private:
    void FreeRow(TOrviDataRow *ARow) const;
    void ColumnsChanged() { FColumnCaptionHashList.reset(); }

    mutable std::optional<QHash<QString, int>> FColumnCaptionHashList;
    std::vector<TOrviDataRow *> FRows;
    bool FRowListOwning = true;
    bool FOwnsRows = true;
    QHash<QString, TGxFormulaValue> FPropValueList;
    std::vector<std::unique_ptr<TOrviDataColumn>> FDataColumnList;
    TOrviDataColEnumer FColEnumer{*this};
    QString FTableCaption;
};

// The data table of a form's template table: it always has the record-id
// column "orviId".
class TOrviFormDataTable : public TOrviDataTable
{
public:
    void InitDataTable(const plat::JsonPtr &AJson) override;
    void CheckLockedField();
    int GetLockedColIndex() const;

    QString FRecOrderFieldName;
    QString FRecIdFieldName;
    QString FLockedFieldName;
};

class TOrviDataTableList
{
public:
    enum class TOwnership { Borrow, Own };
    explicit TOrviDataTableList(TOwnership AOwnership) : FOwnsTables(AOwnership == TOwnership::Own) {}
    ~TOrviDataTableList();
    TOrviDataTableList(const TOrviDataTableList &) = delete;
    TOrviDataTableList &operator=(const TOrviDataTableList &) = delete;

    void SetOwnDataTable(bool AValue) { FOwnsTables = AValue; }
    void Add(TOrviDataTable *ATable);
    void Clear();
    int Count() const { return int(FList.size()); }
    TOrviDataTable *GetItem(int AIndex) const;
    // By caption, ignoring case; null when absent.
    TOrviDataTable *Find(const QString &ACaption) const;

private:
    std::vector<TOrviDataTable *> FList;
    bool FOwnsTables;
};

// A working copy of another table's row list: the same row objects in the
// same order, in a list of its own that never owns them.
class TOrviDataTableDataList : public TOrviDataTable
{
public:
    explicit TOrviDataTableDataList(const TOrviDataTable &ASource);

    void AddRemove(int AIndex) { FRemoveList.push_back(AIndex); }
    // Drops the recorded rows from this list only, highest index first.
    void ExecuteRemove();

private:
    std::vector<int> FRemoveList;
};
