#include "OrviVertExBizTable.h"

#include "GxCell.h"
#include "GxCellTypes.h"
#include "GxCustomDataGrid.h"
#include "GxDataGridColumn.h"
#include "GxGridRowColumn.h"
#include "GxGridStyle.h"
#include "GxTreeGrid.h"
#include "OrviBizField.h"
#include "OrviBizObjectManager.h"
#include "OrviBizTableFilerRowManager.h"
#include "OrviMenuItemConstructor.h"
#include "OrviException.h"
#include "OrviFieldMap.h"
#include "OrviGridRowColInfo.h"
#include "OrviTableMap.h"
#include "OrviUserFormGridMapQuery.h"
#include "OrviVertBizObjectColMap.h"

#include <algorithm>
#include <set>

// Column map items.

TOrviVertExGridColMapItem::TOrviVertExGridColMapItem(TOrviBizField &AField, TGxDataGridColumn &ASrcGridCol,
                                                     std::int32_t AGridSpan, std::int32_t AStyleColIndex)
    : TOrviMultiBizObjectColMapItem(AField), GridSpan(AGridSpan), SrcGridCol(&ASrcGridCol),
      FStyleColIndex(AStyleColIndex)
{
}

bool TOrviVertExGridColMapItem::SeekSrcCell(std::int32_t ABizRowGridPos, TGxCell *&ACell) const
{
    return SrcGridCol->Grid().SeekCell(GetSrcPos(), ABizRowGridPos, ACell);
}

TGxCell &TOrviVertExGridColMapItem::GetSrcCell(std::int32_t ABizRowGridPos) const
{
    return SrcGridCol->Grid().GetCells(GetSrcPos(), ABizRowGridPos);
}

std::int32_t TOrviVertExGridColMapItem::GetSrcPos() const
{
    return SrcGridCol->ColIndex();
}

void TOrviVertExGridColMapItem::UpdateVisible(bool AVisible)
{
    for (std::int32_t col = GetSrcPos(); col < GetSrcPos() + GridSpan; ++col)
        SrcGridCol->Grid().SetColVisible(col, AVisible);
}

bool TOrviVertExGridColMapItem::GetVisible() const
{
    return SrcGridCol->Grid().GetColVisible(GetSrcPos());
}

std::int32_t TOrviVertExGridColMapItem::GetWidth() const
{
    return SrcGridCol->Grid().GetColWidths(GetSrcPos());
}

void TOrviVertExGridColMapItem::SetWidth(std::int32_t AValue)
{
    SrcGridCol->Grid().SetColWidths(GetSrcPos(), AValue);
}

void TOrviVertExGridColMapItem::ApplyStyleWidth()
{
    if (!StyleGridCol)
        return;
    SrcGridCol->Grid().SetColVisible(GetSrcPos(), true);
    SetWidth(StyleGridCol->Grid().GetColWidths(StyleGridCol->ColIndex()));
}

void TOrviVertExGridColMapItem::InitSortType(bool IsDesc)
{
    SrcGridCol->SetSortType(IsDesc ? cstDescending : cstAscending);
}

TGxCell &TOrviVertExGridColMapItem::GetStyleCell(const TOrviGridRowColBaseInfo &AStyleInfo) const
{
    return AStyleInfo.GetCell(StyleGridCol ? StyleGridCol->ColIndex() : FStyleColIndex);
}

void TOrviVertExGridColMapItem::MergeSrcGrid(std::int32_t APos, const TOrviGridRowColBaseInfo &AStyleInfo)
{
    if (GridSpan > 1 || AStyleInfo.GetSpan() > 1)
        SrcGridCol->Grid().Merge(QRect(QPoint(GetSrcPos(), APos),
                                       QPoint(GetSrcPos() + GridSpan - 1, APos + AStyleInfo.GetSpan() - 1)));
}

// Records.

TOrviVertExBizObject::TOrviVertExBizObject(TOrviVertExBizTable &ABizTable)
    : TOrviDetailBizObject(ABizTable), FBizTable(ABizTable)
{
}

void TOrviVertExBizObject::InitStyleAtCell(TGxCell *&ACell, const TOrviGridRowColBaseInfo *AStyleInfo,
                                           const QRect &ARange)
{
    const std::int32_t col = ACell->GetCol();
    InitStyle(ACell->GetRow(), AStyleInfo, nullptr, false);
    const std::int32_t next = SrcPos() + FRowSpan;
    TGxCustomDataGrid &grid = *FBizTable.FormDataGrid();
    ACell = next + FRowSpan - 1 > ARange.bottom() || next >= grid.RowCount() ? nullptr : &grid.GetCells(col, next);
}

bool TOrviVertExBizObject::IsAtGridCell(std::int32_t ACol, std::int32_t ARow) const
{
    return ARow == SrcPos() && FBizTable.BizColMap().IsInGridMap(ACol);
}

void TOrviVertExBizObject::InitStyle(std::int32_t ASrcGridIndex, const TOrviGridRowColBaseInfo *AStyleInfo,
                                     const TOrviGridRowColBaseInfo *ATopInfo, bool IsAdjustStyle)
{
    (void)ATopInfo;
    TGxCustomDataGrid &grid = *FBizTable.FormDataGrid();
    FSrcGridRow = &grid.GetRowObject(ASrcGridIndex);
    FSrcBgColor = FSrcGridRow->Style().BgColor();
    const auto *line = dynamic_cast<const TOrviGridRowInfo *>(AStyleInfo);
    if (!line) {
        FStyleGridRow = nullptr;
        FRowSpan = 1;
        return;
    }
    FStyleGridRow = line->GridRow;
    FRowSpan = line->RowSpan;
    if (!IsAdjustStyle)
        return;
    const TGxCustomGrid &styleGrid = line->GridRow->Grid();
    for (std::int32_t i = 0; i < FRowSpan; ++i)
        grid.SetRowHeights(ASrcGridIndex + i, styleGrid.GetRowHeights(line->GetPos() + i));
    FBizTable.InitColsStyle(ASrcGridIndex, *line);
}

void TOrviVertExBizObject::BareMergeGrid(std::int32_t AStart, std::int32_t ASpan)
{
    if (ASpan >= 2)
        FBizTable.FormDataGrid()->Merge(QRect(QPoint(AStart, SrcPos()), QPoint(AStart + ASpan - 1, SrcPos())));
}

std::int32_t TOrviVertExBizObject::SrcPos() const
{
    return FSrcGridRow ? FSrcGridRow->RowIndex() : -1;
}

void TOrviVertExBizObject::SetBgColor(std::uint32_t AValue)
{
    if (FSrcGridRow)
        FSrcGridRow->Style().SetBgColor(AValue);
}

void TOrviVertExBizObject::InitCtrl(bool IsInitDataSpecValue, bool IsAutoCalcFormula)
{
    if (HasInitedCtrl())
        SetBgColor(FSrcBgColor);
    TOrviDetailBizObject::InitCtrl(IsInitDataSpecValue, IsAutoCalcFormula);
}

void TOrviVertExBizObject::Invalidate()
{
    if (FSrcGridRow)
        FBizTable.FormDataGrid()->InvalidateRow(SrcPos(), FRowSpan);
}

bool TOrviVertExBizObject::GetVisible() const
{
    return FSrcGridRow && FBizTable.FormDataGrid()->GetRowVisible(SrcPos());
}

void TOrviVertExBizObject::SetVisible(bool AValue)
{
    if (FSrcGridRow)
        FBizTable.FormDataGrid()->SetRowVisible(SrcPos(), AValue);
}

void TOrviVertExBizObject::AutoSize()
{
    if (!FSrcGridRow)
        return;
    TGxCustomDataGrid &grid = *FBizTable.FormDataGrid();
    const std::int32_t minimum = FStyleGridRow ? FStyleGridRow->Grid().GetRowHeights(FStyleGridRow->RowIndex())
                                               : grid.RowHeights().DefaultSize();
    grid.AdjustRowHeightAuto(SrcPos(), SrcPos());
    if (grid.GetRowHeights(SrcPos()) < minimum)
        grid.SetRowHeights(SrcPos(), minimum);
}

QString TOrviVertExBizObject::RefName() const
{
    return QStringLiteral("记录行:%1").arg(GetObjectIndex() + 1);
}

// The selection column.

TOrviVertSelectCol::TOrviVertSelectCol(TOrviVertExBizTable &ABizTable) : TOrviSelectCol(ABizTable), FBizTable(ABizTable)
{
}

TOrviGridBizObject *TOrviVertSelectCol::GetObjectAt(std::int32_t ACol, std::int32_t ARow) const
{
    if (!FSelectCol || ACol != FSelectCol->ColIndex())
        return nullptr;
    return FBizTable.FindBizObjectAtSrcPos(ARow);
}

TGxCell *TOrviVertSelectCol::GetCheckCell(const TOrviBizObject *ABizObject) const
{
    const TOrviDetailBizObject *record = FBizTable.GetDetailBizObject(FBizTable.FindObjectIndex(ABizObject));
    if (!FSelectCol || !record)
        return nullptr;
    return &FBizTable.FormDataGrid()->GetCells(FSelectCol->ColIndex(), record->SrcPos());
}

bool TOrviVertSelectCol::GetVisible() const
{
    return FSelectCol && FBizTable.FormDataGrid()->GetColVisible(FSelectCol->ColIndex());
}

void TOrviVertSelectCol::InsertSelectCol()
{
    TOrviBizColGridMap &map = FBizTable.BizColMap();
    if (map.Count() == 0)
        throw EOrviException(QStringLiteral("没有找到有效的列信息，无法插入选择列"));
    std::int32_t left = map.Items(0).GetSrcPos();
    for (const auto &item : map)
        left = std::min(left, item->GetSrcPos());
    TGxCustomDataGrid &grid = *FBizTable.FormDataGrid();
    grid.DoInsertCol(left, 1);
    FSelectCol = &grid.Columns(left);
    FSelectCol->SetCellType(cellCheckBox);
    for (int i = 0; i < FBizTable.GetObjectCount(); ++i)
        grid.SetCellTypes(left, FBizTable.GetDetailBizObject(i)->SrcPos(), cellCheckBox);
    grid.SetColWidths(left, 50);
    FBizTable.FilterRowColumnsMoved();
    if (left == grid.FixedColCount()) {
        FSelectCol->SetTitle(QStringLiteral("选择"));
        grid.SetViewLockCol(grid.ViewLockCol() + 1);
    }
}

void TOrviVertSelectCol::Show(bool AIsLocate)
{
    if (!FSelectCol)
        InsertSelectCol();
    TGxCustomDataGrid &grid = *FBizTable.FormDataGrid();
    grid.SetColVisible(FSelectCol->ColIndex(), true);
    if (AIsLocate && grid.CurRow() >= 0)
        grid.ScrollInView(QPoint(FSelectCol->ColIndex(), grid.CurRow()), false, false);
}

void TOrviVertSelectCol::Hide()
{
    if (FSelectCol)
        FBizTable.FormDataGrid()->SetColVisible(FSelectCol->ColIndex(), false);
}

void TOrviVertSelectCol::SetChecks(const std::function<bool(const TOrviBizObject &)> &AValue, bool IsReportLast)
{
    const int count = FBizTable.GetObjectCount();
    if (count == 0 || !FSelectCol)
        return;
    FIsSettingChecks = true;
    FBizTable.BeginUpdate();
    try {
        for (int i = 0; i < count; ++i) {
            const TOrviBizObject &record = *FBizTable.GetBizObject(i);
            GetCheckCell(&record)->SetValue(AValue(record));
        }
        UpdateHeadCheck();
    } catch (...) {
        FBizTable.EndUpdate();
        FIsSettingChecks = false;
        throw;
    }
    FBizTable.EndUpdate();
    FIsSettingChecks = false;
    auto *reported = static_cast<TOrviGridBizObject *>(FBizTable.GetBizObject(IsReportLast ? count - 1 : 0));
    if (OnCheckChanged)
        OnCheckChanged(this, reported, GetObjectCheck(reported));
}

void TOrviVertSelectCol::SelectAll()
{
    SetChecks([](const TOrviBizObject &) { return true; }, false);
}

void TOrviVertSelectCol::UnSelectAll()
{
    SetChecks([](const TOrviBizObject &) { return false; }, false);
}

void TOrviVertSelectCol::SelectInvert()
{
    SetChecks([this](const TOrviBizObject &ARecord) { return !GetObjectCheck(&ARecord); }, true);
}

TGxCell *TOrviVertSelectCol::HeadCheckCell() const
{
    const TGxGridRow *row = FFilterRow ? FFilterRow : FBizTable.FilterGridRow();
    if (!FSelectCol || !row)
        return nullptr;
    TGxCustomDataGrid &grid = *FBizTable.FormDataGrid();
    if (grid.GetCells(FSelectCol->ColIndex(), row->RowIndex()).GetCellType() != cellCheckBox)
        grid.SetCellTypes(FSelectCol->ColIndex(), row->RowIndex(), cellCheckBox);
    return &grid.GetCells(FSelectCol->ColIndex(), row->RowIndex());
}

void TOrviVertSelectCol::UpdateHeadCheck()
{
    TGxCell *head = HeadCheckCell();
    if (!head)
        return;
    bool checked = FBizTable.GetObjectCount() > 0;
    for (int i = 0; checked && i < FBizTable.GetObjectCount(); ++i)
        checked = GetObjectCheck(FBizTable.GetBizObject(i));
    const bool former = FIsSettingChecks;
    FIsSettingChecks = true;
    head->SetValue(checked);
    FIsSettingChecks = former;
}

bool TOrviVertSelectCol::IsInMapGrid(TGxCustomGrid *AGrid, std::int32_t ACol, std::int32_t ARow)
{
    if (AGrid != FBizTable.FormDataGrid())
        return false;
    const TGxCell *head = HeadCheckCell();
    return GetObjectAt(ACol, ARow) || (head && ACol == FSelectCol->ColIndex() && head == &FBizTable.FormDataGrid()->GetCells(ACol, ARow));
}

void TOrviVertSelectCol::DoCellValueChanged(TGxCustomGrid *AGrid, std::int32_t ACol, std::int32_t ARow)
{
    if (FIsSettingChecks)
        return;
    TGxCell *head = HeadCheckCell();
    if (head && AGrid == FBizTable.FormDataGrid() && ACol == FSelectCol->ColIndex() &&
        head == &FBizTable.FormDataGrid()->GetCells(ACol, ARow)) {
        if (head->GetAsBoolean())
            SelectAll();
        else
            UnSelectAll();
        return;
    }
    TOrviSelectCol::DoCellValueChanged(AGrid, ACol, ARow);
    UpdateHeadCheck();
}

// The table.

TOrviVertExBizTable::TOrviVertExBizTable() = default;

TOrviVertExBizTable::~TOrviVertExBizTable() = default;

const TOrviGridRowColBaseInfo *TOrviVertExBizTable::GetTopStyleInfo() const
{
    return FTopRowStyleInfo.get();
}

const TOrviGridRowColBaseInfo *TOrviVertExBizTable::GetCenterStyleInfo() const
{
    return FCenterRowStyleInfo.get();
}

const TOrviGridRowColBaseInfo *TOrviVertExBizTable::GetBottomStyleInfo() const
{
    return FBottomRowStyleInfo.get();
}

void TOrviVertExBizTable::InitStyleInfos(const QRect &AStyleRange)
{
    TGxCustomDataGrid *style = StyleGrid();
    if (!style || AStyleRange.top() >= style->RowCount() || AStyleRange.left() >= style->ColCount())
        return;
    const auto lineOf = [style](const TGxCell &ACell) {
        const QRect bounds = style->GetCellBounds(ACell);
        return std::make_unique<TOrviGridRowInfo>(style->GetRowObject(bounds.top()), bounds.height());
    };
    TGxCell &top = style->GetCells(AStyleRange.left(), AStyleRange.top());
    FTopRowStyleInfo = lineOf(top);
    const std::int32_t under = style->GetCellBounds(top).bottom() + 1;
    if (under <= AStyleRange.bottom() && under < style->RowCount())
        FCenterRowStyleInfo = lineOf(style->GetCells(AStyleRange.left(), under));
    else
        FCenterRowStyleInfo = std::make_unique<TOrviGridRowInfo>(*FTopRowStyleInfo);
    FBottomRowStyleInfo = lineOf(style->GetCells(AStyleRange.left(), std::min(AStyleRange.bottom(), style->RowCount() - 1)));
}

std::unique_ptr<TOrviSelectCol> TOrviVertExBizTable::CreateSelectCol()
{
    return std::make_unique<TOrviVertSelectCol>(*this);
}

std::int32_t TOrviVertExBizTable::GetPreStartPos() const
{
    return BizObjectList().PreSrcRow() ? BizObjectList().PreSrcRow()->RowIndex() : 0;
}

std::int32_t TOrviVertExBizTable::GetGridLineCount() const
{
    return FormDataGrid()->RowCount();
}

void TOrviVertExBizTable::InsertGridLines(std::int32_t APos, std::int32_t ACount, bool IsUpInsert)
{
    TGxCustomDataGrid &grid = *FormDataGrid();
    if (APos >= grid.RowCount())
        grid.SetRowCount(grid.RowCount() + ACount);
    else
        grid.DoInsertRow(APos, !IsUpInsert, ACount);
}

void TOrviVertExBizTable::DeleteGridLines(std::int32_t APos, std::int32_t ACount)
{
    FormDataGrid()->DoDeleteRow(APos, ACount);
}

void TOrviVertExBizTable::MoveGridLine(std::int32_t AFrom, std::int32_t ATo)
{
    FormDataGrid()->MoveRow(AFrom, ATo);
}

std::unique_ptr<TOrviDetailBizObject> TOrviVertExBizTable::CreateDetailObject()
{
    return std::make_unique<TOrviVertExBizObject>(*this);
}

void TOrviVertExBizTable::AddColMapItem(const QRect &ARange, TOrviFieldMap &AFieldMap)
{
    TOrviBizField *field = FieldList().Get(&AFieldMap);
    if (AFieldMap.Col == -1 || !field || !field->IsCtrlField())
        return;
    TGxCustomDataGrid &grid = *FormDataGrid();
    const std::int32_t span = grid.GetCellBounds(grid.GetCells(AFieldMap.Col, ARange.top())).width();
    auto item = std::make_unique<TOrviVertExGridColMapItem>(*field, grid.Columns(AFieldMap.Col), span, AFieldMap.Col);
    TGxCustomDataGrid *style = StyleGrid();
    if (style && HasOption(uboCopyStyle) && AFieldMap.Col < style->ColCount()) {
        item->StyleGridCol = &style->Columns(AFieldMap.Col);
        TGxCell &styleCell = style->GetCells(AFieldMap.Col, ARange.top());
        if (styleCell.IsFormula())
            field->UpdateIsFormula(true);
        if (styleCell.GetCellType() == cellButton)
            field->UpdateIsButton(true);
    }
    BizColMap().Add(std::move(item));
}

QRect TOrviVertExBizTable::GetGridSrcRange(int ATitleRowCount) const
{
    QRect range = TableGridRange();
    if (GetObjectCount() == 0)
        return QRect(QPoint(range.left(), 0), QPoint(range.right(), 0));
    const TOrviDetailBizObject *last = BizObjectList().Last();
    return QRect(QPoint(range.left(), BizObjectList().Items(0)->SrcPos() - ATitleRowCount),
                 QPoint(range.right(), last->SrcPos() + last->SrcSpan() - 1));
}

bool TOrviVertExBizTable::IsAtEdgeSide(int AObjectIndex, TOrviEdgeSides ASides) const
{
    return AObjectIndex == GetObjectCount() - 1 && (ASides & (1u << esBottom));
}

bool TOrviVertExBizTable::CanAutoExtend() const
{
    return TableMap() && TableMap()->IsAllowExtendData() && !IsTreeStruct();
}

TOrviBizObject *TOrviVertExBizTable::AutoAppendObject()
{
    return CanAutoExtend() ? TOrviMultiBizObjectSet::AutoAppendObject() : nullptr;
}

void TOrviVertExBizTable::GetSelects(TOrviGridBizObjectList &ASelects)
{
    TGxGridSelection &selection = FormDataGrid()->Selection();
    std::set<int> indexes;
    for (std::int32_t i = 0; i < selection.RangeCount(); ++i) {
        const TGxGridRange &range = selection.Ranges(i);
        for (std::int32_t row = range.GetTop(); row <= range.GetBottom(); ++row)
            if (int index = -1; BizObjectList().FindBizObjectIndexAtSrcPos(row, index))
                indexes.insert(index);
    }
    for (int index : indexes)
        ASelects.push_back(GetDetailBizObject(index));
}

TOrviBizField *TOrviVertExBizTable::GetLeftPosVisibleBizField() const
{
    const TOrviBizColGridMapItem *left = nullptr;
    for (const auto &item : BizColMap())
        if (item->GetVisible() && item->GetWidth() > 0 && (!left || item->GetSrcPos() < left->GetSrcPos()))
            left = item.get();
    return left ? left->BizField() : nullptr;
}

bool TOrviVertExBizTable::DelSelectRow()
{
    if (OnHandleDelSelectRow) {
        bool handled = true;
        OnHandleDelSelectRow(this, handled);
        if (handled)
            return false;
    }
    return DelSelectedBands();
}

bool TOrviVertExBizTable::InsertRowsAtSelected(bool IsUpInsert, int ARowCount)
{
    return InsertAtSelected(IsUpInsert, ARowCount);
}

void TOrviVertExBizTable::UpdatePreStartGridRow(TGxGridRow *AGridRow)
{
    BizObjectList().UpdatePreSrcRow(AGridRow);
}

TOrviBizTableFilerRowManager &TOrviVertExBizTable::FilterRowManager()
{
    if (!FFilterRowManager)
        FFilterRowManager = std::make_unique<TOrviBizTableFilerRowManager>(*this);
    return *FFilterRowManager;
}

void TOrviVertExBizTable::ShowFilerRow(bool AVisible)
{
    FilterRowManager().SetVisible(AVisible, true);
}

bool TOrviVertExBizTable::IsFilterRowVisible() const
{
    return FFilterRowManager && FFilterRowManager->GetVisible();
}

TOrviSingleBizObjectSet &TOrviVertExBizTable::GetFilterRowSet()
{
    return FilterRowManager().GetFilterRowSet();
}

TGxGridRow *TOrviVertExBizTable::FilterGridRow() const
{
    return FFilterRowManager ? FFilterRowManager->FilterGridRow() : nullptr;
}

bool TOrviVertExBizTable::GetIsStdDataList() const
{
    const TGxCustomDataGrid &grid = *FormDataGrid();
    if (const TGxGridRow *filter = FilterGridRow())
        return filter->RowIndex() == grid.FixedRowCount();
    const TGxGridRow *preStart = BizObjectList().PreSrcRow();
    return preStart && preStart->RowIndex() == grid.FixedRowCount() - 1;
}

void TOrviVertExBizTable::BeforePrint(bool)
{
    if (FFilterRowManager)
        FFilterRowManager->HideForOutput();
}

void TOrviVertExBizTable::FilterRowColumnsMoved()
{
    if (FFilterRowManager)
        FFilterRowManager->UpdateColumns();
}

void TOrviVertExBizTable::AfterPrint(bool)
{
    if (FFilterRowManager)
        FFilterRowManager->RestoreAfterOutput();
}

void TOrviVertExBizTable::AddObjectPopupMenuItems(TOrviDetailBizObject *ABizObject)
{
    TOrviMultiBizObjectSet::AddObjectPopupMenuItems(ABizObject);
    QMenu *menu = PopupMenu();
    if (!menu || !ABizObject || IsTreeStruct() || !HasOption(uboFilerRow))
        return;
    TOrviMenuItemConstructor::NewSpace(*menu);
    if (IsFilterRowVisible())
        TOrviMenuItemConstructor::NewMenuItem(*menu, QStringLiteral("隐藏筛选行"), -1,
                                              [this](QAction *) { ShowFilerRow(false); });
    else
        TOrviMenuItemConstructor::NewMenuItem(*menu, QStringLiteral("筛选数据"), 54,
                                              [this](QAction *) { ShowFilerRow(true); });
}

std::unique_ptr<TOrviMultiBizObjectColMap> TOrviVertExBizTable::CreateColMap()
{
    return std::make_unique<TOrviVertBizObjectColMap>(*this);
}

void TOrviVertExBizTable::BindGrid(const QRect &ARange, TGxCustomDataGrid *AFormGrid, TGxCustomDataGrid *AStyleGrid)
{
    TOrviMultiBizObjectSet::BindGrid(ARange, AFormGrid, AStyleGrid);
    bool hasHeader = false;
    for (std::int32_t row = 0; row < AFormGrid->FixedRowCount(); ++row)
        hasHeader = hasHeader || (AFormGrid->GetRowVisible(row) && AFormGrid->GetRowHeights(row) > 5);
    if (hasHeader && CanSortGrid())
        AFormGrid->OnHeaderMenuClick = [this](TGxCustomGrid *AGrid, std::int32_t ACol, bool &AHandled) {
            DoHeaderMenuSort(AGrid, ACol, AHandled);
        };
}

bool TOrviVertExBizTable::CanSortGrid()
{
    return GridMapQuery() && GridMapQuery()->CanSortGrid(TableMap());
}

bool TOrviVertExBizTable::CheckAllowMoveCol()
{
    TGxCustomDataGrid *grid = FormDataGrid();
    if (!grid || !IsOnlyMapedOneTable() || grid->FixedRowCount() != 1)
        return false;
    for (const auto &item : BizColMap())
        if (item->GetSrcPosSpan() > 1)
            return false;
    for (std::int32_t i = 0; i < grid->GetMergedCellCount(); ++i) {
        const QRect range = grid->GetMergedRange(i);
        for (std::int32_t col = range.left(); range.width() > 1 && col <= range.right(); ++col)
            if (BizColMap().IsInGridMap(col))
                return false;
    }
    return true;
}

void TOrviVertExBizTable::DoHeaderMenuSort(TGxCustomGrid *AGrid, std::int32_t ACol, bool &Handled)
{
    (void)AGrid;
    if (GetObjectCount() <= 1) {
        Handled = true;
        return;
    }
    const auto *selectCol = HasInitSelctCol() ? static_cast<TOrviVertSelectCol *>(&GetSelectCol()) : nullptr;
    if (selectCol && selectCol->SelectGridCol() && selectCol->SelectGridCol()->ColIndex() == ACol)
        return;
    TOrviBizColGridMapItem *item = BizColMap().FindItemBySrcPos(ACol);
    if (!item)
        return;
    const bool IsDesc = FormDataGrid()->Columns(ACol).SortType() != cstDescending;
    Handled = false;
    if (OnSortBizObject)
        OnSortBizObject(this, item->BizField(), IsDesc, Handled);
    if (!Handled) {
        SortByColumn(ACol, item->BizField(), IsDesc);
        Handled = true;
    }
    item->InitSortType(IsDesc);
    if (OnSortedBizObject)
        OnSortedBizObject(this, item->BizField(), IsDesc);
}

void TOrviVertExBizTable::SortByColumn(std::int32_t ACol, TOrviBizField *AField, bool IsDesc)
{
    (void)AField;
    TGxCustomDataGrid &grid = *FormDataGrid();
    if (grid.ViewLockRow() >= grid.RowCount() || GetObjectCount() == 0)
        return;
    bool singleRows = true;
    for (int i = 0; i < GetObjectCount(); ++i)
        singleRows = singleRows && GetDetailBizObject(i)->SrcSpan() == 1;
    // A tree sorts each node's children and keeps its links.
    if (auto *tree = dynamic_cast<TGxCustomTreeGrid *>(&grid); tree && IsTreeStruct()) {
        tree->SortTree(ACol, ACol, !IsDesc);
    } else if (singleRows) {
        const QRect range = GetGridSrcRange(0);
        grid.SortRow(ACol, ACol, range.top(), range.bottom(), !IsDesc);
    } else {
        SortBands(ACol, IsDesc);
    }
    SortObjectByGridPos();
    ResetObjectsRecOrder();
    SetChanged(true);
}

// Records of several rows: the bands are ordered by their first row (a
// stable order) and moved whole, their merged regions split on the way and
// merged again where their band went.
void TOrviVertExBizTable::SortBands(std::int32_t ACol, bool IsDesc)
{
    TGxCustomDataGrid &grid = *FormDataGrid();
    std::vector<TOrviDetailBizObject *> order;
    for (int i = 0; i < GetObjectCount(); ++i)
        order.push_back(GetDetailBizObject(i));
    // The grid's row sort applies the direction by this sign; empty cells
    // come last either way.
    const std::int32_t sign = IsDesc ? -1 : 1;
    std::ranges::stable_sort(order, [&grid, ACol, IsDesc, sign](TOrviDetailBizObject *A, TOrviDetailBizObject *B) {
        return sign * grid.CompareRows({ACol}, A->SrcPos(), B->SrcPos(), !IsDesc) < 0;
    });
    const QRect range = GetGridSrcRange(0);
    struct TBandMerge
    {
        TOrviDetailBizObject *Band;
        QRect Range;
    };
    std::vector<TBandMerge> merges;
    for (std::int32_t i = 0; i < grid.GetMergedCellCount(); ++i) {
        const QRect merged = grid.GetMergedRange(i);
        if (merged.bottom() < range.top() || merged.top() > range.bottom())
            continue;
        TOrviDetailBizObject *band = FindBizObjectAtSrcPos(merged.top());
        for (std::int32_t row = merged.top(); !band && row >= range.top(); --row)
            band = FindBizObjectAtSrcPos(row);
        merges.push_back({band, band ? merged.translated(0, -band->SrcPos()) : merged});
    }
    for (const TBandMerge &merge : merges)
        grid.Split(merge.Band ? merge.Range.translated(0, merge.Band->SrcPos()) : merge.Range);
    std::int32_t next = range.top();
    for (TOrviDetailBizObject *record : order) {
        const std::int32_t from = record->SrcPos();
        for (std::int32_t i = 0; i < record->SrcSpan(); ++i)
            if (from + i != next + i)
                grid.MoveRow(from + i, next + i);
        next += record->SrcSpan();
    }
    for (const TBandMerge &merge : merges)
        grid.Merge(merge.Band ? merge.Range.translated(0, merge.Band->SrcPos()) : merge.Range);
}

void TOrviVertExBizTable::DoCellValueChanged(TGxCustomGrid *AGrid, std::int32_t ACol, std::int32_t ARow)
{
    TOrviDetailBizObject *record = BandCellValueChanged(AGrid, ACol, ARow);
    if (!record)
        return;
    if (CanAutoExtend() && IsEndObject(record))
        AutoAppendObject();
    SetChanged(true);
}

void TOrviVertExBizTable::DoBeforeFillPasteInGrid(TGxCustomGrid *AGrid, const QRect &ARange, bool &AAllow)
{
    AAllow = true;
    int index = -1;
    if (AGrid != FormDataGrid() || !CanAutoExtend() || !BizObjectList().FindBizObjectIndexAtSrcPos(ARange.top(), index))
        return;
    const int missing = ARange.bottom() - ARange.top() + index - GetObjectCount() + 1;
    if (missing <= 0)
        return;
    BeginUpdate();
    try {
        AddBizObject(missing);
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
}

void RegisterVertExBizTable()
{
    TOrviUserFormBizObjectSetClasses::Register(uskVertEx, [] { return std::make_unique<TOrviVertExBizTable>(); });
}
