#pragma once
// The graphic context of a shape scene: the basic context (axis orientation,
// conversions, snapping, brackets, cursors) with the scene's own settings:
// a control-box flag, debug and only-selected flags, a scale per axis, and
// world/view conversions through the view matrix the scene paints with, so
// that hit tests agree with painting at every scale. Tool commands go on to
// the scene. Owned by its scene.

#include "GxBasicGraphicContext.h"

class TGxShapeGraphicContext : public TGxBasicGraphicContext
{
public:
    // AViewPort is the scene; it also receives the tool commands.
    TGxShapeGraphicContext(IGxViewPort *AViewPort, IShapeControlLinster *AListener);

    void SetIsShowControlBox(bool AValue) { FIsShowControlBox = AValue; }
    void SetIsDebug(bool AValue) { FIsDebug = AValue; }
    void SetIsOnlyShowSelected(bool AValue) { FIsOnlyShowSelected = AValue; }

    // World to view: x' = (x + O.X + V.X) * sx, y' = (O.Y + V.Y - y) * sy,
    // with O the coordinate origin and V the view origin.
    TOrviMatrixData ViewMatrix();

    TOrviPoint WorldToView(TOrviPoint APoint) override;
    TOrviPoint ViewToWorld(TOrviPoint APoint) override;
    // The flag, in design status only.
    bool GetIsShowControlBox() override;
    bool GetIsDebug() override { return FIsDebug; }
    bool GetIsOnlyShowSelected() override { return FIsOnlyShowSelected; }
    void SetActiveTool(GxNewShapeIntfs::IJitTool *ATool) override;
    void ClearActiveTool() override;

private:
    IGxViewPort *FViewport;
    IGxCommandNotify *FCommands;
    bool FIsShowControlBox = false;
    bool FIsDebug = false;
    bool FIsOnlyShowSelected = false;
};
