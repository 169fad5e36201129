// Reading and writing the JSON tree beside RapidJSON's document (DOM) and
// QJsonDocument, timed back to back on the same text in the same iterations,
// each document's reading and writing repeated. The counters "vs_rapidjson"
// and "vs_qjson" are the peer's time over the tree's: the tree is meant to
// read and write 1.5 times as fast as RapidJSON's document and at least
// twice as fast as QJsonDocument.

#include "JsonBenchDocuments.h"
#include "JsonNode.h"

#include <benchmark/benchmark.h>

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <QtCore/QJsonDocument>

#include <ctime>
#include <string>

namespace {

// The processor seconds each of the three took, summed over the iterations:
// the machine is shared, so time spent waiting for a processor is left out.
struct TTimes
{
    double Tree = 0;
    double RapidJson = 0;
    double QJson = 0;

    static double ThreadSeconds()
    {
        timespec now{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
        return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
    }

    template <class F>
    static void Add(double &ASeconds, F AWork)
    {
        const double start = ThreadSeconds();
        AWork();
        ASeconds += ThreadSeconds() - start;
    }

    void Report(benchmark::State &AState, const QByteArray &AText) const
    {
        const double n = double(AState.iterations());
        AState.counters["tree_ms"] = Tree / n * 1e3;
        AState.counters["rapidjson_ms"] = RapidJson / n * 1e3;
        AState.counters["qjson_ms"] = QJson / n * 1e3;
        AState.counters["vs_rapidjson"] = RapidJson / Tree;
        AState.counters["vs_qjson"] = QJson / Tree;
        AState.SetBytesProcessed(std::int64_t(AState.iterations()) * AText.size());
    }
};

constexpr unsigned RapidJsonFlags = rapidjson::kParseFullPrecisionFlag;

QByteArray WriteDom(const rapidjson::Document &ADoc)
{
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    ADoc.Accept(writer);
    return QByteArray(buffer.GetString(), qsizetype(buffer.GetSize()));
}

void Parse(benchmark::State &AState, const QByteArray &AText)
{
    TTimes times;
    for (auto _ : AState) {
        TTimes::Add(times.Tree, [&] {
            const plat::JsonPtr doc = plat::TJsonNode::ParseUtf8(AText);
            if (!doc)
                AState.SkipWithError("the tree refused the document");
            benchmark::DoNotOptimize(doc);
        });
        TTimes::Add(times.RapidJson, [&] {
            rapidjson::Document doc;
            doc.Parse<RapidJsonFlags>(AText.constData(), size_t(AText.size()));
            if (doc.HasParseError())
                AState.SkipWithError("RapidJSON refused the document");
            benchmark::DoNotOptimize(doc);
        });
        TTimes::Add(times.QJson, [&] {
            const QJsonDocument doc = QJsonDocument::fromJson(AText);
            if (doc.isNull())
                AState.SkipWithError("QJsonDocument refused the document");
            benchmark::DoNotOptimize(doc);
        });
    }
    times.Report(AState, AText);
}

void Write(benchmark::State &AState, const QByteArray &AText)
{
    const plat::JsonPtr tree = plat::TJsonNode::ParseUtf8(AText);
    rapidjson::Document dom;
    dom.Parse<RapidJsonFlags>(AText.constData(), size_t(AText.size()));
    const QJsonDocument qjson = QJsonDocument::fromJson(AText);
    TTimes times;
    for (auto _ : AState) {
        TTimes::Add(times.Tree, [&] { benchmark::DoNotOptimize(tree->AsJsonUtf8(plat::TJsonForm::Compact)); });
        TTimes::Add(times.RapidJson, [&] { benchmark::DoNotOptimize(WriteDom(dom)); });
        TTimes::Add(times.QJson, [&] { benchmark::DoNotOptimize(qjson.toJson(QJsonDocument::Compact)); });
    }
    times.Report(AState, AText);
}

// A shared machine makes single readings wander: the median of the
// repetitions is the figure to read.
constexpr int Repetitions = 5;

const bool registered = [] {
    for (const jsonbench::TDocument &doc : jsonbench::Documents()) {
        benchmark::RegisterBenchmark((std::string("Parse/") + doc.Name).c_str(), Parse, doc.Text)
            ->Unit(benchmark::kMillisecond)
            ->Repetitions(Repetitions);
        benchmark::RegisterBenchmark((std::string("Write/") + doc.Name).c_str(), Write, doc.Text)
            ->Unit(benchmark::kMillisecond)
            ->Repetitions(Repetitions);
    }
    return true;
}();

} // namespace

BENCHMARK_MAIN();
