/*
 * Maps between the world of the shapes and the view, and passes what shapes report on to the view
 * port and the listener. Shapes announce damage, creation, deletion and text input here; the
 * context converts coordinates where needed and forwards the call, keeping the status flags,
 * nesting counts and revision itself. Either partner may be null, in which case its share is
 * skipped or a default is returned. The active tool changes through GxSwitchActiveTool, which also
 * moves the selection.
 */
#include "GxBasicGraphicContext.h"

#include <cmath>

using GxNewShapeIntfs::IShape;

TGxBasicGraphicContext::TGxBasicGraphicContext(IGxViewPort *AViewPort, IShapeControlLinster *AListener)
    : FViewPort(AViewPort), FListener(AListener)
{
}

TspRef<GxNewShapeIntfs::IShapeManager> TGxBasicGraphicContext::GetShapeManager()
{
    return FViewPort ? FViewPort->GetShapeManager() : nullptr;
}

void TGxBasicGraphicContext::SetStatus(TGxSceneStatus AValue)
{
    if (AValue == FStatus)
        return;
    FStatus = AValue;
    if (FListener)
        FListener->InvalidateRect(nullptr);
}

void TGxBasicGraphicContext::EndUpdate()
{
    if (FUpdateCount > 0)
        --FUpdateCount;
    if (FUpdateCount == 0 && FListener)
        FListener->UpdateWindow();
}

void TGxBasicGraphicContext::InvalidateBounds(IShape *AShape, const TOrviBounds &ABounds)
{
    // Counted before the early return, so Revision also moves when there is no view port or it
    // cannot paint.
    ++FRevision;
    if (!FViewPort || !FViewPort->CanPaint())
        return;
    TOrviBounds world = ABounds;
    // A shape passes bounds in its own coordinates, and they grow by one world unit after
    // conversion. A null shape means the bounds are in world coordinates already and are used as
    // they are.
    if (AShape) {
        world = AShape->LocalToWorld(ABounds);
        OrviBoundsInflate(world, 1, 1);
    }
    const TOrviRect r = OrviBoundsToRect(world);
    const TOrviPoint a = WorldToView(r.TopLeft());
    const TOrviPoint b = WorldToView(r.BottomRight());
    // Flipping Y turns the smaller world Y into the larger view Y, so the corners come out in
    // reverse vertical order and must be normalised.
    FViewPort->InvalidateRect(OrviRectNormalize({a.X, a.Y, b.X, b.Y}));
}

void TGxBasicGraphicContext::SetCursor(int AKind)
{
    static constexpr Qt::CursorShape shapes[] = {
        Qt::BlankCursor,     Qt::ArrowCursor,     Qt::SizeAllCursor,      Qt::SizeBDiagCursor,
        Qt::SizeVerCursor,   Qt::SizeFDiagCursor, Qt::SizeHorCursor,      Qt::CrossCursor,
        Qt::PointingHandCursor, Qt::IBeamCursor,  Qt::WaitCursor,         Qt::BusyCursor,
        Qt::DragMoveCursor,  Qt::ForbiddenCursor, Qt::SplitHCursor,       Qt::SplitVCursor};
    if (AKind < 0 || AKind >= int(std::size(shapes)))
        return;
    FCursor = shapes[AKind];
    if (FListener)
        FListener->SetCursor(FCursor);
}

void TGxBasicGraphicContext::SelectShape(IShape *AShape)
{
    if (FViewPort)
        FViewPort->SetSelectedShape(AShape);
}

void TGxBasicGraphicContext::ApplyDefaultFont(TOrviCanvas *ACanvas)
{
    if (FListener)
        FListener->ApplyFont(ACanvas);
}

TOrviPoint TGxBasicGraphicContext::WorldToView(TOrviPoint APoint)
{
    const TOrviPoint o = GetCoordOrg();
    const TOrviPoint v = FViewPort ? FViewPort->GetViewOrgCoord() : TOrviPoint{};
    // With a view height of 600, an origin offset of (10, 20), no scroll and scale 2, GetCoordOrg
    // gives (10, 580), and world (5, 30) lands at view (20, 580 - 60) = (20, 520).
    return {v.X + o.X + APoint.X * FScale.X, v.Y + o.Y - APoint.Y * FScale.Y};
}

TOrviPoint TGxBasicGraphicContext::ViewToWorld(TOrviPoint APoint)
{
    const TOrviPoint o = GetCoordOrg();
    const TOrviPoint v = FViewPort ? FViewPort->GetViewOrgCoord() : TOrviPoint{};
    // Exact reverse of WorldToView, so the two must change together. Both scale factors must be
    // non-zero.
    return {(APoint.X - o.X - v.X) / FScale.X, -(APoint.Y - o.Y - v.Y) / FScale.Y};
}

TOrviRect TGxBasicGraphicContext::GetWorldRect()
{
    const TOrviSize size = FViewPort ? FViewPort->GetViewSize() : TOrviSize{};
    const TOrviPoint a = ViewToWorld({0, 0});
    const TOrviPoint b = ViewToWorld({size.Width, size.Height});
    // Top holds the larger Y when the scale is positive: a view of 800 by 600 with origin (10,
    // 580), no scroll and scale 2 gives left -5, top 290, right 395, bottom -10.
    return {a.X, a.Y, b.X, b.Y};
}

TOrviPoint TGxBasicGraphicContext::GetCoordOrg()
{
    if (!FViewPort)
        return {};
    const TOrviPoint offset = FViewPort->GetOrgCoordOffset();
    // The offset is measured up from the bottom edge of the view, hence the subtraction from its
    // height.
    return {offset.X, FViewPort->GetViewHeight() - offset.Y};
}

bool TGxBasicGraphicContext::GetIsShowControlBox()
{
    return FListener && FListener->GetIsShowControlBox() && (FStatus & ssDesign);
}

void TGxBasicGraphicContext::SetBoundsVert(TOrviBounds &ABounds, float ATop, float ABottom)
{
    // Bounds store their lower edge in Y and grow upwards: top 50 and bottom 20 become Y 20 and
    // Height 30.
    ABounds.Y = ABottom;
    ABounds.Height = ATop - ABottom;
}

void TGxBasicGraphicContext::InflateBounds(TOrviBounds &ABounds, float D)
{
    OrviBoundsInflate(ABounds, D, D);
}

TOrviSize TGxBasicGraphicContext::MeasureTextRect(const QString &AText, TOrviFont *AFont, float AMaxWidth)
{
    return FViewPort ? FViewPort->MeasureTextRect(AText, AFont, AMaxWidth) : TOrviSize{};
}

TOrviBounds TGxBasicGraphicContext::RectToBounds(const TOrviRect &ARect)
{
    TOrviBounds b{ARect.Left, 0, ARect.Right - ARect.Left, 0};
    SetBoundsVert(b, ARect.Top, ARect.Bottom);
    return b;
}

TOrviRect TGxBasicGraphicContext::BoundsToRect(const TOrviBounds &ABounds)
{
    TOrviRect r{ABounds.X, GetBoundsTop(ABounds), ABounds.X + ABounds.Width, GetBoundsBottom(ABounds)};
    // Negative sizes are allowed in: X 30 with Width -10 first gives left 30 and right 20, then
    // swaps to 20 and 30. The result has Left <= Right and Top >= Bottom.
    if (ABounds.Width < 0)
        std::swap(r.Left, r.Right);
    if (ABounds.Height < 0)
        std::swap(r.Top, r.Bottom);
    return r;
}

void TGxBasicGraphicContext::ShapeDeleted(IShape *AShape)
{
    ++FRevision;
    if (FListener)
        FListener->ShapeDeleted(AShape);
    if (!FViewPort)
        return;
    const GxNewShapeIntfs::TShapeRef selected = FViewPort->GetSelectedShape();
    // Drops the selection when it is the deleted shape, so the view port does not go on pointing
    // at it. IsSame decides this, not the pointer value.
    if (selected && AShape && selected->IsSame(AShape))
        FViewPort->SetSelectedShape(nullptr);
}

void TGxBasicGraphicContext::ShapeCreated(IShape *AShape)
{
    ++FRevision;
    if (FListener)
        FListener->ShapeCreated(AShape);
}

void TGxBasicGraphicContext::BeginInput(int AKind, const TOrviBounds &ABounds, const QString &AText)
{
    if (FStatus & ssInputing) {
        if (FListener)
            FListener->EndInput();
        return;
    }
    // Include changes the flag without the window repaint that SetStatus would cause.
    Include(ssInputing);
    TOrviBounds view = ABounds;
    // Only the base point is converted to view coordinates; the width and height reach the
    // listener as they came.
    const TOrviPoint base = WorldToView(ABounds.Base());
    view.X = base.X;
    view.Y = base.Y;
    if (FListener)
        FListener->BeginInput(AKind, view, AText);
}

void TGxBasicGraphicContext::EndInput()
{
    if (!(FStatus & ssInputing))
        return;
    // Cleared before the listener is told, so a listener that calls EndInput again from its
    // handler returns at the check above.
    Exclude(ssInputing);
    if (FListener)
        FListener->EndInput();
}

void TGxBasicGraphicContext::BeginRealign()
{
    // Realigns nest: only the outermost begin sets the flag, and only its matching end clears it.
    if (FRealignCount++ == 0)
        Include(ssRealigning);
}

void TGxBasicGraphicContext::EndRealign()
{
    // The first test keeps an unmatched call from taking the count below zero.
    if (FRealignCount > 0 && --FRealignCount == 0)
        Exclude(ssRealigning);
}

bool TGxBasicGraphicContext::CanDeleteShape(IShape *AShape)
{
    // Without a listener nobody can object, so deletion is allowed.
    return !FListener || FListener->BeforeDelete(AShape);
}

void TGxBasicGraphicContext::PrintRect(const TOrviRect &AValue)
{
    if (FListener)
        FListener->PrintRect(AValue);
}

TOrviPoint TGxBasicGraphicContext::SnapToGrid(TOrviPoint APoint)
{
    // A grid of 0 means no snapping and would otherwise divide by zero. With a grid of 5, 12.5
    // becomes 2.5 steps, rounds to 2 and gives 10, while 17.5 becomes 3.5 steps, rounds to 4 and
    // gives 20.
    if (FGridSize == 0)
        return APoint;
    return {std::nearbyint(APoint.X / FGridSize) * FGridSize, std::nearbyint(APoint.Y / FGridSize) * FGridSize};
}

void GxSwitchActiveTool(GxNewShapeIntfs::TJitToolRef &AActiveTool, GxNewShapeIntfs::IJitTool *ATool,
                        const std::function<void(GxNewShapeIntfs::IShape *)> &ASelectShape)
{
    // Two distinct objects can count as the same tool. The active one then stays, and ATool is not
    // stored.
    if (ATool == AActiveTool.get() || (ATool && AActiveTool && ATool->IsSameTool(AActiveTool.get())))
        return;
    if (AActiveTool && !AActiveTool->GetCompleted()) {
        AActiveTool->Terminate();
        if (!AActiveTool->GetCompleted())
            return;
    }
    AActiveTool = ATool;
    if (!ATool) {
        ASelectShape(nullptr);
        return;
    }
    const GxNewShapeIntfs::TShapeRef shape = ATool->GetShape();
    // A shape that is selected already is left alone, which spares a needless selection change.
    if (shape && !shape->GetSelected())
        ASelectShape(shape.get());
}

void TGxBasicGraphicContext::SetActiveTool(GxNewShapeIntfs::IJitTool *ATool)
{
    GxSwitchActiveTool(FActiveTool, ATool, [this](GxNewShapeIntfs::IShape *AShape) { SelectShape(AShape); });
}

void TGxBasicGraphicContext::ClearActiveTool()
{
    // Unlike SetActiveTool(nullptr), this does not call Terminate or wait for completion: the
    // reference is dropped even if the tool is unfinished.
    FActiveTool.reset();
    SelectShape(nullptr);
}
