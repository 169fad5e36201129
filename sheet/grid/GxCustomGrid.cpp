/*
 * Keeps the grid's structure and cell storage in step: row and column counts, sizes, hidden
 * counts, header rows and columns, the active cell and the merged ranges. A structural change goes
 * through the cells, the cell classes and the size lists, then fixes up the scroll origin and
 * freeze line, and finally tells the shapes and event handlers and repaints. Cells and column
 * objects are made on first access, so code that must not create them goes through the seeking
 * methods instead. An update lock holds back repaints and height fitting until EndUpdate catches
 * up. Cell value changes flow from CellValueChangedNotify, directly or through a queued call, to
 * the handlers and event sinks.
 */
#include "GxCustomGrid.h"

#include "CellClassManager.h"
#include "Cells.h"
#include "Exception.h"
#include "GqCells.h"
#include "GqGridModels.h"
#include "GxCell.h"
#include "GxCommandManager.h"
#include "GxEditor.h"
#include "GxGridDragObject.h"
#include "GxGridCopyState_p.h"
#include "GxGridEventSink.h"
#include "GxGridGraphicContext.h"
#include "GxFixedCellStyle.h"
#include "GxFormulaCode.h"
#include "GxGridRowColumn.h"
#include "GxGridShapes_p.h"
#include "GxGridStyle.h"
#include "GxImageRecord.h"
#include "GxImeComposition.h"
#include "GxNameCells.h"
#include "GxNameObjects.h"
#include "GxStdCells.h"
#include "Unions.h"

#include <QtCore/QLoggingCategory>
#include <QtCore/QPointer>
#include <QtCore/QScopeGuard>
#include <QtCore/QVariant>
#include <QtWidgets/QApplication>

#include <algorithm>
#include <cstdlib>

namespace {

Q_LOGGING_CATEGORY(lcGxGrid, "quill.sheet.grid")

} // namespace

TGxCustomGrid::TGxCustomGrid(QWidget *AParent)
    : TGxBaseCustomControl(AParent),
      FStyle(std::make_unique<TGxGridStyle>(DefaultGridStyle())),
      FNameObjects(std::make_unique<TGxNameObjects>()),
      FNameCells(std::make_unique<TGxNameCells>()),
      FBindFieldCells(std::make_unique<TGxBindFieldCells>()),
      FUnions(std::make_unique<TUnions>(*this)),
      FCells(std::make_unique<TCells>(*this)),
      FCellClass(std::make_unique<TCellClassManager>(*this, &TGxDefaultCell::Class(), &TGqProFixedCell::Class())),
      FColumnList(std::make_unique<TVornGridColList>()),
      FColWidths(std::make_unique<TGxColWidths>(*this)),
      FRowHeights(std::make_unique<TGxRowHeights>(*this, *FCells)),
      FShapeHost(std::make_unique<TGxGridShapeHost>())
{
    FShapeGraphicContext = std::make_unique<TGxGridGraphicContext>(*this);
    // A style change during an update is not painted here, since EndUpdate repaints at the end
    // when asked to. The same callback serves both style objects.
    const auto styleChanged = [this](TGxGridResObject *) {
        if (!IsUpdating())
            InvalidateView();
    };
    FStyle->SetOnChange(styleChanged);
    FFixedCellStyle = std::make_unique<TGxFixedCellStyle>();
    // The options are set before the change callback is attached, so this initial setting cannot
    // reach InvalidateView.
    FFixedCellStyle->SetOptions({});
    FFixedCellStyle->SetOnChange(styleChanged);
    FOptions = TGridOptions::FromBits(0x1D19);
    FOptionsEx = TGridOptionsEx::FromBits(0x0C00);
    FRowHeights->SetZoom(100);
    SetColCount(5);
    FRowCount = 5;
    FRowHeights->SetCount(5);
    SetDefaultColWidth(73);
    SetDefaultRowHeight(19);
    SetDefaultFixedColWidth(40);
    SetDefaultFixedRowHeight(19);
    ApplyTransparency();
    resize(300, 200);
    // The position under the mouse and the cursor follow every move.
    viewport()->setMouseTracking(true);
    // Entering and leaving count the grid and its children as one.
    FFocusChanged = QObject::connect(qApp, &QApplication::focusChanged, this, [this](QWidget *AOld, QWidget *ANow) {
        // isAncestorOf does not count a widget as its own ancestor, hence the separate comparison
        // with this. When the focus moves from a child editor to the grid itself, both flags are
        // true and neither FocusEntered nor FocusLeft runs.
        const bool wasIn = AOld && (AOld == this || isAncestorOf(AOld));
        const bool isIn = ANow && (ANow == this || isAncestorOf(ANow));
        if (isIn && !wasIn)
            FocusEntered();
        else if (wasIn && !isIn)
            FocusLeft();
    });
    CreateEditors();
}

// The cells go before the lists they consult; they skip unregistering from
// each other since all of them go.
TGxCustomGrid::~TGxCustomGrid()
{
    // Destroying the widget moves the focus; the grid must not hear of it.
    QObject::disconnect(FFocusChanged);
    // A drag session can belong to another grid, so it is cancelled only when the dragged object
    // refers to this one. Left running, it would keep a reference to a destroyed grid.
    const auto *dragged = dynamic_cast<TGxGridBaseDragObject *>(plat::TDragSession::Object());
    if (dragged && &dragged->Grid() == this)
        plat::TDragSession::Cancel();
    if (HandleAllocated())
        FEditor->HideEditor(true, false);
    FDestroying = true;
    DropCopy();
    SetCommandHistory(nullptr);
    // A model outliving the grid must not call back into it.
    SetModel(nullptr);
    // Both pointers are cleared before the rows are freed, so neither refers to a cell that is
    // already gone while the storage is torn down.
    FActiveCell = nullptr;
    FMouseCaptureCell = nullptr;
    FCells->FreeAllRows();
}

// Loading may nest: only the call that brings the counter from 1 to 0 runs Loaded. A call with the
// counter already at 0 does nothing, so the counter cannot turn negative.
void TGxCustomGrid::EndLoading()
{
    if (FLoading > 0 && --FLoading == 0)
        Loaded();
}

void TGxCustomGrid::Loaded()
{
    const std::int32_t zoom = FZoom;
    // The zoom read while loading is so far only a stored number. Resetting the field to 100 first
    // lets SetViewZoom apply it as a change from 100 instead of finding it already in place.
    FZoom = 100;
    SetViewZoom(zoom);
    FSelection.ApplyLoadedCurrent();
}

// Changes the count at the bottom of the grid. A value below the header count is raised to it with
// a warning. Rows that go away are dropped while the old count still stands, and the size list,
// scroll origin and freeze line follow afterwards. During an update the selection and scroll bar
// are left to EndUpdate.
void TGxCustomGrid::SetRowCount(std::int32_t AValue)
{
    HiddenRowsChanged();
    if (AValue < FFixedRowCount) {
        qCWarning(lcGxGrid) << "row count" << AValue << "below the fixed row count";
        AValue = FFixedRowCount;
    }
    const std::int32_t old = FRowCount;
    if (AValue == old)
        return;
    HideEditor(true);
    if (AValue < old)
        DropRows(AValue, old);
    FRowCount = AValue;
    FRowHeights->SetCount(AValue);
    // The origin moves up by the number of rows removed but not into the headers. With 100 rows
    // cut to 60 and the top row at 80, it becomes 80 - 40 = 40.
    if (TopRow() >= AValue)
        FTopLeftCoord.setY(std::max(TopRow() - (old - AValue), FFixedRowCount));
    if (HandleAllocated() && !IsUpdating()) {
        FSelection.CorrectRange();
        UpdateScrollBar(true, false);
        InvalidateView();
    }
    if (ViewLockRow() >= AValue)
        FViewLockCoord.setY(FFixedRowCount);
    if (AValue > old)
        RowsInserted(old, AValue - old);
    RowCountChanged(old, AValue);
}

// Removes the storage and cell classes of rows AFrom up to but not including ATo. The caller
// lowers FRowCount itself. Heights are read before the deletion because a hidden row is recognised
// by height 0, and the hidden count must lose just the hidden rows among those removed.
void TGxCustomGrid::DropRows(std::int32_t AFrom, std::int32_t ATo)
{
    for (std::int32_t row = AFrom; row < ATo; ++row) {
        if (GetRowHeights(row) == 0)
            --FHiddenRowCount;
    }
    FCells->DeleteRows(AFrom, ATo - AFrom);
    FCellClass->DeleteRow(AFrom, ATo - AFrom);
}

void TGxCustomGrid::SetColCount(std::int32_t AValue)
{
    if (AValue < FFixedColCount) {
        qCWarning(lcGxGrid) << "column count" << AValue << "below the fixed column count";
        AValue = FFixedColCount;
    }
    const std::int32_t old = FColCount;
    if (AValue == old)
        return;
    HideEditor(true);
    if (AValue < old)
        DropCols(AValue, old);
    FColCount = AValue;
    FColWidths->SetCount(AValue);
    ColCountChanged(old, AValue);
    UpdateScrollBar(false, false);
    if (ViewLockCol() >= AValue)
        FViewLockCoord.setX(FFixedColCount);
    if (AValue > old)
        ColsInserted(old, AValue - old);
    InvalidateCol(std::min(old, AValue), -1);
}

// The column counterpart of DropRows, with ATo again exclusive. It also removes the column
// objects, but leaves FColWidths alone: SetColCount cuts that list with SetCount, DoDeleteCol with
// Modify.
void TGxCustomGrid::DropCols(std::int32_t AFrom, std::int32_t ATo)
{
    for (std::int32_t col = AFrom; col < ATo; ++col) {
        if (GetColWidths(col) == 0)
            --FHiddenColCount;
    }
    FCells->DeleteCols(AFrom, ATo - AFrom);
    FCellClass->DeleteCol(AFrom, ATo - AFrom);
    FColumnList->Delete(AFrom, ATo - AFrom);
    HiddenColsChanged();
}

// Headers are added or removed as real rows at index 0, and the header count is not assigned here.
// Going from 1 to 3 inserts two rows at the top, and the shift of the header count comes with the
// insertion. Zero and negative values are ignored, so this setter cannot take the last header row
// away.
void TGxCustomGrid::SetFixedRowCount(std::int32_t AValue)
{
    if (AValue <= 0 || AValue == FFixedRowCount)
        return;
    if (AValue > FFixedRowCount)
        InsertRow(0, AValue - FFixedRowCount, false);
    else
        DeleteRow(0, FFixedRowCount - AValue);
}

void TGxCustomGrid::SetFixedColCount(std::int32_t AValue)
{
    if (AValue <= 0 || AValue == FFixedColCount)
        return;
    HideEditor(true);
    if (AValue > FFixedColCount)
        InsertCol(0, AValue - FFixedColCount);
    else
        DeleteCol(0, FFixedColCount - AValue);
}

// A stored value of -1 means that no data row count was set, and the answer then follows from the
// total. Otherwise the stored value is returned, without the extension rows.
std::int32_t TGxCustomGrid::GetDataRowCount() const
{
    return FDataRowCount != -1 ? FDataRowCount : FRowCount - FFixedRowCount;
}

// With a data row count set, the total is data, header and extension rows together: 10 data rows,
// 1 header row and 2 extension rows give 13. Passing -1 returns to the derived count and leaves
// the total as it is.
void TGxCustomGrid::SetDataRowCount(std::int32_t AValue)
{
    FDataRowCount = AValue;
    if (AValue != -1)
        SetRowCount(AValue + FFixedRowCount + FExtendDataRows);
}

void TGxCustomGrid::SetExtendDataRows(std::int32_t AValue)
{
    FExtendDataRows = AValue;
    if (FDataRowCount != -1)
        SetRowCount(FDataRowCount + FFixedRowCount + AValue);
}

// The corners are inclusive. When there are no data rows, bottom ends up one less than top, so
// loops from top to bottom over this range do not run.
QRect TGxCustomGrid::GetClientRange() const
{
    return QRect(QPoint(FFixedColCount, FFixedRowCount), QPoint(FColCount - 1, FRowCount - 1));
}

std::int32_t TGxCustomGrid::DefaultColWidth() const
{
    return FColWidths->DefaultSize();
}

void TGxCustomGrid::SetDefaultColWidth(std::int32_t AValue)
{
    FColWidths->SetDefaultSize(AValue);
    HiddenColsChanged();
    // Header columns have a default width of their own, so they are set back to it after the
    // general default has changed.
    for (std::int32_t col = 0; col < FFixedColCount; ++col)
        SetColWidths(col, FDefaultFixedColWidth);
    InvalidateView();
}

std::int32_t TGxCustomGrid::DefaultRowHeight() const
{
    return FRowHeights->DefaultSize();
}

void TGxCustomGrid::SetDefaultRowHeight(std::int32_t AValue)
{
    HiddenRowsChanged();
    FRowHeights->SetDefaultSize(AValue);
    for (std::int32_t row = 0; row < FFixedRowCount; ++row)
        SetRowHeights(row, FDefaultFixedRowHeight);
    InvalidateView();
}

void TGxCustomGrid::SetDefaultFixedColWidth(std::int32_t AValue)
{
    for (std::int32_t col = 0; col < FFixedColCount; ++col)
        SetColWidths(col, AValue);
    FDefaultFixedColWidth = AValue;
}

void TGxCustomGrid::SetDefaultFixedRowHeight(std::int32_t AValue)
{
    for (std::int32_t row = 0; row < FFixedRowCount; ++row)
        SetRowHeights(row, AValue);
    FDefaultFixedRowHeight = AValue;
}

std::int32_t TGxCustomGrid::GetColWidths(std::int32_t ACol) const
{
    return FColWidths->GetSize(ACol);
}

// Sets one width and brings along what depends on it: hidden count, scroll origin, cached bottom
// right cell, scroll bar and editor position. OnColWidthChanging is asked before anything is
// changed and can refuse. An unchanged width returns early and raises no event.
void TGxCustomGrid::SetColWidths(std::int32_t ACol, std::int32_t AValue)
{
    const std::int32_t old = GetColWidths(ACol);
    if (old == AValue)
        return;
    bool allow = true;
    if (OnColWidthChanging)
        OnColWidthChanging(this, ACol, AValue, allow);
    if (!allow)
        return;
    FColWidths->SetSize(ACol, AValue);
    HiddenColsChanged();
    if (AValue == 0) {
        ++FHiddenColCount;
        // The leftmost scrolled column has just become hidden, so the view steps on to the next
        // one.
        if (ACol == LeftCol())
            SkipHiddenLeftCol();
    } else if (old == 0) {
        --FHiddenColCount;
        // While the user drags a hidden column open to the left of the view, the origin moves back
        // to that column. Otherwise the column being sized would stay out of sight.
        if (FGridState == gsColSizing && ACol < LeftCol())
            FTopLeftCoord.setX(ACol);
    }
    UpdateCachedBottomRight();
    RepaintAfterSizeChange(false, ACol, old);
    UpdateScrollBar(false, old == 0 || AValue == 0);
    if (FActiveCell && FActiveCell->GetCol() == ACol)
        RelocateEditor();
    ColWidthChanged(ACol, AValue);
}

std::int32_t TGxCustomGrid::GetRowHeights(std::int32_t ARow) const
{
    return FRowHeights->GetHeight(ARow);
}

void TGxCustomGrid::SetRowHeights(std::int32_t ARow, std::int32_t AValue)
{
    HiddenRowsChanged();
    const std::int32_t old = GetRowHeights(ARow);
    if (old == AValue)
        return;
    FRowHeights->SetHeight(ARow, AValue);
    if (AValue == 0) {
        ++FHiddenRowCount;
        if (ARow == TopRow())
            SkipHiddenTopRow();
    } else if (old == 0 && GetRowVisible(ARow)) {
        // A row whose visible flag is off stays counted as hidden even though it was given a
        // height. SetRowVisible lowers the count once turning the flag on gives the row a height
        // other than 0.
        --FHiddenRowCount;
        if (FGridState == gsRowSizing && ARow < TopRow())
            FTopLeftCoord.setY(ARow);
    }
    UpdateCachedBottomRight();
    RepaintAfterSizeChange(true, ARow, old);
    UpdateScrollBar(true, false);
    if (FActiveCell && FActiveCell->GetRow() == ARow)
        RelocateEditor();
    RowHeightChanged(ARow, AValue);
}

void TGxCustomGrid::SkipHiddenLeftCol()
{
    SetLeftCol(LeftCol() + 1);
}

void TGxCustomGrid::SkipHiddenTopRow()
{
    SetTopRow(TopRow() + 1);
}

bool TGxCustomGrid::GetColVisible(std::int32_t ACol)
{
    return GetColumns(ACol).Visible();
}

bool TGxCustomGrid::GetRowVisible(std::int32_t ARow) const
{
    return FRowHeights->GetVisible(ARow);
}

// Hidden is judged by the resulting width, not by the flag, so the width is read before and after.
// If it does not change, as with a column that has width 0 in both states, the hidden count stays
// put and no event is raised.
void TGxCustomGrid::SetColVisible(std::int32_t ACol, bool AVisible)
{
    const std::int32_t old = GetColWidths(ACol);
    GetColumns(ACol).SetVisibleField(AVisible);
    HiddenColsChanged();
    const std::int32_t now = GetColWidths(ACol);
    if (old == now)
        return;
    FHiddenColCount += now == 0 ? 1 : -1;
    UpdateCachedBottomRight();
    RepaintAfterSizeChange(false, ACol, old);
    UpdateScrollBar(false, false);
    if (FActiveCell && FActiveCell->GetCol() == ACol)
        RelocateEditor();
    ColWidthChanged(ACol, now);
}

void TGxCustomGrid::SetRowVisible(std::int32_t ARow, bool AVisible)
{
    HiddenRowsChanged();
    const std::int32_t old = GetRowHeights(ARow);
    FRowHeights->SetVisible(ARow, AVisible);
    const std::int32_t now = GetRowHeights(ARow);
    if (old == now)
        return;
    FHiddenRowCount += now == 0 ? 1 : -1;
    UpdateCachedBottomRight();
    RepaintAfterSizeChange(true, ARow, old);
    UpdateScrollBar(true, false);
    if (FActiveCell && FActiveCell->GetRow() == ARow)
        RelocateEditor();
    RowHeightChanged(ARow, now);
}

// Sets ACount columns under one update lock, so view and scroll bar are refreshed once. The lock
// is released on an exception too: left raised, it would suppress repaints and value events from
// then on.
void TGxCustomGrid::SetMultiColWidth(std::int32_t AIndex, std::int32_t ACount, std::int32_t AWidth)
{
    BeginUpdate();
    try {
        for (std::int32_t col = AIndex; col < AIndex + ACount; ++col)
            SetColWidths(col, AWidth);
    } catch (...) {
        EndUpdate(true);
        throw;
    }
    EndUpdate(true);
}

void TGxCustomGrid::SetMultiRowHeight(std::int32_t AIndex, std::int32_t ACount, std::int32_t AHeight,
                                      bool ASetCustomHeight)
{
    BeginUpdate();
    try {
        for (std::int32_t row = AIndex; row < AIndex + ACount; ++row) {
            SetRowHeights(row, AHeight);
            if (ASetCustomHeight)
                GetRowObject(row).SetOption(roCustomHeight, true);
        }
    } catch (...) {
        EndUpdate(false);
        throw;
    }
    // EndUpdate is told not to repaint the whole view, because only the rows from AIndex on can
    // have moved. Inside an outer update the repaint is left to the outer EndUpdate.
    EndUpdate(false);
    if (!IsUpdating())
        InvalidateRow(AIndex, -1);
}

// Shapes are told of each reported change, even while loading, since their placement depends on
// the sizes. The user's handler is kept quiet during loading.
void TGxCustomGrid::ColWidthChanged(std::int32_t ACol, std::int32_t AWidth)
{
    if (IGxGridShapeManager *shapes = ShapeManager())
        shapes->ColsResized(ACol);
    if (OnColWidthChange && !IsLoading() && FGridState != gsLoading)
        OnColWidthChange(this, ACol, AWidth);
}

void TGxCustomGrid::RowHeightChanged(std::int32_t ARow, std::int32_t AHeight)
{
    if (IGxGridShapeManager *shapes = ShapeManager())
        shapes->RowsResized(ARow);
    if (OnRowHeightChange && !IsLoading() && FGridState != gsLoading)
        OnRowHeightChange(this, ARow, AHeight);
}

void TGxCustomGrid::SetOptions(TGridOptions AValue)
{
    if (AValue == FOptions)
        return;
    FOptions = AValue;
    InvalidateView();
}

void TGxCustomGrid::SetOptionsEx(TGridOptionsEx AValue)
{
    if (AValue == FOptionsEx)
        return;
    FOptionsEx = AValue;
    ApplyTransparency();
    FitLastColToClient();
    FitLastRowToClient();
    UpdateScrollBar(false, false);
    UpdateScrollBar(true, false);
    InvalidateView();
}

void TGxCustomGrid::SetGridState(TGridState AState)
{
    if (FGridState == AState)
        return;
    FGridState = AState;
    GridStateChanged();
}

// Swaps in another height list and takes ownership of it. Default size, count and zoom are carried
// over here; heights of single rows are not copied by this method. AList must not be null.
void TGxCustomGrid::ReplaceRowHeights(std::unique_ptr<TGxRowHeights> AList)
{
    AList->SetDefaultSize(FRowHeights->DefaultSize());
    AList->SetCount(FRowHeights->Count());
    AList->SetZoom(FRowHeights->Zoom());
    FRowHeights = std::move(AList);
}

// Updates nest, and only the outermost call does the deferred work. The counter stops at 0, so a
// call without a matching begin still refreshes the grid but does not upset later updates.
void TGxCustomGrid::EndUpdate(bool AInvalidate)
{
    FUpdateLock = std::max(FUpdateLock - 1, 0);
    if (FUpdateLock > 0)
        return;
    // Automatic heights come first: they change the row sizes from which the bottom right cell and
    // the scroll bars are worked out next.
    WorkAutoHeightQueue();
    UpdateCachedBottomRight();
    FSelection.CorrectRange();
    UpdateScrollBar(false, true);
    UpdateScrollBar(true, true);
    if (TopRow() >= RowCount())
        SetTopRow(GetMaxTopRow());
    if (AInvalidate)
        InvalidateView();
}

void TGxCustomGrid::SelectRange(const QRect &ARange)
{
    FSelection.Select(ARange, true);
}

void TGxCustomGrid::WorkAutoHeightQueue()
{
    // The queue is moved out before it is worked, so a row queued during the adjustment goes into
    // the member set and does not alter the one being walked. As a set it holds a row once however
    // many of its cells changed. If automatic heights were switched off meanwhile, the queued rows
    // are dropped.
    const std::set<std::int32_t> rows = std::move(FNeedAdustHeightRows);
    FNeedAdustHeightRows.clear();
    if (!FAutoRowHeight)
        return;
    for (std::int32_t row : rows)
        AdjustRowHeightAuto(row);
}

// Returns the stored cell or makes one of the class that FCellClass gives for the place. Even a
// mere read therefore fills the storage, so scans over large ranges should use SeekCell or
// RowIfAny. The row owns the cell, and the reference lasts only until that cell is deleted or
// replaced.
TGxCell &TGxCustomGrid::GetCells(std::int32_t ACol, std::int32_t ARow)
{
    TGqGridRow &row = FCells->Row(ARow);
    if (TGxCell *cell = row.Cell(ACol))
        return *cell;
    std::unique_ptr<TGxCell> created = FCellClass->GetCellClass(ACol, ARow).CreateForGrid(row, ACol);
    TGxCell &cell = *created;
    row.SetCell(ACol, std::move(created));
    return cell;
}

bool TGxCustomGrid::SeekCell(std::int32_t ACol, std::int32_t ARow, TGxCell *&ACell) const
{
    return FCells->TryGetCell(ACol, ARow, ACell);
}

// Creates no cell. AValue is left untouched when the result is false, that is when there is no
// cell or its value is not a number.
bool TGxCustomGrid::TryCellValue(std::int32_t ACol, std::int32_t ARow, long double &AValue) const
{
    TGxCell *cell = nullptr;
    if (!SeekCell(ACol, ARow, cell) || !cell->IsNumberValue())
        return false;
    AValue = cell->GetAsFloat();
    return true;
}

// Header columns are not looked at, so a row with only a caption counts as empty. So does a row
// that has no storage yet.
bool TGxCustomGrid::IsEmptyRow(std::int32_t ARow) const
{
    const TGqGridRow *row = FCells->RowIfAny(ARow);
    if (!row)
        return true;
    for (std::int32_t col = FFixedColCount; col < row->Count(); ++col) {
        const TGxCell *cell = row->Cell(col);
        if (cell && !cell->IsEmpty())
            return false;
    }
    return true;
}

TGxGridColumn &TGxCustomGrid::GetColumns(std::int32_t ACol)
{
    if (TGxGridColumn *column = ColumnIfAny(ACol))
        return *column;
    std::unique_ptr<TGxGridColumn> created = CreateColumnObject(ACol);
    TGxGridColumn &column = *created;
    FColumnList->SetItem(ACol, std::move(created));
    return column;
}

std::unique_ptr<TGxGridColumn> TGxCustomGrid::CreateColumnObject(std::int32_t ACol)
{
    return std::make_unique<TGxGridColumn>(*this, ACol);
}

TGxGridColumn *TGxCustomGrid::ColumnIfAny(std::int32_t ACol) const
{
    return FColumnList->Column(ACol);
}

TGxGridRow &TGxCustomGrid::GetRowObject(std::int32_t ARow)
{
    return FCells->Row(ARow).RowObject();
}

std::unique_ptr<TGxGridRow> TGxCustomGrid::CreateRowObject(TGqGridRow &AOwner)
{
    return std::make_unique<TGxGridRow>(AOwner);
}

TGxGridRows TGxCustomGrid::Rows()
{
    return TGxGridRows(*this);
}

TGxGridColumns TGxCustomGrid::Columns()
{
    return TGxGridColumns(*this);
}

// Sorts a coordinate into title, column header, row header, client or space. With one header row
// and column in a 5 by 5 grid, (0,0) is grTitle, (2,0) grCol, (0,2) grRow, (2,2) grClient and
// (2,7) grSpace. With FAutoRowCount rows past the end count as existing, so (2,7) is then
// grClient.
TGridRegion TGxCustomGrid::CoordHitTest(const QPoint &ACoord) const
{
    const bool fixedCol = ACoord.x() >= 0 && ACoord.x() < FFixedColCount;
    const bool fixedRow = ACoord.y() >= 0 && ACoord.y() < FFixedRowCount;
    if (fixedCol && fixedRow)
        return grTitle;
    const bool inCols = ACoord.x() >= FFixedColCount && ACoord.x() < FColCount;
    const bool inRows = ACoord.y() >= FFixedRowCount && (ACoord.y() < FRowCount || FAutoRowCount);
    if (fixedRow && inCols)
        return grCol;
    if (fixedCol && inRows)
        return grRow;
    return inCols && inRows ? grClient : grSpace;
}

bool TGxCustomGrid::InClientRange(const QPoint &ACoord) const
{
    return CoordHitTest(ACoord) == grClient;
}

// A current position outside the grid (left behind while rows or columns
// went away during an update) activates no cell: a cell made there would
// stay stored and later stand, with a stale kind, in the row or column that
// comes to take that place.
void TGxCustomGrid::ActivateCell(const QPoint &ACoord)
{
    SetActiveCell(CoordHitTest(ACoord) == grSpace ? nullptr : &GetCells(ACoord.x(), ACoord.y()));
}

void TGxCustomGrid::SetActiveCell(TGxCell *ACell)
{
    if (ACell == FActiveCell)
        return;
    // The member is emptied before Exit runs, so code called from there already finds no active
    // cell and cannot leave the same cell a second time.
    if (TGxCell *old = std::exchange(FActiveCell, nullptr)) {
        old->Exit();
        // A composition begun for the cell ends with it.
        GxCancelComposition(*this);
        old->Invalidate();
    }
    if (ACell) {
        // The cell is looked up again by its place, so what becomes active is the one stored in
        // the grid at that position.
        FActiveCell = &GetCells(ACell->GetCol(), ACell->GetRow());
        FActiveCell->Enter();
    }
}

// Unlike a plain setter, this calls the new handler at once with the current position, unless the
// grid is loading. A handler must therefore be ready to run before it is attached.
void TGxCustomGrid::SetOnCurrentChanged(TGxGridEvents::TCellNotify AHandler)
{
    FOnCurrentChanged = std::move(AHandler);
    if (FOnCurrentChanged && !IsLoading())
        FOnCurrentChanged(this, CurCol(), CurRow());
}

void TGxCustomGrid::Clear(bool AEditMode)
{
    Clear(GetClientRange(), AEditMode);
}

void TGxCustomGrid::Clear(const QRect &ARange, bool AEditMode)
{
    if (!DoBeforeClear(ARange))
        return;
    const bool autoRowHeight = FAutoRowHeight;
    // Switched off so that NeedAjustRowHeight returns at once for the cells being cleared. The
    // heights are then fitted in one pass below, once per row instead of once per cell. The old
    // setting is restored on an exception as well.
    FAutoRowHeight = false;
    try {
        ClearCells(ARange, AEditMode);
    } catch (...) {
        FAutoRowHeight = autoRowHeight;
        throw;
    }
    FAutoRowHeight = autoRowHeight;
    if (autoRowHeight) {
        for (std::int32_t row = ARange.top(); row <= ARange.bottom(); ++row)
            AdjustRowHeightAuto(row);
    }
    DoAfterClear(ARange);
}

// Walks only the row storages and cells that exist, in row order and left
// to right, so that a huge sparse range creates nothing and costs what it
// holds.
void TGxCustomGrid::ClearCells(const QRect &ARange, bool AEditMode)
{
    const std::int32_t lastRow = std::min(ARange.bottom(), FCells->HighBound());
    for (std::int32_t row = std::max(ARange.top(), 0); row <= lastRow; ++row) {
        TGqGridRow *storage = FCells->RowIfAny(row);
        if (!storage)
            continue;
        // Both loops stop at the last stored index. A range of columns 0 to 9999 over a row whose
        // storage ends at column 7 looks at 8 places.
        const std::int32_t lastCol = std::min(ARange.right(), storage->HighBound());
        for (std::int32_t col = std::max(ARange.left(), 0); col <= lastCol; ++col) {
            TGxCell *cell = storage->Cell(col);
            if (!cell || cell->IsEmpty())
                continue;
            // A handler that does the clearing itself sets useDefault to false, and the cell is
            // then left as the handler made it.
            bool useDefault = true;
            if (OnCellCustomClear)
                OnCellCustomClear(this, QPoint(col, row), false, useDefault);
            if (useDefault)
                cell->Clear(AEditMode, false);
        }
    }
}

// Empties the grid and gives the headers their default sizes, while row and column counts stay.
// The sizes go straight into the lists, so no size events are raised and the hidden counts are not
// adjusted one by one; they are set to 0 afterwards.
void TGxCustomGrid::ClearAll()
{
    BeginUpdate();
    try {
        Reset();
        FColWidths->Clear();
        for (std::int32_t col = 0; col < FFixedColCount; ++col)
            FColWidths->SetSize(col, FDefaultFixedColWidth);
        for (std::int32_t row = 0; row < FFixedRowCount; ++row)
            FRowHeights->SetHeight(row, FDefaultFixedRowHeight);
        FHiddenRowCount = 0;
        FHiddenColCount = 0;
        HiddenRowsChanged();
        HiddenColsChanged();
        if (IGxGridShapeManager *shapes = ShapeManager())
            shapes->Clear();
    } catch (...) {
        EndUpdate(true);
        throw;
    }
    EndUpdate(true);
}

const TGxCellClass &TGxCustomGrid::GetDefaultFixedCellClass() const
{
    return TGqProFixedCell::Class();
}

// The active cell and the unions are let go before FreeAllRows destroys the cells they refer to.
// The cell class manager is built anew, which drops classes assigned to single rows, columns or
// cells.
void TGxCustomGrid::Reset()
{
    HiddenRowsChanged();
    CancelMode();
    ClearImages();
    DeactivateCell();
    FUnions->Clear();
    FCellClass = std::make_unique<TCellClassManager>(*this, &TGxDefaultCell::Class(), &GetDefaultFixedCellClass());
    FCells->FreeAllRows();
    FColumnList->Clear();
    HiddenColsChanged();
}

// Ends the selection mode, the copy source and whatever the active cell has under way. The state
// is assigned directly, so GridStateChanged does not run here.
void TGxCustomGrid::CancelMode()
{
    FSelection.CancelMode();
    ClearCopySource();
    if (FActiveCell)
        FActiveCell->CancelMode();
    FGridState = gsNormal;
}

void TGxCustomGrid::DoInsertRow(std::int32_t AIndex, bool AInsertAfter, std::int32_t ACount)
{
    HiddenRowsChanged();
    // From here on the insertion point is the index of the first new row. In a grid of 5 rows,
    // index 4 with AInsertAfter gives 5, which equals the count and appends.
    const std::int32_t at = AIndex + (AInsertAfter ? 1 : 0);
    if (at < 0 || at > FRowCount || ACount <= 0)
        return;
    FCells->InsertRows(at, ACount);
    FCellClass->InsertRow(at, ACount);
    FRowCount += ACount;
    FRowHeights->SetCount(FRowCount);
    // Rows inserted among the headers become headers too. An insertion exactly at FFixedRowCount
    // adds data rows.
    if (at < FFixedRowCount)
        ShiftFixedRows(at, ACount);
    if (!FNewColRowVisible) {
        for (std::int32_t row = at; row < at + ACount; ++row)
            FRowHeights->SetVisible(row, false);
        FHiddenRowCount += ACount;
    }
    // The request for hidden rows holds for one insertion only; the next one makes visible rows
    // unless asked again.
    FNewColRowVisible = true;
    if (IGxGridShapeManager *shapes = ShapeManager())
        shapes->InsertRows(at, ACount);
    UpdateCachedBottomRight();
    UpdateScrollBar(true, false);
    // The rows have shifted under the current position, so the cell now standing there has to
    // become the active one.
    ActivateCell(CurColRow());
    RowsInserted(at, ACount);
    InvalidateRow(at, -1);
}

void TGxCustomGrid::DoInsertCol(std::int32_t AIndex, std::int32_t ACount)
{
    if (AIndex < 0 || AIndex > FColCount || ACount <= 0)
        return;
    FCells->InsertCols(AIndex, ACount);
    FCellClass->InsertCol(AIndex, ACount);
    // The column list may be shorter than the grid, since column objects are made on demand. Past
    // its end there is nothing to shift.
    if (AIndex <= FColumnList->Count())
        FColumnList->Insert(AIndex, ACount);
    FColWidths->Modify(AIndex, ACount);
    HiddenColsChanged();
    FColCount += ACount;
    if (AIndex < FFixedColCount)
        ShiftFixedCols(AIndex, ACount);
    if (IGxGridShapeManager *shapes = ShapeManager())
        shapes->InsertCols(AIndex, ACount);
    UpdateCachedBottomRight();
    UpdateScrollBar(false, false);
    ActivateCell(CurColRow());
    ColsInserted(AIndex, ACount);
    InvalidateCol(AIndex, -1);
}

void TGxCustomGrid::DoDeleteRow(std::int32_t AIndex, std::int32_t ACount)
{
    HiddenRowsChanged();
    CancelMode();
    if (AIndex < 0 || AIndex >= FRowCount || ACount <= 0)
        return;
    ACount = std::min(ACount, FRowCount - AIndex);
    // Header rows removed lower the header count, which stays at least 1.
    const std::int32_t headers = AIndex < FFixedRowCount ? std::min({ACount, FFixedRowCount - AIndex, FFixedRowCount - 1}) : 0;
    // The handler runs while the rows are still there, so it can read what is about to go.
    if (OnDeletingRow)
        OnDeletingRow(this, AIndex, ACount);
    DeactivateCell();
    DropRows(AIndex, AIndex + ACount);
    FRowCount -= ACount;
    FRowHeights->SetCount(FRowCount);
    if (headers > 0)
        ShiftFixedRows(AIndex, -headers);
    if (IGxGridShapeManager *shapes = ShapeManager())
        shapes->DeleteRows(AIndex, ACount);
    // Inside an update these steps are left out, because the outermost EndUpdate corrects the top
    // row, selection and scroll bar itself.
    if (!IsUpdating()) {
        if (TopRow() >= FRowCount)
            SetTopRow(GetMaxTopRow());
        UpdateCachedBottomRight();
        FSelection.CorrectRange();
        UpdateScrollBar(true, false);
        InvalidateRow(AIndex, -1);
    }
    if (ViewLockRow() >= FRowCount)
        FViewLockCoord.setY(FFixedRowCount);
}

void TGxCustomGrid::DoDeleteCol(std::int32_t AIndex, std::int32_t ACount)
{
    if (AIndex < 0 || AIndex >= FColCount || ACount <= 0)
        return;
    ACount = std::min(ACount, FColCount - AIndex);
    const std::int32_t headers = AIndex < FFixedColCount ? std::min({ACount, FFixedColCount - AIndex, FFixedColCount - 1}) : 0;
    DeactivateCell();
    DropCols(AIndex, AIndex + ACount);
    FColWidths->Modify(AIndex, -ACount);
    HiddenColsChanged();
    FColCount -= ACount;
    if (headers > 0)
        ShiftFixedCols(AIndex, -headers);
    if (IGxGridShapeManager *shapes = ShapeManager())
        shapes->DeleteCols(AIndex, ACount);
    UpdateCachedBottomRight();
    if (ViewLockCol() >= FColCount)
        FViewLockCoord.setX(FFixedColCount);
    UpdateScrollBar(false, false);
    InvalidateCol(AIndex, -1);
}

namespace {

// The message thrown by MoveRow and MoveCol when merged cells stand in the way.
const QString GxMergedCellsRefused = QStringLiteral("该操作不允许有合并单元格");

} // namespace

std::int32_t TGxCustomGrid::MoveRow(std::int32_t ARow, std::int32_t ANewIndex)
{
    if (ARow == ANewIndex)
        return ANewIndex;
    // Checked before anything is moved, so a refused move leaves the grid as it was.
    if (FUnions->HasRowSpanUnion(QRect(QPoint(FFixedColCount, ARow), QPoint(FColCount - 1, ARow))))
        throw EPlainError(GxMergedCellsRefused);
    HiddenRowsChanged();
    FUnions->AdjustForRowMove(ARow, ANewIndex);
    // Compared a second time because adjusting the unions can change the indexes; if they now
    // agree, there is nothing left to move. The index returned is the adjusted one, which callers
    // should use instead of the one they passed.
    if (ARow == ANewIndex)
        return ANewIndex;
    FCells->MoveRow(ARow, ANewIndex);
    FCellClass->MoveRow(ARow, ANewIndex);
    // Only the rows between the two places change. A move from 7 to 3 repaints 5 rows starting at
    // 3.
    InvalidateRow(std::min(ARow, ANewIndex), std::abs(ARow - ANewIndex) + 1);
    if (OnRowMoved)
        OnRowMoved(this, ARow, ANewIndex);
    return ANewIndex;
}

// Moves cells, column object, cell classes and width together; leaving one out would pair a column
// with another's settings. A union touching the column's data rows refuses the move before
// anything has changed.
void TGxCustomGrid::MoveCol(std::int32_t ACol, std::int32_t ANewIndex)
{
    if (ACol == ANewIndex)
        return;
    if (FUnions->HasUnion(QRect(QPoint(ACol, FFixedRowCount), QPoint(ACol, FRowCount - 1))))
        throw EPlainError(GxMergedCellsRefused);
    FCells->MoveCol(ACol, ANewIndex);
    FColumnList->Move(ACol, ANewIndex);
    FCellClass->MoveCol(ACol, ANewIndex);
    FColWidths->Move(ACol, ANewIndex);
    HiddenColsChanged();
    InvalidateCol(std::min(ACol, ANewIndex), std::abs(ACol - ANewIndex) + 1);
    if (OnColMoved)
        OnColMoved(this, ACol, ANewIndex);
}

// Moves the header count and what is measured from it by ACount, which is negative when headers
// are deleted. The height loop then does not run, as no header is new.
void TGxCustomGrid::ShiftFixedRows(std::int32_t AIndex, std::int32_t ACount)
{
    // Read before the header count changes, since it tells a real freeze line from one resting on
    // the headers. With 1 header row and the line at 3, adding 2 gives 3 headers and the line at
    // 5; a line at 1 just follows to 3.
    const bool frozenBeyond = ViewLockRow() > FFixedRowCount;
    FFixedRowCount += ACount;
    FViewLockCoord.setY(frozenBeyond ? ViewLockRow() + ACount : FFixedRowCount);
    FTopLeftCoord.setY(TopRow() + ACount);
    FSelection.Shift(QPoint(0, ACount));
    for (std::int32_t row = AIndex; row < AIndex + ACount; ++row)
        SetRowHeights(row, FDefaultFixedRowHeight);
}

void TGxCustomGrid::ShiftFixedCols(std::int32_t AIndex, std::int32_t ACount)
{
    const bool frozenBeyond = FViewLockCoord.x() > FFixedColCount;
    FFixedColCount += ACount;
    FViewLockCoord.setX(frozenBeyond ? FViewLockCoord.x() + ACount : FFixedColCount);
    FTopLeftCoord.setX(LeftCol() + ACount);
    FSelection.Shift(QPoint(ACount, 0));
    for (std::int32_t col = AIndex; col < AIndex + ACount; ++col)
        SetColWidths(col, FDefaultFixedColWidth);
}

// The list exists only while it has entries and holds each pointer once, so one RemoveHelpmate
// undoes repeated adds. The grid does not own the objects and does not delete them.
void TGxCustomGrid::AddHelpmate(void *AMate)
{
    if (!FHelpmates)
        FHelpmates = std::make_unique<std::vector<void *>>();
    if (std::find(FHelpmates->begin(), FHelpmates->end(), AMate) == FHelpmates->end())
        FHelpmates->push_back(AMate);
}

void TGxCustomGrid::RemoveHelpmate(void *AMate)
{
    if (!FHelpmates)
        return;
    std::erase(*FHelpmates, AMate);
    if (FHelpmates->empty())
        FHelpmates.reset();
}

bool TGxCustomGrid::CanAutoCalculate() const
{
    return FOptionsEx.Contains(goxAutoCalculate) && FGridState != gsLoading;
}

// This implementation always throws, so Calculate works only in a class that overrides the
// compilation.
TGxFormulaCode *TGxCustomGrid::CompileFormula(TGxCell *, const QString &, TGxFormulaCode *)
{
    throw EPlainError(QStringLiteral("Do not support"));
}

QVariant TGxCustomGrid::Calculate(const QString &AFormula)
{
    TGxFormulaCode *code = CompileFormula(nullptr, AFormula, nullptr);
    // The guard releases the code even if calculating throws. When compilation yields null, the
    // result stays an invalid QVariant.
    const auto release = qScopeGuard([this, code] { FreeFormulaCode(code); });
    QVariant result;
    if (code) {
        code->Calculate();
        code->GetValue(result);
    }
    return result;
}

bool TGxCustomGrid::DoCurrentChanging(const QPoint &ACoord)
{
    bool allow = true;
    if (OnCurrentChanging)
        OnCurrentChanging(this, ACoord, allow);
    return allow;
}

void TGxCustomGrid::DoCurrentChanged(const QPoint &ACoord)
{
    if (FOnCurrentChanged)
        FOnCurrentChanged(this, ACoord.x(), ACoord.y());
}

// The W handler takes precedence: when it is set, the other one is not called. The flag lets the
// event be switched off without detaching handlers, in which case AValue stays as passed.
void TGxCustomGrid::DoGetCellText(std::int32_t ACol, std::int32_t ARow, bool ADisplayText, QString &AValue) const
{
    if (!FEnableGetCellTextEvent)
        return;
    const auto &event = OnGetCellTextW ? OnGetCellTextW : OnGetCellText;
    if (event)
        event(const_cast<TGxCustomGrid *>(this), QPoint(ACol, ARow), AValue, ADisplayText);
}

void TGxCustomGrid::DoSetCellText(std::int32_t ACol, std::int32_t ARow, bool ADisplayText, QString &AValue)
{
    const auto &event = OnSetCellTextW ? OnSetCellTextW : OnSetCellText;
    if (event)
        event(this, QPoint(ACol, ARow), AValue, ADisplayText);
}

bool TGxCustomGrid::DoCellTextChanging(const QPoint &ACoord, QString &AValue)
{
    bool accept = true;
    const auto &event = OnCellTextChangingW ? OnCellTextChangingW : OnCellTextChanging;
    if (event)
        event(this, ACoord, AValue, accept);
    return accept;
}

void TGxCustomGrid::DoCellTextChanged(std::int32_t ACol, std::int32_t ARow)
{
    if (OnCellTextChanged)
        OnCellTextChanged(this, ACol, ARow);
}

bool TGxCustomGrid::DoFormatNumber(const TGxCell &ACell, QString &AText) const
{
    if (!OnFormatNumber)
        return false;
    // Starts as false, so a handler that ignores this argument has its text used. A result of true
    // means the handler formatted the number; false leaves the formatting to the caller.
    bool useDefault = false;
    OnFormatNumber(const_cast<TGxCustomGrid *>(this), ACell, AText, useDefault);
    return !useDefault;
}

void TGxCustomGrid::DoCellCanEdit(const QPoint &ACoord, bool &AAllow) const
{
    if (OnCellCanEdit)
        OnCellCanEdit(const_cast<TGxCustomGrid *>(this), ACoord, AAllow);
}

void TGxCustomGrid::DoCellCanModify(const QPoint &ACoord, bool &AAllow) const
{
    if (OnCellCanModify)
        OnCellCanModify(const_cast<TGxCustomGrid *>(this), ACoord, AAllow);
}

void TGxCustomGrid::DoCellCanSelect(std::int32_t ACol, std::int32_t ARow, bool &AAllow) const
{
    if (OnCellCanSelect)
        OnCellCanSelect(const_cast<TGxCustomGrid *>(this), ACol, ARow, AAllow);
}

bool TGxCustomGrid::DoBeforeClear(const QRect &ARange)
{
    bool allow = true;
    if (OnBeforeClear)
        OnBeforeClear(this, ARange, allow);
    return allow;
}

void TGxCustomGrid::DoAfterClear(const QRect &ARange)
{
    if (OnAfterClear)
        OnAfterClear(this, ARange);
}

void TGxCustomGrid::DoCellFreeData(std::int32_t ACol, std::int32_t ARow)
{
    if (OnCellFreeData)
        OnCellFreeData(this, ACol, ARow);
}

void TGxCustomGrid::DoDelayLoadCellValue(TGxCell &ACell)
{
    if (OnDelayLoadCellValue)
        OnDelayLoadCellValue(this, ACell.GetCol(), ACell.GetRow());
}

void TGxCustomGrid::RowsInserted(std::int32_t AIndex, std::int32_t ACount)
{
    if (OnInsertRow)
        OnInsertRow(this, AIndex, ACount);
}

void TGxCustomGrid::ColsInserted(std::int32_t AIndex, std::int32_t ACount)
{
    if (OnInsertCol)
        OnInsertCol(this, AIndex, ACount);
}

// With AutoRowCount a changed cell's row joins the count.
void TGxCustomGrid::CellValueChangedNotify(TGxCell &ACell)
{
    // The count grows even during an update, although the change itself is then not reported. A
    // change in row 9 of a grid with 5 rows makes the count 10.
    if (FAutoRowCount && ACell.GetRow() >= FRowCount)
        SetRowCount(ACell.GetRow() + 1);
    if (IsUpdating())
        return;
    if (IsSavingCell(ACell))
        PostValueChanged(ACell);
    else
        CellValueChanged(ACell);
}

// Reported once the editor has finished: the cell is found again by its
// place, since by then it may be gone.
void TGxCustomGrid::PostValueChanged(const TGxCell &ACell)
{
    const std::int32_t col = ACell.GetCol(), row = ACell.GetRow();
    // The queued call carries the place and a guarded pointer, not the cell's address. If the grid
    // or the cell has gone by then, nothing is reported.
    QPointer<TGxCustomGrid> grid(this);
    QMetaObject::invokeMethod(
        this,
        [grid, col, row] {
            TGxCell *cell = nullptr;
            if (grid && grid->SeekCell(col, row, cell))
                grid->CellValueChanged(*cell);
        },
        Qt::QueuedConnection);
}

void TGxCustomGrid::CellValueChanged(TGxCell &ACell)
{
    if (IsUpdating())
        return;
    const bool loading = FGridState == gsLoading || IsLoading();
    // Header cells and changes made while loading raise no events. FIsValueChanging stops
    // recursion: when a handler changes another cell, that cell is repainted but not reported, so
    // two cells that update each other cannot loop.
    if (!FIsValueChanging && !loading && ACell.GetCol() >= FFixedColCount && ACell.GetRow() >= FFixedRowCount) {
        FIsValueChanging = true;
        try {
            DoCellValueChanged(ACell);
        } catch (...) {
            // Reset on an exception too, or later changes would no longer be reported.
            FIsValueChanging = false;
            throw;
        }
        FIsValueChanging = false;
    }
    ACell.Invalidate();
}

void TGxCustomGrid::DoCellValueChanged(TGxCell &ACell)
{
    if (OnCellValueChanged)
        OnCellValueChanged(&ACell);
    if (OnCellValueChanged2)
        OnCellValueChanged2(this, ACell.GetCol(), ACell.GetRow());
    if (HasEventSinks())
        FEventSinkList->CellValueChanged(this, &ACell);
}

// Cells in a union do not drive the row height. During an update the row is only queued, and
// EndUpdate fits it once however many of its cells changed.
void TGxCustomGrid::NeedAjustRowHeight(const TGxCell &ACell)
{
    if (!FAutoRowHeight || ACell.United())
        return;
    if (IsUpdating())
        FNeedAdustHeightRows.insert(ACell.GetRow());
    else
        AdjustRowHeightAuto(ACell.GetRow());
}

// Clears the raw pointers that the grid and its shape host hold to the cell. Only addresses are
// compared, so nothing is read from the dying cell here. A new member that stores a cell pointer
// has to be handled here and in CellReplaced.
void TGxCustomGrid::CellDestroyed(const TGxCell &ACell)
{
    if (FActiveCell == &ACell)
        FActiveCell = nullptr;
    if (FMouseCaptureCell == &ACell)
        FMouseCaptureCell = nullptr;
    if (FShapeHost->PostilCell == &ACell)
        FShapeHost->PostilCell = nullptr;
    FEditor->CellDestroyed(ACell);
}

// Hands the old cell's place over to the new one when a cell object is exchanged at the same
// position. The name and field lists are touched only if the old cell's states say it is
// registered there, so AOld must still be alive and keep its states during this call.
void TGxCustomGrid::CellReplaced(const TGxCell &AOld, TGxCell &ANew)
{
    FUnions->CellReplaced(AOld, ANew);
    if (AOld.PropStates().Contains(cpsHasName))
        FNameCells->ReplaceCell(AOld, ANew);
    if (AOld.PropStates().Contains(cpsBindFieldName))
        FBindFieldCells->ReplaceCell(AOld, ANew);
    if (FActiveCell == &AOld)
        FActiveCell = &ANew;
    if (FMouseCaptureCell == &AOld)
        FMouseCaptureCell = &ANew;
    if (FShapeHost->PostilCell == &AOld)
        FShapeHost->PostilCell = &ANew;
}
