/*
 * Keeps the filter items of the grid's columns in step with the cells of the query row. Typing in
 * a cell and the popup filter view both work on the item TakeFilterItem finds or makes, then have
 * the manager store its fields and ask for a refresh. The cell's Data holds a bare pointer to an
 * item the manager owns, so an item leaves its cell and the manager together. The refresh callback
 * runs later, from a posted message, and not inside the edit.
 */
#include "OrviFormListFilerRowHelper.h"

#include "GxCell.h"
#include "GxCellTypes.h"
#include "GxCustomDataGrid.h"
#include "GxDataGridColumn.h"
#include "OrviColumnFieldMap.h"
#include "OrviExcelFilter.h"
#include "OrviFieldMap.h"
#include "OrviFillerHelper.h"
#include "OrviFilterItem.h"
#include "OrviFilterView.h"
#include "OrviTableMap.h"
#include "OrviUpdateScope.h"

namespace OrviFormListFilerRowHelperImpl {

// FilterValueChanged ignores a cell with this text, so it never becomes a compare value.
const QString FilterViewMark = QStringLiteral("<...>");

} // namespace OrviFormListFilerRowHelperImpl

// The message window.

TOrviRefreshFormListMsger::TOrviRefreshFormListMsger(TOrviFormListFilerRowHelper &AOwner)
    : TOrviMsgReceiver(TOrviMsgDelivery::ASync), FOwner(AOwner)
{
}

void TOrviRefreshFormListMsger::Dispatch(plat::TMessage &AMessage)
{
    if (AMessage.Msg != RefreshMessage)
        return TOrviMsgReceiver::Dispatch(AMessage);
    FOwner.Refresh();
}

// The helper.

TOrviFormListFilerRowHelper::TOrviFormListFilerRowHelper() = default;

TOrviFormListFilerRowHelper::~TOrviFormListFilerRowHelper() = default;

// The grid is held through a QPointer and reads as null once it is destroyed, which the grid
// checks in the other methods rely on. The manager is a plain pointer and must stay alive as long
// as it is set here.
void TOrviFormListFilerRowHelper::InitParam(TGxCustomDataGrid *AFormListGrid, TOrviFilterManager *ARowFilterManager,
                                            std::function<void()> ARereshDataPrc)
{
    FFormListGrid = AFormListGrid;
    FRowFilterManager = ARowFilterManager;
    FRereshDataPrc = std::move(ARereshDataPrc);
}

void TOrviFormListFilerRowHelper::UpdateFilerRow(const TOrviTableMap &ATableMap, const TGridColProc &AGridColProc)
{
    if (!FFormListGrid)
        return;
    TGxCustomDataGrid &grid = *FFormListGrid;
    const TOrviUpdateScope update(grid);
    // A grid with only its header grows to two rows; in a grid of five rows the first data row
    // moves from 1 to 2. A call on two or more rows inserts again, so it belongs after the rows
    // were written anew.
    if (grid.RowCount() < 2)
        grid.SetRowCount(2);
    else
        grid.InsertRow(QueryRow, 1, false);
    grid.GetCells(0, QueryRow).SetText(QStringLiteral("查询"));
    grid.SetViewLockRow(QueryRow + 1);
    grid.SetFixedColFirstNo(0);
    for (std::int32_t col = 1; col < grid.ColCount(); ++col)
        grid.SetCellTypes(col, QueryRow, cellEllipsisBtn);
    if (FRowFilterManager)
        ShowKeptFilters(ATableMap, AGridColProc);
}

void TOrviFormListFilerRowHelper::ShowKeptFilters(const TOrviTableMap &ATableMap, const TGridColProc &AGridColProc)
{
    // Runs backwards because Delete(i) shifts the items behind it: with three items, deleting item
    // 1 leaves item 0 in place for the next step. Without AGridColProc the column is -1 for each
    // item, and all are deleted.
    for (int i = FRowFilterManager->Count() - 1; i >= 0; --i) {
        TOrviFilterItem &item = *FRowFilterManager->Items(i);
        TOrviFieldMap *field = ATableMap.FindFieldMap(item.StoreFieldName);
        item.StoreFieldName.clear();
        if (!field)
            field = ATableMap.FindFieldMapByCaption(item.StoreFieldCaption);
        const std::int32_t col = field && AGridColProc ? AGridColProc(*field) : -1;
        if (col < 0) {
            FRowFilterManager->Delete(i);
            continue;
        }
        item.SetField(field);
        TGxCell &cell = FFormListGrid->GetCells(col, QueryRow);
        cell.SetData(&item);
        cell.SetText(item.GetCaption());
        cell.SetHint(item.GetHint());
    }
}

TGxCell *TOrviFormListFilerRowHelper::SeekQueryCell(std::int32_t ACol) const
{
    TGxCell *cell = nullptr;
    return FFormListGrid && FFormListGrid->SeekCell(ACol, QueryRow, cell) ? cell : nullptr;
}

TOrviFilterItem *TOrviFormListFilerRowHelper::FindFilterItem(std::int32_t ACol) const
{
    const TGxCell *cell = SeekQueryCell(ACol);
    return cell ? static_cast<TOrviFilterItem *>(cell->Data()) : nullptr;
}

TOrviFilterItem *TOrviFormListFilerRowHelper::TakeFilterItem(std::int32_t ACol)
{
    if (TOrviFilterItem *item = FindFilterItem(ACol))
        return item;
    TOrviFieldMap *field = OrviColumnFieldMap(FFormListGrid->Columns(ACol));
    if (!field || !FRowFilterManager)
        return nullptr;
    auto item = std::make_unique<TOrviFilterItem>();
    item->SetField(field);
    if (field->FieldType() == lftString || field->FieldType() == lftMemo)
        item->FilterKind = lfkFuzzy;
    // The manager takes ownership; the returned pointer goes into the cell, so the next call for
    // this column finds the same item.
    TOrviFilterItem *kept = FRowFilterManager->Add(std::move(item));
    FFormListGrid->GetCells(ACol, QueryRow).SetData(kept);
    return kept;
}

std::int32_t TOrviFormListFilerRowHelper::ColumnOf(const TOrviFilterItem *AFilterItem) const
{
    // The test for a null item matters: FindFilterItem answers null for a cell without an item, so
    // a null argument would match the first such column.
    for (std::int32_t col = 1; AFilterItem && FFormListGrid && col < FFormListGrid->ColCount(); ++col)
        if (FindFilterItem(col) == AFilterItem)
            return col;
    return -1;
}

void TOrviFormListFilerRowHelper::ClearFilerInfo()
{
    for (std::int32_t col = 1; FFormListGrid && col < FFormListGrid->ColCount(); ++col)
        if (TGxCell *cell = SeekQueryCell(col)) {
            cell->SetData(nullptr);
            cell->SetText(QString());
            cell->SetHint(QString());
        }
    if (FRowFilterManager)
        FRowFilterManager->Clear();
}

// The filter view.

void TOrviFormListFilerRowHelper::FilerButtonClick(std::int32_t ACol, std::int32_t ARow)
{
    TOrviFilterItem *item = FFormListGrid ? TakeFilterItem(ACol) : nullptr;
    if (!item)
        return;
    // Built on the first click and reused afterwards. Its callbacks capture this, which holds
    // because the helper owns the view.
    if (!FFilterView) {
        FFilterView = TFilterView::BuildFilterView(
            nullptr, [this](TOrviFilterItem *AItem, bool IsDel) { FilterItemChanged(AItem, IsDel); },
            [this](TOrviFilterItem *AItem, QStringList &AValues) { GetFilterValues(AItem, AValues); }, false);
        FFilterView->SetAllowFuzzyFilter(true);
    }
    FFilterView->UpdateFilterItem(item);
    FFilterView->PopupAtCell(FFormListGrid->GetCells(ACol, ARow));
}

void TOrviFormListFilerRowHelper::GetFilterValues(TOrviFilterItem *AFilterItem, QStringList &AValueList) const
{
    const std::int32_t col = ColumnOf(AFilterItem);
    if (col < 0)
        return;
    TGxCustomDataGrid &grid = *FFormListGrid;
    const std::int32_t first = QueryRow + 1;
    // The choices are the texts now in the grid, not a query. With 10 rows and first = 2 there are
    // 8 indexes, and index 0 reads grid row 2; a cell that isn't found counts as empty text.
    AValueList = OrviDistinctTexts(grid.RowCount() - first, [&grid, col, first](int AIndex) {
        TGxCell *cell = nullptr;
        return grid.SeekCell(col, first + AIndex, cell) ? cell->GetText() : QString();
    });
}

void TOrviFormListFilerRowHelper::FilterItemChanged(TOrviFilterItem *AFilterItem, bool IsDel)
{
    const std::int32_t col = ColumnOf(AFilterItem);
    if (col < 0)
        return;
    // The dereference holds because ColumnOf found the item through this same cell. After
    // DropFilter the item has left the manager, so nothing below reads AFilterItem.
    TGxCell &cell = *SeekQueryCell(col);
    if (IsDel) {
        DropFilter(cell);
    } else {
        cell.SetText(AFilterItem->GetCaption());
        cell.SetHint(AFilterItem->GetHint());
    }
    FRowFilterManager->StoreFilerField();
    RequestRefresh();
}

// Typing.

void TOrviFormListFilerRowHelper::FilterValueChanged(std::int32_t ACol, std::int32_t ARow)
{
    TGxCell *cell = nullptr;
    if (ARow != QueryRow || !FFormListGrid || !FRowFilterManager || !FFormListGrid->SeekCell(ACol, ARow, cell))
        return;
    const QString text = cell->GetText();
    if (text == OrviFormListFilerRowHelperImpl::FilterViewMark)
        return;
    if (!text.isEmpty()) {
        ApplyTypedText(ACol, *cell);
        return;
    }
    if (!cell->Data())
        return;
    // The view may be showing the item that is about to leave the manager, so it is hidden first.
    if (FFilterView)
        FFilterView->hide();
    DropFilter(*cell);
    FRowFilterManager->StoreFilerField();
    RequestRefresh();
}

void TOrviFormListFilerRowHelper::ApplyTypedText(std::int32_t ACol, TGxCell &ACell)
{
    TOrviFilterItem *item = TakeFilterItem(ACol);
    if (!item)
        return;
    const TOrviFieldType type = item->Field()->FieldType();
    // Typed text replaces whatever the filter view had set: one expression remains, at index 0. A
    // string field compares with lfoLike, other types with lfoEqual. The hint is read only after
    // the expression is filled in, while the cell keeps the text as typed.
    item->ClearAsOneExpression();
    TOrviFilterExpression &expression = *item->GetExpression(0);
    expression.FilterOperator = type == lftString ? lfoLike : lfoEqual;
    expression.CompareStrValue = TOrviFillerHelper::GetFieldCellStrValue(type, ACell);
    ACell.SetHint(item->GetHint());
    if (FFilterView && FFilterView->isVisible())
        FFilterView->UpdateFilterItem(item);
    FRowFilterManager->StoreFilerField();
    RequestRefresh();
}

// The cell forgets its item, which leaves the manager.
void TOrviFormListFilerRowHelper::DropFilter(TGxCell &ACell)
{
    auto *item = static_cast<TOrviFilterItem *>(ACell.Data());
    ACell.SetData(nullptr);
    ACell.SetText(QString());
    ACell.SetHint(QString());
    if (item)
        FRowFilterManager->Remove(item);
}

// Refreshing.

void TOrviFormListFilerRowHelper::RequestRefresh()
{
    if (FRefreshPosted)
        return;
    if (!FRefreshMsger)
        FRefreshMsger = TOrviProxy::Create<TOrviRefreshFormListMsger>(*this);
    // Holds the result of the post: if posting fails the flag stays false and the next edit tries
    // again. Three edits before the message arrives post it once.
    FRefreshPosted = plat::PostMessage(FRefreshMsger->Handle(), TOrviRefreshFormListMsger::RefreshMessage);
}

void TOrviFormListFilerRowHelper::Refresh()
{
    // Cleared before the callback, so that an edit made while the data is being refreshed can post
    // a new message.
    FRefreshPosted = false;
    if (FRereshDataPrc)
        FRereshDataPrc();
}
