/*
 * Gives the scene's graphic context one view matrix for both conversion directions, so a point
 * taken to the view and back agrees with what is painted, and hands tool switches to the view port
 * when it implements the command interface; otherwise they are dropped.
 */
#include "GxShapeGraphicContext.h"

TGxShapeGraphicContext::TGxShapeGraphicContext(IGxViewPort *AViewPort, IShapeControlLinster *AListener)
    : TGxBasicGraphicContext(AViewPort, AListener), FViewport(AViewPort),
      FCommands(dynamic_cast<IGxCommandNotify *>(AViewPort))
{
}

TOrviMatrixData TGxShapeGraphicContext::ViewMatrix()
{
    const TOrviPoint o = GetCoordOrg();
    const TOrviPoint v = FViewport ? FViewport->GetViewOrgCoord() : TOrviPoint{};
    const TOrviPoint s = GetViewScale();
    // The negative Y scale turns world Y upwards. With scale 2 and origins adding up to (0, 100),
    // world (10, 30) becomes view (20, 140).
    return OrviMatrixData(s.X, 0, 0, -s.Y, (o.X + v.X) * s.X, (o.Y + v.Y) * s.Y);
}

TOrviPoint TGxShapeGraphicContext::WorldToView(TOrviPoint APoint)
{
    return OrviMatrixTransformPoint(ViewMatrix(), APoint);
}

TOrviPoint TGxShapeGraphicContext::ViewToWorld(TOrviPoint APoint)
{
    return OrviMatrixInverseTransformPoint(ViewMatrix(), APoint);
}

bool TGxShapeGraphicContext::GetIsShowControlBox()
{
    return FIsShowControlBox && (GetStatus() & ssDesign);
}

void TGxShapeGraphicContext::SetActiveTool(GxNewShapeIntfs::IJitTool *ATool)
{
    if (FCommands)
        FCommands->SetActiveTool(ATool);
}

void TGxShapeGraphicContext::ClearActiveTool()
{
    if (FCommands)
        FCommands->ClearActiveTool();
}
