#pragma once
// Error correction levels and the version table of ISO/IEC 18004: total
// codewords, error correction blocks per level and alignment pattern centres.

#include "QRCodeEncoder.h"

#include <vector>

struct TErrorCorrectionLevel
{
    int FBits = 1;    // the two format-information bits: L 01, M 00, Q 11, H 10
    int FOrdinal = 0; // 0 to 3 for L, M, Q, H

    void Assign(TQRErrorLevel ALevel);
};

// ACount blocks of ADataCodewords data codewords each.
struct TECB
{
    int Count = 0;
    int DataCodewords = 0;
};

// One level's blocks: a group of the smaller blocks, then (where the version
// has one) a group whose blocks hold one data codeword more.
struct TECBlocks
{
    int ECCodewordsPerBlock = 0;
    TECB ECBlocks[2];

    int NumBlocks() const { return ECBlocks[0].Count + ECBlocks[1].Count; }
    int TotalECCodewords() const { return ECCodewordsPerBlock * NumBlocks(); }
    int TotalDataCodewords() const
    {
        return ECBlocks[0].Count * ECBlocks[0].DataCodewords + ECBlocks[1].Count * ECBlocks[1].DataCodewords;
    }
};

struct TVersion
{
    int VersionNumber = 0;
    std::vector<int> AlignmentPatternCenters;
    TECBlocks ECBlocks[4]; // by level ordinal
    int TotalCodewords = 0;

    const TECBlocks &GetECBlocksForLevel(const TErrorCorrectionLevel &ALevel) const { return ECBlocks[ALevel.FOrdinal]; }
    int GetDimension() const { return GetDimensionForVersion(VersionNumber); }

    // ANumber from 1 to 40.
    static const TVersion &GetVersionForNumber(int ANumber);
    static int GetDimensionForVersion(int ANumber) { return 17 + 4 * ANumber; }
};
