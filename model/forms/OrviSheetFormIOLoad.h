#pragma once
// Loading data tables into the object sets of a sheet form: the master
// table and the extended detail tables, the formula fix-up after opening,
// the answer to a save, and the merge of same-value cells. The control-based
// forms have loaders of the same names (OrviFormIOLoad); these are the sheet
// form's own. Every load runs inside the set's load bracket, closed also
// when it fails. Main thread only.

#include "OrviAfterSaveLoader.h"

#include <vector>

class TOrviDataTable;
class TOrviMultiBizObjectSet;
class TOrviUserFormBizObjectSet;

template <>
void TOrviAfterSaveLoader<TOrviUserFormBizObjectSet>::FilterAfterSaveField(TOrviDataTable &ADataTable,
                                                                           TOrviBizField &AField, bool &AIsSkip);
// Only a detail table keeps removed ids to clear.
template <>
void TOrviAfterSaveLoader<TOrviUserFormBizObjectSet>::BeginAfterSave(TOrviUserFormBizObjectSet &ABizObjectSet);
extern template class TOrviAfterSaveLoader<TOrviUserFormBizObjectSet>;

namespace OrviSheetFormIOLoad {

// Loads one record from one row.
class TOrviUserFormGridBizObjectIniter
{
public:
    TOrviUserFormGridBizObjectIniter() = delete;

    // The record's controls are initialised, the mapped cells take the
    // row's values, and the record is unchanged.
    static void InitBizObjectData(TOrviBizObject &ABizObject, TOrviDataRow &ADataRow, const TOrviBizIndexMap &AMap);
};

class TOrviUserFormObjectSetLoader : public TOrviAfterSaveLoader<TOrviUserFormBizObjectSet>
{
public:
    void LoadBizObject(TOrviBizObject &ABizObject, TOrviDataRow &ADataRow, const TOrviBizIndexMap &AMap,
                       bool IsBindDataRowToObj) override;
    // The base load, then every record fits its row height.
    void Init(TOrviBizObjectSet &ABizObjectSet, TOrviDataTable &ADataTable, bool IsBindDataRowToObj) override;
};

// The master table: at most the table's first row, always bound.
class TOrviMainTableLoader : public TOrviUserFormObjectSetLoader
{
public:
    void Init(TOrviBizObjectSet &ABizObjectSet, TOrviDataTable &ADataTable, bool IsBindDataRowToObj) override;
    // The first answer row into the record; no client id is used.
    void UpdateAfterSave(TOrviUserFormBizObjectSet &ABizObjectSet, TOrviDataTable &ADataTable) override;
    static void FixedupFormulaValue(TOrviUserFormBizObjectSet &ABizObjectSet, TOrviDataTable &ADataTable);
};

// Vertically and horizontally extended detail tables.
class TOrviMultiBizObjectSetLoader : public TOrviUserFormObjectSetLoader
{
public:
    // The set renewed, the rows loaded, then same-value cells merged over
    // the loaded records.
    void Init(TOrviBizObjectSet &ABizObjectSet, TOrviDataTable &ADataTable, bool IsBindDataRowToObj) override;
    // Then same-value cells merged over the whole set.
    void UpdateAfterSave(TOrviUserFormBizObjectSet &ABizObjectSet, TOrviDataTable &ADataTable) override;
    static void FixedupFormulaValue(TOrviUserFormBizObjectSet &ABizObjectSet, TOrviDataTable &ADataTable);
    // A vertically extended table is built as a tree from its key and
    // parent-key columns, its record orders numbered when the table has
    // none, each record bound to its row when asked; any other set is
    // loaded by ExecuteInit.
    static void ExecuteInitTree(TOrviBizObjectSet &ABizObjectSet, TOrviDataTable &ADataTable,
                                bool IsBindDataRowToObj);
};

// After a form is opened and calculated: a record whose formula value
// differs from the one stored becomes modified, and the set changed, so
// that the next save sends the recalculated value.
class TOrviBizObjectFormulaValueFixeduper
{
public:
    TOrviBizObjectFormulaValueFixeduper() = delete;

    static void FixedupFormulaValue(TOrviUserFormBizObjectSet &ABizObjectSet, TOrviDataTable &ADataTable);
};

// One merge field's open run of equal values over records.
struct TOrviMergeRangeInfo
{
    int StartObjIndex = -1;
    int EndObjIndex = -1;
};

// Merges the grid cells of consecutive records that hold the same value,
// for the control fields whose template asks for it. The merge fields form
// a hierarchy in grid order: a field's run goes on only as long as every
// field before it goes on too. Each run of two or more records becomes one
// merged grid area.
class TOrviBizObjectSetMerger
{
public:
    // Every record.
    static void Execute(TOrviMultiBizObjectSet &ABizTable);
    static void Execute(TOrviMultiBizObjectSet &ABizTable, int AStartObjIndex, int AEndObjIndex);

    TOrviBizObjectSetMerger(TOrviMultiBizObjectSet &ABizTable, std::vector<int> AFieldList);
    // Inside the set's update bracket.
    void Merge(int AStartObjIndex, int AEndObjIndex);

private:
    // The items from AFrom on merge their open runs and close them.
    void Flush(std::size_t AFrom);

    TOrviMultiBizObjectSet &FBizTable;
    std::vector<int> FFieldList;
    // One run per merge field, in FFieldList's order.
    std::vector<TOrviMergeRangeInfo> FMergeFieldQeune;
};

} // namespace OrviSheetFormIOLoad
