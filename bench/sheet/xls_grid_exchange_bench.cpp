// Grids to and from .xls workbooks, the clipboard's two renderings of a
// copied range, and tab-separated text into a grid.

#include "GxCell.h"
#include "GxCustomDataGrid.h"
#include "GxGridCopyDataObject.h"
#include "GxGridStyle.h"
#include "GxGridTextDocument.h"
#include "Screen.h"
#include "VnGridExcelHelper.h"
#include "XlsWorkbook.h"

#include "BenchApplication.h"

#include <QtCore/QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int ExchangeRows = 1000;
constexpr int ExchangeCols = 100;

const QString &ExchangeFolder()
{
    // Both statics are made on the first call. The folder goes with its files when the program
    // ends, and the trailing slash lets callers append a bare file name.
    static QTemporaryDir folder;
    static const QString path = folder.path() + QLatin1Char('/');
    return path;
}

std::unique_ptr<TVornDataGrid> ExchangeGrid(int ARows, int ACols)
{
    BenchApplication();
    plat::PinPixelsPerInch(96);
    PinXlsZeroWidth(8);
    auto grid = std::make_unique<TVornDataGrid>();
    // One row and one column more than asked, because the callers fill indexes 1 to ARows: 1,000
    // rows need a count of 1,001.
    grid->SetRowCount(ARows + 1);
    grid->SetColCount(ACols + 1);
    return grid;
}

// AStyles distinct styles over the cells (sizes, indents, alignments, bold:
// the palette's colours would run out), numbers and texts in turn.
std::unique_ptr<TVornDataGrid> StyledGrid(int AStyles)
{
    auto grid = ExchangeGrid(ExchangeRows, ExchangeCols);
    std::vector<std::unique_ptr<TGxGridStyle>> styles;
    for (int i = 0; i < AStyles; ++i) {
        auto &style = *styles.emplace_back(std::make_unique<TGxGridStyle>());
        // The four properties are digits of i: 20 sizes, 10 indents, 7 alignments and 2 weights
        // give 2,800 combinations before a style repeats. For i = 1999: size 8 + 19 = 27, indent
        // 99 % 10 = 9, alignment 9 % 7 = 2, bold.
        style.SetFontSize(8 + i % 20);
        style.SetIndent((i / 20) % 10);
        style.SetHorzAlign(TGxGridHorzAlign((i / 200) % 7));
        style.SetFontStyle((i / 1400) % 2 ? TFontStyles{fsBold} : TFontStyles{});
    }
    for (int row = 1; row <= ExchangeRows; ++row)
        for (int col = 1; col <= ExchangeCols; ++col) {
            // GetCells takes the column first. Texts fall in even columns, which leaves 2,500
            // different ones, repeating every 50 rows: rows 1 and 51 both hold t102 in column 2.
            TGxCell &cell = grid->GetCells(col, row);
            if (col % 2)
                cell.SetAsFloat(row * 0.5 + col);
            else
                cell.SetAsString(QStringLiteral("t%1").arg((row * ExchangeCols + col) % 5000));
            // With 200 styles the pattern repeats every 2 rows, with 2,000 every 20: in column 1,
            // rows 1, 2 and 3 take styles 101, 1 and 101 of 200.
            cell.SetStyle(*styles[std::size_t((row * ExchangeCols + col) % AStyles)]);
        }
    return grid;
}

void BM_GridExportAndSave(benchmark::State &AState)
{
    const auto grid = StyledGrid(int(AState.range(0)));
    const QString path = ExchangeFolder() + QStringLiteral("export.xls");
    for (auto _ : AState)
        grid->SaveToExcel(path, QStringLiteral("Bench"));
}
BENCHMARK(BM_GridExportAndSave)->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_GridLoadAndRead(benchmark::State &AState)
{
    const QString path = ExchangeFolder() + QStringLiteral("load.xls");
    StyledGrid(200)->SaveToExcel(path, QStringLiteral("Bench"));
    for (auto _ : AState) {
        // Making and releasing the grid is not timed, and a new one each time keeps the cells of
        // the last load out of this one. The helper leaves its scope after the last ResumeTiming,
        // so its release is timed.
        AState.PauseTiming();
        auto grid = ExchangeGrid(1, 1);
        AState.ResumeTiming();
        const IVnGridExcelHelperPtr helper = CreateGridExcelHelper();
        helper->LoadFromFile(path);
        helper->ReadSheetToGrid(*grid, 0, -1, -1);
        AState.PauseTiming();
        grid.reset();
        AState.ResumeTiming();
    }
}
BENCHMARK(BM_GridLoadAndRead)->Unit(benchmark::kMillisecond)->Iterations(3);

std::unique_ptr<TVornDataGrid> CopyGrid()
{
    auto grid = ExchangeGrid(10000, 10);
    for (int row = 1; row <= 10000; ++row)
        for (int col = 1; col <= 10; ++col)
            if (col % 2)
                grid->GetCells(col, row).SetAsFloat(row + col * 0.25);
            else
                grid->GetCells(col, row).SetAsString(QStringLiteral("text %1 %2").arg(row).arg(col));
    return grid;
}

void BM_ClipboardCopyText(benchmark::State &AState)
{
    const auto grid = CopyGrid();
    // A QRect made from two points includes both corners: columns 1 to 10 (x) and rows 1 to 10,000
    // (y). The data object gets a bare pointer, so the grid is declared first and outlives it.
    const TGxGridCopyDataObject data(grid.get(), QRect(QPoint(1, 1), QPoint(10, 10000)));
    for (auto _ : AState)
        benchmark::DoNotOptimize(data.BuildUnicodeText());
}
BENCHMARK(BM_ClipboardCopyText)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ClipboardCopyBIFF8(benchmark::State &AState)
{
    const auto grid = CopyGrid();
    const TGxGridCopyDataObject data(grid.get(), QRect(QPoint(1, 1), QPoint(10, 10000)));
    for (auto _ : AState)
        benchmark::DoNotOptimize(data.BuildBIFF8Storage());
}
BENCHMARK(BM_ClipboardCopyBIFF8)->Unit(benchmark::kMillisecond)->Iterations(3);

// 10,000 lines of 10 fields: 100,000 cells.
void BM_TextDocumentLoad(benchmark::State &AState)
{
    QString text;
    for (int row = 0; row < 10000; ++row) {
        // Even fields are text and odd ones numbers, with a tab before each but the first: the
        // line for row 2 begins f2, 2, f2, 6.
        for (int col = 0; col < 10; ++col)
            text += (col ? QStringLiteral("\t") : QString()) + (col % 2 ? QStringLiteral("%1").arg(row * col)
                                                                        : QStringLiteral("f%1").arg(row));
        text += QStringLiteral("\r\n");
    }
    for (auto _ : AState) {
        AState.PauseTiming();
        auto grid = ExchangeGrid(1, 1);
        AState.ResumeTiming();
        grid->TextDoc().LoadFromStringEx(text, 0, 0);
        AState.PauseTiming();
        grid.reset();
        AState.ResumeTiming();
    }
}
BENCHMARK(BM_TextDocumentLoad)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
