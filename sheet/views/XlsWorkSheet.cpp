#include "Exception.h"
#include "XlsReader.h"
#include "XlsWorkbook.h"
#include "XlsWriter.h"

#include <QtCore/QtEndian>

#include <cstring>

namespace VnXlsClasses {

namespace {

constexpr int XlsMergedRangesPerRecord = 500;
constexpr int XlsRowsPerBlock = 32;
constexpr std::uint16_t XlsNewWindow2Options = 0x06B6;
constexpr std::uint16_t XlsGridLineColor = 64;
constexpr std::uint16_t XlsDefaultRowTwips = 285;
constexpr std::uint16_t XlsDefaultColChars = 8;
constexpr std::uint8_t XlsNoPaneActive = 3;

template<class T>
std::unique_ptr<T> XlsTake(std::unique_ptr<TXlsRecord> &ARecord)
{
    return std::unique_ptr<T>(static_cast<T *>(ARecord.release()));
}

void WriteXlsBytesRecord(TXlsWriter &AWriter, std::uint16_t AID, const QByteArray &AData)
{
    AWriter.WriteHeader(AID, std::uint16_t(AData.size()));
    AWriter.WriteBuffer(AData.constData(), AData.size());
}

void WriteXlsWordRecord(TXlsWriter &AWriter, std::uint16_t AID, std::uint16_t AValue)
{
    AWriter.WriteHeader(AID, 2);
    AWriter.WriteWord(AValue);
}

} // namespace

TWorkSheet::TWorkSheet(TWorkbook &AWorkbook)
    : FWorkBook(AWorkbook), FColInfoList(AWorkbook.ZeroWidth()),
      FDefaultRow(TDefaultRowHeightRecord::CreateNew(0, XlsDefaultRowTwips))
{
}

TWorkSheet::~TWorkSheet() = default;

// Records up to the sheet's EOF. Substreams inside the sheet (embedded
// charts) are skipped whole, so records after them stay with the sheet.
void TWorkSheet::ReadRecords(TXlsReader &AReader)
{
    int nested = 0;
    for (;;) {
        auto record = AReader.ReadRecord(TXlsReader::DamagedFileMessage);
        const std::uint16_t id = record->ID();
        if (nested > 0) {
            nested += id == XlsRecordID::BOF ? 1 : id == XlsRecordID::Eof ? -1 : 0;
            continue;
        }
        if (id == XlsRecordID::Eof)
            return;
        if (id == XlsRecordID::BOF)
            nested = 1;
        else
            ReadRecord(std::move(record));
    }
}

void TWorkSheet::ReadRecord(std::unique_ptr<TXlsRecord> ARecord)
{
    if (auto *label = dynamic_cast<TLabelSSTRecord *>(ARecord.get()))
        label->AttactShareStrList(&FWorkBook.Globals().ShareStrList());
    if (dynamic_cast<TCellRecord *>(ARecord.get()) || dynamic_cast<TRowRecord *>(ARecord.get())
        || dynamic_cast<TMultipleValueRecord *>(ARecord.get())) {
        FCells.Add(std::move(ARecord));
        return;
    }
    switch (ARecord->ID()) {
    case XlsRecordID::MergedCells: {
        const auto &merged = static_cast<const TMergedCellsRecord &>(*ARecord);
        for (int i = 0; i < merged.Count(); ++i) {
            const TXlsCellRange range = merged.Range(i);
            FMergeRangeList.Add(range.FirstRow, range.LastRow, range.FirstCol, range.LastCol);
        }
        break;
    }
    case XlsRecordID::ColInfo: FColInfoList.Add(static_cast<const TColInfoRecord &>(*ARecord)); break;
    case XlsRecordID::DefaultRowHeight: FDefaultRow = XlsTake<TDefaultRowHeightRecord>(ARecord); break;
    case XlsRecordID::DefColWidth: FDefaultCol = XlsTake<TDefaultColWidthRecord>(ARecord); break;
    case XlsRecordID::StandardWidth: FStandardWidth = XlsTake<TStandardWidthRecord>(ARecord); break;
    case XlsRecordID::Dimensions: FDimensionsRecord = XlsTake<TDimensionsRecord>(ARecord); break;
    case XlsRecordID::Pane: FPane = XlsTake<TPaneRecord>(ARecord); break;
    case XlsRecordID::Window2: FWindows2 = XlsTake<TWindow2Record>(ARecord); break;
    case XlsRecordID::Protect: FProtect = XlsTake<TProtectRecord>(ARecord); break;
    case XlsRecordID::ShrFmla: FShrFmlaList.push_back(XlsTake<TShrFmlaRecord>(ARecord)); break;
    default: break;
    }
}

TWindow2Record &TWorkSheet::EnsureWidnows2()
{
    if (!FWindows2)
        FWindows2 = TWindow2Record::CreateNew(XlsNewWindow2Options, 0, 0, XlsGridLineColor);
    return *FWindows2;
}

void TWorkSheet::CreatePane(int ALockCol, int ALockRow, int AFirstCol, int AFirstRow, int AActivePane)
{
    if (!FPane)
        FPane = TPaneRecord::CreateNew(0, 0, 0, 0);
    FPane->WriteWord(0, std::uint16_t(ALockCol));
    FPane->WriteWord(2, std::uint16_t(ALockRow));
    FPane->WriteWord(4, std::uint16_t(AFirstRow));
    FPane->WriteWord(6, std::uint16_t(AFirstCol));
    FPane->WriteWord(8, std::uint16_t(AActivePane));
}

void TWorkSheet::CreateSelection(int AActiveCellRow, int AActiveCellCol, int AFirstRow, int ALastRow,
                                 int AFirstCol, int ALastCol)
{
    FActiveRow = AActiveCellRow;
    FActiveCol = AActiveCellCol;
    FSelection = TCellRange{std::uint16_t(AFirstRow), std::uint16_t(ALastRow), std::uint16_t(AFirstCol),
                            std::uint16_t(ALastCol)};
}

QString TWorkSheet::GetShrFormula(int ACol, int ARow) const
{
    for (const auto &shared : FShrFmlaList)
        if (ARow >= shared->FirstRow() && ARow <= shared->LastRow() && ACol >= shared->FirstCol()
            && ACol <= shared->LastCol())
            return shared->GetFormulaStr(FWorkBook.NameResolver(), ACol, ARow);
    return {};
}

QString TWorkSheet::FormulaText(const TFormulaRecord &AFormula) const
{
    std::uint16_t col = 0, row = 0;
    if (AFormula.IsExprToken(col, row))
        return GetShrFormula(AFormula.Col(), AFormula.Row());
    return FWorkBook.DecodeFormula(AFormula);
}

void TWorkSheet::WriteRecords(TXlsWriter &AWriter)
{
    TBOFRecord::CreateNew(TBOFRecord::TypeWorksheet)->Save(AWriter);
    const TXlsIndexInfo info = Rows().CalcIndexInfo();
    FIndexRecord = TIndexRecord::CreateNew(std::uint32_t(info.FirstUsedRow), std::uint32_t(info.LastUsedRow),
                                           info.RowBlockCount);
    FIndexRecord->Save(AWriter);
    WriteSheetSettings(AWriter);
    FIndexRecord->FixedDefColWidthRecordPosition(AWriter, std::uint32_t(AWriter.Position()));
    (FDefaultCol ? *FDefaultCol : *TDefaultColWidthRecord::CreateNew(XlsDefaultColChars)).Save(AWriter);
    FColInfoList.WriteTo(AWriter);
    FDimensionsRecord = TDimensionsRecord::CreateNew(std::uint32_t(info.FirstUsedRow), std::uint32_t(info.LastUsedRow),
                                                     std::uint16_t(info.FirstUsedCol), std::uint16_t(info.LastUsedCol));
    FDimensionsRecord->Save(AWriter);
    WriteRowBlocks(AWriter);
    WriteWindow(AWriter);
    WriteMergedCells(AWriter);
    WriteSelection(AWriter);
    WriteXlsBytesRecord(AWriter, 0x00EF, QByteArray::fromHex("060037000000"));
    TEOFRecord::CreateNew()->Save(AWriter);
}

// Calculation, print and outline settings, always the same.
void TWorkSheet::WriteSheetSettings(TXlsWriter &AWriter)
{
    WriteXlsWordRecord(AWriter, 0x000D, 1);   // CALCMODE
    WriteXlsWordRecord(AWriter, 0x000C, 100); // CALCCOUNT
    WriteXlsWordRecord(AWriter, 0x000F, 1);   // REFMODE
    WriteXlsWordRecord(AWriter, 0x0011, 0);   // ITERATION
    const double delta = 0.001;
    quint64 bits;
    std::memcpy(&bits, &delta, sizeof bits);
    QByteArray deltaBytes(8, '\0');
    qToLittleEndian(bits, deltaBytes.data());
    WriteXlsBytesRecord(AWriter, 0x0010, deltaBytes); // DELTA
    WriteXlsWordRecord(AWriter, 0x005F, 1); // SAVERECALC
    WriteXlsWordRecord(AWriter, 0x002A, 0); // PRINTHEADERS
    WriteXlsWordRecord(AWriter, 0x002B, 0); // PRINTGRIDLINES
    WriteXlsWordRecord(AWriter, 0x0082, 1); // GRIDSET
    WriteXlsBytesRecord(AWriter, 0x0080, QByteArray(8, '\0')); // GUTS
    FDefaultRow->Save(AWriter);
    WriteXlsWordRecord(AWriter, 0x0081, 0x04C1); // WSBOOL
}

void TWorkSheet::WriteRowBlocks(TXlsWriter &AWriter)
{
    const auto &cellRows = FCells.CellRows();
    if (!cellRows.empty() && cellRows.rbegin()->first >= Rows().RowSpan())
        throw EWriteError(QStringLiteral("ROW记录数与单元格数不相同"));
    std::vector<int> block;
    int spanStart = 0;
    int blockIndex = 0;
    for (const auto &[row, record] : Rows().Rows()) {
        block.push_back(row);
        if (int(block.size()) == XlsRowsPerBlock) {
            WriteRowBlock(AWriter, block, spanStart, blockIndex++);
            spanStart = row + 1;
            block.clear();
        }
    }
    if (!block.empty())
        WriteRowBlock(AWriter, block, spanStart, blockIndex);
}

// The ROW records of one block, the cells of every row of its span, and a
// DBCELL that points back at them.
void TWorkSheet::WriteRowBlock(TXlsWriter &AWriter, const std::vector<int> &ARows, int ASpanStart, int ABlock)
{
    const std::int64_t blockStart = AWriter.Position();
    std::int64_t firstRowEnd = 0;
    for (const int row : ARows) {
        Rows().Items(row)->Save(AWriter);
        if (firstRowEnd == 0)
            firstRowEnd = AWriter.Position();
    }
    std::vector<std::int64_t> notes;
    const auto &cellRows = FCells.CellRows();
    auto cells = cellRows.lower_bound(ASpanStart);
    for (const int row : ARows) {
        for (; cells != cellRows.end() && cells->first < row; ++cells)
            cells->second.WriteTo(AWriter);
        notes.push_back(AWriter.Position() - firstRowEnd);
        if (cells != cellRows.end() && cells->first == row)
            (cells++)->second.WriteTo(AWriter);
    }
    auto dbCell = TDBCellRecord::CreateNew(int(notes.size()));
    const std::int64_t dbCellPos = AWriter.Position();
    dbCell->WriteCardinal(0, std::uint32_t(dbCellPos - blockStart));
    for (std::size_t i = 0; i < notes.size(); ++i)
        dbCell->WriteWord(4 + 2 * int(i), std::uint16_t(i == 0 ? notes[0] : notes[i] - notes[i - 1]));
    FIndexRecord->FixedDBCellPosition(AWriter, ABlock, std::uint32_t(dbCellPos));
    dbCell->Save(AWriter);
}

void TWorkSheet::WriteWindow(TXlsWriter &AWriter)
{
    TWindow2Record &window = EnsureWidnows2();
    if (FPane)
        window.SetPanesAreFrozen(true);
    window.Save(AWriter);
    if (FPane)
        FPane->Save(AWriter);
}

void TWorkSheet::WriteMergedCells(TXlsWriter &AWriter) const
{
    for (int first = 0; first < FMergeRangeList.Count(); first += XlsMergedRangesPerRecord) {
        const int count = std::min(XlsMergedRangesPerRecord, FMergeRangeList.Count() - first);
        auto record = TMergedCellsRecord::CreateNew(std::uint16_t(count));
        for (int i = 0; i < count; ++i) {
            const TCellRange &range = FMergeRangeList.Items(first + i);
            record->SetRange(i, range.FirstRow, range.LastRow, range.FirstCol, range.LastCol);
        }
        record->Save(AWriter);
    }
}

void TWorkSheet::WriteSelection(TXlsWriter &AWriter) const
{
    const TCellRange range = FSelection.value_or(TCellRange{std::uint16_t(FActiveRow), std::uint16_t(FActiveRow),
                                                            std::uint16_t(FActiveCol), std::uint16_t(FActiveCol)});
    TXlsRecord selection(0x001D, 15);
    selection.Writebyte(0, FPane ? FPane->ReadByte(8) : XlsNoPaneActive);
    selection.WriteWord(1, std::uint16_t(FActiveRow));
    selection.WriteWord(3, std::uint16_t(FActiveCol));
    selection.WriteWord(5, 0);
    selection.WriteWord(7, 1);
    selection.WriteWord(9, range.FirstRow);
    selection.WriteWord(11, range.LastRow);
    selection.Writebyte(13, std::uint8_t(range.FirstCol));
    selection.Writebyte(14, std::uint8_t(range.LastCol));
    selection.Save(AWriter);
}

} // namespace VnXlsClasses
