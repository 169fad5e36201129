// The line of a flow and its end caps.

#include "OrviBPMNFlow.h"

#include "OrviCanvas.h"

#include <cmath>

namespace OrviBPMNFlowPaint {

// Length of the pointed and slanted caps, measured along the line.
constexpr TOrviColor Black = 0xFF000000;
constexpr float CapLength = 12;
// Half the width of those caps and also the radius of the circle cap, so a cap is 6 across.
constexpr float CapHalfWidth = 3;

// ADistance is a true distance only when ADirection has length 1; a negative value steps
// backwards.
TOrviPoint Along(TOrviPoint AFrom, TOrviPoint ADirection, float ADistance)
{
    return {AFrom.X + ADirection.X * ADistance, AFrom.Y + ADirection.Y * ADistance};
}

// The points of an arrow's head: the tip, then either side of its base.
TOrviPolygon ArrowHead(TOrviPoint ATip, TOrviPoint ABase, TOrviPoint ASide)
{
    return {ATip, Along(ABase, ASide, CapHalfWidth), Along(ABase, ASide, -CapHalfWidth)};
}

// Takes its points by value, so the caller's polygon stays open. APoints must not be empty,
// because front() is read.
TOrviPolygon Closed(TOrviPolygon APoints)
{
    APoints.push_back(APoints.front());
    return APoints;
}

} // namespace OrviBPMNFlowPaint

using namespace OrviBPMNFlowPaint;

void TOrviBPMNFlowBase::ApplyStroke(TOrviCanvas *ACanvas)
{
    SetStroke(ACanvas, Black, ovCapFlat, 1, FLineStyle);
}

// A flow of this kind is dash-dotted whatever FLineStyle holds.
void TOrviBPMNFlowAssociation::ApplyStroke(TOrviCanvas *ACanvas)
{
    SetStroke(ACanvas, Black, ovCapFlat, 1, ovDashDot);
}

// d runs from AFrom to the cap's point P, n across it; B is 12 back from P.
TOrviPoint TOrviBPMNFlowBase::DrawCap(TOrviCanvas *ACanvas, TOrviBPMNLineCap ACap, TOrviPoint APoint, TOrviPoint AFrom)
{
    const float length = OrviPointDistance(AFrom, APoint);
    // Coinciding points give no direction, and the division below would be by zero.
    if (ACap == lcNone || length == 0)
        return APoint;
    // For AFrom (0, 0) and APoint (100, 0), d is (1, 0), n is (0, 1) and base is (88, 0), so an
    // arrow's back corners lie at (88, 3) and (88, -3).
    const TOrviPoint d{(APoint.X - AFrom.X) / length, (APoint.Y - AFrom.Y) / length};
    const TOrviPoint n{-d.Y, d.X};
    const TOrviPoint base = Along(APoint, d, -CapLength);
    SetFillColor(ACanvas, Black);
    SetStroke(ACanvas, Black, ovCapFlat, 1, ovDashSolid);
    switch (ACap) {
    // The returned point is where the flow's own line must stop. Ending at the base keeps the line
    // out of the head, which would show in the hollow one.
    case lcArrow: ACanvas->FillPolygon(ArrowHead(APoint, base, n), 1); return base;
    case lcHollowArrow: ACanvas->DrawPolygon(Closed(ArrowHead(APoint, base, n)), 1); return base;
    case lcDirection:
        ACanvas->DrawLine(APoint, Along(base, n, CapHalfWidth), 1);
        ACanvas->DrawLine(APoint, Along(base, n, -CapHalfWidth), 1);
        return APoint;
    case lcDiagonal:
        ACanvas->DrawLine(Along(AFrom, n, CapHalfWidth), Along(Along(AFrom, d, CapLength), n, -CapHalfWidth), 1);
        return APoint;
    case lcCircle: {
        // The circle touches APoint from behind: its centre is 3 back and the line ends 6 back, at
        // its far side.
        const TOrviPoint centre = Along(APoint, d, -CapHalfWidth);
        ACanvas->DrawEllipse(OrviCircleToRect({centre.X, centre.Y, CapHalfWidth}), 1);
        return Along(APoint, d, -2 * CapHalfWidth);
    }
    case lcRhombus: {
        const TOrviPoint middle = Along(APoint, d, -CapLength / 2);
        ACanvas->DrawPolygon(
            Closed({APoint, Along(middle, n, CapHalfWidth), base, Along(middle, n, -CapHalfWidth)}), 1);
        return base;
    }
    case lcNone: break;
    }
    return APoint;
}

void TOrviBPMNFlowBase::PaintControl(TOrviCanvas *ACanvas)
{
    if (FPoints.size() < 2)
        return;
    // Only this copy is shortened, so painting never alters the flow's geometry. Both caps take
    // their direction from FPoints, not from ends already moved.
    TOrviPolygon line = FPoints;
    const std::size_t last = line.size() - 1;
    line.front() = DrawCap(ACanvas, DrawnStartCap(), FPoints.front(), FPoints[1]);
    line.back() = DrawCap(ACanvas, DrawnEndCap(), FPoints.back(), FPoints[last - 1]);
    // Must follow the caps, since DrawCap leaves a solid stroke set and a dashed flow would
    // otherwise lose its pattern.
    ApplyStroke(ACanvas);
    for (std::size_t i = 1; i <= last; ++i)
        ACanvas->DrawLine(line[i - 1], line[i], 1);
}
