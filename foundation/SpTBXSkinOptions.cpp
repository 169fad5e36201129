#include "SpTBXSkinOptions.h"

#include <QtGui/QColor>
#include <QtGui/QLinearGradient>
#include <QtGui/QPainter>

namespace {

QColor Colour(plat::TColor AColor, const QColor &AFallback)
{
    const QColor colour = plat::ToQColor(AColor);
    return colour.isValid() ? colour : AFallback;
}

// Fills ARect from AFrom to ATo along one axis.
void Gradient(QPainter &ACanvas, const QRectF &ARect, const QColor &AFrom, const QColor &ATo, Qt::Orientation AAxis)
{
    const QPointF end = AAxis == Qt::Horizontal ? ARect.topRight() : ARect.bottomLeft();
    QLinearGradient gradient(ARect.topLeft(), end);
    gradient.setColorAt(0, AFrom);
    gradient.setColorAt(1, ATo);
    ACanvas.fillRect(ARect, gradient);
}

void PaintBody(QPainter &ACanvas, const QRect &ARect, const TSpTBXSkinFill &AFill)
{
    const QColor c1 = plat::ToQColor(AFill.Color1);
    const QColor c2 = Colour(AFill.Color2, c1);
    const QColor c3 = Colour(AFill.Color3, c2);
    const QColor c4 = Colour(AFill.Color4, c3);
    const Qt::Orientation axis = AFill.Kind % 2 == 0 ? Qt::Horizontal : Qt::Vertical;
    const QRectF rect(ARect);
    if (AFill.Kind < 2) {
        Gradient(ACanvas, rect, c1, c2, axis);
        return;
    }
    QRectF first = rect;
    QRectF second = rect;
    if (axis == Qt::Horizontal) {
        first.setWidth(rect.width() / 2);
        second.setLeft(first.right());
    } else {
        first.setHeight(rect.height() / 2);
        second.setTop(first.bottom());
    }
    Gradient(ACanvas, first, c1, c2, axis);
    Gradient(ACanvas, second, c3, c4, axis);
}

// One rectangle of lines, corners cut by ACut pixels.
void PaintFrame(QPainter &ACanvas, const QRect &ARect, int ACut, const QColor &ATopLeft, const QColor &ABottomRight)
{
    const int left = ARect.left();
    const int top = ARect.top();
    const int right = ARect.left() + ARect.width() - 1;
    const int bottom = ARect.top() + ARect.height() - 1;
    ACanvas.fillRect(QRect(QPoint(left + ACut, top), QPoint(right - ACut, top)), ATopLeft);
    ACanvas.fillRect(QRect(QPoint(left, top + ACut), QPoint(left, bottom - ACut)), ATopLeft);
    ACanvas.fillRect(QRect(QPoint(left + ACut, bottom), QPoint(right - ACut, bottom)), ABottomRight);
    ACanvas.fillRect(QRect(QPoint(right, top + ACut), QPoint(right, bottom - ACut)), ABottomRight);
}

void PaintBorders(QPainter &ACanvas, const QRect &ARect, const TSpTBXSkinFill &AFill)
{
    const int cut = qBound(0, AFill.Kind, 2);
    const QColor c1 = plat::ToQColor(AFill.Color1);
    PaintFrame(ACanvas, ARect, cut, c1, Colour(AFill.Color2, c1));
    const QColor c3 = plat::ToQColor(AFill.Color3);
    if (c3.isValid())
        PaintFrame(ACanvas, ARect.adjusted(1, 1, -1, -1), cut, c3, Colour(AFill.Color4, c3));
}

} // namespace

TSpTBXSkinOptions::TSpTBXSkinOptions(QString ASkinName, QString ASkinAuthor)
    : FSkinName(std::move(ASkinName)), FSkinAuthor(std::move(ASkinAuthor))
{
}

TSpTBXSkinOptions::~TSpTBXSkinOptions() = default;

const TSpTBXSkinOptionEntry &TSpTBXSkinOptions::Options(TSpTBXSkinComponentsType AComponent,
                                                        TSpTBXSkinStatesType AState) const
{
    return FOptions.at(AComponent).at(AState);
}

TSpTBXSkinOptionEntry &TSpTBXSkinOptions::Options(TSpTBXSkinComponentsType AComponent, TSpTBXSkinStatesType AState)
{
    return FOptions.at(AComponent).at(AState);
}

void TSpTBXSkinOptions::SetOptions(std::span<const TSpTBXSkinRow> ARows)
{
    for (const TSpTBXSkinRow &row : ARows)
        Options(row.Component, row.State) = {row.Body, row.Borders};
}

void TSpTBXSkinOptions::CopyOptions(TSpTBXSkinComponentsType AFrom, TSpTBXSkinComponentsType ATo)
{
    FOptions.at(ATo) = FOptions.at(AFrom);
}

void TSpTBXSkinOptions::PaintBackground(QPainter &ACanvas, const QRect &ARect, TSpTBXSkinComponentsType AComponent,
                                        TSpTBXSkinStatesType AState) const
{
    if (ARect.isEmpty())
        return;
    const TSpTBXSkinOptionEntry &entry = Options(AComponent, AState);
    if (!entry.Body.IsEmpty())
        PaintBody(ACanvas, ARect, entry.Body);
    if (!entry.Borders.IsEmpty())
        PaintBorders(ACanvas, ARect, entry.Borders);
}
