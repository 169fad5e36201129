// The .xlsx writer and reader on the benchmark workbook (goals: read
// ≤ 400 ms, write ≤ 500 ms), and how fast a package that inflates far past
// its size is refused (goal ≤ 2 s).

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

void BM_XlsxRefuseBomb(benchmark::State &AState)
{
    QTemporaryDir folder;
    const QString name = folder.filePath(QStringLiteral("bomb.xlsx"));
    QProcess::execute(QStringLiteral("/usr/bin/python3"),
                      {QStringLiteral(QUILL_SOURCE_DIR "/testing/xlsx/make_xlsx.py"), QStringLiteral("bomb"), name});
    const QByteArray bytes = ReadBytes(name);
    for (auto _ : AState) {
        try {
            plat::TXlsxReader::Load(bytes);
        } catch (const Exception &) {
        }
    }
}
BENCHMARK(BM_XlsxRefuseBomb)->Unit(benchmark::kMillisecond);

} // namespace
