/*
 * Lends a control to a temporary window and returns it when that window closes. Open builds the
 * popup, which takes the control over at its own size, then places, shows and activates it.
 * Deactivation, hiding, focus in another window and the loss of the old parent all lead to close,
 * whose closeEvent runs GiveBack before the popup deletes itself.
 */
#include "OrviPopupView.h"

#include <QtGui/QCloseEvent>
#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>
#include <QtWidgets/QApplication>

namespace {

// The screen of the position, else the primary one.
QRect ScreenRectAt(const QPoint &APoint)
{
    const QScreen *screen = QGuiApplication::screenAt(APoint);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry() : QRect();
}

} // namespace

TOrviPopupView::TOrviPopupView(QWidget &AControl, QWidget *AOwner, TCloseEvent AOnClose)
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint), FHostedControl(&AControl),
      FOldParent(AControl.parentWidget()), FOwnerControl(AOwner), FOnClose(std::move(AOnClose))
{
    setAttribute(Qt::WA_DeleteOnClose);
    AControl.setParent(this);
    AControl.move(0, 0);
    AControl.show();
    resize(AControl.size());
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *ANow) { FocusChanged(ANow); });
    // The control has nowhere to go back to once its parent is gone.
    if (FOldParent)
        connect(FOldParent, &QObject::destroyed, this, [this] {
            // Without an old parent GiveBack returns early: the control stays a child of the
            // popup, is deleted with it, and the callback is not called.
            FOldParent = nullptr;
            close();
        });
}

TOrviPopupView *TOrviPopupView::Open(const TOrviPopupPos &APos, QWidget &AControl, QWidget *AOwner,
                                     TCloseEvent AOnClose)
{
    auto *popup = new TOrviPopupView(AControl, AOwner, std::move(AOnClose));
    popup->move(Place(APos, popup->size(), ScreenRectAt(QPoint(APos.X, APos.Y))));
    popup->show();
    popup->activateWindow();
    return popup;
}

TOrviPopupView *TOrviPopupView::Execute(const TOrviPopupPos &APos, QWidget &AControl, TCloseEvent AOnClose)
{
    return Open(APos, AControl, nullptr, std::move(AOnClose));
}

TOrviPopupView *TOrviPopupView::Execute(QWidget &AOwner, QWidget &AControl, TCloseEvent AOnClose)
{
    // Resized first, because the control's width then serves as the left shift and sets the
    // popup's size.
    AControl.resize(AOwner.width(), AControl.height());
    const QPoint bottomLeft = AOwner.mapToGlobal(QPoint(0, AOwner.height()));
    return Open({AControl.width(), AOwner.height(), bottomLeft.x(), bottomLeft.y()}, AControl, &AOwner,
                std::move(AOnClose));
}

QPoint TOrviPopupView::Place(const TOrviPopupPos &APos, const QSize &APopup, const QRect &AScreen)
{
    QPoint at(APos.X, APos.Y);
    // With Y 1000, owner height 30, popup height 200 and a screen ending at 1080, 1200 is too low,
    // so the top becomes 1000 - 30 - 200 = 770 and the popup ends at the owner's top edge, 970.
    if (at.y() + APopup.height() > AScreen.y() + AScreen.height())
        at.setY(APos.Y - APos.OwnerHeight - APopup.height());
    if (at.x() + APopup.width() > AScreen.x() + AScreen.width())
        at.setX(APos.X - APos.LeftShift);
    return at;
}

bool TOrviPopupView::event(QEvent *AEvent)
{
    const bool result = QWidget::event(AEvent);
    if (AEvent->type() == QEvent::WindowDeactivate || AEvent->type() == QEvent::Hide)
        close();
    return result;
}

void TOrviPopupView::FocusChanged(QWidget *ANow)
{
    // A null ANow is no reason to close; leaving the application arrives as WindowDeactivate.
    if (ANow && ANow->window() != this)
        close();
}

void TOrviPopupView::closeEvent(QCloseEvent *AEvent)
{
    GiveBack();
    AEvent->accept();
}

void TOrviPopupView::GiveBack()
{
    if (FIsGivenBack || !FHostedControl || !FOldParent)
        return;
    // Set before hide, since hiding can move the focus and ask for close again.
    FIsGivenBack = true;
    FHostedControl->hide();
    FHostedControl->setParent(FOldParent);
    if (FOnClose)
        FOnClose(FHostedControl, FOwnerControl);
}
