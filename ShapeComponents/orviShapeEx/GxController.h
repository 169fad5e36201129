#pragma once
// The control box of a selected shape: its frame, the resize handles and
// the rotate handle, drawn in the shape's local coordinates over the whole
// scene, and the handle tools for presses on them. Marker sizes are divided
// by the view scale so that they keep their screen size; hit squares and
// the rotate handle's distance are local units.

#include "GxNewShapeIntfs.h"
#include "spInterfacedObject.h"

class TGxShapeController : public TspInterfacedObject, public IGetObject, public virtual IShapeController
{
public:
    using TShapeRef = GxNewShapeIntfs::TShapeRef;
    using TJitToolRef = GxNewShapeIntfs::TJitToolRef;

    explicit TGxShapeController(GxNewShapeIntfs::IShape *AShape);
    // Repaints the old control box away.
    ~TGxShapeController() override;

    TspInterfacedObject *GetObject() override { return this; }
    void *GetInstance() override { return this; }

    bool IsHitOrPrint() override;
    bool IsContextHitOrPrint() { return IsHitOrPrint(); }
    TShapeRef GetShape() override { return FShape; }
    TOrviBounds GetFrameBounds() override;
    TOrviBounds GetShapeBounds() override;
    void Paint(TOrviCanvas *ACanvas) override;
    void BeginUpdate() override;
    void EndUpdate() override;
    void Invalidate() override;
    bool HitTest(TJitToolRef &ATool, float X, float Y) override;

    // Saves the canvas matrix and draws in the shape's local coordinates.
    void ApplyShapeMatrix(TOrviCanvas *ACanvas);
    TShapeRef Shape() const { return FShape; }

    // The rotate handle's distance beyond the base edge.
    static constexpr float RotateHandleDistance = 30;

protected:
    // The box grown by 4 / AScale, and by the rotate handle when it shows.
    virtual TOrviBounds GetFrameBoundsFor(const TOrviBounds &ABounds, float AScale);
    virtual void DrawHandles(TOrviCanvas *ACanvas);
    virtual bool HitTestHandles(TJitToolRef &ATool, float X, float Y);
    virtual TJitToolRef CreateAnchorTool(TContainerBoxAnchorIndex AAnchor);
    float ViewScale();

    TShapeRef FShape;
    TOrviMatrixData FSave;
    int FUpdateCount = 0;

private:
    void InvalidateFrame();
};

// The position of a handle on a box.
TOrviPoint AnchorPoint(const TOrviBounds &ABounds, TContainerBoxAnchorIndex AAnchor);
