#pragma once
// Moving data between data tables and object sets: index maps that pair a
// table's columns with the set's fields by name, the loader that reads rows
// into records (replacing or appending) and the builder that writes records
// back into a table. Loaders are run through their Execute... operations,
// which make an instance of the class asked for, run it and free it; every
// load runs inside the set's load bracket, closed also when it fails.

#include <QtCore/QString>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

class TOrviBizField;
class TOrviBizObject;
class TOrviBizObjectSet;
class TOrviDataRow;
class TOrviDataTable;
class TOrviSentObjectMap;

// Data-table column index to field index of the set, in the order built;
// each column appears once. A column without a field is not loaded, a field
// without a column keeps its value.
class TOrviBizIndexMap
{
public:
    using TPair = std::pair<int, int>;

    // A column already present raises "Duplicates not allowed".
    void Add(int AColumnIndex, int AFieldIndex);
    int Count() const { return int(FPairs.size()); }
    auto begin() const { return FPairs.begin(); }
    auto end() const { return FPairs.end(); }

private:
    std::vector<TPair> FPairs;
};

// May leave a field out of an index map.
using TOrviBuildMathIndexMapProcHook =
    std::function<void(TOrviDataTable &ADataTable, TOrviBizField &AField, bool &AIsSkip)>;
// Whether a record goes into a built table.
using TOrviBizObjectCanBuildChecker = std::function<bool(TOrviBizObject &ABizObject)>;

class TOrviBizIndexMapBuilder
{
public:
    TOrviBizIndexMapBuilder() = delete;

    // From the set's fields in field order (system key fields only with
    // IsInCludeSysField) that the hook keeps and the table has a column of.
    static void Build(bool IsInCludeSysField, const TOrviBizObjectSet &ABizObjectSet, TOrviDataTable &ADataTable,
                      TOrviBizIndexMap &AMap, const TOrviBuildMathIndexMapProcHook &ABuildHook = {});
    // From the table's columns in column order.
    static void BuildFromDataTable(const TOrviBizObjectSet &ABizObjectSet, const TOrviDataTable &ADataTable,
                                   TOrviBizIndexMap &AMap);
};

class TOrviBizObjectSetLoader
{
public:
    TOrviBizObjectSetLoader() = default;
    virtual ~TOrviBizObjectSetLoader() = default;
    TOrviBizObjectSetLoader(const TOrviBizObjectSetLoader &) = delete;
    TOrviBizObjectSetLoader &operator=(const TOrviBizObjectSetLoader &) = delete;

    // The mapped cells from the row, then the state ldsNone; with binding
    // the record's Data is the row (still the table's).
    virtual void LoadBizObject(TOrviBizObject &ABizObject, TOrviDataRow &ADataRow, const TOrviBizIndexMap &AMap,
                               bool IsBindDataRowToObj);
    // Row i into record i, adding the records missing; records beyond the
    // rows are kept and, with a record-order field, numbered on.
    virtual void Init(TOrviBizObjectSet &ABizObjectSet, TOrviDataTable &ADataTable, bool IsBindDataRowToObj);
    // The rows into new records after the existing ones.
    virtual void Append(TOrviBizObjectSet &ABizObjectSet, TOrviDataTable &ADataTable, bool IsBindDataRowToObj);

    template <class TLoader = TOrviBizObjectSetLoader>
    static void ExecuteInit(TOrviBizObjectSet &ABizObjectSet, TOrviDataTable &ADataTable, bool IsBindDataRowToObj)
    {
        FixedupDataTableRecOrder(false, ABizObjectSet, ADataTable);
        TLoader().Init(ABizObjectSet, ADataTable, IsBindDataRowToObj);
    }
    // Nothing for a table without rows.
    template <class TLoader = TOrviBizObjectSetLoader>
    static void ExecuteAppned(TOrviBizObjectSet &ABizObjectSet, TOrviDataTable &ADataTable, bool IsBindDataRowToObj)
    {
        if (!HasRows(ADataTable))
            return;
        FixedupDataTableRecOrder(true, ABizObjectSet, ADataTable);
        TLoader().Append(ABizObjectSet, ADataTable, IsBindDataRowToObj);
    }
    // A set with a record-order field and a table without its column: the
    // column is appended and the rows numbered 1, 2, 3... after 0, or when
    // appending after the order of the set's last record.
    static void FixedupDataTableRecOrder(bool IsAppend, const TOrviBizObjectSet &ABizObjectSet,
                                         TOrviDataTable &ADataTable);

protected:
    // Leaves button fields out.
    static void SkipButtonField(TOrviDataTable &ADataTable, TOrviBizField &AField, bool &AIsSkip);
    // The answer to a save: each row, through the map ABuildMap makes, into
    // the record its client id was sent for (ASent). Nothing for a set
    // without records or a table without the client-id column.
    void LoadAnswerRows(TOrviBizObjectSet &ABizObjectSet, const TOrviSentObjectMap &ASent, TOrviDataTable &ADataTable,
                        const std::function<void(TOrviBizIndexMap &)> &ABuildMap);

private:
    static bool HasRows(const TOrviDataTable &ADataTable);
};

class TOrviBizObjectDataBuilder
{
public:
    TOrviBizObjectDataBuilder() = delete;

    // The caller owns the table. A failure raises
    // "构建数据表[<caption>]时出错，错误原因:<message>" and frees the table.
    static std::unique_ptr<TOrviDataTable> BuildDataTable(TOrviBizObjectSet &ABizObjectSet,
                                                          const TOrviBizObjectCanBuildChecker &AChecker = {});
    // Caption, one column per field (system key fields excluded) and one row
    // per record that the checker accepts and that is not wholly empty
    // (formula results count as content).
    static void Build(TOrviBizObjectSet &ABizObjectSet, const TOrviBizObjectCanBuildChecker &AChecker,
                      TOrviDataTable &ADataTable);
};
