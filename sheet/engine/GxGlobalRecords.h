#pragma once
// The records of the globals block (block start and end, fonts, cell
// formats, number format texts, bound sheets, shared strings, custom text)
// and the lists that hold them.

#include "GxDataRecord.h"
#include "GxRecordList.h"
#include "GxStyleRecord.h"

#include <array>

class TGxFont;

enum : std::uint16_t {
    BOFTypeGlobals = 0x0005,
    BOFTypeSheet = 0x0010,
    BOFTypeSkipped = 0x0020,
    CurrentFileVersion = 0x0A00,
};

class TGxBOFRecord : public TGxDataRecord
{
public:
    static constexpr std::uint16_t RecordID = 0x0809;
    TGxBOFRecord(std::uint16_t AID, std::int32_t ADataSize) : TGxDataRecord(AID, ADataSize) {}
    TGxBOFRecord(std::uint16_t AType, std::uint16_t AVersion);
    std::uint16_t Version() const { return ReadWord(0); }
    std::uint16_t BOFType() const { return ReadWord(2); }
};

class TGxEOFRecord : public TGxDataRecord
{
public:
    static constexpr std::uint16_t RecordID = 0x000A;
    TGxEOFRecord() : TGxDataRecord(RecordID, 0) {}
    using TGxDataRecord::TGxDataRecord;
};

// Height i32, pitch, style bits, charset, reserved, then a face name of at
// most 32 UTF-16LE characters zero-filled to 64 bytes.
class TGxFontRecord : public TGxDataRecord
{
public:
    static constexpr std::uint16_t RecordID = 0x0031;
    static constexpr int Size = 72;
    TGxFontRecord() : TGxDataRecord(RecordID, Size) {}
    using TGxDataRecord::TGxDataRecord;

    std::int32_t Height() const { return ReadInteger(0); }
    void SetHeight(std::int32_t AValue) { WriteInteger(0, AValue); }
    std::uint8_t Pitch() const { return ReadByte(4); }
    void SetPitch(std::uint8_t AValue) { Writebyte(4, AValue); }
    std::uint8_t Style() const { return ReadByte(5); }
    void SetStyle(std::uint8_t AValue) { Writebyte(5, AValue); }
    std::uint8_t Charset() const { return ReadByte(6); }
    void SetCharset(std::uint8_t AValue) { Writebyte(6, AValue); }
    QString Name() const;
    void SetName(const QString &AValue);
};



// The 80 bytes of a cell format record, field by field.
struct TGxXFData
{
    std::uint16_t FontIndex = 0;
    std::uint16_t FormatIndex = 0;
    std::array<std::uint32_t, GxBorderSideCount> BorderColor{};
    std::array<std::uint8_t, GxBorderSideCount> BorderStyle{};
    std::uint8_t HorzAlign = 0;
    std::uint8_t VertAlign = 0;
    std::uint32_t Options = 0;
    std::int32_t Pattern = 0;
    std::uint32_t BgColor = 0;
    std::uint32_t FgColor = 0;
    std::uint8_t UseAtrrib = 0;
    std::uint16_t ImageAlign = 0;
};

class TGxXFRecord : public TGxDataRecord
{
public:
    static constexpr std::uint16_t RecordID = 0x00E0;
    static constexpr int Size = 80;
    explicit TGxXFRecord(const TGxXFData &AData);
    using TGxDataRecord::TGxDataRecord;

    TGxXFData XFData() const;
    void SetXFData(const TGxXFData &AData);
};

class TGxFormatRecord : public TGxDataRecord
{
public:
    static constexpr std::uint16_t RecordID = 0x041E;
    TGxFormatRecord(std::uint16_t AIndex, const QString &AFormatString);
    using TGxDataRecord::TGxDataRecord;

    std::uint16_t FormatIndex() const { return ReadWord(0); }
    QString FormatString() const { return ReadText(2); }
};

enum TGxSheetVisibility : std::uint8_t { zsvVisible, zsvHiddden, zsvStrongHidden };

class TGxBoundSheetRecord : public TGxDataRecord
{
public:
    static constexpr std::uint16_t RecordID = 0x0085;
    // A name over 255 characters raises EWriteError.
    TGxBoundSheetRecord(const QString &AName, TGxSheetVisibility AVisibility, std::uint8_t AType);
    using TGxDataRecord::TGxDataRecord;

    TGxSheetVisibility Visibility() const { return TGxSheetVisibility(ReadByte(4)); }
    std::uint8_t SheetType() const { return ReadByte(5); }
    QString SheetName() const { return ReadText(6, TGxCountWidth::cw8); }
};

// A record whose whole payload is one text16.
class TGxBaseStringRecord : public TGxDataRecord
{
public:
    TGxBaseStringRecord(std::uint16_t AID, const QString &AStr);
    using TGxDataRecord::TGxDataRecord;

    QString StringValue() const { return ReadText(0); }
    void SetStringValue(const QString &AValue) { WriteTextAtEnd(0, AValue); }
};

class TGxShareStringRecord : public TGxBaseStringRecord
{
public:
    static constexpr std::uint16_t RecordID = 0x200F;
    explicit TGxShareStringRecord(const QString &AStr) : TGxBaseStringRecord(RecordID, AStr) {}
    using TGxBaseStringRecord::TGxBaseStringRecord;
    QString Str() const { return StringValue(); }
};

class TGxGlobalCustomDataRecord : public TGxBaseStringRecord
{
public:
    static constexpr std::uint16_t RecordID = 0x2035;
    explicit TGxGlobalCustomDataRecord(const QString &AStr) : TGxBaseStringRecord(RecordID, AStr) {}
    using TGxBaseStringRecord::TGxBaseStringRecord;
};

// Position n holds the format record with FormatIndex n, or an empty slot.
class TGxFormatStrings : public TGxRecordList
{
public:
    // Places the record at its FormatIndex, replacing what was there.
    int Add(std::unique_ptr<TGxFormatRecord> ARecord);
    // Only fills an empty position: the first text given for an index stays.
    void AddFormat(std::uint16_t AIndex, const QString &AFormatString);
    QString GetFormatString(int AIndex) const;
};

class TGxFontList : public TGxRecordList
{
public:
    // The font index of AFont's record (all zero without a font), shared with an equal one.
    int AddFont(const TGxFont *AFont);
};

using TGxXFList = TGxRecordList;
using TGxBoundSheetList = TGxRecordList;
