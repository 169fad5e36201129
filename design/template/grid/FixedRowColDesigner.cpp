/*
 * Lays an editor grid over a source grid's fixed rows or fixed columns and keeps the two in step
 * while it shows. Build binds the source's scroll callbacks, copies sizes, styles and title cells,
 * places the current cell, then shows the overlay; derived classes supply the title layout through
 * BuildTitleRows and BuildTitleCols. Scrolling runs both ways along the axis the two grids share,
 * and FIsUpdating keeps one direction from setting off the other. FIsColTitle decides the
 * orientation in nearly every step, so it has to be set before Build runs. Hiding goes through the
 * timer to HideDesigner, which gives the callbacks back.
 */
#include "FixedRowColDesigner.h"

#include "GxCell.h"
#include "GxCustomDataGrid.h"
#include "GxFixedCellStyle.h"
#include "GxGridRowColumn.h"
#include "GxGridStyle.h"
#include "OrviGridCopyHelper.h"

#include <QtCore/QEvent>
#include <QtCore/QScopeGuard>
#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QHBoxLayout>

namespace {

// Where the source merely inherits its style, the target is not touched, so no inherited style
// gets pinned to the editor as an own one.
void CopyDesignerHandleStyle(TGxStyledHandle &ASource, TGxStyledHandle &ATarget)
{
    if (ASource.HasOwnStyle())
        ATarget.SetStyle(ASource.Style());
}

} // namespace

TFixedRowColDesigner::TFixedRowColDesigner(QWidget *AOwner) : QWidget(AOwner)
{
    setObjectName(QStringLiteral("FixedRowColDesigner"));
    setWindowTitle(QStringLiteral("FixedRowColDesigner"));
    setAutoFillBackground(true);
    QPalette gray = palette();
    gray.setColor(QPalette::Window, Qt::gray);
    setPalette(gray);
    hide();
    gridEditor = new TVornDataGrid(this);
    gridEditor->setObjectName(QStringLiteral("gridEditor"));
    gridEditor->SetOptionsEx(gridEditor->OptionsEx() + TGridOptionsEx{goxHideHorzScrollBar, goxHideVertScrollBar,
                                                                     goxCanSelectLocked, goxCanSelectUnLocked});
    gridEditor->SetDefaultColWidth(73);
    gridEditor->SetShowHeaderMenu(false);
    gridEditor->SetShowDefaultPopupMenu(false);
    gridEditor->SetBorderStyle(bsNone);
    gridEditor->SetBorderColor(8816262);
    gridEditor->SetVisualStyle(vsExcel2010);
    gridEditor->SetGridLineColor(14539994);
    // The grid and its viewport are both watched because mouse moves arrive at the viewport, while
    // the focus and leave checks in eventFilter look at the grid itself.
    gridEditor->installEventFilter(this);
    gridEditor->viewport()->installEventFilter(this);
    // Without tracking, Qt reports moves only while a button is held, and EditorMouseMove would
    // miss a pointer that merely hovers.
    gridEditor->viewport()->setMouseTracking(true);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(1, 0, 0, 0);
    layout->addWidget(gridEditor);
    tmrStartHideView = new QTimer(this);
    // The timer repeats until something stops it, so an override of TimerTick can let several
    // intervals pass before it hides the overlay.
    tmrStartHideView->setInterval(85);
    connect(tmrStartHideView, &QTimer::timeout, this, [this] { TimerTick(); });
    // Virtual calls don't reach a derived class during construction, hence the qualified name: an
    // override of BindEditorEvents has to be called from the derived constructor.
    TFixedRowColDesigner::BindEditorEvents();
}

TFixedRowColDesigner::~TFixedRowColDesigner() = default;

void TFixedRowColDesigner::BindEditorEvents()
{
    gridEditor->OnScroll = [this](std::int32_t APos, bool AIsHorz) { EditorScrolled(APos, AIsHorz); };
    gridEditor->OnColWidthChanging = [this](TGxCustomGrid *, std::int32_t ACol, std::int32_t AWidth, bool &) {
        EditorColWidthChanging(ACol, AWidth);
    };
}

void TFixedRowColDesigner::BindSrcGrid(TGxCustomDataGrid &ASrcGrid)
{
    // Must come before FSrcGrid changes, since the restore writes to the grid that FSrcGrid still
    // names.
    if (FBound && FSrcGrid != &ASrcGrid)
        RestoreSrcScrollEvents();
    if (parentWidget() != &ASrcGrid)
        setParent(&ASrcGrid);
    // Saving a second time would store the overlay's own callbacks as the replaced ones, and
    // SrcScrolled would then call itself without end.
    if (FBound)
        return;
    FSrcGrid = &ASrcGrid;
    FSavedVertScrollEvent = ASrcGrid.OnVertScroll;
    FSavedHorzScrollEvent = ASrcGrid.OnHorzScroll;
    // The callbacks live in the source grid and may outlast the overlay. They therefore hold a
    // guarded pointer and their own copy of the replaced callback, as the FSaved fields die with
    // the overlay.
    const QPointer<TFixedRowColDesigner> self(this);
    const auto follow = [self](bool AIsHorz, TScrollEvent ASaved) {
        return [self, AIsHorz, ASaved](TGxCustomGrid *AGrid, std::int32_t APos) {
            if (self)
                self->SrcScrolled(AIsHorz, AGrid, APos);
            else if (ASaved)
                ASaved(AGrid, APos);
        };
    };
    ASrcGrid.OnVertScroll = follow(false, FSavedVertScrollEvent);
    ASrcGrid.OnHorzScroll = follow(true, FSavedHorzScrollEvent);
    FBound = true;
}

void TFixedRowColDesigner::RestoreSrcScrollEvents()
{
    if (!FBound)
        return;
    FBound = false;
    // FSrcGrid turns null by itself when the grid is destroyed; then there is nothing to hand back
    // and clearing FBound is enough.
    if (FSrcGrid) {
        FSrcGrid->OnVertScroll = FSavedVertScrollEvent;
        FSrcGrid->OnHorzScroll = FSavedHorzScrollEvent;
    }
}

void TFixedRowColDesigner::BuildColTitle(TGxCustomDataGrid &ASrcGrid, std::int32_t ATriggerSrcCol,
                                         std::int32_t ATriggerSrcRow)
{
    FIsColTitle = true;
    Build(ASrcGrid, ATriggerSrcCol, ATriggerSrcRow);
}

void TFixedRowColDesigner::BuildRowTitle(TGxCustomDataGrid &ASrcGrid, std::int32_t ATriggerSrcCol,
                                         std::int32_t ATriggerSrcRow)
{
    FIsColTitle = false;
    Build(ASrcGrid, ATriggerSrcCol, ATriggerSrcRow);
}

void TFixedRowColDesigner::Build(TGxCustomDataGrid &ASrcGrid, std::int32_t ATriggerSrcCol,
                                 std::int32_t ATriggerSrcRow)
{
    BindSrcGrid(ASrcGrid);
    {
        gridEditor->BeginUpdate();
        FIsUpdating = true;
        // The guard ends the update on each way out of the block, so an exception in a copy step
        // can't leave the editor locked or FIsUpdating set.
        const auto done = qScopeGuard([this] {
            FIsUpdating = false;
            gridEditor->EndUpdate();
        });
        if (FIsColTitle) {
            CopyColLayout();
            CopyFixedRows(BuildTitleRows());
        } else {
            CopyRowLayout();
            CopyFixedCols(BuildTitleCols());
        }
        // The current cell is set before the scroll position, so the source's left column or top
        // row has the last word if ChangeCurrent scrolls the editor.
        SetEditorCurrent(ATriggerSrcCol, ATriggerSrcRow);
        if (FIsColTitle)
            UpdateGridLeftCol(true);
        else
            UpdateGridTopRow(true);
    }
    show();
    raise();
    // With x at -1 and the layout's left margin of 1, the editor itself starts at x = 0 of the
    // source grid.
    move(-1, !FIsColTitle && ASrcGrid.GetColVisible(0) ? -1 : 0);
    UpdateSize();
}

// Gives the editor the same column count and fixed columns as the source, so column n means the
// same column in both grids. EditorColWidthChanging relies on this when it passes its index on
// unchanged.
void TFixedRowColDesigner::CopyColLayout()
{
    TGxCustomDataGrid &src = *FSrcGrid;
    gridEditor->SetFixedColCount(src.FixedColCount());
    gridEditor->SetColCount(src.ColCount());
    gridEditor->SetViewLockCol(src.ViewLockCol());
    for (std::int32_t col = 0; col < src.ColCount(); ++col) {
        gridEditor->SetColWidths(col, src.ColWidths().SavedWidth(col));
        gridEditor->SetColVisible(col, src.GetColVisible(col));
        CopyDesignerHandleStyle(src.GetColumns(col), gridEditor->GetColumns(col));
    }
}

void TFixedRowColDesigner::CopyRowLayout()
{
    TGxCustomDataGrid &src = *FSrcGrid;
    gridEditor->SetFixedRowCount(src.FixedRowCount());
    gridEditor->SetRowCount(src.RowCount());
    gridEditor->SetViewLockRow(src.ViewLockRow());
    for (std::int32_t row = 0; row < src.RowCount(); ++row) {
        gridEditor->SetRowHeights(row, src.RowHeights().GetHeight(row));
        gridEditor->SetRowVisible(row, src.GetRowVisible(row));
        CopyDesignerHandleStyle(src.GetRowObject(row), gridEditor->GetRowObject(row));
    }
}

void TFixedRowColDesigner::CopyTitleRowLayout(std::int32_t AFirst)
{
    TGxCustomDataGrid &src = *FSrcGrid;
    for (std::int32_t row = 0; row < src.FixedRowCount(); ++row) {
        // Title rows are shown here even if the source hides them; the row count is left to the
        // caller.
        gridEditor->SetRowVisible(AFirst + row, true);
        gridEditor->SetRowHeights(AFirst + row, src.RowHeights().GetHeight(row));
        CopyDesignerHandleStyle(src.GetRowObject(row), gridEditor->GetRowObject(AFirst + row));
    }
}

void TFixedRowColDesigner::CopyTitleColLayout(std::int32_t AFirst, std::int32_t AMinWidth)
{
    TGxCustomDataGrid &src = *FSrcGrid;
    for (std::int32_t col = 0; col < src.FixedColCount(); ++col) {
        const std::int32_t width = src.ColWidths().SavedWidth(col);
        gridEditor->SetColVisible(AFirst + col, true);
        // With AMinWidth 20, a width of 0 becomes 20 but a width of 5 stays 5: the minimum
        // replaces zero and is no lower limit. AMinWidth 0 keeps zero widths.
        gridEditor->SetColWidths(AFirst + col, width == 0 && AMinWidth > 0 ? AMinWidth : width);
        CopyDesignerHandleStyle(src.GetColumns(col), gridEditor->GetColumns(AFirst + col));
    }
}

void TFixedRowColDesigner::CopyFixedRows(std::int32_t AFirst)
{
    TGxCustomDataGrid &src = *FSrcGrid;
    for (std::int32_t row = 0; row < src.FixedRowCount(); ++row)
        for (std::int32_t col = 0; col < src.ColCount(); ++col) {
            // Reset for each position, so that a lookup that sets nothing can't copy the previous
            // cell again.
            TGxCell *cell = nullptr;
            src.SeekCell(col, row, cell);
            TOrviGridCopyHelper::CopyCell(cell, *gridEditor, col, AFirst + row);
        }
}

void TFixedRowColDesigner::CopyFixedCols(std::int32_t AFirst)
{
    TGxCustomDataGrid &src = *FSrcGrid;
    for (std::int32_t col = 0; col < src.FixedColCount(); ++col)
        for (std::int32_t row = 0; row < src.RowCount(); ++row) {
            TGxCell *cell = nullptr;
            src.SeekCell(col, row, cell);
            TOrviGridCopyHelper::CopyCell(cell, *gridEditor, AFirst + col, row);
        }
    // Build later replaces this top row with the source's, while the left column stays at 1,
    // because row titles don't follow the source horizontally.
    gridEditor->SetTopRow(1);
    gridEditor->SetLeftCol(1);
}

// The inverse of EditorToSrc; change both together. For column titles, with equal fixed column
// counts and one fixed row in the editor, source cell (5, 0) becomes editor cell (5, 1).
void TFixedRowColDesigner::SetEditorCurrent(std::int32_t ATriggerSrcCol, std::int32_t ATriggerSrcRow)
{
    const TGxCustomDataGrid &src = *FSrcGrid;
    const TVornDataGrid &ed = *gridEditor;
    const QPoint coord = FIsColTitle
                             ? QPoint(ATriggerSrcCol - src.FixedColCount() + ed.FixedColCount(),
                                      ATriggerSrcRow + ed.FixedRowCount())
                             : QPoint(ATriggerSrcCol + ed.FixedColCount(),
                                      ATriggerSrcRow + ed.FixedRowCount() - src.FixedRowCount());
    gridEditor->ChangeCurrent(coord, false, true);
}

// For row titles with one fixed column in the editor and equal fixed row counts, editor cell (3,
// 7) is source cell (2, 7). Nothing is clamped: a cell in the editor's own fixed column 0 gives x
// = -1.
QPoint TFixedRowColDesigner::EditorToSrc(const QPoint &ACoord) const
{
    const TGxCustomDataGrid &src = *FSrcGrid;
    const TVornDataGrid &ed = *gridEditor;
    if (FIsColTitle)
        return QPoint(ACoord.x() + src.FixedColCount() - ed.FixedColCount(), ACoord.y() - ed.FixedRowCount());
    return QPoint(ACoord.x() - ed.FixedColCount(), ACoord.y() + src.FixedRowCount() - ed.FixedRowCount());
}

// Both corners move by the same offset, so the range keeps the selection's size. An empty
// rectangle is the answer once the source grid is gone.
QRect TFixedRowColDesigner::GetSrcGridRange() const
{
    if (!FSrcGrid)
        return {};
    const QRect selection = gridEditor->Selection().Bounds();
    return QRect(EditorToSrc(selection.topLeft()), EditorToSrc(selection.bottomRight()));
}

// Adds up the editor's own fixed rows or columns too, not just the copied titles. Column widths of
// 30 and 73 give 105, of which the layout's left margin takes one pixel.
void TFixedRowColDesigner::UpdateSize()
{
    if (!FSrcGrid)
        return;
    if (FIsColTitle) {
        std::int32_t height = 0;
        for (std::int32_t row = 0; row < gridEditor->RowCount(); ++row)
            height += gridEditor->GetViewRowHeight(row);
        resize(FSrcGrid->width(), height + 1);
    } else {
        std::int32_t width = 0;
        for (std::int32_t col = 0; col < gridEditor->ColCount(); ++col)
            width += gridEditor->GetViewColWidth(col);
        resize(width + 2, FSrcGrid->height());
    }
}

void TFixedRowColDesigner::UpdateGridTopRow(bool IsFocusUpdate)
{
    if (!FSrcGrid || (!IsFocusUpdate && gridEditor->hasFocus()))
        return;
    // Puts the former value back instead of false: within Build the flag is already set and has to
    // stay set after this call.
    const bool updating = FIsUpdating;
    FIsUpdating = true;
    gridEditor->SetTopRow(FSrcGrid->TopRow());
    FIsUpdating = updating;
}

void TFixedRowColDesigner::UpdateGridLeftCol(bool IsFocusUpdate)
{
    if (!FSrcGrid || (!IsFocusUpdate && gridEditor->hasFocus()))
        return;
    const bool updating = FIsUpdating;
    FIsUpdating = true;
    gridEditor->SetLeftCol(FSrcGrid->LeftCol());
    FIsUpdating = updating;
}

// Follows just the shared axis, horizontal for column titles and vertical for row titles. The
// replaced callback runs in either case, even while the overlay is hidden, so the grid's owner
// misses no scroll.
void TFixedRowColDesigner::SrcScrolled(bool AIsHorz, TGxCustomGrid *AGrid, std::int32_t APos)
{
    if (!isHidden()) {
        if (AIsHorz && FIsColTitle)
            UpdateGridLeftCol(true);
        else if (!AIsHorz && !FIsColTitle)
            UpdateGridTopRow(true);
    }
    const TScrollEvent &saved = AIsHorz ? FSavedHorzScrollEvent : FSavedVertScrollEvent;
    if (saved)
        saved(AGrid, APos);
}

// Moves the source along with the editor. If the source reports that move, SrcScrolled sets the
// editor with FIsUpdating on, and the circle ends at the check below.
void TFixedRowColDesigner::EditorScrolled(std::int32_t, bool AIsHorz)
{
    if (FIsUpdating || !FSrcGrid)
        return;
    if (AIsHorz && FIsColTitle)
        FSrcGrid->SetLeftCol(gridEditor->LeftCol());
    else if (!AIsHorz && !FIsColTitle)
        FSrcGrid->SetTopRow(gridEditor->TopRow());
}

void TFixedRowColDesigner::EditorColWidthChanging(std::int32_t ACol, std::int32_t AWidth)
{
    // Row titles are left out because their editor columns are shifted against the source's, so
    // ACol would name another column there.
    if (FIsUpdating || !FSrcGrid || !FIsColTitle)
        return;
    FSrcGrid->SetColWidths(ACol, AWidth);
    DoChanged();
}

void TFixedRowColDesigner::DoChanged()
{
    if (OnChangedEvent)
        OnChangedEvent(this);
}

void TFixedRowColDesigner::SetTopMargin(std::int32_t AValue)
{
    // Replaces all four margins, so the left 1 that Build's position counts on has to be repeated.
    layout()->setContentsMargins(1, AValue, 0, 0);
}

void TFixedRowColDesigner::StartHideTimer()
{
    // Starting a running timer begins its interval anew, so a repeated call postpones the hiding.
    tmrStartHideView->start();
}

void TFixedRowColDesigner::TimerTick()
{
    // Stopped first because HideDesigner is virtual and an override may free the object; no member
    // is touched after it.
    tmrStartHideView->stop();
    HideDesigner();
}

void TFixedRowColDesigner::HideDesigner()
{
    RestoreSrcScrollEvents();
    hide();
}

// Focus that moved to a child of the editor, such as an in-place cell editor, doesn't count as
// leaving. No focus widget at all does count, for instance when another application becomes
// active.
void TFixedRowColDesigner::EditorFocusLeft()
{
    const QWidget *focused = QApplication::focusWidget();
    if (focused && (focused == gridEditor || gridEditor->isAncestorOf(focused)))
        return;
    StartHideTimer();
}

bool TFixedRowColDesigner::eventFilter(QObject *AWatched, QEvent *AEvent)
{
    switch (AEvent->type()) {
    case QEvent::FocusIn:
        // Focus coming back to the grid or its viewport before the timer fires cancels the pending
        // hide.
        tmrStartHideView->stop();
        break;
    case QEvent::FocusOut:
        if (AWatched == gridEditor)
            EditorFocusLeft();
        break;
    case QEvent::Leave:
        // Leave events of the viewport are ignored, since the pointer may just have moved on to
        // another part of the grid.
        if (AWatched == gridEditor)
            EditorMouseLeave();
        break;
    case QEvent::MouseMove:
        EditorMouseMove();
        break;
    default:
        break;
    }
    // The base filter answers false, so the grid still gets the events seen here.
    return QWidget::eventFilter(AWatched, AEvent);
}
