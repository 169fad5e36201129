#pragma once
// The encoding pipeline of a QR symbol: mode and text, data bits, version,
// codewords with their error correction, and the masked matrix.

#include "QRBitArray_p.h"
#include "QRCodeEncoder.h"
#include "QRVersion_p.h"

#include <QtCore/QString>

#include <cstdint>
#include <vector>

enum TMode {
    qmTerminator,
    qmNumeric,
    qmAlphanumeric,
    qmStructuredAppend,
    qmByte,
    qmECI,
    qmKanji,
    qmFNC1FirstPosition,
    qmFNC1SecondPosition,
    qmHanzi,
};

// The 4-bit mode indicator.
int ModeIndicator(TMode AMode);
// The width of the character count field of AMode in AVersion.
int CharacterCountBits(TMode AMode, int AVersion);

// The data bytes of one block and its error correction bytes.
struct TBlockPair
{
    std::vector<std::uint8_t> DataBytes;
    std::vector<std::uint8_t> ErrorCorrectionBytes;
};

// A text made into one segment: its mode, the count written in the count
// field, and the data bits after the count.
struct TSegment
{
    TMode Mode = qmByte;
    int Count = 0;
    TBitArray DataBits;
};

// What the pipeline made. Version 0 means no symbol (the text did not fit).
struct TQRCode
{
    TMode Mode = qmByte;
    TErrorCorrectionLevel ECLevel;
    int Version = 0;
    int MatrixWidth = 0;
    int MaskPattern = -1;
    int Count = 0;
    int NumTotalBytes = 0;
    int NumDataBytes = 0;
    int NumECBytes = 0;
    int NumRSBlocks = 0;
    std::vector<TBlockPair> Blocks;
    TByteMatrix Matrix;
};

namespace TEncoder {

// The segment mode of AEncoding; for qrAuto, also the byte encoding chosen
// (qrISO88591 or qrUTF8NoBOM) is written back into AEncoding.
TMode ChooseMode(const QString &AContent, TQRCodeEncoding &AEncoding);
// The text filtered for its mode and made into data bits.
TSegment EncodeSegment(const QString &AContent, TQRCodeEncoding AEncoding);
// Mode indicator, count field of AVersion and data.
int BitsNeeded(const TSegment &ASegment, int AVersion);
// The version for the segment and the request (see TQRCodeEncoder::ModelVersion);
// 0 when nothing up to version 40 holds it.
int ChooseVersion(const TSegment &ASegment, const TErrorCorrectionLevel &ALevel, int AModelVersion);
// Terminator, bits to the byte boundary and the pad bytes 236 and 17.
void TerminateBits(int ANumDataBytes, TBitArray &ABits);
// The data codewords split into the level's blocks, each with its error correction.
std::vector<TBlockPair> MakeBlocks(const TBitArray &ABits, const TECBlocks &ABlocks);
// Data codewords column by column over the blocks, then the error correction ones.
TBitArray InterleaveWithECBytes(const std::vector<TBlockPair> &ABlocks);
// The mask of lowest penalty (ties to the lower number) and its matrix.
int ChooseMaskPattern(const TBitArray &ABits, const TErrorCorrectionLevel &ALevel, int AVersion, TByteMatrix &AMatrix);

TQRCode Encode(const QString &AContent, TQRCodeEncoding AEncoding, const TErrorCorrectionLevel &ALevel,
               int AModelVersion);

} // namespace TEncoder
