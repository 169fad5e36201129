/*
 * Shapes, hit-tests and paints a gateway as a diamond. Everything is derived from the circle
 * inscribed in the control's centred square: its four extreme points are the corners, and the same
 * circle serves the point test and the line crossing. Painting, hits and flow ends therefore agree
 * on one outline.
 */
#include "OrviBPMNGateway.h"

#include "OrviBPMNControl_p.h"
#include "OrviCanvas.h"

const TGxShapeClass &TOrviBPMNBaseGateway::ClassRecord()
{
    return OrviBPMNAbstractRecord<TOrviBPMNBaseGateway, TOrviBPMNBase>("TOrviBPMNBaseGateway");
}

const TGxShapeClass &TOrviBPMNGateway::ClassRecord()
{
    return OrviBPMNClassRecord<TOrviBPMNGateway, TOrviBPMNBaseGateway>("TOrviBPMNGateway");
}

TOrviCircle TOrviBPMNBaseGateway::Outline()
{
    return OrviCircleInRect(CentredSquare());
}

TOrviPolygon TOrviBPMNBaseGateway::Corners()
{
    const TOrviCircle c = Outline();
    return {{c.X - c.Radius, c.Y}, {c.X, c.Y - c.Radius}, {c.X + c.Radius, c.Y}, {c.X, c.Y + c.Radius}};
}

bool TOrviBPMNBaseGateway::PtInOutline(TOrviPoint APoint)
{
    return OrviPointInDiamond(APoint, Outline());
}

TOrviPoint TOrviBPMNBaseGateway::GetOutlinePoint(const TOrviLine &ALine)
{
    TOrviPoint first, second;
    const int count = OrviLineIntersectDiamond(ALine, Outline(), first, second);
    return OutlineCrossing(ALine, count, first, second);
}

TOrviPoint TOrviBPMNBaseGateway::GetFlowAnchor(int AIndex)
{
    if (AIndex < 5 || AIndex > 8)
        return BaseFlowAnchor(AIndex);
    // The edge starts at corner AIndex - 5 and the remainder wraps the last one: 5 joins left and
    // top, 8 joins bottom (3) and left (0).
    const TOrviPolygon corners = Corners();
    const std::size_t from = std::size_t(AIndex - 5), to = (from + 1) % corners.size();
    return OrviLineMidPoint({corners[from], corners[to]});
}

void TOrviBPMNBaseGateway::DrawIcon(TOrviCanvas *ACanvas, const TOrviBounds &ABounds)
{
    DrawStripCell(ACanvas, ABounds, IconIndex());
}

void TOrviBPMNBaseGateway::PaintControl(TOrviCanvas *ACanvas)
{
    const TOrviPolygon corners = Corners();
    ApplyFill(ACanvas);
    ACanvas->FillPolygon(corners, 1);
    // An index of -1 means no marker. Otherwise it fills the middle half of the square: for a side
    // of 45, a 22.5 box set in by 11.25.
    if (IconIndex() != -1) {
        const TOrviRect square = CentredSquare();
        const float side = OrviRectWidth(square);
        DrawIcon(ACanvas, {square.Left + side / 4, square.Top + side / 4, side / 2, side / 2});
    }
    // Stroked after the fill and marker so that neither covers the edge.
    if (ApplyOutline(ACanvas, 1, LineStyle())) {
        TOrviPolygon closed = corners;
        closed.push_back(corners.front());
        ACanvas->DrawPolygon(closed, 1);
    }
    PaintCaption(ACanvas);
}
