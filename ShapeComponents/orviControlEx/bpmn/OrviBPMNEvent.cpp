/*
 * Gives the event shapes their circle geometry, painting, connection rules and the XML link of a
 * boundary event to its host. The hit test, the line crossing and the painting all start from the
 * one circle of Outline(), so what is drawn and what can be hit agree. PaintEvent does the
 * drawing, with outline width and ring count as arguments, and IsCanFlow decides whether a flow
 * may start or end at the event. A boundary event keeps the id of its host beside the parent link,
 * so the reference can be written even when no element is its parent.
 */
#include "OrviBPMNEvent.h"

#include "OrviBPMNControl_p.h"
#include "OrviBPMNController.h"
#include "OrviBPMNFlow.h"
#include "OrviCanvas.h"

#include <pugixml.hpp>

namespace OrviBPMNEventImpl {

const QString AttachedToRef = QStringLiteral("attachedToRef");

} // namespace OrviBPMNEventImpl

using namespace OrviBPMNEventImpl;

const TGxShapeClass &TOrviBPMNBaseEvent::ClassRecord()
{
    return OrviBPMNAbstractRecord<TOrviBPMNBaseEvent, TOrviBPMNBase>("TOrviBPMNBaseEvent");
}

const TGxShapeClass &TOrviBPMNStartEvent::ClassRecord()
{
    return OrviBPMNClassRecord<TOrviBPMNStartEvent, TOrviBPMNBaseEvent>("TOrviBPMNStartEvent");
}

const TGxShapeClass &TOrviBPMNIntermediateEvent::ClassRecord()
{
    return OrviBPMNClassRecord<TOrviBPMNIntermediateEvent, TOrviBPMNBaseEvent>("TOrviBPMNIntermediateEvent");
}

// The parent class named here is the intermediate event, in line with the C++ base, from which the
// double ring is inherited.
const TGxShapeClass &TOrviBPMNBoundaryEvent::ClassRecord()
{
    return OrviBPMNClassRecord<TOrviBPMNBoundaryEvent, TOrviBPMNIntermediateEvent>("TOrviBPMNBoundaryEvent");
}

const TGxShapeClass &TOrviBPMNEndEvent::ClassRecord()
{
    return OrviBPMNClassRecord<TOrviBPMNEndEvent, TOrviBPMNBaseEvent>("TOrviBPMNEndEvent");
}

// ---- outline and anchors

TOrviCircle TOrviBPMNBaseEvent::Outline()
{
    return OrviCircleInRect(CentredSquare());
}

bool TOrviBPMNBaseEvent::PtInOutline(TOrviPoint APoint)
{
    return OrviPointInCircle(APoint, Outline());
}

TOrviPoint TOrviBPMNBaseEvent::GetOutlinePoint(const TOrviLine &ALine)
{
    TOrviPoint first, second;
    const int count = OrviLineIntersectCircle(ALine, Outline(), first, second);
    return OutlineCrossing(ALine, count, first, second);
}

TOrviPoint TOrviBPMNBaseEvent::GetFlowAnchor(int AIndex)
{
    // Indices outside 5 to 8 belong to the base class. The four handled here start from anchor 0
    // and are moved out by half the width: index 7 gives 45 + 90 * 2 = 225 degrees, 20 away for an
    // event 40 wide.
    if (AIndex < 5 || AIndex > 8)
        return BaseFlowAnchor(AIndex);
    TOrviPoint point = BaseFlowAnchor(0);
    OrviPointMovePolar(point, 45.0f + 90.0f * float(AIndex - 5), GetWidth() / 2);
    return point;
}

// ---- painting

void TOrviBPMNBaseEvent::DrawIcon(TOrviCanvas *ACanvas, const TOrviBounds &ABounds)
{
    DrawStripCell(ACanvas, ABounds, IconIndex());
}

void TOrviBPMNBaseEvent::PaintEvent(TOrviCanvas *ACanvas, float AOutlineWidth, bool ADoubleRing)
{
    const TOrviCircle circle = Outline();
    ApplyFill(ACanvas);
    ACanvas->FillEllipse(OrviCircleToRect(circle), 1);
    // An index of -1 means no icon. The icon goes into a circle 4 smaller than the outline, so
    // radius 20 leaves it 16, clear of the second ring at 17.
    if (IconIndex() != -1)
        DrawIcon(ACanvas, OrviRectToBounds(OrviCircleInnerRect({circle.X, circle.Y, circle.Radius - 4})));
    // The rings are drawn after fill and icon so that neither covers them. When ApplyOutline
    // returns false both rings are left out, but the caption is still painted.
    if (ApplyOutline(ACanvas, AOutlineWidth, LineStyle())) {
        ACanvas->DrawEllipse(OrviCircleToRect(circle), 1);
        if (ADoubleRing)
            ACanvas->DrawEllipse(OrviCircleToRect({circle.X, circle.Y, circle.Radius - 3}), 1);
    }
    PaintCaption(ACanvas);
}

// ---- connection rules

bool TOrviBPMNStartEvent::IsCanFlow(TOrviBPMNFlowBase *AFlow, TOrviBPMNBase *AOther, bool AIsStart)
{
    if (!AIsStart || AOther == this)
        return false;
    // AFlow itself is skipped, so a flow that already leads to AOther is not refused as its own
    // duplicate. A null AOther matches nothing and is accepted.
    for (TOrviBPMNFlowBase *flow : Flows())
        if (flow != AFlow && AOther && flow->TargetRef() == AOther)
            return false;
    return true;
}

bool TOrviBPMNEndEvent::IsCanFlow(TOrviBPMNFlowBase *AFlow, TOrviBPMNBase *AOther, bool AIsStart)
{
    return !AIsStart && TOrviBPMNBaseEvent::IsCanFlow(AFlow, AOther, AIsStart);
}

// ---- boundary events in XML

void TOrviBPMNBoundaryEvent::SaveToBPMNXML(pugi::xml_document *ADocument, pugi::xml_node AElementNode,
                                           pugi::xml_node ADiagramNode)
{
    TOrviBPMNIntermediateEvent::SaveToBPMNXML(ADocument, AElementNode, ADiagramNode);
    const GxNewShapeIntfs::TShapeRef parent = GetParent();
    // The current parent wins over the id that was read, so an event moved to another element is
    // saved with the new host. With neither at hand the attribute is left out.
    auto *host = parent ? dynamic_cast<TOrviBPMNBase *>(parent->GetObject()) : nullptr;
    const QString id = host ? host->GetBPMNId() : FAttachedToRef;
    if (!id.isEmpty())
        TOrviBPMNDataBase::XMLSetAttribute(AElementNode, AttachedToRef, id);
}

void TOrviBPMNBoundaryEvent::LoadFromBPMNXML(pugi::xml_document *ADocument, pugi::xml_node AElementNode,
                                             pugi::xml_node ADiagramNode)
{
    TOrviBPMNIntermediateEvent::LoadFromBPMNXML(ADocument, AElementNode, ADiagramNode);
    FAttachedToRef = TOrviBPMNDataBase::XMLGetAttribute(AElementNode, AttachedToRef, QString());
    if (FAttachedToRef.isEmpty())
        return;
    // The id stays in FAttachedToRef when no element is found, and a later save writes it back. An
    // event that names itself is not made its own parent.
    if (TOrviBPMNBase *host = OrviBPMNControl::FindElement(this, FAttachedToRef); host && host != this)
        SetParent(host);
}

TspRef<IShapeController> TOrviBPMNEndEvent::CreateController()
{
    return IsDesign() ? spNew<TOrviBPMNEndEventController>(this) : nullptr;
}
