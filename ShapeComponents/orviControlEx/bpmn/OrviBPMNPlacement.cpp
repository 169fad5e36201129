/*
 * Puts a new element next to an existing one, at the first of four positions whose centre falls in
 * the visible part of the drawing. If none does, it lands centred on the existing element, one
 * step higher in the Z order. Positions are chosen in world coordinates and converted to the
 * parent's only for the final move.
 */
#include "OrviBPMNPlacement.h"

#include "OrviBPMNBase.h"

#include <algorithm>
#include <array>

namespace OrviBPMNPlacementImpl {

bool Inside(const TOrviRect &ARect, TOrviPoint APoint)
{
    return APoint.X >= ARect.Left && APoint.X <= ARect.Right && APoint.Y >= ARect.Top && APoint.Y <= ARect.Bottom;
}

// The visible part of the drawing in world coordinates (whichever way its
// Y axis points), shrunk by 10.
TOrviRect Room(TOrviBPMNBase *AElement)
{
    GxNewShapeIntfs::IGraphicContext *context = AElement->GetGraphicContext();
    // Without a context the zero rectangle shrinks to Left 10 and Right -10, which holds no point,
    // so the fallback applies.
    const TOrviRect world = context ? context->GetWorldRect() : TOrviRect{};
    return {std::min(world.Left, world.Right) + 10, std::min(world.Top, world.Bottom) + 10,
            std::max(world.Left, world.Right) - 10, std::max(world.Top, world.Bottom) - 10};
}

} // namespace OrviBPMNPlacementImpl

using namespace OrviBPMNPlacementImpl;

void PlaceBPMNShapeBeside(TOrviBPMNBase *AElement, TOrviBPMNBase *ANew)
{
    if (!AElement || !ANew)
        return;
    const float w = ANew->GetWidth();
    const float h = ANew->GetHeight();
    // Half of both sizes plus a gap: widths 100 and 45 put the centres 172.5 apart, leaving 100
    // between the edges.
    const TOrviPoint offset{(AElement->GetWidth() + w) / 2 + 100, (AElement->GetHeight() + h) / 2 + 50};
    const TOrviPoint centre = AElement->LocalToWorld(AElement->GetWidth() / 2, AElement->GetHeight() / 2);
    const std::array<TOrviPoint, 4> candidates{TOrviPoint{centre.X + offset.X, centre.Y},
                                               TOrviPoint{centre.X, centre.Y + offset.Y},
                                               TOrviPoint{centre.X, centre.Y - offset.Y},
                                               TOrviPoint{centre.X - offset.X, centre.Y}};
    const TOrviRect room = Room(AElement);
    TOrviPoint chosen = centre;
    bool found = false;
    // The order is the preference: right, the two vertical sides, then left. Only the centre is
    // tested, so edges may reach outside the room.
    for (const TOrviPoint &candidate : candidates)
        if (!found && Inside(room, candidate)) {
            chosen = candidate;
            found = true;
        }
    if (!found)
        ANew->SetZOrder(AElement->GetZOrder() + 1);
    const GxNewShapeIntfs::TShapeRef parent = ANew->GetParent();
    const TOrviPoint local = parent ? parent->WorldToLocal(chosen) : chosen;
    ANew->MoveTo(local.X - w / 2, local.Y - h / 2);
}
