/*
 * Times the record layer of .xls streams and its shared string table without a whole workbook
 * around them. One list of texts, built on first use, feeds the reading, writing and adding
 * benchmarks. For reading, a bare stream of records is put together in memory once and then parsed
 * again in each iteration, the string table being loaded from its own record on the way. The last
 * benchmark measures heap bytes instead of time.
 */
#include "XlsCellRecords.h"
#include "XlsFormatRecords.h"
#include "XlsReader.h"
#include "XlsString.h"
#include "XlsWriter.h"

#include <benchmark/benchmark.h>

#include <QtCore/QBuffer>
#include <QtCore/QStringList>

#include <malloc.h>

namespace {

constexpr int XlsBenchRows = 1000;
constexpr int XlsBenchDistinctStrings = 50000;

// About 12 characters each, all distinct.
const QStringList &XlsBenchTexts()
{
    static const QStringList texts = [] {
        QStringList list;
        // The number is padded with zeros to 7 digits, so each text has 5 + 7 = 12 characters: 42
        // gives text-0000042.
        for (int i = 0; i < XlsBenchDistinctStrings; ++i)
            list << QStringLiteral("text-%1").arg(i, 7, 10, QLatin1Char('0'));
        return list;
    }();
    return texts;
}

// Each group of ten cells: six numbers in one MULRK, three LABELSST, one NUMBER.
void WriteXlsBenchRow(TXlsWriter &AWriter, VnXlsClasses::TShareStrList &ATable, int ARow)
{
    const auto row = std::uint16_t(ARow);
    for (int group = 0; group < 10; ++group) {
        const auto first = std::uint16_t(group * 10);
        // Both column bounds are inclusive: group 9 starts at column 90, so its MULRK covers 90 to
        // 95, the LABELSST records 96 to 98 and the NUMBER 99.
        auto mulRK = TMulRKRecord::CreateNew(row, first, first + 5);
        for (int i = 0; i < 6; ++i) {
            // After the row and the first column (4 bytes), each cell takes 6 bytes: a 2-byte
            // format index and the 4-byte RK value. Cell i = 2 has them at offsets 16 and 18.
            mulRK->WriteWord(4 + 6 * i, 15);
            // The dereference needs a value that RK can hold. The largest here, 999 * 100 + 90 + 5
            // = 99,995, fits its 30-bit integer form.
            mulRK->WriteCardinal(6 + 6 * i, *EncodeRK(ARow * 100 + group * 10 + i));
        }
        mulRK->Save(AWriter);
        for (int i = 0; i < 3; ++i) {
            // The 1,000 rows reach text 999 * 30 + 29 = 29,999, so the cells use the first 30,000
            // texts and the remainder does not wrap at these sizes.
            const int text = (ARow * 30 + group * 3 + i) % XlsBenchDistinctStrings;
            const int index = ATable.AddStr(XlsBenchTexts()[text]);
            TLabelSSTRecord::CreateNew(row, first + 6 + i, 15, std::uint32_t(index))->Save(AWriter);
        }
        TNumberRecord::CreateNew(row, first + 9, 15, ARow + 0.25)->Save(AWriter);
    }
}

// The shared string table (every text) first, then the cells.
QByteArray XlsBenchStream()
{
    VnXlsClasses::TShareStrList table;
    for (const QString &text : XlsBenchTexts())
        table.AddStr(text);
    // The cells go to a buffer of their own: the table must stand before them in the stream, but
    // it may be written only after the last row has called AddStr.
    QBuffer cells;
    cells.open(QIODevice::WriteOnly);
    TXlsWriter cellWriter(cells);
    for (int row = 0; row < XlsBenchRows; ++row)
        WriteXlsBenchRow(cellWriter, table, row);
    QBuffer stream;
    stream.open(QIODevice::WriteOnly);
    TXlsWriter writer(stream);
    table.WriteSST(writer);
    writer.WriteBuffer(cells.data().constData(), cells.data().size());
    return stream.data();
}

void XlsReadRecordsAndSST(benchmark::State &state)
{
    const QByteArray bytes = XlsBenchStream();
    for (auto _ : state) {
        QBuffer buffer;
        buffer.setData(bytes);
        // QBuffer ignores setData while it is open, so the data is set first.
        buffer.open(QIODevice::ReadOnly);
        TXlsReader reader(buffer);
        VnXlsClasses::TShareStrList table;
        // Each row gives 10 groups of 5 records, so the cells alone make 50,000.
        int records = 0;
        while (!reader.IsEof()) {
            auto record = reader.ReadRecord(TXlsReader::DamagedFileMessage);
            if (auto *sst = dynamic_cast<TSSTRecord *>(record.get()))
                table.LoadFromSST(*sst);
            ++records;
        }
        benchmark::DoNotOptimize(records);
        state.counters["strings"] = table.Count();
    }
    state.counters["bytes"] = double(bytes.size());
}
BENCHMARK(XlsReadRecordsAndSST)->Unit(benchmark::kMillisecond);

void XlsWriteSST(benchmark::State &state)
{
    VnXlsClasses::TShareStrList table;
    for (const QString &text : XlsBenchTexts())
        table.AddStr(text);
    for (auto _ : state) {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        TXlsWriter writer(buffer);
        table.WriteSST(writer);
        benchmark::DoNotOptimize(buffer.data().size());
    }
}
BENCHMARK(XlsWriteSST)->Unit(benchmark::kMillisecond);

void XlsAddStrMillion(benchmark::State &state)
{
    const QStringList &texts = XlsBenchTexts();
    for (auto _ : state) {
        VnXlsClasses::TShareStrList table;
        // Each of the 50,000 texts is passed 20 times: the first pass brings new texts, the other
        // 19 repeat them.
        for (int i = 0; i < 1000000; ++i)
            benchmark::DoNotOptimize(table.AddStr(texts[i % XlsBenchDistinctStrings]));
    }
}
BENCHMARK(XlsAddStrMillion)->Unit(benchmark::kMillisecond);

// Bytes held by a new string table and the records of a one-cell workbook.
void XlsOneCellWorkbookMemory(benchmark::State &state)
{
    for (auto _ : state) {
        // The difference counts heap blocks still in use, so the table and the records must be
        // alive at the second reading.
        const std::size_t before = mallinfo2().uordblks;
        auto table = std::make_unique<VnXlsClasses::TShareStrList>();
        std::vector<std::unique_ptr<TXlsRecord>> records;
        records.push_back(TBOFRecord::CreateNew(TBOFRecord::TypeGlobals));
        records.push_back(TFontRecord::CreateNew(QStringLiteral("Arial")));
        records.push_back(TXFRecord::CreateNew(0, xha_general, xva_bottom));
        records.push_back(TPaletteRecord::CreateStandard());
        records.push_back(TBOFRecord::CreateNew(TBOFRecord::TypeWorksheet));
        records.push_back(TLabelSSTRecord::CreateNew(0, 0, 15, std::uint32_t(table->AddStr(QStringLiteral("x")))));
        records.push_back(TEOFRecord::CreateNew());
        state.counters["bytes"] = double(mallinfo2().uordblks - before);
    }
}
BENCHMARK(XlsOneCellWorkbookMemory)->Iterations(1);

} // namespace
