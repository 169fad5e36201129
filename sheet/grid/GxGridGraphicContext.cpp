/*
 * Turns repaint requests in a shape's own coordinates into grid client pixels by adding up the
 * positions of the shape and its parents, then passes them to the grid's viewport.
 */
#include "GxGridGraphicContext.h"

#include "GxCustomGrid.h"

#include <QtGui/QRegion>

QPoint TGxGridGraphicContext::GetShapeOrigin(IShape *AShape)
{
    QPoint origin;
    for (IShape *shape = AShape; shape; shape = shape->GetParent())
        origin += QPoint(shape->GetLeft(), shape->GetTop());
    return origin;
}

bool TGxGridGraphicContext::CanInvalidate() const
{
    return FOwner.HandleAllocated() && !FOwner.IsUpdating();
}

void TGxGridGraphicContext::InvalidateShapeRect(IShape *AShape, const QRect &ARect)
{
    if (CanInvalidate())
        FOwner.InvalidateRect(ARect.translated(GetShapeOrigin(AShape)));
}

void TGxGridGraphicContext::InvalidateShapeRgn(IShape *AShape, QRegion &ARgn)
{
    if (!CanInvalidate())
        return;
    const QPoint origin = GetShapeOrigin(AShape);
    // The caller's own region is shifted in place, so it has to be shifted back after the update
    // call, or the caller would keep a displaced region.
    ARgn.translate(origin);
    FOwner.viewport()->update(ARgn);
    ARgn.translate(-origin);
}

QPoint TGxGridGraphicContext::ClientToScreen(const QPoint &APoint)
{
    return FOwner.viewport()->mapToGlobal(APoint);
}

QPoint TGxGridGraphicContext::ScreenToClient(const QPoint &APoint)
{
    return FOwner.viewport()->mapFromGlobal(APoint);
}
