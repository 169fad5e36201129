/*
 * Builds sheet records by writing each field at a byte offset of the payload held by
 * TGxDataRecord, and rewrites single fields later. The offsets here must match those in the
 * header's inline getters, as each side spells them out itself. Row, column and height values that
 * arrive as 32-bit but are stored in 16 bits pass through Checked16, which raises rather than
 * truncates. Text goes in last, behind a fixed part whose size the constructor gives to the base
 * class.
 */
#include "GxSheetRecords.h"

#include "Exception.h"
#include "GxShareStrList.h"

namespace {

constexpr int RowRecordSize = 20;
// Includes the 0x0080 bit that XF() tests; without it a row would report XF 0 whatever index it
// stores.
constexpr std::uint16_t XFValidFlags = 0x0180;

// Accepts 0 to 65535. 65536 raises instead of wrapping to 0, which would make the record point at
// another row or column.
std::uint16_t Checked16(std::int32_t AValue, const char *AWhat)
{
    if (AValue < 0 || AValue > 0xFFFF)
        throw EWriteError(QStringLiteral("%1 %2 does not fit the record's 16-bit field").arg(QLatin1StringView(AWhat)).arg(AValue));
    return std::uint16_t(AValue);
}

} // namespace

TGxDimensionsRecord::TGxDimensionsRecord(std::int32_t AFirstRow, std::int32_t ALastRow, std::uint16_t AFirstCol,
                                         std::uint16_t ALastCol)
    : TGxDataRecord(RecordID, 14)
{
    WriteInteger(0, AFirstRow);
    WriteInteger(4, ALastRow);
    WriteWord(8, AFirstCol);
    WriteWord(10, ALastCol);
}

TGxRowRecord::TGxRowRecord(std::int32_t ARow, std::int32_t AMinCol, std::int32_t AMaxCol, std::int32_t AHeight,
                           std::int32_t AXF)
    : TGxDataRecord(RecordID, RowRecordSize)
{
    // XF() masks with MaxXF on read, so 4096 would fit the word but come back as 0.
    if (AXF < 0 || AXF > MaxXF)
        throw EWriteError(QStringLiteral("Row XF index %1 does not fit the record's 12-bit field").arg(AXF));
    WriteWord(0, Checked16(ARow, "Row"));
    WriteWord(2, Checked16(AMinCol, "Column"));
    WriteWord(4, Checked16(AMaxCol, "Column"));
    WriteWord(6, Checked16(AHeight, "Row height") & 0x7FFF);
    WriteWord(12, XFValidFlags);
    WriteWord(14, std::uint16_t(AXF));
}

std::uint16_t TGxRowRecord::XF() const
{
    return (ReadWord(12) & 0x0080) ? ReadWord(14) & MaxXF : 0;
}

TGxColInfoRecord::TGxColInfoRecord(std::uint16_t AFirstCol, std::uint16_t ALastCol, std::uint16_t AXF,
                                   std::uint16_t AWidth, std::uint16_t AOptions, std::uint16_t ACellType)
    : TGxDataRecord(RecordID, 12)
{
    WriteWord(0, AFirstCol);
    WriteWord(2, ALastCol);
    WriteWord(4, AWidth);
    WriteWord(6, AXF);
    WriteWord(8, AOptions);
    WriteWord(10, ACellType);
}

TGxCellRangesRecord::TGxCellRangesRecord(std::uint16_t AID, std::uint16_t ACount)
    : TGxDataRecord(AID, 2 + 8 * ACount)
{
    WriteWord(0, ACount);
}

void TGxCellRangesRecord::AddRange(std::int32_t AFirstRow, std::int32_t ALastRow, std::int32_t AFirstCol,
                                   std::int32_t ALastCol)
{
    const int index = Count();
    // The count is a 16-bit word, so one more range would wrap it to 0.
    if (index == 0xFFFF)
        throw EWriteError(QStringLiteral("Too many ranges for one record"));
    // The new range lies past the old end, so the payload grows before anything is written: the
    // second range (index 1) needs 2 + 8 * 2 = 18 bytes and starts at 10.
    Resize(2 + 8 * (index + 1));
    WriteWord(0, std::uint16_t(index + 1));
    SetRange(index, AFirstRow, ALastRow, AFirstCol, ALastCol);
}

void TGxCellRangesRecord::SetRange(int AIndex, std::int32_t AFirstRow, std::int32_t ALastRow, std::int32_t AFirstCol,
                                   std::int32_t ALastCol)
{
    const int at = 2 + 8 * AIndex;
    WriteWord(at, Checked16(AFirstRow, "Row"));
    WriteWord(at + 2, Checked16(ALastRow, "Row"));
    WriteWord(at + 4, Checked16(AFirstCol, "Column"));
    WriteWord(at + 6, Checked16(ALastCol, "Column"));
}

TGxCellRangesRecord::TRange TGxCellRangesRecord::GetRange(int AIndex) const
{
    const int at = 2 + 8 * AIndex;
    return {ReadWord(at), ReadWord(at + 2), ReadWord(at + 4), ReadWord(at + 6)};
}

TGxViewLockRecord::TGxViewLockRecord(std::int32_t AHSplit, std::int32_t AVSplit)
    : TGxDataRecord(RecordID, 8)
{
    WriteInteger(0, AHSplit);
    WriteInteger(4, AVSplit);
}

IGxShareStrList &TGxSheetNoteRecord::Table() const
{
    // Both reading and writing the note pass here, so a call before AttachSST raises instead of
    // dereferencing null.
    if (!FShareStrList)
        throw EPlainError(QStringLiteral("TGxSheetNoteRecord.FShareStrList is nil"));
    return *FShareStrList;
}

QString TGxSheetNoteRecord::NoteStr() const
{
    return Table().GetString(ReadInteger(0));
}

void TGxSheetNoteRecord::SetNoteStr(const QString &AValue)
{
    WriteInteger(0, Table().Add(AValue));
}

void TGxPageMarginRecord::SetFlag(int ABit, bool AValue)
{
    const std::uint8_t mask = std::uint8_t(1u << ABit);
    // Keeps the other centring flag in the byte: with ABit 1 the mask is 2, so 1 becomes 3 when
    // set and 3 becomes 1 when cleared.
    Writebyte(48, AValue ? ReadByte(48) | mask : ReadByte(48) & ~mask);
}

TGxPageSetupRecord::TGxPageSetupRecord(std::uint16_t APaperSize, std::uint16_t AZoomFactor,
                                       std::int32_t AStartPageNumber)
    : TGxDataRecord(RecordID, Size)
{
    WriteWord(0, APaperSize);
    WriteWord(2, AZoomFactor);
    WriteInteger(4, AStartPageNumber);
}

void TGxPageSetupRecord::SetPrintError(int AValue)
{
    // Clears bits 10 and 11, then inserts the low two bits of AValue: 2 sets 0x0800, and 5 is
    // stored as 1.
    WriteWord(12, std::uint16_t((ReadWord(12) & ~0x0C00) | ((AValue & 3) << 10)));
}

TGxPrintRangeRecord::TGxPrintRangeRecord(std::uint8_t AFlags)
    : TGxDataRecord(RecordID, 49)
{
    Writebyte(0, AFlags);
}

TGxReportTitleRecord::TGxReportTitleRecord(const QString &ATitle, std::uint16_t AXF, std::int32_t AHeight,
                                           bool APrintOnAllPages)
    : TGxDataRecord(RecordID, 7)
{
    WriteWord(0, AXF);
    WriteInteger(2, AHeight);
    WriteBool(6, APrintOnAllPages);
    // The text follows the flag byte at 6. A field added before it must move this offset, the size
    // passed to the base and Caption() together.
    WriteTextAtEnd(7, ATitle);
}

TGxBasePageHeaderFooterRecord::TGxBasePageHeaderFooterRecord(std::uint16_t AID, const QString &ACaption,
                                                             std::uint16_t AXF, std::int32_t ARow, std::int32_t ACol,
                                                             std::int32_t AHeight, bool APrintOnAllPages)
    : TGxDataRecord(AID, 15)
{
    WriteWord(0, AXF);
    WriteInteger(2, ARow);
    WriteInteger(6, ACol);
    WriteInteger(10, AHeight);
    WriteBool(14, APrintOnAllPages);
    WriteTextAtEnd(15, ACaption);
}
