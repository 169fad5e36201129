/*
 * Estimates a line's width by adding remembered advances: the first character alone, then for each
 * neighbour the pair's width less the left character's. NaN marks an entry not yet measured, which
 * a real width of zero could not do, and Single and Pair fill such entries when first asked.
 */
#include "GxPairWidths_p.h"

#include <cmath>
#include <limits>

namespace {

constexpr float GxUnmeasured = std::numeric_limits<float>::quiet_NaN();

} // namespace

TGxPairWidths::TGxPairWidths(const QFont &APixelFont)
    : FMetrics(APixelFont),
      FPlainFont(APixelFont.letterSpacing() == 0 && APixelFont.wordSpacing() == 0
                 && APixelFont.capitalization() == QFont::MixedCase)
{
    FSingles.fill(GxUnmeasured);
}

std::optional<double> TGxPairWidths::Width(QStringView ALine)
{
    if (!FPlainFont || ALine.isEmpty())
        return std::nullopt;
    for (const QChar c : ALine) {
        if (c.unicode() < First || c.unicode() > Last)
            return std::nullopt;
    }
    double width = Single(ALine.front().unicode() - First);
    for (qsizetype i = 1; i < ALine.size(); ++i) {
        const int left = ALine[i - 1].unicode() - First;
        const int right = ALine[i].unicode() - First;
        // For "AVA" the sum is A + (AV - A) + (VA - V), so each glyph and each kerning counts
        // once.
        width += Pair(left, right) - Single(left);
    }
    return width;
}

double TGxPairWidths::Single(int AIndex)
{
    float &width = FSingles[std::size_t(AIndex)];
    if (std::isnan(width))
        width = float(FMetrics.horizontalAdvance(QString(QChar(char16_t(First + AIndex)))));
    return width;
}

double TGxPairWidths::Pair(int ALeft, int ARight)
{
    if (FPairs.empty())
        FPairs.assign(std::size_t(Count) * Count, GxUnmeasured);
    // One row per left character: with 95 printable characters, left 1 and right 2 are at 97.
    float &width = FPairs[std::size_t(ALeft) * Count + std::size_t(ARight)];
    if (std::isnan(width)) {
        const char16_t pair[] = {char16_t(First + ALeft), char16_t(First + ARight)};
        width = float(FMetrics.horizontalAdvance(QString(reinterpret_cast<const QChar *>(pair), 2)));
    }
    return width;
}
