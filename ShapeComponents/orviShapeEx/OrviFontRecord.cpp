/*
 * Converts a font record to and from QFont and between point size and pixel height.
 */
#include "OrviFontRecord.h"

#include <QtGui/QFont>

#include <cmath>
#include <utility>

namespace {

int MulDivRounded(int A, int B, int C)
{
    // Double arithmetic keeps A * B from overflowing int; halves round away from zero, and a zero
    // divisor gives 0.
    return C == 0 ? 0 : int(std::lround(double(A) * B / C));
}

} // namespace

int TOrviFontRecord::Size() const
{
    // Height -11 at 96 pixels per inch is 8.25, so 8 points.
    return -MulDivRounded(Height, 72, PixelsPerInch);
}

void TOrviFontRecord::SetSize(int ASize)
{
    // 8 points at 96 pixels per inch is 10.67, stored as -11.
    Height = -MulDivRounded(ASize, PixelsPerInch, 72);
}

QFont TOrviFontRecord::ToQFont() const
{
    QFont font(Name);
    // QFont takes only positive pixel sizes, so a zero height keeps its default size.
    if (Height != 0)
        font.setPixelSize(std::abs(Height));
    font.setFixedPitch(Pitch == TOrviFontPitch::fpFixed);
    font.setBold(Style & ofsBold);
    font.setItalic(Style & ofsItalic);
    font.setUnderline(Style & ofsUnderline);
    font.setStrikeOut(Style & ofsStrikeOut);
    return font;
}

void TOrviFontRecord::Assign(const QFont &AFont)
{
    Name = AFont.family();
    // pixelSize is -1 for a font set in points, which is then converted.
    Height = AFont.pixelSize() > 0 ? -AFont.pixelSize()
                                   : -int(std::lround(AFont.pointSizeF() * PixelsPerInch / 72));
    Pitch = AFont.fixedPitch() ? TOrviFontPitch::fpFixed : TOrviFontPitch::fpDefault;
    const std::pair<bool, TOrviFontStyleFlag> flags[] = {
        {AFont.bold(), ofsBold}, {AFont.italic(), ofsItalic}, {AFont.underline(), ofsUnderline}, {AFont.strikeOut(), ofsStrikeOut}};
    Style = 0;
    for (const auto &[on, flag] : flags)
        if (on)
            Style |= flag;
}
