/*
 * Turns a control, grid cell or screen rectangle into a popup position and shows the popup there.
 * The Popup methods work in screen coordinates and take the work area of the screen under the
 * anchor's top-left corner. They ask TOrviPopupPlacement for a point, and ShowAt moves, shows and
 * raises the window. Hiding runs through DoAutoHide, reached from the window's own deactivation
 * and from TOrviDropDownAppEvents, which watches the whole application for as long as the view
 * lives. TOrviControlPopup is separate: it places a child control in grid coordinates.
 */
#include "OrviDropDownBaseView.h"

#include "GxCell.h"
#include "GxCustomGrid.h"

#include <QtGui/QGuiApplication>
#include <QtGui/QKeyEvent>
#include <QtGui/QScreen>
#include <QtWidgets/QApplication>

#include <algorithm>
#include <functional>

namespace OrviDropPlace {

// The edge is exclusive: x 100 and width 50 give 150, where QRect::right() would give 149. The
// comparisons in this namespace rely on that, so a popup ending exactly at the edge still fits.
int RightOf(const QRect &ARect)
{
    return ARect.x() + ARect.width();
}

int BottomOf(const QRect &ARect)
{
    return ARect.y() + ARect.height();
}

// Only the left and top edges are enforced. A popup larger than the work area runs over the right
// or bottom, so its top-left corner stays in view.
QPoint ClampTopLeft(const QPoint &APos, const QRect &AWork)
{
    return {std::max(APos.x(), AWork.x()), std::max(APos.y(), AWork.y())};
}

// The left edge at AX, moved left to end at the right edge, or right onto
// the left edge.
int FitLeft(int AX, int AWidth, const QRect &AWork)
{
    // In a work area from 0 to 1920, a popup 200 wide at 1800 moves to 1720. One 2000 wide gets
    // -80 here, which the callers' final ClampTopLeft brings back to 0.
    if (AX + AWidth > RightOf(AWork))
        return RightOf(AWork) - AWidth;
    return std::max(AX, AWork.x());
}

// Above the control, below it when the top would leave the work area.
QPoint LeftTop(const QRect &ACtrl, const QSize &APopup, const QRect &AWork)
{
    const QPoint preferred(ACtrl.x(), ACtrl.y() - APopup.height());
    const int fallbackY = BottomOf(ACtrl);
    if (preferred.y() < AWork.y() && preferred.x() < AWork.x())
        return {AWork.x(), fallbackY};
    const int top = preferred.y() < AWork.y() ? fallbackY : preferred.y();
    return {FitLeft(preferred.x(), APopup.width(), AWork), top};
}

// The top at AY, kept inside [top, bottom − height] of the work area.
int FitTop(int AY, int AHeight, const QRect &AWork)
{
    if (AY + AHeight > BottomOf(AWork))
        return BottomOf(AWork) - AHeight;
    return std::max(AY, AWork.y());
}

// Beside the control, tops level.
QPoint RightTop(const QRect &ACtrl, const QSize &APopup, const QRect &AWork)
{
    const QPoint at(RightOf(ACtrl), ACtrl.y());
    const bool fitsRight = at.x() + APopup.width() <= RightOf(AWork);
    // Asks whether the popup fits under the control, not beside it, because this is used only once
    // the right side has no room. A control at (1850, 100) sized 60 by 24 with a popup of 200 by
    // 300 in 1920 by 1080 would end at 2110, so the popup goes to x 1720 and y 124, just under the
    // control.
    const bool fitsBelow = at.y() + APopup.height() + ACtrl.height() <= BottomOf(AWork);
    if (fitsRight)
        return {at.x(), FitTop(at.y(), APopup.height(), AWork)};
    if (fitsBelow)
        return {RightOf(AWork) - APopup.width(), at.y() + ACtrl.height()};
    // No room beside or below: the popup ends where the control's top begins.
    return {RightOf(AWork) - APopup.width(), at.y() - APopup.height()};
}

// Beside the control, bottoms level.
QPoint RightBottom(const QRect &ACtrl, const QSize &APopup, const QRect &AWork)
{
    const QPoint at(RightOf(ACtrl), BottomOf(ACtrl) - APopup.height());
    if (at.x() + APopup.width() <= RightOf(AWork))
        return {at.x(), FitTop(at.y(), APopup.height(), AWork)};
    const int right = RightOf(AWork) - APopup.width();
    if (at.y() < AWork.y())
        return {right, BottomOf(ACtrl)};
    // The y held here levels the bottoms, so taking off the control's height as well puts the
    // popup wholly above. A control at y 500, 24 high, with a popup 300 high gives 224, then 200,
    // and the popup ends at 500.
    return {right, at.y() - ACtrl.height()};
}

} // namespace OrviDropPlace

QPoint TOrviPopupPlacement::AtAlign(const QRect &ACtrl, const QSize &APopup, const QRect &AWork,
                                    TOrviHornAlign AHornAlign, TOrviVertAlign AVertAlign)
{
    QPoint result;
    if (AHornAlign == TOrviHornAlign::lhaLeft && AVertAlign == TOrviVertAlign::lvaBottom)
        result = BelowRect(ACtrl, APopup, AWork);
    else if (AHornAlign == TOrviHornAlign::lhaLeft)
        result = OrviDropPlace::LeftTop(ACtrl, APopup, AWork);
    else if (AVertAlign == TOrviVertAlign::lvaTop)
        result = OrviDropPlace::RightTop(ACtrl, APopup, AWork);
    else
        result = OrviDropPlace::RightBottom(ACtrl, APopup, AWork);
    // The helpers can return a point left of or above the work area for a large popup, so the
    // result is clamped here for every alignment.
    return OrviDropPlace::ClampTopLeft(result, AWork);
}

QPoint TOrviPopupPlacement::AtPoint(const QPoint &APreferred, const QPoint &AFallback, const QSize &APopup,
                                    const QRect &AWork)
{
    // Only the bottom edge selects the fallback y. The x comes from the preferred point in either
    // case; the fallback's x is not read.
    const bool crossesBottom = APreferred.y() + APopup.height() > OrviDropPlace::BottomOf(AWork);
    if (APreferred.x() < AWork.x() && crossesBottom)
        return OrviDropPlace::ClampTopLeft({AWork.x(), AFallback.y()}, AWork);
    const int top = crossesBottom ? AFallback.y() : APreferred.y();
    return OrviDropPlace::ClampTopLeft({OrviDropPlace::FitLeft(APreferred.x(), APopup.width(), AWork), top}, AWork);
}

QPoint TOrviPopupPlacement::BelowRect(const QRect &ARect, const QSize &APopup, const QRect &AWork)
{
    // With a rectangle at y 900, 24 high, and a popup 200 high in a work area ending at 1080, 924
    // + 200 crosses the bottom, so the popup opens at 700 and ends at 900.
    const QPoint below(ARect.x(), OrviDropPlace::BottomOf(ARect));
    return AtPoint(below, {ARect.x(), ARect.y() - APopup.height()}, APopup, AWork);
}

QRect TOrviPopupPlacement::WorkAreaAt(const QPoint &APoint)
{
    const QScreen *screen = QGuiApplication::screenAt(APoint);
    // A point can lie on no screen, for instance when the control is partly dragged off the
    // desktop. With no screen at all the result is an empty rectangle.
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

// The application's events for one popup: keys reaching any object, and
// the application losing activation.
class TOrviDropDownAppEvents : public QObject
{
public:
    // Keeps a reference to the view and a callback into it, so this object must not outlive the
    // view.
    explicit TOrviDropDownAppEvents(TOrviDropDownBaseView &AView,
                                    std::function<void(QObject &, QEvent &, bool &)> AOnMessage)
        : FOnMessage(std::move(AOnMessage))
    {
        qApp->installEventFilter(this);
        // Passing this as the context ends the connection together with this object.
        connect(qApp, &QGuiApplication::applicationStateChanged, this, [&AView](Qt::ApplicationState AState) {
            if (AState != Qt::ApplicationActive)
                AView.DoAutoHide();
        });
    }

protected:
    // Sees events before their target does. Returning true stops delivery, so a key the callback
    // marks as handled never reaches the focused widget.
    bool eventFilter(QObject *AWatched, QEvent *AEvent) override
    {
        bool handled = false;
        FOnMessage(*AWatched, *AEvent, handled);
        return handled;
    }

private:
    std::function<void(QObject &, QEvent &, bool &)> FOnMessage;
};

TOrviDropDownBaseView::TOrviDropDownBaseView(QWidget *AOwner) : TApiView(AOwner)
{
    // The window type is a value spread over several bits, so the old type is cleared before
    // Qt::Tool is put in.
    setWindowFlags((windowFlags() & ~Qt::WindowType_Mask) | Qt::Tool);
    MakeBorderless();
    // The lambda calls DoAppMessage virtually, so an override in a subclass receives the events
    // once construction is over.
    FAppEvents = std::make_unique<TOrviDropDownAppEvents>(
        *this, [this](QObject &ATarget, QEvent &AEvent, bool &AHandled) { DoAppMessage(ATarget, AEvent, AHandled); });
}

// Leaves the window flags as they are and FAppEvents null; the subclass sets its own flags.
TOrviDropDownBaseView::TOrviDropDownBaseView(QWidget *AOwner, TConstruction) : TApiView(AOwner)
{
}

TOrviDropDownBaseView::~TOrviDropDownBaseView()
{
    // Removes the application filter and the state connection while the rest of the view still
    // stands, so no event can call into a half-destroyed popup.
    FAppEvents.reset();
}

void TOrviDropDownBaseView::PopupAt(QWidget &AShowCtrl, TOrviHornAlign AHornAlign, TOrviVertAlign AVertAlign)
{
    // Held as a QPointer: if the control is deleted later it reads as null, and ShowAndPlace then
    // skips the placement.
    FShowFromCtrl = &AShowCtrl;
    FHornAlign = AHornAlign;
    HVertAlign = AVertAlign;
    ShowAndPlace();
}

void TOrviDropDownBaseView::PopupDef(QWidget &AShowCtrl)
{
    PopupAt(AShowCtrl, TOrviHornAlign::lhaLeft, TOrviVertAlign::lvaBottom);
}

void TOrviDropDownBaseView::PopupAtCell(const TGxCell &ACell)
{
    const QRect cell = ACell.GetViewRect();
    // The cell's rectangle is relative to the grid's viewport, so it is mapped from there and not
    // from the grid widget.
    const QRect onScreen(ACell.Grid().viewport()->mapToGlobal(cell.topLeft()), cell.size());
    FValidateRect = TOrviPopupPlacement::WorkAreaAt(onScreen.topLeft());
    ShowAt(TOrviPopupPlacement::BelowRect(onScreen, frameGeometry().size(), FValidateRect));
}

void TOrviDropDownBaseView::PopupAtLeftBottom(const QRect &AScreenRect)
{
    FValidateRect = TOrviPopupPlacement::WorkAreaAt(AScreenRect.topLeft());
    ShowAt(TOrviPopupPlacement::BelowRect(AScreenRect, frameGeometry().size(), FValidateRect));
}

void TOrviDropDownBaseView::ShowAt(const QPoint &AScreenPos)
{
    move(AScreenPos);
    Show();
    raise();
}

void TOrviDropDownBaseView::ShowAndPlace()
{
    // Showing comes before measuring, because frameGeometry() is read below and the size may still
    // change on showing. ShowAt then moves the visible window.
    Show();
    if (!FShowFromCtrl) {
        raise();
        return;
    }
    const QRect ctrl(FShowFromCtrl->mapToGlobal(QPoint(0, 0)), FShowFromCtrl->size());
    FValidateRect = TOrviPopupPlacement::WorkAreaAt(ctrl.topLeft());
    ShowAt(TOrviPopupPlacement::AtAlign(ctrl, frameGeometry().size(), FValidateRect, FHornAlign, HVertAlign));
}

void TOrviDropDownBaseView::DoAutoHide()
{
    if (FAutoHide)
        hide();
}

void TOrviDropDownBaseView::DoAppMessage(QObject &ATarget, QEvent &AEvent, bool &AHandled)
{
    // A hidden popup stays alive and keeps its filter, so without the visibility test it would
    // swallow Escape for the whole application.
    if (AHandled || isModal() || !isVisible())
        return;
    // Keys reach the window first and then its focus widget: the widget's
    // copy is the one that counts, so each press is seen once.
    if (AEvent.type() != QEvent::KeyPress || !ATarget.isWidgetType())
        return;
    // The cast holds because the type was tested above. Escape is consumed even when AutoHide is
    // off and the popup stays open.
    if (static_cast<QKeyEvent &>(AEvent).key() == Qt::Key_Escape) {
        AHandled = true;
        DoAutoHide();
    }
}

void TOrviDropDownBaseView::MakeBorderless()
{
    if (windowFlags().testFlag(Qt::FramelessWindowHint))
        return;
    // Read before the flags change, since dropping the frame can alter the client size. Changing
    // window flags also hides a visible widget, hence the show() at the end.
    const int clientHeight = GetClientHeight();
    const bool wasVisible = isVisible();
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    SetClientHeight(clientHeight);
    if (wasVisible)
        show();
}

bool TOrviDropDownBaseView::event(QEvent *AEvent)
{
    // The base class handles the event first, and its result is returned whether or not the popup
    // hides.
    const bool result = TApiView::event(AEvent);
    if (AEvent->type() == QEvent::WindowDeactivate && isVisible())
        DoAutoHide();
    return result;
}

QPoint TOrviControlPopup::Place(const QRect &ACell, const QSize &AControl, const QSize &AGrid)
{
    // A grid of 400 by 300 and a control of 100 by 50 give the limits 280 and 230. A cell ending
    // at 260 gets the control beside it at x 260. A cell ending at 310 gets it above, at x 280, or
    // at the cell's own x when the cell's y is past 230.
    const int limitX = AGrid.width() - (AControl.width() + 20);
    const int limitY = AGrid.height() - AControl.height() - 20;
    const QPoint beside(ACell.x() + ACell.width(), ACell.y());
    if (beside.x() <= limitX)
        return beside;
    return {ACell.y() > limitY ? ACell.x() : limitX, ACell.y() - AControl.height()};
}

void TOrviControlPopup::PopupAtCell(QWidget &AControl, const TGxCell &ACell)
{
    AControl.move(Place(ACell.GetViewRect(), AControl.size(), ACell.Grid().size()));
    AControl.show();
    AControl.raise();
}
