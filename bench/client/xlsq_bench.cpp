// Scrambling and unscrambling the .xlsx package of the benchmark workbook
// (goal ≤ 50 ms).

#include "../platform/XlsxBenchBook.h"
#include "OrviExcelXlsqHelper.h"
#include "OrviExcelXlsxHelper.h"

#include <benchmark/benchmark.h>

namespace {

// Saves the workbook to bytes once, untimed, then times pairs of in-place passes over that one
// buffer.
void BM_XlsqScramble(benchmark::State &AState)
{
    TOrviExcelXlsxHelper helper;
    helper.Book() = XlsxBenchBook();
    QByteArray bytes = helper.SaveToXlsxBytes();
    for (auto _ : AState) {
        ScrambleXlsq(bytes, 0x9E3779B9u);
        // The same key again undoes the first pass, so the next iteration starts from the original
        // package.
        ScrambleXlsq(bytes, 0x9E3779B9u);
        benchmark::DoNotOptimize(bytes.data());
    }
    // Doubled because each iteration runs over the package twice.
    AState.SetBytesProcessed(std::int64_t(AState.iterations()) * bytes.size() * 2);
}
BENCHMARK(BM_XlsqScramble)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
