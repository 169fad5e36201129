// A grid of 10,000 text cells (100 columns by 100 rows) in 100 distinct
// styles, written as a grid XML document and read back into a fresh data
// grid (goal ≤ 300 ms each).

#include "GxCell.h"
#include "GxCustomDataGrid.h"
#include "GxGridStyle.h"
#include "OrviVornGridDocument.h"
#include "SheetRegistration.h"

#include "../sheet/BenchApplication.h"

#include <QtCore/QBuffer>

#include <benchmark/benchmark.h>

namespace {

constexpr int kSide = 100;
constexpr int kStyles = 100;

struct TBenchXmlGrid
{
    TBenchXmlGrid()
    {
        RegisterSheetClasses();
        Grid.SetColCount(kSide + 1);
        Grid.SetRowCount(kSide + 1);
        Grid.BeginUpdate();
        for (int i = 0; i < kSide * kSide; ++i) {
            TGxCell &cell = Grid.GetCells(i % kSide + 1, i / kSide + 1);
            cell.GetStyle().SetBgColor(TColor(0x010203 * (i % kStyles + 1)));
            cell.SetAsString(QStringLiteral("单元 %1").arg(i));
        }
        Grid.EndUpdate();
    }

    QByteArray Save()
    {
        QBuffer stream;
        stream.open(QIODevice::WriteOnly);
        TOrviVornGridDocument::SaveToXML(stream, nullptr, Grid);
        return stream.data();
    }

    TGxCustomDataGrid Grid;
};

TBenchXmlGrid &BenchXmlGrid()
{
    BenchApplication();
    static TBenchXmlGrid grid;
    return grid;
}

void BM_GridXmlSave(benchmark::State &AState)
{
    TBenchXmlGrid &grid = BenchXmlGrid();
    qsizetype size = 0;
    for (auto _ : AState)
        size = grid.Save().size();
    AState.counters["bytes"] = double(size);
}
BENCHMARK(BM_GridXmlSave)->Unit(benchmark::kMillisecond);

void BM_GridXmlLoad(benchmark::State &AState)
{
    QByteArray bytes = BenchXmlGrid().Save();
    for (auto _ : AState) {
        QBuffer stream(&bytes);
        stream.open(QIODevice::ReadOnly);
        TGxCustomDataGrid grid;
        TOrviVornGridDocument::LoadFromXml(nullptr, grid, stream);
        benchmark::DoNotOptimize(grid.RowCount());
    }
    AState.counters["bytes"] = double(bytes.size());
}
BENCHMARK(BM_GridXmlLoad)->Unit(benchmark::kMillisecond);

} // namespace
