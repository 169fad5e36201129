#pragma once
// A cell's note shown over the grid while the pointer rests on the cell: a
// tooltip-coloured box of 200 x 100 pixels with a shadow, a leader line to
// the cell's top-right corner and the note text wrapped inside. It is
// placed once, when made, beside the cell where the grid has room. It has
// no factory identifier and is never stored.

#include "GxGridShape.h"

class TGxCell;

namespace GxShapeBases {

class TGxPostilShape : public TGxGridShape, public IGxPostilShape
{
public:
    explicit TGxPostilShape(TGxCell &ACell);

    TGxCell *GetCell() const override { return &FCell; }
    QString GetShapeClassName() const override { return {}; }
    TGxGridShapeType GetShapeType() const override { return shapePostil; }
    // Inside the box, right and bottom edges excluded.
    bool HitTest(std::int32_t X, std::int32_t Y) const override;
    using TGxGridShape::Invalidate;
    // The box and the leader line, on the grid.
    void Invalidate() override;
    void Draw(QPainter &ACanvas, const QRect &AClipRect) override;

private:
    QRect PlacedBox(const QRect &ACell) const;

    TGxCell &FCell;
    // The cell's top-right corner in grid client pixels when the note was
    // made.
    QPoint FCellPos;
};

} // namespace GxShapeBases
