#include "QRCodeEncoder.h"

#include <benchmark/benchmark.h>

namespace {

// One change of Data: eight trial masks and the final symbol.
void Encode(benchmark::State &AState, const QString &AText, TQRErrorLevel ALevel, int AModelVersion)
{
    TQRCodeEncoder encoder;
    encoder.SetErrorLevels(ALevel);
    encoder.SetModelVersion(AModelVersion);
    bool alternate = false;
    for (auto _ : AState) {
        // Two texts of the same size, so that every iteration encodes again.
        encoder.SetData(alternate ? AText : QString(AText).replace(0, 1, AText[0] == u'1' ? u'2' : u'1'));
        alternate = !alternate;
        benchmark::DoNotOptimize(encoder.GetModule(4, 4));
    }
}

void QRCodeEncode_1M(benchmark::State &AState)
{
    Encode(AState, "01234567", ecM, 0);
}

void QRCodeEncode_10Q(benchmark::State &AState)
{
    Encode(AState, QString(150, u'q'), ecQ, 10);
}

void QRCodeEncode_40L(benchmark::State &AState)
{
    Encode(AState, QString(2953, u'x'), ecL, 0);
}

} // namespace

BENCHMARK(QRCodeEncode_1M)->Unit(benchmark::kMicrosecond);
BENCHMARK(QRCodeEncode_10Q)->Unit(benchmark::kMicrosecond);
BENCHMARK(QRCodeEncode_40L)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
