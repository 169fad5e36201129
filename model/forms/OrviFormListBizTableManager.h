#pragma once
// The object sets of a list of forms or data rows shown in one grid: the
// data list, a read-only vertical table whose records start right after
// the grid's fixed rows, and, when asked for, the query row above it, a
// one-record editable set in which the user types filter values. Init
// prepares the grid for them (columns from the user's list habit, the tree
// column, the query row, the frozen rows) and builds both sets anew.
//
// The manager owns the sets, a private template holding the copies of the
// table map that the sets are bound to, the run-time template structure over
// it and the one-sheet list through which the sets find the grid (borrowed).
// The sets go first, since they borrow the rest. Main thread only.

#include "OrviGridMapedBizObjectSetList.h"
#include "OrviUserFormGridMapQuery.h"
#include "OrviVertExBizTable.h"

#include <QtCore/QPointer>
#include <QtCore/QString>

#include <memory>

class IOrviSessionInfo;
class TGxCustomDataGrid;
class TGxGridRow;
class TOrviFormCustomTemplateStruct;
class TOrviSheetInfoList;
class TOrviSingleBizObjectSet;
class TOrviTableMap;
class TOrviUserTemplate;

// The data list: it alone fills its grid, may always be sorted from the
// header, and a tree's parent-key field keeps an ordinary cell.
class TOrviFormListDetailTable : public TOrviVertExBizTable
{
public:
    bool IsOnlyMapedOneTable() const override { return true; }
    bool IsTreeParentKeyNotAllowInput() const override { return false; }
    bool CanSortGrid() override { return true; }
    // The field's column is the left column of the table's grid range.
    bool IsMostLeftGridColBizField(const TOrviBizField *ABizField) const;
};

class TOrviFormListBizTableManager : public TOrviGridMapedBizObjectSetList, public IOrviGridMapQuery
{
public:
    TOrviFormListBizTableManager();
    ~TOrviFormListBizTableManager() override;

    // Builds the grid and the sets anew; the page record is given before
    // (InitBizPageService). A non-fixed column without a field when a query
    // row is built raises "构建数据列表时，第<n>列没有绑定数据项，请联系开发人员检查！"
    // and leaves the manager cleared.
    void Init(IOrviSessionInfo &ASessionInfo, TGxCustomDataGrid &AGrid, bool AIsGridLoadedStyle,
              const QString &ATemplateName, TOrviTableMap &ATableMap, bool IsHasQueryRow,
              const QString &AQueryRowTitle);
    // Frees the sets and forgets the query row; the copied table maps are
    // emptied and the grid's columns forget the copies they showed.
    void Clear() override;

    // The query row's set; none without query row.
    TOrviBizObjectSet *GetMainBizObjectSet() const override;
    TOrviSingleBizObjectSet *QueryRowObjectSet() const { return FQueryRowObjectSet; }
    TOrviFormListDetailTable *DataListSet() const { return FDataListSet; }
    TGxGridRow *QueryGridRow() const { return FQueryGridRow; }
    // The grid's rows are frozen down to the query row; nothing without one.
    void FixedQueryGridRow() const;
    void VisibleQueryRow(bool AVisible) const;

    // Runs with the data list after its fields were made, before its records.
    TOrviBizObjectSetEvent OnInitDataListSetField;

    // IOrviGridMapQuery: false to all three.
    bool IsOnlyMapedOneTable(const TGxCustomGrid *AGrid) const override;
    bool IsHideSelection(const TGxCustomGrid *AGrid) const override;
    bool CanSortGrid(const TOrviTableMap *ATableMap) const override;

private:
    void PrepareGrid(IOrviSessionInfo &ASessionInfo, TGxCustomDataGrid &AGrid, bool AIsGridLoadedStyle,
                     const QString &ATemplateName, TOrviTableMap &ATableMap, bool IsHasQueryRow,
                     const QString &AQueryRowTitle);
    static void BuildColumns(IOrviSessionInfo &ASessionInfo, TGxCustomDataGrid &AGrid, bool AIsGridLoadedStyle,
                             const QString &ATemplateName, TOrviTableMap &ATableMap);
    static void PlaceTreeColumn(TGxCustomDataGrid &AGrid, const TOrviTableMap &ATableMap);
    void BuildQueryRow(TGxCustomDataGrid &AGrid, const QString &AQueryRowTitle);
    void BuildDataListTableMap(TGxCustomDataGrid &AGrid, const TOrviTableMap &ATableMap);
    void BuildDataList();
    void BuildQueryRowSet(const TOrviTableMap &ATableMap);
    // The set joins the list and reports its activation.
    void AddSet(std::unique_ptr<TOrviUserFormBizObjectSet> ASet);
    void SetActiveBizObjectSet(TOrviUserFormBizObjectSet *ASet);
    static void RebindColumns(TGxCustomDataGrid &AGrid, const TOrviTableMap &ADataListTableMap);

    void UnbindColumns() const;

    QPointer<TGxCustomDataGrid> FGrid;
    TGxGridRow *FQueryGridRow = nullptr;
    TOrviTableMap *FDataListTableMap = nullptr;
    std::unique_ptr<TOrviUserTemplate> FTemplateWrapper;
    std::unique_ptr<TOrviFormCustomTemplateStruct> FTemplateStuct;
    std::unique_ptr<TOrviSheetInfoList> FSheets;
    TOrviSingleBizObjectSet *FQueryRowObjectSet = nullptr;
    TOrviFormListDetailTable *FDataListSet = nullptr;
    TOrviUserFormBizObjectSet *FActiveBizObjectSet = nullptr;
};
