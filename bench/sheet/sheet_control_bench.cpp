// Workbook controls: creating many sheets, painting a strip of many tabs,
// and loading a generated four-sheet .xls.

#include "GxCell.h"
#include "GxTabScrollControl.h"
#include "Screen.h"
#include "SheetRegistration.h"
#include "VornGridSheet.h"
#include "VornSheetControl.h"

#include "BenchApplication.h"

#include <QtCore/QTemporaryDir>
#include <QtGui/QPixmap>

#include <benchmark/benchmark.h>

namespace {

// Times three uses of the workbook control: adding 100 sheets, painting its tab strip off screen,
// and loading a workbook that the benchmark first writes itself. Each benchmark calls this setup
// before it makes a control, because widgets need the application object. Pinning the pixel
// density keeps sizes the same from one machine to another.
void SheetControlBench()
{
    BenchApplication();
    RegisterSheetClasses();
    plat::PinPixelsPerInch(96);
}

// 100 sheets of the default 100 x 20.
void BM_SheetControlNewSheets(benchmark::State &AState)
{
    SheetControlBench();
    for (auto _ : AState) {
        TVornSheetControl control;
        for (int i = 0; i < 100; ++i)
            control.NewSheet(QString());
        benchmark::DoNotOptimize(control.SheetCount());
    }
}
BENCHMARK(BM_SheetControlNewSheets)->Unit(benchmark::kMillisecond);

void BM_TabStripPaint(benchmark::State &AState)
{
    SheetControlBench();
    TVornSheetControl control;
    control.resize(1280, 400);
    for (int i = 0; i < 100; ++i)
        control.NewSheet(QString());
    control.show();
    TGxTabScrollControl &strip = control.TabSet();
    // Laid out by hand, as no event loop runs here, and before the viewport's size is taken for
    // the target pixmap.
    strip.Layout();
    QPixmap target(strip.viewport()->size());
    for (auto _ : AState) {
        strip.viewport()->render(&target);
        benchmark::DoNotOptimize(target.cacheKey());
    }
}
BENCHMARK(BM_TabStripPaint)->Unit(benchmark::kMillisecond);

// Four sheets of 325 rows of numbers, texts and a formula: about 1,300 rows.
QString GeneratedWorkbook(const QTemporaryDir &AFolder)
{
    const QString path = AFolder.path() + QStringLiteral("/generated.xls");
    TVornSheetControl writer;
    for (int s = 0; s < 4; ++s) {
        writer.NewSheet(QString());
        TVornGridSheet &sheet = *writer.GetSheet(s);
        // Row 0 is left unfilled, so 325 filled rows need a count of 326. The formula takes the
        // grid row's own number: row 7 holds =A7*2.
        sheet.SetRowCount(326);
        for (int row = 1; row <= 325; ++row) {
            sheet.GetCells(1, row).SetAsFloat(row * 1.5);
            sheet.GetCells(2, row).SetAsString(QStringLiteral("行 %1").arg(row));
            sheet.GetCells(3, row).SetFormula(QStringLiteral("=A%1*2").arg(row));
        }
    }
    writer.SaveToExcel(path);
    return path;
}

void BM_SheetControlLoadExcel(benchmark::State &AState)
{
    SheetControlBench();
    // Deletes its directory when destroyed, so it has to outlive the loop that reads the file.
    const QTemporaryDir folder;
    const QString path = GeneratedWorkbook(folder);
    for (auto _ : AState) {
        // A new control each time, so no load meets the sheets of the one before; making and
        // destroying it is timed too.
        TVornSheetControl control;
        control.LoadFromExcel(path, true);
        benchmark::DoNotOptimize(control.SheetCount());
    }
}
BENCHMARK(BM_SheetControlLoadExcel)->Unit(benchmark::kMillisecond);

} // namespace
