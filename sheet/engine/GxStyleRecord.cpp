/*
 * Builds the default style record and scales integers with rounding.
 */
#include "GxStyleRecord.h"

#include <cmath>
#include <cstring>

TGxStyleRecord TGxStyleRecord::Default()
{
    TGxStyleRecord r;
    // Clears the Reserved gaps too; left unset, they could make equal styles compare unequal.
    std::memset(&r, 0, sizeof r);
    for (TColor &c : r.BorderColor)
        c = clNone;
    r.VertAlign = vaCenter;
    r.BgColor = clWindow;
    static constexpr char name[] = "MS Sans Serif";
    // Length byte without the terminator: 14 - 1 = 13.
    r.FontName[0] = sizeof name - 1;
    std::memcpy(r.FontName + 1, name, sizeof name - 1);
    r.FontSize = 9;
    r.FontColor = clWindowText;
    r.FontCharset = 1; // DEFAULT_CHARSET: what a new font reports here
    return r;
}

int GxMulDiv(int a, int b, int c)
{
    if (c == 0)
        return -1;
    return static_cast<int>(std::llround(static_cast<double>(a) * b / c));
}
