/*
 * Keeps the filters of a client-side list in an excel filter manager and runs them directly over
 * the list table. The base class turns input into items; the overrides here create and remove
 * those items in the manager and make the value view let go of an item before it is deleted. For a
 * reload, StoreFilterData has to run before the fields change and RecoveryFilterData after the new
 * ones are bound. The view is owned by the base class, and the pointer kept here only gives access
 * to its excel-specific part.
 */
#include "OrviQueryStatFilerRowController.h"

#include "GxTree.h"
#include "GxTreeNode.h"
#include "OrviBizField.h"
#include "OrviExcelFilter.h"
#include "OrviFieldMap.h"
#include "OrviSingleBizObjectSet.h"
#include "OrviVertExBizTable.h"
#include "VornTreeView.h"

#include <QtCore/QScopeGuard>

#include <algorithm>

TOrviQueryStatFilerRowController::TOrviQueryStatFilerRowController()
    : FFilerManager(std::make_unique<TOrviExcelFilterManager>())
{
    // Every filter run of the base class ends up in RunFilters through this procedure.
    InitExecuteFilterProc([this] { return RunFilters(); });
}

// The items go with the manager: the query fields forget them.
TOrviQueryStatFilerRowController::~TOrviQueryStatFilerRowController()
{
    // This body runs before the base destructor unbinds the events, so a cell drawn in between
    // finds an empty Data and no deleted item.
    if (!QueryBizSet())
        return;
    const TOrviBizFieldList &fields = QueryBizSet()->FieldList();
    for (int i = 0; i < fields.Count(); ++i)
        fields.Items(i)->Data = nullptr;
}

int TOrviQueryStatFilerRowController::RunFilters()
{
    // With no table the answer is 0 and OnAfterExecuteFilter is not called; otherwise the
    // handler's answer replaces the visible count.
    if (!DataListBizTable())
        return 0;
    const int visible = FFilerManager->ExecuteFilter(*DataListBizTable());
    return OnAfterExecuteFilter ? OnAfterExecuteFilter(visible) : visible;
}

void TOrviQueryStatFilerRowController::InitQueryRow(TOrviSingleBizObjectSet *AQueryRowSet,
                                                    TOrviVertExBizTable *ADataListTable)
{
    BindQueryRow(AQueryRowSet, ADataListTable);
    // A view that exists already still works on the previous table, while one made later picks up
    // the current table in CreateFilterView.
    if (FExcelFilerView)
        FExcelFilerView->InitParam(ADataListTable, FFilerManager.get());
}

void TOrviQueryStatFilerRowController::InitSortProc(TOrviListTableSortProc ASortProc)
{
    FSortProc = std::move(ASortProc);
    if (FExcelFilerView)
        FExcelFilerView->InitSortProc(FSortProc);
}

std::unique_ptr<TOrviBaseFilerView> TOrviQueryStatFilerRowController::CreateFilterView()
{
    auto view = std::make_unique<TExcelFilterView>();
    view->InitParam(DataListBizTable(), FFilerManager.get());
    // A procedure set before the view existed is handed over here; InitSortProc covers the
    // opposite order.
    if (FSortProc)
        view->InitSortProc(FSortProc);
    view->OnGetBeforeFilterItemList = [this](TOrviExcelFilterItem *AItem,
                                             std::vector<TOrviExcelFilterItem *> &ABefore) {
        GetBeforeFilterItemList(AItem, ABefore);
    };
    // Taken before the ownership passes to the caller, which has to keep the view alive for as
    // long as this pointer is used.
    FExcelFilerView = view.get();
    return view;
}

TOrviFilterItem *TOrviQueryStatFilerRowController::CreateFilterItem(TOrviBizField &ABizField)
{
    // The field needs a field map, as it is dereferenced without a test. The item belongs to the
    // manager, and the field's Data merely refers to it.
    return FFilerManager->ConstuctFiterItem(*ABizField.FieldMap());
}

void TOrviQueryStatFilerRowController::ClearFilterItems()
{
    // Null stands for whatever item the view holds. It is released before Clear, which would
    // otherwise leave the view with a dangling pointer.
    if (FExcelFilerView)
        FExcelFilerView->ReleaseFilterItem(nullptr);
    FFilerManager->Clear();
}

void TOrviQueryStatFilerRowController::RemoveFilterItem(TOrviFilterItem *AFilterItem)
{
    if (FExcelFilerView)
        FExcelFilerView->ReleaseFilterItem(AFilterItem);
    const int index = FFilerManager->IndexOf(static_cast<TOrviExcelFilterItem *>(AFilterItem));
    // An item the manager does not know is left alone, so a repeated removal by index cannot hit
    // another item.
    if (index >= 0)
        FFilerManager->Delete(index);
}

void TOrviQueryStatFilerRowController::GetFilterValues(TOrviFilterItem *, QStringList &AValueList)
{
    if (!FExcelFilerView)
        return;
    const TGxTreeNode *root = FExcelFilerView->tvCheck->Tree().VirtualRoot()->FirstChild();
    if (!root || !root->HasChildren())
        return;
    for (int i = 0; i < root->ChildCount(); ++i) {
        const TGxTreeNode &node = *root->Items(i);
        // Only the last node is tested for being the blank entry. Children a, b and (空白) give a
        // and b; the values are appended to what the list already holds.
        if (i < root->ChildCount() - 1 || !TExcelFilterView::IsEmptyValueNode(node))
            AValueList.append(node.Caption());
    }
}

void TOrviQueryStatFilerRowController::PrepareInputFilterItem(TOrviFilterItem *AFilterItem)
{
    TOrviQueryRowController::PrepareInputFilterItem(AFilterItem);
    // Without this the item would go on filtering by its ticked values and ignore the typed
    // condition.
    if (auto *item = dynamic_cast<TOrviExcelFilterItem *>(AFilterItem))
        item->UseCustomFilter = true;
}

void TOrviQueryStatFilerRowController::GetBeforeFilterItemList(
    TOrviExcelFilterItem *AFilterItem, std::vector<TOrviExcelFilterItem *> &ABeforeFilterItemList)
{
    if (!QueryBizSet())
        return;
    std::vector<TOrviBizField *> fields;
    if (FGrid) {
        QueryBizSet()->GetBizFieldInGridSortByCol(FGrid, fields);
    } else {
        // Without the grid, in field order.
        const TOrviBizFieldList &all = QueryBizSet()->FieldList();
        for (int i = 0; i < all.Count(); ++i)
            fields.push_back(all.Items(i));
    }
    for (TOrviBizField *field : fields) {
        auto *item = static_cast<TOrviExcelFilterItem *>(FilterItemOf(*field));
        // The item itself is left out: were its own filter applied too, the values it hides would
        // vanish from the tree and could not be ticked again.
        if (item && item != AFilterItem)
            ABeforeFilterItemList.push_back(item);
    }
}

void TOrviQueryStatFilerRowController::StoreFilterData()
{
    FFilerManager->StoreFilterField();
}

void TOrviQueryStatFilerRowController::RecoveryFilterData(bool ANeedExecuteFilter)
{
    if (!QueryBizSet())
        return;
    {
        BeginUpdate();
        const auto update = qScopeGuard([this] { EndUpdate(); });
        // Counts down because RemoveFilterItem shortens the manager's list. If item 1 of three is
        // dropped, item 2 is already done and item 0 keeps its place.
        for (int i = FFilerManager->Count() - 1; i >= 0; --i) {
            TOrviExcelFilterItem *item = FFilerManager->Items(i);
            TOrviBizField *field = QueryBizSet()->FindField(item->StoreFieldName);
            if (!field)
                field = QueryBizSet()->FindFieldByCaption(item->StoreFieldCaption);
            if (!field || !field->FieldMap()) {
                RemoveFilterItem(item);
                continue;
            }
            // The item is pointed at the new field map before the query field refers to it, since
            // the old map may have gone with the reload.
            item->SetField(field->FieldMap());
            field->Data = item;
        }
    }
    if (ANeedExecuteFilter)
        ExecuteFilter();
}
