// Loading a large detail table into a control-based form's set, and the save
// of a thousand changed records among them with its commit JSON.

#include "OrviBizObject.h"
#include "OrviBizObjectSetLoader.h"
#include "OrviDataRow.h"
#include "OrviDataTable.h"
#include "OrviFieldMap.h"
#include "OrviFormBizTableManager.h"
#include "OrviFormObjectSet.h"
#include "OrviRangeForm.h"
#include "OrviTemplate.h"

#include <benchmark/benchmark.h>

namespace FormObjectSetBench {

constexpr int RowCount = 20000;
// Entry i is the type of field f(i+1) in the template and of column i in the data. Both builders
// read this one list, which keeps them in step; their loops run to 10, so it needs at least ten
// entries.
constexpr TOrviFieldType FieldTypes[] = {lftString, lftInteger, lftFloat, lftDate, lftString,
                                         lftBigInt, lftDouble,  lftBoolean, lftString, lftTimestamp};

// A master table with one field and a detail table "明细" of ten fields.
std::unique_ptr<TOrviTemplate> DetailTemplate()
{
    auto templ = std::make_unique<TOrviTemplate>();
    templ->SetName(QStringLiteral("订单"));
    TOrviTableMap *detail = templ->AddNewTableMap(QStringLiteral("明细"));
    detail->FillDirection = lfdVect;
    for (TOrviTableMap *table : {templ->GetMasterTableMap(), detail}) {
        // The master's single field takes the first entry of the type list, a string. The detail
        // table takes all ten.
        const int count = table == detail ? 10 : 1;
        for (int i = 0; i < count; ++i) {
            auto field = table->CreateDataField();
            field->SetName(QStringLiteral("f%1").arg(i + 1));
            field->BareSetCaption(QStringLiteral("字段%1").arg(i + 1));
            field->SetFieldType(FieldTypes[i]);
            field->Col = i;
            field->Row = 5;
            // The move gives the field to the table, so everything is set on it before this line
            // and nothing may use it after.
            table->Add(std::move(field));
        }
    }
    return templ;
}

// The detail table's data as the server sends it, ids and orders included.
std::unique_ptr<TOrviDataTable> DetailRows()
{
    auto table = std::make_unique<TOrviDataTable>();
    table->SetTableCaption(QStringLiteral("明细"));
    // The order of these calls fixes the column numbers used by the setters below: 0 to 9 are the
    // template's fields, 10 is orviId and 11 is recOrder. A column added in between would shift
    // the later ones.
    for (int i = 0; i < 10; ++i)
        table->AddColumn(QStringLiteral("f%1").arg(i + 1), FieldTypes[i]);
    table->AddColumn(QStringLiteral("orviId"), lftString);
    table->AddColumn(QStringLiteral("recOrder"), lftDouble);
    for (int r = 0; r < RowCount; ++r) {
        TOrviDataRow &row = *table->AddDataRow();
        row.SetAsString(0, QStringLiteral("商品%1").arg(r));
        row.SetAsInt64(1, r);
        row.SetAsFloat(2, r * 0.5);
        // The values repeat after 365 rows: row 0 and row 365 both get 45413, and the highest is
        // 45777.
        row.SetAsFloat(3, 45413 + r % 365);
        row.SetAsString(4, QStringLiteral("备注"));
        // The LL suffix makes the sum 64 bits wide, to suit the lftBigInt column.
        row.SetAsInt64(5, 1000000LL + r);
        row.SetAsFloat(6, r * 1.25);
        row.SetAsBoolean(7, r % 2 == 0);
        row.SetAsString(8, QStringLiteral("规格%1").arg(r % 17));
        row.SetAsString(9, QStringLiteral("2024-05-01 10:00:00"));
        // Each row has its own id, from 900000 to 919999, while the order in the next column
        // starts at 1 for row 0.
        row.SetAsString(10, QString::number(900000 + r));
        row.SetAsFloat(11, r + 1);
    }
    return table;
}

void BM_FormObjectSetInit(benchmark::State &AState)
{
    const std::unique_ptr<TOrviTemplate> templ = DetailTemplate();
    const std::unique_ptr<TOrviDataTable> rows = DetailRows();
    for (auto _ : AState) {
        AState.PauseTiming();
        // A new manager for each iteration means that ExecuteInit fills a set that holds no rows
        // from the iteration before. Building it is kept off the clock.
        auto manager = std::make_unique<OrviFormBizTableManager::TOrviFormBizTableManager>();
        manager->Build(*templ, true);
        AState.ResumeTiming();
        // Set 1 is the detail table, which the template adds after its master table. Only this
        // load and the count below are timed.
        TOrviBizObjectSetLoader::ExecuteInit(*manager->GetFormObjectSet(1), *rows, false);
        benchmark::DoNotOptimize(manager->GetFormObjectSet(1)->GetObjectCount());
        AState.PauseTiming();
        // The explicit reset frees the 20,000 loaded records while timing is paused. Left to the
        // end of the scope, the release would run after ResumeTiming and be counted.
        manager.reset();
        AState.ResumeTiming();
    }
}
BENCHMARK(BM_FormObjectSetInit)->Unit(benchmark::kMillisecond);

void BM_FormSaveChanged(benchmark::State &AState)
{
    const std::unique_ptr<TOrviTemplate> templ = DetailTemplate();
    const std::unique_ptr<TOrviDataTable> rows = DetailRows();
    OrviFormBizTableManager::TOrviUserFormBizTableManager manager;
    manager.Build(*templ, true);
    TOrviFormObjectSet &detail = *manager.GetFormObjectSet(1);
    TOrviBizObjectSetLoader::ExecuteInit(detail, *rows, false);
    // The step is 20000 / 1000 = 20, so records 0, 20, 40 up to 19980 are changed. Field 2 was
    // loaded with the row number, and 7 is not a multiple of 20, so the new value differs from the
    // loaded one in each of the thousand.
    for (int i = 0; i < RowCount; i += RowCount / 1000)
        detail.GetBizObject(i)->SetValue(QStringLiteral("字段2"), TextValue(QStringLiteral("7")));
    for (auto _ : AState) {
        // The edits are made once, before the loop. Each iteration collects them into an empty
        // list, so the figure stands for a thousand records only as long as a save leaves them
        // marked as changed.
        TOrviFormDataTableList delta;
        manager.SaveChangedData(delta);
        // Turning the delta into its JSON text is part of the measured save, and the size only
        // keeps that work from being dropped.
        benchmark::DoNotOptimize(delta.ToCummitJSON()->AsJson().size());
    }
}
BENCHMARK(BM_FormSaveChanged)->Unit(benchmark::kMillisecond);

} // namespace FormObjectSetBench
