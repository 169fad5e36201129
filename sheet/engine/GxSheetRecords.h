/*
 * Gives typed access to binary records: a getter or setter maps a field to a fixed offset in the
 * payload of TGxDataRecord, and only the sheet note adds a data member of its own. The field
 * constructors size the payload and fill it, while the inherited base constructors know nothing of
 * the fields declared here. Only the row and page setup classes test DataSize before reading; the
 * other getters rely on a payload that reaches their offset. Page headers and footers share one
 * layout through a common base and a template that supplies the record number.
 */
#pragma once
// The records that describe a sheet around its cells: size, rows, columns,
// merged ranges, frozen panes, default format, note and print settings.
// Every field is read and written in place in the payload.

#include "GxDataRecord.h"
#include "GxGridRowOption.h"
#include "GxRecordList.h"

class IGxShareStrList;

// Fixed rows, last row, fixed columns, last column.
class TGxDimensionsRecord : public TGxDataRecord
{
public:
    static constexpr std::uint16_t RecordID = 0x0200;
    TGxDimensionsRecord(std::int32_t AFirstRow, std::int32_t ALastRow, std::uint16_t AFirstCol, std::uint16_t ALastCol);
    using TGxDataRecord::TGxDataRecord;

    // Rows take 32 bits and columns 16, so the columns start at 8. The 14-byte payload leaves the
    // two bytes after LastCol without an accessor.
    std::int32_t FirstRow() const { return ReadInteger(0); }
    std::int32_t LastRow() const { return ReadInteger(4); }
    std::uint16_t FirstCol() const { return ReadWord(8); }
    std::uint16_t LastCol() const { return ReadWord(10); }
};

// BIFF's ROW layout (16-bit row, 15-bit height, 12-bit XF) with a level and
// options word after it; older files stop after 16 or 18 bytes.
class TGxRowRecord : public TGxDataRecord
{
public:
    static constexpr std::uint16_t RecordID = 0x0208;
    // Also the mask that XF() applies on read, so it must stay an unbroken run of low one bits.
    static constexpr int MaxXF = 0x0FFF;
    // A row, column or height beyond 16 bits or an XF beyond MaxXF raises
    // EWriteError: those fields cannot hold them.
    TGxRowRecord(std::int32_t ARow, std::int32_t AMinCol, std::int32_t AMaxCol, std::int32_t AHeight, std::int32_t AXF);
    using TGxDataRecord::TGxDataRecord;

    std::uint16_t Row() const { return ReadWord(0); }
    std::uint16_t MinCol() const { return ReadWord(2); }
    std::uint16_t MaxCol() const { return ReadWord(4); }
    // Bit 15 is not part of the height: a stored 0x80FF reads as 0x00FF.
    std::uint16_t Height() const { return ReadWord(6) & 0x7FFF; }
    // Returns 0 when the flag at offset 12 is off, so a result of 0 does not tell a stored XF 0
    // from an absent one.
    std::uint16_t XF() const;
    // The level occupies bytes 16 and 17, so it exists only from 18 bytes up; 0xFFFF tells the
    // caller that the payload has none, which differs from a stored level 0.
    std::uint16_t Level() const { return DataSize() < 18 ? 0xFFFF : ReadWord(16); }
    void SetLevel(std::uint16_t AValue) { WriteWord(16, AValue); }
    // An 18-byte payload yields a stored Level but Options 0.
    std::uint16_t Options() const { return DataSize() < 20 ? 0 : ReadWord(18); }
    void SetOptions(std::uint16_t AValue) { WriteWord(18, AValue); }
};

// Needs a payload of at least 4 bytes. Unlike the height in TGxRowRecord, this one is returned as
// the whole word, without a 15-bit mask.
class TGxDefaultRowHeightRecord : public TGxDataRecord
{
public:
    static constexpr std::uint16_t RecordID = 0x0225;
    using TGxDataRecord::TGxDataRecord;
    std::uint16_t Option() const { return ReadWord(0); }
    std::uint16_t Height() const { return ReadWord(2); }
};

class TGxColInfoRecord : public TGxDataRecord
{
public:
    static constexpr std::uint16_t RecordID = 0x007D;
    // Takes the XF before the width, while the payload holds the width (4) before the XF (6). Both
    // are 16-bit, so swapped arguments compile without an error.
    TGxColInfoRecord(std::uint16_t AFirstCol, std::uint16_t ALastCol, std::uint16_t AXF, std::uint16_t AWidth,
                     std::uint16_t AOptions, std::uint16_t ACellType);
    using TGxDataRecord::TGxDataRecord;

    std::uint16_t FirstCol() const { return ReadWord(0); }
    std::uint16_t LastCol() const { return ReadWord(2); }
    std::uint16_t Width() const { return ReadWord(4); }
    std::uint16_t XF() const { return ReadWord(6); }
    std::uint16_t Options() const { return ReadWord(8); }
    std::uint16_t CellType() const { return ReadWord(10); }
};

// Ranges of 4 x u16 (first row, last row, first column, last column) after a
// u16 count. A row or column beyond 16 bits raises EWriteError.
class TGxCellRangesRecord : public TGxDataRecord
{
public:
    // A copy of one range, with its members in payload order because GetRange fills it by
    // position. Changing it does not change the record; SetRange does.
    struct TRange
    {
        std::uint16_t FirstRow, LastRow, FirstCol, LastCol;
        bool operator==(const TRange &) const = default;
    };

    // Makes room for ACount ranges and already counts them, so the caller fills them with SetRange
    // at 0 to ACount - 1. AddRange on such a record appends after these.
    TGxCellRangesRecord(std::uint16_t AID, std::uint16_t ACount);
    using TGxDataRecord::TGxDataRecord;

    void AddRange(std::int32_t AFirstRow, std::int32_t ALastRow, std::int32_t AFirstCol, std::int32_t ALastCol);
    // AIndex must be below Count(): it is not checked here, and the payload is not resized. Index
    // 2 covers bytes 18 to 25.
    void SetRange(int AIndex, std::int32_t AFirstRow, std::int32_t ALastRow, std::int32_t AFirstCol, std::int32_t ALastCol);
    TRange GetRange(int AIndex) const;
    std::uint16_t Count() const { return ReadWord(0); }
};

class TGxMergedCellsRecord : public TGxCellRangesRecord
{
public:
    static constexpr std::uint16_t RecordID = 0x00E5;
    // By default the payload is just the 2-byte count of 0, and AddRange makes it grow.
    explicit TGxMergedCellsRecord(std::uint16_t ACount = 0) : TGxCellRangesRecord(RecordID, ACount) {}
    using TGxCellRangesRecord::TGxCellRangesRecord;
};

class TGxViewLockRecord : public TGxDataRecord
{
public:
    static constexpr std::uint16_t RecordID = 0x2024;
    TGxViewLockRecord(std::int32_t AHSplit, std::int32_t AVSplit);
    using TGxDataRecord::TGxDataRecord;
    std::int32_t HSplit() const { return ReadInteger(0); }
    std::int32_t VSplit() const { return ReadInteger(4); }
};

class TGxSheetXFRecord : public TGxDataRecord
{
public:
    static constexpr std::uint16_t RecordID = 0x2031;
    // Stores the whole word; the MaxXF limit of TGxRowRecord is not applied here.
    explicit TGxSheetXFRecord(std::uint16_t AXF) : TGxDataRecord(RecordID, 2) { WriteWord(0, AXF); }
    using TGxDataRecord::TGxDataRecord;
    std::uint16_t XF() const { return ReadWord(0); }
};

// The note is a shared string index; its text needs an attached table.
class TGxSheetNoteRecord : public TGxDataRecord
{
public:
    static constexpr std::uint16_t RecordID = 0x2028;
    TGxSheetNoteRecord() : TGxDataRecord(RecordID, 4) {}
    using TGxDataRecord::TGxDataRecord;

    // Keeps a plain pointer and never deletes it, so the table must stay alive for as long as the
    // note text is read or set. Passing nullptr detaches it.
    void AttachSST(IGxShareStrList *ASST) { FShareStrList = ASST; }
    QString NoteStr() const;
    void SetNoteStr(const QString &AValue);

private:
    IGxShareStrList &Table() const;
    IGxShareStrList *FShareStrList = nullptr;
};

// Six margins in millimetres, then the centring flags.
class TGxPageMarginRecord : public TGxDataRecord
{
public:
    static constexpr std::uint16_t RecordID = 0x2005;
    // Six doubles fill bytes 0 to 47, and the 49th byte holds both centring flags.
    TGxPageMarginRecord() : TGxDataRecord(RecordID, 49) {}
    using TGxDataRecord::TGxDataRecord;

    double TopMargin() const { return ReadDouble(0); }
    void SetTopMargin(double AValue) { WriteDouble(0, AValue); }
    double BottomMargin() const { return ReadDouble(8); }
    void SetBottomMargin(double AValue) { WriteDouble(8, AValue); }
    double LeftMargin() const { return ReadDouble(16); }
    void SetLeftMargin(double AValue) { WriteDouble(16, AValue); }
    double RightMargin() const { return ReadDouble(24); }
    void SetRightMargin(double AValue) { WriteDouble(24, AValue); }
    double HeaderMargin() const { return ReadDouble(32); }
    void SetHeaderMargin(double AValue) { WriteDouble(32, AValue); }
    double FooterMargin() const { return ReadDouble(40); }
    void SetFooterMargin(double AValue) { WriteDouble(40, AValue); }
    bool CenterHorzAlign() const { return ReadByte(48) & 1; }
    void SetCenterHorzAlign(bool AValue) { SetFlag(0, AValue); }
    bool CenterVertAlign() const { return ReadByte(48) & 2; }
    void SetCenterVertAlign(bool AValue) { SetFlag(1, AValue); }

private:
    void SetFlag(int ABit, bool AValue);
};

class TGxPageSetupRecord : public TGxDataRecord
{
public:
    static constexpr std::uint16_t RecordID = 0x2009;
    // Sets the paper size, zoom and page number only. UseStartPageNumber is a separate flag that
    // the caller sets through its own setter.
    TGxPageSetupRecord(std::uint16_t APaperSize, std::uint16_t AZoomFactor, std::int32_t AStartPageNumber);
    using TGxDataRecord::TGxDataRecord;

    std::uint16_t PaperSize() const { return ReadWord(0); }
    std::uint16_t ZoomFactor() const { return ReadWord(2); }
    std::int32_t StartPageNumber() const { return ReadInteger(4); }

    // These flags share the word at 12 with the two-bit PrintError in bits 10 and 11, so a new
    // flag must not use those bits. They are read without the size test that the grid flags have.
    bool PrintPagesInRows() const { return ReadBit(12, 0); }
    void SetPrintPagesInRows(bool AValue) { WriteBit(12, 0, AValue); }
    bool OrientationPortrait() const { return ReadBit(12, 1); }
    void SetOrientationPortrait(bool AValue) { WriteBit(12, 1, AValue); }
    bool Monochrome() const { return ReadBit(12, 3); }
    void SetMonochrome(bool AValue) { WriteBit(12, 3, AValue); }
    bool Draftquality() const { return ReadBit(12, 4); }
    void SetDraftquality(bool AValue) { WriteBit(12, 4, AValue); }
    bool PrintCellNotes() const { return ReadBit(12, 5); }
    void SetPrintCellNotes(bool AValue) { WriteBit(12, 5, AValue); }
    bool UseStartPageNumber() const { return ReadBit(12, 7); }
    void SetUseStartPageNumber(bool AValue) { WriteBit(12, 7, AValue); }
    // Yields 0 to 3: a word of 0x0800 shifts down to 2.
    int PrintError() const { return (ReadWord(12) >> 10) & 3; }
    void SetPrintError(int AValue);
    bool Print3DControls() const { return ReadBit(12, 12); }
    void SetPrint3DControls(bool AValue) { WriteBit(12, 12, AValue); }
    bool PrintAllCells() const { return ReadBit(12, 13); }
    void SetPrintAllCells(bool AValue) { WriteBit(12, 13, AValue); }
    bool PrintBackground() const { return ReadBit(12, 14); }
    void SetPrintBackground(bool AValue) { WriteBit(12, 14, AValue); }

    // Grid flags and everything after them read 0 from payloads under 42 bytes.
    bool AutoPageHeight() const { return GridFlag(0); }
    void SetAutoPageHeight(bool AValue) { WriteBit(14, 0, AValue); }
    bool FitGridToPageWidth() const { return GridFlag(1); }
    void SetFitGridToPageWidth(bool AValue) { WriteBit(14, 1, AValue); }
    bool ExtendGridToPageHeidht() const { return GridFlag(2); }
    void SetExtendGridToPageHeidht(bool AValue) { WriteBit(14, 2, AValue); }
    bool PrintGridLines() const { return GridFlag(3); }
    void SetPrintGridLines(bool AValue) { WriteBit(14, 3, AValue); }
    bool PrintGridBorders() const { return GridFlag(4); }
    void SetPrintGridBorders(bool AValue) { WriteBit(14, 4, AValue); }
    double PaperWidth() const { return IsComplete() ? ReadDouble(16) : 0; }
    void SetPaperWidth(double AValue) { WriteDouble(16, AValue); }
    double PaperHeight() const { return IsComplete() ? ReadDouble(24) : 0; }
    void SetPaperHeight(double AValue) { WriteDouble(24, AValue); }
    std::int32_t PageRowCount() const { return IsComplete() ? ReadInteger(32) : 0; }
    void SetPageRowCount(std::int32_t AValue) { WriteInteger(32, AValue); }
    std::int32_t PageColCount() const { return IsComplete() ? ReadInteger(36) : 0; }
    void SetPageColCount(std::int32_t AValue) { WriteInteger(36, AValue); }
    std::uint16_t GridLineTwips() const { return IsComplete() ? ReadWord(40) : 0; }
    void SetGridLineTwips(std::uint16_t AValue) { WriteWord(40, AValue); }

private:
    static constexpr int Size = 42;
    // All or nothing: a 16-byte payload does contain the word at 14, yet its grid flags read false
    // because the payload is not complete.
    bool IsComplete() const { return DataSize() >= Size; }
    bool GridFlag(int ABit) const { return IsComplete() && ReadBit(14, ABit); }
};

// Each flag is a single bit of one byte, so a new one needs a bit that no other flag uses and must
// fit in 8 bits.
enum TGxPrintRangeFlag : std::uint8_t {
    prfPrintAll = 0x01,
    prfPrintRowNumber = 0x02,
    prfPrintColNumber = 0x04,
    prfTopTitleRowInFirstPage = 0x08,
    prfLeftTitleColInFirstPage = 0x10,
};

// A flag byte and twelve packed i32 fields; Field(n) is the n-th i32.
class TGxPrintRangeRecord : public TGxDataRecord
{
public:
    static constexpr std::uint16_t RecordID = 0x200A;
    // The order is the storage order, because Field multiplies the enumerator by 4. Inserting or
    // reordering names would make existing payloads read wrongly. TopTitleRow is 4 and lies at 1 +
    // 4 * 4 = 17.
    enum TField : std::uint8_t {
        TopRow, RowCount, LeftCol, ColCount, TopTitleRow, TopTitleRowCount, LeftTitleCol, LeftTitleColCount,
        BottomTitleRow, BottomTitleRowCount, RightTitleCol, RightTitleColCount,
    };
    // AFlags: a combination of TGxPrintRangeFlag.
    explicit TGxPrintRangeRecord(std::uint8_t AFlags);
    using TGxDataRecord::TGxDataRecord;

    std::uint8_t Flags() const { return ReadByte(0); }
    bool IsPrintAll() const { return Flags() & prfPrintAll; }
    bool IsPrintRowNumber() const { return Flags() & prfPrintRowNumber; }
    bool IsPrintColNumber() const { return Flags() & prfPrintColNumber; }
    bool IsPrintTopTitleRowInFirstPage() const { return Flags() & prfTopTitleRowInFirstPage; }
    bool IsPrintLeftTitleColInFirstPage() const { return Flags() & prfLeftTitleColInFirstPage; }
    // The leading flag byte puts these integers at odd offsets, so they are not aligned for direct
    // access through an int pointer. The last field, 11, covers bytes 45 to 48 of the 49.
    std::int32_t Field(TField AField) const { return ReadInteger(1 + 4 * AField); }
    void SetField(TField AField, std::int32_t AValue) { WriteInteger(1 + 4 * AField, AValue); }
};

class TGxReportTitleRecord : public TGxDataRecord
{
public:
    static constexpr std::uint16_t RecordID = 0x2006;
    TGxReportTitleRecord(const QString &ATitle, std::uint16_t AXF, std::int32_t AHeight, bool APrintOnAllPages);
    using TGxDataRecord::TGxDataRecord;

    std::uint16_t XF() const { return ReadWord(0); }
    std::int32_t Height() const { return ReadInteger(2); }
    bool PrintOnAllPages() const { return ReadBool(6); }
    // The caption has no fixed length, so it must remain the last item of the payload.
    QString Caption() const { return ReadText(7); }
};

// The field constructor is protected, so callers choose a derived type and with it the record
// number. Row and Col sit between the XF and the height, which puts the height at 10 and the
// caption at 15, unlike in TGxReportTitleRecord.
class TGxBasePageHeaderFooterRecord : public TGxDataRecord
{
public:
    using TGxDataRecord::TGxDataRecord;

    std::uint16_t XF() const { return ReadWord(0); }
    std::int32_t Row() const { return ReadInteger(2); }
    std::int32_t Col() const { return ReadInteger(6); }
    std::int32_t Height() const { return ReadInteger(10); }
    bool PrintOnAllPages() const { return ReadBool(14); }
    QString Caption() const { return ReadText(15); }

protected:
    TGxBasePageHeaderFooterRecord(std::uint16_t AID, const QString &ACaption, std::uint16_t AXF, std::int32_t ARow,
                                  std::int32_t ACol, std::int32_t AHeight, bool APrintOnAllPages);
};

// Each Id makes a distinct type, so a header cannot be passed where a footer is expected although
// the layouts are equal. The field constructor passes the same Id to the base, which keeps the
// record number and RecordID in step.
template<std::uint16_t Id>
class TGxPageHeaderFooterRecordOf : public TGxBasePageHeaderFooterRecord
{
public:
    static constexpr std::uint16_t RecordID = Id;
    TGxPageHeaderFooterRecordOf(const QString &ACaption, std::uint16_t AXF, std::int32_t ARow, std::int32_t ACol,
                                std::int32_t AHeight, bool APrintOnAllPages)
        : TGxBasePageHeaderFooterRecord(Id, ACaption, AXF, ARow, ACol, AHeight, APrintOnAllPages) {}
    using TGxBasePageHeaderFooterRecord::TGxBasePageHeaderFooterRecord;
};

using TGxPageHeaderRecord = TGxPageHeaderFooterRecordOf<0x2007>;
using TGxPageFooterRecord = TGxPageHeaderFooterRecordOf<0x2008>;
