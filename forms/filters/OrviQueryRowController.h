#pragma once
// The query row of a list grid: one editable row above the data whose
// cells hold per-column filters. A field's filter item lives in the Data of
// the query set's field; a field has an active filter when that item
// exists and has filter information. Typing into a cell filters by the
// typed value, the cell's button opens the filter view, and every change
// runs the list's filter procedure. Value changes that arrive while the
// controller applies or clears filters are ignored (its update bracket).
// The controller borrows both sets and binds their events; it unbinds
// them when it ends, so the sets must outlive it. Main thread only.

#include "OrviUpdateController.h"

#include <QtCore/QStringList>

#include <functional>
#include <memory>

class QMenu;
class QRect;
class TGxCanvas;
class TOrviBaseFilerView;
class TOrviBizField;
class TOrviBizObject;
class TOrviBizObjectSet;
class TOrviFilterItem;
class TOrviSingleBizObjectSet;
class TOrviVertExBizTable;

using TOrviBizCellHandleEvent =
    std::function<void(TOrviBizObjectSet *ABizObjectSet, TOrviBizObject *ABizObject, TOrviBizField *ABizField,
                       bool &IsHandle)>;
using TOrviQueryRowMenuEvent = std::function<void(void *AMenuOwner, TOrviBizObject *AQueryRow, QMenu &APopupMenu)>;
using TOrviSelectQueryRowEvent = std::function<void(TOrviBizObjectSet *AQueryBizSet, TOrviBizObject *AQueryRow)>;

class TOrviQueryRowController : public TOrviUpdateController
{
public:
    TOrviQueryRowController();
    ~TOrviQueryRowController() override;
    TOrviQueryRowController(const TOrviQueryRowController &) = delete;
    TOrviQueryRowController &operator=(const TOrviQueryRowController &) = delete;

    void InitExecuteFilterProc(std::function<int()> AProc) { FExecuteFilterProc = std::move(AProc); }
    // Binds the query set's events (both sets borrowed; a null set binds
    // nothing).
    virtual void BindQueryRow(TOrviSingleBizObjectSet *AQueryRowSet, TOrviVertExBizTable *ADataListTable);
    // Removes every field's filter, then the items; with
    // ANeedExecuteFilter the filter procedure runs.
    void ClearFilterData(bool ANeedExecuteFilter);
    virtual void RecoveryFilterData(bool ANeedExecuteFilter) = 0;
    virtual void StoreFilterData() = 0;

    // Made on first use.
    TOrviBaseFilerView &FilterView();
    TOrviSingleBizObjectSet *QueryBizSet() const { return FQueryBizSet; }
    TOrviBizObject *QueryRow() const { return FQueryRow; }
    TOrviVertExBizTable *DataListBizTable() const { return FDataListBizTable; }
    static TOrviFilterItem *FilterItemOf(const TOrviBizField &AField);
    static bool HasActiveFilter(const TOrviBizField &AField);

    // The filter entries of the query row's popup menu, then the owner's.
    void PopupQueryRowMenu(QMenu &APopupMenu);
    // The query cell's button: the field's item in the filter view, below
    // the cell.
    void ShowFilterView(TOrviBizField &AField);

    TOrviSelectQueryRowEvent OnSelectQueryRow;
    TOrviQueryRowMenuEvent OnPopupQueryRowMenu;
    TOrviBizCellHandleEvent OnHandleBizCellValueChanged;

protected:
    virtual std::unique_ptr<TOrviBaseFilerView> CreateFilterView() = 0;
    virtual void AfterSaveFilterItem(TOrviFilterItem *AFilterItem) { (void)AFilterItem; }
    virtual TOrviFilterItem *CreateFilterItem(TOrviBizField &ABizField) = 0;
    virtual void ClearFilterItems() = 0;
    virtual void RemoveFilterItem(TOrviFilterItem *AFilterItem) = 0;
    // The values the filter view offers: the distinct texts of the field
    // over the list table.
    virtual void GetFilterValues(TOrviFilterItem *AFilterItem, QStringList &AValueList);
    // Reduces the item to one expression.
    virtual void PrepareInputFilterItem(TOrviFilterItem *AFilterItem);
    virtual int ExecuteFilter();

    bool HasFilterView() const { return FFilterView != nullptr; }
    // The field's item, made and kept in its Data when it has none.
    TOrviFilterItem &TakeFilterItem(TOrviBizField &AField);
    // Empties the query cell, clears the field's Data and removes the item.
    void RemoveFieldFilter(TOrviBizField &AField);
    // The query cell's text and hint (the record's value when the field has
    // no cell).
    void SetCellText(TOrviBizField &AField, const QString &AText, const QString &AHint);

private:
    void UnbindQueryRow();
    void DoSaveFilterItem(TOrviFilterItem *AFilterItem, bool IsDel);
    void DoValueChanged(TOrviBizField *AField);
    void ApplyTypedValue(TOrviBizField &AField);
    void DrawCell(TOrviBizField *AField, TGxCanvas &ACanvas, const QRect &ARect) const;
    void RemoveSelectedFilters();
    bool AnyActiveFilter() const;

    std::unique_ptr<TOrviBaseFilerView> FFilterView;
    std::function<int()> FExecuteFilterProc;
    TOrviBizObject *FQueryRow = nullptr;
    TOrviSingleBizObjectSet *FQueryBizSet = nullptr;
    TOrviVertExBizTable *FDataListBizTable = nullptr;
};
