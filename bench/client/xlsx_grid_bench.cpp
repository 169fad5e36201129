// A 1,000 x 100 data grid saved as .xlsx (goal ≤ 1.0 s with 200 styles,
// ≤ 1.3 s with 2,000) and that file loaded into a grid (goal ≤ 1.0 s, peak
// memory ≤ 200 MiB above what the process held before).

#include "GxCell.h"
#include "GxGridStyle.h"
#include "OrviDataGrid.h"
#include "OrviExcelXlsxHelper.h"
#include "Screen.h"

#include "../sheet/BenchApplication.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <benchmark/benchmark.h>

#include <malloc.h>
#include <memory>

namespace {

constexpr int XlsxGridRows = 1000;
constexpr int XlsxGridCols = 100;

const QString &XlsxGridFolder()
{
    static QTemporaryDir folder;
    static const QString path = folder.path() + QLatin1Char('/');
    return path;
}

std::unique_ptr<TOrviDataGrid> XlsxEmptyGrid(int ARows, int ACols)
{
    BenchApplication();
    plat::PinPixelsPerInch(96);
    auto grid = std::make_unique<TOrviDataGrid>();
    grid->SetRowCount(ARows + 1);
    grid->SetColCount(ACols + 1);
    return grid;
}

// Of every ten cells six numbers, three texts (20,000 distinct) and one
// formula; AStyles styles in turn, 50 merges and panes frozen at (3, 2).
std::unique_ptr<TOrviDataGrid> XlsxBenchGrid(int AStyles)
{
    auto grid = XlsxEmptyGrid(XlsxGridRows, XlsxGridCols);
    std::vector<std::unique_ptr<TGxGridStyle>> styles;
    for (int i = 0; i < AStyles; ++i) {
        auto &style = *styles.emplace_back(std::make_unique<TGxGridStyle>());
        style.SetFontSize(8 + i % 20);
        style.SetHorzAlign(TGxGridHorzAlign((i / 20) % 4));
        style.SetBgColor(TColor(0x101010 * ((i / 80) % 16)));
        style.SetFontStyle((i / 1280) % 2 ? TFontStyles{fsBold} : TFontStyles{});
    }
    for (int row = 1; row <= XlsxGridRows; ++row)
        for (int col = 1; col <= XlsxGridCols; ++col) {
            const int n = row * XlsxGridCols + col;
            TGxCell &cell = grid->GetCells(col, row);
            if (n % 10 < 6)
                cell.SetAsFloat(row * 0.5 + col);
            else if (n % 10 < 9)
                cell.SetAsString(QStringLiteral("t%1").arg(n % 20000));
            else
                cell.SetFormula(grid->GetCellRefName(col > 4 ? col - 4 : col + 1, row) + QStringLiteral("*2"));
            cell.SetStyle(*styles[std::size_t(n % AStyles)]);
        }
    for (int i = 0; i < 50; ++i)
        grid->Merge(QRect(QPoint(1 + (i % 10) * 10, 1 + (i / 10) * 200), QSize(3, 2)));
    grid->SetViewLockCol(3);
    grid->SetViewLockRow(2);
    return grid;
}

void BM_SaveSheetToXlsx(benchmark::State &AState)
{
    const auto grid = XlsxBenchGrid(int(AState.range(0)));
    const QString path = XlsxGridFolder() + QStringLiteral("save.xlsx");
    for (auto _ : AState)
        TOrviExcelXlsxHelper::SaveSheetToXlsx(*grid, QStringLiteral("Bench"), path, QString(), QString());
}
BENCHMARK(BM_SaveSheetToXlsx)->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond)->Iterations(3);

// The process's resident memory in KiB: now, or at its peak since the last reset.
qint64 XlsxResidentKiB(const char *AField)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith(AField))
            return line.mid(qsizetype(qstrlen(AField))).trimmed().split(' ').value(0).toLongLong();
    return 0;
}

// Freed memory goes back to the system first, so that the peak counts what the load itself holds.
void XlsxResetPeak()
{
    malloc_trim(0);
    QFile reset(QStringLiteral("/proc/self/clear_refs"));
    if (reset.open(QIODevice::WriteOnly))
        reset.write("5");
}

void BM_LoadSheet(benchmark::State &AState)
{
    const QString path = XlsxGridFolder() + QStringLiteral("load.xlsx");
    TOrviExcelXlsxHelper::SaveSheetToXlsx(*XlsxBenchGrid(200), QStringLiteral("Bench"), path, QString(), QString());
    qint64 peakAbove = 0;
    for (auto _ : AState) {
        AState.PauseTiming();
        auto grid = XlsxEmptyGrid(1, 1);
        XlsxResetPeak();
        const qint64 baseline = XlsxResidentKiB("VmRSS:");
        AState.ResumeTiming();
        TOrviExcelXlsxHelper::LoadSheet(*grid, path, 0);
        AState.PauseTiming();
        peakAbove = std::max(peakAbove, XlsxResidentKiB("VmHWM:") - baseline);
        grid.reset();
        AState.ResumeTiming();
    }
    AState.counters["peak_MiB_above_baseline"] = double(peakAbove) / 1024;
}
BENCHMARK(BM_LoadSheet)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
