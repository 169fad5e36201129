#pragma once
// The look of a grid's header cells: the inherited cell style (alignment,
// font, options) plus colours per draw state. A header cell's draw state is
// 0 normal, 1 highlight (its row or column holds part of the selection),
// 2 hot (under the mouse), 3 highlight and hot. Every setter that changes a
// value fires the style's change notification, except UseGradientColorValue.

#include "GxGridStyle.h"

#include <array>
#include <cstdint>

enum TGxGridVisualStyle : std::uint8_t { vsDefault, vsGradient, vsClassic, vsCustom, vsExcel2007, vsExcel2010 };

class TGxFixedCellStyle : public TGxGridStyle
{
public:
    TGxFixedCellStyle();

    // The cell style's attributes; from another header style also every
    // colour, gradient setting and the font colour, but not ShowFlatCol.
    void Assign(const TGxGridStyle &ASource);

    TColor GetBgColors(int AState) const { return FBgColors[std::size_t(AState)]; }
    void SetBgColors(int AState, TColor AValue);
    TColor GetGradientStartColors(int AState) const { return FGradientStartColors[std::size_t(AState)]; }
    void SetGradientStartColors(int AState, TColor AValue);
    TColor GetGradientStopColors(int AState) const { return FGradientStopColors[std::size_t(AState)]; }
    void SetGradientStopColors(int AState, TColor AValue);

    // The header text colour (the style's own font colour is not used).
    TColor FontColor() const { return FFontColor; }
    void SetFontColor(TColor AValue);
    bool ShowGradient() const { return FShowGradient; }
    void SetShowGradient(bool AValue);
    bool UseGradientColorValue() const { return FUseGradientColorValue; }
    void SetUseGradientColorValue(bool AValue) { FUseGradientColorValue = AValue; }
    // Lightening percentages (0..100) of a gradient derived from a background.
    int GradientStart() const { return FGradientStart; }
    void SetGradientStart(int AValue);
    int GradientStop() const { return FGradientStop; }
    void SetGradientStop(int AValue);
    TColor GridLineColor() const { return FGridLineColor; }
    void SetGridLineColor(TColor AValue);
    TColor GridLineHightlightColor() const { return FGridLineHightlightColor; }
    void SetGridLineHightlightColor(TColor AValue);
    // The row-number column below the header rows is drawn solid.
    bool ShowFlatCol() const { return FShowFlatCol; }
    void SetShowFlatCol(bool AValue);

private:
    template <class T>
    void Store(T &AField, T AValue);

    TColor FFontColor = clWindowText;
    bool FShowGradient = true;
    bool FUseGradientColorValue = false;
    int FGradientStart = 90;
    int FGradientStop = 10;
    TColor FGridLineColor = 0xCEB69E;
    TColor FGridLineHightlightColor = 0x6A240A;
    std::array<TColor, 4> FGradientStartColors{};
    std::array<TColor, 4> FGradientStopColors{};
    std::array<TColor, 4> FBgColors{0xE9DCD3, 0x8DD5FF, 0xD1C4BB, 0x5CC0F1};
    bool FShowFlatCol = false;
};
