// The .xlsx writer and reader on the benchmark workbook (goals: read
// ≤ 400 ms, write ≤ 500 ms), how fast a package that inflates far past
// its size is refused (goal ≤ 2 s), and a sheet of 10,000 <col> elements each
// over every column (goal ≤ 100 ms).

#include "Exception.h"
#include "XlsBook.h"
#include "XlsxBenchBook.h"
#include "XlsxReader.h"
#include "XlsxWriter.h"

#include <benchmark/benchmark.h>

#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>

namespace {

QByteArray ReadBytes(const QString &AFileName)
{
    QFile file(AFileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void BM_XlsxWrite(benchmark::State &AState)
{
    const plat::TXlsBook book = XlsxBenchBook();
    QTemporaryDir folder;
    for (auto _ : AState)
        plat::TXlsxWriter::Save(book, folder.filePath(QStringLiteral("bench.xlsx")));
}
BENCHMARK(BM_XlsxWrite)->Unit(benchmark::kMillisecond);

void BM_XlsxRead(benchmark::State &AState)
{
    QTemporaryDir folder;
    const QString name = folder.filePath(QStringLiteral("bench.xlsx"));
    plat::TXlsxWriter::Save(XlsxBenchBook(), name);
    const QByteArray bytes = ReadBytes(name);
    for (auto _ : AState)
        benchmark::DoNotOptimize(plat::TXlsxReader::Load(bytes));
}
BENCHMARK(BM_XlsxRead)->Unit(benchmark::kMillisecond);

// A package make_xlsx.py makes with AArguments after its mode.
QByteArray MadePackage(const QString &AMode, const QStringList &AArguments = {})
{
    QTemporaryDir folder;
    const QString name = folder.filePath(AMode + QStringLiteral(".xlsx"));
    const QString maker = QStringLiteral(QUILL_SOURCE_DIR "/testing/xlsx/make_xlsx.py");
    QProcess::execute(QStringLiteral("/usr/bin/python3"), QStringList{maker, AMode, name} + AArguments);
    return ReadBytes(name);
}

void BM_XlsxRefuseBomb(benchmark::State &AState)
{
    const QByteArray bytes = MadePackage(QStringLiteral("bomb"));
    for (auto _ : AState) {
        try {
            plat::TXlsxReader::Load(bytes);
        } catch (const Exception &) {
        }
    }
}
BENCHMARK(BM_XlsxRefuseBomb)->Unit(benchmark::kMillisecond);

void BM_XlsxReadManyColRuns(benchmark::State &AState)
{
    const QByteArray bytes = MadePackage(QStringLiteral("colruns"), {QStringLiteral("10000")});
    for (auto _ : AState)
        benchmark::DoNotOptimize(plat::TXlsxReader::Load(bytes));
}
BENCHMARK(BM_XlsxReadManyColRuns)->Unit(benchmark::kMillisecond);

} // namespace
