#include "OrviGridRowColInfo.h"

#include "GxCustomGrid.h"
#include "GxDataGridColumn.h"
#include "GxGridRowColumn.h"

std::int32_t TOrviGridRowInfo::GetPos() const
{
    return GridRow->RowIndex();
}

std::int32_t TOrviGridRowInfo::GetPosObjSize() const
{
    return GridRow->Grid().GetRowHeights(GetPos());
}

TGxCell &TOrviGridRowInfo::GetCell(std::int32_t ACol) const
{
    return GridRow->Grid().GetCells(ACol, GetPos());
}

std::unique_ptr<TOrviGridRowColBaseInfo> TOrviGridRowInfo::Clone() const
{
    return std::make_unique<TOrviGridRowInfo>(*GridRow, RowSpan);
}

std::int32_t TOrviGridColInfo::GetPos() const
{
    return GridCol->ColIndex();
}

std::int32_t TOrviGridColInfo::GetPosObjSize() const
{
    return GridCol->Grid().GetColWidths(GetPos());
}

TGxCell &TOrviGridColInfo::GetCell(std::int32_t ARow) const
{
    return GridCol->Grid().GetCells(GetPos(), ARow);
}

std::unique_ptr<TOrviGridRowColBaseInfo> TOrviGridColInfo::Clone() const
{
    return std::make_unique<TOrviGridColInfo>(*GridCol, ColSpan);
}
