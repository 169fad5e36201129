#pragma once
// The names of colours as the original's class library spells them: the
// twenty plain colours ("clRed" 0x0000FF), the Windows system colours
// ("clBtnFace" 0xFF00000F) and the two values that name no colour
// ("clNone" 0x1FFFFFFF, "clDefault" 0x20000000). Stored texts name colours
// this way, so the list and its spelling are fixed.

#include "Screen.h"

#include <QtCore/QString>

#include <optional>

namespace plat {

// The name of AColor with its "cl" prefix; nothing when AColor has no name
// (a plain colour off the list, a system colour index without a name).
std::optional<QString> ColorToIdent(TColor AColor);
// The colour named AIdent ("clred" as well as "clRed"); nothing for a text
// that names no colour, the empty text included.
std::optional<TColor> IdentToColor(const QString &AIdent);

} // namespace plat
