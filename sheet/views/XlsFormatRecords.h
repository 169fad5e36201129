#pragma once
// The formatting and directory records of a BIFF8 workbook globals
// substream: FONT, FORMAT, XF, STYLE, PALETTE, WINDOW1 and BOUNDSHEET, with
// the fixed colours and the built-in number formats. Accessors read and
// write fields at fixed offsets of the data block (bounds-checked, see
// TXlsRecord); each CreateNew builds a complete record for writing.

#include "XlsRecord.h"

#include <QtCore/QString>

#include <cstdint>
#include <memory>
#include <optional>

class QFont;

enum TXlsFontStyle : std::uint8_t {
    xfsBold = 0x01,
    xfsItalic = 0x02,
    xfsStrikeOut = 0x04,
    xfsSuperscript = 0x08,
    xfsSubscript = 0x10,
};
// A set of TXlsFontStyle bits.
using TXlsFontStyles = std::uint8_t;

enum class TXlsUnderline { xu_None, xu_Single, xu_Double, xu_SingleAccounting, xu_DoubleAccounting };

// Height in twentieths of a point at 0, options at 2, colour index at 4,
// weight at 6, escapement at 8, underline at 10, character set at 12, the
// name (1-byte count) from 14.
class TFontRecord : public TXlsRecord
{
public:
    explicit TFontRecord(std::int32_t ADataSize);
    ~TFontRecord() override;
    // A name over 255 characters raises EWriteError("无效字符记录").
    static std::unique_ptr<TFontRecord> CreateNew(const QString &AFontName);

    std::uint16_t Height() const { return ReadWord(0); }
    void SetHeight(std::uint16_t AValue) { WriteWord(0, AValue); }
    std::uint16_t ColorIndex() const { return ReadWord(4); }
    void SetColorIndex(std::uint16_t AValue) { WriteWord(4, AValue); }
    std::uint8_t Charset() const { return ReadByte(12); }
    void SetCharset(std::uint8_t AValue) { Writebyte(12, AValue); }
    TXlsFontStyles Style() const;
    void SetStyle(TXlsFontStyles AValue);
    TXlsUnderline Underline() const;
    void SetUnderline(TXlsUnderline AValue);
    QString Name() const;
    void SetName(const QString &AValue);
    // The screen font: pixel size from the height in whole points, bold for
    // weight 700, single underline only, the family cut to 31 characters.
    const QFont &Handle() const;

private:
    mutable std::unique_ptr<QFont> FHandle;
};

// A number format: its index at 0, its text (2-byte count) from 2.
class TFormatRecord : public TXlsRecord
{
public:
    explicit TFormatRecord(std::int32_t ADataSize) : TXlsRecord(XlsRecordID::Format, ADataSize) {}
    static std::unique_ptr<TFormatRecord> CreateNew(std::uint16_t AFormatIndex, const QString &AFormatString);

    std::uint16_t FormatIndex() const { return ReadWord(0); }
    void SetFormatIndex(std::uint16_t AValue) { WriteWord(0, AValue); }
    QString FormatString() const;
    void SetFormatString(const QString &AValue);
};

enum XF_HOR_ALIGN : std::uint8_t {
    xha_general, xha_left, xha_center, xha_right, xha_fill, xha_justify, xha_center_across_selection
};
enum XF_VERT_ALIGN : std::uint8_t { xva_top, xva_center, xva_bottom, xva_justify };

struct TXFMisc
{
    bool Locked = false;
    bool Hidden = false;
    bool WrapText = false;
    bool ShrinkToFit = false;
    int Rotation = 0;
    int Indent = 0;
    int Parent = 0;
};

// Border sides as the XF addresses them; both diagonals share one colour
// and one line style.
enum TXlsBorderSide { xbsLeft, xbsTop, xbsRight, xbsBottom, xbsDiagonalDown, xbsDiagonalUp };

// A cell format of 20 bytes: font, number format, protection and parent,
// alignment, borders and fill. Alignment and border setters only add bits
// (they build records made by CreateNew); the others replace theirs.
class TXFRecord : public TXlsRecord
{
public:
    explicit TXFRecord(std::int32_t ADataSize) : TXlsRecord(XlsRecordID::XF, ADataSize) {}
    static std::unique_ptr<TXFRecord> CreateNew(std::uint16_t AFontIndex, XF_HOR_ALIGN AHorzAlign,
                                                XF_VERT_ALIGN AVertAlign);
    std::unique_ptr<TXFRecord> Clone() const;

    std::uint16_t FontIndex() const { return ReadWord(0); }
    void SetFontIndex(std::uint16_t AValue) { WriteWord(0, AValue); }
    std::uint16_t FormatIndex() const { return ReadWord(2); }
    void SetFormatIndex(std::uint16_t AValue) { WriteWord(2, AValue); }
    std::uint16_t ParentStyleIndex() const { return ReadWord(4) >> 4; }
    void SetParentStyleIndex(std::uint16_t AValue);
    XF_HOR_ALIGN HorzAlign() const { return XF_HOR_ALIGN(ReadByte(6) & 0x07); }
    void SetHorzAlign(XF_HOR_ALIGN AValue) { Writebyte(6, ReadByte(6) | (AValue & 0x07)); }
    XF_VERT_ALIGN VertAlign() const { return XF_VERT_ALIGN((ReadByte(6) >> 4) & 0x07); }
    void SetVertAlign(XF_VERT_ALIGN AValue) { Writebyte(6, ReadByte(6) | ((AValue & 0x07) << 4)); }
    bool IsWrapText() const { return ReadByte(6) & 0x08; }
    void SetWrapText(bool AValue);
    std::uint8_t UsedAttribData() const { return ReadByte(9) & 0xFC; }
    void SetUsedAttribData(std::uint8_t AValue) { Writebyte(9, AValue & 0xFC); }

    std::uint8_t GetBorderColorIndex(TXlsBorderSide ASide) const;
    void SetBorderColorIndex(TXlsBorderSide ASide, std::uint8_t AValue);
    std::uint8_t GetBorderStyle(TXlsBorderSide ASide) const;
    void SetBorderStyle(TXlsBorderSide ASide, std::uint8_t AValue);
    bool HasDiagonalDownBorder() const { return ReadCardinal(10) & DiagonalDownBit; }
    void SetHasDiagonalDownBorder(bool AValue) { SetBit(10, DiagonalDownBit, AValue); }
    bool HasDiagonalUpBorder() const { return ReadCardinal(10) & DiagonalUpBit; }
    void SetHasDiagonalUpBorder(bool AValue) { SetBit(10, DiagonalUpBit, AValue); }

    std::uint8_t Pattern() const { return ReadCardinal(14) >> 26; }
    void SetPattern(std::uint8_t AValue);
    std::uint8_t FgColorIndex() const { return ReadWord(18) & 0x7F; }
    void SetFgColorIndex(std::uint8_t AValue);
    std::uint8_t BgColorIndex() const { return (ReadWord(18) >> 7) & 0x7F; }
    void SetBgColorIndex(std::uint8_t AValue);

    void WriteMisc(bool ALocked, bool AHidden, bool AWrapText, bool AShrinkToFit, int ARotation, int AIndent,
                   int AParent);
    void ReadMisc(TXFMisc &AMisc) const;

private:
    static constexpr std::uint32_t DiagonalDownBit = 0x40000000;
    static constexpr std::uint32_t DiagonalUpBit = 0x80000000;
    void SetBit(int APos, std::uint32_t ABit, bool AValue);
};

// A style: the XF index in bits 0-11 (bit 15 for a built-in style), the
// built-in style number and the outline level.
class TStyleRecord : public TXlsRecord
{
public:
    explicit TStyleRecord(std::int32_t ADataSize) : TXlsRecord(XlsRecordID::Style, ADataSize) {}
    static std::unique_ptr<TStyleRecord> CreateBuiltIn(std::uint32_t AData);

    std::uint16_t XF() const { return ReadWord(0) & 0x0FFF; }
    bool IsBuiltIn() const { return ReadWord(0) & 0x8000; }
};

// The colour palette: a count, then 4 bytes per colour (red, green, blue, 0).
// Colour indexes 0-7 are the fixed colours, 8 to count + 7 the entries, 64
// and 65 the window text and window colours. New colours take the entries
// from the last one downwards; an untouched palette is not written.
class TPaletteRecord : public TXlsRecord
{
public:
    using TColor = std::uint32_t; // 0x00BBGGRR

    explicit TPaletteRecord(std::int32_t ADataSize);
    static std::unique_ptr<TPaletteRecord> CreateStandard();

    // A count the data cannot hold raises the read fault; new colours then
    // start at the last entry, as in a fresh palette.
    void Loaded() override;
    void Save(TXlsWriter &AWriter) override;

    std::uint16_t Count() const { return ReadWord(0); }
    void SetCount(std::uint16_t ACount);
    bool NeedSave() const { return FNeedSave; }
    TColor GetColor(int AIndex) const;
    int FindOrAddColor(TColor AColor);
    // Raises "过多的条目 (%d 超过最大支持数%d)" for an entry outside the palette.
    void SetColor(int AEntry, TColor AColor);

private:
    int FUsedFormatIndex = -1;
    bool FNeedSave = false;
};

// The workbook window; made with the defaults.
class TWindow1Record : public TXlsRecord
{
public:
    TWindow1Record();
    explicit TWindow1Record(std::int32_t ADataSize) : TXlsRecord(XlsRecordID::Window1, ADataSize) {}

    std::uint16_t ActiveSheetIndex() const { return ReadWord(10); }
    std::uint16_t TabBarWidth() const { return ReadWord(16); }
};

enum class TXlsSheetVisibility : std::uint8_t { xsvVisible, xsvHiddden, xsvStrongHidden };

// A sheet of the directory: where its BOF lies, visibility, type, name
// (1-byte count). Save remembers where the offset lands in the stream, so
// that FixSheetOffset can patch it once the sheet is written.
class TBoundSheetRecord : public TXlsRecord
{
public:
    explicit TBoundSheetRecord(std::int32_t ADataSize) : TXlsRecord(XlsRecordID::BoundSheet, ADataSize) {}
    // A name over 255 characters raises EWriteError("无效字符记录").
    static std::unique_ptr<TBoundSheetRecord> CreateNew(const QString &AName, TXlsSheetVisibility AVisibility,
                                                        std::uint8_t AType = 0);

    std::uint32_t SheetOffset() const { return ReadCardinal(0); }
    TXlsSheetVisibility Visibility() const { return TXlsSheetVisibility(ReadByte(4)); }
    std::uint8_t SheetType() const { return ReadByte(5); }
    QString Name() const;
    void Save(TXlsWriter &AWriter) override;
    void FixSheetOffset(TXlsWriter &AWriter, std::uint32_t AOffset);

private:
    std::int64_t FStreamPos = -1;
};

// The text of a built-in number format index; none above 58, an empty text
// for the indexes the table leaves blank.
std::optional<QString> XlsBuiltInFormatString(int AIndex);
