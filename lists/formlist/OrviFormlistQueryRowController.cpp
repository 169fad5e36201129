/*
 * Connects a query row made of business fields with a filter manager that keeps the items between
 * bindings. The base class is given the row first; then each kept item is put back on its field,
 * by stored name, else by caption, or deleted. The remaining methods make, remove and store items
 * in that same manager.
 */
#include "OrviFormlistQueryRowController.h"

#include "OrviBizField.h"
#include "OrviFieldMap.h"
#include "OrviFilterItem.h"
#include "OrviFilterView.h"
#include "OrviSingleBizObjectSet.h"

#include <QtCore/QScopeGuard>

void TOrviFormlistQueryRowController::InitQueryRow(TOrviSingleBizObjectSet *AQueryRowSet,
                                                   TOrviVertExBizTable *ADataListTable,
                                                   TOrviFilterManager *ARowFilterManager)
{
    FRowFilterManager = ARowFilterManager;
    BindQueryRow(AQueryRowSet, ADataListTable);
    if (AQueryRowSet && FRowFilterManager && FRowFilterManager->Count() > 0)
        ShowKeptFilters();
}

void TOrviFormlistQueryRowController::ShowKeptFilters()
{
    TOrviSingleBizObjectSet &set = *QueryBizSet();
    set.BeginUpdate();
    const auto update = qScopeGuard([&set] { set.EndUpdate(); });
    // Goes from the last item down, so a Delete(i) doesn't move the items still to be visited.
    for (int i = FRowFilterManager->Count() - 1; i >= 0; --i) {
        TOrviFilterItem &item = *FRowFilterManager->Items(i);
        TOrviBizField *field = set.FindField(item.StoreFieldName);
        item.StoreFieldName.clear();
        if (!field)
            field = set.FindFieldByCaption(item.StoreFieldCaption);
        if (!field || !field->FieldMap()) {
            FRowFilterManager->Delete(i);
            continue;
        }
        item.SetField(field->FieldMap());
        // The field only points to the item; the manager owns it.
        field->Data = &item;
        // Takes over the field's present caption, so a later search by caption uses the current
        // wording.
        item.StoreFieldCaption = field->FieldCaption();
        SetCellText(*field, item.GetCaption(), item.GetHint());
    }
}

std::unique_ptr<TOrviBaseFilerView> TOrviFormlistQueryRowController::CreateFilterView()
{
    auto view = std::make_unique<TFilterView>();
    view->SetAutoHide(false);
    view->SetAllowFuzzyFilter(true);
    return view;
}

TOrviFilterItem *TOrviFormlistQueryRowController::CreateFilterItem(TOrviBizField &ABizField)
{
    auto item = std::make_unique<TOrviFilterItem>();
    item->SetField(ABizField.FieldMap());
    const TOrviFieldType type = ABizField.FieldType();
    if (type == lftString || type == lftMemo)
        item->FilterKind = lfkFuzzy;
    return FRowFilterManager->Add(std::move(item));
}

void TOrviFormlistQueryRowController::ClearFilterItems()
{
    FRowFilterManager->Clear();
}

void TOrviFormlistQueryRowController::RemoveFilterItem(TOrviFilterItem *AFilterItem)
{
    FRowFilterManager->Remove(AFilterItem);
}

int TOrviFormlistQueryRowController::ExecuteFilter()
{
    // The manager stores its fields before the base class runs the filter.
    if (FRowFilterManager)
        FRowFilterManager->StoreFilerField();
    return TOrviQueryRowController::ExecuteFilter();
}
