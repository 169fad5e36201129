#pragma once
// The screen's logical resolution and the Windows system colours.
//
// Colours are TColor values: 0x00BBGGRR for a plain colour (red in the low
// byte), 0xFF0000nn for system colour nn (the Windows COLOR_* index), which
// the application palette of the running program answers.

#include <cstdint>

class QColor;

namespace plat {

using TColor = std::uint32_t;

inline constexpr TColor clSystemColor = 0xFF000000;
inline constexpr TColor clNone = 0x1FFFFFFF;
inline constexpr TColor clDefault = 0x20000000;

// The Windows COLOR_* indexes.
enum TSysColorIndex : int {
    COLOR_SCROLLBAR = 0,
    COLOR_BACKGROUND = 1,
    COLOR_ACTIVECAPTION = 2,
    COLOR_INACTIVECAPTION = 3,
    COLOR_MENU = 4,
    COLOR_WINDOW = 5,
    COLOR_WINDOWFRAME = 6,
    COLOR_MENUTEXT = 7,
    COLOR_WINDOWTEXT = 8,
    COLOR_CAPTIONTEXT = 9,
    COLOR_ACTIVEBORDER = 10,
    COLOR_INACTIVEBORDER = 11,
    COLOR_APPWORKSPACE = 12,
    COLOR_HIGHLIGHT = 13,
    COLOR_HIGHLIGHTTEXT = 14,
    COLOR_BTNFACE = 15,
    COLOR_BTNSHADOW = 16,
    COLOR_GRAYTEXT = 17,
    COLOR_BTNTEXT = 18,
    COLOR_INACTIVECAPTIONTEXT = 19,
    COLOR_BTNHIGHLIGHT = 20,
    COLOR_3DDKSHADOW = 21,
    COLOR_3DLIGHT = 22,
    COLOR_INFOTEXT = 23,
    COLOR_INFOBK = 24,
    COLOR_HOTLIGHT = 26,
    COLOR_GRADIENTACTIVECAPTION = 27,
    COLOR_GRADIENTINACTIVECAPTION = 28,
    COLOR_MENUHILIGHT = 29,
    COLOR_MENUBAR = 30,
};

inline constexpr TColor SystemColor(TSysColorIndex index) { return clSystemColor | TColor(index); }
inline constexpr bool IsSystemColor(TColor color) { return (color & 0xFF000000) == clSystemColor; }

// The colour of system colour index nn as the application palette has it;
// black for an index Windows does not define (as GetSysColor answers).
QColor SysColor(int index);

// A system colour becomes its current 0x00BBGGRR value; any other value
// (plain colours, clNone, clDefault) comes back unchanged.
TColor ColorToRGB(TColor color);

// Conversions between TColor and QColor; system colours are resolved first.
// Values that name no colour (clNone, clDefault) give an invalid QColor; the
// palette-relative form 0x02BBGGRR gives its RGB.
QColor ToQColor(TColor color);
TColor FromQColor(const QColor &color);

// The screen's logical pixels per inch: the pinned value when one is pinned,
// else the primary screen's logical DPI, else 96 (no screen, no GUI).
int PixelsPerInch();
// Pins the value PixelsPerInch answers (tests); 0 returns to the screen's.
void PinPixelsPerInch(int dpi);

} // namespace plat
