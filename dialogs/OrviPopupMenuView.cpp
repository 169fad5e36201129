/*
 * Runs the shared event side and the life of the drop-down popups. One application-wide object
 * filters keys and deactivation for the popup that Popup made the events owner, and closes the
 * hook owner on focus changes; both roles are weak pointers that CloseUp clears. A timer in each
 * popup catches lost focus that those events left unhandled. The form popup adds one hosted child
 * that is shown and closed along with it.
 */
#include "OrviPopupMenuView.h"

#include "FileLog.h"

#include <Exception.h>

#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QVBoxLayout>

// The application events all popups share, made by the first popup and kept
// until the program ends: the popup holding them hears application
// deactivation and the key presses; the one holding the focus hook hears
// every focus change.
class TOrviPopupAppEvents : public QObject
{
public:
    static TOrviPopupAppEvents &Shared()
    {
        // The object is parented to qApp, so this weak pointer goes null when the application
        // object is destroyed.
        static QPointer<TOrviPopupAppEvents> shared;
        if (!shared)
            shared = new TOrviPopupAppEvents;
        return *shared;
    }

    void SetEventsOwner(TOrviPopupMenuView *APopup) { FEventsOwner = APopup; }
    void SetActiveControlOwner(TOrviPopupMenuView *APopup) { FActiveControlOwner = APopup; }

protected:
    bool eventFilter(QObject *AWatched, QEvent *AEvent) override
    {
        TOrviPopupMenuView *popup = FEventsOwner;
        if (!popup || !popup->isVisible())
            return false;
        if (AEvent->type() == QEvent::ApplicationDeactivate && AWatched == qApp) {
            popup->CloseUp();
            return false;
        }
        // True from the filter swallows the key, so the focused control does not see what the
        // popup took.
        if (AEvent->type() == QEvent::KeyPress && IsFirstDelivery(AWatched))
            return KeyDown(*popup, static_cast<QKeyEvent &>(*AEvent));
        return false;
    }

private:
    TOrviPopupAppEvents() : QObject(qApp)
    {
        qApp->installEventFilter(this);
        connect(qApp, &QApplication::focusChanged, this, [this] { ActiveControlChanged(); });
    }

    // A key press reaches the filter again for each parent it propagates to.
    static bool IsFirstDelivery(QObject *AWatched)
    {
        // Without a focused widget Qt sends keys to the active window, so that counts as the first
        // receiver. A parent that gets the same key later fails the test, and the handler runs
        // once per press.
        QWidget *focus = QApplication::focusWidget();
        return AWatched == (focus ? focus : static_cast<QObject *>(QApplication::activeWindow()));
    }

    // Alt with a key closes the popup; any other key goes to its handler,
    // and one the handler takes goes no further.
    static bool KeyDown(TOrviPopupMenuView &APopup, const QKeyEvent &AEvent)
    {
        if (AEvent.modifiers().testFlag(Qt::AltModifier)) {
            // The key is passed on even after closing, so an Alt shortcut still reaches its
            // target.
            if (APopup.IsActiveView())
                APopup.CloseUp();
            return false;
        }
        return APopup.DoHandleKeyDown(AEvent);
    }

    void ActiveControlChanged()
    {
        // This owner can be set without the events owner, since UpdatePopition takes the hook
        // alone.
        TOrviPopupMenuView *popup = FActiveControlOwner;
        if (popup && popup->CanHide())
            popup->CloseUp();
    }

    QPointer<TOrviPopupMenuView> FEventsOwner;
    QPointer<TOrviPopupMenuView> FActiveControlOwner;
};

namespace OrviPopupMenuView {

void LogPopupLine(const QString &AText) { WriteLog(AText, TLogLevel::Info); }

} // namespace OrviPopupMenuView

TOrviPopupMenuView::TOrviPopupMenuView(QWidget *AOwner)
    : QWidget(AOwner, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus)
{
    InitView();
    TOrviPopupAppEvents::Shared();
    FVisibleGuarder = new QTimer(this);
    FVisibleGuarder->setInterval(VisibleGuardInterval);
    connect(FVisibleGuarder, &QTimer::timeout, this, [this] { VisibleGuarderTimer(); });
    // Runs from construction on, whether the popup is shown or not; the tick itself skips a hidden
    // popup.
    FVisibleGuarder->start();
}

TOrviPopupMenuView::~TOrviPopupMenuView()
{
    OrviPopupMenuView::LogPopupLine(QStringLiteral("PopupMenuView.Destroy Screen.OnActiveControlChange := nil"));
    TOrviPopupAppEvents &events = TOrviPopupAppEvents::Shared();
    events.SetActiveControlOwner(nullptr);
    events.SetEventsOwner(nullptr);
}

void TOrviPopupMenuView::InitView()
{
    setAttribute(Qt::WA_ShowWithoutActivating);
    hide();
    QFont small = font();
    small.setPointSize(7);
    setFont(small);
}

void TOrviPopupMenuView::RegisterLinkCtrl(QWidget *AControl)
{
    FVisibleLinkCtrlList.push_back(AControl);
    // By now the control is only a QObject being torn down, so its address is compared and nothing
    // is read through it.
    connect(AControl, &QObject::destroyed, this, [this](QObject *AGone) {
        std::erase(FVisibleLinkCtrlList, static_cast<QWidget *>(AGone));
    });
}

bool TOrviPopupMenuView::IsLinkCtrlFocused() const
{
    for (const QWidget *control : FVisibleLinkCtrlList)
        if (control->hasFocus()) {
            OrviPopupMenuView::LogPopupLine(QStringLiteral("Ctrl(%1:%2)Is Focused")
                                                .arg(QString::fromLatin1(control->metaObject()->className()),
                                                     control->objectName()));
            return true;
        }
    return false;
}

bool TOrviPopupMenuView::CanHide()
{
    // Without a handler, or with one that leaves the flag alone, a focus change closes the popup.
    bool canHide = true;
    if (OnCanHide)
        OnCanHide(canHide);
    return canHide;
}

bool TOrviPopupMenuView::DoHandleKeyDown(const QKeyEvent &AEvent)
{
    if (!FOnHandleKeyDown)
        return false;
    return FOnHandleKeyDown(plat::VirtualKey(AEvent.key()), plat::ShiftState(AEvent.modifiers()));
}

void TOrviPopupMenuView::HookActiveControlChange(const QString &ALogLine)
{
    OrviPopupMenuView::LogPopupLine(ALogLine);
    TOrviPopupAppEvents::Shared().SetActiveControlOwner(this);
}

void TOrviPopupMenuView::UpdatePopition(const plat::TRect &AOwnerScreenRect, int AWidth, int AHeight)
{
    // An owner rectangle with left 100 and bottom 50 puts the popup at 93, 52.
    setGeometry(AOwnerScreenRect.Left - 7, AOwnerScreenRect.Bottom + 2, AWidth, AHeight);
    HookActiveControlChange(QStringLiteral("UpdatePopition Screen.OnActiveControlChange := DoActiveControlChanged"));
}

void TOrviPopupMenuView::Popup(const TOrviMenuPositionUpdateProc &APositionProc)
{
    TOrviPopupAppEvents::Shared().SetEventsOwner(this);
    HookActiveControlChange(QStringLiteral("Popup Screen.OnActiveControlChange := DoActiveControlChanged"));
    if (APositionProc)
        APositionProc(*this);
    // The position set by the callback is read before show and restored after it, in case showing
    // moves the window.
    const QPoint at = pos();
    show();
    move(at);
    raise();
}

void TOrviPopupMenuView::CloseUp()
{
    TOrviPopupAppEvents &events = TOrviPopupAppEvents::Shared();
    events.SetEventsOwner(nullptr);
    hide();
    OrviPopupMenuView::LogPopupLine(QStringLiteral("Screen.OnActiveControlChange := nil"));
    events.SetActiveControlOwner(nullptr);
    // Runs last, with the popup hidden and both roles released, and on each call, even when the
    // popup was already hidden.
    if (OnCloseUp)
        OnCloseUp(this);
}

void TOrviPopupMenuView::hideEvent(QHideEvent *AEvent)
{
    QWidget::hideEvent(AEvent);
    TOrviPopupAppEvents::Shared().SetActiveControlOwner(nullptr);
}

bool TOrviPopupMenuView::IsSelfFocused() const
{
    const QWidget *focus = QApplication::focusWidget();
    return focus && (focus == this || isAncestorOf(focus));
}

void TOrviPopupMenuView::VisibleGuarderTimer()
{
    // The self-focus test keeps the popup open while the user works in a field inside it.
    // Otherwise a lost focus is noticed at the next tick, up to 1200 ms later.
    if (isVisible() && !FVisibleLinkCtrlList.empty() && !IsLinkCtrlFocused() && !IsSelfFocused())
        CloseUp();
}

void TOrviFormPopuper::SetChildView(QWidget *AChild)
{
    if (FChildView)
        throw Exception(QStringLiteral("PopupView只能添加一个子视图"));
    FChildView = AChild;
    // Qt::Widget strips the window flags, so a dialog is embedded instead of floating; the popup
    // becomes its parent and so deletes it.
    AChild->setParent(this, Qt::Widget);
    if (!layout()) {
        auto *fill = new QVBoxLayout(this);
        fill->setContentsMargins(0, 0, 0, 0);
    }
    layout()->addWidget(AChild);
}

void TOrviFormPopuper::showEvent(QShowEvent *AEvent)
{
    TOrviPopupMenuView::showEvent(AEvent);
    // CloseUp closed the child explicitly, and Qt does not show such a child again together with
    // its parent.
    if (FChildView)
        FChildView->show();
}

void TOrviFormPopuper::CloseUp()
{
    OrviPopupMenuView::LogPopupLine(QStringLiteral("CloseUp"));
    TOrviPopupMenuView::CloseUp();
    if (FChildView)
        FChildView->close();
}
