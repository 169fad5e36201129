// The preview panel of a grid printer's report: its pages, hit tests and
// line drags.
#include "GxPreviewPanel.h"

#include "GxCanvasLines_p.h"
#include "GxCustomGridPrinter.h"
#include "GxPrintPage.h"
#include "GxPrintReport.h"
#include "GxPrnPrinter.h"
#include "Screen.h"

#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtGui/QWheelEvent>
#include <QtWidgets/QApplication>

namespace {

// Most page pixels a press may lie from a line and still take it; the header and footer lines use
// 2 on their upper side.
constexpr int HitTolerance = 3;

// Both ends count: 47 to 50 takes in four positions.
bool Within(int AValue, int AFrom, int ATo)
{
    return AFrom <= AValue && AValue <= ATo;
}

} // namespace

TGxReportPreviewPanel::TGxReportPreviewPanel(QWidget *AParent)
    : TGxBasePreviewPanel(AParent), FInnerPrinter(std::make_unique<TGxPrnPrinter>())
{
    // The panel's own printer stands in until a grid printer is set, so Refresh and GetPageImage
    // can use FPrinter unchecked.
    FPrinter = FInnerPrinter.get();
}

TGxReportPreviewPanel::~TGxReportPreviewPanel() = default;

// The report and printer are borrowed, so AValue has to stay alive until another one or null is
// set. Nothing is recounted or repainted here; that takes a Refresh.
void TGxReportPreviewPanel::SetGridPrinter(TGxCustomGridPrinter *AValue)
{
    FGridPrinter = AValue;
    FReport = AValue ? &AValue->Report() : nullptr;
    FPrinter = AValue ? &AValue->Printer() : FInnerPrinter.get();
}

void TGxReportPreviewPanel::Refresh()
{
    if (FReport) {
        SetPageCount(FReport->PageCount());
        // Needs the new count set first: index 4 in a report that now has 3 pages becomes 2.
        SetPageIndex(std::min(PageIndex(), PageCount() - 1));
        // Taken anew because a rebuild may have changed the number of pages the header and footer
        // texts show.
        FPrinter->InitMacroValues();
    } else {
        SetPageCount(0);
        SetPageIndex(0);
    }
    // OnChange runs on each Refresh, even with the same index, and before the layout and scroll
    // bars are brought up to date.
    PageChanged();
    CalcLayout();
    UpdateScrollBars();
    viewport()->update();
}

// Also turns line dragging on and off, since HitTestPage finds no line while the margin lines are
// hidden.
void TGxReportPreviewPanel::SetShowMarginLine(bool AValue)
{
    if (AValue == FShowMarginLine)
        return;
    FShowMarginLine = AValue;
    viewport()->update();
}

void TGxReportPreviewPanel::PageChanged()
{
    if (OnChange)
        OnChange();
}

int TGxReportPreviewPanel::GetPageHeight() const
{
    return FReport ? FReport->PageLayout().PageHeight() : TGxBasePreviewPanel::GetPageHeight();
}

int TGxReportPreviewPanel::GetPageWidth() const
{
    return FReport ? FReport->PageLayout().PageWidth() : TGxBasePreviewPanel::GetPageWidth();
}

// At the report's current resolution: that sets the preview's scale.
const QImage &TGxReportPreviewPanel::GetPageImage(int APageIndex)
{
    // One bitmap serves all pages, so the reference returned shows APageIndex only until the next
    // call.
    const QSize size(GetPageWidth(), GetPageHeight());
    if (FPageBitmap.size() != size)
        FPageBitmap = QImage(size, QImage::Format_RGB32);
    // The bitmap still holds the page drawn before, or undefined pixels when newly made.
    FPageBitmap.fill(plat::SysColor(plat::COLOR_WINDOW));
    QPainter painter(&FPageBitmap);
    const TZrPrintFlags flags =
        FShowMarginLine ? TZrPrintFlags{pfMarginLine, pfColSizeLine} : TZrPrintFlags{};
    FPrinter->Draw(painter, APageIndex, flags, true);
    return FPageBitmap;
}

// Has to hold before GetPage(PageIndex()) is called; false without a report and for a report with
// no pages.
bool TGxReportPreviewPanel::HasCurrentPage() const
{
    return FReport && PageIndex() >= 0 && PageIndex() < FReport->PageCount();
}

// ---- hit tests

TGxPreivewHitTest TGxReportPreviewPanel::SetHit(TGxPreivewHitTest AKind, int ALine, int APos)
{
    // Kept for the drag that may follow. ALine is a column or row index or a TGxMarginSide, told
    // apart only by AKind; APos is the line's own page position, not the mouse's.
    FHitTest = AKind;
    FHitTestLine = ALine;
    FOrgDragPos = APos;
    return AKind;
}

// The first rule that matches gives the line: the left margin, a column
// edge, then the right margin (which a line across may still replace),
// the top and bottom margins, the header line and row edges, and last the
// footer line.
TGxPreivewHitTest TGxReportPreviewPanel::HitTestPage(int AX, int AY)
{
    // Drops the hit of an earlier call, so each way out below leaves the fields in step with the
    // answer.
    SetHit(htNone, 0, 0);
    if (!FShowMarginLine || !HasCurrentPage() || !Within(AX, 0, GetPageWidth()) || !Within(AY, 0, GetPageHeight()))
        return htNone;
    const TGxPageLayout &layout = FReport->PageLayout();
    const TGxPrintPage &page = FReport->GetPage(PageIndex());
    const plat::TRect client = layout.ClientRect();
    if (Within(AX, client.Left - HitTolerance, client.Left))
        return SetHit(htMarginLine, msLeft, client.Left);
    const int gridX = client.Left + page.GridOffsetX(), gridY = client.Top + page.GridOffsetY();
    // Tested before the right margin, so where a column edge lies on that margin the column is
    // what moves.
    if (AX > gridX && HitTestEdges(AX, page.Widths(), gridX, client.Right, htColLine) != htNone)
        return FHitTest;
    if (Within(AX, client.Right - HitTolerance, client.Right + HitTolerance))
        SetHit(htMarginLine, msRight, client.Right);
    const int top = layout.TopMargin(), bottom = GetPageHeight() - layout.BottomMargin();
    // The strip below the top line counts only with a header margin of 4 or more. In a narrower
    // one this return would keep the header line, tested further down, from being reached.
    if (Within(AY, top - HitTolerance, top) || (top < AY && AY <= top + HitTolerance && layout.HeaderMargin() >= 4))
        return SetHit(htMarginLine, msTop, top);
    if (Within(AY, bottom, bottom + HitTolerance) ||
        (bottom - HitTolerance <= AY && AY < bottom && layout.FooterMargin() >= 4))
        return SetHit(htMarginLine, msBottom, bottom);
    if (Within(AY, client.Top - 2, client.Top))
        SetHit(htMarginLine, msHeader, client.Top);
    // A miss here leaves an earlier hit standing, so the answer is read from FHitTest and not from
    // this call.
    if (AY >= gridY)
        HitTestEdges(AY, page.Heights(), gridY, client.Bottom, htRowLine);
    // Only when nothing else was hit: at the corner with the right margin, the right margin wins.
    if (FHitTest == htNone && Within(AY, client.Bottom - 2, client.Bottom + HitTolerance))
        SetHit(htMarginLine, msFooter, client.Bottom);
    return FHitTest;
}

// Within three pixels before a column's (row's) far edge, or after the
// from edge of one after the first; edges are walked from AStart while
// they lie before AEnd.
TGxPreivewHitTest TGxReportPreviewPanel::HitTestEdges(int APos, const TGxPageSizeList &ASizes, int AStart, int AEnd,
                                                      TGxPreivewHitTest AKind)
{
    int from = AStart;
    for (int i = 0; i < ASizes.Count() && from < AEnd; ++i) {
        const int edge = from + ASizes.GetSize(i);
        if (edge - HitTolerance <= APos && APos < edge)
            return SetHit(AKind, i, edge);
        if (i > 0 && Within(APos, from, from + HitTolerance))
            return SetHit(AKind, i - 1, from);
        from = edge;
    }
    return htNone;
}

bool TGxReportPreviewPanel::IsDragHorzLine() const
{
    // FHitTestLine is a margin side only under htMarginLine, so the kind is checked before the
    // cast.
    return FHitTest == htRowLine || (FHitTest == htMarginLine && TGxPageLayout::IsHorz(TGxMarginSide(FHitTestLine)));
}

Qt::CursorShape TGxReportPreviewPanel::IdleCursor(QPoint APos)
{
    QPoint origin;
    int index = -1;
    if (!PageAtPos(APos.x(), APos.y(), origin, index))
        return Qt::OpenHandCursor;
    // HitTestPage reads the sizes of the current page, so the page under the mouse has to become
    // current first.
    MakeCurrent(index);
    if (HitTestPage(APos.x() - origin.x(), APos.y() - origin.y()) == htNone)
        return Qt::OpenHandCursor;
    return IsDragHorzLine() ? Qt::SplitVCursor : Qt::SplitHCursor;
}

// ---- line drags

void TGxReportPreviewPanel::MakeCurrentAt(const QPoint &APos)
{
    QPoint origin;
    int index = -1;
    // Between pages the current page stays as it was.
    if (PageAtPos(APos.x(), APos.y(), origin, index))
        MakeCurrent(index);
}

void TGxReportPreviewPanel::mousePressEvent(QMouseEvent *AEvent)
{
    setFocus();
    Guarded([&] {
        const QPoint pos = AEvent->position().toPoint();
        MakeCurrentAt(pos);
        if (!HasCurrentPage())
            return;
        // Read after MakeCurrentAt, which may have changed the page the origin belongs to.
        const QPoint pagePos = pos - GetPageOrigin();
        if (HitTestPage(pagePos.x(), pagePos.y()) == htNone)
            BeginScrollDrag(pos);
        else
            BeginLineDrag(pagePos);
    });
}

// The line moves with the mouse at the distance it was pressed from it; a
// column or row also shows its other edge.
void TGxReportPreviewPanel::BeginLineDrag(QPoint APagePos)
{
    // Fixed for the whole drag: mouse moves take their axis from it and DrawDragLine its
    // direction.
    FIsDragHorzLine = IsDragHorzLine();
    // Pressed at 148 on an edge at 150 the offset is -2, so a move to 158 puts the line at 160.
    FDragLineOffs = (FIsDragHorzLine ? APagePos.y() : APagePos.x()) - FOrgDragPos;
    FDragPos = FOrgDragPos;
    const TGxPrintPage &page = FReport->GetPage(PageIndex());
    // The near edge: a column of width 50 ending at 150 gets its guide at 100. Margin lines have
    // none, and PaintPages skips -1.
    FGuidePos = FHitTest == htColLine   ? FOrgDragPos - page.Widths().GetSize(FHitTestLine)
                : FHitTest == htRowLine ? FOrgDragPos - page.Heights().GetSize(FHitTestLine)
                                        : -1;
    FDraging = true;
    viewport()->update();
}

// Margin lines are stopped on their outer side only; moving inward is not limited here. Column and
// row edges stop at the client area's edge, not at their own near edge, so ApplyDrag still has to
// keep sizes from going negative.
int TGxReportPreviewPanel::LimitDragPos(int APos) const
{
    const TGxPageLayout &layout = FReport->PageLayout();
    const plat::TRect client = layout.ClientRect();
    if (FHitTest == htColLine)
        return std::max(APos, client.Left);
    if (FHitTest == htRowLine)
        return std::max(APos, client.Top);
    switch (TGxMarginSide(FHitTestLine)) {
    case msLeft:
    case msTop:
        return std::max(APos, 1);
    case msRight:
        return std::min(APos, GetPageWidth());
    case msBottom:
        return std::min(APos, GetPageHeight());
    case msHeader:
        return std::max(APos, layout.TopMargin());
    case msFooter:
        return std::min(APos, GetPageHeight() - layout.BottomMargin());
    }
    return APos;
}

void TGxReportPreviewPanel::mouseMoveEvent(QMouseEvent *AEvent)
{
    // Without a line drag the base class handles the move, as it does the release.
    if (!FDraging) {
        TGxBasePreviewPanel::mouseMoveEvent(AEvent);
        return;
    }
    Guarded([&] {
        const QPoint pos = AEvent->position().toPoint();
        MakeCurrentAt(pos);
        const QPoint pagePos = pos - GetPageOrigin();
        FDragPos = LimitDragPos((FIsDragHorzLine ? pagePos.y() : pagePos.x()) - FDragLineOffs);
        viewport()->update();
        ScrollDragTo(pos);
    });
}

void TGxReportPreviewPanel::mouseReleaseEvent(QMouseEvent *AEvent)
{
    if (!FDraging) {
        TGxBasePreviewPanel::mouseReleaseEvent(AEvent);
        return;
    }
    // Ends the drag before the rebuild repaints, so the line is no longer drawn. The hit and both
    // drag positions are left alone, because ApplyDrag still needs them.
    CancelMode();
    Guarded([this] {
        if (HasCurrentPage())
            ApplyDrag();
    });
}

// Drops the drag without applying it; only a mouse release goes on to ApplyDrag. Does nothing when
// no line is being dragged.
void TGxReportPreviewPanel::CancelMode()
{
    if (!FDraging)
        return;
    FDraging = false;
    FGuidePos = -1;
    viewport()->update();
}

void TGxReportPreviewPanel::focusOutEvent(QFocusEvent *AEvent)
{
    // Losing the focus in the middle of a drag leaves the report unchanged.
    CancelMode();
    TGxBasePreviewPanel::focusOutEvent(AEvent);
}

// Margins move by the drag, kept at 1 pixel (header and footer bands at
// 0); a column or row keeps a size of 0 at least.
void TGxReportPreviewPanel::ApplyDrag()
{
    const int delta = FDragPos - FOrgDragPos;
    TGxPrintPage &page = FReport->GetPage(PageIndex());
    if (FHitTest == htColLine) {
        // A column of 50 whose edge is dragged from 150 to 60 has delta -90 and ends at 0, not
        // -40.
        page.Widths().SetSize(FHitTestLine, std::max(0, page.Widths().GetSize(FHitTestLine) + delta));
    } else if (FHitTest == htRowLine) {
        page.Heights().SetSize(FHitTestLine, std::max(0, page.Heights().GetSize(FHitTestLine) + delta));
    } else {
        TGxPageLayout &layout = FReport->PageLayout();
        const auto side = TGxMarginSide(FHitTestLine);
        const bool band = side == msHeader || side == msFooter;
        // These margins grow as their line moves right or down, the others shrink: a right margin
        // of 60 whose line goes from 740 to 720 has delta -20 and becomes 80.
        const bool grows = side == msLeft || side == msTop || side == msHeader;
        layout.SetMargin(side, std::max(band ? 0 : 1, layout.Margin(side) + (grows ? delta : -delta)));
    }
    RebuildKeepingPage();
}

// The page being looked at stays where it was on the screen.
void TGxReportPreviewPanel::RebuildKeepingPage()
{
    // Has to be read before the rebuild, which may move the page.
    const QPoint screen = GetPageOrigin();
    const int index = PageIndex();
    FReport->ReBuildPages();
    CalcLayout();
    // With the page at 100 before and 130 after, and the view scrolled to 200, the new scroll
    // position is 230, which brings the page back to 100.
    SetTopLeftPos(PageOrigin(index) + TopLeftPos() - screen);
    Refresh();
}

void TGxReportPreviewPanel::wheelEvent(QWheelEvent *AEvent)
{
    // A purely sideways wheel turn gives 0 here and is ignored.
    const int delta = AEvent->angleDelta().y();
    if (delta == 0)
        return;
    // With 3 wheel lines set, each event moves the view by 30, whatever the size of its delta.
    const int step = QApplication::wheelScrollLines() * 10;
    SetTopPos(TopPos() + (delta < 0 ? step : -step));
}

// ---- painting

void TGxReportPreviewPanel::PaintPages(QPainter &APainter, const QRect &AClipRect)
{
    // The pages go first, so that the drag lines lie on top of them.
    TGxBasePreviewPanel::PaintPages(APainter, AClipRect);
    if (!FDraging || !HasCurrentPage())
        return;
    DrawDragLine(APainter, FDragPos);
    if (FGuidePos >= 0)
        DrawDragLine(APainter, FGuidePos);
}

// Across the whole page, in the button shadow colour, every second pixel.
void TGxReportPreviewPanel::DrawDragLine(QPainter &APainter, int APos) const
{
    const QPoint origin = GetPageOrigin();
    const QColor color = plat::SysColor(plat::COLOR_BTNSHADOW);
    if (FIsDragHorzLine)
        GxCanvasLines::DottedLine(APainter, color, origin + QPoint(0, APos), origin + QPoint(GetPageWidth(), APos));
    else
        GxCanvasLines::DottedLine(APainter, color, origin + QPoint(APos, 0), origin + QPoint(APos, GetPageHeight()));
}
