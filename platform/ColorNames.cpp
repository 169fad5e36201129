/*
 * Translates between colour values and their names through one compile-time table, which both
 * functions scan from the top. An entry added there therefore works in both directions at once.
 * Going to a name and back gives the same value, while a name given in another case comes back in
 * the table's spelling: "CLRED" gives 0x0000FF, which gives "clRed".
 */
#include "ColorNames.h"

#include <string_view>

namespace plat {

namespace {

// Plain values hold red in the lowest byte and blue in the highest of three: clSkyBlue, 0xF0CAA6,
// is red 0xA6, green 0xCA, blue 0xF0.
struct TColorIdent
{
    TColor Value;
    std::u16string_view Ident;
};

// Yields the symbolic value, not the colour the system currently shows, so the table can be
// constant.
constexpr TColor Sys(TSysColorIndex AIndex) { return SystemColor(AIndex); }

// Each value has one name, so the order only groups them.
constexpr TColorIdent ColorIdents[] = {
    {0x000000, u"clBlack"},
    {0x000080, u"clMaroon"},
    {0x008000, u"clGreen"},
    {0x008080, u"clOlive"},
    {0x800000, u"clNavy"},
    {0x800080, u"clPurple"},
    {0x808000, u"clTeal"},
    {0x808080, u"clGray"},
    {0xC0C0C0, u"clSilver"},
    {0x0000FF, u"clRed"},
    {0x00FF00, u"clLime"},
    {0x00FFFF, u"clYellow"},
    {0xFF0000, u"clBlue"},
    {0xFF00FF, u"clFuchsia"},
    {0xFFFF00, u"clAqua"},
    {0xFFFFFF, u"clWhite"},
    {0xC0DCC0, u"clMoneyGreen"},
    {0xF0CAA6, u"clSkyBlue"},
    {0xF0FBFF, u"clCream"},
    {0xA4A0A0, u"clMedGray"},
    {Sys(COLOR_ACTIVEBORDER), u"clActiveBorder"},
    {Sys(COLOR_ACTIVECAPTION), u"clActiveCaption"},
    {Sys(COLOR_APPWORKSPACE), u"clAppWorkSpace"},
    {Sys(COLOR_BACKGROUND), u"clBackground"},
    {Sys(COLOR_BTNFACE), u"clBtnFace"},
    {Sys(COLOR_BTNHIGHLIGHT), u"clBtnHighlight"},
    {Sys(COLOR_BTNSHADOW), u"clBtnShadow"},
    {Sys(COLOR_BTNTEXT), u"clBtnText"},
    {Sys(COLOR_CAPTIONTEXT), u"clCaptionText"},
    {Sys(COLOR_GRADIENTACTIVECAPTION), u"clGradientActiveCaption"},
    {Sys(COLOR_GRADIENTINACTIVECAPTION), u"clGradientInactiveCaption"},
    {Sys(COLOR_GRAYTEXT), u"clGrayText"},
    {Sys(COLOR_HIGHLIGHT), u"clHighlight"},
    {Sys(COLOR_HIGHLIGHTTEXT), u"clHighlightText"},
    {Sys(COLOR_HOTLIGHT), u"clHotLight"},
    {Sys(COLOR_INACTIVEBORDER), u"clInactiveBorder"},
    {Sys(COLOR_INACTIVECAPTION), u"clInactiveCaption"},
    {Sys(COLOR_INACTIVECAPTIONTEXT), u"clInactiveCaptionText"},
    {Sys(COLOR_INFOBK), u"clInfoBk"},
    {Sys(COLOR_INFOTEXT), u"clInfoText"},
    {Sys(COLOR_MENU), u"clMenu"},
    {Sys(COLOR_MENUBAR), u"clMenuBar"},
    {Sys(COLOR_MENUHILIGHT), u"clMenuHighlight"},
    {Sys(COLOR_MENUTEXT), u"clMenuText"},
    {Sys(COLOR_SCROLLBAR), u"clScrollBar"},
    {Sys(COLOR_3DDKSHADOW), u"cl3DDkShadow"},
    {Sys(COLOR_3DLIGHT), u"cl3DLight"},
    {Sys(COLOR_WINDOW), u"clWindow"},
    {Sys(COLOR_WINDOWFRAME), u"clWindowFrame"},
    {Sys(COLOR_WINDOWTEXT), u"clWindowText"},
    {clDefault, u"clDefault"},
    {clNone, u"clNone"},
};

// Copies nothing; the view stays valid because the names are string literals.
QStringView ViewOf(std::u16string_view AIdent)
{
    return QStringView(AIdent.data(), qsizetype(AIdent.size()));
}

} // namespace

// Only an exact value matches, with no search for the nearest: 0x0000FE, one off clRed, has no
// name. A system colour is not resolved first, so a plain colour that merely looks like the button
// face is not called clBtnFace.
std::optional<QString> ColorToIdent(TColor AColor)
{
    for (const TColorIdent &entry : ColorIdents)
        if (entry.Value == AColor)
            return ViewOf(entry.Ident).toString();
    return std::nullopt;
}

// The whole text must match apart from case: "Red" without its prefix or " clRed" with a leading
// space gives nothing.
std::optional<TColor> IdentToColor(const QString &AIdent)
{
    for (const TColorIdent &entry : ColorIdents)
        if (ViewOf(entry.Ident).compare(AIdent, Qt::CaseInsensitive) == 0)
            return entry.Value;
    return std::nullopt;
}

} // namespace plat
