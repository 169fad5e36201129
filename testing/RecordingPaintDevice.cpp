/*
 * Records what a QPainter draws as lists of texts, rectangles, lines and points instead of
 * rendering it. The painter gets its engine from paintEngine(), and the engine appends to the
 * device's lists, mapping each position through the painter's transform at that moment, so that
 * entries are in device coordinates. Beginning to paint empties nothing: the recordings of
 * successive painters add up until Clear().
 */
#include "RecordingPaintDevice.h"

#include <QtGui/QPaintEngine>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtGui/QPolygonF>
#include <QtGui/QTextItem>

#include <climits>

namespace quilltest {

class TRecordingPaintDevice::TEngine : public QPaintEngine
{
public:
    explicit TEngine(TRecordingPaintDevice &ADevice) : QPaintEngine(AllFeatures), FDevice(ADevice) {}

    bool begin(QPaintDevice *) override { return true; }
    bool end() override { return true; }
    // Nothing is kept here because the draw calls read pen, brush, clip and transform from
    // painter() themselves.
    void updateState(const QPaintEngineState &) override {}
    Type type() const override { return User; }
    void drawPixmap(const QRectF &ARect, const QPixmap &, const QRectF &) override { AddRect(ARect, true); }

    void drawTextItem(const QPointF &AOrigin, const QTextItem &AItem) override
    {
        const QPainter &painter = *this->painter();
        // The clip's bounds come in logical coordinates and are mapped like the text; without
        // clipping the rectangle is null, so unclipped runs compare equal.
        const QRectF clip = painter.hasClipping() ? painter.transform().mapRect(painter.clipBoundingRect()) : QRectF();
        const QPointF origin = painter.transform().map(AOrigin);
        // The width is the horizontal distance between the mapped ends: at scale 2, an item 30
        // wide at x 10 gets origin 20 and width 60.
        const qreal width = painter.transform().map(AOrigin + QPointF(AItem.width(), 0)).x() - origin.x();
        if (!FDevice.Texts.empty() && Continues(FDevice.Texts.back(), origin, clip)) {
            // The joined entry keeps the font and origin of its first run; only text and width
            // grow, so the next run is compared with the new end.
            FDevice.Texts.back().Text += AItem.text();
            FDevice.Texts.back().Width += width;
            return;
        }
        FDevice.Texts.push_back({AItem.text(), origin, width, AItem.font(), painter.pen().color(), clip});
    }
    void drawRects(const QRectF *ARects, int ACount) override
    {
        for (int i = 0; i < ACount; ++i)
            AddRect(ARects[i], painter()->brush().style() != Qt::NoBrush);
    }
    void drawRects(const QRect *ARects, int ACount) override
    {
        for (int i = 0; i < ACount; ++i)
            AddRect(QRectF(ARects[i]), painter()->brush().style() != Qt::NoBrush);
    }
    void drawLines(const QLineF *ALines, int ACount) override
    {
        for (int i = 0; i < ACount; ++i)
            FDevice.Lines.push_back(painter()->transform().map(ALines[i]));
    }
    void drawLines(const QLine *ALines, int ACount) override
    {
        for (int i = 0; i < ACount; ++i)
            FDevice.Lines.push_back(painter()->transform().map(QLineF(ALines[i])));
    }
    void drawPoints(const QPointF *APoints, int ACount) override
    {
        for (int i = 0; i < ACount; ++i)
            FDevice.Points.push_back(painter()->transform().map(APoints[i]));
    }
    void drawPoints(const QPoint *APoints, int ACount) override
    {
        for (int i = 0; i < ACount; ++i)
            FDevice.Points.push_back(painter()->transform().map(QPointF(APoints[i])));
    }
    void drawPolygon(const QPointF *APoints, int ACount, PolygonDrawMode) override
    {
        // Only the bounding box is kept, marked as filled whatever the brush or mode: a triangle
        // (0,0), (10,0), (5,8) becomes a 10 by 8 rectangle.
        AddRect(QPolygonF(QList<QPointF>(APoints, APoints + ACount)).boundingRect(), true);
    }
    void drawPath(const QPainterPath &APath) override { AddRect(APath.boundingRect(), true); }

private:
    // Qt hands a text of several fonts (Chinese and Latin) over one run at
    // a time; a run that starts where the one before it ended on the same
    // baseline and under the same clip belongs to the same text.
    bool Continues(const TRecordedText &APrevious, const QPointF &AOrigin, const QRectF &AClip) const
    {
        // The tolerances absorb rounding: after a text from 20 with width 60, a run at 80.3
        // continues it and one at 80.6 starts a new entry. A change of pen colour also starts one.
        return APrevious.Clip == AClip && APrevious.Color == painter()->pen().color() &&
               qAbs(APrevious.Origin.y() - AOrigin.y()) < 0.01 &&
               qAbs(APrevious.Origin.x() + APrevious.Width - AOrigin.x()) < 0.5;
    }
    void AddRect(const QRectF &ARect, bool AFilled)
    {
        // Under a rotation mapRect gives the upright rectangle around the turned one.
        FDevice.Rects.push_back({painter()->transform().mapRect(ARect), painter()->pen(), AFilled});
    }

    TRecordingPaintDevice &FDevice;
};

TRecordingPaintDevice::TRecordingPaintDevice(const QSize &ASize, int ADpi)
    : FSize(ASize), FDpi(ADpi), FEngine(std::make_unique<TEngine>(*this))
{
}

// Defined here, where TEngine is complete, so that FEngine can destroy it.
TRecordingPaintDevice::~TRecordingPaintDevice() = default;

QPaintEngine *TRecordingPaintDevice::paintEngine() const
{
    return FEngine.get();
}

// Entries are joined in drawing order with nothing between them: "ab" and "cd" give "abcd".
QString TRecordingPaintDevice::AllText() const
{
    QString all;
    for (const TRecordedText &text : Texts)
        all += text.Text;
    return all;
}

void TRecordingPaintDevice::Clear()
{
    Texts.clear();
    Rects.clear();
    Lines.clear();
    Points.clear();
}

int TRecordingPaintDevice::metric(PaintDeviceMetric AMetric) const
{
    switch (AMetric) {
    case PdmWidth:
        return FSize.width();
    case PdmHeight:
        return FSize.height();
    case PdmWidthMM:
        // Rounded down to whole millimetres: 816 pixels at 96 dpi are 215.9 mm and give 215. FDpi
        // must not be 0.
        return int(FSize.width() * 25.4 / FDpi);
    case PdmHeightMM:
        return int(FSize.height() * 25.4 / FDpi);
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY:
        return FDpi;
    case PdmDepth:
        return 32;
    case PdmNumColors:
        return INT_MAX;
    case PdmDevicePixelRatio:
        return 1;
    case PdmDevicePixelRatioScaled:
        // Qt divides this integer by the same scale, so the ratio comes out as 1, in step with the
        // case above.
        return int(devicePixelRatioFScale());
    default:
        return QPaintDevice::metric(AMetric);
    }
}

} // namespace quilltest
