// Reading and writing a large form document through the JSON tree, beside
// RapidJSON's own document (DOM) on the same text in the same run; the tree
// is meant to keep at least half of RapidJSON's speed.

#include "JsonNode.h"

#include <benchmark/benchmark.h>

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <QtCore/QStringList>

namespace {

constexpr int DetailRows = 20000;

QString MasterObject()
{
    QStringList members;
    for (int i = 0; i < 40; ++i)
        members << QString(R"("字段%1":"主表值 %1 的文本")").arg(i) << QString(R"("num%1":%2)").arg(i).arg(i * 1.25);
    return "{" + members.join(',') + "}";
}

// One detail row as a value array: texts, integers, doubles, booleans, null.
QString DetailRow(int ARow)
{
    QStringList values;
    for (int i = 0; i < 9; ++i)
        values << QString(R"("商品名称%1-%2 规格/型号")").arg(ARow).arg(i) << QString::number(ARow * 7 + i)
               << QString::number((ARow * 37 + i * 11) % 1000000 / 100.0, 'g', 15);
    values << "true" << "null" << R"("2024-05-01 12:00:00")" << R"("备注:\"加急\"\n第二行")";
    return "[" + values.join(',') + "]";
}

// About 10 MB: a master object and the rows of one detail table.
const QByteArray &FormDocument()
{
    static const QByteArray text = [] {
        QStringList rows;
        rows.reserve(DetailRows);
        for (int r = 0; r < DetailRows; ++r)
            rows << DetailRow(r);
        QStringList fields;
        for (int i = 0; i < 31; ++i)
            fields << QString(R"("col%1")").arg(i);
        return QString(R"({"className":"销售订单","master":%1,"details":{"明细":{"fieldList":[%2],"valueList":[%3]}}})")
            .arg(MasterObject(), fields.join(','), rows.join(",\n"))
            .toUtf8();
    }();
    return text;
}

void SetBytes(benchmark::State &AState)
{
    AState.SetBytesProcessed(std::int64_t(AState.iterations()) * FormDocument().size());
}

void TreeParse(benchmark::State &AState)
{
    const QByteArray &text = FormDocument();
    for (auto _ : AState) {
        plat::JsonPtr doc = plat::TJsonNode::ParseUtf8(text);
        if (!doc)
            AState.SkipWithError("the tree refused the document");
        benchmark::DoNotOptimize(doc);
    }
    SetBytes(AState);
}

void TreeWrite(benchmark::State &AState)
{
    const plat::JsonPtr doc = plat::TJsonNode::ParseUtf8(FormDocument());
    for (auto _ : AState) {
        QByteArray text = doc->AsJsonUtf8(plat::TJsonForm::Compact);
        benchmark::DoNotOptimize(text);
    }
    SetBytes(AState);
}

void TreeParseAndWrite(benchmark::State &AState)
{
    const QByteArray &text = FormDocument();
    for (auto _ : AState) {
        QByteArray again = plat::TJsonNode::ParseUtf8(text)->AsJsonUtf8(plat::TJsonForm::Compact);
        benchmark::DoNotOptimize(again);
    }
    SetBytes(AState);
}

void RapidJsonDomParse(benchmark::State &AState)
{
    const QByteArray &text = FormDocument();
    for (auto _ : AState) {
        rapidjson::Document doc;
        doc.Parse<rapidjson::kParseFullPrecisionFlag>(text.constData(), size_t(text.size()));
        if (doc.HasParseError())
            AState.SkipWithError("RapidJSON refused the document");
        benchmark::DoNotOptimize(doc);
    }
    SetBytes(AState);
}

QByteArray WriteDom(const rapidjson::Document &ADoc)
{
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    ADoc.Accept(writer);
    return QByteArray(buffer.GetString(), qsizetype(buffer.GetSize()));
}

void RapidJsonDomWrite(benchmark::State &AState)
{
    rapidjson::Document doc;
    doc.Parse<rapidjson::kParseFullPrecisionFlag>(FormDocument().constData(), size_t(FormDocument().size()));
    for (auto _ : AState) {
        QByteArray text = WriteDom(doc);
        benchmark::DoNotOptimize(text);
    }
    SetBytes(AState);
}

void RapidJsonDomParseAndWrite(benchmark::State &AState)
{
    const QByteArray &text = FormDocument();
    for (auto _ : AState) {
        rapidjson::Document doc;
        doc.Parse<rapidjson::kParseFullPrecisionFlag>(text.constData(), size_t(text.size()));
        QByteArray again = WriteDom(doc);
        benchmark::DoNotOptimize(again);
    }
    SetBytes(AState);
}

} // namespace

BENCHMARK(TreeParse)->Unit(benchmark::kMillisecond);
BENCHMARK(RapidJsonDomParse)->Unit(benchmark::kMillisecond);
BENCHMARK(TreeWrite)->Unit(benchmark::kMillisecond);
BENCHMARK(RapidJsonDomWrite)->Unit(benchmark::kMillisecond);
BENCHMARK(TreeParseAndWrite)->Unit(benchmark::kMillisecond);
BENCHMARK(RapidJsonDomParseAndWrite)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
