// Escaping and line reading run over every JSON text and network line the
// library handles: they must stay linear and copy unchanged runs in blocks.

#include "spStringBuilder.h"
#include "spUTF8StringBuffer.h"
#include "spUTF8StringBuilder.h"

#include <benchmark/benchmark.h>

namespace {

// Index 0 and each multiple of 17 give a quote, tested first, so 85 is a quote although 5 divides
// it too. Other multiples of 5 give a Chinese character, three bytes in UTF-8, and the rest a
// letter: 6 gives 'g'.
QString MixedText(int ALength)
{
    QString text;
    for (int i = 0; i < ALength; ++i)
        text += i % 17 == 0 ? QChar(u'"') : i % 5 == 0 ? QChar(u'\u4e2d') : QChar(u'a' + i % 26);
    return text;
}

void JsonEscaping(benchmark::State &AState)
{
    const QString text = MixedText(int(AState.range(0)));
    for (auto _ : AState)
        benchmark::DoNotOptimize(TspStringBuilder::StrToJsonStr(text));
    AState.SetComplexityN(AState.range(0));
}
BENCHMARK(JsonEscaping)->Range(1 << 10, 1 << 18)->Complexity(benchmark::oN);

void UTF8Encoding(benchmark::State &AState)
{
    const QString text = MixedText(int(AState.range(0)));
    for (auto _ : AState)
        benchmark::DoNotOptimize(TspUTF8StringBuilder::Encode(text));
    AState.SetComplexityN(AState.range(0));
}
BENCHMARK(UTF8Encoding)->Range(1 << 10, 1 << 18)->Complexity(benchmark::oN);

void LineReading(benchmark::State &AState)
{
    // MixedText yields no line feed, so the one appended here is the only line end in the 81
    // characters.
    const QString line = MixedText(80) + u'\n';
    for (auto _ : AState) {
        // The loop below drains the buffer, so each iteration fills a new one and the filling is
        // timed along with the reading.
        auto buffer = spNew<TspUTF8StringBuffer>();
        for (int i = 0; i < AState.range(0); ++i)
            buffer->WriteString(line);
        while (buffer->Size() > 0)
            benchmark::DoNotOptimize(buffer->ReadLine('\n'));
    }
    AState.SetComplexityN(AState.range(0));
}
BENCHMARK(LineReading)->Range(1 << 6, 1 << 12)->Complexity(benchmark::oN);

} // namespace

BENCHMARK_MAIN();
