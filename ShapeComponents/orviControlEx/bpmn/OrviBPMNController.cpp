/*
 * Draws the designer's marks over a selected element or flow and turns a point into the tool that
 * a press there starts. For elements, painting and picking both walk a table of palette rows and
 * share one cell geometry, so icon and click area coincide. For flows, the flow itself owns the
 * marks of the active segment and point; the controller copies them before it paints or updates
 * and after a hit test, and its frame depends on the copy. Sizes divided by the view scale stay
 * constant on screen.
 */
#include "OrviBPMNController.h"

#include "OrviBPMNBase.h"
#include "OrviBPMNFlow.h"
#include "OrviBPMNFlowTools.h"
#include "OrviBPMNIconStrips.h"
#include "OrviBPMNTools.h"
#include "OrviCanvas.h"

#include <algorithm>

namespace OrviBPMNControllerImpl {

constexpr float PaletteWidth = 54;
constexpr float PaletteGap = 3;
// Serves both as the cell size in the icon strip and as the size at which a cell is drawn.
constexpr float CellSize = 18;
// Leaves room for the four rows of the full palette, which take 4 × 18 = 72.
constexpr float MinFrameHeight = 73;
constexpr float FlowFrameGrowth = 5;
constexpr float MarkRadius = 8;
constexpr float MarkOpacity = 0.8f;
constexpr float DraggedAnchorOpacity = 0.3f;
// GDI+ high-quality interpolation.
constexpr int PaletteInterpolation = 2;
constexpr TOrviColor PointColor = 0xFFFF0000;
constexpr TOrviColor AnchorColor = 0xFFFF00FF;
constexpr TOrviColor DraggedAnchorColor = 0xFF0000FF;

// Only ever grows the bounds: (0, 0, 10, 10) with the point (-5, 4) becomes (-5, 0, 15, 10).
TOrviBounds Extended(const TOrviBounds &ABounds, TOrviPoint APoint)
{
    const float left = std::min(ABounds.X, APoint.X);
    const float top = std::min(ABounds.Y, APoint.Y);
    const float right = std::max(ABounds.X + ABounds.Width, APoint.X);
    const float bottom = std::max(ABounds.Y + ABounds.Height, APoint.Y);
    return {left, top, right - left, bottom - top};
}

// Leaves the canvas fill set to this colour, so later fills must set their own.
void Dot(TOrviCanvas *ACanvas, TOrviPoint APoint, float ARadius, TOrviColor AColor, float AOpacity)
{
    ACanvas->Fill()->SetStyle(ovBrushSolid);
    ACanvas->Fill()->SetColor(AColor);
    ACanvas->FillCircle(APoint.X, APoint.Y, ARadius, AOpacity);
}

} // namespace OrviBPMNControllerImpl

using namespace OrviBPMNControllerImpl;

// ---- elements

TOrviBPMNController::TOrviBPMNController(TOrviBPMNBase *AShape) : TOrviShapeController(AShape) {}

TOrviBounds TOrviBPMNController::GetFrameBoundsFor(const TOrviBounds &ABounds, float AScale)
{
    TOrviBounds frame = TOrviShapeController::GetFrameBoundsFor(ABounds, AScale);
    frame.Width += PaletteWidth;
    // A low element still needs a frame as high as its palette; at scale 0.5 the minimum is 146 in
    // the element's own lengths.
    frame.Height = std::max(frame.Height, MinFrameHeight / AScale);
    return frame;
}

void TOrviBPMNController::DrawHandles(TOrviCanvas *ACanvas)
{
    TOrviShapeController::DrawHandles(ACanvas);
    PaintPalette(ACanvas, OrviBPMNIconStrip(QStringLiteral("BPMNIcons")));
}

bool TOrviBPMNController::HitTest(TJitToolRef &ATool, float X, float Y)
{
    ATool.reset();
    if (!FShape)
        return false;
    if (HitTestHandles(ATool, X, Y))
        return true;
    // The cells lie right of the box, so they are tested apart from it and do not depend on
    // whether the element may move.
    ATool = PickPalette({X, Y});
    if (!ATool && FShape->CanMove() && OrviPointInBounds({X, Y}, GetShapeBounds()))
        FShape->CreatePressTool(ATool);
    // CreatePressTool may leave the tool empty, and then a point inside the box counts as no hit.
    return bool(ATool);
}

// Row 1: user task, throw event, end event; row 2: gateway, annotation;
// row 3: sequence flow; row 4: association.
void TOrviBPMNController::PaintPalette(TOrviCanvas *ACanvas, TOrviBitmap *APicture)
{
    PaintRows(ACanvas, APicture, {{{0, 2005}, {1, 1101}, {2, 1201}}, {{3, 3002}, {4, 4000}}, {{5, 5001}}, {{6, 5201}}});
}

// Repeats the table of PaintPalette. The two must be changed together, or a click makes another
// kind than the icon shows; the same holds for the pairs in the derived controllers.
TOrviBPMNController::TJitToolRef TOrviBPMNController::PickPalette(TOrviPoint APoint)
{
    return PickRow(APoint, {{{0, 2005}, {1, 1101}, {2, 1201}}, {{3, 3002}, {4, 4000}}, {{5, 5001}}, {{6, 5201}}});
}

TOrviBPMNController::TJitToolRef TOrviBPMNController::CreateIconTool(int AType)
{
    return spNew<TOrviBPMNIconJitTool>(dynamic_cast<TOrviBPMNBase *>(FShape.get()), AType);
}

// For a box (0, 0, 100, 80), row 1 and column 1 give x = 100 + 3 + 18 = 121 and y = 18. Rows and
// columns count from 0.
TOrviBounds TOrviBPMNController::CellBounds(int ARow, int AColumn)
{
    const TOrviBounds b = GetShapeBounds();
    return {b.X + b.Width + PaletteGap + float(AColumn) * CellSize, b.Y + float(ARow) * CellSize, CellSize,
            CellSize};
}

void TOrviBPMNController::PaintRows(TOrviCanvas *ACanvas, TOrviBitmap *APicture, const TPaletteRows &ARows)
{
    if (!APicture)
        return;
    for (std::size_t row = 0; row < ARows.size(); ++row)
        for (std::size_t column = 0; column < ARows[row].size(); ++column) {
            const float cell = float(ARows[row][column].Cell);
            const TOrviBounds target = CellBounds(int(row), int(column));
            // The strip is a single row of cells: cell 4 is cut from x = 72 to 90.
            ACanvas->DrawBitmap(APicture, OrviRect(cell * CellSize, 0, (cell + 1) * CellSize, CellSize),
                                OrviBoundsToRect(target), 1, PaletteInterpolation);
        }
}

TOrviBPMNController::TJitToolRef TOrviBPMNController::PickRow(TOrviPoint APoint, const TPaletteRows &ARows)
{
    for (std::size_t row = 0; row < ARows.size(); ++row)
        for (std::size_t column = 0; column < ARows[row].size(); ++column)
            if (OrviPointInBounds(APoint, CellBounds(int(row), int(column))))
                return CreateIconTool(ARows[row][column].Kind);
    return nullptr;
}

void TOrviBPMNEndEventController::PaintPalette(TOrviCanvas *ACanvas, TOrviBitmap *APicture)
{
    // Rows are packed from the top, so cell 6 stands in the second row here but in the fourth of
    // the full palette. Picking has to use the same packing.
    PaintRows(ACanvas, APicture, {{{4, 4000}}, {{6, 5201}}});
}

TOrviBPMNController::TJitToolRef TOrviBPMNEndEventController::PickPalette(TOrviPoint APoint)
{
    return PickRow(APoint, {{{4, 4000}}, {{6, 5201}}});
}

void TOrviBPMNAnnotationController::PaintPalette(TOrviCanvas *ACanvas, TOrviBitmap *APicture)
{
    PaintRows(ACanvas, APicture, {{{6, 5201}}});
}

TOrviBPMNController::TJitToolRef TOrviBPMNAnnotationController::PickPalette(TOrviPoint APoint)
{
    return PickRow(APoint, {{{6, 5201}}});
}

// ---- flows

TOrviBPMNFlowController::TOrviBPMNFlowController(TOrviBPMNFlowBase *AFlow) : TOrviShapeController(AFlow)
{
    RefreshMarks();
}

// Null once the controller has no shape; the public methods test for that before they call the
// private painters.
TOrviBPMNFlowBase *TOrviBPMNFlowController::Flow() const
{
    return dynamic_cast<TOrviBPMNFlowBase *>(FShape.get());
}

void TOrviBPMNFlowController::RefreshMarks()
{
    if (TOrviBPMNFlowBase *flow = Flow()) {
        FActivatedLine = flow->ActivatedLine();
        FActivatedPoint = flow->ActivatedPoint();
    }
}

void TOrviBPMNFlowController::BeginUpdate()
{
    // Comes before the base call, so that a frame asked for during the update is already worked
    // out from the current marks.
    RefreshMarks();
    TOrviShapeController::BeginUpdate();
}

TOrviBounds TOrviBPMNFlowController::GetFrameBounds()
{
    TOrviBPMNFlowBase *flow = Flow();
    if (!flow)
        return {};
    TOrviBounds frame = flow->GetContainerRect();
    const int last = flow->PointCount() - 1;
    // An end is being dragged when the marked point is the first or the last. Of five points these
    // are 0 and 4. The test for last > 0 keeps the mark -1 of a flow without points, where last is
    // -1 too, from passing as a dragged end.
    const bool dragging = FActivatedPoint == 0 || (FActivatedPoint == last && last > 0);
    TOrviBPMNBase *dragged = !dragging ? nullptr : FActivatedPoint == 0 ? flow->SourceRef() : flow->TargetRef();
    // The anchor of a dragged end is left out, since the anchors of its whole element are added
    // below.
    if (flow->SourceRef() && !(dragging && FActivatedPoint == 0))
        frame = Extended(frame, flow->SourceAnchor());
    if (flow->TargetRef() && !(dragging && FActivatedPoint == last))
        frame = Extended(frame, flow->TargetAnchor());
    if (dragged) {
        const TOrviBounds anchors = dragged->GetAnchorBounds();
        // The corners are in the element's coordinates and reach those of the flow by way of the
        // scene.
        for (const TOrviPoint corner : {anchors.Base(), TOrviPoint{anchors.X + anchors.Width, anchors.Y + anchors.Height}})
            frame = Extended(frame, flow->WorldToLocal(dragged->LocalToWorld(corner)));
    }
    const float growth = FlowFrameGrowth / ViewScale();
    return OrviBoundsInflate(frame, growth, growth);
}

void TOrviBPMNFlowController::Paint(TOrviCanvas *ACanvas)
{
    TOrviBPMNFlowBase *flow = Flow();
    if (!flow || !ACanvas)
        return;
    // The flow's marks may have changed since the last update, and everything below draws from the
    // copies.
    RefreshMarks();
    ApplyShapeMatrix(ACanvas);
    // Put back as the last step, so that the canvas does not keep the flow's matrix.
    const TOrviMatrixData saved = FSave;
    const float scale = ViewScale();
    // Segment n joins points n - 1 and n, so three points allow 1 and 2, and 0 means no segment.
    if (FActivatedLine >= 1 && FActivatedLine < flow->PointCount()) {
        ACanvas->Stroke()->SetStyle(ovBrushSolid);
        ACanvas->Stroke()->SetColor(PointColor);
        ACanvas->SetStrokeThickness(2 / scale);
        ACanvas->DrawLine(flow->GetPoint(FActivatedLine - 1), flow->GetPoint(FActivatedLine), MarkOpacity);
    }
    const int last = flow->PointCount() - 1;
    // Drawn before the marks, so that the flow's own points and anchors stay visible on top.
    if (FActivatedPoint == 0 || (FActivatedPoint == last && last > 0))
        PaintDraggedEnd(ACanvas, MarkRadius / scale);
    PaintMarks(ACanvas, MarkRadius / scale);
    ACanvas->SetMatrix(saved);
}

// The anchors of the element at the dragged end, in its coordinates.
void TOrviBPMNFlowController::PaintDraggedEnd(TOrviCanvas *ACanvas, float ARadius)
{
    // Relies on Paint having checked the flow and that an end is marked: a mark other than 0 is
    // taken as the target's end.
    TOrviBPMNFlowBase *flow = Flow();
    TOrviBPMNBase *element = FActivatedPoint == 0 ? flow->SourceRef() : flow->TargetRef();
    if (!element)
        return;
    for (int i = 0; i < element->GetFlowAnchorCount(); ++i)
        Dot(ACanvas, flow->WorldToLocal(element->LocalToWorld(element->GetFlowAnchor(i))), ARadius,
            DraggedAnchorColor, DraggedAnchorOpacity);
}

void TOrviBPMNFlowController::PaintMarks(TOrviCanvas *ACanvas, float ARadius)
{
    TOrviBPMNFlowBase *flow = Flow();
    if (flow->SourceRef())
        Dot(ACanvas, flow->SourceAnchor(), ARadius, AnchorColor, MarkOpacity);
    if (flow->TargetRef())
        Dot(ACanvas, flow->TargetAnchor(), ARadius, AnchorColor, MarkOpacity);
    // The points come last and cover an anchor that lies at the same place.
    for (const TOrviPoint &point : flow->Points())
        Dot(ACanvas, point, ARadius, PointColor, MarkOpacity);
}

bool TOrviBPMNFlowController::HitTest(TJitToolRef &ATool, float X, float Y)
{
    ATool.reset();
    TOrviBPMNFlowBase *flow = Flow();
    if (!flow)
        return false;
    // Remembered because the search below may change the flow's marks, which a pure hit test or
    // print has to put back.
    const int line = flow->ActivatedLine();
    const int point = flow->ActivatedPoint();
    const TOrviPoint world = flow->LocalToWorld(TOrviPoint{X, Y});
    const bool hit = flow->GetFlowToolAt(ATool, world.X, world.Y);
    if (IsHitOrPrint()) {
        flow->SetActivatedLine(line);
        flow->SetActivatedPoint(point);
    } else if (!dynamic_cast<TOrviBPMNFlowRefPointJitTool *>(ATool.get())) {
        // Without a tool for an end, no point stays marked. A point tool clears the segment as
        // well; otherwise the segment mark stays as the search left it.
        flow->SetActivatedPoint(-1);
        if (dynamic_cast<TOrviBPMNFlowPointJitTool *>(ATool.get()))
            flow->SetActivatedLine(0);
    } else {
        // A tool for an end keeps its point marked, which is what makes the frame and the painting
        // show the anchors of the element there.
        flow->SetActivatedLine(0);
    }
    // Brings the copies in line with whichever marks were kept, so that the next frame fits them.
    RefreshMarks();
    return hit;
}
