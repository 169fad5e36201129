#pragma once
// The notices an installation run sends to its notify window, and the way
// they travel. Every notice is a synchronous window message: the engine's
// thread waits while the window's own thread handles it. A window of this
// process gets it by SendMessage; a window of another process (the quiet
// run's outside window) by a send that gives up after 5 seconds, where no
// answer counts as 0.
//
// Notices with a text (begin, error and status) travel as WM_COPYDATA whose
// kind word is the notice number, whose wParam is the notice's own wParam
// and whose bytes are the UTF-8 text, in this process too, so that one
// handler serves every window. The other notices are plain messages.

#include "Window.h"

#include <QtCore/QString>

#include <optional>

inline constexpr plat::UINT WM_INSTALL_PROBE = plat::WM_USER + 1;     // answer INSTALL_PROBE_ANSWER
inline constexpr plat::UINT WM_INSTALL_BEGIN = plat::WM_USER + 2;     // wParam total units, text the folder
inline constexpr plat::UINT WM_INSTALL_ROLLBACK = plat::WM_USER + 3;  // the roll-back begins
inline constexpr plat::UINT WM_INSTALL_PROGRESS = plat::WM_USER + 4;  // wParam done, lParam total; non-zero stops
inline constexpr plat::UINT WM_INSTALL_FINISHED = plat::WM_USER + 5;  // wParam 1 success, 0 failure
inline constexpr plat::UINT WM_INSTALL_QUESTION = plat::WM_USER + 6;  // wParam box style, lParam the text
inline constexpr plat::UINT WM_INSTALL_ERROR = plat::WM_USER + 7;     // wParam text length, text the error
inline constexpr plat::UINT WM_INSTALL_STATUS = plat::WM_USER + 8;    // wParam text length, text the status
inline constexpr plat::UINT WM_INSTALL_DOWNGRADE = plat::WM_USER + 9; // non-zero stops the modify
inline constexpr plat::UINT WM_INSTALL_CLOSE = plat::WM_USER + 10;    // the progress window to itself

// What a notify window answers to the probe ("QGST").
inline constexpr plat::LRESULT INSTALL_PROBE_ANSWER = 0x51475354;

// A plain notice; 0 when the window is gone or did not answer in time.
plat::LRESULT SendInstallNotice(plat::HWND ANotify, plat::UINT ANotice, plat::WPARAM AWParam, plat::LPARAM ALParam);

// A notice with a text.
plat::LRESULT SendInstallText(plat::HWND ANotify, plat::UINT ANotice, plat::WPARAM AWParam, const QString &AText);

// A received notice with a text: its number, wParam and text; none for any
// other message.
struct TInstallTextNotice
{
    plat::UINT Notice = 0;
    plat::WPARAM WParam = 0;
    QString Text;
};
std::optional<TInstallTextNotice> ReadInstallText(const plat::TMessage &AMessage);
