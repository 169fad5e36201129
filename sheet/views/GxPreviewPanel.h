#pragma once
// The scrolling control that shows the pages of a print report side by
// side, as many columns of pages as fit the width, and lets the user drag
// the page margins, column edges and row edges on a page.
//
// The virtual area is a grid of page cells: cell (c, r) starts at
// (c * CellWidth + HorzMargin / 2, r * CellHeight + VertMargin / 2) and its
// page one more half margin to the right and down; page p sits in cell
// (p mod ColCount, p div ColCount). Client coordinates are virtual ones
// minus TopLeftPos, which is never negative and has no upper limit. Only
// the pages that meet the painted area are rendered, each into the one page
// image the panel keeps. Main thread only; nothing throws out of an event.

#include "GxBaseCustomControl.h"
#include "GxPageLayout.h"
#include "GxStyleRecord.h"

#include <QtCore/QPoint>
#include <QtGui/QImage>
#include <QtWidgets/QAbstractScrollArea>

#include <cstdint>
#include <functional>
#include <memory>

class QRegion;
class TGxCustomGridPrinter;
class TGxPageSizeList;
class TGxPrintReport;
class TGxPrnPrinter;


// The generic scroller of page cells: page count and size and how a cell
// is drawn; the page image comes from a subclass.
class TGxBasePreviewPanel : public QAbstractScrollArea
{
public:
    explicit TGxBasePreviewPanel(QWidget *AParent = nullptr);
    ~TGxBasePreviewPanel() override;

    QPoint TopLeftPos() const { return FTopLeftPos; }
    void SetTopLeftPos(QPoint APos);
    int TopPos() const { return FTopLeftPos.y(); }
    void SetTopPos(int AValue) { SetTopLeftPos(QPoint(FTopLeftPos.x(), AValue)); }
    int LeftPos() const { return FTopLeftPos.x(); }
    void SetLeftPos(int AValue) { SetTopLeftPos(QPoint(AValue, FTopLeftPos.y())); }
    void MoveTo(int ATopX, int ALeftY) { SetTopLeftPos(QPoint(ATopX, ALeftY)); }

    int MinHorzMargin() const { return FMinHorzMargin; }
    void SetMinHorzMargin(int AValue);
    int HorzMargin() const { return FHorzMargin; }
    int VertMargin() const { return FVertMargin; }
    // Taken at the next layout.
    void SetVertMargin(int AValue) { FVertMargin = AValue; }
    int PageWidth() const { return GetPageWidth(); }
    int PageHeight() const { return GetPageHeight(); }
    int PageCount() const { return FPageCount; }
    void SetPageCount(int AValue);
    int PageIndex() const { return FPageIndex; }
    // Clamped to the pages; the page's row scrolls to the top.
    virtual void SetPageIndex(int AValue);
    int ColCount() const { return FColCount; }
    int RowCount() const { return FRowCount; }
    int CellWidth() const { return FCellWidth; }
    int CellHeight() const { return FCellHeight; }
    int MaxWidth() const { return FMaxWidth; }
    int MaxHeight() const { return FMaxHeight; }
    TBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TBorderStyle AValue);
    bool Scaled() const { return FScaled; }
    void SetScaled(bool AValue) { FScaled = AValue; }
    TColor Color() const { return FColor; }
    void SetColor(TColor AValue);
    int ClientWidth() const;
    int ClientHeight() const;

    // True with the page's top-left (client coordinates) and index when the
    // client point lies on a page; cells right of the last column count as
    // the last column.
    bool PageAtPos(int AX, int AY, QPoint &AOrigin, int &AIndex) const;
    // The current page's top-left in client coordinates.
    QPoint GetPageOrigin() const { return PageOrigin(FPageIndex); }
    QPoint PageOrigin(int AIndex) const;
    void CalcLayout();
    bool ScrollDragging() const { return FScrollDrag; }

protected:
    virtual void PageChanged() {}
    virtual int GetPageHeight() const;
    virtual int GetPageWidth() const;
    virtual void PaintPages(QPainter &APainter, const QRect &AClipRect);
    // Raises "need override GetPageImage function".
    virtual const QImage &GetPageImage(int APageIndex);
    // Qt's cursor for what lies under APos while no button is held.
    virtual Qt::CursorShape IdleCursor(QPoint APos);

    void UpdateScrollBars();
    void UpdatePageIndex();
    // Grab scrolling: from a press until the release.
    void BeginScrollDrag(QPoint APos);
    void ScrollDragTo(QPoint APos);
    void EndScrollDrag();
    void ShowCursor(Qt::CursorShape AShape);
    // The page index and its change, with no scrolling.
    void MakeCurrent(int AIndex);
    // Key, mouse and paint handlers run guarded: a failure is shown, never
    // thrown into the event loop.
    void Guarded(const std::function<void()> &AAction);

    void paintEvent(QPaintEvent *AEvent) override;
    void resizeEvent(QResizeEvent *AEvent) override;
    void scrollContentsBy(int ADx, int ADy) override;
    void keyPressEvent(QKeyEvent *AEvent) override;
    void mousePressEvent(QMouseEvent *AEvent) override;
    void mouseMoveEvent(QMouseEvent *AEvent) override;
    void mouseReleaseEvent(QMouseEvent *AEvent) override;
    bool focusNextPrevChild(bool) override { return false; }

private:
    void DrawPageCell(QPainter &APainter, QRegion &AFree, int APageIndex, QPoint ACellTopLeft);
    void FillFree(QPainter &APainter, const QRegion &AFree, const QRect &ARect);

    int FHorzMargin = 0;
    int FVertMargin = 20;
    int FPageCount = 0;
    int FPageIndex = 0;
    QPoint FTopLeftPos;
    TBorderStyle FBorderStyle = bsSingle;
    int FMinHorzMargin = 20;
    bool FScaled = false;
    int FColCount = 1;
    int FRowCount = 0;
    int FTitleHeight = 0;
    int FTitleMargin = 0;
    int FCellWidth = 0;
    int FCellHeight = 0;
    int FMaxHeight = 0;
    int FMaxWidth = 0;
    int FHalfHorzMargin = 0;
    int FHalfVertMargin = 0;
    TColor FColor = 15451044;
    bool FScrollDrag = false;
    QPoint FScrollDragPos;
    bool FUpdatingScrollBars = false;
};

enum TGxPreivewHitTest : std::uint8_t { htNone, htMarginLine, htColLine, htRowLine };

// The pages of a grid printer's report through its page printer; margin
// lines, column and row edges hit-tested and dragged, the result written
// into the report, which the grid printer then rebuilds.
class TGxReportPreviewPanel : public TGxBasePreviewPanel
{
public:
    explicit TGxReportPreviewPanel(QWidget *AParent = nullptr);
    ~TGxReportPreviewPanel() override;

    // Borrowed; it must outlive the panel or be taken away first.
    TGxCustomGridPrinter *GridPrinter() const { return FGridPrinter; }
    void SetGridPrinter(TGxCustomGridPrinter *AValue);
    TGxPrintReport *Report() const { return FReport; }
    // Page count and index from the report, then layout and repaint.
    void Refresh();
    bool ShowMarginLine() const { return FShowMarginLine; }
    void SetShowMarginLine(bool AValue);

    // X and Y relative to the current page's top-left; remembers the line.
    TGxPreivewHitTest HitTestPage(int AX, int AY);
    TGxPreivewHitTest HitTest() const { return FHitTest; }
    // A TGxMarginSide for margin lines, the page column or row otherwise.
    int HitTestLine() const { return FHitTestLine; }
    bool Draging() const { return FDraging; }
    // In page pixels along the line's axis.
    int DragPos() const { return FDragPos; }
    int OrgDragPos() const { return FOrgDragPos; }
    bool IsDragHorzLine() const;
    // Ends a line drag without applying it.
    void CancelMode();

    // Fired when the current page may have changed.
    std::function<void()> OnChange;

protected:
    void PageChanged() override;
    int GetPageHeight() const override;
    int GetPageWidth() const override;
    const QImage &GetPageImage(int APageIndex) override;
    void PaintPages(QPainter &APainter, const QRect &AClipRect) override;
    Qt::CursorShape IdleCursor(QPoint APos) override;

    void wheelEvent(QWheelEvent *AEvent) override;
    void mousePressEvent(QMouseEvent *AEvent) override;
    void mouseMoveEvent(QMouseEvent *AEvent) override;
    void mouseReleaseEvent(QMouseEvent *AEvent) override;
    void focusOutEvent(QFocusEvent *AEvent) override;

private:
    bool HasCurrentPage() const;
    // Makes the page under APos current, where there is one.
    void MakeCurrentAt(const QPoint &APos);
    TGxPreivewHitTest HitTestEdges(int APos, const TGxPageSizeList &ASizes, int AStart, int AEnd,
                                   TGxPreivewHitTest AKind);
    TGxPreivewHitTest SetHit(TGxPreivewHitTest AKind, int ALine, int APos);
    int LimitDragPos(int APos) const;
    void DrawDragLine(QPainter &APainter, int APos) const;
    void BeginLineDrag(QPoint APagePos);
    void ApplyDrag();
    void RebuildKeepingPage();

    TGxPrintReport *FReport = nullptr;
    TGxPrnPrinter *FPrinter = nullptr;
    TGxPreivewHitTest FHitTest = htNone;
    int FHitTestLine = 0;
    bool FDraging = false;
    int FDragPos = 0;
    int FDragLineOffs = 0;
    bool FIsDragHorzLine = false;
    int FOrgDragPos = 0;
    // The other edge of a dragged column or row; -1 for margin lines.
    int FGuidePos = -1;
    QImage FPageBitmap;
    std::unique_ptr<TGxPrnPrinter> FInnerPrinter;
    TGxCustomGridPrinter *FGridPrinter = nullptr;
    bool FShowMarginLine = false;
};

class TVornGridPreviewPanel : public TGxReportPreviewPanel
{
public:
    using TGxReportPreviewPanel::TGxReportPreviewPanel;
};

class TGxPreviewPanel : public TVornGridPreviewPanel
{
public:
    using TVornGridPreviewPanel::TVornGridPreviewPanel;
};
