/*
 * Draws the bars of one series in any of the bar styles, flat or with depth. For each point a
 * pixel rectangle is worked out from the axis scales, and the style's outline, defined once in a
 * unit square, is mapped onto it, so that upward, downward and sideways bars share the same
 * shapes. The scales must be set before DrawBars runs. Each drawn point is also handed back to the
 * scene with its face and value end, together with a mark.
 */
#include "ChartRender_p.h"

#include <QtGui/QLinearGradient>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtGui/QTransform>

#include <algorithm>
#include <cmath>

namespace plat::chartdraw {

namespace {

// A bar's face and the way from its base to its value end.
struct BarFace
{
    QRectF Rect;
    // Maps the unit square onto the face: x across the bar, y from the base
    // (0) to the value end (1).
    QTransform Unit;
    // Width is measured across the bar and Length from base to value end, so for a horizontal bar
    // they are the rectangle's height and width.
    double Width = 0;
    double Length = 0;
};

// Builds the mapping for the four directions a bar can point. For an upward bar at left 10, top
// 20, 30 wide and 100 high, the unit point (0.5, 1) lands on (25, 20), the middle of the top edge.
// ABelow turns the direction round, so the base lies at the top or, for a horizontal bar, on the
// right.
BarFace FaceOf(const QRectF &ARect, bool AHorizontal, bool ABelow)
{
    BarFace face;
    face.Rect = ARect;
    const double w = ARect.width();
    const double h = ARect.height();
    if (!AHorizontal) {
        face.Unit = ABelow ? QTransform(w, 0, 0, h, ARect.left(), ARect.top())
                           : QTransform(w, 0, 0, -h, ARect.left(), ARect.bottom());
        face.Width = w;
        face.Length = h;
    } else {
        face.Unit = ABelow ? QTransform(0, h, -w, 0, ARect.right(), ARect.top())
                           : QTransform(0, h, w, 0, ARect.left(), ARect.top());
        face.Width = h;
        face.Length = w;
    }
    return face;
}

// Turns a pixel size into a share of the bar's length, with a limit for short bars. A bar of width
// 20 and length 100 gets an arrow head of 12 / 100 = 0.12; at length 10 the quotient 1.2 is cut to
// 0.5. A bar without length gives 0 and so avoids the division.
double Share(double APart, double AWhole, double AMost)
{
    return AWhole > 0 ? std::min(APart / AWhole, AMost) : 0;
}

QPolygonF Polygon(std::initializer_list<QPointF> APoints)
{
    return QPolygonF(QList<QPointF>(APoints));
}

// The style's outline in the unit square.
QPainterPath UnitShape(TBarStyle AStyle, const BarFace &AFace)
{
    // An arrow's head and a cylinder's or cone's elliptic end, as shares of the length.
    const double head = Share(AFace.Width * 0.6, AFace.Length, 0.5);
    // Each elliptic end is two caps high, so the limit of 0.25 lets the two ends of a cylinder at
    // most meet in the middle.
    const double cap = Share(AFace.Width * 0.15, AFace.Length, 0.25);
    QPainterPath path;
    // Several outlines consist of overlapping parts, and the odd-even rule would leave holes where
    // they overlap. The polygons joined to a rectangle or ellipse list their points in the same
    // turning direction as those parts, so that the windings add up; a new shape has to do the
    // same.
    path.setFillRule(Qt::WindingFill);
    switch (AStyle) {
    case TBarStyle::Rectangle:
    case TBarStyle::RectGradient:
    case TBarStyle::Bevel: path.addRect(0, 0, 1, 1); break;
    case TBarStyle::Pyramid: path.addPolygon(Polygon({{0, 0}, {1, 0}, {0.5, 1}})); break;
    case TBarStyle::InvPyramid: path.addPolygon(Polygon({{0.5, 0}, {1, 1}, {0, 1}})); break;
    case TBarStyle::Cilinder:
        path.addRect(0, cap, 1, 1 - 2 * cap);
        path.addEllipse(0, 0, 1, 2 * cap);
        path.addEllipse(0, 1 - 2 * cap, 1, 2 * cap);
        break;
    case TBarStyle::Ellipse: path.addEllipse(0, 0, 1, 1); break;
    case TBarStyle::Arrow:
        path.addRect(0.25, 0, 0.5, 1 - head);
        path.addPolygon(Polygon({{0, 1 - head}, {1, 1 - head}, {0.5, 1}}));
        break;
    case TBarStyle::InvArrow:
        path.addPolygon(Polygon({{0.5, 0}, {1, head}, {0, head}}));
        path.addRect(0.25, head, 0.5, 1 - head);
        break;
    case TBarStyle::Cone:
        path.addPolygon(Polygon({{0, cap}, {1, cap}, {0.5, 1}}));
        path.addEllipse(0, 0, 1, 2 * cap);
        break;
    case TBarStyle::InvCone:
        path.addPolygon(Polygon({{0.5, 0}, {1, 1 - cap}, {0, 1 - cap}}));
        path.addEllipse(0, 1 - 2 * cap, 1, 2 * cap);
        break;
    case TBarStyle::SlantCube: path.addPolygon(Polygon({{0, 0}, {0.75, 0}, {1, 1}, {0.25, 1}})); break;
    case TBarStyle::Diamond: path.addPolygon(Polygon({{0.5, 0}, {1, 0.5}, {0.5, 1}, {0, 0.5}})); break;
    }
    return path;
}

// These styles fill their whole rectangle, so with depth they get real box sides. The others get a
// shifted copy of their outline.
bool IsBox(TBarStyle AStyle)
{
    return AStyle == TBarStyle::Rectangle || AStyle == TBarStyle::RectGradient || AStyle == TBarStyle::Bevel;
}

QBrush FaceBrush(TBarStyle AStyle, const BarFace &AFace, const QColor &AColor)
{
    if (AStyle != TBarStyle::RectGradient || !AColor.isValid())
        return BrushOf(AColor);
    // The gradient's ends go through the same mapping as the outline, so the bar's colour sits at
    // the base and white at the value end in every direction.
    QLinearGradient gradient(AFace.Unit.map(QPointF(0.5, 0)), AFace.Unit.map(QPointF(0.5, 1)));
    gradient.setColorAt(0, AColor);
    gradient.setColorAt(1, Qt::white);
    return gradient;
}

// Paints a light edge along the left and top and a dark one along the right and bottom, which
// makes the face look raised.
void DrawBevelEdges(QPainter &APainter, const QRectF &ARect, const QColor &AColor)
{
    // The edge is 3 pixels or a quarter of the shorter side, whichever is less. A bar 8 wide gets
    // 2; one narrower than 4 would get less than a pixel and is left without edges.
    const double inset = std::min({3.0, ARect.width() / 4, ARect.height() / 4});
    if (inset < 1 || !AColor.isValid())
        return;
    const QRectF inner = ARect.adjusted(inset, inset, -inset, -inset);
    // The pen stays off after this function; DrawBar sets its own pen before each bar.
    APainter.setPen(Qt::NoPen);
    APainter.setBrush(AColor.lighter(140));
    APainter.drawPolygon(Polygon({ARect.bottomLeft(), ARect.topLeft(), ARect.topRight(), inner.topRight(),
                                  inner.topLeft(), inner.bottomLeft()}));
    APainter.setBrush(AColor.darker(140));
    APainter.drawPolygon(Polygon({ARect.topRight(), ARect.bottomRight(), ARect.bottomLeft(), inner.bottomLeft(),
                                  inner.bottomRight(), inner.topRight()}));
}

// The top (or bottom) and the side (right or left) of a box, seen from the
// front along the depth.
void DrawBoxSides(QPainter &APainter, const QRectF &ARect, const QPointF &ADepth, const QColor &AColor)
{
    // The signs of the depth tell which two sides can be seen. A depth of (10, -10) points up and
    // to the right, so the top and the right side are drawn.
    const bool up = ADepth.y() < 0;
    const bool right = ADepth.x() > 0;
    const QPointF a = up ? ARect.topLeft() : ARect.bottomLeft();
    const QPointF b = up ? ARect.topRight() : ARect.bottomRight();
    const QPointF c = right ? ARect.topRight() : ARect.topLeft();
    const QPointF d = right ? ARect.bottomRight() : ARect.bottomLeft();
    APainter.setBrush(BrushOf(AColor.isValid() ? AColor.darker(115) : AColor));
    APainter.drawPolygon(Polygon({a, b, b + ADepth, a + ADepth}));
    APainter.setBrush(BrushOf(AColor.isValid() ? AColor.darker(140) : AColor));
    APainter.drawPolygon(Polygon({c, c + ADepth, d + ADepth, d}));
}

// Paints from back to front: the sides or the shifted copy first, the face over them, and the
// bevel edges last. Another order would let the darker parts cover the face.
void DrawBar(Scene &AScene, const CustomBarSeries &ASeries, const BarFace &AFace, const QColor &AColor,
             const QPointF &ADepth)
{
    QPainter &painter = AScene.Painter;
    const QPainterPath shape = AFace.Unit.map(UnitShape(ASeries.BarStyle, AFace));
    painter.setPen(PenOf(ASeries.BarPen));
    if (!ADepth.isNull()) {
        if (IsBox(ASeries.BarStyle)) {
            DrawBoxSides(painter, AFace.Rect, ADepth, AColor);
        } else {
            painter.setBrush(BrushOf(AColor.isValid() ? AColor.darker(140) : AColor));
            painter.drawPath(shape.translated(ADepth));
        }
    }
    painter.setBrush(FaceBrush(ASeries.BarStyle, AFace, AColor));
    painter.drawPath(shape);
    if (ASeries.BarStyle == TBarStyle::Bevel)
        DrawBevelEdges(painter, AFace.Rect, AColor);
}

// The face of point j: its slot across the place, from Start to End along
// the values, on whole pixels.
QRectF FaceRect(const Scene &AScene, const SeriesPlan &APlan, std::size_t AJ, double AWidth)
{
    const double centre = AScene.PlaceScale(APlan).Pixel(APlan.X[AJ]);
    // The slots of a place are centred on it as a group: with two slots of width 10 around pixel
    // 100, slot 0 starts at 90 and slot 1 at 100. Only the group's start is rounded and the width
    // is whole, so neighbouring bars touch without gaps.
    const double from = std::round(centre - AWidth * APlan.Slots / 2) + AWidth * APlan.Slot;
    const AxisScale &values = AScene.ValueScale(APlan);
    const double a = std::round(values.Pixel(APlan.Start[AJ]));
    const double b = std::round(values.Pixel(APlan.End[AJ]));
    // A value below its base gives its pixels in the other order, and min and max keep the
    // rectangle's size from going negative.
    const QRectF rect = APlan.Horizontal ? QRectF(QPointF(std::min(a, b), from), QPointF(std::max(a, b), from + AWidth))
                                         : QRectF(QPointF(from, std::min(a, b)), QPointF(from + AWidth, std::max(a, b)));
    return rect.translated(AScene.Front(APlan));
}

// Middle of the edge at the bar's value, the opposite edge for bars that run below their base.
// Marks start from here.
QPointF ValueEnd(const QRectF &AFace, bool AHorizontal, bool ABelow)
{
    if (AHorizontal)
        return {ABelow ? AFace.left() : AFace.right(), AFace.center().y()};
    return {AFace.center().x(), ABelow ? AFace.bottom() : AFace.top()};
}

} // namespace

// The plan's series must be a CustomBarSeries, as the static_cast does not check it.
void DrawBars(Scene &AScene, const SeriesPlan &APlan)
{
    const auto &series = static_cast<const CustomBarSeries &>(*APlan.Series);
    const double step = AScene.PlaceScale(APlan).UnitPixels();
    // The bars' share of a place is split evenly among the slots. At least one pixel is kept, so
    // crowded bars overlap but do not vanish.
    const double width = std::max(1.0, std::round(step * BarWidthShare / APlan.Slots));
    const QPointF depth = AScene.Back(APlan) - AScene.Front(APlan);
    for (std::size_t j = 0; j < APlan.End.size(); ++j) {
        if (!std::isfinite(APlan.End[j]))
            continue;
        // The direction follows from the bar's own start and not from zero, so it also holds for
        // bars that begin elsewhere. A bar of no length counts as pointing up.
        const bool below = APlan.End[j] < APlan.Start[j];
        const BarFace face = FaceOf(FaceRect(AScene, APlan, j, width), APlan.Horizontal, below);
        DrawBar(AScene, series, face, ColorOf(AScene.PointColor(APlan, int(j))), depth);
        const QPointF end = ValueEnd(face.Rect, APlan.Horizontal, below);
        AScene.KeepPoint(APlan, int(j), face.Rect, end);
        AScene.AddMark(APlan, int(j), end, AScene.MarkDirection(APlan, int(j)));
    }
}

} // namespace plat::chartdraw
