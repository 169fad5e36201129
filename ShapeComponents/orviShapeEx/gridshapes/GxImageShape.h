#pragma once
// A picture floating over the grid, anchored to cells, stored in workbook
// files with its picture beside it in the sheet's picture list, and printed
// with the grid. It owns a copy of its picture; without one it shows a
// silver rectangle and prints nothing.

#include "GxBaseUIShape.h"

#include <memory>

struct TGxGraphic;

namespace GxShapeBases {

class TGxImageShape : public TGxBaseUIShape, public IGxImageShape
{
public:
    explicit TGxImageShape(TGxCustomGrid &AGrid);
    ~TGxImageShape() override;

    const TGxGraphic *GetPicture() const override { return FPicture.get(); }
    void SetPicture(const TGxGraphic *AValue) override;
    // Raises EReadError for a file that cannot be read or holds no picture.
    void LoadFromFile(const QString &AFileName);
    QString GetShapeClassName() const override;
    TGxGridShapeType GetShapeType() const override { return shapeImage; }
    // The picture stretched over the shape; a selected shape adds its frame
    // and handles.
    void Draw(QPainter &ACanvas, const QRect &AClipRect) override;
    // Only the part of the picture inside the printed cells, at the page's
    // scale.
    void Print(QPainter &ACanvas, const QRect &AGridClipRect, const QRect &APrintClipRect) override;

private:
    std::unique_ptr<TGxGraphic> FPicture;
};

// Makes image shapes for the workbook reader.
class TGxImageShapeFactory : public TGxShapeFactory
{
public:
    static QString ShapeClassName();
    // Not added to the grid.
    std::shared_ptr<IGxGridShape> CreateShape(TGxCustomGrid &AGrid) override;
};

} // namespace GxShapeBases
