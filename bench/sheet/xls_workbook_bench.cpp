/*
 * Times whole workbooks: loading and saving 100,000 cells, loading a stream whose cells lie
 * outside the sheet, and turning formula tokens into text. The load and save benchmarks also
 * report how far resident memory rose. For that they prepare their input first, read the current
 * resident size, reset the kernel's peak, run the loop and then read the peak; preparing input
 * after the reset would count it in the figure. The input file is written once into a temporary
 * folder and shared by later calls.
 */
#include "Screen.h"
#include "VnWorkbook.h"
#include "XlsWorkbook.h"

#include <benchmark/benchmark.h>

#include <QtCore/QBuffer>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <cstring>
#include <fstream>

namespace {

constexpr int XlsBookRows = 1000;
constexpr int XlsBookCols = 100;

// Resident set now and its peak since the last reset, in MiB.
double XlsResidentMiB(const char *AField)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    // AField must start the line and include its colon. For "VmRSS: 20480 kB" the rest is parsed
    // up to the unit, and 20480 / 1024 gives 20 MiB.
    while (std::getline(status, line))
        if (line.rfind(AField, 0) == 0)
            return std::stod(line.substr(std::strlen(AField))) / 1024.0;
    return 0;
}

void XlsResetPeakResident()
{
    // Writing 5 makes the kernel set VmHWM back to the present resident size. If the file cannot
    // be opened, the write does nothing and the older peak stays.
    std::ofstream("/proc/self/clear_refs") << "5";
}

const QString &XlsBenchFolder()
{
    static QTemporaryDir folder;
    static const QString path = folder.path() + QLatin1Char('/');
    return path;
}

// 100,000 cells: six in ten RK, three LABELSST, one NUMBER.
void FillXlsBenchBook(TVnWorkbook &ABook)
{
    TVnWorksheet &sheet = ABook.Sheets().AddSheet();
    sheet.SetSheetName(QStringLiteral("Bench"));
    for (int row = 0; row < XlsBookRows; ++row)
        for (int col = 0; col < XlsBookCols; ++col) {
            const int kind = col % 10;
            if (kind < 6) {
                // The record takes row before column, while AddRecord and AddCell take column
                // before row.
                auto rk = TRKRecord::CreateNew(std::uint16_t(row), std::uint16_t(col), 15);
                rk->SetValue(double(row * 100 + col));
                sheet.AddRecord(col, row, std::move(rk));
            } else if (kind < 9) {
                // Neighbouring rows share texts: row 0, column 36 and row 1, column 6 both give
                // number 36. The highest number is 999 * 30 + 98 = 30,068, so the remainder does
                // not wrap.
                sheet.AddCell(col, row, QStringLiteral("text-%1").arg((row * 30 + col) % 50000, 7, 10, QLatin1Char('0')), 15);
            } else {
                sheet.AddCell(col, row, row + 0.25, 15);
            }
        }
}

const QString &XlsBenchFile()
{
    static const QString path = [] {
        const QString file = XlsBenchFolder() + QStringLiteral("bench.xls");
        TVnWorkbook book;
        FillXlsBenchBook(book);
        book.SaveToExcel(file);
        return file;
    }();
    return path;
}

// Each benchmark that loads or saves calls this itself, before it touches a workbook, since a
// filter may run any one of them alone.
void XlsPinScreen()
{
    plat::PinPixelsPerInch(96);
    PinXlsZeroWidth(8);
}

void XlsLoad100kCells(benchmark::State &state)
{
    XlsPinScreen();
    // The first call builds and writes the file, so it comes before the memory reading.
    const QString &file = XlsBenchFile();
    const double before = XlsResidentMiB("VmRSS:");
    XlsResetPeakResident();
    for (auto _ : state) {
        TVnWorkbook book;
        book.LoadFromExcel(file);
        benchmark::DoNotOptimize(book.Sheets().Count());
    }
    state.counters["peak_MiB_above_start"] = XlsResidentMiB("VmHWM:") - before;
}
BENCHMARK(XlsLoad100kCells)->Unit(benchmark::kMillisecond);

void XlsSave100kCells(benchmark::State &state)
{
    XlsPinScreen();
    TVnWorkbook book;
    // The filled book is part of the starting size, so the figure shows what saving adds to it.
    FillXlsBenchBook(book);
    const QString file = XlsBenchFolder() + QStringLiteral("saved.xls");
    const double before = XlsResidentMiB("VmRSS:");
    XlsResetPeakResident();
    for (auto _ : state)
        book.SaveToExcel(file);
    state.counters["peak_MiB_above_start"] = XlsResidentMiB("VmHWM:") - before;
}
BENCHMARK(XlsSave100kCells)->Unit(benchmark::kMillisecond);

// A stream whose 65,536 cells all lie at column 0xFFFF: skipped, never stored.
void XlsLoadCellsBeyondTheSheet(benchmark::State &state)
{
    XlsPinScreen();
    TVnWorkbook source;
    TVnWorksheet &sheet = source.Sheets().AddSheet();
    for (int row = 0; row < 65536; ++row)
        sheet.AddCell(0, row, double(row), 15);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    source.SaveToStream(buffer);
    QByteArray stream = buffer.data();
    // Every NUMBER record moves to column 0xFFFF.
    for (qsizetype at = stream.indexOf(QByteArray::fromHex("03020e00")); at >= 0;
         at = stream.indexOf(QByteArray::fromHex("03020e00"), at + 18)) {
        // A NUMBER record is 18 bytes: a 4-byte header, the row at 4, the column at 6, the format
        // index at 8 and the value at 10. The search goes on at at + 18, past the value, so that
        // its bytes are not taken for a header.
        stream[at + 6] = char(0xFF);
        stream[at + 7] = char(0xFF);
    }
    // Warnings during the run go to a function that does nothing. The empty function set at the
    // end takes it away again for the benchmarks that follow.
    SetXlsWarningReporter([](const QString &) {});
    const double before = XlsResidentMiB("VmRSS:");
    XlsResetPeakResident();
    for (auto _ : state) {
        QBuffer input;
        input.setData(stream);
        input.open(QIODevice::ReadOnly);
        TVnWorkbook book;
        book.LoadFromStream(input);
    }
    state.counters["peak_MiB_above_start"] = XlsResidentMiB("VmHWM:") - before;
    SetXlsWarningReporter({});
}
BENCHMARK(XlsLoadCellsBeyondTheSheet)->Unit(benchmark::kMillisecond);

// Rows 0-4999 of column 2: the cell above plus the cell to the right, summed.
std::unique_ptr<TShrFmlaRecord> XlsBenchSharedFormula()
{
    const QByteArray tokens = QByteArray::fromHex("4c ffff 00c0 4c 0000 01c0 03 42 01 0400");
    // Ten bytes come before the tokens: first and last row, first and last column, two bytes not
    // written here, and the token length at 8. With 15 token bytes the record is 25 long.
    auto record = std::make_unique<TShrFmlaRecord>(10 + int(tokens.size()));
    record->WriteWord(2, 4999);
    record->Writebyte(4, 2);
    record->Writebyte(5, 2);
    record->WriteWord(8, std::uint16_t(tokens.size()));
    record->Write(tokens.constData(), 10, int(tokens.size()));
    return record;
}

// 5,000 formulas with their own tokens and 5,000 cells of a shared formula.
void XlsDecode10kFormulas(benchmark::State &state)
{
    VnXlsClasses::TWorkbook book;
    const QByteArray own = QByteArray::fromHex("1300 44 0000 00c0 44 0100 0100 1e 0300 05 03 42 01 0400");
    std::vector<std::unique_ptr<TFormulaRecord>> formulas;
    for (int row = 0; row < 5000; ++row)
        formulas.push_back(TFormulaRecord::CreateNew(std::uint16_t(row), 1, 15, 0, own));
    const auto shared = XlsBenchSharedFormula();
    const TGetNameEvent names = book.NameResolver();
    for (auto _ : state) {
        for (const auto &formula : formulas)
            benchmark::DoNotOptimize(formula->GetFormulaStr(names));
        // One record serves all the cells, so the cell's column and row are passed to resolve its
        // relative references: column 2, row 10 is C11, which refers to C10 and D11.
        for (int row = 0; row < 5000; ++row)
            benchmark::DoNotOptimize(shared->GetFormulaStr(names, 2, row));
    }
    // 5,000 own and 5,000 shared formulas in each iteration; keep this in step with the two loops.
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(XlsDecode10kFormulas)->Unit(benchmark::kMillisecond);

} // namespace
