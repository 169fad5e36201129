#pragma once
// Where a point of the main window lies, in the desktop's hit codes: the
// window paints its own 14-pixel shadow and frame, so it decides itself
// which points drag it, which resize it and which belong to its controls.

#include <QtCore/QPoint>
#include <QtCore/QSize>

namespace orviHit {
inline constexpr int HTCLIENT = 1;
inline constexpr int HTCAPTION = 2;
inline constexpr int HTLEFT = 10;
inline constexpr int HTRIGHT = 11;
inline constexpr int HTTOP = 12;
inline constexpr int HTTOPLEFT = 13;
inline constexpr int HTTOPRIGHT = 14;
inline constexpr int HTBOTTOM = 15;
inline constexpr int HTBOTTOMLEFT = 16;
inline constexpr int HTBOTTOMRIGHT = 17;
} // namespace orviHit

// APos in client coordinates of a window whose client size is AClient.
// APageLimit is the x right of which the visible page's header band drags
// the window.
int MainFormHitTest(QPoint APos, QSize AClient, int APageLimit);
