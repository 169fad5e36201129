// Repainting a sheet of QR-code cells: 200 cells of 50-character texts
// drawn by the program's QR painter offscreen, once their symbols are
// known (goal ≤ 50 ms a repaint), beside the first paint that encodes them.

#include "CellClassManager.h"
#include "GxCanvas.h"
#include "GxCell.h"
#include "GxCustomGrid.h"
#include "GxQRCodeCell.h"
#include "QRCodePainter.h"
#include "SheetRegistration.h"

#include "../sheet/BenchApplication.h"

#include <benchmark/benchmark.h>

#include <QtGui/QImage>
#include <QtGui/QPainter>

namespace QRPaintBench {

constexpr int kCells = 200;
constexpr int kCellSide = 120;

// 200 QR-code cells in one column; ASeed makes the texts of one run its own.
struct TQRSheet
{
    explicit TQRSheet(int ASeed)
    {
        RegisterSheetClasses();
        InstallQRCodePainter();
        Grid.SetRowCount(kCells + 1);
        for (int row = 1; row <= kCells; ++row) {
            Grid.CellClass().SetCellClass(1, row, TGxQRCodeCell::Class());
            Grid.GetCells(1, row).SetText(QStringLiteral("https://example.com/orders?run=%1&id=%2&part=")
                                              .arg(ASeed, 6, 10, QChar(u'0'))
                                              .arg(row, 4, 10, QChar(u'0'))
                                              .leftJustified(50, u'x'));
        }
    }

    void Paint()
    {
        Screen.fill(Qt::white);
        QPainter painter(&Screen);
        TGxCanvas canvas(painter);
        for (int row = 1; row <= kCells; ++row)
            Grid.GetCells(1, row).DrawCell(canvas, QRect(0, 0, kCellSide, kCellSide));
    }

    // The grid is a widget: the application comes first.
    QApplication &Application = BenchApplication();
    TGxCustomGrid Grid;
    QImage Screen{kCellSide, kCellSide, QImage::Format_RGB32};
};

int NextSeed()
{
    static int seed = 0;
    return ++seed;
}

void BM_QRCellsRepaint(benchmark::State &AState)
{
    TQRSheet sheet(NextSeed());
    sheet.Paint();
    for (auto _ : AState)
        sheet.Paint();
    AState.counters["cells"] = kCells;
    AState.counters["kept_matrices"] = QRCodeKeptMatrices();
}
BENCHMARK(BM_QRCellsRepaint)->Unit(benchmark::kMillisecond);

// Every iteration paints texts never painted before.
void BM_QRCellsFirstPaint(benchmark::State &AState)
{
    for (auto _ : AState) {
        AState.PauseTiming();
        TQRSheet sheet(NextSeed());
        AState.ResumeTiming();
        sheet.Paint();
    }
    AState.counters["cells"] = kCells;
}
BENCHMARK(BM_QRCellsFirstPaint)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace QRPaintBench
