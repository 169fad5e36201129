#pragma once
// Overlays that show a sheet grid's fixed rows (column titles) or fixed
// columns (row titles) in an editor grid of their own, laid over the top or
// left edge of the grid as a child widget raised above it: the ruler sizes
// columns and rows, the title editor edits the title cells and inserts and
// deletes title rows and columns. While shown, an overlay owns the source
// grid's horizontal and vertical scroll callbacks (it keeps the editor in
// step, then runs the ones it replaced) and hands back exactly those when
// it hides. The callbacks it installs fall back to the replaced ones once
// the overlay is gone, so a grid never calls into a freed overlay.
// Losing the focus (or the pointer, for the ruler) starts an 85 ms hide
// timer. Main thread only.

#include "GxStyleRecord.h"

#include <QtCore/QPointer>
#include <QtCore/QRect>
#include <QtWidgets/QWidget>

#include <cstdint>
#include <functional>

class QTimer;
class TGxCustomDataGrid;
class TGxCustomGrid;
class TVornDataGrid;

// Called after the title editor inserted or deleted a row or column of the
// source grid, so that the caller can move its own references.
using TOrviSrcGridPosFixupProc = std::function<void(TGxCustomDataGrid &AGrid, std::int32_t APos)>;

class TFixedRowColDesigner : public QWidget
{
public:
    using TScrollEvent = std::function<void(TGxCustomGrid *, std::int32_t)>;

    explicit TFixedRowColDesigner(QWidget *AOwner = nullptr);
    ~TFixedRowColDesigner() override;

    // Shows the source grid's fixed rows (BuildColTitle) or fixed columns
    // (BuildRowTitle) over its top or left edge, the editor's current cell
    // at the trigger cell.
    void BuildColTitle(TGxCustomDataGrid &ASrcGrid, std::int32_t ATriggerSrcCol, std::int32_t ATriggerSrcRow);
    void BuildRowTitle(TGxCustomDataGrid &ASrcGrid, std::int32_t ATriggerSrcCol, std::int32_t ATriggerSrcRow);
    // Column titles: the source's width and the editor rows' height; row
    // titles: the editor columns' width and the source's height.
    void UpdateSize();
    // The editor's top row (left column) follows the source's; unless
    // IsFocusUpdate, not while the editor has the focus.
    void UpdateGridTopRow(bool IsFocusUpdate);
    void UpdateGridLeftCol(bool IsFocusUpdate);
    // The editor's selection as an inclusive range of the source grid.
    QRect GetSrcGridRange() const;

    bool IsHandlingColTitie() const { return FIsColTitle; }
    TGxCustomDataGrid *SrcGrid() const { return FSrcGrid; }
    TVornDataGrid &Editor() const { return *gridEditor; }
    QTimer &HideTimer() const { return *tmrStartHideView; }
    std::function<void(TFixedRowColDesigner *ASender)> OnChangedEvent;

    virtual void HideDesigner();
    virtual void StartHideTimer();
    virtual void TimerTick();
    // The pointer left, or moved over, the editor.
    virtual void EditorMouseLeave() {}
    virtual void EditorMouseMove() {}

protected:
    virtual void BindEditorEvents();
    // Keeps the grid and puts the overlay's scroll callbacks in place of its own.
    virtual void BindSrcGrid(TGxCustomDataGrid &ASrcGrid);
    // The editor's current cell shows the source's trigger cell.
    virtual void SetEditorCurrent(std::int32_t ATriggerSrcCol, std::int32_t ATriggerSrcRow);
    void SetTopMargin(std::int32_t AValue);
    // Lay out the editor's title columns (row titles) or title rows (column
    // titles); answer the first editor column (row) the titles fill.
    virtual std::int32_t BuildTitleCols() = 0;
    virtual std::int32_t BuildTitleRows() = 0;
    void CopyFixedRows(std::int32_t AFirst);
    void CopyFixedCols(std::int32_t AFirst);
    // Hands the source its own scroll callbacks back.
    void RestoreSrcScrollEvents();
    void DoChanged();
    // Editor cell to source cell, by the current orientation.
    QPoint EditorToSrc(const QPoint &ACoord) const;
    // The source's size and style of each title row (column) for the editor
    // rows (columns) from AFirst on; AMinSize stands in for a size of 0.
    void CopyTitleRowLayout(std::int32_t AFirst);
    void CopyTitleColLayout(std::int32_t AFirst, std::int32_t AMinWidth);
    bool eventFilter(QObject *AWatched, QEvent *AEvent) override;

    QPointer<TGxCustomDataGrid> FSrcGrid;
    bool FIsColTitle = false;
    bool FIsUpdating = false;

private:
    void Build(TGxCustomDataGrid &ASrcGrid, std::int32_t ATriggerSrcCol, std::int32_t ATriggerSrcRow);
    void CopyColLayout();
    void CopyRowLayout();
    void SrcScrolled(bool AIsHorz, TGxCustomGrid *AGrid, std::int32_t APos);
    void EditorScrolled(std::int32_t APos, bool AIsHorz);
    void EditorFocusLeft();
    void EditorColWidthChanging(std::int32_t ACol, std::int32_t AWidth);

    TVornDataGrid *gridEditor = nullptr;
    QTimer *tmrStartHideView = nullptr;
    TScrollEvent FSavedVertScrollEvent;
    TScrollEvent FSavedHorzScrollEvent;
    bool FBound = false;
};

// Sizes columns (row heights) of the source by dragging them in the editor;
// hidden and reused, it hides about 425 ms after the pointer left it.
class TOrviGridRuler : public TFixedRowColDesigner
{
public:
    explicit TOrviGridRuler(QWidget *AOwner = nullptr);

    void SetCol(TGxCustomDataGrid &ASrcGrid);
    void SetRow(TGxCustomDataGrid &ASrcGrid);
    void TimerTick() override;
    void EditorMouseLeave() override;
    void EditorMouseMove() override;
    std::int32_t CountDown() const { return FCountDown; }

protected:
    void BindEditorEvents() override;
    std::int32_t BuildTitleCols() override;
    std::int32_t BuildTitleRows() override;

private:
    std::int32_t FCountDown = 0;
};

// Edits the title cells of the source; every change reaches the source at
// once and fires OnChangedEvent. It frees itself when it closes.
class TOrviGridTitleEditor : public TFixedRowColDesigner
{
public:
    explicit TOrviGridTitleEditor(QWidget *AOwner = nullptr);

    void EditColTitle(TGxCustomDataGrid &ASrcGrid, std::int32_t AEditCol, std::int32_t AEditRow);
    void EditRowTitle(TGxCustomDataGrid &ASrcGrid, std::int32_t AEditCol, std::int32_t AEditRow);
    void HideDesigner() override;

    // Formatting of the editor's selection, and of the same cells of the source.
    void Split();
    void Merge();
    void HorzMerge();
    void VertMerge();
    void MergeAndAlignCenter();
    void SetHorzAlign(TGxGridHorzAlign AHorzAlign);
    void SetVertAlign(TGxGridVertAlign AVertAlign);
    void SetFontStyle(TFontStyles AStyleSet);
    void SetFontName(const QString &AName);
    void SetFontSize(std::int32_t ASize);
    void SetFontColor(TColor AColor);
    void ClearSelectionStyle();

    // Structure: title rows for column titles, title columns for row titles.
    void InsertRow(bool IsUp, const TOrviSrcGridPosFixupProc &AFixedupProc);
    void InsertCol(bool IsLeft, const TOrviSrcGridPosFixupProc &AFixedupProc);
    void DeleRow(const TOrviSrcGridPosFixupProc &AFixedupProc);
    void DeleCol(const TOrviSrcGridPosFixupProc &AFixedupProc);

protected:
    void BindEditorEvents() override;
    void BindSrcGrid(TGxCustomDataGrid &ASrcGrid) override;
    std::int32_t BuildTitleCols() override;
    std::int32_t BuildTitleRows() override;

private:
    void EditorCellEdited(std::int32_t ACol, std::int32_t ARow);
    // Runs AFormat on the editor's selection and the matching source range.
    template <class F> void FormatBoth(F AFormat);
    void InsertColRight(const TOrviSrcGridPosFixupProc &AFixedupProc);
};
