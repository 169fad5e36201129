#pragma once
// The run-time press of the controls that click: a press lasts from the
// left button's down to its up, and the tool is done whenever none lasts.

#include "GxNewJitToolBases.h"
#include "GxShape.h"

class TOrviPressJitTool : public TGxJitToolBase
{
public:
    using TGxJitToolBase::TGxJitToolBase;

    void LeftDown(TShiftState Shift, float X, float Y) override
    {
        FDown = true;
        TGxJitToolBase::LeftDown(Shift, X, Y);
    }
    void LeftUp(TShiftState, float, float) override { FDown = false; }
    bool GetCompleted() override { return !FDown; }

protected:
    // Whether a world point lies in the box of the tool's control.
    bool Inside(float X, float Y)
    {
        TGxShape *shape = GetShapeObject();
        return OrviPointInBounds(shape->WorldToLocal(TOrviPoint{X, Y}), shape->GetContainerRect());
    }

    bool FDown = false;
};
