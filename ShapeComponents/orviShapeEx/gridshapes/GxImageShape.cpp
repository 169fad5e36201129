#include "GxImageShape.h"

#include "GxImageRecord.h"
#include "GxShapeClassNames.h"
#include "GxShapePixels_p.h"

#include <QtGui/QPainter>

#include <algorithm>
#include <cmath>

namespace GxShapeBases {

namespace {

// Edges of the window system's rectangles: right and bottom exclusive.
struct TEdges
{
    std::int64_t Left, Top, Right, Bottom;

    std::int64_t Width() const { return Right - Left; }
    std::int64_t Height() const { return Bottom - Top; }
    bool IsEmpty() const { return Right <= Left || Bottom <= Top; }
};

// The printer's rectangles give their end lines as right() and bottom().
TEdges EdgesOf(const QRect &ARect)
{
    return {ARect.left(), ARect.top(), ARect.right(), ARect.bottom()};
}

TEdges Intersection(const TEdges &A, const TEdges &B)
{
    return {std::max(A.Left, B.Left), std::max(A.Top, B.Top), std::min(A.Right, B.Right), std::min(A.Bottom, B.Bottom)};
}

// Grid pixels to device pixels, rounded half to even.
class TPrintMapping
{
public:
    TPrintMapping(const TEdges &AGrid, const TEdges &APrint)
        : FGrid(AGrid), FPrint(APrint), FScaleX(double(APrint.Width()) / double(AGrid.Width())),
          FScaleY(double(APrint.Height()) / double(AGrid.Height()))
    {
    }

    TEdges Map(const TEdges &ARect) const
    {
        return {MapX(ARect.Left), MapY(ARect.Top), MapX(ARect.Right), MapY(ARect.Bottom)};
    }

private:
    std::int64_t MapX(std::int64_t X) const { return FPrint.Left + std::int64_t(std::nearbyint(double(X - FGrid.Left) * FScaleX)); }
    std::int64_t MapY(std::int64_t Y) const { return FPrint.Top + std::int64_t(std::nearbyint(double(Y - FGrid.Top) * FScaleY)); }

    TEdges FGrid;
    TEdges FPrint;
    double FScaleX;
    double FScaleY;
};

} // namespace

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
    const TEdges grid = EdgesOf(AGridClipRect);
    const TEdges shape{FLeft, FTop, std::int64_t(FLeft) + FWidth, std::int64_t(FTop) + FHeight};
    const TEdges visible = Intersection(shape, grid);
    if (visible.IsEmpty() || !FPicture || FPicture->Image.isNull())
        return;
    const TPrintMapping mapping(grid, EdgesOf(APrintClipRect));
    const TEdges device = mapping.Map(visible), whole = mapping.Map(shape);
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
