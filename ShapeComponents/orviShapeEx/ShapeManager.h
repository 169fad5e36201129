#pragma once
// The child list of every shape and the root of a scene's shape tree. The
// root stands for the whole drawing: every point of the scene hits it, it
// names new shapes, filters which shapes take part in painting, hit testing
// and layout, and reports the size of all content.

#include "GxShape.h"

#include <functional>
#include <vector>

namespace GxNewShapeBases {

// The children of a shape in insertion order, one counted reference each.
class TShapeList
{
public:
    int Add(GxNewShapeIntfs::IShape *AShape);
    // True when the shape was in the list.
    bool Remove(GxNewShapeIntfs::IShape *AShape);
    void Delete(int AIndex);
    // The item at AFrom moves to ATo, the items between shift by one.
    void Move(int AFrom, int ATo);
    int IndexOf(GxNewShapeIntfs::IShape *AShape) const;
    int GetCount() const { return int(FList.size()); }
    int Count() const { return GetCount(); }
    GxNewShapeIntfs::IShape *Item(int AIndex) const { return FList.at(std::size_t(AIndex)).get(); }
    void RemoveAll() { FList.clear(); }

private:
    std::vector<GxNewShapeIntfs::TShapeRef> FList;
};

// Answers through Allow whether a shape is left out (true: left out).
using TShapeFilterProc = std::function<void(GxNewShapeIntfs::IShape *AShape, bool &Allow)>;

class TShapeManager : public TGxShape, public virtual IRoot
{
public:
    static const TGxShapeClass &ClassRecord();
    const TGxShapeClass &ShapeClass() const override { return ClassRecord(); }
    // A root on that context.
    static TspRef<TShapeManager> Create(GxNewShapeIntfs::IGraphicContext *AContext);

    int Add(GxNewShapeIntfs::IShape *AShape) override { return AddChild(AShape); }
    // Takes the shape out of the list only: it keeps its parent link.
    void Remove(GxNewShapeIntfs::IShape *AShape) override;
    void Clear() override;
    int IndexOf(GxNewShapeIntfs::IShape *AShape) override;
    TOrviSize GetContentSize() override;
    GxNewShapeIntfs::TShapeRef GetRootShape() override { return GetInterShape(); }
    QString NewName(const QString &APrefix, const TGxShapeClass *AClass) override;

    bool CanMove() override { return false; }
    bool CanRotate() override { return false; }
    bool CanResizeWidth() override { return false; }
    bool CanResizeHeight() override { return false; }
    void DragAnchor(TContainerBoxAnchorIndex, float, float) override {}
    void Realign() override;
    void RealignSize(float W, float H) override;

    TShapeFilterProc OnFilter;

protected:
    bool IsFiltered(GxNewShapeIntfs::IShape *AShape) override;
    bool PtInShape(float, float) override { return true; }
};

} // namespace GxNewShapeBases
