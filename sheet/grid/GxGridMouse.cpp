// The grid's mouse: sizing rows and columns by their header edges, the
// cells under the pointer, and the selection's gestures.

#include "GxCustomGrid.h"

#include "GxCanvas.h"
#include "GxCell.h"
#include "GxEditor.h"
#include "GxGridPaint_p.h"
#include "GxGridRowColumn.h"
#include "Screen.h"

#include <QtGui/QFontMetrics>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QToolTip>

namespace {

// The kind number of check-box cells.
constexpr std::int32_t cxCheckBoxCellType = 2;

// A press that activated a cell without reaching it; its release is kept
// from the cells too. One for the process: a press and its release reach
// the same grid.
bool GxPressWithheld = false;

plat::TShiftState GxMouseShift(const QMouseEvent &AEvent, bool ADouble)
{
    // Qt leaves the released button out of buttons() in a release event, so button() is added
    // back; without it a release would not show which button it belongs to.
    return plat::ShiftState(AEvent.modifiers(), AEvent.buttons() | AEvent.button(), ADouble);
}

} // namespace

QString TGxCustomGrid::SizingHintText() const
{
    const bool row = FGridState == gsRowSizing;
    const std::int32_t pixels = row ? GetViewRowHeight(FSizing.Index) : GetViewColWidth(FSizing.Index);
    // An inch is 25.4 mm: 96 pixels at 96 pixels per inch give 25.4, shown without decimals as 25.
    const double mm = pixels * 25.4 / plat::PixelsPerInch();
    return (row ? QStringLiteral(" 高度: %1 毫米  (%2 像素)") : QStringLiteral(" 宽度: %1 毫米  (%2 像素)"))
        .arg(QString::number(mm, 'f', 0))
        .arg(pixels);
}

// An edge within 4 pixels of the pointer in the header rows (columns)
// sizes its column (row); a left edge sizes the visible line before. Rows
// are not sized in design mode.
TGxCustomGrid::TSizingEdge TGxCustomGrid::FindSizingEdge(int X, int Y) const
{
    // An edge is looked for only in the normal state, so a sizing, a drag or an edit under way
    // cannot turn into a new sizing. The empty result has the state gsNormal, which HitTestSizing
    // reads as no edge.
    if (FGridState != gsNormal || X <= FGridRectLeft || Y <= FGridRectTop)
        return {};
    const QPoint coord = PtToCoord(QPoint(X, Y));
    // Gives the line to size and, in AOfs, the way from the pointer to the edge. For a column from
    // 100 to 180, X = 177 gives this column with offset 3, and X = 102 gives the column before
    // with offset -2. The far edge is tested first, so it wins in a line too narrow to keep the
    // two zones apart.
    const auto edgeOf = [](int APos, int ALow, int AHigh, std::int32_t AIndex, std::int32_t &AOfs) -> std::int32_t {
        if (APos >= AHigh - 4 && APos <= AHigh) {
            AOfs = AHigh - APos;
            return AIndex;
        }
        if (APos >= ALow && APos <= ALow + 4) {
            AOfs = ALow - APos;
            return AIndex - 1;
        }
        return -2;
    };
    TSizingEdge edge;
    std::int32_t index = -2;
    if (FOptions.Contains(goColSizing) && Y < ClientViewTop()) {
        index = edgeOf(X, CalcLeft(coord.x()), CalcLeft(coord.x()) + GetViewColWidth(coord.x()), coord.x(), edge.Ofs);
        // A negative offset means the near edge was hit, so the line before is wanted; lines of
        // size 0 are stepped over, down to -1 if nothing visible is left.
        while (index >= 0 && edge.Ofs < 0 && GetViewColWidth(index) == 0)
            --index;
        edge.State = gsColSizing;
    }
    // Rows are tried only if no column edge was near, so in the corner, where both tests apply, a
    // column edge wins. A column index of -1 also keeps the rows out and ends below with no edge.
    if (index == -2 && FOptions.Contains(goRowSizing) && X < ClientViewLeft() && !FIsDesignMode) {
        index = edgeOf(Y, CalcTop(coord.y()), CalcTop(coord.y()) + GetViewRowHeight(coord.y()), coord.y(), edge.Ofs);
        while (index >= 0 && edge.Ofs < 0 && GetViewRowHeight(index) == 0)
            --index;
        edge.State = gsRowSizing;
    }
    if (index < 0)
        return {};
    edge.Index = index;
    return edge;
}

// Finding an edge also starts the sizing: FGridState changes here and stays so until EndSizing or
// AutoSizeAtEdge moves it on. Code that only wants to know about an edge has to use
// FindSizingEdge.
bool TGxCustomGrid::HitTestSizing(int X, int Y)
{
    const TSizingEdge edge = FindSizingEdge(X, Y);
    if (edge.State == gsNormal)
        return false;
    FGridState = edge.State;
    const bool row = edge.State == gsRowSizing;
    // Pos is the edge itself, not the pointer: 177 + 3 = 180. Keeping the offset for the whole
    // drag stops the line from jumping by those pixels at the first move. The old size is kept for
    // rows alone, since EndSizing compares only row heights with it.
    FSizing = {edge.Index, (row ? Y : X) + edge.Ofs, edge.Ofs, row ? GetRowHeights(edge.Index) : 0};
    return true;
}

// Whole selected lines that include the edge's line all take their
// automatic size.
void TGxCustomGrid::AutoSizeAtEdge()
{
    const QRect bounds = FSelection.Bounds();
    const TSelectionState state = FSelection.State();
    if (FGridState == gsRowSizing) {
        // The automatic states last until the button is released; mouseReleaseEvent then returns
        // to gsNormal without calling MouseUp, so EndSizing does not run for them.
        FGridState = gsAutoRowSizing;
        const bool whole = (state == ssFullRow || state == ssAll) && FSizing.Index >= bounds.top() && FSizing.Index <= bounds.bottom();
        if (!whole) {
            AdjustRowHeightAuto(FSizing.Index);
            return;
        }
        // The custom height marks are cleared before the heights are worked out for the whole
        // block.
        for (std::int32_t row = bounds.top(); row <= bounds.bottom(); ++row)
            GetRowObject(row).SetOption(roCustomHeight, false);
        AdjustRowHeightAuto(bounds.top(), bounds.bottom());
        return;
    }
    FGridState = gsAutoColSizing;
    const bool whole = (state == ssFullCol || state == ssAll) && FSizing.Index >= bounds.left() && FSizing.Index <= bounds.right();
    if (whole)
        AdjustColWidthAuto(bounds.left(), bounds.right());
    else
        AdjustColWidthAuto(FSizing.Index);
}

void TGxCustomGrid::SizeByMouse(int X, int Y)
{
    const bool row = FGridState == gsRowSizing;
    FSizing.Pos = (row ? Y : X) + FSizing.Ofs;
    const int start = row ? CalcTop(FSizing.Index) : CalcLeft(FSizing.Index);
    const int size = row ? GetViewRowHeight(FSizing.Index) : GetViewColWidth(FSizing.Index);
    const int client = row ? ClientHeight() : ClientWidth();
    // The drag is ignored when a hidden line is pulled to before its start, when a line that
    // already reaches the client's end is pulled beyond it, and when the line starts at or past
    // that end. The last test also keeps client - start positive, as std::clamp needs a lower
    // bound no greater than the upper one.
    if ((size == 0 && FSizing.Pos < start) || (start + size >= client && FSizing.Pos > client) || start >= client)
        return;
    // With start 100 and client 500 the size stays within 0 to 400 view pixels, then it is turned
    // into the stored measure. Pulling the edge back to the start or before it gives 0, which
    // hides the line.
    const std::int32_t value = ViewToRaw(std::clamp(FSizing.Pos - start, 0, client - start));
    if (!row) {
        SetColWidths(FSizing.Index, value);
        return;
    }
    SetRowHeights(FSizing.Index, value);
    // The mark tells a height set by hand from an automatic one; AutoSizeAtEdge takes it off again
    // for a selected block.
    GetRowObject(FSizing.Index).SetOption(roCustomHeight, true);
}

void TGxCustomGrid::EndSizing()
{
    const QRect bounds = FSelection.Bounds();
    const TSelectionState state = FSelection.State();
    const std::int32_t index = FSizing.Index;
    // SizeByMouse has already sized the dragged line; this settles what happens to the others.
    // Without goUnequalRowHeight a body row passes its height on as the default height: a row
    // dragged from 20 to 30 makes 30 the default.
    if (FGridState == gsRowSizing && index >= FFixedRowCount && !FOptions.Contains(goUnequalRowHeight)) {
        // A body row dragged down to 0 gets its old height back, so the test below finds no change
        // and the default height stays as it was.
        if (GetRowHeights(index) == 0)
            SetRowHeights(index, FSizing.OldSize);
        if (GetRowHeights(index) != FSizing.OldSize)
            SetDefaultRowHeight(GetRowHeights(index));
    } else if (FGridState == gsRowSizing && (state == ssFullRow || state == ssAll) && index >= bounds.top() &&
               index <= bounds.bottom()) {
        SetMultiRowHeight(bounds.top(), bounds.height(), GetRowHeights(index), true);
    } else if (FGridState == gsColSizing && (state == ssFullCol || state == ssAll) && index >= bounds.left() &&
               index <= bounds.right()) {
        SetMultiColWidth(bounds.left(), bounds.width(), GetColWidths(index));
    }
    // The state returns to normal on each path, also when neither a default nor a selected block
    // was changed.
    FGridState = gsNormal;
}

// Sizing edges, the selection's handles and its drags keep a press from
// the cells; a double click on an edge sizes automatically and ends there.
// Otherwise a left press while a formula wants a reference starts picking.
TGxCustomGrid::TPressRoute TGxCustomGrid::SizingRoute(Qt::MouseButton AButton, bool ADouble, int X, int Y)
{
    // The button is tested before HitTestSizing because that call changes the grid's state; the
    // other way round, a right press on an edge would start a sizing.
    if (AButton == Qt::LeftButton && HitTestSizing(X, Y)) {
        if (!ADouble)
            return TPressRoute::ToGrid;
        AutoSizeAtEdge();
        return TPressRoute::Done;
    }
    if (FSelection.HitTestFrame(X, Y) != 0 || FSelection.Dragging() || FSelection.DragAnchorBox())
        return TPressRoute::ToGrid;
    // The flash selection is switched on before the press travels on: DispatchCellPress declines
    // it while a reference is wanted, and MouseDown then hands it to the selection.
    if (AButton == Qt::LeftButton && FOptionsEx.Contains(goxSupportFormula) && FEditing && FEditor->IsWantCellRef())
        FSelection.SetFlashSelect(true);
    return TPressRoute::ToCells;
}

// A press reaches the cell under it, which becomes the active cell; an open
// editor closes first, saving, and a refused save ends the press. While a
// formula picks a reference the edited cell stays active. True: the press
// goes no further.
bool TGxCustomGrid::DispatchCellPress(Qt::MouseButton AButton, plat::TShiftState AShift, int X, int Y)
{
    FMouseCaptureCell = nullptr;
    QPoint coord = PtToCoord(QPoint(X, Y));
    ReCalcCoord(coord);
    if (coord.x() < 0 || coord.y() < 0 || coord.x() >= FColCount || coord.y() >= FRowCount ||
        (FEditing && FEditor->IsWantCellRef()))
        return false;
    const bool activated = !FActiveCell || FActiveCell->Coord() != coord;
    // The editor is closed before the active cell changes, so the text is saved while its own cell
    // is still the active one. If the editor reports an error, nothing has moved yet and the press
    // stops here, before the selection sees it.
    if (activated && FEditing) {
        HideEditor(true);
        if (FEditor->HasError())
            return true;
    }
    TGxCell &cell = GetCells(coord.x(), coord.y());
    if (activated) {
        if (FActiveCell)
            FActiveCell->CancelMode();
        SetActiveCell(&cell);
    }
    const bool leftDouble = AButton == Qt::LeftButton && AShift.testFlag(plat::ssDouble);
    // A cell that does not accept the first press is only activated by it. Returning false still
    // lets the grid's MouseDown select the cell, and the flag makes mouseReleaseEvent keep the
    // matching release from it. A left double click goes through at once.
    if (activated && !cell.AcceptFirstMouseMsg() && !leftDouble) {
        GxPressWithheld = true;
        return false;
    }
    return cell.MouseDown(AButton, AShift, X, Y);
}

void TGxCustomGrid::RoutePress(const QMouseEvent &AEvent, bool ADouble)
{
    const QPoint at = AEvent.position().toPoint();
    const plat::TShiftStateEventScope shiftScope(AEvent.modifiers());
    const plat::TShiftState shift = GxMouseShift(AEvent, ADouble);
    if (at.x() < FGridRectLeft || at.y() < FGridRectTop)
        return;
    const TPressRoute route = SizingRoute(AEvent.button(), ADouble, at.x(), at.y());
    // The route is worked out before the shapes are asked, so an automatic sizing ends the press
    // without them. Any other press is offered to the shapes first, then to the cells, then to the
    // grid.
    if (route == TPressRoute::Done || RouteMouseToShapes(AEvent, ADouble))
        return;
    if (route == TPressRoute::ToCells && DispatchCellPress(AEvent.button(), shift, at.x(), at.y()))
        return;
    MouseDown(AEvent.button(), shift, at.x(), at.y());
    UpdateCursor(at, AEvent.buttons());
}

TGxCell *TGxCustomGrid::CellForMouse(int X, int Y) const
{
    // A cell that captured the mouse gets moves and releases even when the pointer has left it.
    // Otherwise SeekCell looks among the stored cells, and a position without one gives null
    // rather than a new cell.
    if (FMouseCaptureCell)
        return FMouseCaptureCell;
    QPoint coord = PtToCoord(QPoint(X, Y));
    ReCalcCoord(coord);
    TGxCell *cell = nullptr;
    return SeekCell(coord.x(), coord.y(), cell) ? cell : nullptr;
}

void TGxCustomGrid::mousePressEvent(QMouseEvent *AEvent)
{
    RoutePress(*AEvent, false);
}

void TGxCustomGrid::mouseDoubleClickEvent(QMouseEvent *AEvent)
{
    RoutePress(*AEvent, true);
}

void TGxCustomGrid::mouseMoveEvent(QMouseEvent *AEvent)
{
    const QPoint at = AEvent->position().toPoint();
    const plat::TShiftStateEventScope shiftScope(AEvent->modifiers());
    const plat::TShiftState shift = GxMouseShift(*AEvent, false);
    if (RouteMouseToShapes(*AEvent, false)) {
        UpdateCursor(at, AEvent->buttons());
        return;
    }
    SetHotCoord(HotCoordAt(at));
    MouseMove(shift, at.x(), at.y());
    if (TGxCell *cell = CellForMouse(at.x(), at.y()))
        cell->MouseMove(shift, at.x(), at.y());
    UpdateCursor(at, AEvent->buttons());
}

// A release whose press was kept from the cells is kept from them too.
void TGxCustomGrid::mouseReleaseEvent(QMouseEvent *AEvent)
{
    const QPoint at = AEvent->position().toPoint();
    const plat::TShiftStateEventScope shiftScope(AEvent->modifiers());
    const plat::TShiftState shift = GxMouseShift(*AEvent, false);
    if (FGridState == gsAutoRowSizing || FGridState == gsAutoColSizing) {
        FGridState = gsNormal;
        return;
    }
    if (RouteMouseToShapes(*AEvent, false)) {
        UpdateCursor(at, AEvent->buttons());
        return;
    }
    MouseUp(AEvent->button(), shift, at.x(), at.y());
    // Only a left or right release uses up the flag. The grid's MouseUp has run by then, so a
    // sizing or a selection gesture ends even if the cell hears nothing.
    const bool withheld = GxPressWithheld && (AEvent->button() == Qt::LeftButton || AEvent->button() == Qt::RightButton);
    if (withheld)
        GxPressWithheld = false;
    else if (TGxCell *cell = CellForMouse(at.x(), at.y()))
        cell->MouseUp(AEvent->button(), shift, at.x(), at.y());
    UpdateCursor(at, AEvent->buttons());
}

void TGxCustomGrid::MouseDown(Qt::MouseButton AButton, plat::TShiftState AShift, int X, int Y)
{
    if (Editing() && FSelection.HitTestFrame(X, Y) != 0)
        HideEditor(true);
    if (OnMouseDown)
        OnMouseDown(this, AButton, AShift, X, Y);
    // During an edit the selection gets the press only while a formula picks a reference; during a
    // sizing it gets none, so dragging an edge leaves the selection alone.
    if (FGridState == gsNormal || (FGridState == gsEditing && FEditor->IsWantCellRef())) {
        FSelection.MouseDown(AButton, AShift, X, Y);
        // The selection's MouseDown may have changed the state to a column or row move, which is
        // why the state is read again here.
        if (FGridState == gsColMoving || FGridState == gsRowMoving)
            BeginDrag(QPoint(X, Y), false);
    }
    if (focusPolicy() != Qt::NoFocus && FGridState != gsRowSizing && FGridState != gsColSizing && !Editing())
        setFocus(Qt::MouseFocusReason);
    // The check for a running session keeps a second drag from starting on top of one begun a few
    // lines above.
    if (AButton == Qt::LeftButton && !AShift.testFlag(plat::ssDouble) && CanStartDrag() &&
        !plat::TDragSession::Active()) {
        StopCopyMarquee();
        BeginDrag(QPoint(X, Y), false);
    }
}

void TGxCustomGrid::MouseMove(plat::TShiftState AShift, int X, int Y)
{
    if (FGridState == gsRowSizing || FGridState == gsColSizing)
        SizeByMouse(X, Y);
    else if (X >= FGridRectLeft && Y >= FGridRectTop)
        FSelection.MouseMove(AShift, X, Y);
    if (OnMouseMove)
        OnMouseMove(this, AShift, X, Y);
}

void TGxCustomGrid::MouseUp(Qt::MouseButton AButton, plat::TShiftState AShift, int X, int Y)
{
    // The sizing ends first, so the selection and the OnMouseUp handler already find the grid in
    // its normal state.
    if (FGridState == gsRowSizing || FGridState == gsColSizing)
        EndSizing();
    FSelection.MouseUp(AButton, AShift, X, Y);
    if (OnMouseUp)
        OnMouseUp(this, AButton, AShift, X, Y);
}

// Check boxes never hint their text; other cells hint a text cut off by
// their edges, unless they have a hint of their own.
bool TGxCustomGrid::CellHint(const QPoint &APos, QString &AHint, QRect &ARect)
{
    AHint.clear();
    if (FSelection.HitTestFrame(APos.x(), APos.y()) != 0)
        return false;
    QPoint coord = PtToCoord(APos);
    if (!InClientRange(coord))
        return false;
    ReCalcCoord(coord);
    // The scratch cells let an absent position be measured like a stored one. They own such a
    // cell, so they have to live as long as the reference to it is used.
    TGxScratchCells cells(*this);
    TGxCell &cell = cells.At(coord.x(), coord.y());
    ARect = CalcRangeRect(GetCellBounds(cell)).translated(1, 1);
    cell.AdjustHintRect(ARect);
    bool canShow = false;
    if (OnShowHint)
        OnShowHint(this, AHint, canShow, ARect, coord);
    // A handler that sets canShow keeps its own text; otherwise whatever it wrote is replaced by
    // the cell's hint or the cut text.
    if (!canShow) {
        AHint = cell.Hint();
        if (AHint.isEmpty() && cell.GetCellType() != cxCheckBoxCellType) {
            const QString text = cell.GetDisplayText(true);
            const bool wrap = cell.IsWrapText();
            // Wrapped text counts as cut when its height passes the cell's. Text on one line
            // counts as cut when it is wider than the cell, or when the cell reaches the client's
            // right edge, whatever the text's width.
            const bool cut = wrap ? CalcCellTextHeight(cell, text, ARect, true) > ARect.height()
                                  : QFontMetrics(TGxCanvas::ScaledFont(cell.RealFont(), plat::PixelsPerInch()))
                                                .horizontalAdvance(text) > ARect.width() ||
                                        ARect.right() >= ClientWidth();
            if (cut && !text.isEmpty())
                AHint = text;
        }
    }
    return !AHint.isEmpty();
}

bool TGxCustomGrid::viewportEvent(QEvent *AEvent)
{
    if (AEvent->type() == QEvent::Enter)
        MouseEntered();
    else if (AEvent->type() == QEvent::Leave)
        MouseLeft();
    // Enter and Leave still go on to the base class; only the tooltip event is answered here in
    // full.
    if (AEvent->type() != QEvent::ToolTip)
        return TGxBaseCustomControl::viewportEvent(AEvent);
    const QPoint pos = static_cast<QHelpEvent *>(AEvent)->pos();
    QString hint;
    QRect rect;
    if (FGridState == gsRowSizing || FGridState == gsColSizing)
        QToolTip::showText(viewport()->mapToGlobal(pos + QPoint(0, -15)), SizingHintText(), viewport());
    else if (CellHint(pos, hint, rect))
        QToolTip::showText(viewport()->mapToGlobal(rect.topLeft()), hint, viewport(), rect);
    else
        QToolTip::hideText();
    return true;
}
