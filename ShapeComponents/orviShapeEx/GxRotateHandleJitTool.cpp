/*
 * Turns pointer movement into rotation of one shape. LeftDown saves the shape's transform, each
 * MouseMove applies a further turn and saves the result, and LeftUp or Terminate ends the drag.
 * Moves without a preceding LeftDown, or after completion, are ignored.
 */
#include "GxRotateHandleJitTool.h"

#include "GxShape.h"

TGxRotateHandleJitTool::TGxRotateHandleJitTool(IShape *AShape)
    : TGxJitToolBase(AShape), FDestShape(AShape ? AShape->GetObject() : nullptr)
{
}

TGxRotateHandleJitTool::~TGxRotateHandleJitTool() = default;

void TGxRotateHandleJitTool::LeftDown(TShiftState Shift, float X, float Y)
{
    TGxJitToolBase::LeftDown(Shift, X, Y);
    FIsDragging = true;
    if (FDestShape)
        FShapeSavedState = FDestShape->SaveTransformState();
}

void TGxRotateHandleJitTool::MouseMove(TShiftState, float X, float Y)
{
    if (!FIsDragging || FCompleted || !FDestShape || !FShapeSavedState)
        return;
    FDestShape->BeginUpdate();
    FCurrDragPos = FDestShape->WorldToLocal({X, Y});
    const TOrviBounds r = FDestShape->GetContainerRect();
    GxNewShapeIntfs::IGraphicContext *context = FDestShape->GetGraphicContext();
    const TOrviPoint reference{r.X + r.Width / 2, context ? context->GetBoundsTop(r) : r.Y + r.Height};
    const TOrviPoint centre = FDestShape->GetContainerCenter();
    FDestShape->RestoreTransformState(FShapeSavedState);
    // Both vectors are in the shape's own, already turned frame, so the angle is only what is
    // still missing: with the pointer straight above the centre, along the line to the reference
    // point, it is 0 and the shape stays as it is.
    const float angle =
        OrviVectorAngle(OrviVectorFromPoints(centre, FCurrDragPos), OrviVectorFromPoints(centre, reference));
    FDestShape->RotateAtCenter(angle);
    FShapeSavedState = FDestShape->SaveTransformState();
    FDestShape->EndUpdate();
}

void TGxRotateHandleJitTool::LeftUp(TShiftState Shift, float X, float Y)
{
    TGxJitToolBase::LeftUp(Shift, X, Y);
    FIsDragging = false;
    FShapeSavedState.reset();
    Complete();
}

void TGxRotateHandleJitTool::Terminate()
{
    FCompleted = true;
    FIsDragging = false;
    if (FShapeSavedState && FDestShape)
        FDestShape->RestoreTransformState(FShapeSavedState);
}
