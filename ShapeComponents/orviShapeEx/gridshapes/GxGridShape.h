#pragma once
// A floating shape anchored to grid cells. Its top-left and bottom-right
// corners each lie at a pixel offset inside a cell (column, row); moving or
// sizing the shape takes new anchors from its pixels, and the grid's
// scrolls, size changes and structure changes put it back at the pixels of
// its anchors, by its anchor type:
//   satAnchorPos      the top-left corner follows its cell, the size stays;
//   satAnchorPosSize  both corners follow their cells;
//   satAnchorNone     the shape keeps its pixels (its anchors still follow
//                     inserted and deleted rows and columns).
// The shape lies on the grid's graphic context without a parent, so its
// pixels are the grid's client pixels.

#include "GxCellRecords.h"
#include "GxGridShapes.h"
#include "GxShapeBases.h"

class TGxCustomGrid;

namespace GxShapeBases {

enum TGxGridShapeType : std::uint8_t { shapeImage, shapeChart, shapePostil };

class TGxGridShape : public TShape, public virtual IGxGridShape
{
public:
    explicit TGxGridShape(TGxCustomGrid &AGrid);

    TGxCustomGrid &Grid() const { return FGrid; }
    virtual TGxGridShapeType GetShapeType() const = 0;
    // (X, Y) in the parent's pixels; no point here.
    virtual bool HitTest(std::int32_t X, std::int32_t Y) const;
    // Read by nothing in this layer.
    std::int32_t GetLevel() const { return FLevel; }
    void SetLevel(std::int32_t AValue) { FLevel = AValue; }

    QString GetShapeData() const override { return {}; }
    void SetShapeData(const QString &) override {}
    TGxGridShapeAnchorType GetAnchorType() const override { return FAnchorType; }
    void SetAnchorType(TGxGridShapeAnchorType AValue) override { FAnchorType = AValue; }
    QPoint GetAnchorLeftTopCoord() const override { return FAnchorLeftTopCoord; }
    QPoint GetAnchorLeftTopOffset() const override { return FAnchorLeftTopOffset; }
    QPoint GetAnchorRightBottomCoord() const override { return FAnchorRightBottomCoord; }
    QPoint GetAnchorRightBottomOffset() const override { return FAnchorRightBottomOffset; }
    void SetAnchorLeftTopCoord(const QPoint &AValue) override { FAnchorLeftTopCoord = AValue; }
    void SetAnchorLeftTopOffset(const QPoint &AValue) override { FAnchorLeftTopOffset = AValue; }
    void SetAnchorRightBottomCoord(const QPoint &AValue) override { FAnchorRightBottomCoord = AValue; }
    void SetAnchorRightBottomOffset(const QPoint &AValue) override { FAnchorRightBottomOffset = AValue; }
    std::int32_t GetZOrder() const override { return TShape::GetZOrder(); }
    void SetZOrder(std::int32_t AValue) override { TShape::SetZOrder(AValue); }
    void Relocate(bool AInvalidate) override;
    using TShape::Invalidate;
    void Invalidate() override { TShape::Invalidate(); }
    void Print(QPainter &, const QRect &, const QRect &) override {}

    // A point inside the shape, right and bottom edges excluded, starts a
    // move or size gesture (GxGridShapeJitTool.h).
    TJitToolRef GetJitTool(std::int32_t X, std::int32_t Y) override;

    // The grid's rows or columns changed: anchors at or after AIndex move;
    // the shape follows when an anchor moved.
    void InsertRows(std::int32_t AIndex, std::int32_t ACount);
    void DeleteRows(std::int32_t AIndex, std::int32_t ACount);
    void InsertCols(std::int32_t AIndex, std::int32_t ACount);
    void DeleteCols(std::int32_t AIndex, std::int32_t ACount);
    // Relocates when a corner that follows its cell lies at or after the
    // column or row.
    void CheckRelocate(std::int32_t AnchorCol, std::int32_t AnchorRow, bool AInvalidate);

protected:
    // Takes the anchors from the pixels.
    void BoundsChanged() override;

private:
    using TAxis = int &(QPoint::*)();
    void AnchorsInserted(TAxis AAxis, std::int32_t AIndex, std::int32_t ACount);
    void AnchorsDeleted(TAxis AAxis, std::int32_t AIndex, std::int32_t ACount);
    void AnchorAt(const QPoint &APoint, QPoint &ACoord, QPoint &AOffset) const;
    QPoint AnchorPixels(const QPoint &ACoord, const QPoint &AOffset) const;

    TGxCustomGrid &FGrid;
    QPoint FAnchorLeftTopCoord;
    QPoint FAnchorLeftTopOffset;
    QPoint FAnchorRightBottomCoord;
    QPoint FAnchorRightBottomOffset;
    TGxGridShapeAnchorType FAnchorType = satAnchorPos;
    std::int32_t FLevel = 0;
};

} // namespace GxShapeBases
