/*
 * Builds, edits and decodes the workbook-level formatting records: fonts, number formats, cell
 * formats, styles, the colour palette, the window and the sheet list. Fields sit at fixed offsets
 * of each data block, and setters for packed fields read the word, change some bits and write it
 * back. Texts share one pair of helpers that read or write a counted string at the end of a block.
 * Two records carry state beyond their bytes: a font caches the QFont built from them, and a
 * palette tracks which entry to replace next and whether it needs saving. Sheet entries are saved
 * first and have their stream offset patched afterwards.
 */
#include "XlsFormatRecords.h"

#include "Exception.h"
#include "Screen.h"
#include "XlsBook.h"
#include "XlsWriter.h"

#include <QtGui/QFont>

#include <array>

namespace {

// The three positions are where a record's fixed fields end and its counted text begins; CreateNew
// allocates just that many bytes and the text writer then enlarges the block.
constexpr int FontNamePos = 14;
constexpr int FormatStringPos = 2;
constexpr int BoundSheetNamePos = 6;
constexpr std::uint16_t FontWeightNormal = 400;
constexpr std::uint16_t FontWeightBold = 700;
constexpr std::uint16_t FontOptionBold = 0x0001;
constexpr std::uint16_t FontOptionItalic = 0x0002;
constexpr std::uint16_t FontOptionStrikeOut = 0x0008;
constexpr int FontFaceMaxLength = 31;

// A text with a count of ALenSize bytes at APos, an option byte and the
// characters, which may go on in CONTINUE records.
QString XlsReadCountedText(const TXlsRecord &ARecord, int APos, int ALenSize)
{
    // For a font the count is byte 14, the option byte 15 and the characters start at 16; for a
    // number format the count is the word at 2, the option byte 4 and the characters start at 5.
    const int count = ALenSize == 1 ? ARecord.ReadByte(APos) : ARecord.ReadWord(APos);
    // Returning here means an empty text needs no option byte after its count, so a block that
    // ends at the count is still readable.
    if (count == 0)
        return {};
    // Bit 0 of the option byte selects 16-bit characters; clear means one byte per character.
    const bool wide = ARecord.ReadByte(APos + ALenSize) & 0x01;
    TXlsContinuedReader reader(ARecord, APos + ALenSize + 1);
    return reader.ReadText(count, wide);
}

void XlsWriteCountedText(TXlsRecord &ARecord, int APos, int ALenSize, const QString &AText)
{
    // Resizing comes before MutableData is called, because it can move the buffer. The block ends
    // exactly where the text does, so a shorter text also shrinks the record.
    ARecord.SetDataSize(APos + GetXlsStringSize(ALenSize, AText));
    WriteXlsString(ALenSize, AText, ARecord.MutableData() + APos);
}

// Searched in both directions, by stored code when reading and by enumerator when writing.
constexpr std::array<std::pair<TXlsUnderline, std::uint8_t>, 5> XlsUnderlineCodes{{
    {TXlsUnderline::xu_None, 0x00},
    {TXlsUnderline::xu_Single, 0x01},
    {TXlsUnderline::xu_Double, 0x02},
    {TXlsUnderline::xu_SingleAccounting, 0x21},
    {TXlsUnderline::xu_DoubleAccounting, 0x22},
}};

// Where a border side keeps its colour (7 bits) and line style (4 bits).
struct TXlsBorderBits
{
    // Positions are byte offsets of a 32-bit word and shifts count from its lowest bit. The right
    // side's colour, for example, is bits 23-29 of the word at 10, and its style is bits 4-7 of
    // the same word.
    int ColorPos;
    int ColorShift;
    int StylePos;
    int StyleShift;
};

// Indexed directly by TXlsBorderSide, so the order must follow that enumeration. Both diagonals
// share one colour and one style field: what is set for one is read back for the other.
constexpr std::array<TXlsBorderBits, 6> XlsBorderLayout{{
    {10, 16, 10, 0},  // left
    {14, 0, 10, 8},   // top
    {10, 23, 10, 4},  // right
    {14, 7, 10, 12},  // bottom
    {14, 14, 14, 21}, // diagonal down
    {14, 14, 14, 21}, // diagonal up
}};

constexpr std::uint8_t XlsPatternSolid = 1;
constexpr std::uint8_t XlsSystemWindowTextIndex = 64;
constexpr std::uint8_t XlsSystemWindowIndex = 65;
constexpr int XlsWindowTextColorIndex = 0x7FFF;

// The fixed colours 0-7 (the palette's first eight).
constexpr std::array<std::uint32_t, 8> XlsFixedColorsRGB{
    0x000000, 0xFFFFFF, 0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00, 0xFF00FF, 0x00FFFF};

// Swaps the red and blue bytes, from 0xRRGGBB to 0xBBGGRR: 0xFF8000 becomes 0x0080FF.
constexpr TPaletteRecord::TColor XlsColorFromRGB(std::uint32_t ARGB)
{
    return ((ARGB >> 16) & 0xFF) | (ARGB & 0xFF00) | ((ARGB & 0xFF) << 16);
}

TPaletteRecord::TColor XlsSystemColor(plat::TSysColorIndex AIndex)
{
    return plat::ColorToRGB(plat::SystemColor(AIndex));
}

} // namespace

TFontRecord::TFontRecord(std::int32_t ADataSize) : TXlsRecord(XlsRecordID::Font, ADataSize) {}

TFontRecord::~TFontRecord() = default;

std::unique_ptr<TFontRecord> TFontRecord::CreateNew(const QString &AFontName)
{
    auto record = std::make_unique<TFontRecord>(FontNamePos);
    record->WriteWord(6, FontWeightNormal);
    record->SetName(AFontName);
    return record;
}

TXlsFontStyles TFontRecord::Style() const
{
    const std::uint16_t options = ReadWord(2);
    TXlsFontStyles style = 0;
    // Bold is taken from the weight alone and needs exactly 700; the bold option bit is not
    // consulted.
    if (ReadWord(6) == FontWeightBold)
        style |= xfsBold;
    if (options & FontOptionItalic)
        style |= xfsItalic;
    if (options & FontOptionStrikeOut)
        style |= xfsStrikeOut;
    const std::uint16_t escapement = ReadWord(8);
    if (escapement == 1)
        style |= xfsSuperscript;
    else if (escapement == 2)
        style |= xfsSubscript;
    return style;
}

void TFontRecord::SetStyle(TXlsFontStyles AValue)
{
    // Bold is stored twice, as the weight at 6 and as an option bit at 2, so both must change
    // together.
    WriteWord(6, (AValue & xfsBold) ? FontWeightBold : FontWeightNormal);
    std::uint16_t options = 0;
    if (AValue & xfsItalic)
        options |= FontOptionItalic;
    if (AValue & xfsStrikeOut)
        options |= FontOptionStrikeOut;
    if (AValue & xfsBold)
        options |= FontOptionBold;
    WriteWord(2, options);
    // The cached QFont was built from the old bytes; dropping it makes the next Handle call
    // rebuild it.
    FHandle.reset();
}

TXlsUnderline TFontRecord::Underline() const
{
    const std::uint8_t code = ReadByte(10);
    for (const auto &[underline, stored] : XlsUnderlineCodes)
        if (stored == code)
            return underline;
    // Codes missing from the table read as no underline.
    return TXlsUnderline::xu_None;
}

void TFontRecord::SetUnderline(TXlsUnderline AValue)
{
    for (const auto &[underline, stored] : XlsUnderlineCodes)
        if (underline == AValue)
            Writebyte(10, stored);
    FHandle.reset();
}

QString TFontRecord::Name() const
{
    return XlsReadCountedText(*this, FontNamePos, 1);
}

void TFontRecord::SetName(const QString &AValue)
{
    XlsWriteCountedText(*this, FontNamePos, 1, AValue);
    FHandle.reset();
}

// Builds the QFont on first use and keeps it until a setter drops it, so a returned reference must
// not be held across a call to SetStyle, SetUnderline or SetName.
const QFont &TFontRecord::Handle() const
{
    if (FHandle)
        return *FHandle;
    const TXlsFontStyles style = Style();
    auto font = std::make_unique<QFont>(Name().left(FontFaceMaxLength));
    // Height is in twentieths of a point and a point is 1/72 inch: 200 gives 10 points, which at
    // 96 pixels per inch is 13.33, rounded to 13. The lower bound of 1 is there because QFont
    // rejects a pixel size of 0.
    font->setPixelSize(qMax(1, qRound(double(Height() / 20) * plat::PixelsPerInch() / 72)));
    font->setBold(style & xfsBold);
    font->setItalic(style & xfsItalic);
    font->setStrikeOut(style & xfsStrikeOut);
    font->setUnderline(Underline() == TXlsUnderline::xu_Single);
    FHandle = std::move(font);
    return *FHandle;
}

std::unique_ptr<TFormatRecord> TFormatRecord::CreateNew(std::uint16_t AFormatIndex, const QString &AFormatString)
{
    auto record = std::make_unique<TFormatRecord>(FormatStringPos);
    record->SetFormatIndex(AFormatIndex);
    record->SetFormatString(AFormatString);
    return record;
}

QString TFormatRecord::FormatString() const
{
    return XlsReadCountedText(*this, FormatStringPos, 2);
}

void TFormatRecord::SetFormatString(const QString &AValue)
{
    XlsWriteCountedText(*this, FormatStringPos, 2, AValue);
}

std::unique_ptr<TXFRecord> TXFRecord::CreateNew(std::uint16_t AFontIndex, XF_HOR_ALIGN AHorzAlign,
                                                XF_VERT_ALIGN AVertAlign)
{
    // The 20 bytes end with the word at 18 that holds both fill colour indexes.
    auto record = std::make_unique<TXFRecord>(20);
    record->SetFontIndex(AFontIndex);
    record->SetHorzAlign(AHorzAlign);
    record->SetVertAlign(AVertAlign);
    record->SetPattern(XlsPatternSolid);
    record->SetBgColorIndex(XlsSystemWindowIndex);
    record->SetFgColorIndex(XlsSystemWindowTextIndex);
    return record;
}

std::unique_ptr<TXFRecord> TXFRecord::Clone() const
{
    auto record = std::make_unique<TXFRecord>(DataSize());
    record->Write(Data().constData(), 0, DataSize());
    return record;
}

void TXFRecord::SetParentStyleIndex(std::uint16_t AValue)
{
    // The parent index takes the upper 12 bits, and the low four, with the locked and hidden
    // flags, are kept. Parent 5 is stored as 0x0050 plus those flags.
    WriteWord(4, (ReadWord(4) & 0x000F) | std::uint16_t(AValue << 4));
}

void TXFRecord::SetWrapText(bool AValue)
{
    Writebyte(6, AValue ? (ReadByte(6) | 0x08) : (ReadByte(6) & ~0x08));
}

std::uint8_t TXFRecord::GetBorderColorIndex(TXlsBorderSide ASide) const
{
    const TXlsBorderBits &bits = XlsBorderLayout[ASide];
    return (ReadCardinal(bits.ColorPos) >> bits.ColorShift) & 0x7F;
}

void TXFRecord::SetBorderColorIndex(TXlsBorderSide ASide, std::uint8_t AValue)
{
    const TXlsBorderBits &bits = XlsBorderLayout[ASide];
    WriteCardinal(bits.ColorPos, ReadCardinal(bits.ColorPos) | (std::uint32_t(AValue & 0x7F) << bits.ColorShift));
}

std::uint8_t TXFRecord::GetBorderStyle(TXlsBorderSide ASide) const
{
    const TXlsBorderBits &bits = XlsBorderLayout[ASide];
    return (ReadCardinal(bits.StylePos) >> bits.StyleShift) & 0x0F;
}

void TXFRecord::SetBorderStyle(TXlsBorderSide ASide, std::uint8_t AValue)
{
    const TXlsBorderBits &bits = XlsBorderLayout[ASide];
    WriteCardinal(bits.StylePos, ReadCardinal(bits.StylePos) | (std::uint32_t(AValue & 0x0F) << bits.StyleShift));
}

void TXFRecord::SetBit(int APos, std::uint32_t ABit, bool AValue)
{
    // Four bytes are read and written back, so APos + 4 must lie within the block even when the
    // bit is in the first byte.
    const std::uint32_t word = ReadCardinal(APos);
    WriteCardinal(APos, AValue ? (word | ABit) : (word & ~ABit));
}

void TXFRecord::SetPattern(std::uint8_t AValue)
{
    // The pattern is the top six bits of the word at 14. The mask keeps the lower 26, where the
    // top, bottom and diagonal border fields live.
    WriteCardinal(14, (ReadCardinal(14) & 0x03FFFFFF) | (std::uint32_t(AValue & 0x3F) << 26));
}

void TXFRecord::SetFgColorIndex(std::uint8_t AValue)
{
    WriteWord(18, (ReadWord(18) & ~0x007F) | (AValue & 0x7F));
}

void TXFRecord::SetBgColorIndex(std::uint8_t AValue)
{
    // Background uses bits 7-13 and foreground bits 0-6 of one word, so each setter masks out just
    // its own part. Background 65 becomes 0x2080, and with foreground 64 the two make 0x20C0.
    WriteWord(18, (ReadWord(18) & ~0x3F80) | ((AValue & 0x7F) << 7));
}

void TXFRecord::WriteMisc(bool ALocked, bool AHidden, bool AWrapText, bool AShrinkToFit, int /*ARotation*/,
                          int AIndent, int AParent)
{
    // Replaces the whole word: parent 2, locked and hidden gives 2 * 16 + 1 + 2 = 35.
    WriteWord(4, std::uint16_t(AParent * 16 + (ALocked ? 1 : 0) + (AHidden ? 2 : 0)));
    SetWrapText(AWrapText);
    // The top three bits of byte 8 survive. The indent has four bits, so the range is 0 to 15.
    Writebyte(8, std::uint8_t((ReadByte(8) & 0xE0) | (AShrinkToFit ? 0x10 : 0) | (AIndent & 0x0F)));
}

void TXFRecord::ReadMisc(TXFMisc &AMisc) const
{
    const std::uint16_t protection = ReadWord(4);
    AMisc.Locked = protection & 0x01;
    AMisc.Hidden = protection & 0x02;
    AMisc.WrapText = IsWrapText();
    AMisc.ShrinkToFit = ReadByte(8) & 0x10;
    AMisc.Rotation = 0;
    AMisc.Indent = ReadByte(8) & 0x0F;
    AMisc.Parent = protection >> 4;
}

std::unique_ptr<TStyleRecord> TStyleRecord::CreateBuiltIn(std::uint32_t AData)
{
    auto record = std::make_unique<TStyleRecord>(4);
    record->WriteCardinal(0, AData);
    return record;
}

TPaletteRecord::TPaletteRecord(std::int32_t ADataSize) : TXlsRecord(XlsRecordID::Palette, ADataSize) {}

std::unique_ptr<TPaletteRecord> TPaletteRecord::CreateStandard()
{
    auto record = std::make_unique<TPaletteRecord>(2);
    record->SetCount(std::uint16_t(plat::XlsStandardPalette.size()));
    // Entries are written directly, not through SetColor, which would mark the palette as changed.
    for (std::size_t i = 0; i < plat::XlsStandardPalette.size(); ++i)
        record->WriteCardinal(2 + 4 * int(i), XlsColorFromRGB(plat::XlsStandardPalette[i]));
    // Replacement starts at the last entry and works downwards.
    record->FUsedFormatIndex = record->Count() - 1;
    record->FNeedSave = false;
    return record;
}

void TPaletteRecord::Loaded()
{
    // The size test comes first because Count itself reads two bytes. A count of 56, for example,
    // needs 2 + 4 * 56 = 226 bytes.
    if (DataSize() < 2 || 2 + 4 * qint64(Count()) > DataSize())
        RaiseXlsReadFault();
    FUsedFormatIndex = Count() - 1;
}

void TPaletteRecord::Save(TXlsWriter &AWriter)
{
    // A palette with no changed entry writes nothing to the stream.
    if (FNeedSave)
        TXlsRecord::Save(AWriter);
}

void TPaletteRecord::SetCount(std::uint16_t ACount)
{
    SetDataSize(2 + 4 * ACount);
    WriteWord(0, ACount);
}

TPaletteRecord::TColor TPaletteRecord::GetColor(int AIndex) const
{
    // Tested before the palette range, since a palette of more than 56 entries would otherwise
    // claim index 64.
    if (AIndex == XlsSystemWindowTextIndex || AIndex == XlsWindowTextColorIndex)
        return XlsSystemColor(plat::COLOR_WINDOWTEXT);
    if (AIndex >= 0 && AIndex < int(XlsFixedColorsRGB.size()))
        return XlsColorFromRGB(XlsFixedColorsRGB[AIndex]);
    // Colour indexes 0-7 are the fixed colours, so index 8 is palette entry 0, stored at byte 2.
    if (AIndex >= 8 && AIndex < Count() + 8)
        return ReadCardinal(2 + 4 * (AIndex - 8));
    // Index 65, and any other index outside the ranges above, gives the window background colour.
    return XlsSystemColor(plat::COLOR_WINDOW);
}

// Returns the lowest colour index that already shows the colour; otherwise overwrites a palette
// entry, counting down from the end. With 56 entries the first new colour replaces entry 55 and
// returns 63, the next replaces entry 54 and returns 62. Whatever used the replaced index shows
// the new colour.
int TPaletteRecord::FindOrAddColor(TColor AColor)
{
    const int last = Count() + 7;
    for (int index = 0; index <= last; ++index)
        if (GetColor(index) == AColor)
            return index;
    const int entry = FUsedFormatIndex;
    // Once the entries are used up, entry is -1 and SetColor raises EListError, before the counter
    // is lowered again.
    SetColor(entry, AColor);
    --FUsedFormatIndex;
    return entry + 8;
}

void TPaletteRecord::SetColor(int AEntry, TColor AColor)
{
    if (AEntry < 0 || AEntry >= Count())
        throw EListError(QStringLiteral("过多的条目 (%1 超过最大支持数%2)").arg(AEntry).arg(Count() - 1));
    // The top byte is cleared, leaving the three colour bytes.
    WriteCardinal(2 + 4 * AEntry, AColor & 0x00FFFFFF);
    FNeedSave = true;
}

TWindow1Record::TWindow1Record() : TXlsRecord(XlsRecordID::Window1, 18)
{
    WriteWord(0, 480);
    WriteWord(2, 75);
    WriteWord(4, 10635);
    WriteWord(6, 9120);
    WriteWord(8, 0x0038);
    WriteWord(10, 0);
    WriteWord(12, 0);
    WriteWord(14, 1);
    WriteWord(16, 600);
}

std::unique_ptr<TBoundSheetRecord> TBoundSheetRecord::CreateNew(const QString &AName,
                                                                TXlsSheetVisibility AVisibility, std::uint8_t AType)
{
    // Bytes 0 to 3 are reserved for the sheet's stream offset, which FixSheetOffset fills in.
    auto record = std::make_unique<TBoundSheetRecord>(BoundSheetNamePos);
    record->Writebyte(4, std::uint8_t(AVisibility));
    record->Writebyte(5, AType);
    XlsWriteCountedText(*record, BoundSheetNamePos, 1, AName);
    return record;
}

QString TBoundSheetRecord::Name() const
{
    return XlsReadCountedText(*this, BoundSheetNamePos, 1);
}

void TBoundSheetRecord::Save(TXlsWriter &AWriter)
{
    // The 4 skips the record header, a 16-bit identifier and a 16-bit size, so the position
    // remembered is that of the offset field. It must be taken before the save moves the writer
    // on.
    FStreamPos = AWriter.Position() + 4;
    TXlsRecord::Save(AWriter);
}

// Call it after Save, which sets the position to patch. The record's own bytes are updated too, so
// they agree with the stream.
void TBoundSheetRecord::FixSheetOffset(TXlsWriter &AWriter, std::uint32_t AOffset)
{
    WriteCardinal(0, AOffset);
    AWriter.WriteCardinal(FStreamPos, AOffset);
}

std::optional<QString> XlsBuiltInFormatString(int AIndex)
{
    // The position in the array is the format index, so the blank entries must stay to keep later
    // ones in place: 57 is the year and month format. The backslash in the fraction format at 13
    // keeps two question marks and a slash from forming a trigraph. The Chinese literals must be
    // compiled as UTF-8 to suit the conversion below.
    static const std::array<const char *, 59> formats{
        "General", "0", "0.00", "#,##0", "#,##0.00", "\"$\"#,##0_);(\"$\"#,##0)",
        "\"$\"#,##0_);[Red](\"$\"#,##0)", "\"$\"#,##0.00_);(\"$\"#,##0.00)",
        "\"$\"#,##0.00_);[Red](\"$\"#,##0.00)", "0%", "0.00%", "0.00E+00", "#?/?", "#?\?/??", "M/D/YY",
        "D-MMM-YY", "D-MMM", "MMM-YY", "h:mm AM/PM", "h:mm:ss AM/PM", "h:mm", "h:mm:ss", "M/D/YY h:mm",
        "", "", "", "", "", "", "", // 23-29
        "m-d-yy", "yyyy\"年\"m\"月\"d\"日\"",
        "", "", "", "", "", // 32-36
        "_(#,##0_);(#,##0)", "_(#,##0_);[Red](#,##0)", "_(#,##0.00_);(#,##0.00)",
        "_(#,##0.00_);[Red](#,##0.00)", "_(\"$\"*#,##0_);_(\"$\"*(#,##0);_(\"$\"*\"-\"_);_(@_)",
        "_(*#,##0_);_(*(#,##0);_(*\"-\"_);_(@_)",
        "_(\"$\"*#,##0.00_);_(\"$\"*(#,##0.00);_(\"$\"*\"-\"??_);_(@_)",
        "_(*#,##0.00_);_(*(#,##0.00);_(*\"-\"??_);_(@_)", "mm:ss", "[h]:mm:ss", "mm:ss.0", "##0.0E+0", "@",
        "", "", "", "", "", "", "", // 50-56
        "yyyy\"年\"m\"月\"", "m\"月\"d\"日\""};
    if (AIndex < 0 || AIndex >= int(formats.size()))
        return std::nullopt;
    return QString::fromUtf8(formats[std::size_t(AIndex)]);
}
