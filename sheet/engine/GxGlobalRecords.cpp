/*
 * Maps fonts, cell formats, format texts and sheet entries to fixed byte offsets in record
 * payloads, and fills the lists that hold such records. Constructors reserve the fixed part first
 * and then write fields into it; variable text goes last, at the offset where the fixed part ends.
 * Readers and writers share these offsets, so a layout change has to be made on both sides.
 */
#include "GxGlobalRecords.h"

#include "GxFont.h"

#include <algorithm>

namespace {

constexpr int FontNameOffset = 8;
constexpr int FontNameChars = 32;

} // namespace

TGxBOFRecord::TGxBOFRecord(std::uint16_t AType, std::uint16_t AVersion)
    : TGxDataRecord(RecordID, 16)
{
    // The payload holds the version before the type, the reverse of the argument order. AVersion
    // needs a 16-bit type at the call: a plain int selects the constructor taking a record ID and
    // a size.
    WriteWord(0, AVersion);
    WriteWord(2, AType);
}

QString TGxFontRecord::Name() const
{
    QString name;
    // A name of exactly 32 characters has no terminating zero, so the count ends the loop as well.
    for (int i = 0; i < FontNameChars; ++i) {
        const char16_t ch = ReadWord(FontNameOffset + 2 * i);
        if (ch == 0)
            break;
        name.append(QChar(ch));
    }
    return name;
}

void TGxFontRecord::SetName(const QString &AValue)
{
    // All 32 positions are written, so a shorter name leaves nothing of a longer one behind;
    // characters past the 32nd are dropped.
    for (int i = 0; i < FontNameChars; ++i)
        WriteWord(FontNameOffset + 2 * i, i < AValue.size() ? AValue.at(i).unicode() : 0);
}

TGxXFRecord::TGxXFRecord(const TGxXFData &AData)
    : TGxDataRecord(RecordID, Size)
{
    SetXFData(AData);
}

TGxXFData TGxXFRecord::XFData() const
{
    TGxXFData data;
    data.FontIndex = ReadWord(0);
    data.FormatIndex = ReadWord(2);
    // Colours take four bytes each from 4 and styles one byte each from 44, which leaves room for
    // at most ten sides before HorzAlign at 54.
    for (int side = 0; side < GxBorderSideCount; ++side) {
        data.BorderColor[size_t(side)] = ReadCardinal(4 + 4 * side);
        data.BorderStyle[size_t(side)] = ReadByte(44 + side);
    }
    data.HorzAlign = ReadByte(54);
    data.VertAlign = ReadByte(55);
    data.Options = ReadCardinal(56);
    data.Pattern = ReadInteger(60);
    data.BgColor = ReadCardinal(64);
    data.FgColor = ReadCardinal(68);
    data.UseAtrrib = ReadByte(75);
    data.ImageAlign = ReadWord(76);
    return data;
}

void TGxXFRecord::SetXFData(const TGxXFData &AData)
{
    // Offsets must match XFData. Bytes 72 to 74 and 78 to 79 belong to no field and keep their
    // contents.
    WriteWord(0, AData.FontIndex);
    WriteWord(2, AData.FormatIndex);
    for (int side = 0; side < GxBorderSideCount; ++side) {
        WriteCardinal(4 + 4 * side, AData.BorderColor[size_t(side)]);
        Writebyte(44 + side, AData.BorderStyle[size_t(side)]);
    }
    Writebyte(54, AData.HorzAlign);
    Writebyte(55, AData.VertAlign);
    WriteCardinal(56, AData.Options);
    WriteInteger(60, AData.Pattern);
    WriteCardinal(64, AData.BgColor);
    WriteCardinal(68, AData.FgColor);
    Writebyte(75, AData.UseAtrrib);
    WriteWord(76, AData.ImageAlign);
}

TGxFormatRecord::TGxFormatRecord(std::uint16_t AIndex, const QString &AFormatString)
    : TGxDataRecord(RecordID, 2)
{
    WriteWord(0, AIndex);
    WriteTextAtEnd(2, AFormatString);
}

TGxBoundSheetRecord::TGxBoundSheetRecord(const QString &AName, TGxSheetVisibility AVisibility, std::uint8_t AType)
    : TGxDataRecord(RecordID, 6)
{
    Writebyte(4, AVisibility);
    Writebyte(5, AType);
    // The name has an 8-bit count, so SheetName must read it with the same width.
    WriteTextAtEnd(6, AName, TGxCountWidth::cw8);
}

TGxBaseStringRecord::TGxBaseStringRecord(std::uint16_t AID, const QString &AStr)
    : TGxDataRecord(AID, 0)
{
    SetStringValue(AStr);
}

int TGxFormatStrings::Add(std::unique_ptr<TGxFormatRecord> ARecord)
{
    const int index = ARecord->FormatIndex();
    // Adding index 5 to a list of two grows it to six positions, with 2 to 4 left empty.
    if (index >= Count())
        FItems.resize(size_t(index) + 1);
    FItems[size_t(index)] = std::move(ARecord);
    return index;
}

void TGxFormatStrings::AddFormat(std::uint16_t AIndex, const QString &AFormatString)
{
    if (!GetItem(AIndex))
        Add(std::make_unique<TGxFormatRecord>(AIndex, AFormatString));
}

QString TGxFormatStrings::GetFormatString(int AIndex) const
{
    // The cast is unchecked, so this list may hold nothing but format records.
    const auto *record = static_cast<const TGxFormatRecord *>(GetItem(AIndex));
    return record ? record->FormatString() : QString();
}

int TGxFontList::AddFont(const TGxFont *AFont)
{
    // Fields are filled before SmartAdd because sharing depends on the finished record. Names
    // differing only after the 32nd character therefore count as the same.
    auto record = std::make_unique<TGxFontRecord>();
    if (AFont) {
        record->SetHeight(AFont->Height());
        record->SetPitch(AFont->Pitch());
        record->SetStyle(std::uint8_t(AFont->Style().Bits()));
        record->SetCharset(std::uint8_t(AFont->Charset()));
        record->SetName(AFont->Name());
    }
    return SmartAdd(std::move(record));
}
