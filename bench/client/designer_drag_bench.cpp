// Drag and drop on a designer sheet of 300 rows × 120 columns holding 50
// tables: one target calculation with its acceptance, as on every mouse
// move (goal ≤ 2 ms), for a whole table and for a detail column; a whole
// vertical table of 50 columns × 200 rows moved (≤ 100 ms) and its undo
// (≤ 100 ms); and one page of 60 × 40 cells painted without and with the
// table marks (the marks add ≤ 5 ms), with the heap allocations made while
// the marks paint, per painted cell (goal 0).

#include "../sheet/BenchApplication.h"
#include "GxCanvas.h"
#include "GxCommandManager.h"
#include "GxCustomDataGrid.h"
#include "OrviFieldMap.h"
#include "OrviSheetInfo.h"
#include "OrviTableMap.h"
#include "OrviTableMarkPainter.h"
#include "OrviUserTemplate.h"
#include "OrviUserTemplateCommandHelper.h"
#include "OrviUserTemplateDragControllor.h"
#include "SheetRegistration.h"

#include <QtGui/QImage>
#include <QtWidgets/QWidget>

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>

namespace {

std::atomic<bool> gDragBenchCounting{false};
std::atomic<long> gDragBenchAllocations{0};

void CountAllocation()
{
    if (gDragBenchCounting.load(std::memory_order_relaxed))
        gDragBenchAllocations.fetch_add(1, std::memory_order_relaxed);
}

} // namespace

// Every heap block of the program (Qt's and operator new's too) passes
// here while a count is on.
extern "C" {
void *__libc_malloc(std::size_t);
void *__libc_calloc(std::size_t, std::size_t);
void *__libc_realloc(void *, std::size_t);

void *malloc(std::size_t ASize) noexcept
{
    CountAllocation();
    return __libc_malloc(ASize);
}

void *calloc(std::size_t ACount, std::size_t ASize) noexcept
{
    CountAllocation();
    return __libc_calloc(ACount, ASize);
}

void *realloc(void *ABlock, std::size_t ASize) noexcept
{
    CountAllocation();
    return __libc_realloc(ABlock, ASize);
}
}

namespace {

constexpr int BenchRows = 300;
constexpr int BenchCols = 120;
constexpr int SmallTableCols = 8;
constexpr int SmallTableRows = 5;
constexpr int PageCols = 60;
constexpr int PageRows = 40;
// The large table: 50 columns × 200 rows from (61, 81).
constexpr QRect LargeTable(QPoint(61, 81), QPoint(110, 280));

TOrviTableMap &AddVerticalTable(TOrviUserTemplate &ATemplate, const QString &ACaption, const QRect &ARange)
{
    TOrviTableMap &table = *ATemplate.AddNewTableMap(ACaption);
    table.FillDirection = lfdVect;
    table.GridName = QStringLiteral("sheet1");
    table.GridRange = {ARange.left(), ARange.top(), ARange.right(), ARange.bottom()};
    for (int col = ARange.left(); col <= ARange.right(); ++col) {
        std::unique_ptr<TOrviFieldMap> field = table.CreateDataField();
        field->SetCaption(QStringLiteral("列%1").arg(col));
        field->Col = col;
        field->Row = ARange.top();
        table.Add(std::move(field));
    }
    return table;
}

// The small table j of the 7 × 7 block on the first page.
QRect SmallTable(int AIndex)
{
    const QPoint topLeft(1 + AIndex % 7 * SmallTableCols, 1 + AIndex / 7 * SmallTableRows);
    return QRect(topLeft, QSize(SmallTableCols, SmallTableRows));
}

class TDragBed
{
public:
    TDragBed()
    {
        FGrid.setObjectName(QStringLiteral("sheet1"));
        FGrid.SetColCount(BenchCols);
        FGrid.SetRowCount(BenchRows);
        AddVerticalTable(*FTemplate, QStringLiteral("大表"), LargeTable);
        Fill(LargeTable);
        for (int j = 0; j < 49; ++j) {
            AddVerticalTable(*FTemplate, QStringLiteral("表%1").arg(j), SmallTable(j));
            Fill(SmallTable(j));
        }
        auto &info = dynamic_cast<TOrviGridExInfo &>(*FSheets.AddSheetExInfo(
            TOrviDataGridSheetInfo::GetSheetType(), QStringLiteral("sheet1"), QStringLiteral("sheet1")));
        info.SetGrid(&FGrid);
        FHistory.SetMaxCount(10);
        FGrid.SetCommandHistory(&FHistory);
        FHelper.Init(&FHistory, FTemplate.get(), nullptr);
    }
    ~TDragBed() { FGrid.SetCommandHistory(nullptr); }

    TVornDataGrid &Grid() { return FGrid; }
    TVornGridCommandHistory &History() { return FHistory; }
    const TOrviUserTemplate &Template() const { return *FTemplate; }
    void Select(const QRect &ARange)
    {
        FGrid.ChangeCurrent(ARange.topLeft(), false, true);
        FGrid.SelectRange(ARange);
    }
    // A mouse move: the target calculated, then asked for.
    bool MoveTo(QRect &ATarget)
    {
        bool accept = false;
        FController.DoSelectionCalcDragDestRange(&FGrid, ATarget);
        FController.DoSelectionDragMove(&FGrid, ATarget, accept);
        return accept;
    }
    void Drop(const QRect &ATarget)
    {
        bool handled = false;
        FController.DoSelectionDragDrop(&FGrid, ATarget, handled);
    }

private:
    static bool Registered()
    {
        BenchApplication();
        RegisterSheetClasses();
        RegisterSheetInfoKinds();
        return true;
    }
    void Fill(const QRect &ARange)
    {
        for (int row = ARange.top(); row <= ARange.bottom(); ++row)
            for (int col = ARange.left(); col <= ARange.right(); ++col)
                FGrid.GetCells(col, row).SetText(QString::number(row * col));
    }

    bool FRegistered = Registered();
    TVornDataGrid FGrid;
    TVornGridCommandHistory FHistory;
    TOrviSheetInfoList FSheets;
    std::unique_ptr<TOrviUserTemplate> FTemplate = std::make_unique<TOrviUserTemplate>();
    TOrviUserTemplateCommandHelper FHelper;
    TOrviUserTemplateDragControllor FController{FTemplate.get(), &FSheets, &FHelper};
};

// The source moves between two targets, so that each move calculates anew.
void RunMoves(benchmark::State &AState, const QRect &ASource, const QRect &ATarget1, const QRect &ATarget2)
{
    TDragBed bed;
    bed.Select(ASource);
    bool second = false;
    int accepted = 0;
    for (auto _ : AState) {
        QRect target = second ? ATarget2 : ATarget1;
        accepted += bed.MoveTo(target) ? 1 : 0;
        second = !second;
    }
    AState.counters["accepted"] = double(accepted) / double(AState.iterations());
}

void BM_DragTargetWholeTable(benchmark::State &AState)
{
    RunMoves(AState, SmallTable(0), QRect(QPoint(1, 45), SmallTable(0).size()),
             QRect(QPoint(2, 46), SmallTable(0).size()));
}
BENCHMARK(BM_DragTargetWholeTable)->Unit(benchmark::kMillisecond);

// The first column of a small table onto its third and its fifth column.
void BM_DragTargetFieldColumn(benchmark::State &AState)
{
    const QRect column(SmallTable(24).topLeft(), QSize(1, SmallTableRows));
    RunMoves(AState, column, column.translated(2, 0), column.translated(4, 0));
}
BENCHMARK(BM_DragTargetFieldColumn)->Unit(benchmark::kMillisecond);

const QRect LargeTableTarget = LargeTable.translated(-60, 0);

void MoveLargeTable(TDragBed &ABed)
{
    QRect target = LargeTableTarget;
    ABed.Select(LargeTable);
    ABed.MoveTo(target);
    ABed.Drop(target);
}

void BM_MoveLargeTable(benchmark::State &AState)
{
    TDragBed bed;
    for (auto _ : AState) {
        AState.PauseTiming();
        QRect target = LargeTableTarget;
        bed.Select(LargeTable);
        bed.MoveTo(target);
        AState.ResumeTiming();
        bed.Drop(target);
        AState.PauseTiming();
        AState.counters["moved"] = bed.Template().FindTableMapByCaption(QStringLiteral("大表"))->GridRange.Left;
        bed.History().Undo();
        AState.ResumeTiming();
    }
}
BENCHMARK(BM_MoveLargeTable)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_MoveLargeTableUndo(benchmark::State &AState)
{
    TDragBed bed;
    for (auto _ : AState) {
        AState.PauseTiming();
        MoveLargeTable(bed);
        AState.ResumeTiming();
        bed.History().Undo();
    }
    AState.counters["back"] = bed.Template().FindTableMapByCaption(QStringLiteral("大表"))->GridRange.Left;
}
BENCHMARK(BM_MoveLargeTableUndo)->Unit(benchmark::kMillisecond)->Iterations(5);

// The first page, 60 × 40 cells of 20 × 15 pixels, rendered whole.
class TPageBed : public TDragBed
{
public:
    explicit TPageBed(bool AWithMarks)
    {
        for (int col = 1; col < BenchCols; ++col)
            Grid().SetColWidths(col, 20);
        for (int row = 1; row < BenchRows; ++row)
            Grid().SetRowHeights(row, 15);
        Grid().resize(Grid().GetColWidths(0) + PageCols * 20 + 24, Grid().GetRowHeights(0) + PageRows * 15 + 24);
        if (AWithMarks)
            Grid().OnDrawCell = [this](TGxCustomGrid *ASender, TGxCanvas &ACanvas, const QRect &ARect,
                                       const QPoint &ACoord, TGqCustomDrawStage AStage, bool &ADefaultDraw) {
                gDragBenchCounting = true;
                FPainter.DoDrawCell(ASender, ACanvas, ARect, ACoord, AStage, ADefaultDraw);
                gDragBenchCounting = false;
                FCells += AStage == cdPostPaint ? 1 : 0;
            };
        Grid().show();
        QApplication::processEvents();
    }

    void Render()
    {
        QImage image(Grid().viewport()->size(), QImage::Format_ARGB32_Premultiplied);
        Grid().viewport()->render(&image);
    }
    long Cells() const { return FCells; }

private:
    // The tables are all filled ones: no grid list is needed for single-record fields.
    TOrviTableMarkPainter FPainter{&Template(), nullptr};
    long FCells = 0;
};

void RunPagePaint(benchmark::State &AState, bool AWithMarks)
{
    TPageBed bed(AWithMarks);
    bed.Render();
    const long cellsBefore = bed.Cells();
    gDragBenchAllocations = 0;
    for (auto _ : AState)
        bed.Render();
    if (AWithMarks)
        AState.counters["allocs_per_cell"] =
            double(gDragBenchAllocations.load()) / double(std::max(bed.Cells() - cellsBefore, 1L));
}

void BM_PagePaint(benchmark::State &AState) { RunPagePaint(AState, false); }
void BM_PagePaintWithMarks(benchmark::State &AState) { RunPagePaint(AState, true); }
BENCHMARK(BM_PagePaint)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PagePaintWithMarks)->Unit(benchmark::kMillisecond);

} // namespace
