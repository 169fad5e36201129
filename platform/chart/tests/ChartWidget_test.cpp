/*
 * Shows a chart widget at a fixed size, changes its chart and waits for the layout to follow. A
 * separate renderer then draws the same chart at the same size, and its picture must equal the
 * widget's pixel for pixel.
 */
#include "ChartWidget.h"

#include "Chart.h"
#include "ChartRenderer.h"
#include "ChartSeriesKinds.h"
#include "QuillTest.h"

#include <QtGui/QImage>
#include <QtGui/QPixmap>

#include <gtest/gtest.h>

using namespace plat;

TEST(ChartWidget, repaints_after_its_chart_changes_and_fills_its_own_size)
{
    PinPixelsPerInch(96);
    ChartWidget widget;
    widget.resize(320, 240);
    BarSeries *bars = widget.Chart().AddSeries<BarSeries>();
    bars->Add(10, QStringLiteral("a"));
    bars->Add(20, QStringLiteral("b"));
    widget.show();
    // Held by reference, so the waits below see what later repaints write into it.
    const ChartLayout &layout = widget.Renderer().Layout();
    ASSERT_TRUE(quilltest::WaitFor([&] { return layout.Bounds == QRectF(0, 0, 320, 240); }));
    EXPECT_GE(layout.Legend.left(), layout.Plot.right());

    widget.Chart().Legend.Alignment = TLegendAlignment::Bottom;
    // The alignment was set directly on a chart field, so the widget is told about the change
    // here.
    widget.ChartChanged();

    EXPECT_TRUE(quilltest::WaitFor([&] { return layout.Legend.top() >= layout.Plot.bottom(); }));
    ChartRenderer renderer;
    const QImage drawn = renderer.DrawImage(widget.Chart(), widget.size()).convertToFormat(QImage::Format_RGB32);
    const QImage shown = widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(renderer.Layout().Plot, layout.Plot);
    EXPECT_TRUE(shown == drawn);
}
