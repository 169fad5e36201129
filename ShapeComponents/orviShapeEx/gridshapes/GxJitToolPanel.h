#pragma once
// The panel that a grid shape's tool lays over the shape while it is moved
// or sized: a frameless, semi-transparent (180 of 255) picture of the shape
// inside the grid's window, holding the mouse. A press picks the zone it
// acts on: within 5 pixels of an edge or corner the moves drag that edge or
// corner, elsewhere they move the whole panel; the release closes the panel
// (after the event that released it), which frees it. Its place is kept in
// the window's pixels; the moves' points come from each event's screen
// position. Main thread only.

#include "GxShapeZones_p.h"
#include "Rect.h"
#include "VclKeys.h"

#include <QtGui/QImage>
#include <QtWidgets/QWidget>

#include <functional>
#include <optional>

namespace GxShapeBases {

// The window system's codes of the panel's zones.
inline constexpr int HTCLIENT = 1, HTLEFT = 10, HTRIGHT = 11, HTTOP = 12, HTTOPLEFT = 13, HTTOPRIGHT = 14,
                     HTBOTTOM = 15, HTBOTTOMLEFT = 16, HTBOTTOMRIGHT = 17;

class TGxJitToolPanel : public QWidget
{
    Q_OBJECT

public:
    // In AOwner's window, over everything in it; freed with AOwner at the
    // latest.
    explicit TGxJitToolPanel(QWidget &AOwner);
    ~TGxJitToolPanel() override;

    // Drawn stretched over the whole panel.
    QImage &ShapeImage() { return FShapeImage; }
    // The panel's top-left corner at a screen point.
    void Place(const QPoint &AScreen, int AWidth, int AHeight);
    // The zone of a point in the panel's pixels.
    int ZoneAt(int X, int Y) const;
    // The zone of the last press.
    int HitTest() const;
    // A press at (X, Y) in the panel's pixels: the moves act on its zone,
    // the panel takes the mouse and the screen cursor shows the gesture.
    void MouseDown(Qt::MouseButton AButton, plat::TShiftState AShift, int X, int Y);

    // Called as the panel closes.
    std::function<void(TGxJitToolPanel &ASender)> OnClose;

protected:
    void mousePressEvent(QMouseEvent *AEvent) override;
    void mouseMoveEvent(QMouseEvent *AEvent) override;
    void mouseReleaseEvent(QMouseEvent *AEvent) override;
    void paintEvent(QPaintEvent *AEvent) override;
    void closeEvent(QCloseEvent *AEvent) override;

private:
    void Follow(const QPoint &AScreen);
    void SetRect(const plat::TRect &ARect);

    QImage FShapeImage;
    plat::TRect FRect;
    int FDeltaX = 0;
    int FDeltaY = 0;
    std::optional<Qt::CursorShape> FSavedCursor;
    TGxBand FZoneX = gbMiddle;
    TGxBand FZoneY = gbMiddle;
};

} // namespace GxShapeBases
