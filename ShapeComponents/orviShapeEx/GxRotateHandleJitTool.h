#pragma once
// Rotates its shape about the centre while the rotate handle is dragged:
// every step goes back to the transform saved by the previous one, so
// rounding of intermediate angles never accumulates.

#include "GxNewJitToolBases.h"

#include <memory>

class TGxTranstormState;

class TGxRotateHandleJitTool : public TGxJitToolBase
{
public:
    explicit TGxRotateHandleJitTool(IShape *AShape);
    ~TGxRotateHandleJitTool() override;

    void LeftDown(TShiftState Shift, float X, float Y) override;
    void MouseMove(TShiftState Shift, float X, float Y) override;
    void LeftUp(TShiftState Shift, float X, float Y) override;
    // Completes and puts back the transform of the last step.
    void Terminate() override;

private:
    TGxShape *FDestShape;
    std::unique_ptr<TGxTranstormState> FShapeSavedState;
    TOrviPoint FCurrDragPos;
    bool FIsDragging = false;
};
