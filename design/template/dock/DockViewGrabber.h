#pragma once
// The small always-on-top tab that the space layout designer puts on the
// upper edge of the activated docked window, which has no caption bar of
// its own: it shows the window's caption and a grip, highlights under the
// mouse, and starts a docking drag of the window when pressed (hiding itself
// one tick of its 10 ms timer later). A floating window gets none, and the
// designer may veto showing it. The window followed is borrowed and
// forgotten when it goes. Main thread only.

#include "OrviUpdateController.h"

#include <QtCore/QPointer>
#include <QtGui/QColor>
#include <QtWidgets/QWidget>

#include <functional>

class QLabel;
class QTimer;

class TDockViewGrabber : public QWidget
{
public:
    // The designer may set AVisibleValue to false.
    using TOrviVisibleEvent = std::function<void(bool &AVisibleValue)>;

    static constexpr int DragThreshold = 5;

    explicit TDockViewGrabber(QWidget *AOwner = nullptr);
    ~TDockViewGrabber() override;

    QWidget *View() const { return FView; }
    // True only while UpdateGrabberView places the grabber.
    bool IsShowing() const { return FUpdateCtrl.IsUpdating(); }
    QLabel *lblTitle() const { return FTitle; }
    QTimer &tmrHide() const { return *FHideTimer; }
    // The panel's gradient, from top to bottom.
    QColor GradientStart() const { return FGradientStart; }
    QColor GradientStop() const { return FGradientStop; }

    // Follows AView, captioned ACaption (the view's caption when empty);
    // hidden for none, for a floating view and when the designer vetoes.
    void UpdateGrabberView(QWidget *AView, const QString &ACaption);
    // Just above the view's client area, when shown with a view.
    void UpdatePosition();
    // The hide timer's tick: stops it and hides the grabber.
    void HideTimerTick();

    TOrviVisibleEvent OnVisibleEvent;

protected:
    void enterEvent(QEnterEvent *AEvent) override;
    void leaveEvent(QEvent *AEvent) override;
    void mousePressEvent(QMouseEvent *AEvent) override;
    void paintEvent(QPaintEvent *AEvent) override;

private:
    void SetGradient(const QColor &AStart, const QColor &AStop);

    QPointer<QWidget> FView;
    TOrviUpdateController FUpdateCtrl;
    QLabel *FTitle;
    QTimer *FHideTimer;
    QColor FGradientStart;
    QColor FGradientStop;
};
