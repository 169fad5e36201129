// The typed data model carries every message and record the client reads:
// reading JSON into it and writing it back must stay within a small factor
// of RapidJSON's own document parse of the same text.

#include "../platform/JsonBenchDocuments.h"
#include "spJsonObject.h"

#include <QtCore/QString>

#include <benchmark/benchmark.h>
#include <rapidjson/document.h>

#include <chrono>
#include <ctime>
#include <string>

namespace {

// Over 10 MB of UTF-8 (at least one byte per character): records with
// integers, floats, Booleans, nulls, nested arrays and objects, and Chinese
// text.
const QString &Corpus()
{
    static const QString text = [] {
        const QString names[] = {QStringLiteral("\u5f20\u4e09"), QStringLiteral("\u674e\u56db\u5de5\u4f5c\u5ba4"),
                                 QStringLiteral("Quill grid"), QStringLiteral("\u62a5\u8868 \\\"2026\\\"")};
        QString json = QStringLiteral("[");
        for (int i = 0; json.size() < 11 * 1000 * 1000; ++i) {
            if (i > 0)
                json += u',';
            json += QStringLiteral("{\"id\":%1,\"name\":\"%2 %1\",\"score\":%3,\"ok\":%4,"
                                   "\"tags\":[\"a\",\"\u4e2d\u6587\",null,%5],"
                                   "\"pos\":{\"x\":[1,2,3],\"y\":-%6.25,\"memo\":\"\u5907\u6ce8\\n%1\"}}")
                        .arg(i)
                        .arg(names[i % 4])
                        .arg(i * 0.37, 0, 'g', 10)
                        .arg(i % 3 == 0 ? "true" : "false")
                        .arg(i * 1000003LL)
                        .arg(i % 997);
        }
        json += u']';
        return json;
    }();
    return text;
}

std::int64_t CorpusBytes()
{
    static const std::int64_t bytes = Corpus().toUtf8().size();
    return bytes;
}

void TypedParse(benchmark::State &AState)
{
    if (!TspJsonObject::ParseJsonStr(Corpus()))
        AState.SkipWithError("the corpus does not read");
    for (auto _ : AState)
        benchmark::DoNotOptimize(TspJsonObject::ParseJsonStr(Corpus()));
    AState.SetBytesProcessed(AState.iterations() * CorpusBytes());
}
BENCHMARK(TypedParse)->Unit(benchmark::kMillisecond);

void TypedWrite(benchmark::State &AState)
{
    const TspDataRef value = TspJsonObject::ParseJsonStr(Corpus());
    if (!value)
        AState.SkipWithError("the corpus does not read");
    for (auto _ : AState)
        benchmark::DoNotOptimize(value->AsString());
    AState.SetBytesProcessed(AState.iterations() * CorpusBytes());
}
BENCHMARK(TypedWrite)->Unit(benchmark::kMillisecond);

bool RapidJsonDomParse(const QString &AText = Corpus())
{
    rapidjson::GenericDocument<rapidjson::UTF16<char16_t>> document;
    document.Parse(reinterpret_cast<const char16_t *>(AText.utf16()));
    return !document.HasParseError();
}

void RapidJsonDom(benchmark::State &AState)
{
    for (auto _ : AState)
        benchmark::DoNotOptimize(RapidJsonDomParse());
    AState.SetBytesProcessed(AState.iterations() * CorpusBytes());
}
BENCHMARK(RapidJsonDom)->Unit(benchmark::kMillisecond);

// Both parses timed in the same iterations; "ratio" is typed time over
// RapidJSON's document time.
void TypedParseAgainstRapidJson(benchmark::State &AState)
{
    using TClock = std::chrono::steady_clock;
    double typedSeconds = 0;
    double domSeconds = 0;
    for (auto _ : AState) {
        const auto start = TClock::now();
        benchmark::DoNotOptimize(TspJsonObject::ParseJsonStr(Corpus()));
        const auto middle = TClock::now();
        benchmark::DoNotOptimize(RapidJsonDomParse());
        typedSeconds += std::chrono::duration<double>(middle - start).count();
        domSeconds += std::chrono::duration<double>(TClock::now() - middle).count();
    }
    const double megabytes = double(CorpusBytes()) * double(AState.iterations()) / 1e6;
    AState.counters["typed_MBps"] = megabytes / typedSeconds;
    AState.counters["rapidjson_MBps"] = megabytes / domSeconds;
    AState.counters["ratio"] = typedSeconds / domSeconds;
}
BENCHMARK(TypedParseAgainstRapidJson)->Unit(benchmark::kMillisecond);

double ThreadSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

// ParseJsonStr beside RapidJSON's document on the same text in the same
// iterations, on the documents the JSON tree is measured on. Processor time,
// as the machine is shared; "vs_rapidjson" is RapidJSON's time over the
// typed model's (the model is meant to keep 0.3 of RapidJSON's speed).
void TypedParseDocument(benchmark::State &AState, const QByteArray &AText)
{
    const QString text = QString::fromUtf8(AText);
    double typedSeconds = 0;
    double domSeconds = 0;
    for (auto _ : AState) {
        const double start = ThreadSeconds();
        if (!TspJsonObject::ParseJsonStr(text))
            AState.SkipWithError("the document does not read");
        const double middle = ThreadSeconds();
        // Freed inside the timing, as the typed value is.
        if (!RapidJsonDomParse(text))
            AState.SkipWithError("RapidJSON refused the document");
        typedSeconds += middle - start;
        domSeconds += ThreadSeconds() - middle;
    }
    const double n = double(AState.iterations());
    AState.counters["typed_ms"] = typedSeconds / n * 1e3;
    AState.counters["rapidjson_ms"] = domSeconds / n * 1e3;
    AState.counters["vs_rapidjson"] = domSeconds / typedSeconds;
    AState.SetBytesProcessed(AState.iterations() * AText.size());
}

// Where ParseJsonStr's time goes on each document: reading the text into
// values, and freeing them again when the last reference goes.
void TypedParseAndFreeDocument(benchmark::State &AState, const QByteArray &AText)
{
    const QString text = QString::fromUtf8(AText);
    double parseSeconds = 0;
    double freeSeconds = 0;
    for (auto _ : AState) {
        const double start = ThreadSeconds();
        TspDataRef value = TspJsonObject::ParseJsonStr(text);
        const double middle = ThreadSeconds();
        value.reset();
        parseSeconds += middle - start;
        freeSeconds += ThreadSeconds() - middle;
    }
    const double n = double(AState.iterations());
    AState.counters["parse_ms"] = parseSeconds / n * 1e3;
    AState.counters["free_ms"] = freeSeconds / n * 1e3;
}

const bool documentBenchmarks = [] {
    for (const jsonbench::TDocument &doc : jsonbench::Documents()) {
        benchmark::RegisterBenchmark((std::string("TypedParse/") + doc.Name).c_str(), TypedParseDocument, doc.Text)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((std::string("TypedParseAndFree/") + doc.Name).c_str(),
                                     TypedParseAndFreeDocument, doc.Text)
            ->Unit(benchmark::kMillisecond);
    }
    return true;
}();

} // namespace

