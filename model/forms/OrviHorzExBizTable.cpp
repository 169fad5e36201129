#include "OrviHorzExBizTable.h"

#include "GxCell.h"
#include "GxCellTypes.h"
#include "GxCustomDataGrid.h"
#include "GxDataGridColumn.h"
#include "GxGridRowColumn.h"
#include "OrviBizField.h"
#include "OrviBizObjectManager.h"
#include "OrviException.h"
#include "OrviFieldMap.h"
#include "OrviGridRowColInfo.h"
#include "OrviSelectCol.h"
#include "OrviTableMap.h"

#include <algorithm>

// Column map items: one grid row per field.

TOrviHorzExBizColGridMapItem::TOrviHorzExBizColGridMapItem(TOrviBizField &AField, TGxGridRow &ASrcGridRow,
                                                           std::int32_t AGridSpan, std::int32_t AStyleRowIndex)
    : TOrviMultiBizObjectColMapItem(AField), GridSpan(AGridSpan), SrcGridRow(&ASrcGridRow),
      FStyleRowIndex(AStyleRowIndex)
{
}

bool TOrviHorzExBizColGridMapItem::SeekSrcCell(std::int32_t ABizRowGridPos, TGxCell *&ACell) const
{
    return SrcGridRow->Grid().SeekCell(ABizRowGridPos, GetSrcPos(), ACell);
}

TGxCell &TOrviHorzExBizColGridMapItem::GetSrcCell(std::int32_t ABizRowGridPos) const
{
    return SrcGridRow->Grid().GetCells(ABizRowGridPos, GetSrcPos());
}

std::int32_t TOrviHorzExBizColGridMapItem::GetSrcPos() const
{
    return SrcGridRow->RowIndex();
}

void TOrviHorzExBizColGridMapItem::UpdateVisible(bool AVisible)
{
    for (std::int32_t row = GetSrcPos(); row < GetSrcPos() + GridSpan; ++row)
        SrcGridRow->Grid().SetRowVisible(row, AVisible);
}

bool TOrviHorzExBizColGridMapItem::GetVisible() const
{
    return SrcGridRow->Grid().GetRowVisible(GetSrcPos());
}

std::int32_t TOrviHorzExBizColGridMapItem::GetWidth() const
{
    return SrcGridRow->Grid().GetRowHeights(GetSrcPos());
}

void TOrviHorzExBizColGridMapItem::SetWidth(std::int32_t AValue)
{
    SrcGridRow->Grid().SetRowHeights(GetSrcPos(), AValue);
}

TGxCell &TOrviHorzExBizColGridMapItem::GetStyleCell(const TOrviGridRowColBaseInfo &AStyleInfo) const
{
    return AStyleInfo.GetCell(FStyleRowIndex);
}

void TOrviHorzExBizColGridMapItem::MergeSrcGrid(std::int32_t APos, const TOrviGridRowColBaseInfo &AStyleInfo)
{
    if (GridSpan > 1 || AStyleInfo.GetSpan() > 1)
        SrcGridRow->Grid().Merge(QRect(QPoint(APos, GetSrcPos()),
                                       QPoint(APos + AStyleInfo.GetSpan() - 1, GetSrcPos() + GridSpan - 1)));
}

// Records.

TOrviHorzExBizObject::TOrviHorzExBizObject(TOrviHorzExBizTable &ABizTable)
    : TOrviDetailBizObject(ABizTable), FBizTable(ABizTable)
{
}

void TOrviHorzExBizObject::InitStyleAtCell(TGxCell *&ACell, const TOrviGridRowColBaseInfo *AStyleInfo,
                                           const QRect &ARange)
{
    const std::int32_t row = ACell->GetRow();
    InitStyle(ACell->GetCol(), AStyleInfo, nullptr, false);
    const std::int32_t next = SrcPos() + FColSpan;
    TGxCustomDataGrid &grid = *FBizTable.FormDataGrid();
    ACell = next + FColSpan - 1 > ARange.right() || next >= grid.ColCount() ? nullptr : &grid.GetCells(next, row);
}

bool TOrviHorzExBizObject::IsAtGridCell(std::int32_t ACol, std::int32_t ARow) const
{
    return ACol == SrcPos() && FBizTable.BizColMap().IsInGridMap(ARow);
}

void TOrviHorzExBizObject::InitStyle(std::int32_t ASrcGridIndex, const TOrviGridRowColBaseInfo *AStyleInfo,
                                     const TOrviGridRowColBaseInfo *, bool IsAdjustStyle)
{
    TGxCustomDataGrid &grid = *FBizTable.FormDataGrid();
    FSrcGridCol = &grid.Columns(ASrcGridIndex);
    const auto *line = dynamic_cast<const TOrviGridColInfo *>(AStyleInfo);
    if (!line) {
        FStyleGridCol = nullptr;
        FColSpan = 1;
        return;
    }
    FStyleGridCol = line->GridCol;
    FColSpan = line->ColSpan;
    if (!IsAdjustStyle)
        return;
    const TGxCustomGrid &styleGrid = line->GridCol->Grid();
    for (std::int32_t i = 0; i < FColSpan; ++i)
        grid.SetColWidths(ASrcGridIndex + i, styleGrid.GetColWidths(line->GetPos() + i));
    FBizTable.InitColsStyle(ASrcGridIndex, *line);
}

void TOrviHorzExBizObject::BareMergeGrid(std::int32_t AStart, std::int32_t ASpan)
{
    if (ASpan >= 2)
        FBizTable.FormDataGrid()->Merge(QRect(QPoint(SrcPos(), AStart), QPoint(SrcPos(), AStart + ASpan - 1)));
}

std::int32_t TOrviHorzExBizObject::SrcPos() const
{
    return FSrcGridCol ? FSrcGridCol->ColIndex() : -1;
}

void TOrviHorzExBizObject::Invalidate()
{
    if (FSrcGridCol)
        FBizTable.FormDataGrid()->InvalidateCol(SrcPos(), 1);
}

bool TOrviHorzExBizObject::GetVisible() const
{
    return FSrcGridCol && FBizTable.FormDataGrid()->GetColVisible(SrcPos());
}

QString TOrviHorzExBizObject::RefName() const
{
    return QStringLiteral("记录列:%1").arg(SrcPos() + 1);
}

// The table.

TOrviHorzExBizTable::TOrviHorzExBizTable() = default;

TOrviHorzExBizTable::~TOrviHorzExBizTable() = default;

const TOrviGridRowColBaseInfo *TOrviHorzExBizTable::GetTopStyleInfo() const
{
    return FLeftColStyleInfo.get();
}

const TOrviGridRowColBaseInfo *TOrviHorzExBizTable::GetCenterStyleInfo() const
{
    return FCenterColStyleInfo.get();
}

const TOrviGridRowColBaseInfo *TOrviHorzExBizTable::GetBottomStyleInfo() const
{
    return FRightColStyleInfo.get();
}

void TOrviHorzExBizTable::InitStyleInfos(const QRect &AStyleRange)
{
    TGxCustomDataGrid *style = StyleGrid();
    if (!style || AStyleRange.top() >= style->RowCount() || AStyleRange.left() >= style->ColCount())
        return;
    const auto lineOf = [style](const TGxCell &ACell) {
        const QRect bounds = style->GetCellBounds(ACell);
        return std::make_unique<TOrviGridColInfo>(style->Columns(bounds.left()), bounds.width());
    };
    TGxCell &left = style->GetCells(AStyleRange.left(), AStyleRange.top());
    FLeftColStyleInfo = lineOf(left);
    const std::int32_t beside = style->GetCellBounds(left).right() + 1;
    if (beside <= AStyleRange.right() && beside < style->ColCount())
        FCenterColStyleInfo = lineOf(style->GetCells(beside, AStyleRange.top()));
    else
        FCenterColStyleInfo = std::make_unique<TOrviGridColInfo>(*FLeftColStyleInfo);
    FRightColStyleInfo = lineOf(style->GetCells(std::min(AStyleRange.right(), style->ColCount() - 1), AStyleRange.top()));
}

std::unique_ptr<TOrviSelectCol> TOrviHorzExBizTable::CreateSelectCol()
{
    throw EOrviException(QStringLiteral("HorzBizTable未实现CreateSelectCol"));
}

std::int32_t TOrviHorzExBizTable::GetPreStartPos() const
{
    return BizObjectList().PreSrcCol() ? BizObjectList().PreSrcCol()->ColIndex() : -1;
}

std::int32_t TOrviHorzExBizTable::GetGridLineCount() const
{
    return FormDataGrid()->ColCount();
}

void TOrviHorzExBizTable::InsertGridLines(std::int32_t APos, std::int32_t ACount, bool IsUpInsert)
{
    TGxCustomDataGrid &grid = *FormDataGrid();
    if (APos >= grid.ColCount() || (!IsUpInsert && APos == grid.ColCount() - 1))
        grid.SetColCount(grid.ColCount() + ACount);
    else
        grid.DoInsertCol(IsUpInsert ? APos : APos + 1, ACount);
}

void TOrviHorzExBizTable::DeleteGridLines(std::int32_t APos, std::int32_t ACount)
{
    FormDataGrid()->DoDeleteCol(APos, ACount);
}

void TOrviHorzExBizTable::MoveGridLine(std::int32_t AFrom, std::int32_t ATo)
{
    FormDataGrid()->MoveCol(AFrom, ATo);
}

std::unique_ptr<TOrviDetailBizObject> TOrviHorzExBizTable::CreateDetailObject()
{
    return std::make_unique<TOrviHorzExBizObject>(*this);
}

void TOrviHorzExBizTable::AddColMapItem(const QRect &ARange, TOrviFieldMap &AFieldMap)
{
    TOrviBizField *field = FieldList().Get(&AFieldMap);
    if (AFieldMap.Row == -1 || !field || !field->IsCtrlField())
        return;
    TGxCustomDataGrid &grid = *FormDataGrid();
    const std::int32_t span = grid.GetCellBounds(grid.GetCells(ARange.left(), AFieldMap.Row)).height();
    BizColMap().Add(
        std::make_unique<TOrviHorzExBizColGridMapItem>(*field, grid.GetRowObject(AFieldMap.Row), span, AFieldMap.Row));
    TGxCustomDataGrid *style = StyleGrid();
    if (!style || AFieldMap.Row >= style->RowCount())
        return;
    TGxCell &styleCell = style->GetCells(ARange.left(), AFieldMap.Row);
    if (styleCell.IsFormula())
        field->UpdateIsFormula(true);
    if (styleCell.GetCellType() == cellButton)
        field->UpdateIsButton(true);
}

QRect TOrviHorzExBizTable::GetGridSrcRange(int ATitleRowCount) const
{
    const QRect range = TableGridRange();
    if (GetObjectCount() == 0)
        return QRect(QPoint(0, range.top()), QPoint(0, range.bottom()));
    const TOrviDetailBizObject *last = BizObjectList().Last();
    return QRect(QPoint(BizObjectList().Items(0)->SrcPos() - ATitleRowCount, range.top()),
                 QPoint(last->SrcPos() + last->SrcSpan() - 1, range.bottom()));
}

bool TOrviHorzExBizTable::IsAtEdgeSide(int AObjectIndex, TOrviEdgeSides ASides) const
{
    return AObjectIndex == GetObjectCount() - 1 && (ASides & (1u << esRight));
}

TOrviBizObject *TOrviHorzExBizTable::AutoAppendObject()
{
    return TableMap() && TableMap()->IsAllowHoriExtendData() ? TOrviMultiBizObjectSet::AutoAppendObject() : nullptr;
}

bool TOrviHorzExBizTable::DelSelectCol()
{
    return DelSelectedBands();
}

bool TOrviHorzExBizTable::InsertColsAtSelected(bool IsUpInsert, int ACount)
{
    return InsertAtSelected(IsUpInsert, ACount);
}

void TOrviHorzExBizTable::DoCellValueChanged(TGxCustomGrid *AGrid, std::int32_t ACol, std::int32_t ARow)
{
    TOrviDetailBizObject *record = BandCellValueChanged(AGrid, ACol, ARow);
    if (record && TableMap()->IsAllowHoriExtendData() && IsEndObject(record))
        AutoAppendObject();
}

void RegisterHorzExBizTable()
{
    TOrviUserFormBizObjectSetClasses::Register(uskHorzEx, [] { return std::make_unique<TOrviHorzExBizTable>(); });
}
