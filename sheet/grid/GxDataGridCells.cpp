// The data grid's typed cell access and its chart cells.

#include "GxCustomDataGrid.h"

#include "GxCalendarCell.h"
#include "GxChart.h"
#include "GxCheckBoxCell.h"
#include "GxComboBoxCell.h"
#include "GxMultiColumnCell.h"
#include "GxNumberSpinCell.h"

#include <algorithm>

// The typed getters differ only in the class they hand to CellAs. None of them sets the cell's
// kind, so that has to be done beforehand, as AddChart does.
TGxCheckBoxCell &TGxCustomDataGrid::GetCheckBoxCells(std::int32_t ACol, std::int32_t ARow)
{
    return CellAs<TGxCheckBoxCell>(ACol, ARow);
}

TGxComboBoxCell &TGxCustomDataGrid::GetComboBoxCells(std::int32_t ACol, std::int32_t ARow)
{
    return CellAs<TGxComboBoxCell>(ACol, ARow);
}

TGxRadioBoxCell &TGxCustomDataGrid::GetRadioBoxCells(std::int32_t ACol, std::int32_t ARow)
{
    return CellAs<TGxRadioBoxCell>(ACol, ARow);
}

TGxNumberSpinCell &TGxCustomDataGrid::GetNumberSpinCells(std::int32_t ACol, std::int32_t ARow)
{
    return CellAs<TGxNumberSpinCell>(ACol, ARow);
}

TGxCalendarCell &TGxCustomDataGrid::GetCalendarCells(std::int32_t ACol, std::int32_t ARow)
{
    return CellAs<TGxCalendarCell>(ACol, ARow);
}

TGxMultiCheckBoxCell &TGxCustomDataGrid::GetMultiCheckBoxCells(std::int32_t ACol, std::int32_t ARow)
{
    return CellAs<TGxMultiCheckBoxCell>(ACol, ARow);
}

TGxMultiColumnCell &TGxCustomDataGrid::GetMultiColumnCells(std::int32_t ACol, std::int32_t ARow)
{
    return CellAs<TGxMultiColumnCell>(ACol, ARow);
}

TGxChart &TGxCustomDataGrid::GetChartCells(std::int32_t ACol, std::int32_t ARow)
{
    return CellAs<TGxChart>(ACol, ARow);
}

TGxChart &TGxCustomDataGrid::AddChart(std::int32_t ACol, std::int32_t ARow, std::int32_t AColSpan,
                                      std::int32_t ARowSpan)
{
    // The kind comes first because the last step asks for this same cell as a TGxChart.
    SetCellTypes(ACol, ARow, cellChart);
    // A QRect built from two points includes both corners, hence the minus one: a chart at column
    // 2, row 3 with spans 4 and 5 covers columns 2 to 5 and rows 3 to 7.
    Merge(QRect(QPoint(ACol, ARow), QPoint(ACol + AColSpan - 1, ARow + ARowSpan - 1)));
    return GetChartCells(ACol, ARow);
}

void TGxCustomDataGrid::RegisterChart(TGxBaseChart &AChart)
{
    // A chart that registers twice is listed once, so CheckCharts calls it once per change. The
    // list holds bare addresses and owns nothing, so a chart must unregister before it is
    // destroyed.
    if (std::find(FCharts.begin(), FCharts.end(), &AChart) == FCharts.end())
        FCharts.push_back(&AChart);
}

void TGxCustomDataGrid::UnregisterChart(TGxBaseChart &AChart)
{
    std::erase(FCharts, &AChart);
}

void TGxCustomDataGrid::CheckCharts(TGxCell &ACell)
{
    // Walking by index, with the size read again on each pass, keeps the loop valid if a chart
    // registers another one during the call.
    for (std::size_t i = 0; i < FCharts.size(); ++i)
        FCharts[i]->CheckDataSourceChange(*this, ACell);
}
