// Window operations on the widget tied to a window, here or in another process.

#include "WindowWidget.h"
#include "WindowWidget_p.h"

#include "Window_p.h"
#include "XProcess_p.h"

#include <QtCore/QAbstractNativeEventFilter>
#include <QtCore/QDataStream>
#include <QtCore/QEvent>
#include <QtCore/QIODevice>
#include <QtCore/QPointer>
#include <QtCore/QRect>
#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>
#include <QtGui/QWindow>
#include <QtGui/qguiapplication_platform.h>
#include <QtWidgets/QWidget>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>

#include <unistd.h>

namespace plat::detail {
namespace {

TWidgetData CallWidget(HWND wnd, const TWidgetData &call);

bool IsX11Platform()
{
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

void ShowWidget(QWidget &widget, int cmdShow)
{
    switch (cmdShow) {
    case SW_HIDE:
        widget.hide();
        break;
    case SW_SHOWMINIMIZED:
    case SW_MINIMIZE:
    case SW_SHOWMINNOACTIVE:
        widget.showMinimized();
        break;
    case SW_SHOWMAXIMIZED:
        widget.showMaximized();
        break;
    case SW_SHOWNORMAL:
    case SW_RESTORE:
        widget.showNormal();
        break;
    default:
        widget.show();
    }
}

QRect ScreenRect(const QWidget &widget)
{
    return widget.isWindow() ? widget.frameGeometry() : QRect(widget.mapToGlobal(QPoint()), widget.size());
}

void PlaceWidget(QWidget &widget, HWND insertAfter, const QRect &rect, UINT flags)
{
    if (!(flags & SWP_NOMOVE))
        widget.move(rect.topLeft());
    // The size given is the outer one, frame included, as GetWindowRect reads it.
    if (!(flags & SWP_NOSIZE))
        widget.resize(rect.size() - (ScreenRect(widget).size() - widget.size()));
    if (!(flags & SWP_NOZORDER) && insertAfter == HWND_TOP)
        widget.raise();
    if (flags & SWP_HIDEWINDOW)
        widget.hide();
    else if (flags & SWP_SHOWWINDOW)
        widget.show();
}

// Keeps the wrapper of an embedded window as large as its container.
class TContainerFollower : public QObject
{
public:
    TContainerFollower(QWidget *container, QWidget *wrapper) : QObject(wrapper), FWrapper(wrapper)
    {
        container->installEventFilter(this);
        FWrapper->setGeometry(container->rect());
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Resize)
            FWrapper->setGeometry(static_cast<QWidget *>(watched)->rect());
        return false;
    }

private:
    QWidget *FWrapper;
};

// Keeps an embedded window at the origin of its wrapper, which has an X
// window of its own. The window's process takes it for a top-level window
// on the screen: whenever it places or resizes it, it gives its screen
// position, which X reads as a place inside the wrapper. Qt's record of the
// foreign window here sees none of that and would never put it back.
class TEmbeddedPlaceKeeper : public QObject, public QAbstractNativeEventFilter
{
public:
    TEmbeddedPlaceKeeper(QWidget *wrapper, QWindow *foreign, xcb_connection_t *connection)
        : QObject(wrapper), FWrapper(wrapper), FForeign(foreign), FWindow(xcb_window_t(foreign->winId())),
          FConnection(connection)
    {
        const quint32 mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
        IgnoreGoneWindow(xcb_change_window_attributes_checked(FConnection, FWindow, XCB_CW_EVENT_MASK, &mask));
        QCoreApplication::instance()->installNativeEventFilter(this);
    }
    ~TEmbeddedPlaceKeeper() override { QCoreApplication::instance()->removeNativeEventFilter(this); }
    TEmbeddedPlaceKeeper(const TEmbeddedPlaceKeeper &) = delete;
    TEmbeddedPlaceKeeper &operator=(const TEmbeddedPlaceKeeper &) = delete;

    bool nativeEventFilter(const QByteArray &, void *message, qintptr *) override
    {
        const auto *event = static_cast<const xcb_generic_event_t *>(message);
        switch (event->response_type & ~0x80) {
        case XCB_CONFIGURE_NOTIFY:
            if (const auto *moved = reinterpret_cast<const xcb_configure_notify_event_t *>(event);
                moved->window == FWindow)
                KeepAtOrigin(moved->x, moved->y);
            break;
        case XCB_REPARENT_NOTIFY:
            if (const auto *entered = reinterpret_cast<const xcb_reparent_notify_event_t *>(event);
                entered->window == FWindow)
                KeepAtOrigin(entered->x, entered->y);
            break;
        default:
            break;
        }
        return false;
    }

private:
    // The window may end with its process at any time: an error for it is
    // dropped rather than reported.
    void IgnoreGoneWindow(xcb_void_cookie_t request) { xcb_discard_reply(FConnection, request.sequence); }

    // Only while the window is in the wrapper: before the wrapper is first
    // shown and once released it is placed on the screen.
    void KeepAtOrigin(int x, int y)
    {
        if ((x == 0 && y == 0) || !FForeign || FForeign->parent() != FWrapper->windowHandle())
            return;
        const quint32 origin[] = {0, 0};
        IgnoreGoneWindow(
            xcb_configure_window_checked(FConnection, FWindow, XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, origin));
        xcb_flush(FConnection);
    }

    QWidget *const FWrapper;
    const QPointer<QWindow> FForeign;
    const xcb_window_t FWindow;
    xcb_connection_t *const FConnection;
};

void ReleaseEmbedded(TWindowEntry &container, HWND child)
{
    const auto found = container.Embedded.find(child);
    if (found == container.Embedded.end())
        return;
    const TEmbedding embedding = found->second;
    container.Embedded.erase(found);
    // Back to the screen first: the wrapper's native window takes its X
    // children along when it goes. The foreign window object is no longer
    // the wrapper's then and is kept: destroying it would unmap the other
    // process's window.
    if (embedding.Foreign)
        embedding.Foreign->setParent(nullptr);
    delete embedding.Wrapper.data();
}

// Shows the child's native window inside the container (X11 only). The
// wrapper stays hidden until the child says it is shown (ShowEmbedded).
void EmbedNative(TWindowEntry &container, HWND child, WId nativeWindow)
{
    ReleaseEmbedded(container, child);
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || nativeWindow == 0)
        return;
    QWindow *foreign = QWindow::fromWinId(nativeWindow);
    QWidget *wrapper = QWidget::createWindowContainer(foreign, container.Widget);
    // A native wrapper is the X parent of the embedded window wherever the
    // container lies, so that the window's place is always its origin.
    wrapper->winId();
    new TContainerFollower(container.Widget, wrapper);
    new TEmbeddedPlaceKeeper(wrapper, foreign, x11->connection());
    container.Embedded[child] = {wrapper, foreign};
}

// A hidden child leaves its part of the container to what lies below: the
// wrapper of its window would cover the other children's.
void ShowEmbedded(TWindowEntry &container, HWND child, bool shown)
{
    const auto found = container.Embedded.find(child);
    if (found != container.Embedded.end() && found->second.Wrapper)
        found->second.Wrapper->setVisible(shown);
}

// Tells the container of an embedded window when the program shows or hides
// the window's widget.
class TShownTeller : public QObject
{
public:
    TShownTeller(HWND window, QWidget *widget) : QObject(widget), FWindow(window) { widget->installEventFilter(this); }

    bool eventFilter(QObject *, QEvent *event) override
    {
        if ((event->type() == QEvent::Show || event->type() == QEvent::Hide) && !event->spontaneous())
            if (const std::shared_ptr<TWindowEntry> window = TWindowTable::Instance().Find(FWindow);
                window && window->Parent != 0)
                CallWidget(window->Parent, {TWidgetOp::ShowEmbedded, false, event->type() == QEvent::Show, FWindow, {}, {}});
        return false;
    }

private:
    const HWND FWindow;
};

// The previous parent goes to Handle; the native window to embed to Number.
TWidgetData SetParentOf(TWindowEntry &child, HWND container)
{
    TWidgetData answer{TWidgetOp::SetParent, true, 0, std::exchange(child.Parent, container), {}, {}};
    if (container == 0 || !IsX11Platform())
        return answer;
    answer.Number = qint64(child.Widget->winId());
    if (!child.Widget->findChild<TShownTeller *>(QString(), Qt::FindDirectChildrenOnly))
        new TShownTeller(child.Handle, child.Widget);
    return answer;
}

// Runs on the window's thread; `widget` is the window's.
TWidgetData PerformOn(TWindowEntry &window, QWidget &widget, const TWidgetData &call)
{
    TWidgetData answer{call.Op, true, 0, 0, {}, {}};
    switch (call.Op) {
    case TWidgetOp::IsWindow:
        break;
    case TWidgetOp::GetText:
        answer.Text = widget.windowTitle();
        break;
    case TWidgetOp::SetText:
        widget.setWindowTitle(call.Text);
        break;
    case TWidgetOp::GetClassName:
        answer.Text = QString::fromLatin1(widget.metaObject()->className());
        break;
    case TWidgetOp::Show:
        answer.Number = widget.isVisible();
        ShowWidget(widget, int(call.Number));
        break;
    case TWidgetOp::IsVisible:
        answer.Number = widget.isVisible();
        break;
    case TWidgetOp::Enable:
        answer.Number = !widget.isEnabled();
        widget.setEnabled(call.Number != 0);
        break;
    case TWidgetOp::IsEnabled:
        answer.Number = widget.isEnabled();
        break;
    case TWidgetOp::GetRect:
        answer.Rect = ScreenRect(widget);
        break;
    case TWidgetOp::SetPos:
        PlaceWidget(widget, call.Handle, call.Rect, UINT(call.Number));
        break;
    case TWidgetOp::SetForeground:
        widget.window()->raise();
        widget.window()->activateWindow();
        break;
    case TWidgetOp::SetParent:
        return SetParentOf(window, call.Handle);
    case TWidgetOp::GetParent:
        answer.Handle = window.Parent;
        break;
    case TWidgetOp::Embed:
        EmbedNative(window, call.Handle, WId(call.Number));
        break;
    case TWidgetOp::Release:
        ReleaseEmbedded(window, call.Handle);
        break;
    case TWidgetOp::ShowEmbedded:
        ShowEmbedded(window, call.Handle, call.Number != 0);
        break;
    }
    return answer;
}

TWidgetData PerformWidgetCall(TWindowEntry &window, const TWidgetData &call)
{
    if (call.Op == TWidgetOp::IsWindow)
        return {call.Op, true, 0, 0, {}, {}};
    if (!window.Widget)
        return {call.Op, false, 0, 0, {}, {}};
    return PerformOn(window, *window.Widget, call);
}

// The answer of the window's process; not found when it has no such window
// or did not answer.
TWidgetData CallWidget(HWND wnd, const TWidgetData &call)
{
    if (WindowProcess(wnd) != ::getpid()) {
        const std::optional<QByteArray> reply = WidgetRemote(wnd, EncodeWidgetData(call));
        const std::optional<TWidgetData> answer = reply ? DecodeWidgetData(*reply) : std::nullopt;
        return answer ? *answer : TWidgetData{call.Op, false, 0, 0, {}, {}};
    }
    TWidgetData answer{call.Op, false, 0, 0, {}, {}};
    RunOnWindowThread(wnd, [&](TWindowEntry &window) { answer = PerformWidgetCall(window, call); });
    return answer;
}

TWidgetData CallWidget(HWND wnd, TWidgetOp op, qint64 number = 0, HWND handle = 0)
{
    return CallWidget(wnd, {op, false, number, handle, {}, {}});
}

} // namespace

QByteArray EncodeWidgetData(const TWidgetData &data)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_6_0);
    out << quint8(data.Op) << data.Found << data.Number << quint64(data.Handle) << data.Text << data.Rect;
    return bytes;
}

std::optional<TWidgetData> DecodeWidgetData(const QByteArray &bytes)
{
    QDataStream in(bytes);
    in.setVersion(QDataStream::Qt_6_0);
    quint8 op = 0;
    quint8 found = 0;
    quint64 handle = 0;
    TWidgetData data;
    in >> op >> found >> data.Number >> handle >> data.Text >> data.Rect;
    if (in.status() != QDataStream::Ok || !in.atEnd() || op < 1 || op > kLastWidgetOp || found > 1)
        return std::nullopt;
    data.Op = TWidgetOp(op);
    data.Found = found == 1;
    data.Handle = handle;
    return data;
}

QByteArray AnswerWidgetCall(HWND target, const QByteArray &call)
{
    const std::optional<TWidgetData> decoded = DecodeWidgetData(call);
    return decoded ? EncodeWidgetData(CallWidget(target, *decoded)) : QByteArray();
}

bool IsRemoteWindow(HWND wnd)
{
    return CallWidget(wnd, TWidgetOp::IsWindow).Found;
}

} // namespace plat::detail

namespace plat {

using detail::CallWidget;
using detail::TWidgetData;
using detail::TWidgetOp;

bool AttachWidget(HWND wnd, QWidget *widget)
{
    return detail::TWindowTable::Instance().Locked(wnd, [&](const std::shared_ptr<detail::TWindowEntry> &window) {
        if (!window || !window->Owner->IsCurrentThread())
            return false;
        window->Widget = widget;
        return true;
    });
}

QString GetWindowText(HWND wnd)
{
    return CallWidget(wnd, TWidgetOp::GetText).Text;
}

bool SetWindowText(HWND wnd, const QString &text)
{
    return CallWidget(wnd, {TWidgetOp::SetText, false, 0, 0, text, {}}).Found;
}

QString GetClassName(HWND wnd)
{
    return CallWidget(wnd, TWidgetOp::GetClassName).Text;
}

bool ShowWindow(HWND wnd, int cmdShow)
{
    return CallWidget(wnd, TWidgetOp::Show, cmdShow).Number != 0;
}

bool IsWindowVisible(HWND wnd)
{
    return CallWidget(wnd, TWidgetOp::IsVisible).Number != 0;
}

bool EnableWindow(HWND wnd, bool enable)
{
    return CallWidget(wnd, TWidgetOp::Enable, enable).Number != 0;
}

bool IsWindowEnabled(HWND wnd)
{
    return CallWidget(wnd, TWidgetOp::IsEnabled).Number != 0;
}

bool GetWindowRect(HWND wnd, TRect &rect)
{
    const TWidgetData answer = CallWidget(wnd, TWidgetOp::GetRect);
    if (answer.Found)
        rect = {answer.Rect.left(), answer.Rect.top(), answer.Rect.left() + answer.Rect.width(),
                answer.Rect.top() + answer.Rect.height()};
    return answer.Found;
}

bool SetWindowPos(HWND wnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags)
{
    return CallWidget(wnd, {TWidgetOp::SetPos, false, qint64(flags), insertAfter, {}, QRect(x, y, cx, cy)}).Found;
}

bool SetForegroundWindow(HWND wnd)
{
    return CallWidget(wnd, TWidgetOp::SetForeground).Found;
}

QPoint ScreenOrigin(const QWidget &widget)
{
    const QWidget &window = *widget.window();
    const QPoint inWindow = widget.mapTo(&window, QPoint(0, 0));
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!detail::IsX11Platform() || !x11 || !x11->connection() || window.internalWinId() == 0)
        return widget.mapToGlobal(QPoint(0, 0));
    xcb_connection_t *connection = x11->connection();
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const std::unique_ptr<xcb_translate_coordinates_reply_t, decltype(&std::free)> reply(
        xcb_translate_coordinates_reply(
            connection, xcb_translate_coordinates(connection, xcb_window_t(window.internalWinId()), root, 0, 0),
            nullptr),
        &std::free);
    return reply ? QPoint(reply->dst_x, reply->dst_y) + inWindow : widget.mapToGlobal(QPoint(0, 0));
}

namespace {

// The window below the root that holds `window`; `window` itself when it is one.
xcb_window_t RootChildOf(xcb_connection_t *connection, xcb_window_t window)
{
    for (;;) {
        const std::unique_ptr<xcb_query_tree_reply_t, decltype(&std::free)> tree(
            xcb_query_tree_reply(connection, xcb_query_tree(connection, window), nullptr), &std::free);
        if (!tree || tree->parent == tree->root || tree->parent == XCB_WINDOW_NONE)
            return window;
        window = tree->parent;
    }
}

// The window a property of `window` names; 0 without one.
xcb_window_t WindowProperty(xcb_connection_t *connection, xcb_window_t window, const char *name)
{
    const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> atom(
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, true, uint16_t(std::strlen(name)), name),
                              nullptr),
        &std::free);
    if (!atom || atom->atom == XCB_ATOM_NONE)
        return 0;
    const std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> value(
        xcb_get_property_reply(connection,
                               xcb_get_property(connection, false, window, atom->atom, XCB_ATOM_WINDOW, 0, 1),
                               nullptr),
        &std::free);
    if (!value || xcb_get_property_value_length(value.get()) < 4)
        return 0;
    return *static_cast<const xcb_window_t *>(xcb_get_property_value(value.get()));
}

// The step of the default places: a title bar's height.
constexpr int kDefaultPlaceStep = 26;

// Whether a window manager runs on the display: one names its check window,
// _NET_SUPPORTING_WM_CHECK, on the root window.
bool WindowManagerRuns()
{
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!detail::IsX11Platform() || !x11 || !x11->connection())
        return false;
    xcb_connection_t *connection = x11->connection();
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    // The manager's check window names itself; a stale property from one that ended does not.
    const xcb_window_t check = WindowProperty(connection, root, "_NET_SUPPORTING_WM_CHECK");
    return check != 0 && WindowProperty(connection, check, "_NET_SUPPORTING_WM_CHECK") == check;
}

} // namespace

void PlaceByDefault(QWidget &window, int AFirstStep)
{
    if (!detail::IsX11Platform() || WindowManagerRuns())
        return;
    static int step = AFirstStep;
    const QScreen *screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    const QRect area = screen->availableGeometry();
    QRect place(area.topLeft() + QPoint(step, step) * kDefaultPlaceStep, window.frameGeometry().size());
    if (!area.contains(place)) {
        step = 0;
        place.moveTopLeft(area.topLeft());
    }
    ++step;
    window.move(place.topLeft());
}

QWindow *ScreenTopLevel(const QWidget &widget)
{
    QWindow *own = widget.window()->windowHandle();
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!own || !detail::IsX11Platform() || !x11 || !x11->connection())
        return own;
    const xcb_window_t holder = RootChildOf(x11->connection(), xcb_window_t(own->winId()));
    if (holder == own->winId())
        return own;
    static std::map<xcb_window_t, QWindow *> foreign;
    QWindow *&window = foreign[holder];
    if (!window)
        window = QWindow::fromWinId(holder);
    return window;
}

HWND SetParent(HWND child, HWND container)
{
    const TWidgetData answer = CallWidget(child, TWidgetOp::SetParent, 0, container);
    const HWND previous = answer.Handle;
    if (!answer.Found || previous == container)
        return previous;
    if (previous != 0)
        CallWidget(previous, TWidgetOp::Release, 0, child);
    if (container != 0) {
        CallWidget(container, TWidgetOp::Embed, answer.Number, child);
        CallWidget(container, TWidgetOp::ShowEmbedded, IsWindowVisible(child), child);
    }
    return previous;
}

HWND GetParent(HWND wnd)
{
    return CallWidget(wnd, TWidgetOp::GetParent).Handle;
}

} // namespace plat
