// Designer steps on a template of 50 tables and 2,000 fields over a filled
// 100 × 100 grid: a column inserted inside a horizontal table (goal
// ≤ 50 ms), a column deleted with the one-column table in it (≤ 50 ms), a
// field deleted (≤ 100 ms), each undo within the same figure; 1,000 rows
// inserted below into a history of MaxCount 1,000, then undone and redone
// at once (each ≤ 1 s); and with MaxCount 10 the steps a history keeps after
// 1,000 operations (11) with the heap they retain beside the largest step's.

#include "../sheet/BenchApplication.h"
#include "GxCommandManager.h"
#include "GxCustomDataGrid.h"
#include "OrviFieldMap.h"
#include "OrviReporter.h"
#include "OrviTableMap.h"
#include "OrviUserTemplate.h"
#include "OrviUserTemplateCommandHelper.h"
#include "SheetRegistration.h"

#include <QtCore/QStringList>

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <algorithm>
#include <memory>

namespace {

constexpr int BenchGridSize = 100;
constexpr int BenchTableCount = 50;
constexpr int BenchFieldsPerTable = 40;

// Table 0 is one column wide (column 1); table j > 0 covers columns 2j and
// 2j + 1; every table fills horizontally over rows 1 to 40, a field a row.
std::unique_ptr<TOrviUserTemplate> BenchTemplate()
{
    auto templ = std::make_unique<TOrviUserTemplate>();
    for (int j = 0; j < BenchTableCount; ++j) {
        TOrviTableMap *table = templ->AddNewTableMap(QStringLiteral("表%1").arg(j));
        table->FillDirection = lfdHorz;
        table->GridName = QStringLiteral("sheet1");
        const int left = j == 0 ? 1 : 2 * j;
        table->GridRange = {left, 1, j == 0 ? 1 : left + 1, BenchFieldsPerTable};
        for (int row = 1; row <= BenchFieldsPerTable; ++row) {
            std::unique_ptr<TOrviFieldMap> field = table->CreateDataField();
            field->SetCaption(QStringLiteral("字段%1").arg(row));
            field->Col = left;
            field->Row = row;
            table->Add(std::move(field));
        }
    }
    return templ;
}

class TDesignerCmdBed
{
public:
    explicit TDesignerCmdBed(int AMaxCount)
    {
        FGrid.setObjectName(QStringLiteral("sheet1"));
        FGrid.SetColCount(BenchGridSize);
        FGrid.SetRowCount(BenchGridSize);
        for (int row = 1; row < BenchGridSize; ++row)
            for (int col = 1; col < BenchGridSize; ++col)
                FGrid.GetCells(col, row).SetText(QString::number(row * col));
        FHistory.SetMaxCount(AMaxCount);
        FGrid.SetCommandHistory(&FHistory);
        FHelper.Init(&FHistory, FTemplate.get(), nullptr);
    }
    ~TDesignerCmdBed() { FGrid.SetCommandHistory(nullptr); }

    TGxCustomDataGrid &Grid() { return FGrid; }
    TVornGridCommandHistory &History() { return FHistory; }
    TOrviUserTemplateCommandHelper &Helper() { return FHelper; }
    void Select(int ACol, int ARow)
    {
        FGrid.ChangeCurrent(QPoint(ACol, ARow), false, true);
        FGrid.SelectRange(ACol, ARow, ACol, ARow);
    }
    int StepCount() const
    {
        QStringList steps;
        FHistory.GetUndoList(steps);
        return int(steps.size());
    }

private:
    // The grid is a widget: the application comes first.
    static bool Registered()
    {
        BenchApplication();
        RegisterSheetClasses();
        return true;
    }

    bool FRegistered = Registered();
    TOrviRecordingReporter FReporter{TOrviAnswer::Yes};
    TOrviReporterScope FScope{FReporter};
    TVornDataGrid FGrid;
    TVornGridCommandHistory FHistory;
    std::unique_ptr<TOrviUserTemplate> FTemplate = BenchTemplate();
    TOrviUserTemplateCommandHelper FHelper;
};

// Times the step and its undo apart, the set-up outside the clock.
template <class TStep>
void RunStepAndUndo(benchmark::State &AState, const TStep &AStep)
{
    TDesignerCmdBed bed(10);
    for (auto _ : AState) {
        AStep(bed);
        AState.PauseTiming();
        bed.History().Undo();
        AState.ResumeTiming();
    }
}

template <class TStep>
void RunUndoOf(benchmark::State &AState, const TStep &AStep)
{
    TDesignerCmdBed bed(10);
    for (auto _ : AState) {
        AState.PauseTiming();
        AStep(bed);
        AState.ResumeTiming();
        bed.History().Undo();
    }
}

void InsertColInsideTable(TDesignerCmdBed &ABed)
{
    ABed.Select(51, 1);
    ABed.Helper().InsertCol(&ABed.Grid(), false);
}

void DelColWithTable(TDesignerCmdBed &ABed)
{
    ABed.Select(1, 1);
    ABed.Helper().DelCol(&ABed.Grid());
}

void DelOneField(TDesignerCmdBed &ABed)
{
    ABed.Select(50, 5);
    ABed.Helper().DelField(&ABed.Grid());
}

void BM_InsertColInsideTable(benchmark::State &AState) { RunStepAndUndo(AState, InsertColInsideTable); }
void BM_InsertColInsideTableUndo(benchmark::State &AState) { RunUndoOf(AState, InsertColInsideTable); }
void BM_DelColWithTable(benchmark::State &AState) { RunStepAndUndo(AState, DelColWithTable); }
void BM_DelColWithTableUndo(benchmark::State &AState) { RunUndoOf(AState, DelColWithTable); }
void BM_DelField(benchmark::State &AState) { RunStepAndUndo(AState, DelOneField); }
void BM_DelFieldUndo(benchmark::State &AState) { RunUndoOf(AState, DelOneField); }
BENCHMARK(BM_InsertColInsideTable)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_InsertColInsideTableUndo)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_DelColWithTable)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_DelColWithTableUndo)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_DelField)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_DelFieldUndo)->Unit(benchmark::kMillisecond)->Iterations(5);

void InsertRowsBelow(TDesignerCmdBed &ABed, int ACount)
{
    ABed.Select(1, 60);
    for (int i = 0; i < ACount; ++i)
        ABed.Helper().InsertRow(&ABed.Grid(), false);
}

void BM_UndoAllOf1000Rows(benchmark::State &AState)
{
    for (auto _ : AState) {
        AState.PauseTiming();
        TDesignerCmdBed bed(1000);
        InsertRowsBelow(bed, 1000);
        AState.ResumeTiming();
        bed.History().UndoStep(-1);
        AState.PauseTiming();
        AState.counters["rows_after_undo"] = bed.Grid().RowCount();
        bed.History().RedoStep(-1);
        AState.counters["rows_after_redo"] = bed.Grid().RowCount();
        AState.ResumeTiming();
    }
}
BENCHMARK(BM_UndoAllOf1000Rows)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_RedoAllOf1000Rows(benchmark::State &AState)
{
    for (auto _ : AState) {
        AState.PauseTiming();
        TDesignerCmdBed bed(1000);
        InsertRowsBelow(bed, 1000);
        bed.History().UndoStep(-1);
        AState.ResumeTiming();
        bed.History().RedoStep(-1);
    }
}
BENCHMARK(BM_RedoAllOf1000Rows)->Unit(benchmark::kMillisecond)->Iterations(1);

// The heap in use, as the allocator counts it.
double HeapKiB()
{
    return double(mallinfo2().uordblks) / 1024;
}

// What the history holds: the heap its clearing frees.
double HistoryKiB(TDesignerCmdBed &ABed)
{
    const double before = HeapKiB();
    ABed.History().Clear();
    return before - HeapKiB();
}

void BM_HistoryOf10After1000Steps(benchmark::State &AState)
{
    for (auto _ : AState) {
        TDesignerCmdBed bed(10);
        bed.Select(1, 60);
        double largest = 0;
        for (int i = 0; i < 10; ++i) {
            bed.Helper().InsertRow(&bed.Grid(), false);
            largest = std::max(largest, HistoryKiB(bed));
        }
        for (int i = 0; i < 1000; ++i)
            bed.Helper().InsertRow(&bed.Grid(), false);
        AState.counters["steps"] = bed.StepCount();
        AState.counters["largest_step_KiB"] = largest;
        AState.counters["retained_KiB"] = HistoryKiB(bed);
    }
}
BENCHMARK(BM_HistoryOf10After1000Steps)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
