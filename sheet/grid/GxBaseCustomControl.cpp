/*
 * Draws a border and a coloured margin around a scroll area's viewport. The setters act only on a
 * real change and then go through UpdateFrame, which reserves the space as viewport margins and
 * asks for a repaint; PaintFrame later fills that space. The border thickness appears in both
 * methods and must stay equal in them, or the frame would not meet the viewport.
 */
#include "GxBaseCustomControl.h"

#include "Screen.h"

#include <QtCore/QEvent>
#include <QtGui/QPainter>
#include <QtGui/QRegion>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/qdrawutil.h>

TGxBaseCustomControl::TGxBaseCustomControl(QWidget *AParent) : QAbstractScrollArea(AParent)
{
    // The frame Qt would draw is switched off, since PaintFrame draws its own.
    setFrameStyle(QFrame::NoFrame);
    // During construction this virtual call runs this class's UpdateFrame, even when a derived
    // class overrides it.
    UpdateFrame();
}

void TGxBaseCustomControl::UpdateFrame()
{
    // With a BorderWidth of 3, a single border gives a total margin of 5 with Ctl3D and 4 without;
    // bsNone leaves 3.
    const int border = FBorderStyle == bsSingle ? (FCtl3D ? 2 : 1) : 0;
    const int margin = FBorderWidth + border;
    setViewportMargins(margin, margin, margin, margin);
    update();
}

void TGxBaseCustomControl::SetBorderWidth(std::int32_t AValue)
{
    if (AValue == FBorderWidth)
        return;
    FBorderWidth = AValue;
    UpdateFrame();
}

void TGxBaseCustomControl::SetCtl3D(bool AValue)
{
    if (AValue == FCtl3D)
        return;
    FCtl3D = AValue;
    UpdateFrame();
}

void TGxBaseCustomControl::SetBorderColor(TColor AValue)
{
    if (AValue == FBorderColor)
        return;
    FBorderColor = AValue;
    UpdateFrame();
}

void TGxBaseCustomControl::SetBorderStyle(TBorderStyle AValue)
{
    if (AValue == FBorderStyle)
        return;
    FBorderStyle = AValue;
    UpdateFrame();
}

void TGxBaseCustomControl::SetBorderMarginColor(TColor AValue)
{
    if (AValue == FBorderMarginColor)
        return;
    FBorderMarginColor = AValue;
    UpdateFrame();
}

bool TGxBaseCustomControl::event(QEvent *AEvent)
{
    // The base class handles the event first, so the frame is painted over whatever it drew.
    const bool handled = QAbstractScrollArea::event(AEvent);
    if (AEvent->type() == QEvent::Paint)
        PaintFrame();
    return handled;
}

// Everything outside the viewport and the visible bars is frame: the
// border first, then the margin in its own colour.
void TGxBaseCustomControl::PaintFrame()
{
    QRegion frame(rect());
    frame -= viewport()->geometry();
    for (const QScrollBar *bar : {horizontalScrollBar(), verticalScrollBar()}) {
        // The bars sit in container widgets inside the scroll area, so their position must be
        // mapped to this control before it is cut out.
        if (bar->isVisible())
            frame -= QRect(bar->mapTo(this, QPoint(0, 0)), bar->size());
    }
    QPainter painter(this);
    painter.setClipRegion(frame);
    QRect inner = rect();
    if (FBorderStyle == bsSingle && FCtl3D) {
        qDrawWinPanel(&painter, inner, palette(), true);
        // Shrinking the rectangle past the border keeps the margin fill below from covering it.
        inner.adjust(2, 2, -2, -2);
    } else if (FBorderStyle == bsSingle) {
        painter.setPen(plat::ToQColor(FBorderColor));
        // A one-pixel pen draws the right and bottom lines one pixel beyond the rectangle's size,
        // hence the -1.
        painter.drawRect(inner.adjusted(0, 0, -1, -1));
        inner.adjust(1, 1, -1, -1);
    }
    // The fill covers the whole inner rectangle, and the clip region keeps it off the viewport and
    // the visible bars.
    painter.fillRect(inner, plat::ToQColor(FBorderMarginColor));
}
