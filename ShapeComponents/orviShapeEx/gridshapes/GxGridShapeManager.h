#pragma once
// The shape manager of a grid: the root of the grid's floating shapes over
// its client area, told by the grid of scrolls, size changes and inserted
// and deleted rows and columns, which it passes on to every grid shape in
// list order. Shapes added through the grid must be shapes of this family.

#include "GxGridShapes.h"
#include "GxShapeBases.h"

namespace GxShapeBases {

class TGxGridShape;

class TGxGridShapeManager : public TShapeManager, public IGxGridShapeManager
{
public:
    using TShapeManager::TShapeManager;

    void SetBounds(std::int32_t ALeft, std::int32_t ATop, std::int32_t AWidth, std::int32_t AHeight) override;
    // Raises EInvalidCast for a shape of another family.
    std::int32_t Add(std::shared_ptr<IGxGridShape> AShape) override;
    // Raises EListError for an index outside the list.
    void Delete(std::int32_t AIndex) override;
    void Clear() override;
    std::int32_t GetCount() const override;
    std::shared_ptr<IGxGridShape> GetShape(std::int32_t AIndex) const override;
    void Paint(QPainter &APainter, const QRect &AClipRect) override;
    void InsertRows(std::int32_t AIndex, std::int32_t ACount) override;
    void DeleteRows(std::int32_t AIndex, std::int32_t ACount) override;
    void InsertCols(std::int32_t AIndex, std::int32_t ACount) override;
    void DeleteCols(std::int32_t AIndex, std::int32_t ACount) override;
    void ColsResized(std::int32_t AFirstCol) override;
    void RowsResized(std::int32_t AFirstRow) override;
    void RelocateAll() override;

private:
    // A shape may change the list while it is told: the walk holds its own
    // references.
    void ForEachGridShape(const std::function<void(TGxGridShape &)> &AProc);
};

} // namespace GxShapeBases
