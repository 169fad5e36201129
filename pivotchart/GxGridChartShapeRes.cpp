/*
 * Draws small pictures of chart types in code and hands them out by series type. Icons are painted
 * once, when the module is constructed, and kept in enum order, while a style picture is looked up
 * or painted anew on each request. Both paths share one painter, which works in a unit square so
 * the same shapes serve 20 and 48 pixels. The type is checked before any table is indexed with it.
 */
#include "GxGridChartShapeRes.h"

#include "GxGridChartShape.h"
#include "Screen.h"

#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

namespace GxChartPictures {

// Indexed by the enum's numeric value, so the order must follow TOrviSeriesType; an entry left out
// at the end would silently count as 0.
constexpr int StyleImageCounts[OrviSeriesTypeCount] = {7, 7, 6, 15, 5, 5, 4, 4, 3, 2, 2};

// What the glyph of each type shows, in a unit square.
void DrawGlyph(QPainter &APainter, TOrviSeriesType AType)
{
    switch (AType) {
    case lstBar:
        for (const QRectF &bar : {QRectF(0.1, 0.5, 0.2, 0.4), QRectF(0.4, 0.2, 0.2, 0.7), QRectF(0.7, 0.4, 0.2, 0.5)})
            APainter.drawRect(bar);
        break;
    case lstHorizBar:
        for (const QRectF &bar : {QRectF(0.1, 0.1, 0.4, 0.2), QRectF(0.1, 0.4, 0.8, 0.2), QRectF(0.1, 0.7, 0.6, 0.2)})
            APainter.drawRect(bar);
        break;
    case lstLine:
        APainter.drawPolyline(QPolygonF({{0.1, 0.8}, {0.4, 0.4}, {0.6, 0.6}, {0.9, 0.2}}));
        break;
    case lstArea:
        APainter.drawPolygon(QPolygonF({{0.1, 0.9}, {0.1, 0.6}, {0.4, 0.3}, {0.7, 0.5}, {0.9, 0.2}, {0.9, 0.9}}));
        break;
    case lstPie:
        // Qt takes angles in sixteenths of a degree, counterclockwise from three o'clock: this
        // starts at the top and sweeps 270 degrees, leaving the upper right quarter open.
        APainter.drawPie(QRectF(0.1, 0.1, 0.8, 0.8), 90 * 16, 270 * 16);
        break;
    case lstDonut:
        APainter.drawEllipse(QRectF(0.1, 0.1, 0.8, 0.8));
        // The hole is painted over the disc in the image's own background white, so it has to come
        // second.
        APainter.setBrush(Qt::white);
        APainter.drawEllipse(QRectF(0.35, 0.35, 0.3, 0.3));
        break;
    case lstXYPoint:
        for (const QPointF &at : {QPointF(0.2, 0.7), QPointF(0.45, 0.35), QPointF(0.75, 0.55)})
            APainter.drawEllipse(at, 0.08, 0.08);
        break;
    case lstBubble:
        APainter.drawEllipse(QPointF(0.35, 0.6), 0.2, 0.2);
        APainter.drawEllipse(QPointF(0.7, 0.35), 0.15, 0.15);
        break;
    case lstStock:
        for (const double x : {0.3, 0.7}) {
            APainter.drawLine(QPointF(x, 0.1), QPointF(x, 0.9));
            APainter.drawRect(QRectF(x - 0.1, 0.3, 0.2, 0.4));
        }
        break;
    case lstCurve:
        APainter.drawPolygon(QPolygonF({{0.1, 0.7}, {0.5, 0.3}, {0.9, 0.6}, {0.5, 0.9}}));
        break;
    case lstRadar:
        APainter.drawPolygon(QPolygonF({{0.5, 0.1}, {0.9, 0.45}, {0.7, 0.9}, {0.3, 0.9}, {0.1, 0.45}}));
        break;
    }
}

// A glyph of the type at ASize in the palette colour of AColorIndex.
QImage Glyph(TOrviSeriesType AType, int ASize, int AColorIndex)
{
    QImage image(ASize, ASize, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(ASize, ASize);
    const std::vector<plat::TColor> &palette = ChartSeriesPalette();
    // The index wraps round the palette: with thirteen colours, picture 13 of the horizontal bars
    // gets colour 0 again.
    const QColor color = plat::ToQColor(palette[std::size_t(AColorIndex) % palette.size()]);
    // The painter is scaled by ASize, so the width is divided by it to stay 1.5 pixels at either
    // size.
    painter.setPen(QPen(color.darker(130), 1.5 / ASize));
    painter.setBrush(color);
    DrawGlyph(painter, AType);
    return image;
}

bool IsType(TOrviSeriesType AType)
{
    return int(AType) < OrviSeriesTypeCount;
}

} // namespace GxChartPictures

using namespace GxChartPictures;

TdmGxGridChartShapeRes::TdmGxGridChartShapeRes()
{
    for (int type = 0; type < OrviSeriesTypeCount; ++type)
        FStyleCategory.push_back(Glyph(TOrviSeriesType(type), 20, 0));
}

bool TdmGxGridChartShapeRes::GetCategoryImage(TOrviSeriesType ASeriesType, QImage &ABitmap) const
{
    if (!IsType(ASeriesType))
        return false;
    // On false ABitmap keeps what the caller had in it.
    ABitmap = FStyleCategory[ASeriesType];
    return true;
}

int TdmGxGridChartShapeRes::StyleImageCount(TOrviSeriesType ASeriesType)
{
    return IsType(ASeriesType) ? StyleImageCounts[ASeriesType] : 0;
}

bool TdmGxGridChartShapeRes::GetStyleImage(TOrviSeriesType ASeriesType, int AIndex, QImage &ABitmap) const
{
    // A type beyond the enum has a count of 0, so this one test refuses it along with a bad index.
    if (AIndex < 0 || AIndex >= StyleImageCount(ASeriesType))
        return false;
    const TOrviSeriesStyleTheme *theme = TOrviShapeSeriesStyleCenter::Instance().FindStyleByImage(ASeriesType, AIndex);
    // The theme is sought on every call, so one registered later replaces the glyph. The index
    // doubles as the glyph's colour, which tells a type's fallback pictures apart.
    ABitmap = theme ? theme->StyleImage() : Glyph(ASeriesType, 48, AIndex);
    return true;
}

const TdmGxGridChartShapeRes &GridChartShapeRes()
{
    static const TdmGxGridChartShapeRes res;
    return res;
}
