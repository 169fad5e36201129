/*
 * Carries a drag from press to release. MouseDown fixes the zone and the pointer's distance from
 * the edges it drags; each move then goes to Follow, which works out a new rectangle from these
 * and applies it through SetRect. The release queues the close, closeEvent calls OnClose, and the
 * destructor puts the cursor back.
 */
#include "GxJitToolPanel.h"

#include "ScreenCursor.h"

#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>

namespace GxShapeBases {

namespace {

// [horizontal band][vertical band]
constexpr int CZones[3][3] = {{HTTOPLEFT, HTLEFT, HTBOTTOMLEFT}, {HTTOP, HTCLIENT, HTBOTTOM},
                              {HTTOPRIGHT, HTRIGHT, HTBOTTOMRIGHT}};

// The corner columns take the 5th pixel from the top or bottom as theirs,
// the middle column does not.
std::pair<TGxBand, TGxBand> BandsAt(int X, int Y, int AWidth, int AHeight)
{
    // The horizontal band comes first because it decides how the vertical one treats its edge.
    const TGxBand x = GxBandOf(X, AWidth, TGxBandEdge::Exclusive);
    const TGxBand y = GxBandOf(Y, AHeight, x == gbMiddle ? TGxBandEdge::Exclusive : TGxBandEdge::Inclusive);
    return {x, y};
}

} // namespace

TGxJitToolPanel::TGxJitToolPanel(QWidget &AOwner) : QWidget(AOwner.window())
{
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_ShowWithoutActivating);
    // The parent is the owner's window, which can outlive the owner, so the owner's end has to
    // free the panel here. With the panel as context, the connection goes when the panel is freed
    // first.
    connect(&AOwner, &QObject::destroyed, this, [this] { delete this; });
}

TGxJitToolPanel::~TGxJitToolPanel()
{
    // Covers a panel that is freed in the middle of a drag, before any release.
    if (mouseGrabber() == this)
        releaseMouse();
    plat::SetScreenCursor(FSavedCursor);
}

void TGxJitToolPanel::Place(const QPoint &AScreen, int AWidth, int AHeight)
{
    const QPoint at = parentWidget()->mapFromGlobal(AScreen);
    SetRect({at.x(), at.y(), at.x() + AWidth, at.y() + AHeight});
}

void TGxJitToolPanel::SetRect(const plat::TRect &ARect)
{
    // The next move starts from FRect and not from the widget's geometry, so the edges that are
    // not dragged keep their exact place.
    FRect = ARect;
    setGeometry(ARect.Left, ARect.Top, ARect.Right - ARect.Left, ARect.Bottom - ARect.Top);
    update();
}

int TGxJitToolPanel::ZoneAt(int X, int Y) const
{
    const auto [x, y] = BandsAt(X, Y, width(), height());
    return CZones[x][y];
}

int TGxJitToolPanel::HitTest() const
{
    // Uses the zone stored at the press, so the answer stays the same while the drag changes the
    // panel's size; ZoneAt works from the current size.
    return CZones[FZoneX][FZoneY];
}

// A far edge keeps its distance from the pointer as a negative delta.
void TGxJitToolPanel::MouseDown(Qt::MouseButton, plat::TShiftState, int X, int Y)
{
    // Must be read before the gesture's own cursor is set below.
    FSavedCursor = plat::ScreenCursor();
    std::tie(FZoneX, FZoneY) = BandsAt(X, Y, width(), height());
    // In a panel 100 wide, a press at 97 gives -3; when the pointer is later at 247 in the window,
    // the right edge goes to 250.
    FDeltaX = FZoneX == gbFar ? X - width() : X;
    FDeltaY = FZoneY == gbFar ? Y - height() : Y;
    grabMouse();
    plat::SetScreenCursor(HitTest() == HTCLIENT ? Qt::SizeAllCursor : Qt::CrossCursor);
}

void TGxJitToolPanel::Follow(const QPoint &AScreen)
{
    // The panel moves under the pointer, so the point is taken in the window's pixels, which stay
    // put.
    const QPoint at = parentWidget()->mapFromGlobal(AScreen);
    const int x = at.x() - FDeltaX, y = at.y() - FDeltaY;
    plat::TRect rect = FRect;
    if (HitTest() == HTCLIENT) {
        rect = {x, y, x + FRect.Right - FRect.Left, y + FRect.Bottom - FRect.Top};
    } else {
        // An axis in the middle band is left alone: a drag of the right edge changes only
        // rect.Right.
        if (FZoneX == gbNear)
            rect.Left = x;
        else if (FZoneX == gbFar)
            rect.Right = x;
        if (FZoneY == gbNear)
            rect.Top = y;
        else if (FZoneY == gbFar)
            rect.Bottom = y;
    }
    SetRect(rect);
}

void TGxJitToolPanel::mousePressEvent(QMouseEvent *AEvent)
{
    const QPoint at = AEvent->position().toPoint();
    MouseDown(AEvent->button(), plat::ShiftState(AEvent->modifiers(), AEvent->buttons()), at.x(), at.y());
}

void TGxJitToolPanel::mouseMoveEvent(QMouseEvent *AEvent)
{
    Follow(AEvent->globalPosition().toPoint());
}

void TGxJitToolPanel::mouseReleaseEvent(QMouseEvent *)
{

    releaseMouse();
    // Queued, so that OnClose and the shape's new bounds come after this handler has returned.
    QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
}

void TGxJitToolPanel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setOpacity(180.0 / 255.0);
    painter.drawImage(rect(), FShapeImage);
}

void TGxJitToolPanel::closeEvent(QCloseEvent *AEvent)
{
    QWidget::closeEvent(AEvent);
    // The panel still has its place and size here, as Qt defers the deletion on close, so the
    // listener can read both.
    if (OnClose)
        OnClose(*this);
}

} // namespace GxShapeBases
