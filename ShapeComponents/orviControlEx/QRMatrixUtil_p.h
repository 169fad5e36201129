#pragma once
// Placing a QR symbol's function patterns, format and version information
// and data bits, and scoring a masked symbol.

#include <cstdint>

class TBitArray;
class TByteMatrix;
struct TErrorCorrectionLevel;

namespace TMatrixUtil {

// The 15 format bits of a level and mask: BCH-coded with 0x537, XORed with 0x5412.
std::uint32_t MakeTypeInfoBits(const TErrorCorrectionLevel &ALevel, int AMaskPattern);
// The 18 version bits (versions 7 and above): BCH-coded with 0x1F25.
std::uint32_t MakeVersionInfoBits(int AVersion);

// Builds the whole symbol of AVersion into AMatrix (sized for it) with
// AMaskPattern. Answers false when data bits were left over after placement.
bool BuildMatrix(const TBitArray &ADataBits, const TErrorCorrectionLevel &ALevel, int AVersion,
                 int AMaskPattern, TByteMatrix &AMatrix);

} // namespace TMatrixUtil

namespace TMaskUtil {

// Whether mask AMaskPattern (0 to 7) inverts the module at column AX, row AY.
bool GetDataMaskBit(int AMaskPattern, int AX, int AY);

// The four penalty rules: N1 runs of five or more equal modules, N2 2x2
// blocks, N3 1:1:3:1:1 finder-like patterns, N4 the share of dark modules.
int ApplyMaskPenaltyRule1(const TByteMatrix &AMatrix);
int ApplyMaskPenaltyRule2(const TByteMatrix &AMatrix);
int ApplyMaskPenaltyRule3(const TByteMatrix &AMatrix);
int ApplyMaskPenaltyRule4(const TByteMatrix &AMatrix);
int CalculateMaskPenalty(const TByteMatrix &AMatrix);

} // namespace TMaskUtil
