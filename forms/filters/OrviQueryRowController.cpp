/*
 * Turns the events of a query set into filter items kept in the fields' Data, and runs the
 * injected filter procedure over the result. Binding installs lambdas that capture the controller:
 * a typed value goes through DoValueChanged to ApplyTypedValue, a save in the filter view goes to
 * DoSaveFilterItem, and removals on either path meet in RemoveFieldFilter. Cell texts are written
 * inside update brackets, so that they are not taken for typing. Clearing and saving close their
 * brackets before the filter procedure runs, while a typed value filters with the controller's
 * bracket still open.
 */
#include "OrviQueryRowController.h"

#include "FormatSettings.h"
#include "GxCanvas.h"
#include "GxCell.h"
#include "GxCustomDataGrid.h"
#include "OrviBizCell.h"
#include "OrviBizField.h"
#include "OrviExcelFilter.h"
#include "OrviFillerHelper.h"
#include "OrviFilterItem.h"
#include "OrviFilterView.h"
#include "OrviGridDrawHelper.h"
#include "OrviMenuItemConstructor.h"
#include "OrviSingleBizObjectSet.h"
#include "OrviVertExBizTable.h"

#include <QtCore/QMargins>
#include <QtCore/QScopeGuard>
#include <QtWidgets/QMenu>

#include <exception>

namespace OrviQueryRowControllerP {

constexpr double FloatTolerance = 1e-9;
constexpr TColor FilteredMarkColor = 0x000000FF;

// Fifteen significant digits are enough to keep the tolerance in the text: 12.5 + 1e-9 is written
// as 12.500000001, where a shorter form would round it back to 12.5.
QString FloatText(double AValue)
{
    return plat::FloatToStrF(AValue, plat::TFloatFormat::ffGeneral, 15, 0);
}

// The returned guard ends the update when it leaves scope, also on an early return or an
// exception. It has to be kept in a named variable: a discarded guard would end the update at
// once.
[[nodiscard]] auto UpdateBracket(TOrviUpdateController &AController)
{
    AController.BeginUpdate();
    return qScopeGuard([&AController] { AController.EndUpdate(); });
}

[[nodiscard]] auto SetBracket(TOrviBizObjectSet &ASet)
{
    ASet.BeginUpdate();
    return qScopeGuard([&ASet] { ASet.EndUpdate(); });
}

// Sets the expression at AIndex, adding it when the item has fewer.
void SetExpression(TOrviFilterItem &AItem, int AIndex, TOrviFilterOperator AOperator, const QString &AValue,
                   bool IsAnd)
{
    // An added expression goes to the end, so AIndex must not lie beyond Count(). Index 1 on an
    // item with one expression becomes its second; a larger index would not land where the caller
    // asked.
    if (AItem.Count() <= AIndex) {
        AItem.AddFilterExpression(AOperator, AValue, IsAnd);
        return;
    }
    TOrviFilterExpression &expression = *AItem.GetExpression(AIndex);
    expression.FilterOperator = AOperator;
    expression.CompareStrValue = AValue;
    expression.IsAnd = IsAnd;
}

} // namespace OrviQueryRowControllerP

TOrviQueryRowController::TOrviQueryRowController() = default;

TOrviQueryRowController::~TOrviQueryRowController()
{
    // The handlers bound to the query set capture this controller, so they must be gone before it
    // is.
    UnbindQueryRow();
}

void TOrviQueryRowController::UnbindQueryRow()
{
    if (!FQueryBizSet)
        return;
    FQueryBizSet->SetOnCellButtonClick(nullptr);
    FQueryBizSet->OnValueChanged = nullptr;
    FQueryBizSet->SetOnBizObjectSelected(nullptr);
    FQueryBizSet->OnMenuPopup = nullptr;
    FQueryBizSet->SetOnBizCellDraw(nullptr);
}

void TOrviQueryRowController::BindQueryRow(TOrviSingleBizObjectSet *AQueryRowSet,
                                           TOrviVertExBizTable *ADataListTable)
{
    // The set bound before has to let go first, otherwise it would keep calling into this
    // controller after FQueryBizSet names another one.
    UnbindQueryRow();
    FQueryBizSet = AQueryRowSet;
    FQueryRow = nullptr;
    if (FQueryBizSet) {
        // The query row is the first record of the set; all later cell access goes through this
        // pointer.
        FQueryRow = FQueryBizSet->GetBizObject(0);
        FQueryBizSet->SetOnCellButtonClick([this](TOrviBizObjectSet *, TOrviBizObject *, TOrviBizField *AField) {
            if (AField)
                ShowFilterView(*AField);
        });
        FQueryBizSet->OnValueChanged = [this](TOrviBizObjectSet *, TOrviBizObject *, TOrviBizField *AField) {
            DoValueChanged(AField);
        };
        FQueryBizSet->SetOnBizObjectSelected([this](TOrviBizObjectSet *ASet, TOrviBizObject *AObject) {
            if (OnSelectQueryRow)
                OnSelectQueryRow(ASet, AObject);
        });
        FQueryBizSet->OnMenuPopup = [this](TOrviBizObjectSet *, const QString &, QMenu *AMenu) {
            if (AMenu)
                PopupQueryRowMenu(*AMenu);
        };
        FQueryBizSet->SetOnBizCellDraw(
            [this](TOrviBizObjectSet *, TOrviBizObject *, TOrviBizField *AField, TGxCanvas &ACanvas,
                   const QRect &ARect) { DrawCell(AField, ACanvas, ARect); });
    }
    // The list table is replaced even when the query set is null, so binding two nulls drops both
    // references.
    FDataListBizTable = ADataListTable;
}

TOrviFilterItem *TOrviQueryRowController::FilterItemOf(const TOrviBizField &AField)
{
    return static_cast<TOrviFilterItem *>(AField.Data);
}

bool TOrviQueryRowController::HasActiveFilter(const TOrviBizField &AField)
{
    const TOrviFilterItem *item = FilterItemOf(AField);
    return item && item->HasFilterInfo();
}

TOrviBaseFilerView &TOrviQueryRowController::FilterView()
{
    // The events are attached once, together with the creation. Code that must not bring a view
    // into being asks HasFilterView first.
    if (!FFilterView) {
        FFilterView = CreateFilterView();
        FFilterView->OnGetFilerValues = [this](TOrviFilterItem *AItem, QStringList &AValues) {
            GetFilterValues(AItem, AValues);
        };
        FFilterView->OnSaveFilterItem = [this](TOrviFilterItem *AItem, bool IsDel) { DoSaveFilterItem(AItem, IsDel); };
    }
    return *FFilterView;
}

TOrviFilterItem &TOrviQueryRowController::TakeFilterItem(TOrviBizField &AField)
{
    // An item created here is attached to the field before any condition is set. That is why
    // HasActiveFilter also asks the item for filter information and does not rely on Data alone.
    if (!AField.Data)
        AField.Data = CreateFilterItem(AField);
    return *FilterItemOf(AField);
}

void TOrviQueryRowController::ShowFilterView(TOrviBizField &AField)
{
    TOrviBaseFilerView &view = FilterView();
    // The view gets its item before it is shown, so it never opens on the item of another column.
    view.UpdateFilterItem(&TakeFilterItem(AField));
    if (TGxCell *cell = FQueryBizSet->GridMap()->FindCell(&AField))
        view.PopupAtCell(*cell);
    else
        view.Show();
}

void TOrviQueryRowController::SetCellText(TOrviBizField &AField, const QString &AText, const QString &AHint)
{
    if (TGxCell *cell = FQueryBizSet->GridMap()->FindCell(&AField)) {
        cell->SetText(AText);
        cell->SetHint(AHint);
    } else if (FQueryRow) {
        // Without a grid cell the text goes into the record itself and the hint is dropped, since
        // there is nothing to carry it.
        FQueryRow->GetCellByField(&AField)->SetAsString(AText);
    }
}

void TOrviQueryRowController::RemoveFieldFilter(TOrviBizField &AField)
{
    SetCellText(AField, QString(), QString());
    TOrviFilterItem *item = FilterItemOf(AField);
    // Data is cleared before the item is removed, because the removal may delete it. Drawing or
    // menu code that runs in between then finds no filter instead of a stale pointer.
    AField.Data = nullptr;
    if (item)
        RemoveFilterItem(item);
}

void TOrviQueryRowController::ClearFilterData(bool ANeedExecuteFilter)
{
    if (!FQueryBizSet)
        return;
    {
        const auto update = OrviQueryRowControllerP::UpdateBracket(*this);
        // Declared last, so it is closed first: if the set reports a value change while ending its
        // update, IsUpdating still holds and DoValueChanged ignores it.
        const auto set = OrviQueryRowControllerP::SetBracket(*FQueryBizSet);
        const TOrviBizFieldList &fields = FQueryBizSet->FieldList();
        for (int i = 0; i < fields.Count(); ++i)
            if (fields.Items(i)->Data)
                RemoveFieldFilter(*fields.Items(i));
        // Items that no field refers to any more are not reached by the loop above, so the
        // descendant is asked to drop whatever is left.
        ClearFilterItems();
    }
    if (ANeedExecuteFilter)
        ExecuteFilter();
}

void TOrviQueryRowController::DoSaveFilterItem(TOrviFilterItem *AFilterItem, bool IsDel)
{
    if (!FQueryBizSet || !AFilterItem)
        return;
    {
        const auto update = OrviQueryRowControllerP::UpdateBracket(*this);
        const auto set = OrviQueryRowControllerP::SetBracket(*FQueryBizSet);
        TOrviBizField *field = FQueryBizSet->FindField(AFilterItem->FieldName());
        // Leaves the whole method, not just the block: an item without a matching query field
        // changes nothing and triggers no filter run.
        if (!field)
            return;
        if (IsDel) {
            // The item may be deleted here, so AFilterItem must not be used after this call.
            RemoveFieldFilter(*field);
        } else {
            SetCellText(*field, AFilterItem->GetCaption(), AFilterItem->GetHint());
            AfterSaveFilterItem(AFilterItem);
        }
    }
    ExecuteFilter();
}

void TOrviQueryRowController::DoValueChanged(TOrviBizField *AField)
{
    // Texts written by SetCellText while a filter is saved or removed come back here as value
    // changes; without this test they would be parsed as typed conditions.
    if (IsUpdating() || !AField || !FQueryRow)
        return;
    const auto update = OrviQueryRowControllerP::UpdateBracket(*this);
    if (OnHandleBizCellValueChanged) {
        // The flag starts as true, so a handler that leaves it alone counts as having dealt with
        // the change. It must set the flag to false to get the standard filtering.
        bool handled = true;
        OnHandleBizCellValueChanged(FQueryBizSet, FQueryRow, AField, handled);
        if (handled)
            return;
    }
    try {
        ApplyTypedValue(*AField);
    } catch (const std::exception &) {
        // A value the field cannot read filters nothing.
    }
}

void TOrviQueryRowController::ApplyTypedValue(TOrviBizField &AField)
{
    const TOrviBizCell &cell = *FQueryRow->GetCellByField(&AField);
    const QString text = TOrviFillerHelper::GetFieldCellStrValue(AField, cell);
    if (text.isEmpty()) {
        // An emptied cell on a column without an item changes nothing, so the list is not filtered
        // again.
        if (!AField.Data)
            return;
        // The view may still show the item that is about to go, so it is hidden first.
        if (HasFilterView())
            FFilterView->hide();
        RemoveFieldFilter(AField);
        ExecuteFilter();
        return;
    }
    // This is a caption for a filter that one value cannot express, such as two ticked values, and
    // not something to search for. Treating it as input would replace that filter.
    if (text == QStringLiteral("<...>") || cell.AsString() == QStringLiteral("<...>"))
        return;
    TOrviFilterItem &item = TakeFilterItem(AField);
    // The item is reduced before new conditions are written, so a second condition from an earlier
    // filter cannot survive. The calls below read expression 0, which means that every override
    // has to leave at least one expression in place.
    PrepareInputFilterItem(&item);
    const TOrviFieldType type = AField.FieldType();
    if (type == lftFloat || type == lftDouble) {
        const double value = cell.AsFloat();
        using OrviQueryRowControllerP::FloatText, OrviQueryRowControllerP::FloatTolerance;
        // Equality on floating values is expressed as a narrow open interval. Typing 12.5 gives
        // less than 12.500000001 and greater than 12.499999999; the second condition is joined by
        // "and", since with "or" nearly every row would match.
        OrviQueryRowControllerP::SetExpression(item, 0, lfoLess, FloatText(value + FloatTolerance),
                                               item.GetExpression(0)->IsAnd);
        OrviQueryRowControllerP::SetExpression(item, 1, lfoGreater, FloatText(value - FloatTolerance), true);
    } else {
        // Text columns search by likeness, the remaining types by equality, both with the cell's
        // display text.
        const bool isText = type == lftString || type == lftMemo;
        OrviQueryRowControllerP::SetExpression(item, 0, isText ? lfoLike : lfoEqual, text,
                                               item.GetExpression(0)->IsAnd);
    }
    // Only the hint is renewed; the cell keeps the text as the user typed it.
    if (TGxCell *gridCell = FQueryBizSet->GridMap()->FindCell(&AField))
        gridCell->SetHint(item.GetHint());
    // An open view would otherwise go on showing the conditions from before the typing.
    if (HasFilterView() && FFilterView->isVisible())
        FFilterView->UpdateFilterItem(&item);
    ExecuteFilter();
}

void TOrviQueryRowController::GetFilterValues(TOrviFilterItem *AFilterItem, QStringList &AValueList)
{
    if (FDataListBizTable && AFilterItem)
        AValueList = OrviDistinctFieldTexts(*FDataListBizTable, AFilterItem->FieldName());
}

void TOrviQueryRowController::PrepareInputFilterItem(TOrviFilterItem *AFilterItem)
{
    AFilterItem->ClearAsOneExpression();
}

int TOrviQueryRowController::ExecuteFilter()
{
    // Without an installed procedure the answer is 0, the same as for a filter that leaves no
    // rows.
    return FExecuteFilterProc ? FExecuteFilterProc() : 0;
}

bool TOrviQueryRowController::AnyActiveFilter() const
{
    // Needs a bound query set; the popup menu checks for one before it asks.
    const TOrviBizFieldList &fields = FQueryBizSet->FieldList();
    for (int i = 0; i < fields.Count(); ++i)
        if (HasActiveFilter(*fields.Items(i)))
            return true;
    return false;
}

void TOrviQueryRowController::RemoveSelectedFilters()
{
    TGxCustomGrid *grid = FQueryBizSet->GetActiveGrid();
    const TOrviBizField *current = FQueryBizSet->GetSelectField();
    // Field and selection are read before anything is removed. Without an active grid the
    // rectangle is empty and contains no cell, so just the current field can match.
    const QRect selection = grid ? grid->Selection().Bounds() : QRect();
    {
        const auto update = OrviQueryRowControllerP::UpdateBracket(*this);
        const auto set = OrviQueryRowControllerP::SetBracket(*FQueryBizSet);
        const TOrviBizFieldList &fields = FQueryBizSet->FieldList();
        for (int i = 0; i < fields.Count(); ++i) {
            TOrviBizField &field = *fields.Items(i);
            const TGxCell *cell = FQueryBizSet->GridMap()->FindCell(&field);
            // Cell coordinates mean something only within their own grid, so a cell of another
            // grid at the same position must not count as selected.
            const bool inSelection = cell && &cell->Grid() == grid && selection.contains(cell->Coord());
            if ((&field == current || inSelection) && field.Data)
                RemoveFieldFilter(field);
        }
    }
    ExecuteFilter();
}

void TOrviQueryRowController::PopupQueryRowMenu(QMenu &APopupMenu)
{
    if (!FQueryBizSet)
        return;
    const TOrviBizField *current = FQueryBizSet->GetSelectField();
    const bool currentFiltered = current && HasActiveFilter(*current);
    if (currentFiltered)
        TOrviMenuItemConstructor::NewMenuItem(APopupMenu, QStringLiteral("清空过滤项"), 53,
                                              [this](QAction *) { RemoveSelectedFilters(); });
    if (currentFiltered || AnyActiveFilter()) {
        TOrviMenuItemConstructor::NewMenuItem(APopupMenu, QStringLiteral("置空所选过滤项"), 52,
                                              [this](QAction *) { ClearFilterData(true); });
        TOrviMenuItemConstructor::NewSpace(APopupMenu);
    }
    if (OnPopupQueryRowMenu)
        OnPopupQueryRowMenu(this, FQueryRow, APopupMenu);
}

void TOrviQueryRowController::DrawCell(TOrviBizField *AField, TGxCanvas &ACanvas, const QRect &ARect) const
{
    if (AField && HasActiveFilter(*AField))
        TOrviGridDrawHelper::DrawCellHandle(ACanvas.Painter(), ARect, QMargins(1, 1, 1, 1),
                                            OrviQueryRowControllerP::FilteredMarkColor);
}
