#pragma once
// The query row of a plain list grid whose rows a filler writes (the data
// spec selection view): the helper inserts it as row 1, under the header,
// with an ellipsis button in every column. A column's filter item lives in
// the Data of its query cell and in the row filter manager (borrowed); it
// keeps its field's stored name and caption, so a new query row puts it
// back on the column of that field, by name, else by caption, and deletes
// it when the field is gone. Typed values and the filter view edit the
// items; every change asks for a refresh, which runs from the helper's
// message window (WM_USER+2007): the edits made before that message
// arrives end in one refresh. Main thread only.

#include "OrviMsgReceiver.h"

#include <QtCore/QPointer>
#include <QtCore/QStringList>

#include <cstdint>
#include <functional>
#include <memory>

class TFilterView;
class TGxCell;
class TGxCustomDataGrid;
class TOrviFieldMap;
class TOrviFilterItem;
class TOrviFilterManager;
class TOrviFormListFilerRowHelper;
class TOrviTableMap;

// The helper's message window: WM_USER+2007 runs the owner's refresh.
class TOrviRefreshFormListMsger : public TOrviMsgReceiver
{
public:
    static constexpr plat::UINT RefreshMessage = plat::WM_USER + 2007;

    explicit TOrviRefreshFormListMsger(TOrviFormListFilerRowHelper &AOwner);
    void Dispatch(plat::TMessage &AMessage) override;

private:
    TOrviFormListFilerRowHelper &FOwner;
};

class TOrviFormListFilerRowHelper
{
public:
    static constexpr std::int32_t QueryRow = 1;
    // The grid column of a field map, -1 when it has none.
    using TGridColProc = std::function<std::int32_t(const TOrviFieldMap &AFieldMap)>;

    TOrviFormListFilerRowHelper();
    ~TOrviFormListFilerRowHelper();
    TOrviFormListFilerRowHelper(const TOrviFormListFilerRowHelper &) = delete;
    TOrviFormListFilerRowHelper &operator=(const TOrviFormListFilerRowHelper &) = delete;

    void InitParam(TGxCustomDataGrid *AFormListGrid, TOrviFilterManager *ARowFilterManager,
                   std::function<void()> ARereshDataPrc);
    // Inserts the query row (or makes the grid two rows high) and shows the
    // kept filters of the fields that have a column.
    void UpdateFilerRow(const TOrviTableMap &ATableMap, const TGridColProc &AGridColProc);
    // The column's filter item in the filter view, below the clicked cell.
    void FilerButtonClick(std::int32_t ACol, std::int32_t ARow);
    // The query cell was edited: its text filters the column.
    void FilterValueChanged(std::int32_t ACol, std::int32_t ARow);
    // The item kept in the column's query cell, or none.
    TOrviFilterItem *FindFilterItem(std::int32_t ACol) const;
    // Every query cell empty, the manager cleared.
    void ClearFilerInfo();

    // None before the first button click.
    TFilterView *FilterView() const { return FFilterView.get(); }

private:
    friend class TOrviRefreshFormListMsger;

    TGxCell *SeekQueryCell(std::int32_t ACol) const;
    // The column's item, made, added and kept in its query cell when
    // missing; none for a column without field.
    TOrviFilterItem *TakeFilterItem(std::int32_t ACol);
    // The column of the query cell that keeps the item; -1 when none does.
    std::int32_t ColumnOf(const TOrviFilterItem *AFilterItem) const;
    void ShowKeptFilters(const TOrviTableMap &ATableMap, const TGridColProc &AGridColProc);
    void ApplyTypedText(std::int32_t ACol, TGxCell &ACell);
    void DropFilter(TGxCell &ACell);
    void GetFilterValues(TOrviFilterItem *AFilterItem, QStringList &AValueList) const;
    void FilterItemChanged(TOrviFilterItem *AFilterItem, bool IsDel);
    void RequestRefresh();
    void Refresh();

    QPointer<TGxCustomDataGrid> FFormListGrid;
    std::function<void()> FRereshDataPrc;
    TOrviFilterManager *FRowFilterManager = nullptr;
    std::unique_ptr<TFilterView> FFilterView;
    std::unique_ptr<TOrviRefreshFormListMsger> FRefreshMsger;
    bool FRefreshPosted = false;
};
