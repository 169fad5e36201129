/*
 * Turns shared strings into their stored bytes and back, and keeps the table that numbers them. A
 * TXlsString is built from a text or from a reader, and its WriteTo gives one unbroken run of
 * bytes. TShareStrList grows through AddStr or is filled from an SST chain, and WriteSST spreads
 * those runs over SST and CONTINUE records. Strings in a chain follow one another directly, so
 * each must be read to its end before the next can be found.
 */
#include "XlsString.h"

#include "Exception.h"
#include "XlsWriter.h"

#include <QtCore/QtEndian>

#include <algorithm>

namespace {

// The most data bytes the table puts in one SST or CONTINUE record.
constexpr int SSTRecordLimit = 8220;
constexpr std::uint16_t ExtSSTStringsPerBucket = 8;

// One character above 0xFF makes the whole text 16-bit: U+00E9 still fits 8 bits, U+4E2D does not.
bool XlsHasWideChar(const QString &AText)
{
    return std::any_of(AText.cbegin(), AText.cend(), [](QChar c) { return c.unicode() > 0xFF; });
}

template<class T>
void XlsAppendLittleEndian(QByteArray &ABytes, T AValue)
{
    const T bytes = qToLittleEndian(AValue);
    ABytes.append(reinterpret_cast<const char *>(&bytes), sizeof bytes);
}

// Writes a record's size into its header at AStart, putting the position back.
void XlsPatchRecordSize(TXlsWriter &AWriter, std::int64_t AStart, int ASize)
{
    const std::int64_t end = AWriter.Position();
    // The size follows the 2-byte identifier in the header.
    AWriter.SetPosition(AStart + 2);
    AWriter.WriteWord(std::uint16_t(ASize));
    AWriter.SetPosition(end);
}

} // namespace

TXlsString::TXlsString(int AStrLenSize, const QString &AText)
    : FText(AText), FStrLenSize(std::uint8_t(AStrLenSize))
{
    if (AStrLenSize == 1 && AText.size() > 0xFF)
        throw EWriteError(QStringLiteral("无效字符记录"));
    if (XlsHasWideChar(AText))
        FOptionFlags = OptionWide;
}

TXlsString::TXlsString(int AStrLenSize, TXlsContinuedReader &AReader) : FStrLenSize(std::uint8_t(AStrLenSize))
{
    const int count = AStrLenSize == 1 ? AReader.ReadByte() : AReader.ReadWord();
    FOptionFlags = AReader.ReadByte();
    const int runCount = (FOptionFlags & OptionRichText) ? AReader.ReadWord() : 0;
    const std::uint32_t farEastSize = (FOptionFlags & OptionPhonetic) ? AReader.ReadCardinal() : 0;
    bool wide = false;
    FText = AReader.ReadText(count, FOptionFlags & OptionWide, &wide);
    // A CONTINUE block can switch the width midway, so the first option byte may not fit the whole
    // text. WriteTo uses one width throughout and would lose characters if the flag stayed 8-bit.
    FOptionFlags = wide ? (FOptionFlags | OptionWide) : (FOptionFlags & ~OptionWide);
    FRichTextFormats = AReader.ReadBytes(4 * qint64(runCount));
    FFarEastData = AReader.ReadBytes(farEastSize);
}

QByteArray TXlsString::WriteTo(int &ACharsPos) const
{
    if (FStrLenSize != 1 && FStrLenSize != 2)
        throw EWriteError(QStringLiteral("StrLenLength应为1或 2"));
    const bool wide = FOptionFlags & OptionWide;
    QByteArray bytes;
    // The 7 covers the option byte, the 2-byte run count and the 4-byte phonetic size.
    bytes.reserve(FStrLenSize + 7 + FText.size() * (wide ? 2 : 1) + FRichTextFormats.size() + FFarEastData.size());
    if (FStrLenSize == 1)
        bytes.append(char(FText.size()));
    else
        XlsAppendLittleEndian(bytes, quint16(FText.size()));
    bytes.append(char(FOptionFlags));
    if (FOptionFlags & OptionRichText)
        XlsAppendLittleEndian(bytes, quint16(RichTextFormatsCount()));
    if (FOptionFlags & OptionPhonetic)
        XlsAppendLittleEndian(bytes, quint32(FFarEastData.size()));
    // With a 2-byte count this is 3 for a plain string and 9 when both optional sizes are present.
    ACharsPos = int(bytes.size());
    if (wide) {
        const qsizetype at = bytes.size();
        bytes.resize(at + 2 * FText.size());
        qToLittleEndian<char16_t>(FText.utf16(), FText.size(), bytes.data() + at);
    } else {
        bytes.append(FText.toLatin1());
    }
    bytes.append(FRichTextFormats);
    bytes.append(FFarEastData);
    return bytes;
}

namespace VnXlsClasses {

int TShareStrList::AddStr(const QString &AStr)
{
    // Counted before the lookup, so repeats count too: adding A, B, A returns 0, 1, 0 with a total
    // of 3 and two strings held.
    ++FTotalCount;
    const auto found = FStrHash.constFind(AStr);
    if (found != FStrHash.constEnd())
        return *found;
    const int index = Count();
    FStrings.push_back(std::make_unique<TXlsString>(2, AStr));
    FStrHash.insert(AStr, index);
    return index;
}

QString TShareStrList::GetString(std::uint32_t AIndex) const
{
    return AIndex < FStrings.size() ? FStrings[AIndex]->Value() : QString();
}

void TShareStrList::Clear()
{
    FStrings.clear();
    FStrHash.clear();
    FTotalCount = 0;
}

void TShareStrList::LoadFromSST(const TSSTRecord &ASSTRecord)
{
    // The old content goes first, so a read fault leaves only the strings read up to then.
    Clear();
    FTotalCount = ASSTRecord.ReadCardinal(0);
    const std::uint32_t count = ASSTRecord.Count();
    TXlsContinuedReader reader(ASSTRecord, 8);
    for (std::uint32_t i = 0; i < count && reader.BytesLeft() > 0; ++i)
        FStrings.push_back(std::make_unique<TXlsString>(2, reader));
}

void TShareStrList::WriteSST(TXlsWriter &AWriter) const
{
    std::int64_t start = AWriter.Position();
    AWriter.WriteHeader(XlsRecordID::SST, 8);
    AWriter.WriteCardinal(FTotalCount);
    AWriter.WriteCardinal(std::uint32_t(FStrings.size()));
    int held = 8;
    // Closes the current record by patching in its real size, then opens a CONTINUE whose size is
    // not yet known.
    const auto startContinue = [&] {
        XlsPatchRecordSize(AWriter, start, held);
        start = AWriter.Position();
        AWriter.WriteHeader(XlsRecordID::Continue, 0);
        held = 0;
    };
    for (const auto &string : FStrings) {
        int charsPos = 0;
        const QByteArray bytes = string->WriteTo(charsPos);
        const bool wide = string->OptionFlags() & TXlsString::OptionWide;
        const char *rest = bytes.constData();
        int left = int(bytes.size());
        // A string moved whole to a new CONTINUE gets no extra option byte, because it begins with
        // its own header.
        if (held + left > SSTRecordLimit)
            startContinue();
        // A 16-bit text of 5000 characters takes 10003 bytes. As 8220 - 3 is odd, the first piece
        // is 8219 bytes; the other 1784 follow an option byte in the next CONTINUE.
        while (left > SSTRecordLimit) {
            // Cut between characters, never inside a 16-bit one.
            const int piece = wide && (SSTRecordLimit - charsPos) % 2 != 0 ? SSTRecordLimit - 1 : SSTRecordLimit;
            AWriter.WriteBuffer(rest, piece);
            held += piece;
            rest += piece;
            left -= piece;
            // What remains starts on a character boundary, so later cuts are measured from 0.
            charsPos = 0;
            startContinue();
            AWriter.WriteByte(wide ? TXlsString::OptionWide : 0);
            held = 1;
        }
        AWriter.WriteBuffer(rest, left);
        held += left;
    }
    // The last record is still open here and needs its size before EXTSST begins.
    XlsPatchRecordSize(AWriter, start, held);
    AWriter.WriteHeader(XlsRecordID::ExtSST, 2);
    AWriter.WriteWord(ExtSSTStringsPerBucket);
}

} // namespace VnXlsClasses
