// Reading and writing template documents from parsed trees (written as the
// designer keeps them, with control and server configuration), and the
// field look-up by caption that expressions and fillers make all the time.

#include "OrviFieldMap.h"
#include "OrviTemplate.h"

#include <benchmark/benchmark.h>

namespace {

void AddFields(TOrviTableMap &ATable, int ACount)
{
    for (int i = 0; i < ACount; ++i) {
        auto field = ATable.CreateDataField();
        field->SetName(ATable.GetUnqiueName(true));
        field->BareSetCaption(QStringLiteral("字段%1").arg(i));
        field->Col = i;
        field->Row = 1;
        ATable.Add(std::move(field));
    }
}

// A template of ATables tables (the master first) of AFields fields each,
// written with control and server configuration, parsed again from its text.
plat::JsonPtr TemplateDocument(int ATables, int AFields)
{
    TOrviTemplate templ;
    templ.SetName(QStringLiteral("订单"));
    AddFields(*templ.GetMasterTableMap(), AFields);
    for (int t = 1; t < ATables; ++t) {
        TOrviTableMap *table = templ.AddNewTableMap(QStringLiteral("明细%1").arg(t));
        table->FillDirection = lfdVect;
        table->GridRange = {0, 5, AFields - 1, 10};
        AddFields(*table, AFields);
    }
    const plat::JsonPtr document = templ.SaveToJson();
    templ.TableMaps().SaveToTemplate(document, true, true);
    return plat::TJsonNode::Parse(document->AsJson());
}

void BM_TemplateRead(benchmark::State &AState)
{
    const plat::JsonPtr document = TemplateDocument(20, 100);
    for (auto _ : AState) {
        TOrviTemplate templ;
        templ.ReadFromJson(document);
        benchmark::DoNotOptimize(templ.TableMaps().Count());
    }
}
BENCHMARK(BM_TemplateRead)->Unit(benchmark::kMillisecond);

void BM_TemplateWrite(benchmark::State &AState)
{
    TOrviTemplate templ;
    templ.ReadFromJson(TemplateDocument(20, 100));
    for (auto _ : AState) {
        plat::JsonPtr document = templ.TOrviBaseTemplate::SaveToJson();
        templ.TableMaps().SaveToTemplate(document, true, true);
        benchmark::DoNotOptimize(document.get());
        // Freeing the written tree is not part of writing it.
        AState.PauseTiming();
        document = nullptr;
        AState.ResumeTiming();
    }
}
BENCHMARK(BM_TemplateWrite)->Unit(benchmark::kMillisecond);

void BM_WideTableRead(benchmark::State &AState)
{
    const plat::JsonPtr document = TemplateDocument(1, 2000);
    for (auto _ : AState) {
        TOrviTemplate templ;
        templ.ReadFromJson(document);
        benchmark::DoNotOptimize(templ.GetMasterTableMap()->Count());
    }
}
BENCHMARK(BM_WideTableRead)->Unit(benchmark::kMillisecond);

void BM_FieldMapByCaption(benchmark::State &AState)
{
    TOrviTableMap table;
    AddFields(table, 500);
    const QString caption = QStringLiteral("字段%1").arg(377);
    for (auto _ : AState)
        benchmark::DoNotOptimize(table.FindFieldMapByCaption(caption));
}
BENCHMARK(BM_FieldMapByCaption);

} // namespace
