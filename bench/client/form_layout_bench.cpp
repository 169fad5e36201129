// A style file of 10 sheets with 10,000 filled cells each, loaded into a
// run-time form layout (goal ≤ 300 ms), and that form written back through
// the style file with its configuration (goal ≤ 200 ms).

#include "GxCell.h"
#include "OrviDataGrid.h"
#include "OrviFormContent.h"
#include "OrviFormGridManager.h"
#include "OrviFormLayout.h"
#include "OrviFormLayoutConfig.h"
#include "OrviFormStyleFile.h"
#include "OrviSheetInfo.h"
#include "SheetRegistration.h"

#include "../sheet/BenchApplication.h"

#include <QtCore/QBuffer>
#include <QtWidgets/QWidget>

#include <benchmark/benchmark.h>

namespace FormLayoutBench {

// Makes a form of filled data grids, saves it as style file bytes, and times loading those bytes
// and writing the form again. LayoutStyleFile fills the grids and WriteForm serialises them with
// their configuration; BenchStyleFile keeps the result for both benchmarks. The load benchmark
// makes a new layout in each iteration, while the write benchmark loads one layout first and
// passes its manager and configuration to WriteForm repeatedly.
constexpr int kLayoutSheets = 10;
constexpr int kLayoutCellsPerSheet = 10000;
constexpr int kLayoutColumns = 50;

// The parent comes first: the form layout is made over it.
struct TBenchLayoutParent
{
    QWidget Parent;
};

// Bases are built in the order listed, so Parent exists when its address goes to the layout's
// constructor, and it outlives the layout on destruction. With the order reversed, the pointer
// would lead to a widget not yet built.
class TBenchFormLayout : public TBenchLayoutParent, public TOrviFormLayout
{
public:
    TBenchFormLayout() : TOrviFormLayout(&Parent, false) { Parent.resize(1024, 768); }
    QWidget *GetContentParent() override { return &Parent; }
};

void FillLayoutSheet(TGxCustomGrid &AGrid, int ASheet)
{
    // Filled cells start at column 1 and row 1, hence the extra column and row: 10,000 cells in 50
    // columns need 51 by 201. The last, i = 9999, lands in column 50, row 200.
    AGrid.SetColCount(kLayoutColumns + 1);
    AGrid.SetRowCount(kLayoutCellsPerSheet / kLayoutColumns + 1);
    AGrid.BeginUpdate();
    for (int i = 0; i < kLayoutCellsPerSheet; ++i) {
        TGxCell &cell = AGrid.GetCells(i % kLayoutColumns + 1, i / kLayoutColumns + 1);
        if (i % 2 == 0)
            cell.SetAsString(QStringLiteral("表%1-%2").arg(ASheet).arg(i));
        else
            cell.SetAsFloat(i * 0.25L);
    }
    AGrid.EndUpdate();
}

QByteArray WriteForm(const TOrviFormGridManager &AManager, const TOrviFormLayoutConfig &AConfig)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    TOrviFormStyleFile file;
    file.Write(AManager, AConfig);
    file.SaveToStream(buffer);
    return bytes;
}

QByteArray LayoutStyleFile()
{
    // The application has to stand before the QWidget below is made.
    BenchApplication();
    RegisterSheetClasses();
    RegisterSheetInfoKinds();
    RegisterFormContentLayouts();
    QWidget parent;
    TOrviFormGridManager manager(&parent);
    TOrviFormLayoutConfig config;
    config.Content().SetLayoutType(QStringLiteral("page"));
    for (int sheet = 0; sheet < kLayoutSheets; ++sheet) {
        TOrviDataGrid &grid = *manager.AddDataSheet();
        grid.setObjectName(QStringLiteral("sheet%1").arg(sheet + 1));
        FillLayoutSheet(grid, sheet);
        config.GetContentSheetInfoList().AddSheetExInfo(QStringLiteral("dataGrid"), grid.objectName(),
                                                        grid.objectName());
    }
    return WriteForm(manager, config);
}

const QByteArray &BenchStyleFile()
{
    // Built on the first call only; both benchmarks call it ahead of their loops, so this cost
    // stays out of the timings.
    static const QByteArray bytes = LayoutStyleFile();
    return bytes;
}

void LoadInto(TOrviFormLayout &ALayout, const QByteArray &ABytes)
{
    QBuffer buffer;
    buffer.setData(ABytes);
    buffer.open(QIODevice::ReadOnly);
    benchmark::DoNotOptimize(ALayout.LoadFromStream(buffer));
}

void BM_FormLayoutLoad(benchmark::State &AState)
{
    const QByteArray &bytes = BenchStyleFile();
    for (auto _ : AState) {
        // Made and destroyed inside the loop, so both count in the measured time along with the
        // load.
        TBenchFormLayout layout;
        LoadInto(layout, bytes);
        benchmark::DoNotOptimize(layout.GridManager().Count());
    }
    AState.counters["bytes"] = double(bytes.size());
}
BENCHMARK(BM_FormLayoutLoad)->Unit(benchmark::kMillisecond);

void BM_FormLayoutWrite(benchmark::State &AState)
{
    TBenchFormLayout layout;
    LoadInto(layout, BenchStyleFile());
    qsizetype size = 0;
    for (auto _ : AState)
        size = WriteForm(layout.GridManager(), layout.FormLayoutConfig()).size();
    AState.counters["bytes"] = double(size);
}
BENCHMARK(BM_FormLayoutWrite)->Unit(benchmark::kMillisecond);

} // namespace FormLayoutBench
