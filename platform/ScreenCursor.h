#pragma once
// The application's cursor over all of its windows (the class library's
// screen cursor): while one is set, every window shows it in place of its
// own; none gives each window its own cursor back. It is one override cursor
// of the application, replaced in place when it changes. Main thread only.

#include <QtCore/Qt>

#include <optional>

namespace plat {

std::optional<Qt::CursorShape> ScreenCursor();
void SetScreenCursor(std::optional<Qt::CursorShape> ACursor);

} // namespace plat
