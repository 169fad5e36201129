#include "GxImageShape.h"

#include "GxImageRecord.h"
#include "GxShapeClassNames.h"
#include "GxShapePixels_p.h"
#include "GxShapePrintMapping.h"

#include <QtGui/QPainter>

#include <algorithm>

namespace GxShapeBases {

TGxImageShape::TGxImageShape(TGxCustomGrid &AGrid) : TGxBaseUIShape(AGrid)
{
}

TGxImageShape::~TGxImageShape() = default;

void TGxImageShape::SetPicture(const TGxGraphic *AValue)
{
    FPicture = AValue ? std::make_unique<TGxGraphic>(*AValue) : nullptr;
}

void TGxImageShape::LoadFromFile(const QString &AFileName)
{
    FPicture = GxLoadGraphicFromFile(AFileName);
}

QString TGxImageShape::GetShapeClassName() const
{
    return TGxImageShapeFactory::ShapeClassName();
}

// A picture kept only as file bytes (a metafile) cannot be shown: it draws
// as a shape without a picture.
void TGxImageShape::Draw(QPainter &ACanvas, const QRect &)
{
    const QRect rect = GetClientRect();
    if (FPicture && !FPicture->Image.isNull())
        ACanvas.drawImage(rect, FPicture->Image);
    else
        ACanvas.fillRect(rect, QColor(192, 192, 192));
    if (!GetSelected())
        return;
    ACanvas.setPen(QPen(QColor(77, 115, 153), 1));
    ACanvas.setBrush(Qt::NoBrush);
    GxRectangle(ACanvas, 0, 0, FWidth, FHeight);
    DrawSelectionHandles(ACanvas, FWidth, FHeight);
}

// The picture is stretched over the shape's whole place on the page and the
// part inside the printed cells copied there; only that part is ever made.
void TGxImageShape::Print(QPainter &ACanvas, const QRect &AGridClipRect, const QRect &APrintClipRect)
{
    const TGxEdges grid = GxEdgesOf(AGridClipRect);
    const TGxEdges shape{FLeft, FTop, std::int64_t(FLeft) + FWidth, std::int64_t(FTop) + FHeight};
    const TGxEdges visible = GxIntersection(shape, grid);
    if (visible.IsEmpty() || !FPicture || FPicture->Image.isNull())
        return;
    const TGxPrintMapping mapping(grid, GxEdgesOf(APrintClipRect));
    const TGxEdges device = mapping.Map(visible), whole = mapping.Map(shape);
    if (device.IsEmpty())
        return;
    QImage part(int(device.Width()), int(device.Height()), QImage::Format_RGB32);
    part.fill(Qt::white);
    {
        QPainter painter(&part);
        // Held to half the 32-bit range, so that the rectangle's own sums fit.
        const auto fit = [](std::int64_t AValue) { return int(std::clamp<std::int64_t>(AValue, -(1 << 30), 1 << 30)); };
        painter.drawImage(QRect(fit(whole.Left - device.Left), fit(whole.Top - device.Top), fit(whole.Width()),
                                fit(whole.Height())),
                          FPicture->Image);
    }
    ACanvas.drawImage(QPoint(int(device.Left), int(device.Top)), part);
}

QString TGxImageShapeFactory::ShapeClassName()
{
    return GxImageShapeClassName;
}

std::shared_ptr<IGxGridShape> TGxImageShapeFactory::CreateShape(TGxCustomGrid &AGrid)
{
    return std::make_shared<TGxImageShape>(AGrid);
}

} // namespace GxShapeBases
