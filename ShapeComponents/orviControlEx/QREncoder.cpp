/*
 * Turns a text into a finished QR symbol. The text becomes one segment of mode, count and data
 * bits, the segment's size picks the version, and header, data and padding then fill that
 * version's data capacity. The filled bits are cut into blocks, given error correction,
 * interleaved and placed under the mask with the lowest penalty. The version has to be settled
 * before the header is written, because the width of the count field depends on it. A segment that
 * fits no version ends the run early with Version 0.
 */
#include "QREncoder_p.h"

#include "QRMatrixUtil_p.h"
#include "QRReedSolomon_p.h"

#include "CodePage.h"

#include <QtCore/QDebug>

#include <algorithm>
#include <climits>

namespace {

// The position of a character here is the value written for it, so the order must not change: '0'
// is 0, 'A' is 10, the space 36 and ':' 44. Lower-case letters are absent and so do not count as
// alphanumeric.
const QString AlphanumericTable = QStringLiteral("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ $%*+-./:");

// Accepts ASCII digits only; QChar::isDigit would also accept the digits of other scripts.
bool IsDigit(QChar AChar)
{
    return AChar >= u'0' && AChar <= u'9';
}

bool IsAlphanumeric(QChar AChar)
{
    return AlphanumericTable.contains(AChar);
}

// True for an empty text, which is why ChooseMode tests for emptiness before calling it.
template <typename TPredicate>
bool AllOf(const QString &AText, TPredicate APredicate)
{
    return std::all_of(AText.begin(), AText.end(), APredicate);
}

// Drops what the mode cannot express instead of failing: "12-34" requested as numeric is encoded
// as "1234".
template <typename TPredicate>
QString Filtered(const QString &AText, TPredicate APredicate)
{
    QString result;
    std::copy_if(AText.begin(), AText.end(), std::back_inserter(result), APredicate);
    return result;
}

// The pipeline's own consistency checks never stop an encoding.
void CheckConsistency(bool ACondition, const char *AWhat)
{
    if (!ACondition)
        qDebug() << "QR encoder:" << AWhat;
}

// Three digits fit in 10 bits because 999 is below 1024; a remainder of two takes 7 bits and of
// one takes 4. "12345" becomes 123 in 10 bits and 45 in 7. Leading zeros survive, since "007"
// still fills a group of 10 bits and the segment's count tells how many digits there are.
void AppendNumericBytes(const QString &ADigits, TBitArray &ABits)
{
    for (int i = 0; i < ADigits.size(); i += 3) {
        const QString group = ADigits.mid(i, 3);
        static constexpr int GroupBits[] = {0, 4, 7, 10};
        ABits.AppendBits(group.toUInt(), GroupBits[group.size()]);
    }
}

// A pair is one base-45 number of at most 44 * 45 + 44 = 2024, which fits in 11 bits. "AB" gives
// 10 * 45 + 11 = 461, and a lone last character takes 6 bits. The text must already be filtered,
// because indexOf answers -1 for a character outside the table.
void AppendAlphanumericBytes(const QString &AText, TBitArray &ABits)
{
    for (int i = 0; i < AText.size(); i += 2) {
        const int first = AlphanumericTable.indexOf(AText[i]);
        if (i + 1 < AText.size())
            ABits.AppendBits(first * 45 + AlphanumericTable.indexOf(AText[i + 1]), 11);
        else
            ABits.AppendBits(first, 6);
    }
}

// Works on UTF-16 units, low byte first, so a character outside the basic plane gives its two
// surrogates and thus four bytes.
QByteArray Utf16LittleEndian(const QString &AText)
{
    QByteArray bytes;
    for (QChar c : AText) {
        bytes.append(char(c.unicode() & 0xFF));
        bytes.append(char(c.unicode() >> 8));
    }
    return bytes;
}

QByteArray ByteModeBytes(const QString &AContent, TQRCodeEncoding AEncoding)
{
    switch (AEncoding) {
    case qrUTF8BOM: return QByteArray("\xEF\xBB\xBF") + AContent.toUtf8();
    case qrUnicodeNoBOM: return Utf16LittleEndian(AContent);
    case qrUnicodeBOM: return QByteArray("\xFF\xFE") + Utf16LittleEndian(AContent);
    case qrISO88591: {
        // Each character's own byte: ISO-8859-1 is what readers assume without an ECI.
        QByteArray bytes;
        // Characters above 255 are left out. That can only happen when the caller asked for this
        // encoding, since qrAuto picks it only for texts that fit.
        for (QChar c : AContent)
            if (c.unicode() < 256)
                bytes.append(char(c.unicode()));
        return bytes;
    }
    default: return AContent.toUtf8();
    }
}

// The Shift JIS double-byte value of one character as its 13-bit Kanji code,
// or -1 when it has none.
int KanjiCode(const QString &ACharacter)
{
    const QByteArray bytes = plat::ToShiftJis(ACharacter);
    if (bytes.size() != 2)
        return -1;
    // The bytes go through an unsigned type because char may be signed, and a lead byte such as
    // 0x82 would then spoil the value.
    int value = (std::uint8_t(bytes[0]) << 8) | std::uint8_t(bytes[1]);
    if (value >= 0x8140 && value <= 0x9FFC)
        value -= 0x8140;
    else if (value >= 0xE040 && value <= 0xEBBF)
        value -= 0xC140;
    else
        return -1;
    // Packs the two bytes in base 192: 0x8260 less 0x8140 is 0x0120, giving 1 * 192 + 32 = 224.
    // The highest input, 0xEBBF, gives 42 * 192 + 127 = 8191, the largest 13-bit number.
    return (value >> 8) * 192 + (value & 0xFF);
}

// Kanji data ends at the first character that has no Kanji code; the count
// is what was written, so the symbol stays consistent.
int AppendKanjiBytes(const QString &AText, TBitArray &ABits)
{
    int count = 0;
    // Walks code points rather than UTF-16 units, so a surrogate pair is converted as one
    // character.
    for (char32_t codePoint : AText.toUcs4()) {
        const int code = KanjiCode(QString::fromUcs4(&codePoint, 1));
        if (code < 0)
            break;
        ABits.AppendBits(code, 13);
        ++count;
    }
    return count;
}

int DataCodewords(int AVersion, const TErrorCorrectionLevel &ALevel)
{
    return TVersion::GetVersionForNumber(AVersion).GetECBlocksForLevel(ALevel).TotalDataCodewords();
}

} // namespace

int ModeIndicator(TMode AMode)
{
    // Indexed by the enumerator's value, so the table must follow the order of TMode: qmECI at 5
    // gives 0111 and qmKanji at 6 gives 1000.
    static constexpr int Indicators[] = {0b0000, 0b0001, 0b0010, 0b0011, 0b0100, 0b0111, 0b1000, 0b0101, 0b1001, 0b1101};
    return Indicators[AMode];
}

int CharacterCountBits(TMode AMode, int AVersion)
{
    // Widths for versions 1-9, 10-26 and 27-40.
    static constexpr int Numeric[] = {10, 12, 14};
    static constexpr int Alphanumeric[] = {9, 11, 13};
    static constexpr int Byte[] = {8, 16, 16};
    static constexpr int Kanji[] = {8, 10, 12};
    const int range = AVersion <= 9 ? 0 : AVersion <= 26 ? 1 : 2;
    switch (AMode) {
    case qmNumeric: return Numeric[range];
    case qmAlphanumeric: return Alphanumeric[range];
    case qmByte: return Byte[range];
    case qmKanji:
    case qmHanzi: return Kanji[range];
    default: return 0;
    }
}

// An explicit encoding decides the mode without a look at the text. For qrAuto the densest mode is
// tried first; digits are also in the alphanumeric table, so the numeric test has to precede that
// one. An empty text falls through to byte mode.
TMode TEncoder::ChooseMode(const QString &AContent, TQRCodeEncoding &AEncoding)
{
    switch (AEncoding) {
    case qrAuto: break;
    case qrNumeric: return qmNumeric;
    case qrAlphanumeric: return qmAlphanumeric;
    case qrShift_JIS: return qmKanji;
    default: return qmByte;
    }
    if (!AContent.isEmpty() && AllOf(AContent, IsDigit))
        return qmNumeric;
    if (!AContent.isEmpty() && AllOf(AContent, IsAlphanumeric))
        return qmAlphanumeric;
    const bool latin1 = !AContent.isEmpty() && AllOf(AContent, [](QChar c) { return c.unicode() < 256; });
    AEncoding = latin1 ? qrISO88591 : qrUTF8NoBOM;
    return qmByte;
}

// ChooseMode must run first, because it replaces qrAuto in the local AEncoding and ByteModeBytes
// relies on the result. What Count counts depends on the mode: digits, characters, Kanji written,
// or bytes.
TSegment TEncoder::EncodeSegment(const QString &AContent, TQRCodeEncoding AEncoding)
{
    TSegment segment;
    segment.Mode = ChooseMode(AContent, AEncoding);
    switch (segment.Mode) {
    case qmNumeric: {
        const QString digits = Filtered(AContent, IsDigit);
        segment.Count = digits.size();
        AppendNumericBytes(digits, segment.DataBits);
        break;
    }
    case qmAlphanumeric: {
        const QString text = Filtered(AContent, IsAlphanumeric);
        segment.Count = text.size();
        AppendAlphanumericBytes(text, segment.DataBits);
        break;
    }
    case qmKanji:
        segment.Count = AppendKanjiBytes(AContent, segment.DataBits);
        break;
    default: {
        const QByteArray bytes = ByteModeBytes(AContent, AEncoding);
        // Bytes, not characters: "é" counts as 1 in ISO-8859-1 but as 2 in UTF-8.
        segment.Count = bytes.size();
        for (char byte : bytes)
            segment.DataBits.AppendBits(std::uint8_t(byte), 8);
    }
    }
    return segment;
}

// "12345" in version 1 needs 4 + 10 + 17 = 31 bits. The terminator is not counted, since
// TerminateBits shortens it when room runs out.
int TEncoder::BitsNeeded(const TSegment &ASegment, int AVersion)
{
    return 4 + CharacterCountBits(ASegment.Mode, AVersion) + ASegment.DataBits.GetSize();
}

int TEncoder::ChooseVersion(const TSegment &ASegment, const TErrorCorrectionLevel &ALevel, int AModelVersion)
{
    // Each version is measured with its own count field width, so the
    // version chosen always holds the data.
    int smallest = 1;
    // Rounds the bits up to whole codewords, so 31 bits need 4. The bound is tested first, which
    // keeps version 41 from being looked up.
    while (smallest <= 40 && (BitsNeeded(ASegment, smallest) + 7) / 8 > DataCodewords(smallest, ALevel))
        ++smallest;
    if (smallest > 40)
        return 0;
    // A negative request is a margin above the smallest version: -2 with a smallest of 3 gives 5,
    // capped at 40.
    if (AModelVersion < 0)
        return std::min(smallest - AModelVersion, 40);
    // Otherwise the request is a lower bound: with a smallest of 3, a request of 5 gives 5, and 2
    // or 0 gives 3.
    return std::max(smallest, AModelVersion);
}

// With 31 bits and room for 19 bytes, four terminator bits make 35, zeros bring it to 40, and 14
// pad bytes reach 152. The step to the byte boundary cannot pass the capacity, itself a multiple
// of 8.
void TEncoder::TerminateBits(int ANumDataBytes, TBitArray &ABits)
{
    const int capacity = ANumDataBytes * 8;
    for (int i = 0; i < 4 && ABits.GetSize() < capacity; ++i)
        ABits.AppendBit(false);
    while (ABits.GetSize() % 8 != 0)
        ABits.AppendBit(false);
    for (int i = 0; ABits.GetSize() < capacity; ++i)
        ABits.AppendBits(i % 2 == 0 ? 236 : 17, 8);
    CheckConsistency(ABits.GetSize() == capacity, "bits beyond the capacity");
}

std::vector<TBlockPair> TEncoder::MakeBlocks(const TBitArray &ABits, const TECBlocks &ABlocks)
{
    std::vector<TBlockPair> blocks;
    int offset = 0;
    for (const TECB &group : ABlocks.ECBlocks)
        for (int i = 0; i < group.Count; ++i) {
            TBlockPair block;
            block.DataBytes.resize(group.DataCodewords);
            // ToBytes takes its start in bits, while offset counts codewords.
            ABits.ToBytes(offset * 8, block.DataBytes, 0, group.DataCodewords);
            block.ErrorCorrectionBytes = TReedSolomonEncoder::Encode(block.DataBytes, ABlocks.ECCodewordsPerBlock);
            offset += group.DataCodewords;
            blocks.push_back(std::move(block));
        }
    CheckConsistency(offset * 8 == ABits.GetSize(), "blocks do not add up to the data");
    return blocks;
}

// Shorter blocks simply drop out of the later columns: data blocks {1, 2} and {3, 4, 5} give 1, 3,
// 2, 4, 5.
TBitArray TEncoder::InterleaveWithECBytes(const std::vector<TBlockPair> &ABlocks)
{
    TBitArray result;
    const auto appendColumns = [&](auto ABytesOf) {
        std::size_t longest = 0;
        for (const TBlockPair &block : ABlocks)
            longest = std::max(longest, ABytesOf(block).size());
        for (std::size_t i = 0; i < longest; ++i)
            for (const TBlockPair &block : ABlocks)
                if (i < ABytesOf(block).size())
                    result.AppendBits(ABytesOf(block)[i], 8);
    };
    // The explicit return type keeps this a reference; a deduced one would copy the whole vector
    // at each call.
    appendColumns([](const TBlockPair &ABlock) -> const std::vector<std::uint8_t> & { return ABlock.DataBytes; });
    appendColumns([](const TBlockPair &ABlock) -> const std::vector<std::uint8_t> & { return ABlock.ErrorCorrectionBytes; });
    return result;
}

int TEncoder::ChooseMaskPattern(const TBitArray &ABits, const TErrorCorrectionLevel &ALevel, int AVersion,
                                TByteMatrix &AMatrix)
{
    const int dimension = TVersion::GetDimensionForVersion(AVersion);
    int best = -1;
    int bestPenalty = INT_MAX;
    for (int mask = 0; mask < 8; ++mask) {
        // Each mask needs a fresh matrix, because placement mixes the mask into the data cells.
        TByteMatrix matrix(dimension, dimension);
        CheckConsistency(TMatrixUtil::BuildMatrix(ABits, ALevel, AVersion, mask, matrix), "data bits left after placement");
        const int penalty = TMaskUtil::CalculateMaskPenalty(matrix);
        // Starting from INT_MAX lets mask 0 win at first, so AMatrix gets filled; the strict
        // comparison keeps the earlier mask on a tie.
        if (penalty < bestPenalty) {
            best = mask;
            bestPenalty = penalty;
            AMatrix = std::move(matrix);
        }
    }
    return best;
}

TQRCode TEncoder::Encode(const QString &AContent, TQRCodeEncoding AEncoding, const TErrorCorrectionLevel &ALevel,
                         int AModelVersion)
{
    TQRCode code;
    code.ECLevel = ALevel;
    const TSegment segment = EncodeSegment(AContent, AEncoding);
    code.Mode = segment.Mode;
    code.Count = segment.Count;
    code.Version = ChooseVersion(segment, ALevel, AModelVersion);
    // Mode and Count are already set here, so a caller can still see what was tried when nothing
    // fits.
    if (code.Version == 0)
        return code;

    const TVersion &version = TVersion::GetVersionForNumber(code.Version);
    const TECBlocks &ecBlocks = version.GetECBlocksForLevel(ALevel);
    code.NumTotalBytes = version.TotalCodewords;
    code.NumDataBytes = ecBlocks.TotalDataCodewords();
    code.NumECBytes = ecBlocks.TotalECCodewords();
    code.NumRSBlocks = ecBlocks.NumBlocks();
    code.MatrixWidth = version.GetDimension();

    const int countBits = CharacterCountBits(segment.Mode, code.Version);
    CheckConsistency(segment.Count < (1 << countBits), "count too large for its field");
    TBitArray bits;
    // Readers expect this order: mode, count, data. The widths must match those BitsNeeded used,
    // or the chosen version might not hold the bits.
    bits.AppendBits(ModeIndicator(segment.Mode), 4);
    bits.AppendBits(segment.Count, countBits);
    bits.AppendBitArray(segment.DataBits);
    TerminateBits(code.NumDataBytes, bits);
    code.Blocks = MakeBlocks(bits, ecBlocks);
    code.MaskPattern = ChooseMaskPattern(InterleaveWithECBytes(code.Blocks), ALevel, code.Version, code.Matrix);
    return code;
}
