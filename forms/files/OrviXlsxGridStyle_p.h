#pragma once
// Grid styles as workbook formats and back, for the Excel bridge's export
// and import. The grid keeps window colours (red in the low byte, system
// colours as 0xFF0000nn), the workbook 0xRRGGBB.

#include "GxStyleRecord.h"

#include <cstdint>

namespace plat {
struct TXlsFormat;
}
class TGxGridStyle;

// clNone gives NoColor; a system colour is resolved first.
std::uint32_t OrviXlsxColor(TColor AColor);
TColor OrviGridColor(std::uint32_t AColor);

// AShowGridLines gives every side without a line a thin one.
plat::TXlsFormat OrviStyleToXlsFormat(const TGxGridStyle &AStyle, bool AShowGridLines);
// Writes the format (wrap text and shrink to fit included) into AStyle, whose used attributes then become format,
// font, alignment, border and background.
void OrviXlsFormatToStyle(const plat::TXlsFormat &AFormat, TGxGridStyle &AStyle);
