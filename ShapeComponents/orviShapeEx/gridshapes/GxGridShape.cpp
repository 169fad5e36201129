/*
 * Keeps a shape's pixel bounds and its two cell anchors in step. BoundsChanged goes from pixels to
 * anchors and Relocate from anchors to pixels, both by way of the grid's current column and row
 * positions. Inserted and deleted rows or columns edit the anchors first and then call Relocate,
 * which decides by the anchor type whether the pixels change.
 */
#include "GxGridShape.h"

#include "GxCustomGrid.h"
#include "GxGridGraphicContext.h"
#include "GxGridShapeJitTool.h"
#include "GxShapePixels_p.h"

#include <algorithm>

namespace GxShapeBases {

TGxGridShape::TGxGridShape(TGxCustomGrid &AGrid) : TShape(AGrid.ShapeGraphicContext(), nullptr), FGrid(AGrid)
{
}

bool TGxGridShape::HitTest(std::int32_t, std::int32_t) const
{
    return false;
}

TJitToolRef TGxGridShape::GetJitTool(std::int32_t X, std::int32_t Y)
{
    // For a width of 10, X runs from 0 to 9; a shape without width or height never gives a tool.
    if (X < 0 || Y < 0 || X >= FWidth || Y >= FHeight)
        return nullptr;
    // The tool shares ownership of the shape, so the shape lives through the gesture.
    // shared_from_this needs a shape that a shared_ptr already holds.
    return std::make_shared<TGxGridShapeJitTool>(std::static_pointer_cast<TGxGridShape>(shared_from_this()));
}

// ---------------------------------------------------------------- anchors and pixels

// A cell from a stored file may lie before the first column or row: it is
// placed at the first one.
QPoint TGxGridShape::AnchorPixels(const QPoint &ACoord, const QPoint &AOffset) const
{
    // The sum is made in 64 bits and then clamped, as a large offset could overflow an int.
    return QPoint(GxClampPixels(std::int64_t(FGrid.CalcLeft(std::max(ACoord.x(), 0))) + AOffset.x()),
                  GxClampPixels(std::int64_t(FGrid.CalcTop(std::max(ACoord.y(), 0))) + AOffset.y()));
}

void TGxGridShape::AnchorAt(const QPoint &APoint, QPoint &ACoord, QPoint &AOffset) const
{
    // The offset is taken from the corner of the cell found, so AnchorPixels gives the same point
    // back while the grid's positions are unchanged.
    ACoord = FGrid.PtToCoordInClient(APoint);
    AOffset = APoint - QPoint(FGrid.CalcLeft(ACoord.x()), FGrid.CalcTop(ACoord.y()));
}

// A corner over the fixed columns (rows) is anchored at the first client
// column (row) with offset 0; the other corner's offset takes the
// difference.
void TGxGridShape::BoundsChanged()
{
    const QPoint origin = GetGraphicContext().ScreenToClient(ClientToScreen(QPoint(0, 0)));
    AnchorAt(origin, FAnchorLeftTopCoord, FAnchorLeftTopOffset);
    const QPoint corner(GxClampPixels(std::int64_t(origin.x()) + FWidth), GxClampPixels(std::int64_t(origin.y()) + FHeight));
    // The far corner must be anchored before the corrections below, which change its offset.
    AnchorAt(corner, FAnchorRightBottomCoord, FAnchorRightBottomOffset);
    // With one fixed column and column 1 starting at pixel 50, a shape at 30 with width 100 gets
    // the offsets -20 and 80, both in column 1. They become 0 and 100, so the width between the
    // anchors is still 100.
    if (FAnchorLeftTopCoord.x() == FGrid.FixedColCount() && FAnchorLeftTopOffset.x() < 0) {
        FAnchorRightBottomOffset.rx() -= FAnchorLeftTopOffset.x();
        FAnchorLeftTopOffset.setX(0);
    }
    if (FAnchorLeftTopCoord.y() == FGrid.FixedRowCount() && FAnchorLeftTopOffset.y() < 0) {
        FAnchorRightBottomOffset.ry() -= FAnchorLeftTopOffset.y();
        FAnchorLeftTopOffset.setY(0);
    }
}

void TGxGridShape::Relocate(bool AInvalidate)
{
    if (FAnchorType != satAnchorPos && FAnchorType != satAnchorPosSize)
        return;
    const QPoint topLeft = AnchorPixels(FAnchorLeftTopCoord, FAnchorLeftTopOffset);
    if (FAnchorType == satAnchorPos) {
        SetBoundsEx(topLeft.x(), topLeft.y(), FWidth, FHeight, AInvalidate);
        return;
    }
    // The size is the distance between the corners: a column between them that grows by 20 pixels
    // makes the shape 20 wider.
    const QPoint bottomRight = AnchorPixels(FAnchorRightBottomCoord, FAnchorRightBottomOffset);
    SetBoundsEx(topLeft.x(), topLeft.y(), bottomRight.x() - topLeft.x(), bottomRight.y() - topLeft.y(), AInvalidate);
}

void TGxGridShape::CheckRelocate(std::int32_t AnchorCol, std::int32_t AnchorRow, bool AInvalidate)
{
    const bool follows = FAnchorType != satAnchorNone, sizes = FAnchorType == satAnchorPosSize;
    // One axis is enough to match. The bottom-right corner counts only for a shape that sizes, as
    // otherwise Relocate does not read it.
    if ((follows && (FAnchorLeftTopCoord.x() >= AnchorCol || FAnchorLeftTopCoord.y() >= AnchorRow)) ||
        (sizes && (FAnchorRightBottomCoord.x() >= AnchorCol || FAnchorRightBottomCoord.y() >= AnchorRow)))
        Relocate(AInvalidate);
}

// ---------------------------------------------------------------- structure changes

void TGxGridShape::AnchorsInserted(TAxis AAxis, std::int32_t AIndex, std::int32_t ACount)
{
    bool moved = false;
    for (QPoint *coord : {&FAnchorLeftTopCoord, &FAnchorRightBottomCoord}) {
        int &at = (coord->*AAxis)();
        // An anchor exactly at AIndex moves too: two rows inserted at 3 take an anchor from 3 to
        // 5, while one at 2 stays.
        if (at >= AIndex) {
            at = GxClampPixels(std::int64_t(at) + ACount);
            moved = true;
        }
    }
    if (moved)
        Relocate(true);
}

// An anchor in a deleted row (column) moves to the first row after the
// deleted ones, at its top (left) edge.
void TGxGridShape::AnchorsDeleted(TAxis AAxis, std::int32_t AIndex, std::int32_t ACount)
{
    bool moved = false;
    // Each cell is paired with its offset, because an anchor that loses its cell must lose its
    // offset as well.
    const std::pair<QPoint *, QPoint *> anchors[] = {{&FAnchorLeftTopCoord, &FAnchorLeftTopOffset},
                                                     {&FAnchorRightBottomCoord, &FAnchorRightBottomOffset}};
    for (const auto &[coord, offset] : anchors) {
        int &at = (coord->*AAxis)();
        if (at < AIndex)
            continue;
        // With three rows deleted at 2, an anchor at 6 goes to 3 and keeps its offset. One at 4
        // comes to 1, which is before AIndex, so it is put at 2 with offset 0.
        at = GxClampPixels(std::int64_t(at) - ACount);
        if (at < AIndex) {
            at = AIndex;
            (offset->*AAxis)() = 0;
        }
        moved = true;
    }
    if (moved)
        Relocate(true);
}

void TGxGridShape::InsertRows(std::int32_t AIndex, std::int32_t ACount)
{
    AnchorsInserted(&QPoint::ry, AIndex, ACount);
}

void TGxGridShape::DeleteRows(std::int32_t AIndex, std::int32_t ACount)
{
    AnchorsDeleted(&QPoint::ry, AIndex, ACount);
}

void TGxGridShape::InsertCols(std::int32_t AIndex, std::int32_t ACount)
{
    AnchorsInserted(&QPoint::rx, AIndex, ACount);
}

void TGxGridShape::DeleteCols(std::int32_t AIndex, std::int32_t ACount)
{
    AnchorsDeleted(&QPoint::rx, AIndex, ACount);
}

} // namespace GxShapeBases
