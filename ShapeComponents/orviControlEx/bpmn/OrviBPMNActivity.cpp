#include "OrviBPMNActivity.h"

#include "OrviBPMNControl_p.h"
#include "OrviBPMNRegister.h"
#include "OrviBPMNTools.h"
#include "OrviCanvas.h"

namespace OrviBPMNActivityImpl {

constexpr float MarkerSize = 18;
constexpr float IconInset = 4.879f;
constexpr float CornerRadius = 3;

} // namespace OrviBPMNActivityImpl

using namespace OrviBPMNActivityImpl;

const TGxShapeClass &TOrviBPMNBaseActivity::ClassRecord()
{
    return OrviBPMNAbstractRecord<TOrviBPMNBaseActivity, TOrviBPMNBase>("TOrviBPMNBaseActivity");
}

const TGxShapeClass &TOrviBPMNTask::ClassRecord()
{
    return OrviBPMNClassRecord<TOrviBPMNTask, TOrviBPMNBaseActivity>("TOrviBPMNTask");
}

const TGxShapeClass &TOrviBPMNCallActivity::ClassRecord()
{
    return OrviBPMNClassRecord<TOrviBPMNCallActivity, TOrviBPMNBaseActivity>("TOrviBPMNCallActivity");
}

const TGxShapeClass &TOrviBPMNSubProcess::ClassRecord()
{
    return OrviBPMNClassRecord<TOrviBPMNSubProcess, TOrviBPMNBaseActivity>("TOrviBPMNSubProcess");
}

const TGxShapeClass &TOrviBPMNEventSubProcess::ClassRecord()
{
    return OrviBPMNClassRecord<TOrviBPMNEventSubProcess, TOrviBPMNSubProcess>("TOrviBPMNEventSubProcess");
}

const TGxShapeClass &TOrviBPMNTransaction::ClassRecord()
{
    return OrviBPMNClassRecord<TOrviBPMNTransaction, TOrviBPMNSubProcess>("TOrviBPMNTransaction");
}

const TGxShapeClass &TOrviBPMNAdhocSubProcess::ClassRecord()
{
    return OrviBPMNClassRecord<TOrviBPMNAdhocSubProcess, TOrviBPMNSubProcess>("TOrviBPMNAdhocSubProcess");
}

// ---- outline and anchors

TOrviPoint TOrviBPMNBaseActivity::GetOutlinePoint(const TOrviLine &ALine)
{
    TOrviPoint first, second;
    const int count = OrviLineClipRect(ALine, OrviBoundsToRect(GetContainerRect()), first, second);
    if (count == 1 && !OrviPointOnSegment(ALine.StartPoint, ALine.EndPoint, first))
        return ALine.StartPoint;
    return OutlineCrossing(ALine, count, first, second);
}

TOrviPoint TOrviBPMNBaseActivity::GetFlowAnchor(int AIndex)
{
    const float w = GetWidth(), h = GetHeight();
    switch (AIndex) {
    case 5: return {0, 0};
    case 6: return {w, 0};
    case 7: return {w, h};
    case 8: return {0, h};
    default: break;
    }
    return BaseFlowAnchor(AIndex);
}

bool TOrviBPMNBaseActivity::AcceptsChildType(int AType)
{
    return IsBoundaryType(AType);
}

// ---- painting

TOrviBounds TOrviBPMNBaseActivity::MarkerBounds(float ALeft)
{
    return {ALeft, GetHeight() - MarkerSize, MarkerSize, MarkerSize};
}

TOrviBounds TOrviBPMNBaseActivity::CollapsedMarkerBounds(bool AIsAdhoc)
{
    return MarkerBounds(GetWidth() / 2 - (AIsAdhoc ? MarkerSize : MarkerSize / 2));
}

bool TOrviBPMNBaseActivity::HitTestCollapsed(bool AIsAdhoc, float X, float Y)
{
    return OrviPointInBounds({X, Y}, CollapsedMarkerBounds(AIsAdhoc));
}

void TOrviBPMNBaseActivity::DrawIcon(TOrviCanvas *ACanvas, const TOrviBounds &ABounds)
{
    DrawStripCell(ACanvas, ABounds, IconIndex());
}

void TOrviBPMNBaseActivity::DrawCollapsedMarker(TOrviCanvas *ACanvas, const TOrviBounds &ABounds)
{
    DrawStripCell(ACanvas, ABounds, 0);
}

void TOrviBPMNBaseActivity::DrawAdhocMarker(TOrviCanvas *ACanvas, const TOrviBounds &ABounds)
{
    DrawStripCell(ACanvas, ABounds, 1);
}

void TOrviBPMNBaseActivity::PaintActivity(TOrviCanvas *ACanvas)
{
    PaintCaption(ACanvas);
}

void TOrviBPMNBaseActivity::DrawFrameOutline(TOrviCanvas *ACanvas, const TOrviBounds &ABounds, float AWidth,
                                             TOrviStrokeDash ADash)
{
    FrameOutline(ACanvas, ABounds, {.Stroke = 0xFF000000, .Thickness = AWidth, .Radius = CornerRadius, .Dash = ADash});
}

void TOrviBPMNBaseActivity::DrawFrame(TOrviCanvas *ACanvas)
{
    DrawFrameOutline(ACanvas, GetContainerRect(), 1, LineStyle());
}

void TOrviBPMNBaseActivity::PaintControl(TOrviCanvas *ACanvas)
{
    ApplyFill(ACanvas);
    ACanvas->FillRect(OrviBoundsToRect(GetContainerRect()), CornerRadius, CornerRadius, OrviAllCorners, 1);
    DrawFrame(ACanvas);
    DrawIcon(ACanvas, {IconInset, IconInset, MarkerSize, MarkerSize});
    DrawMarkers(ACanvas);
    PaintActivity(ACanvas);
}

void TOrviBPMNCallActivity::DrawFrame(TOrviCanvas *ACanvas)
{
    DrawFrameOutline(ACanvas, GetContainerRect(), 4, LineStyle());
}

void TOrviBPMNEventSubProcess::DrawFrame(TOrviCanvas *ACanvas)
{
    DrawFrameOutline(ACanvas, GetContainerRect(), 1, ovDashDot);
}

void TOrviBPMNTransaction::DrawFrame(TOrviCanvas *ACanvas)
{
    TOrviBPMNSubProcess::DrawFrame(ACanvas);
    TOrviBounds inner = GetContainerRect();
    DrawFrameOutline(ACanvas, OrviBoundsInflate(inner, -3, -3), 1, LineStyle());
}

// ---- sub-processes

void TOrviBPMNSubProcess::SetExpanded(bool AValue)
{
    if (AValue == FExpanded)
        return;
    BeginUpdate();
    const TOrviSize current{GetWidth(), GetHeight()};
    const TOrviSize stored = FSize.Width > 0 && FSize.Height > 0
                                 ? FSize
                                 : TOrviSize{current.Width + 10, current.Height + 10};
    FSize = current;
    FExpanded = AValue;
    SetSize(stored.Width, stored.Height);
    EndUpdate();
}

bool TOrviBPMNSubProcess::HitTestChildren(TJitToolRef &ATool, float X, float Y)
{
    if (!FExpanded) {
        ATool.reset();
        return false;
    }
    return TOrviBPMNBaseActivity::HitTestChildren(ATool, X, Y);
}

TOrviBPMNSubProcess::TShapeRef TOrviBPMNSubProcess::FindByPos(IShape *AIgnore, float X, float Y)
{
    if (FExpanded)
        return TOrviBPMNBaseActivity::FindByPos(AIgnore, X, Y);
    return GetParent() && PtInShape(X, Y) ? TShapeRef(this) : nullptr;
}

void TOrviBPMNSubProcess::Assign(TGxShape *ASource)
{
    if (auto *source = dynamic_cast<TOrviBPMNSubProcess *>(ASource); source && source != this) {
        FExpanded = source->FExpanded;
        FSize = source->FSize;
    }
    TOrviBPMNBaseActivity::Assign(ASource);
}

void TOrviBPMNSubProcess::DrawMarkers(TOrviCanvas *ACanvas)
{
    if (!FExpanded)
        DrawCollapsedMarker(ACanvas, CollapsedMarkerBounds(false));
}

void TOrviBPMNSubProcess::PaintActivity(TOrviCanvas *ACanvas)
{
    if (!FExpanded)
        TOrviBPMNBaseActivity::PaintActivity(ACanvas);
}

void TOrviBPMNSubProcess::DoSaveToJson(const plat::JsonPtr &AJson)
{
    TOrviBPMNBaseActivity::DoSaveToJson(AJson);
    AJson->SetBoolean(QStringLiteral("expanded"), FExpanded);
    AJson->SetDouble(QStringLiteral("widthEx"), FSize.Width);
    AJson->SetDouble(QStringLiteral("heightEx"), FSize.Height);
}

void TOrviBPMNSubProcess::DoLoadFromJson(const plat::JsonPtr &AJson)
{
    TOrviBPMNBaseActivity::DoLoadFromJson(AJson);
    FExpanded = AJson->GetBoolean(QStringLiteral("expanded"));
    FSize = {OrviBPMNControl::ReadNumber(AJson, QStringLiteral("widthEx"), 0),
             OrviBPMNControl::ReadNumber(AJson, QStringLiteral("heightEx"), 0)};
}

void TOrviBPMNAdhocSubProcess::DrawMarkers(TOrviCanvas *ACanvas)
{
    if (Expanded()) {
        DrawAdhocMarker(ACanvas, MarkerBounds(GetWidth() / 2 - MarkerSize / 2));
        return;
    }
    DrawCollapsedMarker(ACanvas, CollapsedMarkerBounds(true));
    DrawAdhocMarker(ACanvas, MarkerBounds(GetWidth() / 2));
}

void TOrviBPMNSubProcess::CreatePressTool(TJitToolRef &ATool)
{
    ATool.reset();
    if (IsDesign())
        ATool = spNew<TOrviBPMNDragMoveSubProcessJitTool>(this);
}

void TOrviBPMNAdhocSubProcess::CreatePressTool(TJitToolRef &ATool)
{
    ATool.reset();
    if (IsDesign())
        ATool = spNew<TOrviBPMNDragMoveAdhocSubProcessJitTool>(this);
}
