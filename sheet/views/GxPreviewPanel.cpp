// The generic scroller of page cells.
#include "GxPreviewPanel.h"

#include "Exception.h"
#include "GxCanvasLines_p.h"
#include "GxSheetDialogHooks.h"
#include "Screen.h"

#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtGui/QRegion>
#include <QtWidgets/QApplication>
#include <QtWidgets/QScrollBar>

#include <cmath>

TGxBasePreviewPanel::TGxBasePreviewPanel(QWidget *AParent) : QAbstractScrollArea(AParent)
{
    resize(300, 200);
    setFocusPolicy(Qt::StrongFocus);
    setFrameShape(QFrame::Box);
    // PaintPages covers the whole clip rectangle itself, so Qt need not erase the background
    // first, which would flicker.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    // Makes moves arrive with no button held, which the idle cursor depends on.
    viewport()->setMouseTracking(true);
    horizontalScrollBar()->setSingleStep(5);
    verticalScrollBar()->setSingleStep(5);
    ShowCursor(Qt::OpenHandCursor);
    // Gives the cell sizes and column count usable values before anything divides by them. During
    // construction the page size is this class's own, not that of a derived class.
    CalcLayout();
}

TGxBasePreviewPanel::~TGxBasePreviewPanel() = default;

int TGxBasePreviewPanel::ClientWidth() const
{
    return viewport()->width();
}

int TGxBasePreviewPanel::ClientHeight() const
{
    return viewport()->height();
}

// The factor is in inches: at 96 pixels per inch the height is 1122 pixels and the width 794.
int TGxBasePreviewPanel::GetPageHeight() const
{
    return int(std::lround(plat::PixelsPerInch() * 11.69));
}

int TGxBasePreviewPanel::GetPageWidth() const
{
    return int(std::lround(plat::PixelsPerInch() * 8.27));
}

// A derived class has to supply the images. When painting gets here, Guarded catches the exception
// and shows its message.
const QImage &TGxBasePreviewPanel::GetPageImage(int)
{
    throw EPlainError(QStringLiteral("need override GetPageImage function"));
}

void TGxBasePreviewPanel::SetMinHorzMargin(int AValue)
{
    if (AValue == FMinHorzMargin)
        return;
    FMinHorzMargin = AValue;
    CalcLayout();
    viewport()->update();
}

void TGxBasePreviewPanel::SetPageCount(int AValue)
{
    if (AValue == FPageCount)
        return;
    FPageCount = AValue;
    CalcLayout();
    // Must follow CalcLayout, since the ranges come from the total height and width computed
    // there.
    UpdateScrollBars();
    viewport()->update();
}

void TGxBasePreviewPanel::SetBorderStyle(TBorderStyle AValue)
{
    FBorderStyle = AValue;
    setFrameShape(AValue == bsSingle ? QFrame::Box : QFrame::NoFrame);
}

void TGxBasePreviewPanel::SetColor(TColor AValue)
{
    FColor = AValue;
    viewport()->update();
}

// As many columns of pages as fit with the minimum margin, at least one;
// the room left is shared out as margins.
void TGxBasePreviewPanel::CalcLayout()
{
    const int pageWidth = GetPageWidth();
    // n columns need n pages and n + 1 margins. A client width of 1700, a margin of 20 and pages
    // of 794 give 1680 / 814 = 2 columns, and the margins grow to 112 / 3 = 37.
    FColCount = (ClientWidth() - FMinHorzMargin) / (pageWidth + FMinHorzMargin);
    if (FColCount <= 0) {
        FColCount = 1;
        // A page too wide for the panel keeps the minimum margin, and the total width then calls
        // for horizontal scrolling.
        FHorzMargin = FMinHorzMargin;
    } else {
        FHorzMargin = (ClientWidth() - pageWidth * FColCount) / (FColCount + 1);
    }
    // Rounds up, so 5 pages in 2 columns take 3 rows.
    FRowCount = (FPageCount + FColCount - 1) / FColCount;
    // A cell is never empty, so that positions always fall into one.
    FCellWidth = std::max(1, pageWidth + FHorzMargin);
    FCellHeight = std::max(1, GetPageHeight() + FVertMargin + FTitleHeight + FTitleMargin);
    // Each cell brings one margin; the extra one closes the far edge.
    FMaxHeight = FCellHeight * FRowCount + FVertMargin;
    FMaxWidth = FCellWidth * FColCount + FHorzMargin;
    // The grid of cells starts half a margin in, and a page lies another half inside its cell.
    // Painting and hit testing both rely on this split.
    FHalfHorzMargin = FHorzMargin / 2;
    FHalfVertMargin = FVertMargin / 2;
}

// Gives the page's corner in viewport coordinates. Twice the half margin is used instead of the
// margin so that an odd one rounds as it does in painting: 37 gives 18 + 18 = 36.
QPoint TGxBasePreviewPanel::PageOrigin(int AIndex) const
{
    const int col = AIndex % FColCount, row = AIndex / FColCount;
    return QPoint(col * FCellWidth + 2 * FHalfHorzMargin, row * FCellHeight + 2 * FHalfVertMargin) - FTopLeftPos;
}

bool TGxBasePreviewPanel::PageAtPos(int AX, int AY, QPoint &AOrigin, int &AIndex) const
{
    AIndex = -1;
    const QPoint point = QPoint(AX, AY) + FTopLeftPos;
    // A point to the right of the last cell is held in the last column; otherwise the index would
    // run on into the next row. The test against the page rectangle then rejects it.
    const int col = std::min((point.x() - FHalfHorzMargin) / FCellWidth, FColCount - 1);
    const int row = (point.y() - FHalfVertMargin) / FCellHeight;
    const int index = row * FColCount + col;
    // Integer division rounds towards zero, so a point just outside the first cell would otherwise
    // count as inside it.
    if (point.x() < FHalfHorzMargin || point.y() < FHalfVertMargin || index >= FPageCount)
        return false;
    const QPoint origin = PageOrigin(index);
    // A cell also holds margins and title space; a hit there is no hit on the page. AOrigin is
    // then left unchanged and AIndex stays -1.
    if (AX < origin.x() || AX >= origin.x() + GetPageWidth() || AY < origin.y() ||
        AY >= origin.y() + GetPageHeight())
        return false;
    AOrigin = origin;
    AIndex = index;
    return true;
}

// ---- painting

void TGxBasePreviewPanel::paintEvent(QPaintEvent *AEvent)
{
    QPainter painter(viewport());
    Guarded([&] { PaintPages(painter, AEvent->rect()); });
}

// Every cell meeting the clip rectangle is drawn (a page with its frame) or
// filled; the strips above the first row and left of the first column are
// filled too. Filling never paints over a page drawn before.
void TGxBasePreviewPanel::PaintPages(QPainter &APainter, const QRect &AClipRect)
{
    // The part of the clip rectangle not yet covered by a page; drawing a page takes its area
    // away.
    QRegion free(AClipRect);
    const QRect clip = AClipRect.translated(FTopLeftPos);
    // A clip that starts in the strip before the first cell gives a negative value here and begins
    // with cell 0.
    const int firstCol = std::max(0, (clip.left() - FHalfHorzMargin) / FCellWidth);
    const int lastCol = std::max(0, (clip.right() - FHalfHorzMargin) / FCellWidth);
    const int firstRow = std::max(0, (clip.top() - FHalfVertMargin) / FCellHeight);
    const int lastRow = std::max(0, (clip.bottom() - FHalfVertMargin) / FCellHeight);
    for (int row = firstRow; row <= lastRow; ++row)
        for (int col = firstCol; col <= lastCol; ++col) {
            const QPoint cell =
                QPoint(col * FCellWidth + FHalfHorzMargin, row * FCellHeight + FHalfVertMargin) - FTopLeftPos;
            const int index = row * FColCount + col;
            // Cells past the last column or after the last page are plain background.
            if (col < FColCount && index < FPageCount)
                DrawPageCell(APainter, free, index, cell);
            else
                FillFree(APainter, free, QRect(cell, QSize(FCellWidth, FCellHeight)));
        }
    const QPoint firstCell = QPoint(FHalfHorzMargin, FHalfVertMargin) - FTopLeftPos;
    // QRect corners are inclusive, hence the - 1. Once the strip is scrolled out of view the
    // rectangle is empty and nothing is filled.
    FillFree(APainter, free, QRect(AClipRect.topLeft(), QPoint(AClipRect.right(), firstCell.y() - 1)));
    FillFree(APainter, free, QRect(AClipRect.topLeft(), QPoint(firstCell.x() - 1, AClipRect.bottom())));
}

// The page image, the cell around it in the panel colour, a one-pixel
// black frame and a three-pixel shadow to the right and below.
void TGxBasePreviewPanel::DrawPageCell(QPainter &APainter, QRegion &AFree, int APageIndex, QPoint ACellTopLeft)
{
    const QPoint page = ACellTopLeft + QPoint(FHalfHorzMargin, FHalfVertMargin);
    const QRect pageRect(page, QSize(GetPageWidth(), GetPageHeight()));
    APainter.drawImage(page, GetPageImage(APageIndex));
    // The page is taken out before its cell is filled, so the fill colours just the margins around
    // the image.
    AFree -= pageRect;
    FillFree(APainter, AFree, QRect(ACellTopLeft, QSize(FCellWidth, FCellHeight)));
    // The frame lies one pixel outside the page and hides nothing of the image.
    const QRect frame = pageRect.adjusted(-1, -1, 1, 1);
    GxCanvasLines::Rectangle(APainter, Qt::black, std::nullopt, frame.left(), frame.top(), frame.right() + 1,
                             frame.bottom() + 1);
    APainter.fillRect(QRect(frame.right() + 1, frame.top() + 3, 3, frame.height()), Qt::black);
    APainter.fillRect(QRect(frame.left() + 3, frame.bottom() + 1, frame.width(), 3), Qt::black);
    // One pixel of frame plus three of shadow may reach into a neighbouring cell when margins are
    // small; removing them keeps that cell's fill off them.
    AFree -= pageRect.adjusted(-1, -1, 4, 4);
}

void TGxBasePreviewPanel::FillFree(QPainter &APainter, const QRegion &AFree, const QRect &ARect)
{
    if (ARect.isEmpty())
        return;
    // save and restore confine the clip to this fill; the next page must be drawn without it.
    APainter.save();
    APainter.setClipRegion(AFree & ARect);
    APainter.fillRect(ARect, plat::ToQColor(FColor));
    APainter.restore();
}

// ---- scrolling

void TGxBasePreviewPanel::SetTopLeftPos(QPoint APos)
{
    APos = QPoint(std::max(0, APos.x()), std::max(0, APos.y()));
    if (APos == FTopLeftPos)
        return;
    FTopLeftPos = APos;
    // The bars are set before UpdatePageIndex, so they already agree with the position when the
    // page change is reported.
    UpdateScrollBars();
    viewport()->update();
    UpdatePageIndex();
}

// Range 0 .. MaxWidth (MaxHeight) with a page of the client size, as the
// system's scroll bars take them.
void TGxBasePreviewPanel::UpdateScrollBars()
{
    // setValue leads to scrollContentsBy. Without the flag the horizontal bar would report its new
    // value together with the vertical bar's old one and undo part of the move.
    FUpdatingScrollBars = true;
    const auto update = [](QScrollBar &ABar, int AMax, int APage, int APos) {
        // A total of 2000 with a page of 600 gives the range 0 to 1401.
        ABar.setRange(0, std::max(0, AMax - APage + 1));
        ABar.setPageStep(APage);
        ABar.setValue(APos);
    };
    update(*horizontalScrollBar(), FMaxWidth, ClientWidth(), LeftPos());
    update(*verticalScrollBar(), FMaxHeight, ClientHeight(), TopPos());
    FUpdatingScrollBars = false;
}

void TGxBasePreviewPanel::scrollContentsBy(int, int)
{
    if (!FUpdatingScrollBars)
        SetTopLeftPos(QPoint(horizontalScrollBar()->value(), verticalScrollBar()->value()));
}

void TGxBasePreviewPanel::resizeEvent(QResizeEvent *AEvent)
{
    QAbstractScrollArea::resizeEvent(AEvent);
    // A new width may change the number of columns and with it every page's place, so the layout
    // comes before the scroll ranges.
    CalcLayout();
    UpdateScrollBars();
    viewport()->update();
}

void TGxBasePreviewPanel::SetPageIndex(int AValue)
{
    if (AValue == FPageIndex)
        return;
    // Callers may step past either end: page up on the first page asks for -1 and gets 0.
    FPageIndex = std::clamp(AValue, 0, std::max(0, FPageCount - 1));
    // The division gives the row: index 5 in 2 columns is row 2. The top of that cell meets the
    // top of the view, leaving half a margin above the page.
    SetTopPos(FPageIndex / FColCount * FCellHeight + FHalfVertMargin);
    viewport()->update();
}

void TGxBasePreviewPanel::MakeCurrent(int AIndex)
{
    FPageIndex = AIndex;
    PageChanged();
}

// The page of the first visible cell, or of the next row when less than
// half the client height of its page shows.
void TGxBasePreviewPanel::UpdatePageIndex()
{
    int row = (TopPos() - FHalfVertMargin) / FCellHeight;
    const int col = (LeftPos() - FHalfHorzMargin) / FCellWidth;
    // Scrolled beyond the pages, the view keeps the current index.
    if (col >= FColCount || row * FColCount + col >= FPageCount)
        return;
    const int pageTop = row * FCellHeight + 2 * FHalfVertMargin;
    // With a page of 1122, a client height of 900 and the view 800 below the page's top, 322
    // pixels remain; that is under 450, so the next row counts.
    const int visible = GetPageHeight() - std::max(0, TopPos() - pageTop);
    if (visible < ClientHeight() / 2.0)
        ++row;
    row = std::min(row, FRowCount - 1);
    // The last row may be partly filled, so the index is held at the last page.
    MakeCurrent(std::min(row * FColCount + col, FPageCount - 1));
}

void TGxBasePreviewPanel::keyPressEvent(QKeyEvent *AEvent)
{
    // The arrow keys move ten pixels for each line of the system's wheel setting, so 3 lines make
    // 30.
    const int lines = QApplication::wheelScrollLines() * 10;
    Guarded([&] {
        switch (AEvent->key()) {
        case Qt::Key_PageUp:
            SetPageIndex(FPageIndex - 1);
            break;
        case Qt::Key_PageDown:
            SetPageIndex(FPageIndex + 1);
            break;
        case Qt::Key_End:
            SetPageIndex(FPageCount - 1);
            break;
        case Qt::Key_Home:
            SetPageIndex(0);
            break;
        case Qt::Key_Up:
            SetTopPos(TopPos() - lines);
            break;
        case Qt::Key_Down:
            SetTopPos(TopPos() + lines);
            break;
        // The base class gets the other keys, left and right among them.
        default:
            QAbstractScrollArea::keyPressEvent(AEvent);
        }
    });
}

// ---- grab scrolling

void TGxBasePreviewPanel::BeginScrollDrag(QPoint APos)
{
    FScrollDrag = true;
    FScrollDragPos = APos;
    ShowCursor(Qt::ClosedHandCursor);
}

void TGxBasePreviewPanel::ScrollDragTo(QPoint APos)
{
    if (!FScrollDrag)
        return;
    // The pages follow the hand: moving the mouse down by 10 lowers the top position by 10, which
    // SetTopLeftPos stops at 0.
    SetTopLeftPos(FTopLeftPos - (APos - FScrollDragPos));
    // Each move is measured from the one before, not from where the button went down.
    FScrollDragPos = APos;
}

void TGxBasePreviewPanel::EndScrollDrag()
{
    FScrollDrag = false;
}

void TGxBasePreviewPanel::ShowCursor(Qt::CursorShape AShape)
{
    viewport()->setCursor(AShape);
}

// The position is not used here; it lets a derived class choose the cursor by what lies under the
// mouse.
Qt::CursorShape TGxBasePreviewPanel::IdleCursor(QPoint)
{
    return Qt::OpenHandCursor;
}

void TGxBasePreviewPanel::mousePressEvent(QMouseEvent *AEvent)
{
    setFocus();
    BeginScrollDrag(AEvent->position().toPoint());
}

void TGxBasePreviewPanel::mouseMoveEvent(QMouseEvent *AEvent)
{
    Guarded([&] {
        const QPoint pos = AEvent->position().toPoint();
        if (AEvent->buttons() & Qt::LeftButton)
            ShowCursor(Qt::ClosedHandCursor);
        else
            ShowCursor(IdleCursor(pos));
        // Does nothing unless a press began a drag, so plain mouse moves change just the cursor.
        ScrollDragTo(pos);
    });
}

void TGxBasePreviewPanel::mouseReleaseEvent(QMouseEvent *AEvent)
{
    EndScrollDrag();
    ShowCursor(IdleCursor(AEvent->position().toPoint()));
}

// The event handlers run their work through here, because an exception must not pass through Qt's
// event loop.
void TGxBasePreviewPanel::Guarded(const std::function<void()> &AAction)
{
    try {
        AAction();
    } catch (const Exception &AError) {
        ShowSheetMessage(AError.Message());
    }
}
