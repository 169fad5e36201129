#pragma once
// The widget calls of WindowWidget.h as they travel between processes.

#include "Window.h"

#include <QtCore/QByteArray>

namespace plat::detail {

// This process's answer to another process's widget call on its window
// `target`: the encoded answer, empty for a call that is not well-formed.
QByteArray AnswerWidgetCall(HWND target, const QByteArray &call);

// Whether another process answers that it has the window.
bool IsRemoteWindow(HWND wnd);

} // namespace plat::detail
