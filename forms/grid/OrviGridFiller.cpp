#include "OrviGridFiller.h"

#include "Exception.h"
#include "GxCell.h"
#include "GxCellTypes.h"
#include "GxCustomDataGrid.h"
#include "GxCustomGrid.h"
#include "OrviDataRowCellConverter.h"
#include "OrviDataTable.h"
#include "OrviFieldMap.h"
#include "OrviGridHelper.h"
#include "OrviImageCellHelper.h"
#include "OrviTableMap.h"

namespace {

constexpr std::int32_t FilledRowMinHeight = 19;
// The extended cell's operation once its value was written.
constexpr int ExCellValueWritten = 2;

TGxCell &FillerMainCellAt(TGxCustomGrid &AGrid, std::int32_t ACol, std::int32_t ARow)
{
    TGxCell &cell = AGrid.GetCells(ACol, ARow);
    if (!cell.United())
        return cell;
    const QRect bounds = AGrid.GetCellBounds(cell);
    return AGrid.GetCells(bounds.left(), bounds.top());
}

} // namespace

void TOrviGridFiller::BuildFieldColumnMap(const TOrviTableMap &ATableMap, TOrviFieldColumnMap &AMap,
                                          const TOrviDataTable &ADataTable)
{
    AMap.clear();
    for (const auto &field : ATableMap) {
        const int column = ADataTable.FindDataColumnIndex(field->Name());
        if (column >= 0)
            AMap.emplace_back(field.get(), column);
    }
}

void TOrviGridFiller::FillRow(const TOrviDataRow &ADataRow, TGxCustomGrid &AGrid, std::int32_t AGridRow,
                              const TOrviFieldColumnMap &AMap, bool AdjustHeight)
{
    for (const auto &[field, column] : AMap) {
        bool isSame = true;
        if (field->Col <= 0) {
            FieldNotPlaced(AGridRow, *field, column, ADataRow, isSame);
            continue;
        }
        TGxCell &cell = FillerMainCellAt(AGrid, field->Col, AGridRow);
        if (cell.GetCellType() == cellButton)
            continue;
        SetRecValueToCell(cell, ADataRow, column, field->FieldType(), *field, latValue, isSame);
    }
    if (AdjustHeight)
        TOrviGridHelper::AdjustRowHeight(AGrid, AGridRow, FilledRowMinHeight, false);
    AfterFillRow(AGrid, AGridRow);
}

bool TOrviGridFiller::HasExCellType(const TOrviFieldMap &AField) const
{
    return AField.ExCellType() != ctNone;
}

void TOrviGridFiller::SetRecValueToCell(TGxCell &ACell, const TOrviDataRow &ADataRow, int AColumnIndex,
                                        TOrviFieldType AFieldType, TOrviFieldMap &AField,
                                        TOrviAssignType AAssignType, bool &IsSameValue)
{
    TOrviDataRowCellConverter::SetRecValueToCell(ACell, ADataRow, AColumnIndex, AFieldType, IsSameValue,
                                                 AAssignType);
    if (!IsSameValue)
        AfterValueWritten(ACell, AField, AFieldType);
}

void TOrviGridFiller::SetFormulaValueToCell(TGxCell &ACell, const TGxFormulaValue &AValue,
                                            TOrviFieldType AFieldType, TOrviFieldMap &AField,
                                            TOrviAssignType AAssignType, bool &IsSameValue)
{
    try {
        TOrviDataRowCellConverter::SetValueToCell(ACell, AValue, AFieldType, IsSameValue, AAssignType);
    } catch (const Exception &E) {
        TGxCustomGrid &grid = ACell.Grid();
        grid.ChangeCurrent(ACell.Coord(), true, true);
        throw Exception(
            QStringLiteral("给%1数据项赋值时出错,错误原因:%2").arg(AField.Caption(), E.Message()));
    }
    if (!IsSameValue)
        AfterValueWritten(ACell, AField, AFieldType);
}

void TOrviGridFiller::AfterValueWritten(TGxCell &ACell, TOrviFieldMap &AField, TOrviFieldType AFieldType)
{
    if (HasExCellType(AField)) {
        if (OnExCellOperate)
            OnExCellOperate(AField, ACell, ExCellValueWritten);
    } else if (AFieldType == lftImage && FImageCellHelper) {
        FImageCellHelper->UpdateImageCell(ACell);
    }
}

void TOrviFillerGridHelper::HideNoFilterColumn(TGxCustomDataGrid &AGrid, const TOrviTableMap &ATableMap)
{
    for (const auto &field : ATableMap) {
        const bool noFilter = field->FieldType() == lftImage || field->FieldType() == lftFile;
        if (noFilter && field->Col >= AGrid.FixedColCount() && field->Col < AGrid.ColCount())
            AGrid.SetColVisible(field->Col, false);
    }
}
