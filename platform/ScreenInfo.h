#pragma once
// The size of the primary screen and the number of monitors, as the
// system's screen metrics report them. By default these are the screens Qt
// reports; tests pin their own values. Main thread only.

#include <optional>

namespace plat {

struct ScreenInfo
{
    int Width = 0;
    int Height = 0;
    int MonitorCount = 0;

    // The pinned values when pinned, else the primary screen's size and the
    // count of screens; without a screen 0 by 0 on no monitor.
    static ScreenInfo Current();
    // Pins the values Current answers; nothing returns to the screens'.
    static void Pin(const std::optional<ScreenInfo> &AValue);
};

} // namespace plat
