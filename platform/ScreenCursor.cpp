#include "ScreenCursor.h"

#include <QtGui/QCursor>
#include <QtGui/QGuiApplication>

namespace plat {

namespace {

std::optional<Qt::CursorShape> &Current()
{
    static std::optional<Qt::CursorShape> cursor;
    return cursor;
}

} // namespace

std::optional<Qt::CursorShape> ScreenCursor()
{
    return Current();
}

void SetScreenCursor(std::optional<Qt::CursorShape> ACursor)
{
    std::optional<Qt::CursorShape> &current = Current();
    if (ACursor == current)
        return;
    if (!ACursor)
        QGuiApplication::restoreOverrideCursor();
    else if (current)
        QGuiApplication::changeOverrideCursor(QCursor(*ACursor));
    else
        QGuiApplication::setOverrideCursor(QCursor(*ACursor));
    current = ACursor;
}

} // namespace plat
