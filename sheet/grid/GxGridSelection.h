#pragma once
// The grid's one selection: the primary range (widened to every merged
// region it touches), the current cell that receives input, the end point
// the range spans to, the extra ranges of a Ctrl selection, the rows cache
// for whole-row selections, formula-reference picking, and its painting
// over the cells. The grid owns it. Main thread only.

#include "GxCellRange.h"
#include "VclKeys.h"

#include <QtCore/QPoint>
#include <QtCore/QRect>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class QPainter;
class QRegion;
class QTimer;
enum TGxGridPasteMode : std::uint8_t;

enum TGridDir : std::uint8_t { gdAuto, gdLeft, gdRight, gdUp, gdDown, gdNone };
enum TSelectionState : std::uint8_t { ssNormal, ssFullRow, ssFullCol, ssAll };

// The grid's events and settings of selecting and moving the current cell.
struct TGxGridSelectionEvents
{
    // The direction Enter moves in (gdAuto steps).
    TGridDir CurrentMoveDir = gdRight;
    // A step past the last client column (row) wraps to the first.
    bool CurrentCycleMove = true;
    // May change the cell a navigation step goes to.
    std::function<void(TGxCustomGrid *, QPoint &, TGridDir)> OnMoveCurrent;
    // The new inclusive range after every change of the primary range.
    std::function<void(TGxCustomGrid *, const QRect &)> OnSelectionChange;
    // The picked range of a formula reference changed.
    std::function<void(TGxCustomGrid *, const QRect &)> OnFlashSelect;
};

class TGxGridSelection : public TGxCellRangeOf<TGxGridRange>
{
public:
    explicit TGxGridSelection(TGxCustomGrid &AGrid);
    ~TGxGridSelection() override;

    // The current cell is always a region's main cell; the raw current is
    // the position last asked for.
    QPoint Current() const { return FCurrent; }
    void SetCurrent(const QPoint &APoint) { MoveCurrent(APoint, true, true); }
    QPoint RawCurrent() const { return FRawCurrent; }
    QPoint OldCurrent() const { return FOldCurrent; }
    QPoint EndSel() const { return FEndSel; }
    virtual void SetEndSel(const QPoint &APoint) { MoveEndSel(APoint, true); }
    // While the grid loads only remembered, applied by ApplyLoadedCurrent.
    void SetCurCol(std::int32_t AValue);
    void SetCurRow(std::int32_t AValue);
    void ApplyLoadedCurrent();
    void MoveCurrent(const QPoint &APoint, bool ASetEndSel = true, bool AScrollInView = true);
    void MoveEndSel(const QPoint &APoint, bool AScrollInView = true);
    // One navigation step; IsAnchor (Shift) moves the end point past the
    // regions the range touches.
    void Move(TGridDir ADir, bool IsAnchor);

    // The current cell at the range's top-left, the end point at its
    // bottom-right, both kept inside the client cells.
    void Select(const QRect &ARange, bool AScrollInView);
    void SelectAll();
    // Whole columns (rows) AFrom to ATo; -1 takes the current, respectively
    // the end, column (row).
    void SelectCol(std::int32_t AFrom = -1, std::int32_t ATo = -1);
    void SelectRow(std::int32_t AFrom = -1, std::int32_t ATo = -1);
    // Fits the points and bounds to the grid after its counts changed.
    void CorrectRange(bool AScrollInView = false);
    // The points and bounds move by ADelta (header rows or columns
    // inserted or deleted).
    void Shift(const QPoint &ADelta);

    // The primary range, inclusive.
    QRect Bounds() const { return GetRange(); }
    std::int32_t Height() const { return RowCount(); }
    // Whole rows, whole columns or all, judged by the current and end points.
    TSelectionState State() const;
    // Ends every gesture and picking, and repaints.
    void CancelMode();
    bool Selecting() const { return FSelecting; }
    // Ending selecting also stops the scrolling at the edge.
    void SetSelecting(bool AValue);
    bool Active() const { return FActive; }
    void SetActive(bool AValue);
    bool Visible() const { return FVisible; }
    void SetVisible(bool AValue);

    // Extra ranges, oldest first; the primary range is the last of RangeCount.
    void AddRange(const QRect &ARange);
    void ClearRanges();
    std::int32_t RangeCount() const { return std::int32_t(FRangeList.size()) + 1; }
    TGxGridRange &Ranges(std::int32_t AIndex);
    // The rows selected whole: every row of a range spanning all client
    // columns, or of any range with goRowSelect.
    std::int32_t SelectedRowCount() const;

    // Every range of a multi-range selection.
    void ForAll(const std::function<void(TGxCell &)> &AProc) override;
    void SetBorder(TGxGridBorderSides ASides, TGxGridBorderStyle AStyle, TColor AColor, bool AInerRow,
                   bool AInnerCol) override;
    void SetBgColor(TColor AValue) override;
    void SetFontName(const QString &AName) override;
    void ClearStyle(bool AEditMode) override;
    void Clear(bool AEditMode) override;
    // Whole rows in every range: all of them; else the current row only.
    void SetRowHeight(std::int32_t AValue, bool ASetCustomHeight) override;
    // From the current cell's real styles.
    TFontStyles GetFontStyle() override;
    TGxGridHorzAlign GetHorzAlign() override;
    TGxGridVertAlign GetVertAlign() override;
    // The frame, the cells and their header strips.
    void Invalidate() override;

    // A region has exactly the primary range's bounds; writing merges or splits.
    bool Merged() const;
    void SetMerged(bool AValue);
    void AdjustRowHeightAuto();
    void AdjustColWidthAuto();
    // Before the current row (column); deleting takes the primary range's
    // rows (columns).
    void InsertRow(std::int32_t ACount);
    void InsertCol(std::int32_t ACount);
    void DeleteRow();
    void DeleteCol();
    // The grid's clipboard on the primary range.
    void Copy();
    void Cut();
    void Paste();
    void Paste(TGxGridPasteMode AMode);
    // While a grid holds a copy: as many rows as it has are inserted before
    // the range, then the copy is pasted there.
    void InsertCopy(TGxGridPasteMode AMode);
    // The blending settings go to ADest.
    void AssignTo(TGxGridSelection &ADest) const;

    // Formula-reference picking: the picked range (inclusive, empty when
    // none) spans the anchor and the end, widened to whole regions.
    bool FlashSelect() const { return FFlashSelect; }
    void SetFlashSelect(bool AValue);
    QRect FlashSelectRange() const { return FFlashSelectRange; }
    void FlashSelectStart(const QPoint &ACoord);
    void FlashSelectEnd(const QPoint &ACoord);

    // Painting: a tint over the selected cells (the current cell stays
    // clear), a 3-pixel frame with a fill handle at the bottom right.
    bool HideBorder = false;
    bool DisableDrag = false;
    // Blending: the cells keep the weight AlphaBlendValue / 255 against
    // the selection colour (TransparentColorValue when TransparentColor).
    bool AlphaBlend = false;
    std::int32_t AlphaBlendValue = 180;
    bool TransparentColor = false;
    TColor TransparentColorValue = 0x1FFFFFFF;
    // The frame's pixels for an inclusive range, clipped at the first client
    // (or first scrolled) column and row.
    QRegion FrameRegion(const QRect &ARange) const;
    void PaintHighlight(QPainter &APainter, const QRect &AClipRect) const;
    void PaintFrame(QPainter &APainter) const;
    // The picked range's frame in the first reference colour.
    void PaintFlashFrame(QPainter &APainter) const;
    // The dotted frame of a move or fill target (inclusive), toggled: a
    // second call at the same target takes it away again.
    void DrawDragFrame(const QRect &ATarget);
    void PaintDragFrame(QPainter &APainter, const QRect &AClipRect) const;

    // The mouse over the cells (viewport pixels): selecting cells, whole
    // rows or columns, moving the selection by its frame, filling by its
    // handle, picking a reference, scrolling while outside.
    void MouseDown(Qt::MouseButton AButton, plat::TShiftState AShift, int X, int Y);
    void MouseMove(plat::TShiftState AShift, int X, int Y);
    void MouseUp(Qt::MouseButton AButton, plat::TShiftState AShift, int X, int Y);
    // 0 nowhere, 1 on the frame (moving), 2 on the fill handle.
    int HitTestFrame(int X, int Y) const;
    bool Dragging() const { return FDragging; }
    bool DragAnchorBox() const { return FDragAnchorBox; }
    // The inclusive target of a move or fill in progress.
    QRect DragTargetRange() const { return FDragTargetBounds.RangeRect(); }
    // The moved range's bounds with the grabbed cell at the origin.
    QRect DragBoundsOffset() const { return FDragBoundsOffset.RangeRect(); }
    // A selection dragged over the grid (from it or from another grid):
    // entering starts a move of those bounds unless one is under way, with
    // its target shown; the target follows the cell under the pointer;
    // leaving ends the move and hides the target.
    void DragOverEnter(const QRect &ADragBoundsOffset, const QPoint &ACoord);
    void DragOverMove(const QPoint &ACoord)
    {
        if (FDragging)
            DragTo(ACoord);
    }
    void DragOverLeave();
    // One tick of scrolling while the mouse is held outside the cells; the
    // timer's interval follows the mouse's distance past the edge.
    void AutoScrollTick();
    int AutoScrollInterval() const;
    // Where the mouse is, in viewport pixels; tests set their own.
    std::function<QPoint()> CursorPos;

private:
    enum TScrollDirect : std::uint8_t { sdLeft = 1, sdUp = 2, sdRight = 4, sdDown = 8 };

    void MouseDownOnHeader(Qt::MouseButton AButton, plat::TShiftState AShift, const QPoint &ACoord, int X);
    void StartDrag(const QPoint &ACoord, int X, int Y);
    void ExtendTo(const QPoint &ACoord);
    void DragTo(const QPoint &ACoord);
    void FillDragTo(const QPoint &ACoord, int X, int Y);
    void DropDrag(plat::TShiftState AShift);
    void DropFill(plat::TShiftState AShift);
    void UpdateDragCursor();
    void SetAutoScroll(int ADirect);
    TGxBounds MoveTarget() const;
    bool InSelectionHeaders(const QPoint &ACoord) const;

    // Every change of the primary range: widened to whole regions,
    // repainting what changed.
    void SetBounds(const TGxBounds &ABounds);
    void InvalidateChange(const TGxBounds &AOld);
    void InvalidateHeaders(const TGxBounds &AOld);
    // The interior a frame surrounds (for the repaint of a change).
    QRegion InteriorRegion(const TGxBounds &ABounds) const;
    bool CanSelectAt(const QPoint &ACoord) const;
    QPoint StepFrom(QPoint AStart, TGridDir ADir) const;
    QPoint AnchorStep(TGridDir ADir) const;
    QRegion FlashFrameRegion() const;
    void InvalidateFlashFrame();
    QRegion DragFrameRegion(const QRect &ATarget) const;
    void ForEachRange(const std::function<void(TGxGridRange &)> &AProc);
    void RangesChanged() { FSelectedRows.reset(); }

    std::vector<std::unique_ptr<TGxGridRange>> FRangeList;
    QPoint FOldCurrent{1, 1};
    QPoint FCurrent{1, 1};
    QPoint FRawCurrent{1, 1};
    QPoint FEndSel{1, 1};
    QPoint FLoadCurrent{-1, -1};
    bool FSelecting = false;
    bool FVisible = true;
    bool FActive = true;
    bool FFlashSelect = false;
    QPoint FFlashSelectCurrent;
    QPoint FFlashSelectEndSel;
    QRect FFlashSelectRange;
    TSelectionState FState = ssNormal;
    bool FDragging = false;
    bool FWantDrag = false;
    bool FDragAnchorBox = false;
    QPoint FBeginDragPos;
    QPoint FDragCoord;
    TGxBounds FDragTargetBounds;
    TGxBounds FDragBoundsOffset;
    int FScrollDirect = 0;
    std::unique_ptr<QTimer> FAutoScrollTimer;
    // Targets whose dotted frame shows, as toggled by DrawDragFrame.
    std::vector<QRect> FDragFrames;
    mutable std::unique_ptr<std::vector<std::int32_t>> FSelectedRows;
    mutable bool FSelectedRowsRowSelect = false;
};
