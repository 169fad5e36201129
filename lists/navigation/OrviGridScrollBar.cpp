/*
 * Draws slim scroll bars over a grid and turns mouse input on them into scroll messages. Data runs
 * in a circle: the grid reports its range to ScrollInfoChanged, SetScrollInfo stores it and Layout
 * turns it into thumb pixels, while a drag or a paging step goes through MoveThumbTo to
 * ScrollGrid, which sends the grid a position. A range length of 0 marks a bar with nothing to
 * scroll, and such a bar stays hidden. TOrviGridScrollBar connects the pair to the grid and places
 * them again when the grid's size or a bar's visibility changes.
 */
#include "OrviGridScrollBar.h"

#include "GxCustomGrid.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QTimer>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>

#include <algorithm>
#include <cmath>

namespace {

constexpr std::uint32_t ScrollBarSifPos = 4;
constexpr int ScrollBarPageInterval = 300;
constexpr int ScrollBarMinThumb = 10;

// Halves to even, as the class library rounded.
int ScrollBarRound(double AValue)
{
    // In the default rounding mode 2.5 gives 2 and 3.5 gives 4.
    return int(std::nearbyint(AValue));
}

} // namespace

THVScrollBar::THVScrollBar(THVScrollBarType AType) : FType(AType), FTimer(new QTimer(this))
{
    FTimer->setInterval(ScrollBarPageInterval);
    // Single shot, because PageTick decides after each step whether another one follows.
    FTimer->setSingleShot(true);
    connect(FTimer, &QTimer::timeout, this, [this] { PageTick(); });
    setAttribute(Qt::WA_NoSystemBackground);
    hide();
}

THVScrollBar::~THVScrollBar() = default;

void THVScrollBar::Attach(TGxCustomGrid &AGrid)
{
    FGrid = &AGrid;
    setParent(&AGrid);
    setEnabled(AGrid.isEnabled());
}

void THVScrollBar::SetScrollInfo(const TScrollInfo &AInfo)
{
    FMin = AInfo.nMin;
    // Range and position are kept relative to the minimum; ScrollGrid adds FMin back.
    FLen = AInfo.nMax - AInfo.nMin;
    FPageSize = int(AInfo.nPage);
    // A page without SIF_POS leaves the position as it was.
    if (AInfo.fMask & ScrollBarSifPos)
        FPos = AInfo.nPos - AInfo.nMin;
    // Besides hiding the bar, this keeps a zero range out of the divisions in Layout.
    if (FPageSize >= FLen)
        FLen = 0;
    Layout();
}

void THVScrollBar::Layout()
{
    if (FLen == 0) {
        hide();
        return;
    }
    FSize = FType == THVScrollBarType::Vert ? height() : width();
    // A range of 100 with page 20 and position 40 on a bar of 200 pixels gives a thumb 40 long,
    // from 80 to 120.
    const int length = std::max(ScrollBarRound(double(FPageSize) / FLen * FSize), ScrollBarMinThumb);
    FThumbTop = ScrollBarRound(double(FPos) / FLen * FSize);
    FThumbBottom = FThumbTop + length;
    // The minimum length can push the thumb past the end: range 10000, page 10 and position 9990
    // on 200 pixels give 200 to 210, which is moved back to 190 to 200.
    if (FThumbBottom > FSize) {
        FThumbBottom = FSize;
        FThumbTop = FSize - length;
    }
    show();
    update();
}

void THVScrollBar::SetThumbNormalColor(plat::TColor AValue)
{
    if (std::exchange(FNormal, AValue) != AValue && isVisible())
        update();
}

void THVScrollBar::SetThumbClickColor(plat::TColor AValue)
{
    if (std::exchange(FClick, AValue) != AValue && isVisible())
        update();
}

void THVScrollBar::paintEvent(QPaintEvent *)
{
    if (FLen == 0)
        return;
    const QColor colour = plat::ToQColor(FDown ? FClick : FNormal);
    QPainter painter(this);
    painter.setPen(colour);
    painter.setBrush(colour);
    const QRect thumb = FType == THVScrollBarType::Vert
                            ? QRect(0, FThumbTop, width(), ThumbLength())
                            : QRect(FThumbTop, 0, ThumbLength(), height());
    // The outline reaches one pixel further right and down than the rectangle, so the rectangle is
    // made smaller by one to stay within the thumb.
    painter.drawRoundedRect(thumb.adjusted(0, 0, -1, -1), 1, 1);
}

void THVScrollBar::resizeEvent(QResizeEvent *)
{
    if (FLen != 0)
        Layout();
}

int THVScrollBar::Along(const QMouseEvent &AEvent) const
{
    const QPoint at = AEvent.position().toPoint();
    return FType == THVScrollBarType::Vert ? at.y() : at.x();
}

void THVScrollBar::mousePressEvent(QMouseEvent *AEvent)
{
    if (AEvent->button() != Qt::LeftButton)
        return;
    FDown = true;
    FMousePos = Along(*AEvent);
    // Each press starts paging again with the smallest step.
    FStep = 1;
    // The thumb's top belongs to it and its bottom does not: for a thumb from 80 to 120, a press
    // at 79 pages up, 80 to 119 drag, and 120 pages down.
    if (FMousePos < FThumbTop)
        FScrollPos = plat::SB_PAGEUP;
    else if (FMousePos < FThumbBottom)
        FScrollPos = plat::SB_THUMBTRACK;
    else
        FScrollPos = plat::SB_PAGEDOWN;
    if (FScrollPos != plat::SB_THUMBTRACK)
        FTimer->start();
    update();
}

void THVScrollBar::mouseMoveEvent(QMouseEvent *AEvent)
{
    if (!FDown)
        return;
    // Stored while paging too, so PageTick follows a pointer that moves with the button held.
    FMousePos = Along(*AEvent);
    // The thumb's middle goes to the pointer: with a thumb 40 long and the pointer at 150, the top
    // goes to 130.
    if (FScrollPos == plat::SB_THUMBTRACK)
        MoveThumbTo(FMousePos - ThumbLength() / 2);
}

// The paging timer goes on after the release, until the thumb reaches the pointer.
void THVScrollBar::mouseReleaseEvent(QMouseEvent *)
{
    FDown = false;
    update();
}

bool THVScrollBar::MoveThumbTo(int APos)
{
    if (FSize == 0)
        return false;
    APos = std::max(APos, 0);
    if (APos == FThumbTop)
        return false;
    const int length = ThumbLength();
    // Arriving at 0 reports false as well, which ends the paging at the start of the bar.
    bool unclamped = APos != 0;
    if (APos == 0) {
        FThumbTop = 0;
    } else if (FThumbBottom + APos - FThumbTop > FSize) {
        // Already at the end, so the grid gets no message. Otherwise the thumb stops there: on 200
        // pixels a thumb 40 long asked to go to 170 lands at 160 and false is returned.
        if (FThumbBottom == FSize)
            return false;
        FThumbTop = FSize - length;
        unclamped = false;
    } else {
        FThumbTop = APos;
    }
    FThumbBottom = FThumbTop + length;
    // The thumb's fields must be complete by now, since the grid may answer inside this call with
    // new scroll information that lays the thumb out afresh.
    ScrollGrid();
    update();
    return unclamped;
}

void THVScrollBar::ScrollGrid()
{
    if (!FGrid)
        return;
    // The reverse of Layout's mapping: top 80 on 200 pixels with a range of 100 gives 40, plus the
    // minimum. MoveThumbTo has ruled out a size of 0 before the division.
    const int position = std::min(ScrollBarRound(double(FThumbTop) / FSize * FLen), FLen) + FMin;
    // The low word holds the request and the high word the position, as these scroll messages
    // expect.
    plat::TMessage message{FType == THVScrollBarType::Vert ? plat::WM_VSCROLL : plat::WM_HSCROLL,
                           plat::SB_THUMBPOSITION | (plat::WPARAM(position & 0xFFFF) << 16), 0, 0};
    FGrid->Dispatch(message);
}

// One paging step: the thumb's centre moves towards the pointer, never past it.
void THVScrollBar::PageTick()
{
    FTimer->stop();
    if (!FGrid)
        return;
    const int half = ThumbLength() / 2;
    const int centre = FThumbTop + half;
    if (centre == FMousePos)
        return;
    // With the centre at 100 and the pointer at 110 the steps are 1, 2, 4 and then 3 rather than
    // 8, if the grid leaves the thumb where it was put.
    const int step = std::min(FStep, std::abs(FMousePos - centre));
    FStep *= 2;
    const int top = FThumbTop + (FMousePos > centre ? step : -step);
    if (top < 0) {
        MoveThumbTo(0);
        return;
    }
    // Goes on only after a full move; a thumb stopped at either end starts no further tick.
    if (MoveThumbTo(top))
        FTimer->start();
}

TOrviGridScrollBar::TOrviGridScrollBar(TGxCustomGrid &AGrid)
    : FControl(&AGrid), FHorz(new THVScrollBar(THVScrollBarType::Horz)),
      FVert(new THVScrollBar(THVScrollBarType::Vert))
{
    FVert->Attach(AGrid);
    FHorz->Attach(AGrid);
    AGrid.installEventFilter(this);
    FVert->installEventFilter(this);
    FHorz->installEventFilter(this);
    // Registered before the resize sent below, or the scroll information that follows from it
    // would not reach the bars.
    AGrid.RegisterEventSink(SinkRef(), true);
    Realign();
    // The grid recomputes its bars on a resize of its client area.
    QResizeEvent resize(AGrid.viewport()->size(), AGrid.viewport()->size());
    QCoreApplication::sendEvent(AGrid.viewport(), &resize);
}

TOrviGridScrollBar::~TOrviGridScrollBar()
{
    if (FControl)
        FControl->RegisterEventSink(SinkRef(), false);
}

// The grid holds the sink by a reference that owns nothing.
std::shared_ptr<IGxGridEventSink> TOrviGridScrollBar::SinkRef()
{
    // The empty deleter keeps the grid from freeing this object, so dropping the reference has no
    // effect on its life. Registering and unregistering pass the same address, though each call
    // builds a new shared pointer.
    return std::shared_ptr<IGxGridEventSink>(static_cast<IGxGridEventSink *>(this), [](IGxGridEventSink *) {});
}

void TOrviGridScrollBar::SetThumbNormalColor(plat::TColor AValue)
{
    FVert->SetThumbNormalColor(AValue);
    FHorz->SetThumbNormalColor(AValue);
}

void TOrviGridScrollBar::SetThumbClickColor(plat::TColor AValue)
{
    FVert->SetThumbClickColor(AValue);
    FHorz->SetThumbClickColor(AValue);
}

void TOrviGridScrollBar::ScrollInfoChanged(TGxCustomGrid *, std::int32_t ABar, std::int32_t,
                                           const TScrollInfo &AScrollInfo)
{
    (ABar == 1 ? FVert : FHorz)->SetScrollInfo(AScrollInfo);
}

bool TOrviGridScrollBar::eventFilter(QObject *AWatched, QEvent *AEvent)
{
    const QEvent::Type type = AEvent->type();
    // A bar's own showing and hiding matter because the vertical bar's height depends on whether
    // the horizontal one is there.
    const bool placing = AWatched == FControl ? type == QEvent::Resize
                                              : type == QEvent::ShowToParent || type == QEvent::HideToParent;
    if (placing)
        Realign();
    return false;
}

// Over the grid's client area: the bottom bar first, the right one in what is left.
void TOrviGridScrollBar::Realign()
{
    if (!FControl)
        return;
    const QRect client = FControl->viewport()->geometry();
    // Asks whether the bar would show along with the grid, so the answer also holds while the grid
    // itself is still hidden.
    const int below = FHorz->isVisibleTo(FControl) ? THVScrollBar::BarSize + THVScrollBar::BarMargin : 0;
    // For a client area of 300 by 200 at the origin the bar starts at y 190 and leaves 3 pixels
    // below it. The vertical bar then starts at x 290 and is 190 high, or 200 without the
    // horizontal bar.
    FHorz->setGeometry(client.left(), client.bottom() + 1 - THVScrollBar::BarMargin - THVScrollBar::BarSize,
                       client.width(), THVScrollBar::BarSize);
    FVert->setGeometry(client.right() + 1 - THVScrollBar::BarMargin - THVScrollBar::BarSize, client.top(),
                       THVScrollBar::BarSize, client.height() - below);
    // The bars are siblings of the viewport and have to be above it to be seen.
    FHorz->raise();
    FVert->raise();
}
