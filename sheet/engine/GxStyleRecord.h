#pragma once
// The interned style record and the value types its fields hold.

#include "GxSet.h"

#include <cstdint>
#include <type_traits>

// 0x00BBGGRR, or 0xFF0000nn for a system colour.
using TColor = std::uint32_t;

constexpr TColor clNone = 0x1FFFFFFF;
constexpr TColor clBlack = 0x000000;
constexpr TColor clRed = 0x0000FF;
constexpr TColor clGreen = 0x008000;
constexpr TColor clBlue = 0xFF0000;
constexpr TColor clWindow = 0xFF000005;
constexpr TColor clWindowText = 0xFF000008;

enum TGxStyleUsedAttrib : std::uint8_t {
    uaFormat, uaFont, uaAlignment, uaBorder, uaBackground, uaProtection, uaOptions
};
using TGxStyleUsedAttribs = TGxSet<TGxStyleUsedAttrib>;

enum TGxGridBorderSide : std::uint8_t {
    gbLeft, gbTop, gbRight, gbBottom, gbDiagonalDown, gbDiagonalUp,
    gbDiagonalDown1, gbDiagonalDown2, gbDiagonalUp1, gbDiagonalUp2
};
using TGxGridBorderSides = TGxSet<TGxGridBorderSide>;
constexpr int GxBorderSideCount = 10;

// The line styles of the Excel file format, values 0 to 13.
enum TGxGridBorderStyle : std::uint8_t {
    gbsNone, gbsThin, gbsMedium, gbsDashed, gbsDotted, gbsThick, gbsDouble, gbsHair,
    gbsMedium_dashed, gbsDash_dot, gbsMedium_dash_dot, gbsDash_dot_dot,
    gbsMedium_dash_dot_dot, gbsSlanted_dash_dot
};

enum TGxGridHorzAlign : std::uint8_t {
    haGeneral, haLeft, haCenter, haRight, haFill, haJustify, haCenter_across_selection
};

enum TGxGridVertAlign : std::uint8_t { vaTop, vaCenter, vaBottom, vaJustify };

enum TGxCellOption : std::uint8_t {
    gcoLocked, gcoHidden, gcoWrapText, gcoShrinkToFit, gcoNotPrint, gcoDisableEditBox
};
using TGxCellOptions = TGxSet<TGxCellOption>;

enum TGxCellImageAlign : std::uint8_t {
    iaNone, iaTopLeft, iaTopCenter, iaTopRight, iaCenterLeft, iaCenterCenter, iaCenterRight,
    iaBottomLeft, iaBottomCenter, iaBottomRight, iaStretch, iaUniformStretch, iaTile
};

enum TFontStyle : std::uint8_t { fsBold, fsItalic, fsUnderline, fsStrikeOut };
using TFontStyles = TGxSet<TFontStyle>;

// The data of one interned style. Records are hashed and compared as raw
// bytes, so the layout has no implicit padding: the gaps between fields are
// the Reserved members, always zero.
struct TGxStyleRecord
{
    std::uint8_t UseAttributes;
    std::uint8_t Reserved1[3];
    TColor BorderColor[GxBorderSideCount];
    TGxGridBorderStyle BorderStyle[GxBorderSideCount];
    TGxGridHorzAlign HorzAlign;
    TGxGridVertAlign VertAlign;
    std::uint32_t Options;
    std::int32_t Pattern;
    TColor BgColor;
    std::uint8_t Indent;
    std::uint8_t Reserved2;
    std::uint16_t FormatIndex;
    TGxCellImageAlign ImageAlign;
    std::uint8_t Reserved3[3];
    std::int32_t EdgeWidth;
    std::uint8_t FontName[32]; // length byte, then at most 31 GBK bytes
    std::int32_t FontSize;
    std::uint8_t FontStyle;
    std::uint8_t Reserved4[3];
    TColor FontColor;
    std::uint8_t FontCharset;
    std::uint8_t Reserved5[3];

    // The engine's default look: every field at its default, gaps zero.
    static TGxStyleRecord Default();
};

static_assert(std::has_unique_object_representations_v<TGxStyleRecord>,
              "the style record must have no padding: it is compared as bytes");
static_assert(sizeof(TGxStyleRecord) == 128);

// a * b / c rounded half away from zero, as the Windows MulDiv; -1 when c is 0.
int GxMulDiv(int a, int b, int c);
