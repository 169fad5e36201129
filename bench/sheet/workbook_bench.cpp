// Speed of the workbook record layer: a sheet of 100,000 cells (60% numbers,
// 30% texts, every one distinct so that the shared string table grows to
// 30,000 entries, 10% formulas) with 200 cell formats, written as records
// and read back.

#include "GxCellRecords.h"
#include "GxGlobalRecords.h"
#include "GxReader.h"
#include "GxShareStrList.h"
#include "GxWriter.h"

#include <QtCore/QBuffer>

#include <benchmark/benchmark.h>

namespace {

// Builds a sheet's records in memory, writes them to a byte array and reads them back, timing each
// direction separately. Cells are numbered row by row, and that number alone decides a cell's
// place, format and kind, so every run writes the same content. With 50 columns the sheet has
// 2,000 rows.
constexpr int kCells = 100000;
constexpr int kColumns = 50;
constexpr int kXFs = 200;

std::unique_ptr<TGxCellRecord> MakeCell(int AIndex, TGxShareStrList &ATable)
{
    const int row = AIndex / kColumns, col = AIndex % kColumns;
    const auto xf = std::uint16_t(AIndex % kXFs);
    switch (AIndex % 10) {
    case 0:
        return std::make_unique<TGxFormulaRecord>(row, col, xf, 0, QStringLiteral("=A%1*2").arg(row + 1));
    case 1: case 2: case 3: {
        // Numbers the texts 0 to 29,999 without gaps or repeats: cell 23 gives 2 * 3 + 3 - 1 = 8,
        // and cell 99,993 gives 29,999.
        const int text = AIndex / 10 * 3 + AIndex % 10 - 1;
        return std::make_unique<TGxLabelSSTRecord>(&ATable, row, col, xf, 0, QStringLiteral("文本 %1").arg(text));
    }
    default:
        return std::make_unique<TGxNumberRecord>(row, col, xf, 0, AIndex * 0.25L);
    }
}

QByteArray WriteSheet()
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    TGxWriter writer(buffer);
    TGxShareStrList table;
    TGxXFList xfs;
    for (int i = 0; i < kXFs; ++i) {
        TGxXFData data;
        // A different font index makes each of the 200 formats distinct.
        data.FontIndex = std::uint16_t(i);
        xfs.SmartAdd(std::make_unique<TGxXFRecord>(data));
    }
    // Declared after the string table, so the text records are destroyed before the table whose
    // address they were given.
    TGxRecordList cells;
    for (int i = 0; i < kCells; ++i)
        cells.Add(MakeCell(i, table));
    xfs.SaveRecords(writer);
    table.SaveRecords(writer);
    cells.SaveRecords(writer);
    return buffer.data();
}

int ReadSheet(const QByteArray &ABytes)
{
    QBuffer buffer;
    // QBuffer accepts new data only while closed, so this comes before open().
    buffer.setData(ABytes);
    buffer.open(QIODevice::ReadOnly);
    TGxReader reader(buffer);
    TGxShareStrList table;
    int cells = 0;
    while (auto record = reader.ReadRecord()) {
        // The ID is read before the record is moved into the table. Records that are neither
        // strings nor cells, such as the formats, are read and dropped.
        if (record->ID() == TGxShareStringRecord::RecordID)
            table.AddRecord(std::move(record));
        else if (dynamic_cast<TGxCellRecord *>(record.get()))
            ++cells;
    }
    return cells;
}

void BM_Workbook_WriteCells(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(WriteSheet().size());
    // The counter is multiplied by the iterations and divided by the time: 50 ms per iteration
    // would show 2,000,000 cells/s.
    state.counters["cells/s"] = benchmark::Counter(double(kCells), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_Workbook_WriteCells)->Unit(benchmark::kMillisecond);

void BM_Workbook_ReadCells(benchmark::State &state)
{
    const QByteArray bytes = WriteSheet();
    for (auto _ : state)
        benchmark::DoNotOptimize(ReadSheet(bytes));
    state.counters["cells/s"] = benchmark::Counter(double(kCells), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_Workbook_ReadCells)->Unit(benchmark::kMillisecond);

} // namespace
