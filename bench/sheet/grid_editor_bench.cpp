// Opening the in-place editor, typing into it and closing it again, cell
// after cell: the editor controls are made once and only re-bound.

#include "GxCell.h"
#include "GxCustomGrid.h"
#include "GxEditor.h"

#include "BenchApplication.h"

#include <QtGui/QKeyEvent>

#include <benchmark/benchmark.h>

namespace {

// Opens, types into and closes the editor over many cells, one EditorBenchCycle per cell, and
// reports how many child widgets, counted at any depth, the timed rounds added.
int CountEditorBenchWidgets(const TGxCustomGrid &AGrid)
{
    return int(AGrid.findChildren<QWidget *>().size());
}

void EditorBenchCycle(TGxCustomGrid &AGrid, int AIndex)
{
    // Index 45 gives column 6, row 3; after 8,000 cells the walk starts over.
    const QPoint cell(1 + AIndex % 20, 1 + (AIndex / 20) % 400);
    AGrid.ChangeCurrent(cell, false, true);
    AGrid.ActivateCell(cell);
    AGrid.ShowEditor(true);
    QWidget *control = AGrid.Editor().Control();
    // The key must go to the widget that takes the focus on the control's behalf, if there is one.
    QWidget *edit = control && control->focusProxy() ? control->focusProxy() : control;
    QKeyEvent key(QEvent::KeyPress, 0, Qt::NoModifier, QStringLiteral("7"));
    if (edit)
        QCoreApplication::sendEvent(edit, &key);
    AGrid.HideEditor(true);
}

void BM_EditorOpenClose(benchmark::State &AState)
{
    BenchApplication();
    TGxCustomGrid grid;
    grid.SetColCount(21);
    grid.SetRowCount(401);
    grid.resize(800, 600);
    grid.show();
    // One round before the starting count keeps widgets made on first opening out of the result.
    EditorBenchCycle(grid, 0);
    const int widgets = CountEditorBenchWidgets(grid);
    for (auto _ : AState) {
        for (int i = 1; i <= 10000; ++i)
            EditorBenchCycle(grid, i);
    }
    AState.counters["widgets_created"] = CountEditorBenchWidgets(grid) - widgets;
}
BENCHMARK(BM_EditorOpenClose)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
