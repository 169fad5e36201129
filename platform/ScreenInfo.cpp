#include "ScreenInfo.h"

#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>

namespace plat {

namespace {

std::optional<ScreenInfo> &PinnedScreenInfo()
{
    static std::optional<ScreenInfo> pinned;
    return pinned;
}

} // namespace

ScreenInfo ScreenInfo::Current()
{
    if (const std::optional<ScreenInfo> &pinned = PinnedScreenInfo())
        return *pinned;
    const QScreen *screen = qGuiApp ? QGuiApplication::primaryScreen() : nullptr;
    if (!screen)
        return {};
    const QRect geometry = screen->geometry();
    return {geometry.width(), geometry.height(), int(QGuiApplication::screens().size())};
}

void ScreenInfo::Pin(const std::optional<ScreenInfo> &AValue) { PinnedScreenInfo() = AValue; }

} // namespace plat
