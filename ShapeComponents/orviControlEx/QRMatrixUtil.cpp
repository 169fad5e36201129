/*
 * Draws a QR symbol into a matrix of cells and scores the result for the choice of a mask. A cell
 * at -1 is still free, and that mark steers the drawing: fixed patterns, format bits and version
 * bits claim their cells first, and the data bits then flow only into what is left. The order of
 * steps in BuildMatrix therefore matters. The penalty functions read a finished matrix, two of
 * them through a line view that lets one piece of code look along both rows and columns.
 */
#include "QRMatrixUtil_p.h"

#include "QRBitArray_p.h"
#include "QRVersion_p.h"

#include <algorithm>
#include <cstdlib>

namespace {

// An 11-bit generator, so it leaves 10 check bits; VersionInfoPoly has 13 bits and leaves 12.
constexpr std::uint32_t TypeInfoPoly = 0x537;
// Keeps the format bits from being all light: level bits 00 with mask 0 have the code word 0,
// which becomes 0x5412.
constexpr std::uint32_t TypeInfoMaskPattern = 0x5412;
constexpr std::uint32_t VersionInfoPoly = 0x1F25;

// Format bits from the least significant up, as (x, y) below and beside the
// upper-left finder.
constexpr int TypeInfoCoordinates[15][2] = {
    {8, 0}, {8, 1}, {8, 2}, {8, 3}, {8, 4}, {8, 5}, {8, 7}, {8, 8},
    {7, 8}, {5, 8}, {4, 8}, {3, 8}, {2, 8}, {1, 8}, {0, 8},
};

// The position of the highest set bit counted from 1: 0 gives 0, 1 gives 1 and 0x537 gives 11.
int FindMSBSet(std::uint32_t AValue)
{
    int bits = 0;
    for (; AValue != 0; AValue >>= 1)
        ++bits;
    return bits;
}

// The remainder of a binary polynomial division in which subtraction is XOR. The value 1 with
// 0x537 is shifted to 0x400, one XOR leaves 0x137, and its 9 bits are fewer than 11, so that is
// the result. Each XOR clears the top bit, so the loop ends.
std::uint32_t CalculateBCHCode(std::uint32_t AValue, std::uint32_t APoly)
{
    const int polyBits = FindMSBSet(APoly);
    AValue <<= polyBits - 1;
    while (FindMSBSet(AValue) >= polyBits)
        AValue ^= APoly << (FindMSBSet(AValue) - polyBits);
    return AValue;
}

void EmbedPositionDetectionPattern(int AX, int AY, TByteMatrix &AMatrix)
{
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 7; ++x) // dark but for the ring two modules from the centre
            AMatrix.SetBoolean(AX + x, AY + y, std::max(std::abs(x - 3), std::abs(y - 3)) != 2);
}

// Finders with their light separators in three corners.
void EmbedPositionDetectionPatternsAndSeparators(TByteMatrix &AMatrix)
{
    const int width = AMatrix.Width();
    EmbedPositionDetectionPattern(0, 0, AMatrix);
    EmbedPositionDetectionPattern(width - 7, 0, AMatrix);
    EmbedPositionDetectionPattern(0, width - 7, AMatrix);
    // Strips of eight cells, one longer than a finder, so that they also cover the corner between
    // its two inner sides.
    for (int i = 0; i < 8; ++i) {
        AMatrix.SetInteger(i, 7, 0);
        AMatrix.SetInteger(width - 8 + i, 7, 0);
        AMatrix.SetInteger(i, width - 8, 0);
        AMatrix.SetInteger(7, i, 0);
        AMatrix.SetInteger(width - 8, i, 0);
        AMatrix.SetInteger(7, width - 8 + i, 0);
    }
}

void EmbedPositionAdjustmentPatterns(int AVersion, TByteMatrix &AMatrix)
{
    const std::vector<int> &centers = TVersion::GetVersionForNumber(AVersion).AlignmentPatternCenters;
    for (int cy : centers)
        for (int cx : centers) {
            // Relies on the finders being drawn and the timing patterns not yet: a centre on row
            // or column 6 away from the finders must still read as free, or its pattern would be
            // lost.
            if (AMatrix.Get(cx, cy) != -1) // on a finder
                continue;
            for (int y = -2; y <= 2; ++y)
                for (int x = -2; x <= 2; ++x)
                    AMatrix.SetBoolean(cx + x, cy + y, std::max(std::abs(x), std::abs(y)) != 1);
        }
}

// Runs between the separators and leaves alignment patterns alone. Even positions are dark, so the
// line starts dark at 8, next to the light separator at 7.
void EmbedTimingPatterns(TByteMatrix &AMatrix)
{
    for (int i = 8; i < AMatrix.Width() - 8; ++i) {
        if (AMatrix.Get(i, 6) == -1)
            AMatrix.SetBoolean(i, 6, i % 2 == 0);
        if (AMatrix.Get(6, i) == -1)
            AMatrix.SetBoolean(6, i, i % 2 == 0);
    }
}

void EmbedBasicPatterns(int AVersion, TByteMatrix &AMatrix)
{
    EmbedPositionDetectionPatternsAndSeparators(AMatrix);
    AMatrix.SetInteger(8, AMatrix.Height() - 8, 1); // the dark module
    EmbedPositionAdjustmentPatterns(AVersion, AMatrix);
    EmbedTimingPatterns(AMatrix);
}

// Writes the 15 bits twice, so that one damaged corner does not lose them. Bit 0 goes to (8, 0)
// and (width - 1, 8), bit 14 to (0, 8) and (8, width - 1). The second copy starts at row width -
// 7, just below the dark module, and leaves that intact.
void EmbedTypeInfo(const TErrorCorrectionLevel &ALevel, int AMaskPattern, TByteMatrix &AMatrix)
{
    const std::uint32_t bits = TMatrixUtil::MakeTypeInfoBits(ALevel, AMaskPattern);
    const int width = AMatrix.Width();
    for (int i = 0; i < 15; ++i) {
        const bool bit = (bits >> i) & 1;
        AMatrix.SetBoolean(TypeInfoCoordinates[i][0], TypeInfoCoordinates[i][1], bit);
        if (i < 8)
            AMatrix.SetBoolean(width - 1 - i, 8, bit);
        else
            AMatrix.SetBoolean(8, width - 7 + (i - 8), bit);
    }
}

// The two copies are transposed, each a block of 6 by 3 cells right beside a finder's separator.
// Smaller versions have no such blocks and keep the cells for data.
void MaybeEmbedVersionInfo(int AVersion, TByteMatrix &AMatrix)
{
    if (AVersion < 7)
        return;
    const std::uint32_t bits = TMatrixUtil::MakeVersionInfoBits(AVersion);
    const int width = AMatrix.Width();
    int bit = 0;
    for (int i = 0; i < 6; ++i)
        for (int j = 0; j < 3; ++j, ++bit) {
            const bool dark = (bits >> bit) & 1;
            AMatrix.SetBoolean(i, width - 11 + j, dark); // lower left
            AMatrix.SetBoolean(width - 11 + j, i, dark); // upper right
        }
}

// The two-column zigzag from the lower right corner, skipping the vertical
// timing column; cells left over get 0 under the mask.
bool EmbedDataBits(const TBitArray &ADataBits, int AMaskPattern, TByteMatrix &AMatrix)
{
    const int width = AMatrix.Width();
    int bitIndex = 0;
    int direction = -1;
    int y = width - 1;
    for (int x = width - 1; x > 0; x -= 2) {
        // Shifting by one here keeps the remaining pairs whole: 5 and 4, 3 and 2, 1 and 0.
        if (x == 6)
            x = 5;
        for (; y >= 0 && y < width; y += direction)
            for (int i = 0; i < 2; ++i) {
                const int xx = x - i;
                if (AMatrix.Get(xx, y) != -1)
                    continue;
                bool bit = bitIndex < ADataBits.GetSize() && ADataBits.Get(bitIndex);
                if (bitIndex < ADataBits.GetSize())
                    ++bitIndex;
                // Comparing with != acts as XOR: the mask flips the bit where it is true. Fixed
                // cells were skipped above, so they are never masked.
                AMatrix.SetBoolean(xx, y, bit != TMaskUtil::GetDataMaskBit(AMaskPattern, xx, y));
            }
        direction = -direction;
        // The inner loop left y one step outside the matrix; after the turn this step brings it
        // back to the edge row where the next pair begins.
        y += direction;
    }
    return bitIndex == ADataBits.GetSize();
}

// One row or column of a matrix, for the rules that look along lines.
struct TMatrixLine
{
    const TByteMatrix &Matrix;
    int Index;
    bool Horizontal;

    int Length() const { return Horizontal ? Matrix.Width() : Matrix.Height(); }
    int operator[](int AAt) const { return Horizontal ? Matrix.Get(AAt, Index) : Matrix.Get(Index, AAt); }

    // Cells outside the symbol count as the light quiet zone.
    bool IsLight(int AFrom, int ATo) const
    {
        // ATo is exclusive. A range wholly outside the symbol leaves nothing to test and counts as
        // light.
        for (int k = std::max(AFrom, 0); k < std::min(ATo, Length()); ++k)
            if ((*this)[k] == 1)
                return false;
        return true;
    }
};

// A run costs 3 at its fifth cell and 1 for each further one, so seven equal cells cost 5.
int RunPenalty(const TMatrixLine &ALine)
{
    int penalty = 0;
    int run = 0;
    // A value no cell holds, so the first cell starts a run of 1.
    int previous = -2;
    for (int k = 0; k < ALine.Length(); ++k) {
        run = ALine[k] == previous ? run + 1 : 1;
        previous = ALine[k];
        if (run == 5)
            penalty += 3;
        else if (run > 5)
            ++penalty;
    }
    return penalty;
}

int FinderLikeCount(const TMatrixLine &ALine)
{
    static constexpr int Pattern[7] = {1, 0, 1, 1, 1, 0, 1};
    int count = 0;
    for (int at = 0; at + 7 <= ALine.Length(); ++at) {
        int k = 0;
        while (k < 7 && ALine[at + k] == Pattern[k])
            ++k;
        // Four light cells on either side are enough, and having them on both still counts once. A
        // pattern at the very edge qualifies through the quiet zone.
        if (k == 7 && (ALine.IsLight(at - 4, at) || ALine.IsLight(at + 7, at + 11)))
            ++count;
    }
    return count;
}

// The sum of ARule over every row and every column.
template <typename TRule>
int SumOverLines(const TByteMatrix &AMatrix, TRule ARule)
{
    int sum = 0;
    for (int y = 0; y < AMatrix.Height(); ++y)
        sum += ARule(TMatrixLine{AMatrix, y, true});
    for (int x = 0; x < AMatrix.Width(); ++x)
        sum += ARule(TMatrixLine{AMatrix, x, false});
    return sum;
}

} // namespace

// The level takes the two bits above the three of the mask: level bits 01 with mask 2 give 10. The
// shift by 10 makes room for the check bits.
std::uint32_t TMatrixUtil::MakeTypeInfoBits(const TErrorCorrectionLevel &ALevel, int AMaskPattern)
{
    const std::uint32_t typeInfo = std::uint32_t(ALevel.FBits << 3 | AMaskPattern);
    return (typeInfo << 10 | CalculateBCHCode(typeInfo, TypeInfoPoly)) ^ TypeInfoMaskPattern;
}

// Version 7 gives 0x7000 with the check bits 0xC94, so 0x7C94. No XOR follows, since a version
// number is never 0.
std::uint32_t TMatrixUtil::MakeVersionInfoBits(int AVersion)
{
    return std::uint32_t(AVersion) << 12 | CalculateBCHCode(std::uint32_t(AVersion), VersionInfoPoly);
}

bool TMatrixUtil::BuildMatrix(const TBitArray &ADataBits, const TErrorCorrectionLevel &ALevel, int AVersion,
                              int AMaskPattern, TByteMatrix &AMatrix)
{
    AMatrix.Clear(-1);
    EmbedBasicPatterns(AVersion, AMatrix);
    EmbedTypeInfo(ALevel, AMaskPattern, AMatrix);
    MaybeEmbedVersionInfo(AVersion, AMatrix);
    return EmbedDataBits(ADataBits, AMaskPattern, AMatrix);
}

bool TMaskUtil::GetDataMaskBit(int AMaskPattern, int AX, int AY)
{
    const int i = AY, j = AX;
    switch (AMaskPattern) {
    case 0: return (i + j) % 2 == 0;
    case 1: return i % 2 == 0;
    case 2: return j % 3 == 0;
    case 3: return (i + j) % 3 == 0;
    case 4: return (i / 2 + j / 3) % 2 == 0;
    // Zero only where both remainders are, so where i * j is divisible by 6.
    case 5: return (i * j) % 2 + (i * j) % 3 == 0;
    case 6: return ((i * j) % 2 + (i * j) % 3) % 2 == 0;
    default: return ((i + j) % 2 + (i * j) % 3) % 2 == 0;
    }
}

int TMaskUtil::ApplyMaskPenaltyRule1(const TByteMatrix &AMatrix)
{
    return SumOverLines(AMatrix, RunPenalty);
}

// The squares overlap, so a uniform area of 3 by 3 cells holds four of them and costs 12.
int TMaskUtil::ApplyMaskPenaltyRule2(const TByteMatrix &AMatrix)
{
    int penalty = 0;
    for (int y = 0; y + 1 < AMatrix.Height(); ++y)
        for (int x = 0; x + 1 < AMatrix.Width(); ++x) {
            const int cell = AMatrix.Get(x, y);
            if (cell == AMatrix.Get(x + 1, y) && cell == AMatrix.Get(x, y + 1) && cell == AMatrix.Get(x + 1, y + 1))
                penalty += 3;
        }
    return penalty;
}

int TMaskUtil::ApplyMaskPenaltyRule3(const TByteMatrix &AMatrix)
{
    return SumOverLines(AMatrix, FinderLikeCount) * 40;
}

int TMaskUtil::ApplyMaskPenaltyRule4(const TByteMatrix &AMatrix)
{
    int dark = 0;
    for (int y = 0; y < AMatrix.Height(); ++y)
        for (int x = 0; x < AMatrix.Width(); ++x)
            dark += AMatrix.Get(x, y) == 1;
    const int total = AMatrix.Width() * AMatrix.Height();
    // 10 points for each full 5 percent that the dark share is away from half. With 260 dark cells
    // of 441, 79 * 10 / 441 truncates to 1 and costs 10. The division must come before the last
    // multiplication to drop the partial step.
    return std::abs(dark * 2 - total) * 10 / total * 10;
}

int TMaskUtil::CalculateMaskPenalty(const TByteMatrix &AMatrix)
{
    return ApplyMaskPenaltyRule1(AMatrix) + ApplyMaskPenaltyRule2(AMatrix) + ApplyMaskPenaltyRule3(AMatrix)
         + ApplyMaskPenaltyRule4(AMatrix);
}
