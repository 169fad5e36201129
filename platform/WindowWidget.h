#pragma once
// Windows with a widget: the window operations that the shell applies to its
// own windows and to those of its page processes, by handle.
//
// AttachWidget ties a window to a widget of the window's thread. Every
// operation below then works by handle, in this process or in another one of
// the user (asked over the window message socket). It runs on the window's
// thread; a caller on another thread serves the messages sent to its own
// windows meanwhile. A window without a widget, a message-only window of
// another process, an unknown handle and a process that does not answer
// within 5 seconds all read as no window: empty texts, false, 0.
//
// Geometry is in screen pixels: the widget's frame for a top-level widget,
// its own rectangle mapped to the screen for a child. SetParent embeds the
// child's native window in the container on X11 (the child follows the
// container's size and stays at its top-left corner, wherever its own
// process places it); elsewhere it only records the parent, which GetParent
// answers everywhere.

#include "Rect.h"
#include "Window.h"

#include <QtCore/qtconfigmacros.h>

QT_BEGIN_NAMESPACE
class QPoint;
class QString;
class QWindow;
class QWidget;
QT_END_NAMESPACE

namespace plat {

// ShowWindow commands.
inline constexpr int SW_HIDE = 0;
inline constexpr int SW_SHOWNORMAL = 1;
inline constexpr int SW_SHOWMINIMIZED = 2;
inline constexpr int SW_SHOWMAXIMIZED = 3;
inline constexpr int SW_SHOWNOACTIVATE = 4;
inline constexpr int SW_SHOW = 5;
inline constexpr int SW_MINIMIZE = 6;
inline constexpr int SW_SHOWMINNOACTIVE = 7;
inline constexpr int SW_SHOWNA = 8;
inline constexpr int SW_RESTORE = 9;

// SetWindowPos flags; z-order other than raising to the top is not kept.
inline constexpr UINT SWP_NOSIZE = 0x0001;
inline constexpr UINT SWP_NOMOVE = 0x0002;
inline constexpr UINT SWP_NOZORDER = 0x0004;
inline constexpr UINT SWP_NOACTIVATE = 0x0010;
inline constexpr UINT SWP_SHOWWINDOW = 0x0040;
inline constexpr UINT SWP_HIDEWINDOW = 0x0080;
inline constexpr HWND HWND_TOP = 0;

// Ties the window to the widget; call on the thread of both. A later call
// replaces the widget; nullptr unties it. False for a window of another
// thread or process. The tie ends by itself when the widget is destroyed.
bool AttachWidget(HWND wnd, QWidget *widget);

QString GetWindowText(HWND wnd);
bool SetWindowText(HWND wnd, const QString &text);
// The widget's class name ("QFrame", "TOrviPageForm"...).
QString GetClassName(HWND wnd);

// Returns whether the window was visible before.
bool ShowWindow(HWND wnd, int cmdShow);
bool IsWindowVisible(HWND wnd);
// Returns whether the window was disabled before.
bool EnableWindow(HWND wnd, bool enable);
bool IsWindowEnabled(HWND wnd);

bool GetWindowRect(HWND wnd, TRect &rect);
bool SetWindowPos(HWND wnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags);
bool SetForegroundWindow(HWND wnd);

// Where the widget's top-left corner lies on the screen, asked of the X
// server where there is one: Qt's record of a window that another process
// embeds goes stale when that process moves its own window.
QPoint ScreenOrigin(const QWidget &widget);
// The top-level window on the screen that shows the widget: its own
// window's, or, on X, the window of the program that embeds it (a foreign
// window object kept while the process runs: dropping it would unmap the
// other program's window). What a window of its own over the widget is
// transient for, so that a window manager keeps it above what the user sees.
QWindow *ScreenTopLevel(const QWidget &widget);
// Places a window that the program shows without a place of its own where
// Windows would: each one a step right of and below the last one this
// program placed, the first AFirstStep steps in (the message centre one step
// beside the client's first window), back in the corner when it would leave
// the screen. Only where no window manager runs, which places windows
// itself; without one each window would open in the corner exactly over the
// last, and the X server then leaves the new window's own drawing unshown.
void PlaceByDefault(QWidget &window, int AFirstStep = 0);

// Makes `container` the parent of `child` (0: none). Returns the previous
// parent, or 0 when the child has no widget.
HWND SetParent(HWND child, HWND container);
HWND GetParent(HWND wnd);

} // namespace plat
