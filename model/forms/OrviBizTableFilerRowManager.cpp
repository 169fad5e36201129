#include "OrviBizTableFilerRowManager.h"

#include "GxCell.h"
#include "GxCellTypes.h"
#include "GxCustomDataGrid.h"
#include "GxGridRowColumn.h"
#include "GxGridStyle.h"
#include "OrviBizField.h"
#include "OrviBizObjectManager.h"
#include "OrviCustomTemplateStruct.h"
#include "OrviFieldMap.h"
#include "OrviFilterRow.h"
#include "OrviQueryStatFilerRowController.h"
#include "OrviTableMap.h"
#include "OrviUserTemplate.h"
#include "OrviVertExBizTable.h"

#include <algorithm>

TOrviBizTableFilerRowManager::TOrviBizTableFilerRowManager(TOrviVertExBizTable &ABizTable) : FBizTable(ABizTable) {}

TOrviBizTableFilerRowManager::~TOrviBizTableFilerRowManager()
{
    // The controller watches the filter set; the set goes last.
    FFilerRowController.reset();
}

bool TOrviBizTableFilerRowManager::IsOnlyMapedOneTable(const TGxCustomGrid *AGrid) const
{
    return FBizTable.GridMapQuery() && FBizTable.GridMapQuery()->IsOnlyMapedOneTable(AGrid);
}

bool TOrviBizTableFilerRowManager::IsHideSelection(const TGxCustomGrid *AGrid) const
{
    return FBizTable.GridMapQuery() && FBizTable.GridMapQuery()->IsHideSelection(AGrid);
}

bool TOrviBizTableFilerRowManager::CanSortGrid(const TOrviTableMap *) const
{
    return false;
}

bool TOrviBizTableFilerRowManager::GetVisible() const
{
    return FFilterGridRow && FBizTable.FormDataGrid()->GetRowVisible(FFilterGridRow->RowIndex());
}

void TOrviBizTableFilerRowManager::SetVisible(bool AVisible, bool AIsScroll)
{
    if (!AVisible) {
        if (FFilterGridRow)
            FBizTable.FormDataGrid()->SetRowVisible(FFilterGridRow->RowIndex(), false);
        return;
    }
    GetFilterRowSet();
    TGxCustomDataGrid &grid = *FBizTable.FormDataGrid();
    grid.SetRowVisible(FFilterGridRow->RowIndex(), true);
    if (AIsScroll)
        grid.SetTopRow(std::max(grid.FixedRowCount(), grid.ViewLockRow()));
}

void TOrviBizTableFilerRowManager::HideForOutput()
{
    if (!FBizTable.IsDataListRenderType() || !GetVisible())
        return;
    SetVisible(false, false);
    FHasHideFilterRowWhenPrint = true;
}

void TOrviBizTableFilerRowManager::RestoreAfterOutput()
{
    if (!FHasHideFilterRowWhenPrint)
        return;
    FHasHideFilterRowWhenPrint = false;
    SetVisible(true, false);
}

void TOrviBizTableFilerRowManager::UpdateColumns()
{
    if (!FFilterRow)
        return;
    int index = 0;
    for (const auto &item : FBizTable.BizColMap())
        FRowTableMapWrapper->Items(index++)->Col = item->GetSrcPos();
    FFilterRow->GridMap()->UpdateCellCoords();
}

TOrviSingleBizObjectSet &TOrviBizTableFilerRowManager::GetFilterRowSet()
{
    if (FFilterRow)
        return *FFilterRow;
    BuildRow();
    BuildFilterTableMap();
    FFilterRow = std::make_unique<TOrviFilterRow>();
    FFilterRow->InitSheetInfoList(FBizTable.SheetInfoList());
    FFilterRow->Init(FBizTable.BizPageService(), FBizTable.TemplateStruct(), FRowTableMapWrapper.get(),
                     [](TGxCustomDataGrid &AGrid) -> TGxCustomDataGrid & { return AGrid; }, this);
    if (TOrviFormGridEvents *events = FBizTable.GridEventManager())
        FFilterRow->InitGridEventManager(*events);
    FFilterRow->SetAllowEdit(true);
    FFilterRow->InitObjects();
    FFilerRowController = std::make_unique<TOrviQueryStatFilerRowController>();
    FFilerRowController->InitGrid(FBizTable.FormDataGrid());
    FFilerRowController->InitQueryRow(FFilterRow.get(), &FBizTable);
    return *FFilterRow;
}

// The row goes after the pre-start row, or after the last fixed row; the
// records' pre-start row becomes the filter row.
void TOrviBizTableFilerRowManager::BuildRow()
{
    TGxCustomDataGrid &grid = *FBizTable.FormDataGrid();
    const TGxGridRow *preStart = FBizTable.BizObjectList().PreSrcRow();
    const std::int32_t after = preStart ? preStart->RowIndex() : grid.FixedRowCount() - 1;
    const bool lockedAbove = grid.ViewLockRow() == after + 1;
    const bool standard = FBizTable.GetIsStdDataList();
    grid.InsertRow(after, 1, true);
    FFilterGridRow = &grid.GetRowObject(after + 1);
    FBizTable.UpdatePreStartGridRow(FFilterGridRow);
    FormatRow();
    if (standard || lockedAbove) {
        grid.SetViewLockRow(after + 2);
        grid.SetFixedColFirstNo(0);
    }
}

void TOrviBizTableFilerRowManager::FormatRow()
{
    TGxCustomDataGrid &grid = *FBizTable.FormDataGrid();
    const std::int32_t row = FFilterGridRow->RowIndex();
    std::int32_t left = grid.ColCount();
    for (const auto &item : FBizTable.BizColMap()) {
        const std::int32_t col = item->GetSrcPos();
        left = std::min(left, col);
        if (item->GetSrcPosSpan() > 1)
            grid.Merge(QRect(QPoint(col, row), QPoint(col + item->GetSrcPosSpan() - 1, row)));
        grid.SetCellTypes(col, row, cellEllipsisBtn);
        grid.GetCells(col, row).GetStyle().SetFormatString(QStringLiteral("@"));
    }
    if (left <= 0 || left >= grid.ColCount())
        return;
    TGxCell &title = grid.GetCells(left - 1, row);
    title.SetText(QStringLiteral("筛选:"));
    TGxGridStyle &style = title.GetStyle();
    style.SetHorzAlign(haRight);
    style.SetVertAlign(vaCenter);
    style.SetFontStyle(style.FontStyle() + TFontStyles{fsBold});
    style.SetFontColor(0x808080);
    if (left - 1 != 0)
        grid.GetCells(0, row).SetText(QStringLiteral(" "));
}

// One data field per column-map item, at the filter row and the item's column.
void TOrviBizTableFilerRowManager::BuildFilterTableMap()
{
    FRowTableMapWrapper = FBizTable.TemplateStruct()->Template()->TableMaps().CreateTableMap();
    FRowTableMapWrapper->SetName(FBizTable.TableMap()->Name() + QStringLiteral("_filterRow"));
    FRowTableMapWrapper->SetCaption(FBizTable.TableMap()->Caption());
    FRowTableMapWrapper->GridName = FBizTable.FormDataGrid()->objectName();
    for (const auto &item : FBizTable.BizColMap()) {
        const TOrviFieldMap &source = *item->BizField()->FieldMap();
        std::unique_ptr<TOrviFieldMap> field = FRowTableMapWrapper->CreateDataField();
        field->SetName(source.Name());
        field->SetCaption(source.Caption());
        field->SetFriendlyName(source.FriendlyName());
        field->SetFieldType(source.FieldType() == lftMemo ? lftString : source.FieldType());
        field->Visible = source.Visible;
        field->Editable = source.Editable;
        field->Col = item->GetSrcPos();
        field->Row = FFilterGridRow->RowIndex();
        field->SetGridName(FRowTableMapWrapper->GridName);
        FRowTableMapWrapper->Add(std::move(field));
    }
}
