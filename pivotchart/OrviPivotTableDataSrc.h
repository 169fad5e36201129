#pragma once
// The pivot source over the records of a detail table: one row per record
// (every record, or only the visible ones), one column per entry of the
// table's column map. Rows read the records' cells; writing through them is
// refused. The set and the map are borrowed; Update takes the records
// again. Main thread only.

#include "OrviBizObjectSetRender.h"
#include "OrviPivotDataTable.h"

#include <memory>
#include <vector>

class TOrviBizColGridMap;
class TOrviBizObject;
class TOrviMultiBizObjectSet;

// The parameters of a pivot over the set's records, the hidden ones too
// with AIncludeHideRow; no map stands for the set's own.
TOrviBizDataSrcParams InitPivotSourceItem(bool AIncludeHideRow, TOrviMultiBizObjectSet *ABizObjectSet,
                                          TOrviBizColGridMap *ABizColGridMap = nullptr);

class TOrviPivotTableDataSrc : public IOrviDataTable
{
public:
    explicit TOrviPivotTableDataSrc(const TOrviBizDataSrcParams &ADataSrc);
    ~TOrviPivotTableDataSrc() override;

    void Update();
    TOrviBizColGridMap &BizColGridMap() const { return *FBizColGridMap; }

    int GetColumnCount() const override;
    QString GetColumnName(int AColIndex) const override;
    int GetColumnType(int AColIndex) const override;
    int GetRowCount() const override { return int(FRowList.size()); }
    // Past the rows raises "获取透视表数据行<index>时越界,请联系开发人员检查！".
    IOrviDataRow &GetRow(int ARowIndex) const override;
    // By field caption, as the column map finds it; -1 when none.
    int IndexOfColumn(const QString &ACaption) const override;
    bool IsEmptyRow(int ARowIndex) const override;

private:
    class TRow;

    TOrviMultiBizObjectSet *FBizObjectSet;
    TOrviBizColGridMap *FBizColGridMap;
    bool FIncludeHideRow;
    std::vector<std::unique_ptr<TRow>> FRowList;
};
