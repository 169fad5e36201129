#pragma once
// The control box of controls: the base controller whose resize handles
// give TOrviDragControlAnchorJitTool, whose cursor follows the direction in
// which each handle resizes the control, mirrored controls and controls
// resizable one way included.

#include "GxController.h"
#include "GxNewJitToolBases.h"

class TOrviShapeController : public TGxShapeController
{
public:
    using TGxShapeController::TGxShapeController;

protected:
    TJitToolRef CreateAnchorTool(TContainerBoxAnchorIndex AAnchor) override;
};

class TOrviDragControlAnchorJitTool : public TGxDragControlAnchorJitTool
{
public:
    using TGxDragControlAnchorJitTool::TGxDragControlAnchorJitTool;

    void SetCursor(TShiftState Shift, float X, float Y) override;
};
