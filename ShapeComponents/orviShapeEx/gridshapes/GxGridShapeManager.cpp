/*
 * Serves the grid's manager interface from the shape list that TShapeManager keeps. Adding,
 * deleting and painting go straight to that base, while changes of rows, columns and sizes go
 * through ForEachGridShape to the shapes, which correct their own anchors and pixels. The manager
 * adds no state of its own.
 */
#include "GxGridShapeManager.h"

#include "Exception.h"
#include "GxGridShape.h"

#include <limits>

namespace GxShapeBases {

void TGxGridShapeManager::SetBounds(std::int32_t ALeft, std::int32_t ATop, std::int32_t AWidth, std::int32_t AHeight)
{
    // The qualified name reaches the base; without it the override would call itself.
    TShapeManager::SetBounds(ALeft, ATop, AWidth, AHeight);
}

std::int32_t TGxGridShapeManager::Add(std::shared_ptr<IGxGridShape> AShape)
{
    // A null pointer fails this cast as well and raises the same exception.
    TShapeRef shape = std::dynamic_pointer_cast<TShape>(AShape);
    if (!shape)
        throw EInvalidCast();
    return TShapeManager::Add(std::move(shape));
}

void TGxGridShapeManager::Delete(std::int32_t AIndex)
{
    TShapeManager::Delete(AIndex);
}

void TGxGridShapeManager::Clear()
{
    TShapeManager::Clear();
}

std::int32_t TGxGridShapeManager::GetCount() const
{
    return Count();
}

std::shared_ptr<IGxGridShape> TGxGridShapeManager::GetShape(std::int32_t AIndex) const
{
    // Gives null for a listed shape that is not an IGxGridShape.
    return std::dynamic_pointer_cast<IGxGridShape>(Item(AIndex));
}

void TGxGridShapeManager::Paint(QPainter &APainter, const QRect &AClipRect)
{
    TShapeManager::Paint(APainter, AClipRect);
}

void TGxGridShapeManager::ForEachGridShape(const std::function<void(TGxGridShape &)> &AProc)
{
    // A shape removed during the walk is still told, and one added during it is not.
    const std::vector<TShapeRef> shapes(FSubShapeList.begin(), FSubShapeList.end());
    for (const TShapeRef &shape : shapes)
        if (auto *gridShape = dynamic_cast<TGxGridShape *>(shape.get()))
            AProc(*gridShape);
}

void TGxGridShapeManager::InsertRows(std::int32_t AIndex, std::int32_t ACount)
{
    // Shapes relocate at once from the grid's positions, so the grid must have its new rows before
    // this call.
    ForEachGridShape([=](TGxGridShape &AShape) { AShape.InsertRows(AIndex, ACount); });
}

void TGxGridShapeManager::DeleteRows(std::int32_t AIndex, std::int32_t ACount)
{
    ForEachGridShape([=](TGxGridShape &AShape) { AShape.DeleteRows(AIndex, ACount); });
}

void TGxGridShapeManager::InsertCols(std::int32_t AIndex, std::int32_t ACount)
{
    ForEachGridShape([=](TGxGridShape &AShape) { AShape.InsertCols(AIndex, ACount); });
}

void TGxGridShapeManager::DeleteCols(std::int32_t AIndex, std::int32_t ACount)
{
    ForEachGridShape([=](TGxGridShape &AShape) { AShape.DeleteCols(AIndex, ACount); });
}

void TGxGridShapeManager::ColsResized(std::int32_t AFirstCol)
{
    ForEachGridShape([=](TGxGridShape &AShape) {
        // The largest int as the row leaves the choice to the columns: with AFirstCol 3, a shape
        // whose corners lie in column 2 is not relocated.
        AShape.CheckRelocate(AFirstCol, std::numeric_limits<std::int32_t>::max(), true);
    });
}

void TGxGridShapeManager::RowsResized(std::int32_t AFirstRow)
{
    ForEachGridShape([=](TGxGridShape &AShape) {
        AShape.CheckRelocate(std::numeric_limits<std::int32_t>::max(), AFirstRow, true);
    });
}

void TGxGridShapeManager::RelocateAll()
{
    // Passes false for the repaint, so a caller that needs one has to ask for it.
    ForEachGridShape([](TGxGridShape &AShape) { AShape.Relocate(false); });
}

} // namespace GxShapeBases
