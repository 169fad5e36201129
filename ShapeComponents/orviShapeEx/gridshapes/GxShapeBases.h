#pragma once
// The grid's floating shapes, their general part: a shape with integer pixel
// bounds inside its parent, a composite that paints and hit-tests its
// children, and the manager, the root composite that stands for the host's
// client area at (0, 0). A shape reaches its host only through its graphic
// context. Shapes are shared (std::shared_ptr): a composite holds one
// reference to each child, a tool one to its shape; a parent is borrowed.
// Rectangles are Qt rectangles in the shape's own pixels unless said
// otherwise. Main thread only.

#include "GxShapeIntfs.h"

#include <QtCore/QRect>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class QPainter;

namespace GxShapeBases {

class TJitTool;
using TJitToolRef = std::shared_ptr<TJitTool>;

class TShape : public IShape, public std::enable_shared_from_this<TShape>
{
public:
    TShape(IGraphicContext &AGraphicContext, TShape *AParent);
    virtual ~TShape() = default;
    TShape(const TShape &) = delete;
    TShape &operator=(const TShape &) = delete;

    std::int32_t GetLeft() override { return FLeft; }
    std::int32_t GetTop() override { return FTop; }
    std::int32_t GetWidth() override { return FWidth; }
    std::int32_t GetHeight() override { return FHeight; }
    IShape *GetParent() override { return FParent; }
    TShape *Parent() const { return FParent; }
    IGraphicContext &GetGraphicContext() const { return FGraphicContext; }
    // Larger is painted later and wins hit tests.
    std::int32_t GetZOrder() const { return FZOrder; }
    void SetZOrder(std::int32_t AValue) { FZOrder = AValue; }
    // In the parent's pixels.
    QRect GetShapeRect() const { return QRect(FLeft, FTop, FWidth, FHeight); }
    QRect GetClientRect() const { return QRect(0, 0, FWidth, FHeight); }
    bool GetSelected() const { return FSelected; }
    // A change repaints the shape.
    void SetSelected(bool AValue);

    // The background, the content, and the handles of a selected shape; the
    // painter's origin is the shape's top-left corner.
    virtual void Paint(QPainter &ACanvas, const QRect &AClipRect);
    // The content alone; nothing here.
    virtual void Draw(QPainter &ACanvas, const QRect &AClipRect);
    // The tool for a gesture starting at (X, Y); none where the shape takes
    // no gesture.
    virtual TJitToolRef GetJitTool(std::int32_t X, std::int32_t Y);
    virtual void Realign() {}
    // Moves and repaints.
    virtual void SetBounds(std::int32_t ALeft, std::int32_t ATop, std::int32_t AWidth, std::int32_t AHeight);
    // Bounds equal to the current ones change nothing, not even the
    // anchors of a grid shape; otherwise old and new places repaint when
    // AInvalidate is set.
    void SetBoundsEx(std::int32_t ALeft, std::int32_t ATop, std::int32_t AWidth, std::int32_t AHeight,
                     bool AInvalidate);
    // All four edges inclusive, in the parent's pixels.
    bool InShapeRect(std::int32_t X, std::int32_t Y) const;
    // Between the shape's own pixels and the screen.
    QPoint ClientToScreen(const QPoint &APoint) const;
    QPoint ScreenToClient(const QPoint &APoint) const;
    virtual void Invalidate();
    // The part of AClipRect inside the shape; nothing when they do not meet.
    virtual void Invalidate(const QRect &AClipRect);

protected:
    // After the bounds changed.
    virtual void BoundsChanged() {}
    virtual void PaintBackground(QPainter &ACanvas);
    // Eight 5 x 5 black squares at the corners and edge middles of the
    // shape's W x H.
    static void DrawSelectionHandles(QPainter &ACanvas, std::int32_t AWidth, std::int32_t AHeight);

    std::int32_t FLeft = 0;
    std::int32_t FTop = 0;
    std::int32_t FWidth = 0;
    std::int32_t FHeight = 0;

private:
    QPoint OriginOffset() const;

    bool FSelected = false;
    TShape *FParent;
    IGraphicContext &FGraphicContext;
    std::int32_t FZOrder = 0;
};

using TShapeRef = std::shared_ptr<TShape>;

// A composite's children in the order they were added.
class TShapeList
{
public:
    // Answers the new index.
    std::int32_t Add(TShapeRef AShape);
    // True when the shape was in the list.
    bool Remove(const TShape *AShape);
    // Raises EListError for an index outside the list.
    void Delete(std::int32_t AIndex);
    std::int32_t IndexOf(const TShape *AShape) const;
    void RemoveAll() { FList.clear(); }
    std::int32_t Count() const { return std::int32_t(FList.size()); }
    // Raises EListError for an index outside the list.
    const TShapeRef &Item(std::int32_t AIndex) const;
    auto begin() const { return FList.begin(); }
    auto end() const { return FList.end(); }

private:
    std::vector<TShapeRef> FList;
};

// Answers through Allow whether a shape takes part in painting.
using TShapeDrawFilterProc = std::function<void(TShape &AShape, bool &Allow)>;

class TCompsiteShape : public TShape
{
public:
    using TShape::TShape;

    // The children that meet the clip and pass the draw filter: unselected
    // ones first, then by ascending z order, later-added last among equals.
    void Paint(QPainter &ACanvas, const QRect &AClipRect) override;
    // The child under (X, Y): a selected one at once, else the highest z
    // order, the later-added among equals.
    TJitToolRef GetJitTool(std::int32_t X, std::int32_t Y) override;
    void Realign() override;
    void SetBounds(std::int32_t ALeft, std::int32_t ATop, std::int32_t AWidth, std::int32_t AHeight) override;
    using TShape::Invalidate;
    // Hands the rectangle to every child in its pixels.
    void Invalidate(const QRect &AClipRect) override;

    TShapeDrawFilterProc OnDrawFilter;

protected:
    TShapeList FSubShapeList;
};

// The root of the shapes of one host, placed at the host's client origin.
class TShapeManager : public TCompsiteShape
{
public:
    explicit TShapeManager(IGraphicContext &AGraphicContext) : TCompsiteShape(AGraphicContext, nullptr) {}

    std::int32_t Count() const { return FSubShapeList.Count(); }
    const TShapeRef &Item(std::int32_t AIndex) const { return FSubShapeList.Item(AIndex); }
    std::int32_t Add(TShapeRef AShape) { return FSubShapeList.Add(std::move(AShape)); }
    bool Remove(const TShape *AShape) { return FSubShapeList.Remove(AShape); }
    void Clear() { FSubShapeList.RemoveAll(); }
    void Delete(std::int32_t AIndex) { FSubShapeList.Delete(AIndex); }
    // Takes screen pixels.
    TJitToolRef GetJitTool(std::int32_t X, std::int32_t Y) override;
    // Paints nothing now: AFilter chooses the shapes of the paintings that
    // follow.
    void DrawWithFilter(QPainter &ACanvas, const QRect &AClipRect, TShapeDrawFilterProc AFilter);
};

} // namespace GxShapeBases
