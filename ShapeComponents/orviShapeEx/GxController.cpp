/*
 * Draws the frame, resize markers and rotate handle around one shape, and turns a press on a
 * handle into the tool that drags it. Handle geometry is in the shape's own coordinates: Paint
 * applies the shape's matrix to the canvas, while InvalidateFrame converts the frame to world
 * coordinates. Drawing and hit testing take their positions from the same helpers, so markers and
 * press areas share centres. BeginUpdate and EndUpdate nest, and the outermost pair holds one
 * update level open in the graphic context.
 */
#include "GxController.h"

#include "GxNewJitToolBases.h"
#include "GxRotateHandleJitTool.h"
#include "OrviCanvas.h"

namespace GxControllerImpl {

constexpr TOrviColor FrameColor = 0xFFFF1C48;
constexpr TOrviColor HandleColor = 0xFFFF0000;
constexpr TOrviColor RotateHandleColor = 0xFF00FF00;
constexpr float MarkerSize = 8;
constexpr float MarkerOpacity = 0.7f;
constexpr float AnchorHitSize = 5;
constexpr float RotateHitSize = 10;
constexpr float FrameGrowth = 4;

bool NearPoint(TOrviPoint APoint, float X, float Y, float AHalfSize)
{
    // Tests a square centred on APoint: a half size of 5 around (100, 50) covers 95 to 105 across
    // and 45 to 55 up.
    return OrviPointInBounds({X, Y}, {APoint.X - AHalfSize, APoint.Y - AHalfSize, 2 * AHalfSize, 2 * AHalfSize});
}

TOrviPoint RotateHandlePoint(const TOrviBounds &B)
{
    return {B.X + B.Width / 2, B.Y - TGxShapeController::RotateHandleDistance};
}

// The handles offered for a press, in the order they are tested.
struct THandleOffer
{
    TContainerBoxAnchorIndex Anchor;
    // Corners are offered regardless, while edge middles depend on whether the shape can be
    // resized in that direction.
    enum { Always, IfWidth, IfHeight } When;
};

// The first match wins, so on a small shape whose press areas overlap, the earlier entry gets the
// press.
constexpr THandleOffer HandleOffers[] = {
    {cbaBaseLeft, THandleOffer::Always},      {cbaBaseCenter, THandleOffer::IfHeight},
    {cbaBaseRight, THandleOffer::Always},     {cbaCenterLeft, THandleOffer::IfWidth},
    {cbaCenterRight, THandleOffer::IfWidth},  {cbaExtLeft, THandleOffer::Always},
    {cbaExtCenter, THandleOffer::IfHeight},   {cbaExtRight, THandleOffer::Always},
};

// Restores the canvas matrix a controller saved, also when drawing fails.
struct TMatrixRestore
{
    TOrviCanvas *Canvas;
    // A reference, not a copy: the saved matrix must stay unchanged until this object is
    // destroyed.
    const TOrviMatrixData &Saved;
    ~TMatrixRestore() { Canvas->SetMatrix(Saved); }
};

} // namespace GxControllerImpl

using namespace GxControllerImpl;

TOrviPoint AnchorPoint(const TOrviBounds &ABounds, TContainerBoxAnchorIndex AAnchor)
{
    // Relies on the anchors being numbered row by row, three to a row, from the base upwards.
    // Index 5 is column 2, row 1, so bounds at (0, 0) sized 100 by 40 give (100, 20).
    const int column = AAnchor % 3;
    const int row = AAnchor / 3;
    return {ABounds.X + ABounds.Width * float(column) / 2, ABounds.Y + ABounds.Height * float(row) / 2};
}

TGxShapeController::TGxShapeController(GxNewShapeIntfs::IShape *AShape) : FShape(AShape) {}

TGxShapeController::~TGxShapeController()
{
    if (!FShape || !FShape->GetGraphicContext())
        return;
    // Closes exactly one context level whatever the nesting. With no update open, BeginUpdate
    // opens a level and invalidates the frame; with one open it only raises the count, and the
    // call below closes the level still held.
    BeginUpdate();
    FShape->GetGraphicContext()->EndUpdate();
}

bool TGxShapeController::IsHitOrPrint()
{
    GxNewShapeIntfs::IGraphicContext *context = FShape ? FShape->GetGraphicContext() : nullptr;
    return context && (context->GetStatus() & (ssHitting | ssPrint));
}

float TGxShapeController::ViewScale()
{
    GxNewShapeIntfs::IGraphicContext *context = FShape ? FShape->GetGraphicContext() : nullptr;
    const float scale = context ? context->GetViewScale().X : 1;
    // Callers divide by the result, so a zero scale is replaced by 1. Only the X factor is used,
    // for both directions.
    return scale != 0 ? scale : 1;
}

TOrviBounds TGxShapeController::GetFrameBoundsFor(const TOrviBounds &ABounds, float AScale)
{
    TOrviBounds frame = ABounds;
    if (FShape && FShape->CanRotate()) {
        // The rotate handle sits below the base, so the lower edge moves down and the height grows
        // by the same amount, leaving the top edge in place.
        frame.Y -= RotateHandleDistance / AScale;
        frame.Height += RotateHandleDistance / AScale;
    }
    // Dividing by the scale keeps the margin constant in the view: at scale 2 it is 4 / 2 = 2
    // units.
    return OrviBoundsInflate(frame, FrameGrowth / AScale, FrameGrowth / AScale);
}

TOrviBounds TGxShapeController::GetFrameBounds()
{
    return FShape ? GetFrameBoundsFor(GetShapeBounds(), ViewScale()) : TOrviBounds{};
}

TOrviBounds TGxShapeController::GetShapeBounds()
{
    return FShape ? FShape->GetContainerRect() : TOrviBounds{};
}

void TGxShapeController::ApplyShapeMatrix(TOrviCanvas *ACanvas)
{
    // Paint restores from FSave, so it has to be taken before the canvas matrix is replaced.
    FSave = ACanvas->Matrix();
    ACanvas->SetMatrix(OrviMatrixMultiply(FShape->GetAbsoluteMatrix(), FSave));
}

void TGxShapeController::Paint(TOrviCanvas *ACanvas)
{
    if (!FShape || !ACanvas)
        return;
    ApplyShapeMatrix(ACanvas);
    const TMatrixRestore restore{ACanvas, FSave};
    DrawHandles(ACanvas);
}

void TGxShapeController::DrawHandles(TOrviCanvas *ACanvas)
{
    const TOrviBounds b = GetShapeBounds();
    const float scale = ViewScale();
    // Sizes are divided by the scale so that zooming does not change them in the view: at scale 2
    // the marker is 4 units, which shows as 8.
    const float marker = MarkerSize / scale;
    ACanvas->Stroke()->SetStyle(ovBrushSolid);
    ACanvas->Stroke()->SetColor(FrameColor);
    ACanvas->SetStrokeThickness(1 / scale);
    ACanvas->Fill()->SetStyle(ovBrushSolid);
    ACanvas->Fill()->SetColor(HandleColor);
    ACanvas->DrawRect(OrviBoundsToRect(b), 0, 0, OrviAllCorners, 1);
    for (const TContainerBoxAnchorIndex anchor : {cbaBaseLeft, cbaBaseRight, cbaExtLeft, cbaExtRight}) {
        const TOrviPoint p = AnchorPoint(b, anchor);
        ACanvas->FillCircle(p.X, p.Y, marker, MarkerOpacity);
    }
    // Edge middles are drawn under the same conditions as HandleOffers uses, so a visible marker
    // is also one that can be pressed.
    std::vector<TContainerBoxAnchorIndex> middles;
    if (FShape->CanResizeWidth())
        middles.insert(middles.end(), {cbaCenterLeft, cbaCenterRight});
    if (FShape->CanResizeHeight())
        middles.insert(middles.end(), {cbaBaseCenter, cbaExtCenter});
    for (const TContainerBoxAnchorIndex anchor : middles) {
        const TOrviPoint p = AnchorPoint(b, anchor);
        ACanvas->FillCircle(p.X, p.Y, marker, MarkerOpacity);
    }
    if (!FShape->CanRotate())
        return;
    const TOrviPoint handle = RotateHandlePoint(b);
    ACanvas->DrawLine({handle.X, b.Y}, handle, MarkerOpacity);
    // Changed only now, because the resize markers above are filled with HandleColor.
    ACanvas->Fill()->SetColor(RotateHandleColor);
    ACanvas->FillCircle(handle.X, handle.Y, marker, 1);
}

void TGxShapeController::InvalidateFrame()
{
    // The bounds are converted here, so a null shape is passed to stop the context from converting
    // them a second time. Callers must have checked the shape and its context.
    FShape->GetGraphicContext()->InvalidateBounds(nullptr, FShape->LocalToWorld(GetFrameBounds()));
}

void TGxShapeController::BeginUpdate()
{
    if (FUpdateCount == 0 && FShape && FShape->GetGraphicContext()) {
        FShape->GetGraphicContext()->BeginUpdate();
        // Marks the frame's old area before the caller changes the shape; EndUpdate marks the new
        // one. Both are needed for a moved or resized frame to be redrawn properly.
        InvalidateFrame();
    }
    ++FUpdateCount;
}

void TGxShapeController::EndUpdate()
{
    // The order of the tests matters: an unmatched call stops at zero, and the count still drops
    // when the shape has no context.
    if (FUpdateCount == 0 || --FUpdateCount > 0 || !FShape || !FShape->GetGraphicContext())
        return;
    InvalidateFrame();
    FShape->GetGraphicContext()->EndUpdate();
}

void TGxShapeController::Invalidate()
{
    if (!FShape || !FShape->GetGraphicContext())
        return;
    // The surrounding pair makes the context repaint when its own depth returns to 0; inside an
    // outer update the repaint waits.
    FShape->GetGraphicContext()->BeginUpdate();
    InvalidateFrame();
    FShape->GetGraphicContext()->EndUpdate();
}

bool TGxShapeController::HitTest(TJitToolRef &ATool, float X, float Y)
{
    ATool.reset();
    // HitTestHandles uses FShape unchecked, so the null test has to come first. X and Y are
    // compared with the container rectangle and must be in the shape's coordinates.
    return FShape && HitTestHandles(ATool, X, Y);
}

bool TGxShapeController::HitTestHandles(TJitToolRef &ATool, float X, float Y)
{
    ATool.reset();
    const TOrviBounds b = GetShapeBounds();
    // Tested before the resize handles, so rotation wins where the areas overlap.
    if (FShape->CanRotate() && NearPoint(RotateHandlePoint(b), X, Y, RotateHitSize)) {
        ATool = spNew<TGxRotateHandleJitTool>(FShape.get());
        return true;
    }
    const bool width = FShape->CanResizeWidth();
    const bool height = FShape->CanResizeHeight();
    for (const THandleOffer &offer : HandleOffers) {
        if ((offer.When == THandleOffer::IfWidth && !width) || (offer.When == THandleOffer::IfHeight && !height))
            continue;
        if (NearPoint(AnchorPoint(b, offer.Anchor), X, Y, AnchorHitSize)) {
            ATool = CreateAnchorTool(offer.Anchor);
            return bool(ATool);
        }
    }
    return false;
}

GxNewShapeIntfs::TJitToolRef TGxShapeController::CreateAnchorTool(TContainerBoxAnchorIndex AAnchor)
{
    return spNew<TGxDragControlAnchorJitTool>(FShape.get(), AAnchor);
}
