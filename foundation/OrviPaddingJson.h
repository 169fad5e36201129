#pragma once
// Paddings and margins as JSON: an array of four texts for left, top, right
// and bottom, each the integer followed by "px". The control helpers take
// any type with Padding()/SetPadding(), the grid helpers any type with
// Margins()/SetMargins(), both as QMargins.

#include "JsonNode.h"

#include <QtCore/QMargins>

#include <concepts>
#include <optional>

plat::JsonPtr WriteSidesJson(const QMargins &ASides);
// No value for no array (or another kind). The first four elements in order: an integer gives
// itself, a text "<integer>px" its integer (0 when the part before "px" is
// none), anything else 0; missing elements read 0.
std::optional<QMargins> ReadSidesJson(const plat::JsonPtr &AArray);

template <class T>
concept TOrviHasPadding = requires(T &AControl, const QMargins &ASides) {
    { AControl.Padding() } -> std::convertible_to<QMargins>;
    AControl.SetPadding(ASides);
};

template <class T>
concept TOrviHasMargins = requires(T &AGrid, const QMargins &ASides) {
    { AGrid.Margins() } -> std::convertible_to<QMargins>;
    AGrid.SetMargins(ASides);
};

template <TOrviHasPadding TControl>
plat::JsonPtr WritePaddingJson(const TControl &AControl)
{
    return WriteSidesJson(AControl.Padding());
}

// Nothing happens without a control or an array.
template <TOrviHasPadding TControl>
void ReadPaddingJson(TControl *AControl, const plat::JsonPtr &AArray)
{
    if (!AControl)
        return;
    if (const std::optional<QMargins> sides = ReadSidesJson(AArray))
        AControl->SetPadding(*sides);
}

template <TOrviHasMargins TGrid>
plat::JsonPtr WriteGridMarginsJson(const TGrid &AGrid)
{
    return WriteSidesJson(AGrid.Margins());
}

template <TOrviHasMargins TGrid>
void ReadGridMarginsJson(TGrid *AGrid, const plat::JsonPtr &AArray)
{
    if (!AGrid)
        return;
    if (const std::optional<QMargins> sides = ReadSidesJson(AArray))
        AGrid->SetMargins(*sides);
}
