// Loading a large data table from a parsed document (the rows must stay the
// document's own arrays: nothing is copied) and reading row properties by
// caption, the path every expression takes.

#include "OrviDataRow.h"
#include "OrviDataTable.h"

#include <benchmark/benchmark.h>

#include <QtCore/QStringList>

namespace {

// The timed load covers 20,000 rows of 10 cells, 200,000 cells for each iteration. The item count
// set after the loop counts rows, not cells.
constexpr int TableRows = 20000;
constexpr int TableColumns = 10;

plat::JsonPtr TableDocument(int ARows)
{
    QStringList meta;
    // The field type runs 0, 1, 2, 0 and so on, so columns 0, 3, 6 and 9 have type 0. The rows
    // below use the same c % 3 test to choose quoted text, and the two must change together.
    for (int c = 0; c < TableColumns; ++c)
        meta << QString(R"({"fieldName":"f%1","fieldCaption":"字段%1","fieldType":%2})").arg(c).arg(c % 3);
    QStringList rows;
    for (int r = 0; r < ARows; ++r) {
        QStringList values;
        // Row 50 gets "值50-3" in column 3 and the bare number 504 in column 4.
        for (int c = 0; c < TableColumns; ++c)
            values << (c % 3 == 0 ? QString(R"("值%1-%2")").arg(r).arg(c) : QString::number(r * 10 + c));
        rows << "[" + values.join(',') + "]";
    }
    return plat::TJsonNode::Parse(R"({"tableCaption":"明细","valueList":[)" + rows.join(',') + R"(],"metaList":[)" +
                                  meta.join(',') + "]}");
}

void BM_InitDataTable(benchmark::State &AState)
{
    // Building and parsing the text happen before the loop. The table is destroyed at the end of
    // each iteration with the clock running, so its release is part of the figure.
    const plat::JsonPtr document = TableDocument(TableRows);
    for (auto _ : AState) {
        TOrviDataTable table;
        table.InitDataTable(document);
        benchmark::DoNotOptimize(table.GetDataRowCount());
    }
    AState.SetItemsProcessed(AState.iterations() * TableRows);
}
BENCHMARK(BM_InitDataTable)->Unit(benchmark::kMillisecond);

void BM_RowPropByCaption(benchmark::State &AState)
{
    TOrviDataTable table;
    table.InitDataTable(TableDocument(100));
    QStringList captions;
    for (int c = 0; c < TableColumns; ++c)
        captions << QString("字段%1").arg(c);
    // The reference points at a row that the table hands out, so the table has to outlive the
    // loop. Index 50 lies within the 100 rows loaded.
    TOrviDataRow &row = *table.DataRows(50);
    TGxFormulaValue value;
    int next = 0;
    for (auto _ : AState) {
        row.GetPropValue(captions[next], value);
        // Cycling through captions 0 to 9 spreads the figure over all columns, so it does not show
        // the cost of one position alone.
        next = (next + 1) % TableColumns;
        benchmark::DoNotOptimize(value.VNumber);
    }
    AState.SetItemsProcessed(AState.iterations());
}
BENCHMARK(BM_RowPropByCaption);

} // namespace

BENCHMARK_MAIN();
