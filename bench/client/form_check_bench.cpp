// The table check before a save over 订单明细 as a vertical table of 20,000
// records × 8 fields, every cell filled and the key field 商品 distinct in
// each record: the cells' own fill rules and the key lookups (goal ≤ 250 ms).

#include "DetailFormBench.h"
#include "OrviBizField.h"
#include "OrviBizObjectSet.h"
#include "OrviUserFormBizObjectSetDataChecker.h"

#include <benchmark/benchmark.h>

namespace FormCheckBench {

constexpr int kFields = 8;
constexpr int kRecords = 20000;

// Written while the set loads, so that filling the last record appends none.
void FillRecords(TOrviVertExBizTable &ADetail)
{
    const TOrviBizObjectSetLoadScope loading(ADetail);
    const int count = ADetail.GetObjectCount();
    for (int i = 0; i < count; ++i) {
        TOrviDetailBizObject &record = *ADetail.GetDetailBizObject(i);
        for (int f = 0; f < ADetail.FieldList().Count(); ++f) {
            TOrviBizField *field = ADetail.FieldList().Items(f);
            TGxCell *cell = nullptr;
            if (record.SeekGridSrcCell(field, cell) && cell)
                cell->SetText(f == 0 ? QStringLiteral("商品%1").arg(i) : QString::number(i % 97 + f));
        }
    }
}

void BM_TableCheck20k(benchmark::State &AState)
{
    DetailFormBench::TDetailForm form(kFields);
    form.Template->TableMaps().Items(1)->Items(0)->IsPrimaryKey = true;
    TOrviVertExBizTable &detail = form.Detail();
    detail.InsertObjects(detail.GetObjectCount() - 1, false, kRecords - detail.GetObjectCount());
    FillRecords(detail);
    bool passed = false;
    for (auto _ : AState) {
        passed = TOrviUserFormBizObjectSetDataChecker::CheckSet(detail);
        benchmark::DoNotOptimize(passed);
    }
    if (!passed)
        AState.SkipWithError("the check failed");
    AState.counters["records"] = detail.GetObjectCount();
}
BENCHMARK(BM_TableCheck20k)->Unit(benchmark::kMillisecond);

} // namespace FormCheckBench
