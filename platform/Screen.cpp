#include "Screen.h"

#include <QtGui/QColor>
#include <QtGui/QGuiApplication>
#include <QtGui/QPalette>
#include <QtGui/QScreen>

#include <atomic>
#include <cmath>
#include <optional>

namespace plat {

namespace {

struct TPaletteEntry
{
    QPalette::ColorGroup Group;
    QPalette::ColorRole Role;
};

// Palette role standing in for each COLOR_* index; nothing for the unused 25
// and for indexes past the table.
std::optional<TPaletteEntry> PaletteEntryOf(int index)
{
    using P = QPalette;
    static const std::optional<TPaletteEntry> table[] = {
        TPaletteEntry{P::Active, P::Button},           // COLOR_SCROLLBAR
        TPaletteEntry{P::Active, P::Dark},             // COLOR_BACKGROUND (desktop)
        TPaletteEntry{P::Active, P::Highlight},        // COLOR_ACTIVECAPTION
        TPaletteEntry{P::Inactive, P::Mid},            // COLOR_INACTIVECAPTION
        TPaletteEntry{P::Active, P::Window},           // COLOR_MENU
        TPaletteEntry{P::Active, P::Base},             // COLOR_WINDOW
        TPaletteEntry{P::Active, P::Shadow},           // COLOR_WINDOWFRAME
        TPaletteEntry{P::Active, P::WindowText},       // COLOR_MENUTEXT
        TPaletteEntry{P::Active, P::Text},             // COLOR_WINDOWTEXT
        TPaletteEntry{P::Active, P::HighlightedText},  // COLOR_CAPTIONTEXT
        TPaletteEntry{P::Active, P::Window},           // COLOR_ACTIVEBORDER
        TPaletteEntry{P::Inactive, P::Window},         // COLOR_INACTIVEBORDER
        TPaletteEntry{P::Active, P::Dark},             // COLOR_APPWORKSPACE
        TPaletteEntry{P::Active, P::Highlight},        // COLOR_HIGHLIGHT
        TPaletteEntry{P::Active, P::HighlightedText},  // COLOR_HIGHLIGHTTEXT
        TPaletteEntry{P::Active, P::Button},           // COLOR_BTNFACE
        TPaletteEntry{P::Active, P::Dark},             // COLOR_BTNSHADOW
        TPaletteEntry{P::Disabled, P::Text},           // COLOR_GRAYTEXT
        TPaletteEntry{P::Active, P::ButtonText},       // COLOR_BTNTEXT
        TPaletteEntry{P::Disabled, P::WindowText},     // COLOR_INACTIVECAPTIONTEXT
        TPaletteEntry{P::Active, P::Light},            // COLOR_BTNHIGHLIGHT
        TPaletteEntry{P::Active, P::Shadow},           // COLOR_3DDKSHADOW
        TPaletteEntry{P::Active, P::Midlight},         // COLOR_3DLIGHT
        TPaletteEntry{P::Active, P::ToolTipText},      // COLOR_INFOTEXT
        TPaletteEntry{P::Active, P::ToolTipBase},      // COLOR_INFOBK
        std::nullopt,                                  // 25 is not defined
        TPaletteEntry{P::Active, P::Link},             // COLOR_HOTLIGHT
        TPaletteEntry{P::Active, P::Highlight},        // COLOR_GRADIENTACTIVECAPTION
        TPaletteEntry{P::Inactive, P::Mid},            // COLOR_GRADIENTINACTIVECAPTION
        TPaletteEntry{P::Active, P::Highlight},        // COLOR_MENUHILIGHT
        TPaletteEntry{P::Active, P::Window},           // COLOR_MENUBAR
    };
    if (index < 0 || index >= int(std::size(table)))
        return std::nullopt;
    return table[index];
}

std::atomic<int> gPinnedPixelsPerInch{0};

} // namespace

QColor SysColor(int index)
{
    const auto entry = PaletteEntryOf(index);
    if (!entry)
        return QColor(Qt::black);
    // Without a GUI application QPalette() is Qt's built-in default palette.
    const QPalette palette = qGuiApp ? QGuiApplication::palette() : QPalette();
    return palette.color(entry->Group, entry->Role);
}

QColor ToQColor(TColor color)
{
    const TColor rgb = ColorToRGB(color);
    const TColor kind = rgb >> 24; // 0 plain, 2 palette-relative
    if (kind != 0 && kind != 2)
        return QColor();
    return QColor(int(rgb & 0xFF), int(rgb >> 8 & 0xFF), int(rgb >> 16 & 0xFF));
}

TColor FromQColor(const QColor &color)
{
    return TColor(color.red()) | TColor(color.green()) << 8 | TColor(color.blue()) << 16;
}

TColor ColorToRGB(TColor color)
{
    if (!IsSystemColor(color))
        return color;
    return FromQColor(SysColor(int(color & 0xFF)));
}

int PixelsPerInch()
{
    if (const int pinned = gPinnedPixelsPerInch.load())
        return pinned;
    const QScreen *screen = qGuiApp ? QGuiApplication::primaryScreen() : nullptr;
    if (!screen)
        return 96;
    const int dpi = int(std::lround(screen->logicalDotsPerInch()));
    return dpi > 0 ? dpi : 96;
}

void PinPixelsPerInch(int dpi) { gPinnedPixelsPerInch.store(dpi > 0 ? dpi : 0); }

} // namespace plat
