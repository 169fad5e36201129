// Where the mouse is: the position under it, told to its cells as the
// mouse enters and leaves them, and the cursor it shows.

#include "GxCustomGrid.h"

#include "GxCell.h"
#include "GxEditor.h"
#include "GxGridCursors.h"
#include "GxGridPaint_p.h"
#include "GxGridShapes_p.h"

#include <QtGui/QEnterEvent>

#include <utility>

void TGxCustomGrid::SetHotCell(TGxCell *ACell)
{
    SetHotCoord(ACell ? ACell->Coord() : QPoint(-1, -1));
}

// Hovering makes no cell: an absent position answers through a scratch
// cell of its kind.
void TGxCustomGrid::TellHotCell(const QPoint &ACoord, bool AEnter)
{
    if (ACoord.x() < 0 || ACoord.y() < 0 || ACoord.x() >= FColCount || ACoord.y() >= FRowCount)
        return;
    TGxScratchCells cells(*this);
    TGxCell &cell = cells.At(ACoord.x(), ACoord.y());
    if (FMouseCaptureCell && FMouseCaptureCell != &cell)
        return;
    if (AEnter) {
        cell.MouseEnter();
        DoCellMouseEnter(cell);
    } else {
        cell.MouseLeave();
        DoCellMouseLeave(cell);
    }
}

void TGxCustomGrid::SetHotCoord(const QPoint &ACoord)
{
    if (ACoord == FHotCoord)
        return;
    const QPoint old = std::exchange(FHotCoord, ACoord);
    TellHotCell(old, false);
    TellHotCell(ACoord, true);
}

// The position under a viewport point; none over a child (the editor).
QPoint TGxCustomGrid::HotCoordAt(const QPoint &APos) const
{
    if (viewport()->childAt(APos) || !viewport()->rect().contains(APos))
        return QPoint(-1, -1);
    QPoint coord = PtToCoord(APos);
    ReCalcCoord(coord);
    return coord;
}

// The header row's own cursor: the move arrow where a column can be
// dragged and over the header menu's zone, else column select.
TCursor TGxCustomGrid::HeaderRowCursor(const QPoint &ACoord, int X) const
{
    const bool lastRow = ACoord.y() == FFixedRowCount - 1;
    const bool movable = FOptions.Contains(goColMoving) && lastRow &&
                         ((FSelection.State() == ssFullCol && ACoord.x() == CurCol()) || FOptionsEx.Contains(goxColMovePrior));
    const QRect cell = CalcRangeRect(QRect(ACoord, QSize(1, 1)));
    const bool menuZone = ShowHeaderMenu() && lastRow && cell.width() > 9 && X > cell.right() - 5;
    return movable || menuZone ? crDefault : crGxColSel;
}

TCursor TGxCustomGrid::CursorAt(const QPoint &APos) const
{
    if (APos.x() < FGridRectLeft || APos.y() < FGridRectTop || viewport()->childAt(APos))
        return crDefault;
    const TGridState state = FGridState == gsNormal ? FindSizingEdge(APos.x(), APos.y()).State : FGridState;
    if (state == gsColSizing || state == gsRowSizing)
        return state == gsColSizing ? crGxHSplit : crGxVSplit;
    if (const int hit = FSelection.HitTestFrame(APos.x(), APos.y()))
        return hit == 1 ? crSizeAll : crGxBlackCross;
    QPoint coord = PtToCoord(APos);
    ReCalcCoord(coord);
    if (coord.x() < 0 || coord.y() < 0 || coord.x() >= FColCount || coord.y() >= FRowCount)
        return FCursor;
    const bool headerRow = coord.y() < FFixedRowCount, headerCol = coord.x() < FFixedColCount;
    if (headerRow && headerCol)
        return crGxWhiteCross;
    if (headerRow)
        return HeaderRowCursor(coord, APos.x());
    if (headerCol) {
        const bool movable = FOptions.Contains(goRowMoving) && FSelection.State() == ssFullRow &&
                             coord.y() == CurRow() && coord.x() == FFixedColCount - 1;
        return movable ? crDefault : crGxRowSel;
    }
    if (FEditing && coord == CurColRow())
        return FCursor;
    TGxScratchCells cells(const_cast<TGxCustomGrid &>(*this));
    TCursor cursor = FCursor;
    return cells.At(coord.x(), coord.y()).GetCursor(APos.x(), APos.y(), cursor) ? cursor : FCursor;
}

// While the left button is down the gesture (sizing aside) keeps its cursor.
void TGxCustomGrid::UpdateCursor(const QPoint &APos, Qt::MouseButtons AButtons)
{
    if (AButtons.testFlag(Qt::LeftButton) && FGridState != gsRowSizing && FGridState != gsColSizing)
        return;
    // A shape under the mouse, or a shape's gesture, sets its own cursor.
    IGxGridShapeControl *shapes = FShapeHost->Control.get();
    if (FGridState == gsNormal && shapes && shapes->SetCursor({}, APos.x(), APos.y()))
        return;
    viewport()->setCursor(TGxGridCursors::Get(CursorAt(APos)));
}

void TGxCustomGrid::MouseEntered()
{
    if (OnMouseEnter)
        OnMouseEnter(this);
}

void TGxCustomGrid::MouseLeft()
{
    SetHotCoord(QPoint(-1, -1));
    if (OnMouseLeave)
        OnMouseLeave(this);
}
