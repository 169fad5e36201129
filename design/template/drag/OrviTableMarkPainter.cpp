#include "OrviTableMarkPainter.h"

#include "OrviDragRange_p.h"

#include "GxCanvas.h"
#include "GxCellTypes.h"
#include "GxCustomDataGrid.h"
#include "OrviException.h"
#include "OrviFieldMap.h"
#include "OrviGridDrawHelper.h"
#include "OrviTableMap.h"
#include "OrviTableMapHelper.h"
#include "OrviTableMapSetHelper.h"
#include "OrviUserTemplate.h"
#include "OrviUserTemplateDesignHelper.h"

#include <QtCore/QMargins>

namespace {

constexpr TColor HandleColor = 255;
constexpr TColor FilledColor = 0x8000;
constexpr QMargins HandleMargin(2, 2, 2, 2);

// The kinds whose text the triangle marks as filled in at design time.
bool IsMarkedKind(int ACellType)
{
    switch (ACellType) {
    case cellDefault:
    case cellTextBox:
    case cellComboBox:
    case cellNumberSpin:
    case cellEllipsisBtn:
    case cellDropDownList:
        return true;
    default:
        return false;
    }
}

} // namespace

TOrviTableMarkPainter::TOrviTableMarkPainter(const TOrviUserTemplate *ATemplate,
                                             const TOrviFormGridManager *AGridList)
    : FTemplate(ATemplate), FGridList(AGridList)
{
}

void TOrviTableMarkPainter::Init(const TOrviUserTemplate *ATemplate, const TOrviFormGridManager *AGridList)
{
    FTemplate = ATemplate;
    FGridList = AGridList;
}

void TOrviTableMarkPainter::DoDrawCell(TGxCustomGrid *Sender, TGxCanvas &ACanvas, const QRect &ARect,
                                       const QPoint &ACoord, TGqCustomDrawStage AStage, bool &ADefaultDraw)
{
    ADefaultDraw = true;
    if (AStage == cdPostPaint)
        DrawCell(*Sender, ACanvas.Painter(), ARect, ACoord);
}

void TOrviTableMarkPainter::DrawCell(TGxCustomGrid &AGrid, QPainter &ACanvas, const QRect &ARect,
                                     const QPoint &ACoord)
{
    if (!FTemplate)
        return;
    // The cheap tests of a table come first, its range before its grid's
    // name: most tables miss most cells.
    const QString gridName = AGrid.objectName();
    for (const TOrviTableMap *table : FTemplate->TableMaps()) {
        if (table->IsSingleData()) {
            DrawFieldHandle(*table, AGrid, ACanvas, ARect, ACoord);
            continue;
        }
        const bool cross = table->FillDirection == lfdCross;
        if (!cross && !IsCellInRange(ACoord.x(), ACoord.y(), table->GridRange))
            continue;
        if (!TOrviTableMapSetHelper::IsMatchGrid(*table, gridName))
            continue;
        if (TOrviUserTemplateDesignHelper::IsSysTable(*FTemplate, table))
            continue;
        // The draw item is made on the first paint of a cell of the table.
        if (cross)
            DrawCrossTable(*table, AGrid, ACanvas, ARect, ACoord);
        else
            DrawArea(AGrid, ACanvas, ARect, ACoord, table->GridRange,
                     &FTableDrawInfoBuffer.GetDrawInfoItem(table, table->GridRange));
    }
}

void TOrviTableMarkPainter::DrawFieldHandle(const TOrviTableMap &ATable, TGxCustomGrid &AGrid, QPainter &ACanvas,
                                            const QRect &ARect, const QPoint &ACoord) const
{
    for (const auto &field : ATable)
        if (field->Col == ACoord.x() && field->Row == ACoord.y() &&
            TOrviTableMapSetHelper::FindFieldGrid(ATable, *field, FGridList) == &AGrid) {
            if (!TOrviUserTemplateDesignHelper::IsSysTable(*FTemplate, &ATable))
                TOrviGridDrawHelper::DrawCellHandle(ACanvas, ARect, HandleMargin, HandleColor);
            return;
        }
}

// Each title's line across the range, the whole range for the values. A
// field out of place marks nothing rather than stop the paint.
void TOrviTableMarkPainter::DrawCrossTable(const TOrviTableMap &ATable, TGxCustomGrid &AGrid, QPainter &ACanvas,
                                           const QRect &ARect, const QPoint &ACoord) const
{
    for (const auto &field : ATable) {
        if (TOrviTableMapHelper::IsHidedField(*field))
            continue;
        try {
            DrawArea(AGrid, ACanvas, ARect, ACoord, TOrviTableMapHelper::GetFieldArea(ATable, *field), nullptr);
        } catch (const EOrviException &) {
        }
    }
}

// The marks of one cell of an area: only on the main cell of a merge, the
// handles at the corners formed by the area's first and last shown columns
// and rows. A cell on a hidden line that was a corner puts the last corners
// back.
void TOrviTableMarkPainter::DrawArea(TGxCustomGrid &AGrid, QPainter &ACanvas, const QRect &ARect,
                                     const QPoint &ACoord, const plat::TRect &AArea,
                                     TOrviDrawInfoItem *ADrawInfo) const
{
    const int col = ACoord.x(), row = ACoord.y();
    if (!IsCellInRange(col, row, AArea))
        return;
    const QRect area = orvidrag::CellArea(AGrid, col, row);
    if (area.topLeft() != ACoord)
        return;
    if (AGrid.GetColWidths(col) <= 0 || AGrid.GetRowHeights(row) <= 0) {
        if (ADrawInfo && ADrawInfo->InRect(col, row))
            ADrawInfo->UpdateToLast(AGrid);
        return;
    }
    TGxCell *cell = nullptr;
    if (AGrid.SeekCell(col, row, cell) && !cell->IsEmpty() && IsMarkedKind(cell->GetCellType()))
        TOrviGridDrawHelper::DrawCellLeftTopTriggle(ACanvas, ARect, FilledColor);
    const bool firstCol = TOrviGridDrawHelper::CheckIsFirstValidateCol(AGrid, true, col, AArea.Left, AArea.Right);
    const bool lastCol =
        TOrviGridDrawHelper::CheckIsFirstValidateCol(AGrid, false, area.right(), AArea.Left, AArea.Right);
    const bool firstRow = TOrviGridDrawHelper::CheckIsFirstValidateRow(AGrid, true, row, AArea.Top, AArea.Bottom);
    const bool lastRow =
        TOrviGridDrawHelper::CheckIsFirstValidateRow(AGrid, false, area.bottom(), AArea.Top, AArea.Bottom);
    const auto corner = [&](bool AOnCorner, TOrviCellAngelPosition APosition) {
        if (AOnCorner)
            TOrviGridDrawHelper::DrawCellAngelHandle(ACanvas, ARect, HandleMargin, APosition, HandleColor);
    };
    corner(firstCol && firstRow, capLeftTop);
    corner(firstCol && lastRow, capLeftBottom);
    corner(lastCol && firstRow, capTopRight);
    corner(lastCol && lastRow, capBottomRight);
    if (!ADrawInfo)
        return;
    if (firstCol)
        ADrawInfo->UpdateRectLeft(AGrid, col);
    if (lastCol)
        ADrawInfo->UpdateRectRight(AGrid, area.right());
    if (firstRow)
        ADrawInfo->UpdateRectTop(AGrid, row);
    if (lastRow)
        ADrawInfo->UpdateRectBottom(AGrid, area.bottom());
}
