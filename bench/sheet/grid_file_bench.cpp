// A grid saved to and loaded from its workbook file, and a tab-separated
// text file loaded into a grid. The grid holds the sheet of
// workbook_bench.cpp: 100,000 cells in 50 columns (60% numbers, 30% distinct
// texts, 10% formulas reading a number of their row) in 200 cell formats.
//
// Each benchmark runs its operation once before timing: the figures are the
// steady state of a running client. The first run in a fresh process also
// pays for the kernel's first touch of the memory it fills (some 200 MB for
// the text file), which on a busy virtual machine costs more than the work.

#include "GxCell.h"
#include "GxCustomDataGrid.h"
#include "GxGridStyle.h"
#include "SheetRegistration.h"

#include "BenchApplication.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

constexpr int kFileBenchCells = 100000;
constexpr int kFileBenchColumns = 50;
constexpr int kFileBenchFormats = 200;
constexpr qsizetype kTextFileBytes = 10 * 1024 * 1024;

// Cell i sits in client row i / 50 and client column i % 50 (grid indexes + 1).
void FillFileBenchCell(TGxCustomGrid &AGrid, int AIndex)
{
    const int row = AIndex / kFileBenchColumns + 1, col = AIndex % kFileBenchColumns + 1;
    TGxCell &cell = AGrid.GetCells(col, row);
    cell.GetStyle().SetBgColor(TColor(0x010101 * (AIndex % kFileBenchFormats)));
    switch (AIndex % 10) {
    case 0:
        cell.SetFormula(QStringLiteral("E%1*2").arg(row));
        break;
    case 1: case 2: case 3:
        cell.SetAsString(QStringLiteral("文本 %1").arg(AIndex / 10 * 3 + AIndex % 10 - 1));
        break;
    default:
        cell.SetAsFloat(AIndex * 0.25L);
        break;
    }
}

std::unique_ptr<TVornDataGrid> MakeFileBenchGrid()
{
    BenchApplication();
    RegisterSheetClasses();
    auto grid = std::make_unique<TVornDataGrid>();
    grid->SetRowCount(kFileBenchCells / kFileBenchColumns + 1);
    grid->SetColCount(kFileBenchColumns + 1);
    grid->BeginUpdate();
    for (int i = 0; i < kFileBenchCells; ++i)
        FillFileBenchCell(*grid, i);
    grid->EndUpdate();
    return grid;
}

void BM_GridSaveToFile(benchmark::State &AState)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bench.vgd"));
    auto grid = MakeFileBenchGrid();
    grid->SaveToFile(path, true);
    for (auto _ : AState)
        grid->SaveToFile(path, true);
    AState.counters["bytes"] = double(QFile(path).size());
}
BENCHMARK(BM_GridSaveToFile)->Unit(benchmark::kMillisecond);

void BM_GridLoadFromFile(benchmark::State &AState)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bench.vgd"));
    MakeFileBenchGrid()->SaveToFile(path, true);
    TVornDataGrid grid;
    grid.LoadFromFile(path, true);
    for (auto _ : AState)
        grid.LoadFromFile(path, true);
    AState.counters["E1*2"] = double(grid.GetCells(1, 1).GetAsFloat());
}
BENCHMARK(BM_GridLoadFromFile)->Unit(benchmark::kMillisecond);

// Lines of 50 values until the file reaches 10 MB: numbers and Chinese
// texts, in the ANSI code page as the system's text files are.
QByteArray MakeTextFile()
{
    QByteArray text;
    text.reserve(kTextFileBytes + 1024);
    for (int i = 0; text.size() < kTextFileBytes; ++i) {
        if (i % 3 == 1)
            text += QByteArray("\xCE\xC4\xB1\xBE ") + QByteArray::number(i);
        else
            text += QByteArray::number(i * 0.25);
        text += (i + 1) % kFileBenchColumns == 0 ? "\r\n" : "\t";
    }
    return text;
}

void BM_GridLoadFromTextFile(benchmark::State &AState)
{
    BenchApplication();
    RegisterSheetClasses();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bench.txt"));
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(MakeTextFile());
    file.close();
    std::make_unique<TVornDataGrid>()->LoadFromTextFile(path, 0, 0);
    for (auto _ : AState) {
        AState.PauseTiming();
        auto grid = std::make_unique<TVornDataGrid>();
        AState.ResumeTiming();
        grid->LoadFromTextFile(path, 0, 0);
        AState.PauseTiming();
        AState.counters["rows"] = double(grid->RowCount());
        grid.reset();
        AState.ResumeTiming();
    }
}
BENCHMARK(BM_GridLoadFromTextFile)->Unit(benchmark::kMillisecond);

} // namespace
