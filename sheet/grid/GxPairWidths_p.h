#pragma once
// The width of a line of printable ASCII in one font, found from Qt's own
// widths of each character and of each pair of neighbours. Shaping such a
// line places every glyph by its own advance and its kerning with the next
// one, so the sum of the pair widths less the inner characters' widths is
// the line's width; the widths are measured once per character and pair,
// so estimating a line costs a lookup per character instead of shaping it.
// Callers use it as a bound and leave a margin for fonts that position by
// wider context. Main thread only.

#include <QtGui/QFontMetricsF>

#include <QtCore/QStringView>

#include <array>
#include <optional>
#include <vector>

class TGxPairWidths
{
public:
    explicit TGxPairWidths(const QFont &APixelFont);

    // Pixels (unrounded); nothing for an empty line, a character outside
    // printable ASCII, or a font that spaces or recases its letters.
    std::optional<double> Width(QStringView ALine);

private:
    static constexpr char16_t First = u' ';
    static constexpr char16_t Last = u'~';
    static constexpr int Count = Last - First + 1;

    double Single(int AIndex);
    double Pair(int ALeft, int ARight);

    QFontMetricsF FMetrics;
    bool FPlainFont;
    // Qt's widths are in 64ths of a pixel, which a float holds exactly.
    std::array<float, Count> FSingles;
    std::vector<float> FPairs; // Count x Count, made on first use
};
