/*
 * Holds the records of a BIFF8 workbook in lists and maps and writes them back through a
 * TXlsWriter. The dense lists own records by position, and SmartAdd and AddFormatStr reuse an
 * equal entry before appending, so the number they return can be stored elsewhere. TCells takes
 * records one at a time, sends ROW records to a row map and files cells by row and then column,
 * splitting multi-cell records on the way. Ordered maps make a row's cells come out by ascending
 * column, whatever order they arrived in. TColInfoList keeps one entry per column and joins equal
 * neighbours only when writing.
 */
#include "XlsRecordLists.h"

#include "Exception.h"
#include "XlsReader.h"
#include "XlsWriter.h"

#include <algorithm>
#include <cmath>

namespace VnXlsClasses {

namespace {


// Rounds to the nearest whole number, halves away from zero; a zero denominator gives 0 instead of
// a division.
int XlsRoundDiv(qint64 ANumerator, qint64 ADenominator)
{
    return ADenominator == 0 ? 0 : int(std::llround(double(ANumerator) / double(ADenominator)));
}

} // namespace

TRecordList::~TRecordList() = default;

int TRecordList::Add(std::unique_ptr<TXlsRecord> ARecord)
{
    FItems.push_back(std::move(ARecord));
    return Count() - 1;
}

void TRecordList::EnsureCount(int AIndex)
{
    if (AIndex >= Count())
        FItems.resize(std::size_t(AIndex) + 1);
}

TXlsRecord *TRecordList::Items(int AIndex) const
{
    return AIndex >= 0 && AIndex < Count() ? FItems[std::size_t(AIndex)].get() : nullptr;
}

void TRecordList::SetItems(int AIndex, std::unique_ptr<TXlsRecord> ARecord)
{
    // The list has to grow first, or the subscript would lie past its end. AIndex must be 0 or
    // more, since EnsureCount does nothing for a negative one.
    EnsureCount(AIndex);
    FItems[std::size_t(AIndex)] = std::move(ARecord);
}

void TRecordList::WriteTo(TXlsWriter &AWriter)
{
    for (const auto &record : FItems)
        if (record)
            record->Save(AWriter);
}

// Compares data blocks alone, front to back; the ID and any CONTINUE records play no part, so a
// list should hold one kind of record. ARecord must not be null.
int TRecordList::SmartAdd(std::unique_ptr<TXlsRecord> ARecord)
{
    for (int i = 0; i < Count(); ++i)
        if (FItems[std::size_t(i)] && FItems[std::size_t(i)]->Data() == ARecord->Data())
            return i;
    return Add(std::move(ARecord));
}

int TFontList::SmartAdd(std::unique_ptr<TXlsRecord> ARecord)
{
    const int position = TRecordList::SmartAdd(std::move(ARecord));
    // Position 3 stays 3 and position 4 becomes 5. The result is a font index, so it must not be
    // passed to Font(), which takes a position.
    return position > 3 ? position + 1 : position;
}

int TFormatList::AddFormatStr(const QString &AFormatString)
{
    if (AFormatString.isEmpty())
        return 0;
    std::vector<bool> used;
    for (int i = 0; i < Count(); ++i) {
        const auto *format = static_cast<const TFormatRecord *>(Items(i));
        if (!format)
            continue;
        if (format->FormatString() == AFormatString)
            return format->FormatIndex();
        // Grows to the highest index seen so far; the map is complete only once the loop has ended
        // without a matching text.
        used.resize(std::max<std::size_t>(used.size(), format->FormatIndex() + 1u));
        used[format->FormatIndex()] = true;
    }
    // With two records of indexes 0 and 2, the search starts at 2, finds it taken and settles on
    // 3. An index past the end of the map is free.
    int index = Count();
    while (index < int(used.size()) && used[std::size_t(index)])
        ++index;
    Add(TFormatRecord::CreateNew(std::uint16_t(index), AFormatString));
    return index;
}

namespace {

// Goes by the index stored in the record, because a FORMAT's position in the list need not equal
// its index.
const TFormatRecord *FindFormatRecord(const TFormatList &AList, int AIndex)
{
    for (int i = 0; i < AList.Count(); ++i) {
        const auto *format = static_cast<const TFormatRecord *>(AList.Items(i));
        if (format && format->FormatIndex() == AIndex)
            return format;
    }
    return nullptr;
}

} // namespace

QString TFormatList::FormatStringOf(int AIndex) const
{
    if (const TFormatRecord *format = FindFormatRecord(*this, AIndex))
        return format->FormatString();
    return XlsBuiltInFormatString(AIndex).value_or(QString());
}

bool TFormatList::HasFormatRecord(int AIndex) const
{
    return FindFormatRecord(*this, AIndex) != nullptr;
}

void TBoundSheetList::AddNew(const QString &ASheetName, TXlsSheetVisibility AVisibility, std::uint8_t AType)
{
    Add(TBoundSheetRecord::CreateNew(ASheetName, AVisibility, AType));
}

void TRowRecordList::Add(std::unique_ptr<TRowRecord> ARecord)
{
    // The row number is read before the pointer is moved away. On a duplicate, the first ROW stays
    // in the map and the refused record is freed as the exception leaves.
    const int row = ARecord->Row();
    if (!FRows.try_emplace(row, std::move(ARecord)).second)
        throw EReadError(QStringLiteral("重复的ROW记录"));
}

TRowRecord *TRowRecordList::Items(int ARow) const
{
    const auto found = FRows.find(ARow);
    return found == FRows.end() ? nullptr : found->second.get();
}

TXlsIndexInfo TRowRecordList::CalcIndexInfo() const
{
    TXlsIndexInfo info;
    if (FRows.empty())
        return info;
    info.FirstUsedRow = FRows.begin()->first;
    info.LastUsedRow = FRows.rbegin()->first + 1;
    // Starts at 256, above the last valid column, so that min() can only lower it.
    info.FirstUsedCol = XlsMaxCol + 1;
    for (const auto &[row, record] : FRows) {
        info.FirstUsedCol = std::min<int>(info.FirstUsedCol, record->MinCol());
        info.LastUsedCol = std::max<int>(info.LastUsedCol, record->MaxCol() + 1);
    }
    // Rounds up over the ROW records held, not over the span of rows: 32 records give 1 block, 33
    // give (33 + 31) / 32 = 2.
    info.RowBlockCount = (int(FRows.size()) + XlsRowsPerBlock - 1) / XlsRowsPerBlock;
    return info;
}

void TRow::Add(int ACol, std::unique_ptr<TCellRecord> ARecord)
{
    FCells[ACol] = std::move(ARecord);
}

TCellRecord *TRow::Items(int ACol) const
{
    const auto found = FCells.find(ACol);
    return found == FCells.end() ? nullptr : found->second.get();
}

void TRow::WriteTo(TXlsWriter &AWriter) const
{
    for (const auto &[col, cell] : FCells)
        cell->Save(AWriter);
}

// Keep in step with Add: an ID listed here without its own case there is cast to TCellRecord, so
// its class must derive from that.
bool TCells::IsCellRecordID(std::uint16_t AID)
{
    switch (AID) {
    case XlsRecordID::Integer:
    case XlsRecordID::Formula:
    case XlsRecordID::LabelSST:
    case XlsRecordID::Blank:
    case XlsRecordID::Number:
    case XlsRecordID::Label:
    case XlsRecordID::BoolErr:
    case XlsRecordID::RK:
    case XlsRecordID::Row:
    case XlsRecordID::MulRK:
    case XlsRecordID::MulBlank: return true;
    default: return false;
    }
}

void TCells::Add(std::unique_ptr<TXlsRecord> ARecord)
{
    switch (ARecord->ID()) {
    case XlsRecordID::Row:
        // The downcast is unchecked and relies on the record having been created as the class that
        // belongs to its ID.
        FRowList.Add(std::unique_ptr<TRowRecord>(static_cast<TRowRecord *>(ARecord.release())));
        return;
    case XlsRecordID::MulRK:
    case XlsRecordID::MulBlank: {
        const auto &multiple = static_cast<const TMultipleValueRecord &>(*ARecord);
        const int last = multiple.LastCol();
        for (int col = multiple.FirstCol(); col <= std::min(last, XlsMaxCol); ++col)
            AddCell(multiple.Extract(std::uint16_t(col)));
        // Counts the columns the loop above left out. For columns 250 to 260, 250 to 255 become
        // cells and 260 - 256 + 1 = 5 are skipped; a range ending at 255 or below adds 0.
        FSkippedCells += std::max(0, last - std::max<int>(multiple.FirstCol(), XlsMaxCol + 1) + 1);
        return;
    }
    default:
        if (!IsCellRecordID(ARecord->ID()))
            throw EReadError(TXlsReader::DamagedFileMessage);
        AddCell(std::unique_ptr<TCellRecord>(static_cast<TCellRecord *>(ARecord.release())));
    }
}

void TCells::AddCell(std::unique_ptr<TCellRecord> ARecord)
{
    const int col = ARecord->Col();
    if (col > XlsMaxCol) {
        ++FSkippedCells;
        return;
    }
    // The subscript creates the row on its first cell, so a ROW record alone gives no entry in
    // CellRows().
    FCellList[ARecord->Row()].Add(col, std::move(ARecord));
}

TCellRecord *TCells::GetCell(int ACol, int ARow) const
{
    const auto row = FCellList.find(ARow);
    return row == FCellList.end() ? nullptr : row->second.Items(ACol);
}

void TColInfoList::Add(const TColInfoRecord &ARecord)
{
    const int first = std::min<int>(ARecord.FirstCol(), XlsMaxCol);
    const int last = std::min<int>(ARecord.LastCol(), XlsMaxCol);
    for (int col = first; col <= last; ++col) {
        TColInfo &info = Add(col);
        info.ExcelWidth = ARecord.Width();
        // Uses the digit width at this moment; entries already stored are not recomputed when it
        // changes. A width of 2340 with a 7-pixel digit is 63.98, stored as 64.
        info.Width = XlsRoundDiv(qint64(ARecord.Width()) * FZeroWidth, 256);
        info.XF = ARecord.XF();
        info.Options = ARecord.Options();
    }
}

// The reference returned holds only until the next insertion, which may move the entries.
TColInfo &TColInfoList::Add(int ACol)
{
    int index = 0;
    if (!Find(ACol, index)) {
        TColInfo info;
        info.Col = ACol;
        FItems.insert(FItems.begin() + index, info);
    }
    return FItems[std::size_t(index)];
}

// When the column is missing, AIndex receives the position where it must be inserted to keep the
// list sorted.
bool TColInfoList::Find(int ACol, int &AIndex) const
{
    const auto found = std::lower_bound(FItems.begin(), FItems.end(), ACol,
                                        [](const TColInfo &AInfo, int ACol) { return AInfo.Col < ACol; });
    AIndex = int(found - FItems.begin());
    return found != FItems.end() && found->Col == ACol;
}

void TColInfoList::WriteTo(TXlsWriter &AWriter)
{
    // Compares pixel widths, so columns whose ExcelWidth differs but rounds to the same pixels
    // share one record.
    const auto sameRun = [](const TColInfo &A, const TColInfo &B) {
        return B.Col == A.Col + 1 && A.Width == B.Width && A.XF == B.XF && A.Options == B.Options;
    };
    for (std::size_t first = 0; first < FItems.size();) {
        std::size_t last = first;
        while (last + 1 < FItems.size() && sameRun(FItems[last], FItems[last + 1]))
            ++last;
        TColInfo &head = FItems[first];
        // Derived again from the pixels, so a changed Width reaches the file. Rounding can shift
        // the value: 64 pixels at 7 per digit give 2341, even if 2340 was read. Without a digit
        // width, the stored ExcelWidth is written.
        if (FZeroWidth > 0)
            head.ExcelWidth = XlsRoundDiv(qint64(head.Width) * 256, FZeroWidth);
        TColInfoRecord::CreateNew(std::uint16_t(head.Col), std::uint16_t(FItems[last].Col), std::uint16_t(head.XF),
                                  std::uint16_t(head.ExcelWidth), std::uint16_t(head.Options))
            ->Save(AWriter);
        first = last + 1;
    }
}

} // namespace VnXlsClasses
