#pragma once
// The press tool of movable shapes in design status: drags the shape (or,
// for a locked shape, the nearest ancestor where the locked chain ends),
// nudges it with Ctrl and the arrow keys, and fills the shape's context menu.

#include "GxNewJitToolBases.h"

class TGxDragMoveShapeJitTool : public TGxBaseDragJitTool
{
public:
    explicit TGxDragMoveShapeJitTool(IShape *AShape);

    // The locked shape's stand-in, else the shape itself.
    TShapeRef GetShape() override;
    void LeftDown(TShiftState Shift, float X, float Y) override;
    void LeftUp(TShiftState Shift, float X, float Y) override;
    void MouseDragMove(float X, float Y) override;
    void MouseLeave() override;
    void SetCursor(TShiftState Shift, float X, float Y) override;
    void KeyDown(int &Key, TShiftState Shift) override;
    void PopupMenu(QMenu *AMenu, IGxCommandNotify *ANotify) override;

private:
    bool TargetCanMove();
    void ToggleLock(QAction *Sender);

    TShapeRef FParentShape;
};
