/*
 * Converts points between view and form, and passes shape reports on to the view port, the history
 * and the base class. With a null view port the offsets count as zero and nothing is realigned or
 * recorded.
 */
#include "OrviShapeGraphicContext.h"

#include "OrviOperations.h"

TOrviShapeGraphicContext::TOrviShapeGraphicContext(IGxViewPort *AViewPort, IShapeControlLinster *AListener)
    : TOrviDocumentContext(AViewPort, AListener), FViewport(AViewPort)
{
    SetStatus(ssRun);
}

TOrviPoint TOrviShapeGraphicContext::GetCoordOrg()
{
    return FViewport ? FViewport->GetOrgCoordOffset() : TOrviPoint{};
}

TOrviPoint TOrviShapeGraphicContext::ViewToWorld(TOrviPoint APoint)
{
    const TOrviPoint s = GetViewScale();
    const TOrviPoint v = FViewport ? FViewport->GetViewOrgCoord() : TOrviPoint{};
    // Scale is undone before the origin is subtracted: with scale 2 and view origin (10, 0), view
    // point (100, 40) becomes (40, 20), and WorldToView adds and multiplies its way back.
    return {APoint.X / s.X - v.X, APoint.Y / s.Y - v.Y};
}

TOrviPoint TOrviShapeGraphicContext::WorldToView(TOrviPoint APoint)
{
    const TOrviPoint s = GetViewScale();
    const TOrviPoint v = FViewport ? FViewport->GetViewOrgCoord() : TOrviPoint{};
    return {(v.X + APoint.X) * s.X, (v.Y + APoint.Y) * s.Y};
}

void TOrviShapeGraphicContext::ShapeResized(GxNewShapeIntfs::IShape *)
{
    if (FViewport)
        FViewport->RealignShapes();
}

void TOrviShapeGraphicContext::ShapeDeleted(GxNewShapeIntfs::IShape *AShape)
{
    // The step is built from the shape manager too, hence the view port test.
    if ((GetStatus() & ssDesign) && FViewport)
        Operation(spNew<TOrviOperaDelete>(FViewport->GetShapeManager().get(), AShape).get());
    TOrviDocumentContext::ShapeDeleted(AShape);
}

void TOrviShapeGraphicContext::ShapeCreated(GxNewShapeIntfs::IShape *AShape)
{
    if ((GetStatus() & ssDesign) && FViewport)
        Operation(spNew<TOrviOperaPaste>(FViewport->GetShapeManager().get(), AShape).get());
    TOrviDocumentContext::ShapeCreated(AShape);
}
