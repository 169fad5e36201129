#pragma once
// A small widget showing a chart of its own, as the chart editors' previews
// do: the owner changes the chart through Chart() and then calls
// ChartChanged, and the widget draws it again into its whole size. The
// renderer's layout of the last paint stays readable (hit tests, tests).

#include <QtWidgets/QWidget>

#include <memory>

namespace plat {

class Chart;
class ChartRenderer;

class ChartWidget : public QWidget
{
    Q_OBJECT

public:
    explicit ChartWidget(QWidget *AParent = nullptr);
    ~ChartWidget() override;

    plat::Chart &Chart() { return *FChart; }
    const plat::Chart &Chart() const { return *FChart; }
    // Repaints the widget once the event loop runs.
    void ChartChanged();
    const ChartRenderer &Renderer() const { return *FRenderer; }

protected:
    void paintEvent(QPaintEvent *AEvent) override;

private:
    std::unique_ptr<plat::Chart> FChart;
    std::unique_ptr<ChartRenderer> FRenderer;
};

} // namespace plat
