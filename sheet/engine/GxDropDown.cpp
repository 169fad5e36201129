/*
 * Places and draws the parts that drop-downs share and runs the modal loop behind an open one.
 * TGxDropLoopRunner::Run installs a filter made by the caller and blocks in a nested event loop
 * until Exit or the runner's destructor ends it. Meanwhile the filter sees the application's
 * events and either calls Cancel or passes them to the virtual handlers of the concrete drop-down.
 * Runner, filter and the running frame share one TGxDropLoop, whose CellGone flag tells the others
 * that the cell must not be touched any more.
 */
#include "GxDropDown_p.h"

#include "GxCanvas.h"
#include "GxCustomGrid.h"
#include "GxStdCells.h"

#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtGui/QScreen>
#include <QtGui/QWindow>
#include <QtWidgets/QApplication>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleOption>

namespace {

constexpr Qt::WindowFlags GxPopupFlags =
    Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus;

std::unique_ptr<QWidget> GxMakeShadow(QWidget *AOwner)
{
    auto shadow = std::make_unique<QWidget>(AOwner, GxPopupFlags);
    shadow->setAttribute(Qt::WA_ShowWithoutActivating);
    shadow->setAutoFillBackground(true);
    QPalette palette = shadow->palette();
    palette.setColor(QPalette::Window, QColor(0x80, 0x80, 0x80));
    shadow->setPalette(palette);
    return shadow;
}

} // namespace

// Call it before the widget is shown: setWindowFlags hides a visible widget.
void GxMakePopup(QWidget &AWidget)
{
    AWidget.setWindowFlags(GxPopupFlags);
    AWidget.setAttribute(Qt::WA_ShowWithoutActivating);
    AWidget.setFocusPolicy(Qt::NoFocus);
}

void GxDrawDropDownButton(TGxCanvas &ACanvas, const QRect &ARect, bool APressed)
{
    // Only the arrow is listed in subControls, so the style is not asked for the combo box's frame
    // or edit field.
    QStyleOptionComboBox option;
    option.rect = ARect;
    option.state = QStyle::State_Enabled | (APressed ? QStyle::State_Sunken : QStyle::State_Raised);
    option.subControls = QStyle::SC_ComboBoxArrow;
    if (APressed)
        option.activeSubControls = QStyle::SC_ComboBoxArrow;
    QApplication::style()->drawComplexControl(QStyle::CC_ComboBox, &option, &ACanvas.Painter());
}

QRect GxDropDownRect(const TGxBaseComboCell &ACell, int AWidth, int AHeight)
{
    QWidget *viewport = ACell.Grid().viewport();
    const QRect local = ACell.GetButtonRect();
    const QRect button(viewport->mapToGlobal(local.topLeft()), local.size());
    // QRect::right() is the last pixel inside, hence the first + 1. A button over x 100 to 119 and
    // a width of 150 give left = 120 - 150 + 1 = -29; with a cell 60 wide, the correction below
    // makes it -29 + 150 - 60 = 61.
    int left = button.right() + 1 - AWidth + 1;
    int top = button.bottom() + 1 + 1;
    const QScreen *screen = viewport->screen();
    // Flipped above, the window's last row falls on the button's top row: button top 700 and
    // height 200 give rows 501 to 700.
    if (screen && top + AHeight > screen->geometry().bottom() + 1)
        top = button.top() + 1 - AHeight;
    if (left < 0)
        left += AWidth - ACell.GetViewRect().width();
    return QRect(left, top, AWidth, AHeight);
}

TGxPopupShadows::TGxPopupShadows(QWidget *AOwner) : FRight(GxMakeShadow(AOwner)), FBottom(GxMakeShadow(AOwner)) {}

TGxPopupShadows::~TGxPopupShadows() = default;

void TGxPopupShadows::Show(const QRect &ABounds)
{
    // The right strip starts Size lower and keeps the full height, so it also fills the corner;
    // the bottom strip is Size shorter and ends where the right one begins. For bounds 100 by 50
    // at 0, 0 they cover x 100 to 103, y 4 to 53, and x 4 to 99, y 50 to 53.
    FRight->setGeometry(ABounds.right() + 1, ABounds.top() + Size, Size, ABounds.height());
    FBottom->setGeometry(ABounds.left() + Size, ABounds.bottom() + 1, ABounds.width() - Size, Size);
    FRight->show();
    FBottom->show();
}

void TGxPopupShadows::Hide()
{
    FRight->hide();
    FBottom->hide();
}

// A strip without a native window has a null handle, so AWindow must not be null.
bool TGxPopupShadows::Owns(const QWindow *AWindow) const
{
    return AWindow == FRight->windowHandle() || AWindow == FBottom->windowHandle();
}

// When the cell dies inside its own loop, this marks the shared state first and then ends the
// loop, so that Run returns without using the freed runner.
TGxDropLoopRunner::~TGxDropLoopRunner()
{
    if (FLoop) {
        FLoop->CellGone = true;
        FLoop->Loop.exit();
    }
}

// Only the loop's own state is read once it ran: the runner may be freed.
void TGxDropLoopRunner::Run(const TFilterFactory &AMakeFilter)
{
    const auto loop = std::make_shared<TGxDropLoop>();
    FLoop = loop;
    FInLoop = true;
    {
        // The inner scope removes the filter as soon as the loop ends, before the runner lets go
        // of the loop state.
        const std::unique_ptr<QObject> filter = AMakeFilter(loop);
        loop->Loop.exec();
    }
    if (!loop->CellGone)
        FLoop.reset();
}

void TGxDropLoopRunner::Exit()
{
    FInLoop = false;
    if (FLoop)
        FLoop->Loop.exit();
}

TGxDropLoopFilter::TGxDropLoopFilter(QWidget &AGrid, std::shared_ptr<TGxDropLoop> ALoop)
    : FGridWindow(AGrid.window()), FLoop(std::move(ALoop))
{
    qApp->installEventFilter(this);
    // A null window means that no window of the application has the focus; that case is left to
    // the state change handled in eventFilter. The connection ends with the filter, its context
    // object.
    QObject::connect(qApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow *AWindow) {
        if (Running() && AWindow && !OwnWindow(AWindow))
            Cancel();
    });
}

TGxDropLoopFilter::~TGxDropLoopFilter()
{
    qApp->removeEventFilter(this);
}

bool TGxDropLoopFilter::OwnWindow(const QWindow *AWindow) const
{
    return (FGridWindow && AWindow == FGridWindow->windowHandle()) || AWindow == Popup().windowHandle() ||
           Shadows().Owns(AWindow);
}

bool TGxDropLoopFilter::Running() const
{
    // The order matters: Open may ask the cell, so CellGone is tested first.
    return !FLoop->CellGone && Open();
}

bool TGxDropLoopFilter::eventFilter(QObject *AWatched, QEvent *AEvent)
{
    if (!Running())
        return false;
    // This event goes to the application object, which is no widget, so it has to be handled
    // before the widget test below.
    if (AEvent->type() == QEvent::ApplicationStateChange) {
        if (qApp->applicationState() != Qt::ApplicationActive)
            Cancel();
        return false;
    }
    // Qt delivers a mouse or key event to the native QWindow and then to a widget, and the filter
    // sees both; taking only the widget's keeps one press from being handled twice.
    if (!AWatched->isWidgetType())
        return false;
    switch (AEvent->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::NonClientAreaMouseButtonPress:
        return Press(static_cast<QMouseEvent &>(*AEvent));
    case QEvent::MouseButtonRelease:
        return Release(static_cast<QMouseEvent &>(*AEvent));
    case QEvent::KeyPress:
        return Key(static_cast<QKeyEvent &>(*AEvent));
    case QEvent::Wheel:
        return Wheel(AWatched, static_cast<QWheelEvent &>(*AEvent));
    default:
        return false;
    }
}

bool TGxDropLoopFilter::Press(const QMouseEvent &AEvent)
{
    if (AEvent.button() != Qt::LeftButton)
        return false;
    // Both sides are in screen coordinates, so it does not matter which widget received the press.
    if (Popup().frameGeometry().contains(AEvent.globalPosition().toPoint()))
        PressInside(AEvent);
    else
        Cancel();
    return false;
}
