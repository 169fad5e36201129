#pragma once
// A paint device that keeps what is drawn on it instead of pixels, for
// tests of exact geometry: every text with its baseline origin, width, font,
// colour and the clip rectangle it was drawn under, every rectangle with
// its pen, every line and every point, all in device pixels (the painter's
// transform applied). Its size and resolution are the caller's.

#include <QtCore/QLineF>
#include <QtCore/QRectF>
#include <QtGui/QColor>
#include <QtGui/QFont>
#include <QtGui/QPaintDevice>
#include <QtGui/QPen>

#include <memory>
#include <vector>

namespace quilltest {

struct TRecordedText
{
    QString Text;
    QPointF Origin;
    qreal Width = 0;
    QFont Font;
    QColor Color;
    // Empty without clipping.
    QRectF Clip;
};

struct TRecordedRect
{
    QRectF Rect;
    QPen Pen;
    bool Filled = false;
};

class TRecordingPaintDevice : public QPaintDevice
{
public:
    TRecordingPaintDevice(const QSize &ASize, int ADpi);
    ~TRecordingPaintDevice() override;

    QPaintEngine *paintEngine() const override;

    std::vector<TRecordedText> Texts;
    std::vector<TRecordedRect> Rects;
    std::vector<QLineF> Lines;
    std::vector<QPointF> Points;

    // The texts joined in drawing order.
    QString AllText() const;
    void Clear();

protected:
    int metric(PaintDeviceMetric AMetric) const override;

private:
    class TEngine;

    QSize FSize;
    int FDpi;
    std::unique_ptr<TEngine> FEngine;
};

} // namespace quilltest
