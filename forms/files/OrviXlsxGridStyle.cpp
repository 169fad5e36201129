/*
 * Converts between the grid's cell styles and the workbook model's formats, in both directions.
 * Export builds a new format from a style, while import writes into a style that the caller owns.
 * Both directions share one pair of colour functions, which swap red and blue and match NoColor
 * with clNone. Line styles and alignments cross over by their numeric value, so the enums on both
 * sides must keep the same order. No state is kept between calls.
 */
#include "OrviXlsxGridStyle_p.h"

#include "GxFont.h"
#include "GxGridStyle.h"
#include "GxNumberFormatMask.h"
#include "Screen.h"
#include "XlsBook.h"

#include <algorithm>
#include <cmath>

namespace OrviXlsxGridStyle {

// The order is that of the format's BorderStyle and BorderColor arrays, where index 0 is left and
// 3 is bottom; export and import both rely on it.
constexpr TGxGridBorderSide kSides[] = {gbLeft, gbTop, gbRight, gbBottom};

std::uint32_t SwapRedBlue(std::uint32_t AColor)
{
    // Swapping twice restores the colour, so one function serves both directions: 0x112233 becomes
    // 0x332211 and back. Bits above the low 24 are dropped.
    return ((AColor & 0xFF) << 16) | (AColor & 0xFF00) | ((AColor >> 16) & 0xFF);
}

void ExportDiagonals(const TGxGridStyle &AStyle, plat::TXlsFormat &AFormat)
{
    const TGxGridBorderStyle down = AStyle.GetBorderStyle(gbDiagonalDown);
    const TGxGridBorderStyle up = AStyle.GetBorderStyle(gbDiagonalUp);
    if (down == gbsNone && up == gbsNone)
        return;
    // The format has a single line style and colour for both diagonals. If both are drawn, those
    // of the upward one are used.
    const TGxGridBorderSide side = up != gbsNone ? gbDiagonalUp : gbDiagonalDown;
    AFormat.Diagonal = down != gbsNone && up != gbsNone ? plat::TXlsDiagonal::Both
                       : up != gbsNone                 ? plat::TXlsDiagonal::Up
                                                       : plat::TXlsDiagonal::Down;
    AFormat.DiagonalStyle = AStyle.GetBorderStyle(side);
    AFormat.DiagonalColor = OrviXlsxColor(AStyle.GetBorderColor(side));
}

void ExportFont(const TGxFont &AFont, plat::TXlsFormat &AFormat)
{
    AFormat.FontName = AFont.Name();
    AFormat.FontSize = AFont.Size();
    const TFontStyles style = AFont.Style();
    AFormat.Bold = style.Contains(fsBold);
    AFormat.Italic = style.Contains(fsItalic);
    AFormat.Underline = style.Contains(fsUnderline);
    AFormat.StrikeOut = style.Contains(fsStrikeOut);
    AFormat.FontColor = OrviXlsxColor(AFont.Color());
}

TGxGridBorderStyle LineStyle(std::uint8_t AStyle)
{
    // A number past the last known line style becomes a thin line, so the border is still drawn.
    return AStyle > gbsSlanted_dash_dot ? gbsThin : TGxGridBorderStyle(AStyle);
}

TColor LineColor(std::uint32_t AColor)
{
    // A line without a colour gets 0, which is black, where OrviGridColor would answer clNone.
    return AColor == plat::TXlsFormat::NoColor ? 0 : OrviGridColor(AColor);
}

void ImportBorders(const plat::TXlsFormat &AFormat, TGxGridStyle &AStyle)
{
    for (std::size_t i = 0; i < 4; ++i)
        AStyle.SetBorder(kSides[i], LineStyle(AFormat.BorderStyle[i]), LineColor(AFormat.BorderColor[i]));
    const auto diagonal = [&](TGxGridBorderSide ASide, bool AHas) {
        AStyle.SetBorder(ASide, AHas ? LineStyle(AFormat.DiagonalStyle) : gbsNone,
                         AHas ? LineColor(AFormat.DiagonalColor) : 0);
    };
    // The value is read as bits: Down is 1, Up is 2 and Both is 3. A diagonal whose bit is missing
    // is set to gbsNone, which removes a line the style had before.
    const int drawn = int(AFormat.Diagonal); // None, Down, Up, Both
    diagonal(gbDiagonalDown, drawn & 1);
    diagonal(gbDiagonalUp, drawn & 2);
}

void ImportFont(const plat::TXlsFormat &AFormat, TGxFont &AFont)
{
    AFont.SetName(AFormat.FontName);
    // The grid font takes whole sizes, and lround rounds halves away from zero: 10.5 becomes 11.
    AFont.SetSize(int(std::lround(AFormat.FontSize)));
    TFontStyles style;
    if (AFormat.Bold)
        style += TFontStyles{fsBold};
    if (AFormat.Italic)
        style += TFontStyles{fsItalic};
    if (AFormat.Underline)
        style += TFontStyles{fsUnderline};
    if (AFormat.StrikeOut)
        style += TFontStyles{fsStrikeOut};
    AFont.SetStyle(style);
    // Without a colour in the format, the font keeps the one it has.
    if (AFormat.FontColor != plat::TXlsFormat::NoColor)
        AFont.SetColor(OrviGridColor(AFormat.FontColor));
}

TGxGridHorzAlign HorzAlign(plat::TXlsHorzAlign AAlign)
{
    return AAlign == plat::TXlsHorzAlign::Distributed ? haLeft : TGxGridHorzAlign(AAlign);
}

TGxGridVertAlign VertAlign(plat::TXlsVertAlign AAlign)
{
    return AAlign == plat::TXlsVertAlign::Distributed ? vaCenter : TGxGridVertAlign(AAlign);
}

} // namespace OrviXlsxGridStyle

std::uint32_t OrviXlsxColor(TColor AColor)
{
    // Tested before ColorToRGB, so that "no colour" is not turned into a real one.
    if (AColor == clNone)
        return plat::TXlsFormat::NoColor;
    return OrviXlsxGridStyle::SwapRedBlue(plat::ColorToRGB(AColor) & 0xFFFFFF);
}

TColor OrviGridColor(std::uint32_t AColor)
{
    return AColor == plat::TXlsFormat::NoColor ? clNone : TColor(OrviXlsxGridStyle::SwapRedBlue(AColor & 0xFFFFFF));
}

plat::TXlsFormat OrviStyleToXlsFormat(const TGxGridStyle &AStyle, bool AShowGridLines)
{
    using namespace OrviXlsxGridStyle;
    plat::TXlsFormat format;
    format.FillColor = OrviXlsxColor(AStyle.BgColor());
    format.NumberFormat = AStyle.FormatString();
    for (std::size_t i = 0; i < 4; ++i) {
        const TGxGridBorderStyle line = AStyle.GetBorderStyle(kSides[i]);
        // With grid lines shown, a side without a border is exported as a thin line, still in that
        // side's own colour.
        format.BorderStyle[i] = line == gbsNone && AShowGridLines ? gbsThin : line;
        format.BorderColor[i] = OrviXlsxColor(AStyle.GetBorderColor(kSides[i]));
    }
    ExportDiagonals(AStyle, format);
    ExportFont(AStyle.Font(), format);
    format.WrapText = AStyle.WrapText();
    format.ShrinkToFit = AStyle.ShrinkToFit();
    // Grid alignments numbered past CenterAcross are held at that value, and vertical ones past
    // Justify likewise, so the casts stay within the format's range.
    format.HorzAlign = plat::TXlsHorzAlign(std::min<int>(AStyle.HorzAlign(), int(plat::TXlsHorzAlign::CenterAcross)));
    format.VertAlign = plat::TXlsVertAlign(std::min<int>(AStyle.VertAlign(), int(plat::TXlsVertAlign::Justify)));
    return format;
}

void OrviXlsFormatToStyle(const plat::TXlsFormat &AFormat, TGxGridStyle &AStyle)
{
    using namespace OrviXlsxGridStyle;
    AStyle.SetBgColor(OrviGridColor(AFormat.FillColor));
    // The short date is carried by its index, and the format's own mask text is then ignored.
    if (AFormat.NumFmtId == GxShortDateFormatIndex)
        AStyle.SetFormatIndex(GxShortDateFormatIndex);
    else
        AStyle.SetFormatString(AFormat.NumberFormat);
    ImportBorders(AFormat, AStyle);
    ImportFont(AFormat, AStyle.Font());
    AStyle.SetHorzAlign(HorzAlign(AFormat.HorzAlign));
    AStyle.SetVertAlign(VertAlign(AFormat.VertAlign));
    AStyle.SetWrapText(AFormat.WrapText);
    AStyle.SetShrinkToFit(AFormat.ShrinkToFit);
    // Marks all five groups filled above as used by the style.
    AStyle.SetUseAttributes(TGxStyleUsedAttribs{uaFormat, uaFont, uaAlignment, uaBorder, uaBackground});
}
