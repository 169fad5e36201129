/*
 * Draws the widget's own chart anew through its own renderer at each paint.
 */
#include "ChartWidget.h"

#include "Chart.h"
#include "ChartRenderer.h"

#include <QtGui/QPainter>

namespace plat {

ChartWidget::ChartWidget(QWidget *AParent)
    : QWidget(AParent),
      FChart(std::make_unique<plat::Chart>()),
      FRenderer(std::make_unique<ChartRenderer>())
{
}

// Defined here, where both classes held by unique_ptr are complete and can be deleted.
ChartWidget::~ChartWidget() = default;

void ChartWidget::ChartChanged()
{
    update();
}

void ChartWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    FRenderer->Draw(*FChart, painter, QRectF(rect()));
}

} // namespace plat
